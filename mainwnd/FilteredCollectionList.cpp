/*
 * Gathers the rows that pass a filter in a second list, and lets one flag decide whether counts,
 * lookups and the shown items come from that subset or from the base class. A filter run starts
 * with ClearFilter, offers the rows to AddFilteredRow and ends with CommitFilter; without the
 * first step new rows would join those of the run before. Status colours live in two maps, one for
 * odd and one for even rows, which ReloadColors fills and GetRowColor reads.
 */
#include "mainwnd/FilteredCollectionList.h"

#include "listing/ListSource.h"
#include "model/CatalogItem.h"
#include "model/ItemList.h"
#include "model/ItemStatus.h"
#include "model/StatusList.h"

namespace vr {

CFilteredCollectionList::CFilteredCollectionList() = default;

CFilteredCollectionList::~CFilteredCollectionList() = default;

// Made at first need and then kept until Reset, so later filter runs refill the same object.
CItemList& CFilteredCollectionList::Subset()
{
    if (!m_subset) {
        // a list the collection empties of what it destroys, like the rows themselves
        IListSource* source = Source();
        m_subset.reset(source ? source->MakeRowList() : new CItemList(false));
    }
    return *m_subset;
}

// --- colours

void CFilteredCollectionList::AddStatusColor(const wxString& status)
{
    const wxColour colour = ColourFromSetting(static_cast<long>(vr::GetStatusColor(status)));
    m_oddColors[status] = colour;
    // Even rows are a tenth darker, with fractions cut off: a channel of 255 becomes 229.
    m_evenColors[status] = wxColour(static_cast<unsigned char>(colour.Red() * 0.9),
                                    static_cast<unsigned char>(colour.Green() * 0.9),
                                    static_cast<unsigned char>(colour.Blue() * 0.9));
}

void CFilteredCollectionList::ReloadColors(bool redraw)
{
    m_oddColors.clear();
    m_evenColors.clear();
    CStatusList& statuses = GetStatusList();
    if (statuses.GetCount() == 0)
        statuses.Load();
    for (int i = 0; i < statuses.GetCount(); ++i)
        AddStatusColor(statuses.GetTitle(i));
    if (IListSource* source = Source()) {
        if (const CItemList* all = source->GetAllCollectibles()) {
            for (const CCatalogItem* item : *all) {
                if (!item)
                    continue;
                const wxString status = source->GetStatusName(*item);
                // A status that items carry but the status list lacks gets a colour too; the
                // lookup spares repeated work for a status already entered.
                if (!status.empty() && m_oddColors.find(status) == m_oddColors.end())
                    AddStatusColor(status);
            }
        }
    }
    // Comes last so that a redraw by the base class finds both maps filled.
    CCollectionList::ReloadColors(redraw);
}

// On false the output colour is left as the caller had it.
bool CFilteredCollectionList::GetStatusColor(const wxString& status, bool oddRow, wxColour& out) const
{
    if (status.empty())
        return false; // no status known: the plain row colour
    const auto& colours = oddRow ? m_oddColors : m_evenColors;
    const auto it = colours.find(status);
    if (it == colours.end())
        return false;
    out = it->second;
    return true;
}

wxColour CFilteredCollectionList::GetRowColor(long row) const
{
    if (m_statusColors) {
        const CCatalogItem* item = GetItemAt(row);
        IListSource* source = Source();
        wxColour colour;
        // Rows count from 0, so the first row takes the darker even colour. Other kinds of item
        // and statuses without a colour fall through to the base class.
        if (item && source && item->GetKind() == kItemCollectible &&
            GetStatusColor(source->GetStatusName(*item), row % 2 == 1, colour))
            return colour;
    }
    return CCollectionList::GetRowColor(row);
}

// --- rows

void CFilteredCollectionList::ReplaceItem(CCatalogItem* oldItem, CCatalogItem* newItem)
{
    CCollectionList::ReplaceItem(oldItem, newItem);
    // The subset points to the same items as the source, so it has to swap the pointer too or it
    // would keep the old one.
    if (m_subset)
        m_subset->Replace(oldItem, newItem);
}

void CFilteredCollectionList::SetItemCount(long count)
{
    CCollectionList::SetItemCount(count);
    ClearFilter();
}

// The flag implies a subset: CommitFilter creates the list before setting it, and Reset clears it
// before dropping the list. The filtered branches here therefore use the pointer without a test.
long CFilteredCollectionList::GetCount() const
{
    return m_filtered ? static_cast<long>(m_subset->GetCount()) : CCollectionList::GetCount();
}

int CFilteredCollectionList::IndexOf(const CCatalogItem* item) const
{
    return m_filtered ? m_subset->Find(item) : CCollectionList::IndexOf(item);
}

CCatalogItem* CFilteredCollectionList::GetItemAt(long row) const
{
    if (!m_filtered)
        return CCollectionList::GetItemAt(row);
    if (row < 0 || static_cast<size_t>(row) >= m_subset->GetCount())
        return nullptr;
    return m_subset->GetAt(static_cast<size_t>(row));
}

CCatalogItem* CFilteredCollectionList::GetItem(long row) const { return GetItemAt(row); }

void CFilteredCollectionList::Reset()
{
    CCollectionList::Reset();
    ClearFilter();
    // the next node's subset comes from the collection of that time
    m_subset.reset();
}

void CFilteredCollectionList::Sort(unsigned columnId, bool ascending)
{
    // The source is sorted even while the subset covers it, so clearing the filter reveals the
    // rows in the same order.
    CCollectionList::Sort(columnId, ascending);
    if (m_filtered)
        m_subset->Sort(columnId, ascending);
}

CItemList* CFilteredCollectionList::GetShownItems() const
{
    return m_filtered ? m_subset.get() : CCollectionList::GetShownItems();
}

// --- filter

void CFilteredCollectionList::ClearFilter()
{
    if (m_subset)
        m_subset->RemoveAll();
    m_filtered = false;
}

void CFilteredCollectionList::AddFilteredRow(long, CCatalogItem* item, bool passes)
{
    if (passes)
        Subset().Add(item);
}

void CFilteredCollectionList::CommitFilter()
{
    // Creates an empty list when no row passed, so the filtered state has one to read.
    CItemList& subset = Subset();
    m_filtered = true;
    const long count = static_cast<long>(subset.GetCount());
    // every row passed and all are shown already: nothing to show anew (a narrower subset
    // shown before is replaced)
    if (count == CCollectionList::GetCount() && count == GetVirtualCount())
        return;
    // The base version is called by name because this class's own SetItemCount would empty the
    // subset just collected.
    CCollectionList::SetItemCount(count);
    RefreshRows();
    if (!subset.IsEmpty())
        SelectAndShow(0);
}

void CFilteredCollectionList::RemoveItem(CCatalogItem* item)
{
    // The subset lets go first, since the source may destroy the item in the next step.
    if (m_subset)
        m_subset->Remove(item, false);
    if (CItemList* items = GetItems())
        items->Remove(item, items->IsOwning());
    // GetCount answers for the subset while filtered, else for the source, so the row count fits
    // whichever is in view.
    CCollectionList::SetItemCount(GetCount());
    RefreshRows();
}

} // namespace vr
