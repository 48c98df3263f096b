/*
 * Answers what a cell shows, which icon a row carries and which row typed text selects, working
 * from the arguments alone and keeping no state between calls. Search results take a path of their
 * own, with fixed columns and an icon chosen by object kind, because that list mixes collectibles
 * with reference entries. For other nodes the layout turns the column index into a descriptor, and
 * the descriptor's id is put to the item.
 */
#include "listing/ListRows.h"

#include "base/LangString.h"
#include "base/NumberFormat.h"
#include "listing/ListColumns.h"
#include "listing/ListSource.h"
#include "model/CatalogItem.h"
#include "listing/NodeKinds.h"

namespace vr {

namespace {

// The name of an object's kind in the search results.
wxString KindName(const CCatalogItem& item, IListSource* source)
{
    unsigned id = 0;
    const wxChar* english = nullptr;
    switch (item.GetKind()) {
    // A collectible is named by the collection's own noun, capitalised and singular; without a
    // source the cell stays empty.
    case kItemCollectible: return source ? source->GetItemTitle(true, true) : wxString();
    case kItemCountry: id = 32839, english = wxS("Country"); break;
    case kItemCurrency: id = 32840, english = wxS("Currency"); break;
    case kItemQuality: id = 32841, english = wxS("Quality"); break;
    case kItemContact: id = 32846, english = wxS("Contact"); break;
    default: return wxString();
    }
    CLangString text;
    // The translation is used only when it exists and loads; otherwise the English word set above
    // is returned.
    if (IsInterfaceLanguageActive() && text.HasString(id, wxS("Columns")) && text.LoadSectionString(id, wxS("Columns")))
        return text.GetText();
    return english;
}

// The caller folds the prefix once for all rows; the unfolded one only supplies the length to cut.
bool StartsWithNoCase(const wxString& text, const wxString& prefix, const wxString& foldedPrefix)
{
    return text.length() >= prefix.length() && FoldCaseText(text.Left(prefix.length())) == foldedPrefix;
}

} // namespace

wxString GetRowCellText(const CCatalogItem& item, long row, int column, const CListLayout& layout,
                        NodeKind nodeKind, IListSource* source)
{
    if (nodeKind == kNodeSearchResults) {
        switch (column) {
        case 0: return item.GetDisplayTitle();
        case 1: return KindName(item, source);
        case 2: return wxString::Format(wxS("%ld"), row + 1);
        case 3: return item.GetCommentSummary();
        default: return wxString();
        }
    }
    const CListColumn* descriptor = layout.FindColumnAt(column);
    if (!descriptor || !descriptor->visible)
        return wxString();
    if (descriptor->id == kColumnIndex)
        return wxString::Format(wxS("%ld"), row + 1);
    // Import rows use the column's position, so column 2 asks for kColumnIdImportBase + 2. The
    // descriptor still decided above whether the column shows.
    const unsigned id = item.GetKind() == kItemImportRow ? kColumnIdImportBase + static_cast<unsigned>(column)
                                                        : descriptor->id;
    wxString text;
    // Drops whatever a failed call may have left in the text.
    if (!item.GetColumnText(id, text))
        text.clear();
    return text;
}

int GetRowImage(const CCatalogItem& item, NodeKind nodeKind)
{
    if (nodeKind != kNodeSearchResults)
        return item.GetImageIndex();
    switch (item.GetKind()) {
    case kItemCollectible: return kNodeImageItems;
    case kItemCountry: return kNodeImageCountry;
    case kItemCurrency: return kNodeImageCurrency;
    case kItemQuality: return kNodeImageQuality;
    case kItemContact: return kNodeImageContact;
    default: return -1;
    }
}

long FindTypeAheadRow(const wxString& text, long start, size_t count,
                      const std::function<const CCatalogItem*(size_t)>& itemAt)
{
    if (start < 0 || static_cast<size_t>(start) >= count)
        start = 0;
    if (!itemAt || text.empty() || count == 0)
        return -1;
    const wxString folded = FoldCaseText(text);
    // a scanned barcode names one item wherever the list stands
    for (size_t row = 0; row < count; ++row) {
        const CCatalogItem* item = itemAt(row);
        if (item && !item->GetBarcode().empty() && StartsWithNoCase(item->GetBarcode(), text, folded))
            return static_cast<long>(row);
    }
    size_t row = static_cast<size_t>(start);
    // Testing at the end lets the start row itself be tried: with 5 rows and start 3 the order is
    // 3, 4, 0, 1, 2.
    do {
        const CCatalogItem* item = itemAt(row);
        if (!item || StartsWithNoCase(item->GetDisplayTitle(), text, folded))
            return static_cast<long>(row);
        row = row + 1 == count ? 0 : row + 1;
    } while (row != static_cast<size_t>(start));
    return -1;
}

} // namespace vr
