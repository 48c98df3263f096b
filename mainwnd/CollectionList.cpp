/*
 * Fills a virtual list control with the rows and columns of the node that the list source
 * currently reports. Document hints drive it: a node change stores the old column layout, resets
 * the list, builds the new column set and takes a freshly built item list from the source. The
 * control then asks for texts and icons row by row, and these are read from the items on demand.
 * The layout, the control's columns and the header limits share one column index, so they have to
 * change together. In import mode the same control shows borrowed rows under placeholder columns
 * that the user assigns to fields.
 */
#include "mainwnd/CollectionList.h"

#include "base/LangString.h"
#include "controls/ChartMenu.h"
#include "listing/ListRows.h"
#include "listing/ListSource.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/EnhancedListCtrlHeader.h"
#include "mainwnd/FrameHost.h"
#include "mainwnd/WindowSettings.h"
#include "model/CatalogItem.h"
#include "model/CollectionKind.h"
#include "model/CustomFields.h"
#include "model/DocumentAccess.h"
#include "model/ItemList.h"
#include "listing/NodeKinds.h"

#include <wx/control.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <memory>

namespace vr {

namespace {

// One factory serves all lists. While it is null, ShowRowMenu opens no menu.
CCollectionList::RowMenuFactory g_rowMenuFactory = nullptr;

// The custom field ids are taken as one unbroken run, so other code gets the field index by
// subtracting kColumnCustomField1 from the id.
bool IsCustomFieldColumn(unsigned id) { return id >= kColumnCustomField1 && id <= kColumnCustomField5; }

// The tests run in order and the tree's image list is the fallback for a kind that none of them
// matches. The lists belong to the frame host, so without a host there are no icons.
wxImageList* ImageListOfNode(IListSource& source, NodeKind kind)
{
    IFrameHost* host = GetFrameHost();
    if (!host)
        return nullptr;
    if (source.IsCollectibleListNode(kind) || IsCountryKind(kind))
        return host->GetFlagImageList();
    if (IsCurrencyKind(kind))
        return host->GetCurrencyImageList();
    if (IsQualityKind(kind))
        return host->GetQualityImageList();
    return host->GetTreeImageList();
}

} // namespace

void CCollectionList::SetRowMenuFactory(RowMenuFactory factory) { g_rowMenuFactory = factory; }

CCollectionList::CCollectionList() = default;

CCollectionList::~CCollectionList()
{
    // Rows given by SetImportRows are borrowed and stay with their owner.
    if (m_ownsItems)
        delete m_items;
}

// --- rows

void CCollectionList::ReplaceItem(CCatalogItem* oldItem, CCatalogItem* newItem)
{
    if (m_items)
        m_items->Replace(oldItem, newItem);
}

void CCollectionList::SetItemCount(long count) { SetControlCount(count); }

void CCollectionList::SetControlCount(long count)
{
    SetVirtualCount(count);
    // An import preview leaves the document's count of shown rows alone, because its rows are not
    // part of the collection. A negative count is passed on as 0.
    if (IListSource* source = Source(); source && !m_importMode)
        source->SetShownRowCount(static_cast<size_t>(std::max(0L, count)));
}

long CCollectionList::GetCount() const { return m_items ? static_cast<long>(m_items->GetCount()) : 0; }

int CCollectionList::IndexOf(const CCatalogItem* item) const { return m_items ? m_items->Find(item) : -1; }

CCatalogItem* CCollectionList::GetItemAt(long row) const
{
    // the control may still count rows that the collection has just taken away
    if (!m_items || row < 0 || static_cast<size_t>(row) >= m_items->GetCount())
        return nullptr;
    return m_items->GetAt(static_cast<size_t>(row));
}

// The same as GetItemAt here. The two are separate virtuals, so a derived list can answer them
// differently.
CCatalogItem* CCollectionList::GetItem(long row) const { return GetItemAt(row); }

void CCollectionList::Reset()
{
    // The count goes to 0 before the items are deleted, so the control has no rows left to ask for
    // while m_items is going away.
    SetItemCount(0);
    m_layout.Clear();
    if (m_ownsItems)
        delete m_items;
    m_items = nullptr;
    m_ownsItems = false;
    GetHeader()->ResetSortIndicator();
    // Deleting from the last column down keeps the remaining indexes valid; going upwards, each
    // deletion would shift the columns still to be deleted.
    for (int i = GetColumnCount() - 1; i >= 0; --i)
        DeleteColumn(i);
    // Without a node kind SaveColumnLayout does nothing, so an emptied list cannot overwrite a
    // stored layout.
    m_nodeKind = kNoNode;
}

// Only reorders the items. The caller has to repaint the rows and select the wanted object again,
// as OnColumnClick does.
void CCollectionList::Sort(unsigned columnId, bool ascending)
{
    if (m_items)
        m_items->Sort(columnId, ascending);
}

// --- selection

CCatalogItem* CCollectionList::GetSelectedItem() const
{
    const long row = GetFirstSelectedRow();
    return row < 0 ? nullptr : GetItem(row);
}

void CCollectionList::SelectAndShow(long row)
{
    SelectRow(row);
    RefreshRow(row);
    EnsureVisible(row);
}

bool CCollectionList::SelectItem(const CCatalogItem* item)
{
    // A null item counts as not found and leaves the present selection as it is.
    const int row = item ? IndexOf(item) : -1;
    if (row < 0)
        return false;
    SelectAndShow(row);
    return true;
}

void CCollectionList::RestoreSelection()
{
    if (!IsShown())
        return;
    IListSource* source = Source();
    const NodeKind kind = source ? source->GetNodeKind() : m_nodeKind;
    // The kind is checked against the array's size before it is used as an index, since kNoNode is
    // 255. Without a remembered row the value is -1, which becomes the first row below.
    long row = m_rememberedRows && kind < kNodeKindCount ? m_rememberedRows[kind] : -1;
    const long count = GetVirtualCount();
    if (row < 0 && count > 0)
        row = 0;
    // The list may have become shorter since the row was remembered: row 12 in a list of 5 becomes
    // row 4. An empty list gives -1 here, which is raised to 0 and then not selected.
    if (row >= count)
        row = count - 1;
    row = std::max(0L, row);
    if (count != 0)
        SelectAndShow(row);
}

// --- document hints

void CCollectionList::OnDocumentHint(UpdateHint hint)
{
    IListSource* source = Source();
    switch (hint) {
    case UpdateHint::NewOrOpened:
    case UpdateHint::ContainerDeleted:
        SetVirtualCount(0);
        ReloadColors(true);
        // The layout is not saved first: the columns on screen still belong to the former content,
        // while the source already stands for the new one.
        RebuildColumns(false);
        RestoreSelection();
        break;
    case UpdateHint::ItemAdded:
    case UpdateHint::ItemDeleted:
    case UpdateHint::UnusedCountriesRemoved:
    case UpdateHint::UnusedCurrenciesRemoved:
    case UpdateHint::CountriesUpdated:
    case UpdateHint::CurrenciesUpdated:
    case UpdateHint::ItemsMoved: {
        // objects came or went: the rows are built again, the selection stays on its row
        const long row = GetFirstSelectedRow();
        // Runs the whole node change, which selects the remembered row, and then goes back to the
        // row selected before. If the last of 5 rows (row 4) was deleted, 4 is no longer below the
        // count of 4, and the row chosen by RestoreSelection stays.
        OnDocumentHint(UpdateHint::NodeChanged);
        if (row >= 0 && row < GetVirtualCount())
            SelectAndShow(row);
        break;
    }
    case UpdateHint::NodeChanged: {
        const NodeKind kind = source ? source->GetNodeKind() : kNoNode;
        // These two nodes show no rows in this list, so it is emptied; RebuildColumns stops at
        // them as well.
        if (kind == kNodeGallery || kind == kNodeStatistics) {
            Reset();
            break;
        }
        // Painting is held back so that the emptied intermediate state does not flicker. The
        // header is refreshed separately once painting is on again.
        SetRedraw(false);
        RebuildColumns(true);
        RestoreSelection();
        SetRedraw(true);
        GetHeader()->Refresh();
        break;
    }
    // Repaints just the selected row, which is taken to be the changed object; the order of the
    // rows is not worked out again.
    case UpdateHint::ItemChanged: RefreshRow(GetFirstSelectedRow()); break;
    case UpdateHint::OptionsApplied:
        // In a custom collection the columns are built anew, and only for collectible lists. Other
        // collections keep their rows and selection, and just the custom field columns are written
        // again.
        if (source && source->GetCollectionKind() == kKindCustom) {
            if (source->IsCollectibleListNode(source->GetNodeKind())) {
                RebuildColumns(true);
                RestoreSelection();
                Refresh();
            }
        } else {
            UpdateCustomFieldColumns(false);
            for (size_t i = 0; i < m_layout.GetColumnCount(); ++i)
                if (IsCustomFieldColumn(m_layout.GetColumns()[i].id))
                    ApplyColumn(static_cast<int>(i));
            RefreshRows();
        }
        break;
    case UpdateHint::ImageBarToggled: Refresh(); break;
    case UpdateHint::AfterFind:
        SetRedraw(false);
        RebuildColumns(true);
        RestoreSelection();
        SetRedraw(true);
        GetHeader()->Refresh();
        break;
    // The last chance to store what the user did to the columns, since widths and order are
    // otherwise read from the control only before a rebuild.
    case UpdateHint::Closing: SaveColumnLayout(); break;
    default: break;
    }
}

// --- columns

void CCollectionList::SaveColumnLayout()
{
    IListSource* source = Source();
    // The layout is stored under m_nodeKind, the kind these columns were built for. During a node
    // change the source already reports the new kind, and using that would give one node the
    // columns of another.
    if (m_nodeKind == kNoNode || !source)
        return;
    const std::vector<int> positions = GetColumnPositions();
    for (size_t i = 0; i < m_layout.GetColumnCount(); ++i) {
        CListColumn& c = m_layout.GetColumn(i);
        const int width = GetColumnWidth(static_cast<int>(i));
        // Width 0 means hidden. The last real width is kept, so a column of width 120 that is
        // hidden is stored as 120 and not visible, and comes back 120 wide.
        if (width != 0)
            c.width = width;
        c.visible = width != 0;
        if (i < positions.size())
            c.order = positions[i];
    }
    m_layout.sortColumn = GetHeader()->GetSortColumn();
    m_layout.ascending = GetHeader()->IsSortAscending();
    source->StoreListLayout(m_nodeKind, m_layout);
}

// The cell reader captures this list, so the table must not be used after the list is gone or its
// rows have been replaced.
CLayoutTable CCollectionList::GetSaveViewTable() const
{
    // the control's columns are the set's; they stand as the header shows them, as in a printout
    return CLayoutTable(
        m_layout, GetItemCount(), [this](long row, size_t column) { return OnGetItemText(row, static_cast<int>(column)); },
        GetColumnPositions());
}

void CCollectionList::RebuildColumns(bool saveFirst)
{
    // Has to come before Reset, which clears both the layout and the node kind that saving needs.
    if (saveFirst)
        SaveColumnLayout();
    Reset();
    IListSource* source = Source();
    if (!source)
        return;
    const NodeKind kind = source->GetNodeKind();
    if (kind == kNodeStatistics || kind == kNodeGallery)
        return;
    SetImageList(ImageListOfNode(*source, kind));
    m_nodeKind = kind;
    BuildColumnSet(source->GetCollectionKind());
    UpdateCustomFieldColumns(false);
    // The stored layout goes over the standard column set before the columns reach the control, so
    // they are created with their stored widths and visibility.
    if (const CNodeViewState* state = source->GetViewState(kind))
        ApplyStoredLayout(m_layout, *state);
    for (size_t i = 0; i < m_layout.GetColumnCount(); ++i)
        ApplyColumn(static_cast<int>(i));
    // The positions cover the whole set, so they are applied once all columns exist in the
    // control.
    SetColumnPositions(m_layout.GetOrderArray());
    if (m_layout.sortColumn >= 0)
        GetHeader()->SetSortIndicator(m_layout.sortColumn, m_layout.ascending, false);
    // The source builds this list for the caller, so it is owned here and deleted by Reset or the
    // destructor.
    m_items = source->BuildNodeItems(kind);
    m_ownsItems = m_items != nullptr;
    // the rows stand in the order the arrow shows (the remembered row is one of the sorted rows)
    if (const CListColumn* sortColumn = m_layout.FindColumnAt(m_layout.sortColumn);
        sortColumn && sortColumn->id != kColumnIndex)
        Sort(sortColumn->id, m_layout.ascending);
    // The count comes last, so the control starts asking for rows only when columns, items and
    // order are ready.
    SetItemCount(GetCount());
}

void CCollectionList::BuildColumnSet(uint8_t collectionKind)
{
    m_layout.Clear();
    // The vr:: prefix is needed: without it the name would find this member function and not the
    // free function. UpdateCustomFieldColumns does the same.
    if (IListSource* source = Source())
        vr::BuildColumnSet(m_layout, collectionKind, source->GetNodeKind(), *source);
}

void CCollectionList::UpdateCustomFieldColumns(bool append)
{
    if (IListSource* source = Source())
        vr::UpdateCustomFieldColumns(m_layout, append, source->GetNodeKind(), *source);
}

void CCollectionList::ApplyColumn(int i)
{
    const CListColumn* c = m_layout.FindColumnAt(i);
    if (!c)
        return;
    // A hidden column stays in the control with width 0, so that control indexes and layout
    // indexes remain the same.
    const int width = c->visible ? c->width : 0;
    // An index the control already has is overwritten, a new one is inserted. Callers filling an
    // empty control therefore go through the columns in ascending order.
    if (i < GetColumnCount())
        SetColumn(i, c->title, c->format, width, c->image);
    else
        InsertColumn(i, c->title, c->format, width, c->image);
    CColumnLimits limits;
    if (c->visible) {
        limits.flags = (c->fixedWidth ? CColumnLimits::kFixedWidth : 0u) | (c->autoFit ? CColumnLimits::kAutoFit : 0u);
        limits.minimum = c->minWidth;
        limits.maximum = c->maxWidth;
    } else {
        // a hidden column cannot be pulled open by its divider
        limits.flags = CColumnLimits::kFixedWidth;
        limits.minimum = limits.maximum = 0;
    }
    GetHeader()->SetColumnLimits(i, limits);
    RefreshRows();
}

void CCollectionList::SyncOrderFromControl()
{
    const std::vector<int> positions = GetColumnPositions();
    // When the control and the layout disagree on the number of columns, the positions cannot be
    // matched and the stored order stays.
    if (positions.size() != m_layout.GetColumnCount())
        return;
    for (size_t j = 0; j < positions.size(); ++j)
        m_layout.GetColumn(j).order = positions[j];
}

void CCollectionList::ShowColumn(int i, bool show)
{
    CListColumn* c = m_layout.FindColumnAt(i);
    if (!c)
        return;
    // the order the user has dragged the columns into stays
    SyncOrderFromControl();
    if (show) {
        c->visible = true;
        ApplyColumn(i);
        SetColumnPositions(m_layout.GetOrderArray());
        return;
    }
    // The width the user last gave the column is remembered before it is set to 0, so that showing
    // it again restores it.
    if (GetColumnWidth(i) != 0)
        c->width = GetColumnWidth(i);
    c->visible = false;
    SetColumnWidth(i, 0);
    CColumnLimits limits;
    limits.flags = CColumnLimits::kFixedWidth;
    limits.minimum = limits.maximum = 0;
    GetHeader()->SetColumnLimits(i, limits);
}

void CCollectionList::SetImportRows(CItemList* rows, int columns)
{
    // Set before the count is written at the end, so that SetControlCount does not report the
    // preview's rows to the source.
    m_importMode = true;
    // Null or empty rows give no columns, and the number is held between 0 and kMaxImportColumns.
    // The placeholders are appended to the layout but applied from index 0, so the layout has to
    // be empty beforehand.
    const int n = rows && !rows->IsEmpty() ? std::clamp(columns, 0, static_cast<int>(kMaxImportColumns)) : 0;
    for (int i = 0; i < n; ++i) {
        CListColumn& c = m_layout.AppendColumn();
        c.InitColumn(kColumnIdImportBase + static_cast<unsigned>(i), i, true, false, Source());
    }
    // A single column gets a wider start of 250, as it has no neighbours to share the space with.
    if (n == 1)
        m_layout.GetColumn(0).width = 250;
    for (int i = 0; i < n; ++i)
        ApplyColumn(i);
    SetColumnPositions(m_layout.GetOrderArray());
    // A list owned from an earlier node is deleted before the borrowed rows take its place.
    if (m_ownsItems)
        delete m_items;
    m_items = rows;
    m_ownsItems = false;
    SetItemCount(GetCount());
}

void CCollectionList::AssignColumnId(int i, unsigned id)
{
    if (!m_layout.FindColumnAt(i))
        return;
    IListSource* source = Source();
    const std::vector<int> positions = GetColumnPositions();
    for (size_t j = 0; j < m_layout.GetColumnCount(); ++j) {
        CListColumn& c = m_layout.GetColumn(j);
        if (j < positions.size())
            c.order = positions[j];
        c.width = GetHeader()->GetFitWidth(static_cast<int>(j), false);
        // A field can stand in one column only. If column 1 holds the field and column 3 receives
        // it, column 1 goes back to kColumnIdImportBase + 1. Choosing the field a column already
        // has frees it here and gives it back below.
        if (c.id == id) {
            c.id = kColumnIdImportBase + static_cast<unsigned>(j);
            c.RefreshTitle(true, source);
            ApplyColumn(static_cast<int>(j));
        }
    }
    if (GetColumnCount() > 0) {
        // The arrow is read back from the header, so the layout keeps the sort the user sees.
        m_layout.sortColumn = GetHeader()->GetSortColumn();
        m_layout.ascending = GetHeader()->IsSortAscending();
    }
    CListColumn& target = m_layout.GetColumn(static_cast<size_t>(i));
    target.id = id;
    target.RefreshTitle(true, source);
    ApplyColumn(i);
}

void CCollectionList::BuildColumnMenu(wxMenu& menu, bool includeIndexColumn)
{
    // The menu ids come from the column's index and not from its place in the menu, so skipped
    // columns leave gaps but the lookup still works: item 1028 is column 3.
    IListSource* source = Source();
    const CCustomFieldSettings* settings =
        source && m_nodeKind != kNoNode ? GetNodeFieldSettings(*source, m_nodeKind, false) : nullptr;
    const bool collectibles = source && m_nodeKind != kNoNode && source->IsCollectibleListNode(m_nodeKind);
    const std::vector<CListColumn>& columns = m_layout.GetColumns();
    for (size_t i = 0; i < columns.size(); ++i) {
        const CListColumn& c = columns[i];
        if (c.id == kColumnIndex && !includeIndexColumn)
            continue;
        // A custom field that is switched off is offered only while its column is visible, so the
        // user can still hide it.
        if (IsCustomFieldColumn(c.id) && !c.visible) {
            const int field = static_cast<int>(c.id - kColumnCustomField1);
            if (!settings || !settings->GetMasterFlag() || !settings->IsFieldShown(field))
                continue;
        }
        // The source's settings for images, statuses and prices concern collectible lists only; in
        // those the unused columns are left out whether or not they are visible.
        if (collectibles) {
            if (c.id == kColumnImages && !source->AreCollectibleImagesAllowed())
                continue;
            if (c.id == kColumnStatus && !source->AreStatusesUsed())
                continue;
            if ((c.id == kColumnPrice || c.id == kColumnCatalogPrice) && !source->ArePricesUsed())
                continue;
        }
        // a user field's or custom field's title is the user's text: its "&" is no mnemonic
        menu.AppendCheckItem(kMenuFirstId + static_cast<int>(i), wxControl::EscapeMnemonics(c.title))->Check(c.visible);
    }
}

unsigned CCollectionList::GetColumnIdOfMenuItem(int itemId) const
{
    // The reverse of the numbering in BuildColumnMenu. The layout must not change between building
    // the menu and this call.
    const CListColumn* c = m_layout.FindColumnAt(itemId - kMenuFirstId);
    return c ? c->id : 0;
}

void CCollectionList::BuildImportFieldMenu(wxMenu& menu)
{
    // The ids are collected anew for each menu. The position in this list gives the menu item id,
    // so it is valid only for the menu built last.
    m_importMenuIds.clear();
    IListSource* source = Source();
    if (!source)
        return;
    auto add = [&](unsigned id, const wxString& title) {
        // Numbered by fields added so far, which separators do not affect: the first field is item
        // 1025, the third 1027.
        const int item = kMenuFirstId + static_cast<int>(m_importMenuIds.size());
        m_importMenuIds.push_back(id);
        menu.AppendCheckItem(item, wxControl::EscapeMnemonics(title))->Check(m_layout.FindColumn(id) >= 0);
    };
    const uint8_t kind = source->GetCollectionKind();
    if (kind == kKindCustom) {
        for (int n = 0; n < source->GetFieldDefinitionCount(); ++n)
            add(kColumnUserFieldBase + static_cast<unsigned>(n), source->GetCustomColumnTitle(n));
        menu.AppendSeparator();
    }
    for (unsigned id = 32836; id <= 32888; ++id) {
        // Ids passed over in this run. Prices and custom fields are among them because they get
        // groups of their own further down.
        const bool left = id == 32849 || id == 32850 || (id >= 32853 && id <= 32857) || id == 32862 ||
                          id == kColumnImages || IsCustomFieldColumn(id) || (id >= 32875 && id <= 32880) ||
                          id == kColumnPrice || id == kColumnCatalogPrice;
        if (left || !source->IsFieldOfKind(id))
            continue;
        add(id, GetColumnTitle(id));
    }
    add(kColumnStatus, GetColumnTitle(kColumnStatus));
    if (kind == kKindCoin) {
        add(32981, GetColumnTitle(32981));
        add(32982, GetColumnTitle(32982));
    }
    menu.AppendSeparator();
    add(kColumnPrice, GetColumnTitle(kColumnPrice));
    add(kColumnCatalogPrice, GetColumnTitle(kColumnCatalogPrice));
    menu.AppendSeparator();
    const CCustomFieldSettings* root = source->GetRootFieldSettings();
    // Without root settings the custom fields appear under their default titles.
    for (int i = 0; i < kCustomFieldCount; ++i)
        add(kColumnCustomField1 + static_cast<unsigned>(i), root ? root->GetFieldAt(i) : GetDefaultCustomFieldTitle(i));
}

unsigned CCollectionList::GetFieldIdOfImportMenuItem(int itemId) const
{
    const int k = itemId - kMenuFirstId;
    // A cancelled menu returns wxID_NONE, which is negative and so gives 0, the value for no
    // field.
    return k >= 0 && static_cast<size_t>(k) < m_importMenuIds.size() ? m_importMenuIds[static_cast<size_t>(k)] : 0;
}

bool CCollectionList::ShowsStatisticsRows() const
{
    // The first row speaks for the whole list, since statistics rows are not mixed with others. An
    // empty list answers false.
    const CCatalogItem* first = m_items && m_items->GetCount() > 0 ? m_items->GetAt(0) : nullptr;
    return first && !first->IsNotStatsItem();
}

void CCollectionList::RefreshForLanguage()
{
    IListSource* source = Source();
    for (size_t i = 0; i < m_layout.GetColumnCount(); ++i)
        m_layout.GetColumn(i).RefreshTitle(false, source);
    if (source && m_nodeKind != kNoNode) {
        // Runs after the general titles are refreshed, so that the titles from the node's settings
        // have the last word for custom fields.
        if (const CCustomFieldSettings* settings = GetNodeFieldSettings(*source, m_nodeKind, true))
            for (size_t i = 0; i < m_layout.GetColumnCount(); ++i) {
                CListColumn& c = m_layout.GetColumn(i);
                if (IsCustomFieldColumn(c.id))
                    c.title = settings->GetFieldAt(static_cast<int>(c.id - kColumnCustomField1));
            }
    }
    for (size_t i = 0; i < m_layout.GetColumnCount(); ++i) {
        const CListColumn& c = m_layout.GetColumns()[i];
        // Visible columns keep the width they have in the control, which may differ from the
        // layout after dragging. Hidden ones are skipped; ShowColumn writes their new title when
        // they are shown.
        if (c.visible)
            SetColumn(static_cast<int>(i), c.title, c.format, GetColumnWidth(static_cast<int>(i)), c.image);
    }
    RefreshRows();
}

// --- what the control asks

wxString CCollectionList::OnGetItemText(long row, int column) const
{
    const CCatalogItem* item = GetItem(row);
    // A row past the end of the items shows as empty text, which covers a control that has not yet
    // learned its new count.
    if (!item)
        return wxString();
    return GetRowCellText(*item, row, column, m_layout, m_nodeKind, Source());
}

int CCollectionList::OnGetItemImage(long row) const
{
    const CCatalogItem* item = GetItem(row);
    if (!item)
        return -1;
    // Search results skip the test on the first column and get their icon regardless.
    if (m_nodeKind != kNodeSearchResults) {
        // the icon sits in column 0, which must be shown and hold no row number
        const CListColumn* first = m_layout.FindColumnAt(0);
        if (!first || !first->visible || first->id == kColumnIndex)
            return -1;
    }
    return GetRowImage(*item, m_nodeKind);
}

long CCollectionList::OnFindItem(const wxString& text, long start)
{
    const size_t count = static_cast<size_t>(GetCount());
    // Stays empty without items; the count passed along is then 0. Rows are read through the
    // virtual GetItem, so a derived list is searched in its own order.
    std::function<const CCatalogItem*(size_t)> itemAt;
    if (m_items)
        itemAt = [this](size_t row) -> const CCatalogItem* { return GetItem(static_cast<long>(row)); };
    return FindTypeAheadRow(text, start, count, itemAt);
}

void CCollectionList::OnColumnClick(int column)
{
    wxBusyCursor wait;
    CEnhancedListCtrlHeader* header = GetHeader();
    // Worked out before the arrow is moved. Another column starts ascending; a click on the column
    // already sorted ascending turns it to descending, and the next click back.
    const bool ascending = column != header->GetSortColumn() || !header->IsSortAscending();
    const CListColumn* c = m_layout.FindColumnAt(column);
    if (!c || c->id == kColumnIndex)
        return;
    if (!m_items) {
        header->SetSortIndicator(column, ascending, true);
        return;
    }
    header->SetSortIndicator(column, ascending, false);
    // The object is remembered and not its row number, because after sorting the same row holds
    // another object.
    CCatalogItem* selected = GetSelectedItem();
    // Import rows are sorted by column position, because the field ids of their columns are
    // placeholders or can be reassigned at any time.
    Sort(m_importMode ? static_cast<unsigned>(column) : c->id, ascending);
    header->Refresh();
    RefreshRows();
    if (selected) {
        const int row = IndexOf(selected);
        if (row >= 0)
            SelectAndShow(row);
    }
}

void CCollectionList::OnRowDoubleClick(long)
{
    CCatalogItem* item = GetSelectedItem();
    if (!item)
        return;
    SelectRow(GetFirstSelectedRow());
    // The shown items go along with the object, so the editor receives the rows in the order of
    // this list.
    if (IListSource* source = GetSource())
        source->EditItem(*item, GetShownItems());
}

void CCollectionList::OnContextMenu(const wxPoint& screenPoint, bool overHeader)
{
    // A right click during a column drag or resize must not open a menu in the middle of that
    // operation.
    if (IsHeaderDragging() || IsHeaderSizing())
        return;
    if (overHeader)
        ShowHeaderMenu(screenPoint);
    else
        ShowRowMenu(screenPoint);
}

void CCollectionList::ShowHeaderMenu(const wxPoint& screenPoint)
{
    const wxPoint at = ScreenToClient(ChartMenuPoint(screenPoint));
    wxMenu menu;
    if (m_importMode) {
        // The column is found from the original click point, while the menu opens at the point
        // ChartMenuPoint gives.
        const int column = GetHeader()->HitTest(GetHeader()->ScreenToClient(screenPoint));
        if (column < 0)
            return;
        BuildImportFieldMenu(menu);
        const unsigned field = GetFieldIdOfImportMenuItem(GetPopupMenuSelectionFromUser(menu, at));
        if (field != 0)
            AssignColumnId(column, field);
        return;
    }
    BuildColumnMenu(menu, true);
    if (menu.GetMenuItemCount() == 0)
        return;
    // The popup returns only after the user has chosen or cancelled; 0 stands for no choice.
    const unsigned id = GetColumnIdOfMenuItem(GetPopupMenuSelectionFromUser(menu, at));
    if (id == 0)
        return;
    // the column commands travel to the main window like menu commands
    wxCommandEvent command(wxEVT_MENU, cmd::WxIdOf(static_cast<int>(id)));
    // Handlers can tell from the event object which list the command came from.
    command.SetEventObject(this);
    ProcessWindowEvent(command);
}

void CCollectionList::ShowRowMenu(const wxPoint& screenPoint)
{
    if (m_importMode)
        return;
    // The clicked row is selected first, so that the menu's commands work on the row under the
    // mouse.
    if (GetVirtualCount() > 0 && GetSelectionMark() >= 0)
        SelectRow(GetSelectionMark());
    if (!g_rowMenuFactory || m_nodeKind == kNoNode)
        return;
    // The factory hands over the menu, and the pointer deletes it after PopupMenu returns, which
    // is when the menu has closed.
    std::unique_ptr<wxMenu> menu(g_rowMenuFactory(m_nodeKind));
    // the main window owns it, as it owns the tree's: its commands reach the frame and the document
    wxWindow* owner = GetMainWindow();
    if (!owner)
        owner = this;
    if (menu)
        owner->PopupMenu(menu.get(), owner->ScreenToClient(ChartMenuPoint(screenPoint)));
}

} // namespace vr
