/*
 * Writes a list of collectibles into one file in the format that the options select. ExportItems
 * first narrows the optional columns to those in use, then opens the file, hands the picture
 * folder to the row writers through the options, and lets WriteItemExport produce start, header,
 * rows and end. The options carry state during the run, so they are passed by reference and
 * changed. Write failures travel as CFileWriteError to a single catch, which reports them and ends
 * the progress.
 */
#include "exchange/ItemExport.h"

#include "base/AppContext.h"
#include "base/FileUtil.h"
#include "exchange/ExportFormat.h"
#include "exchange/ItemRow.h"
#include "kinds/Collectible.h"
#include "model/DocumentAccess.h"
#include "model/ItemList.h"

#include <wx/defs.h>

#include <algorithm>
#include <memory>

namespace vr {

namespace {

CCollectible* AsCollectibleItem(CCatalogItem* item)
{
    // Gives null for a null entry, for another kind and for a failed cast, so callers need only
    // one test.
    return item && item->GetKind() == kItemCollectible ? dynamic_cast<CCollectible*>(item) : nullptr;
}

} // namespace

CExportOptions MakeItemExportOptions(const wxString& path)
{
    CExportOptions options(path);
    options.indent = true;
    options.oneTagPerLine = true;
    options.writeEmptyTags = true;
    options.fullFieldSet = true;
    options.utf8 = false;
    options.headerRow = false;
    // Images starts on here too, and since ClearUnusedIncludeFlags does not touch it, only the
    // caller can turn it off.
    options.include.fill(true);
    return options;
}

void ClearUnusedIncludeFlags(const CItemList& items, CExportOptions& options)
{
    // Each flag in this range needs a mark call below; one without it would stay off and its
    // column would vanish from the export.
    for (int i = static_cast<int>(ExportInclude::Duplicates); i <= static_cast<int>(ExportInclude::Links); ++i)
        options.include[i] = false;
    const auto mark = [&](ExportInclude field, bool has) {
        // Flags are only ever turned on here, so an item without a value cannot undo what an
        // earlier item found.
        if (has)
            options.SetIncluded(field, true);
    };
    for (CCatalogItem* entry : items) {
        if (options.AreAllIncludeFlagsSet())
            break;
        const CCollectible* item = AsCollectibleItem(entry);
        if (!item)
            continue;
        // the stored texts where the item keeps them: this reads every item before the export
        const CText* quality = item->GetStoredReferenceText(ReferenceField::Quality);
        mark(ExportInclude::Duplicates, item->GetDuplicates() != 0);
        mark(ExportInclude::Storage, !item->GetStorageText().empty());
        mark(ExportInclude::ExternalIndex, !item->GetExternalIndexText().empty());
        // When no stored text is available the quality is asked for through its getter instead.
        mark(ExportInclude::Quality, quality ? !quality->empty() : !item->GetQuality().empty());
        mark(ExportInclude::CatalogPrice, item->HasCatalogPrice());
        mark(ExportInclude::Price, item->HasPrice());
        mark(ExportInclude::BuyComments, !item->GetBuyCommentsText().empty());
        mark(ExportInclude::Barcode, !item->GetBarcodeText().empty());
        mark(ExportInclude::Year, item->IsYearSet());
        // Include flags count custom fields from 1, the stored fields from 0: flag 3 looks at
        // stored field 2.
        for (int f = 1; f <= kCustomFieldCount; ++f)
            mark(CustomFieldInclude(f), !item->GetStoredFieldAt(f - 1).empty());
        mark(ExportInclude::Status, !item->GetStatus().IsEmpty());
        mark(ExportInclude::Links, item->GetLinks().GetCount() > 0);
    }
}

void WriteItemExportHeader(CCollectible& item, CTextSink& file, CExportOptions& options)
{
    GetExportFormat(options).WriteHeader(file, options, CItemRow(item));
}

void WriteItemExportRow(CCollectible& item, CTextSink& file, CExportOptions& options)
{
    GetExportFormat(options).WriteRow(file, options, CItemRow(item));
}

void WriteItemExport(CTextSink& file, const CItemList& items, CExportOptions& options,
                     const wxString& title)
{
    // The same options may have served an earlier export, so the state of the running file starts
    // afresh.
    options.depth = 0;
    options.headerRow = false;
    options.displayDatePatternRead = false;
    const IExportFormat& format = GetExportFormat(options);
    format.WriteFileStart(file, options, title);
    bool headerWritten = false;
    for (CCatalogItem* entry : items) {
        if (CCollectible* item = AsCollectibleItem(entry)) {
            const CItemRow row(*item);
            // the first collectible writes the header, so every row has its columns named
            if (!headerWritten) {
                options.headerRow = true;
                format.WriteHeader(file, options, row);
                // Switched off again before the first row, since the rows are written with the
                // same options.
                options.headerRow = false;
                headerWritten = true;
            }
            format.WriteRow(file, options, row);
        }
        // Skipped entries advance the progress too, because ExportItems begins it with the count
        // of all entries.
        AppHost().StepProgress(0);
    }
    format.WriteFileEnd(file, options);
}

void ReportExportFailure(const wxString& path, const CFileWriteError& failure, bool progressBegun, wxString* error)
{
    // When the file could not even be opened, no progress was begun and there is none to end.
    if (progressBegun)
        AppHost().EndProgress();
    // a full disk and a folder that takes no file need different remedies: say which
    AppHost().ShowMessage(wxS("Unable to create specified file:\n") + path + wxS("\n\n") + failure.GetReason(),
                          wxOK | wxICON_ERROR);
    if (error)
        *error = failure.GetReason();
}

bool ExportItems(const CItemList& items, const wxString& path, CExportOptions& options, wxString* error)
{
    // An empty list has no collection to ask, so the export runs with an empty title.
    return ExportItems(items.IsEmpty() ? nullptr : items.GetAt(0)->GetDocument(), items, path, options, error);
}

bool ExportItems(const ICollectionAccess* collection, const CItemList& items, const wxString& path,
                 CExportOptions& options, wxString* error)
{
    const IExportFormat& format = GetExportFormat(options);
    // Tested before the file is opened, so a refused format does not create or overwrite anything;
    // no message is shown either, only the error text is set.
    if (!format.ExportsItems()) {
        if (error)
            *error = wxS("no export format for this file name");
        return false;
    }
    ClearUnusedIncludeFlags(items, options);
    const wxString title = collection ? collection->GetTitle() : wxString();
    bool begun = false;
    try {
        CFileSink file(path);
        std::unique_ptr<CExportPictureFolder> pictures = format.MakePictureFolder(path);
        // the row writers reach the set through the options while it lives
        struct Handed
        {
            CExportOptions& options;
            // Runs on every way out of the try block. Being declared after `pictures`, it is
            // destroyed first, so the options never point at a deleted folder object.
            ~Handed() { options.pictures = nullptr; }
        } handed{options};
        options.pictures = pictures.get();
        AppHost().BeginProgress(static_cast<uint32_t>(items.GetCount()));
        begun = true;
        WriteItemExport(file, items, options, title);
        wxString why;
        // The pictures go into place before the file is closed; if this fails, the throw leads to
        // the same report as a failed write.
        if (pictures && !pictures->PutInPlace(&why))
            throw CFileWriteError(pictures->GetFolder(), why);
        try {
            file.Close();
        } catch (const CFileWriteError&) {
            // Closing can still fail, and then the pictures already put in place are withdrawn so
            // they do not remain without their file. The rethrow reaches the outer catch, which
            // reports it.
            if (pictures)
                pictures->TakeBack();
            throw;
        }
    } catch (const CFileWriteError& failure) {
        ReportExportFailure(path, failure, begun, error);
        return false;
    }
    AppHost().EndProgress();
    return true;
}

} // namespace vr
