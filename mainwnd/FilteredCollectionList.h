#pragma once
// The collection list the main view shows (and the import preview): it can show the subset of
// its rows that passed the list filter, in their order, until the filter is cleared or the node
// changes; and it can colour collectible rows by their ownership status.
#include "mainwnd/CollectionList.h"

#include <map>
#include <memory>

namespace vr {

class CFilteredCollectionList : public CCollectionList
{
public:
    CFilteredCollectionList();
    ~CFilteredCollectionList() override;

    // Rows of collectibles take their status colour (with the row colours on).
    void SetStatusColors(bool on) { m_statusColors = on; }

    void ReloadColors(bool redraw) override;
    wxColour GetRowColor(long row) const override;

    void ReplaceItem(CCatalogItem* oldItem, CCatalogItem* newItem) override;
    // Also ends the filter: the list shows all rows of its data source again.
    void SetItemCount(long count) override;
    long GetCount() const override;
    int IndexOf(const CCatalogItem* item) const override;
    CCatalogItem* GetItemAt(long row) const override;
    CCatalogItem* GetItem(long row) const override;
    void Reset() override;
    // Sorts the data source, and the subset the same way while filtered.
    void Sort(unsigned columnId, bool ascending) override;
    CItemList* GetShownItems() const override;

    // --- the filter, driven by the filter view

    // The subset is emptied and the list is no longer filtered; the caller sets the count and
    // redraws.
    void ClearFilter();
    // Rows are offered in row order, each once; those that pass join the subset.
    void AddFilteredRow(long row, CCatalogItem* item, bool passes);
    // Shows the subset (nothing changes when every row passed) and selects its first row.
    void CommitFilter();
    bool IsFiltered() const { return m_filtered; }
    // The Delete and Move commands: the item leaves the subset and the data source (destroyed
    // only when the data source owns it); the filter stays.
    void RemoveItem(CCatalogItem* item);

    // The colour a status name takes on odd and even rows; false when the name has none.
    bool GetStatusColor(const wxString& status, bool oddRow, wxColour& out) const;

private:
    CItemList& Subset();
    void AddStatusColor(const wxString& status);

    std::unique_ptr<CItemList> m_subset;
    bool m_filtered = false;
    bool m_statusColors = false;
    std::map<wxString, wxColour> m_oddColors;
    std::map<wxString, wxColour> m_evenColors;
};

} // namespace vr
