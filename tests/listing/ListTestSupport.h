/*
 * Stands in for catalogue rows and an open collection, so that list code can run without a real
 * document. A test fills cells and rows, by hand or through AddRows, sets the public switches and
 * hands the source to the list code. BuildNodeItems turns the rows of one node kind into a new
 * list, while layouts, row counts and opened rows flow back into states, shownRows, modified and
 * editedWith for the test to check. Rows made by AddRows belong to owned and the lists only point
 * at them, so the source must outlive the lists it has built.
 */
#pragma once
// Rows with a cell per column and an open collection that lists them, for the tests of the
// collection list (headless and in windows).
#include "listing/ListColumns.h"
#include "listing/ListSource.h"
#include "model/CatalogItem.h"
#include "model/CustomFields.h"
#include "model/ItemList.h"
#include "model/ColumnIds.h"
#include "listing/NodeKinds.h"

#include <array>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace vrtest {

// A row whose cells are set by the test; compares cells as numbers when both read as one.
class ListRow : public vr::CCatalogItem
{
public:
    explicit ListRow(const wxString& title, int kind = vr::kItemCollectible) : m_kind(kind)
    {
        SetTitleText(title);
        cells[vr::kColumnTitle] = title;
    }

    bool Edit(bool, bool, bool, bool, vr::CItemList* navigation) override
    {
        // Records which navigation list came along, null included; false is returned because
        // nothing is edited.
        editedWith.push_back(navigation);
        return false;
    }
    int GetKind() const override { return m_kind; }
    int GetUsageCount() const override { return 0; }
    int GetImageIndex() const override { return image; }
    wxString GetDisplayTitle() const override { return GetTitle(); }
    bool GetColumnText(unsigned id, wxString& out) const override
    {
        const auto it = cells.find(id);
        if (it == cells.end())
            return false;
        out = it->second;
        return true;
    }
    // A missing cell leaves its text empty, and empty text is not a number, so such pairs compare
    // as text. "9" sorts before "10" because both convert; "Item 10" sorts before "Item 2" because
    // neither does. The last flag has no effect.
    int CompareColumn(const vr::CCatalogItem& other, unsigned id, bool) const override
    {
        wxString a, b;
        GetColumnText(id, a);
        other.GetColumnText(id, b);
        long x = 0, y = 0;
        if (a.ToLong(&x) && b.ToLong(&y))
            return x < y ? -1 : x > y ? 1 : 0;
        return a.CmpNoCase(b);
    }

    std::map<unsigned, wxString> cells;
    int image = -1;
    wxString status;
    std::vector<vr::CItemList*> editedWith;

private:
    int m_kind;
};

// An open coin collection whose node kinds list the rows the test gives them.
class TestListSource : public vr::IListSource
{
public:
    TestListSource()
    {
        // The four slots serve item kinds 2 to 5, and GetReferenceListFieldSettings would hand out
        // null for a slot left unfilled.
        for (auto& s : references)
            s = std::make_unique<vr::CCustomFieldSettings>();
    }

    uint8_t GetCollectionKind() const override { return collectionKind; }
    vr::NodeKind GetNodeKind() const override { return nodeKind; }
    bool IsCollectibleListNode(vr::NodeKind k) const override
    {
        // User containers take the kinds from 43 up: with userContainers at 2, kinds 43 and 44
        // qualify and 45 does not.
        return k == 0 || k == 12 || k == 21 || k == 24 || k == 29 || (k >= 43 && k < 43 + userContainers);
    }
    // The caller gets a new list and has to delete it. A kind without rows gives an empty list,
    // not null, as rows[k] creates the missing entry.
    vr::CItemList* BuildNodeItems(vr::NodeKind k) override
    {
        ++builds;
        auto* list = new vr::CItemList(false);
        for (vr::CCatalogItem* item : rows[k])
            list->Add(item);
        return list;
    }
    vr::CNodeViewState* GetViewState(vr::NodeKind k) override { return k < 93 ? &states[k] : nullptr; }
    vr::CCustomFieldSettings* GetRootFieldSettings() override { return &root; }
    vr::CCustomFieldSettings* GetReferenceListFieldSettings(int itemKind) override
    {
        return itemKind >= 2 && itemKind <= 5 ? references[static_cast<size_t>(itemKind - 2)].get() : nullptr;
    }
    wxString GetItemTitle(bool upper, bool singular) const override
    {
        const wxString noun = singular ? wxS("coin") : wxS("coins");
        return upper ? noun.Left(1).Upper() + noun.Mid(1) : noun;
    }
    int GetFieldDefinitionCount() const override { return static_cast<int>(userFields.size()); }
    wxString GetCustomColumnTitle(int n) const override
    {
        return n >= 0 && static_cast<size_t>(n) < userFields.size() ? userFields[static_cast<size_t>(n)] : wxString();
    }
    int GetStatisticsFieldIndex() const override { return statisticsField; }
    bool AreCollectibleImagesAllowed() const override { return images; }
    bool AreStatusesUsed() const override { return statuses; }
    bool ArePricesUsed() const override { return prices; }
    const vr::CItemList* GetAllCollectibles() const override { return &all; }
    wxString GetStatusName(const vr::CCatalogItem& item) const override
    {
        // A row of another class or kind has no status and gives empty text.
        const auto* row = dynamic_cast<const ListRow*>(&item);
        return row && item.GetKind() == vr::kItemCollectible ? row->status : wxString();
    }
    void SetShownRowCount(size_t count) override { shownRows = count; }
    void StoreListLayout(vr::NodeKind k, const vr::CListLayout& layout) override
    {
        // The bound is tested before the array is touched, and modified goes up only if
        // StoreLayout returns true.
        if (k < 93 && vr::StoreLayout(layout, states[k]))
            ++modified;
    }
    bool EditItem(vr::CCatalogItem& item, vr::CItemList* navigation) override
    {
        return item.Edit(false, false, false, false, navigation);
    }

    // Makes `count` rows "Item 1" ... for a node kind, owned by the source.
    void AddRows(vr::NodeKind k, int count)
    {
        for (int i = 1; i <= count; ++i) {
            auto row = std::make_unique<ListRow>(wxString::Format(wxS("Item %d"), i));
            row->cells[32836] = wxString::Format(wxS("%d"), i);
            // The plain pointers are taken while row still holds the object; after the move into
            // owned it would give null.
            rows[k].push_back(row.get());
            all.Add(row.get());
            owned.push_back(std::move(row));
        }
    }
    // at() throws for an index past the end. The cast relies on the kind holding ListRow objects
    // only.
    ListRow* Row(vr::NodeKind k, size_t i) { return static_cast<ListRow*>(rows[k].at(i)); }

    uint8_t collectionKind = 0;
    vr::NodeKind nodeKind = 0;
    int userContainers = 0;
    std::map<vr::NodeKind, std::vector<vr::CCatalogItem*>> rows;
    // Declared before all, so it is destroyed later and the list is gone before the rows it points
    // to.
    std::vector<std::unique_ptr<ListRow>> owned;
    vr::CItemList all{false};
    std::array<vr::CNodeViewState, 93> states;
    vr::CCustomFieldSettings root;
    std::array<std::unique_ptr<vr::CCustomFieldSettings>, 4> references;
    std::vector<wxString> userFields;
    int statisticsField = 0;
    bool images = true;
    bool statuses = true;
    bool prices = true;
    size_t shownRows = 0;
    int modified = 0;
    int builds = 0;
};

} // namespace vrtest
