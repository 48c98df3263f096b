#pragma once
// The list of the selected collection-tree node: collectibles, reference entries, statistics
// rows or search results. It never copies rows: it shows the item list the collection builds
// for the node kind and asks each row's catalogue object for its cells, icon and order. It owns
// the node kind's column set, keeps its layout in the node kind's view state, reacts to the
// document's update hints, sorts on a header click keeping the selected item, finds rows as the
// user types (barcodes first), and offers the column menu on its header.
#include "exchange/ListViewExport.h"
#include "listing/ListColumns.h"
#include "mainwnd/ColorListCtrl.h"
#include "model/UpdateHint.h"

class wxMenu;

namespace vr {

class CCatalogItem;
class CItemList;
class IListSource;

class CCollectionList : public CEnhancedListCtrl
{
public:
    // The node kind's menu on the rows, which the application makes; null gives none.
    using RowMenuFactory = wxMenu* (*)(NodeKind kind);
    static void SetRowMenuFactory(RowMenuFactory factory);

    static constexpr NodeKind kNoNode = 255;

    CCollectionList();
    ~CCollectionList() override;

    // The collection the list shows; null (the default) shows none.
    void SetSource(IListSource* source) { m_source = source; }
    IListSource* GetSource() const { return m_source; }
    // The per-node-kind rows to restore (93 entries), owned by the main view.
    void SetRememberedRows(int* rows) { m_rememberedRows = rows; }

    // --- rows; the filtered list overrides all of them

    virtual void ReplaceItem(CCatalogItem* oldItem, CCatalogItem* newItem);
    // The control's row count, which the document also keeps as its count of shown rows.
    virtual void SetItemCount(long count);
    // The rows of the data source, 0 without one.
    virtual long GetCount() const;
    virtual int IndexOf(const CCatalogItem* item) const;
    // Null without a data source or past its end.
    virtual CCatalogItem* GetItemAt(long row) const;
    virtual CCatalogItem* GetItem(long row) const;
    // No rows, no columns, no data source, no sort arrow, no node kind.
    virtual void Reset();
    virtual void Sort(unsigned columnId, bool ascending);
    // The rows the list shows.
    virtual CItemList* GetShownItems() const { return m_items; }

    CItemList* GetItems() const { return m_items; }
    long GetItemCount() const { return GetCount(); }
    NodeKind GetNodeKind() const { return m_nodeKind; }
    // The rows are statistics rows the list made for its node (not objects of the collection).
    bool ShowsStatisticsRows() const;
    // A caller may change the columns through it.
    CListLayout& GetLayout() { return m_layout; }
    const CListLayout& GetLayout() const { return m_layout; }

    // The main view passes every document hint here first.
    void OnDocumentHint(UpdateHint hint);

    long GetFirstSelectedRow() const { return GetFirstSelected(); }
    CCatalogItem* GetSelectedItem() const;
    // Selects the object's row and scrolls it into view; false when no row holds it.
    bool SelectItem(const CCatalogItem* item);
    // Selects the remembered row of the node kind (while the list is shown).
    void RestoreSelection();

    // --- columns

    // Writes the widths, order, visibility and sort into the node kind's view state.
    void SaveColumnLayout();

    // What Save View writes: the shown columns from left to right as the header shows them (a
    // column narrowed to nothing counts as hidden, as SaveColumnLayout last stored the widths),
    // and every row as the list shows it.
    // The table works the shown columns out once; make it after the columns last changed.
    CLayoutTable GetSaveViewTable() const;
    // Shows the current node kind: its column set with the stored layout, and its rows.
    void RebuildColumns(bool saveFirst);
    void BuildColumnSet(uint8_t collectionKind);
    void UpdateCustomFieldColumns(bool append);
    // Writes descriptor i into the control and its header.
    void ApplyColumn(int i);
    void ShowColumn(int i, bool show);
    // Preview of an import: `columns` placeholder columns over rows the list does not own.
    void SetImportRows(CItemList* rows, int columns);
    // Gives an import column a field; a column that had it becomes a placeholder again.
    void AssignColumnId(int i, unsigned id);
    // Pop-up menus carry item ids from here up (menu item ids stay below 32767, the column ids
    // do not): the item of column i, or of the i-th field offered.
    static constexpr int kMenuFirstId = 1025;
    // The current columns as menu items with their titles, checked while shown.
    void BuildColumnMenu(wxMenu& menu, bool includeIndexColumn);
    // The column id a chosen item of that menu stands for; 0 for none.
    unsigned GetColumnIdOfMenuItem(int itemId) const;
    // The fields an import column can take, the ones in use checked.
    void BuildImportFieldMenu(wxMenu& menu);
    unsigned GetFieldIdOfImportMenuItem(int itemId) const;
    void RefreshForLanguage();

protected:
    wxString OnGetItemText(long row, int column) const override;
    int OnGetItemImage(long row) const override;
    long OnFindItem(const wxString& text, long start) override;
    void OnColumnClick(int column) override;
    void OnRowDoubleClick(long row) override;
    void OnContextMenu(const wxPoint& screenPoint, bool overHeader) override;

    // The control's row count and the document's count of shown rows.
    void SetControlCount(long count);
    IListSource* Source() const { return GetSource(); }
    void SelectAndShow(long row);

private:
    void ShowHeaderMenu(const wxPoint& screenPoint);
    void ShowRowMenu(const wxPoint& screenPoint);
    void SyncOrderFromControl();

    NodeKind m_nodeKind = kNoNode;
    int* m_rememberedRows = nullptr;
    CItemList* m_items = nullptr;
    bool m_ownsItems = false;
    CListLayout m_layout;
    bool m_importMode = false;
    IListSource* m_source = nullptr;
    std::vector<unsigned> m_importMenuIds;
};

} // namespace vr
