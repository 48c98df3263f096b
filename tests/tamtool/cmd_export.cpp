// export IN.tam OUT.ext | export --fixture NAME OUT.ext: every collectible of a collection,
// container by container, through the program's export, the format by OUT's ending. IN is read
// through the document's own load. After them, each "--insert FILE" or "--link FILE" gives the
// first collectible a picture more: FILE's bytes stored, or a link to FILE read when the export
// needs it (as a link is after a document's load).
#include "tests/tamtool/DocSupport.h"
#include "tests/tamtool/Tamtool.h"

#include "base/VersionInfo.h"
#include "exchange/ItemExport.h"
#include "model/CatalogItem.h"
#include "model/CollectionData.h"
#include "model/ItemImages.h"
#include "model/ItemList.h"

namespace {

// The pictures the arguments from `first` on name, for the first collectible; false when one is
// not "--insert FILE" or "--link FILE", or a file to insert cannot be read.
bool AddPictures(vr::CCollectionData& collection, const tamtool::Args& a, size_t first)
{
    if (first == a.size())
        return true;
    vr::CItemList& items = *collection.GetAllItems();
    vr::CCatalogItem* item = nullptr;
    for (size_t i = 0; i < items.GetCount() && !item; ++i)
        if (items.GetAt(i)->GetKind() == vr::kItemCollectible)
            item = items.GetAt(i);
    if ((a.size() - first) % 2 != 0 || !item)
        return false;
    for (size_t i = first; i < a.size(); i += 2) {
        vr::CItemImage picture;
        if (a[i] == wxS("--insert")) {
            if (!picture.LoadFromFile(a[i + 1]))
                return false;
        } else if (a[i] == wxS("--link")) {
            picture.SetLink(true);
            picture.SetUrl(a[i + 1]);
            picture.SetTitle(wxS("Linked"));
        } else {
            return false;
        }
        item->GetImages().Add(picture);
    }
    return true;
}

// Exports the collection's collectibles as the Tools/Export command does for them.
int ExportCollection(vr::CCollectionData& collection, const wxString& out, const tamtool::Args& a, size_t pictures)
{
    if (!AddPictures(collection, a, pictures))
        return tamtool::Usage("export");
    vr::CExportOptions options = vr::MakeItemExportOptions(out);
    vr::CUserMessage why;
    const bool done = vr::ExportItems(&collection, *collection.GetAllItems(), out, options, &why);
    if (!done) {
        tamtool::Err(wxS("export: cannot export to ") + out + wxS(": ") + why.reason + wxS("\n"));
        return 1;
    }
    return 0;
}

int RunExport(const tamtool::Args& a)
{
    vr::CVersionInfo::Program().Load(wxString(), false);
    if (a.size() >= 3 && a[0] == wxS("--fixture")) {
        vr::CCollectionData collection;
        if (!tamtool::FillFromFixture(a[1], collection)) {
            tamtool::Err(wxS("export: no fixture named ") + a[1] + wxS("\n"));
            return 2;
        }
        return ExportCollection(collection, a[2], a, 3);
    }
    if (a.size() >= 2 && !a[0].StartsWith(wxS("--"))) {
        vr::CTamDocCore doc;
        vr::CUserMessage why;
        const vr::DocLoadResult loaded = doc.LoadFile(a[0], &why);
        if (loaded == vr::DocLoadResult::Failed) {
            tamtool::Err(wxS("export: ") + tamtool::Describe(why) + wxS("\n"));
            return 1;
        }
        if (loaded == vr::DocLoadResult::Recovered)
            tamtool::Err(wxS("export: ") + tamtool::Describe(why) + wxS(" ") + a[0] + wxS("\n"));
        return ExportCollection(doc.GetCollection(), a[1], a, 2);
    }
    return tamtool::Usage("export");
}

tamtool::Registrar exportCommand("export",
                                 "IN.tam OUT.ext | --fixture awkward|empty|links|many|breaks OUT.ext; "
                                 "then [--insert|--link FILE]...",
                                 RunExport);

} // namespace
