/*
 * Shows the filter conditions of the current node as an HTML page and runs them against the main
 * view's list. A click on the page enters through OnLink, which changes the condition set or posts
 * a pop-up or an action; edits change the set and the page, while the list is filtered only when
 * ApplyFilter or KeepFilterApplied runs. The set being edited comes from the list source, and
 * m_applied keeps a copy per node kind of the set last applied. Comparing the two tells whether
 * the page shows an applied filter, and the copy lets the filter be applied again once rows were
 * rebuilt.
 */
#include "mainwnd/TamViewFilter.h"

#include "document/HelpTopics.h"
#include "document/TamDocCore.h"
#include "controls/WindowHost.h"
#include "base/LangString.h"
#include "base/SettingsStore.h"
#include "controls/PeriodMenu.h"
#include "controls/ThinSplitterWnd.h"
#include "controls/WebBrowser2.h"
#include "listing/FilterPage.h"
#include "listing/ListColumns.h"
#include "listing/ListSource.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/FilteredCollectionList.h"
#include "mainwnd/FrameHost.h"
#include "controls/HelpBook.h"
#include "mainwnd/TamMainFrame.h"
#include "mainwnd/TamView.h"
#include "mainwnd/UpdateHintObject.h"
#include "controls/WindowHelpers.h"
#include "model/CatalogItem.h"
#include "listing/FilterCondition.h"

#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>

namespace vr {

namespace {

// Menu ids count from here: operator op has the id 1024 + op, and a chosen value id is read back
// as 1025 plus its position.
constexpr int kFirstMenuId = 1025;
constexpr unsigned kIdsNoPopupMenu = 64157;

// The operator pop-up: operators 1-8 in pairs, each pair after a separator but the first.
void AppendOperatorItems(wxMenu& menu)
{
    for (int op = kFilterIsEmpty; op <= kFilterGreaterOrEqual; ++op) {
        // An odd operator opens a pair, so separators come before 3, 5 and 7.
        if (op > kFilterIsEmpty && op % 2 == 1)
            menu.AppendSeparator();
        menu.Append(kFirstMenuId - 1 + op, GetFilterOperatorMenuText(op));
    }
}

// wxID_NONE is what a cancelled pop-up reports; 0 is treated alike, so a chooser set from outside
// may return either.
bool IsChoice(int id) { return id != 0 && id != wxID_NONE; }

// Order counts: the same conditions in another order are a different set. Two empty sets are
// equal.
bool SameConditions(const CFilterConditionSet& a, const CFilterConditionSet& b)
{
    if (a.GetCount() != b.GetCount())
        return false;
    for (size_t i = 0; i < a.GetCount(); ++i)
        if (!(a[i] == b[i]))
            return false;
    return true;
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CTamViewFilter, wxView);

CTamViewFilter::CTamViewFilter()
{
    Bind(wxEVT_MENU, &CTamViewFilter::OnEdit, this, cmd::kEdit);
    Bind(wxEVT_UPDATE_UI, &CTamViewFilter::OnUpdateEdit, this, cmd::kEdit);
}

CTamViewFilter::~CTamViewFilter()
{
    if (m_browser)
        m_browser->Destroy();
}

bool CTamViewFilter::OnCreate(wxDocument* doc, long flags)
{
    if (!wxView::OnCreate(doc, flags))
        return false;
    CTamMainFrame* frame = GetMainFrame();
    SetFrame(frame);
    wxPanel* row = frame ? frame->GetFilterRow() : nullptr;
    // Without a frame or a filter row the view still counts as created; m_browser stays null and
    // the methods that need it return early.
    if (!row)
        return true;
    m_browser = new CWebBrowser2(row, wxID_ANY);
    // SetSizer deletes a sizer set earlier, so a new one is made only when the row has none.
    if (!row->GetSizer())
        row->SetSizer(new wxBoxSizer(wxVERTICAL));
    row->GetSizer()->Add(m_browser.get(), 1, wxEXPAND);
    // The handler holds this, so the browser must not outlive the view; the destructor destroys
    // it.
    m_browser->SetInternalLinkHandler([this](const wxString& address) { OnLink(address); });
    BindHelpKey(*m_browser, kHelpTopicFilterStrip);
    // The view is itself a wxEvtHandler, so wx drops this binding when the view is destroyed, even
    // if the row lives on.
    row->Bind(wxEVT_SIZE, &CTamViewFilter::OnSize, this);
    row->Layout();
    return true;
}

void CTamViewFilter::OnDraw(wxDC*) {}

bool CTamViewFilter::OnClose(bool) { return true; }

void CTamViewFilter::OnChangeFilename() { ShowDocumentTitle(*this); }

CWebBrowser2* CTamViewFilter::GetBrowser() const { return m_browser.get(); }

void CTamViewFilter::SetMenuChooser(MenuChooser chooser) { m_chooser = std::move(chooser); }

CTamView* CTamViewFilter::GetMainViewOfDocument() const
{
    if (wxDocument* doc = GetDocument())
        for (wxObject* object : doc->GetViews())
            if (auto* view = dynamic_cast<CTamView*>(object))
                return view;
    return nullptr;
}

CFilteredCollectionList* CTamViewFilter::GetList() const
{
    const CTamView* view = GetMainViewOfDocument();
    return view ? view->GetList() : nullptr;
}

NodeKind CTamViewFilter::GetNodeKind() const
{
    const auto* doc = dynamic_cast<const ICollectionDocument*>(GetDocument());
    return doc ? doc->GetCore().GetCurrentNodeKind() : kNodeCollection;
}

CFilterConditionSet* CTamViewFilter::GetConditions() const
{
    const CFilteredCollectionList* list = GetList();
    IListSource* source = list ? list->GetSource() : nullptr;
    if (auto* doc = dynamic_cast<ICollectionDocument*>(GetDocument()); doc && !source)
        source = &doc->GetListSource();
    // The key is the document's current node kind, so the same call may give another set after a
    // change of node. Null without a source.
    return source ? source->GetViewState(GetNodeKind()) : nullptr;
}

void CTamViewFilter::ResetConditions()
{
    if (CFilterConditionSet* conditions = GetConditions())
        conditions->Reset();
}

int CTamViewFilter::EditedIndex() const
{
    const CFilterConditionSet* conditions = GetConditions();
    // The index was set by a click and is used later, when the set may have shrunk: with 2
    // conditions 0 and 1 pass, 2 gives -1. The test for a negative value has to precede the cast,
    // which would turn -1 into a huge number.
    if (!conditions || m_editedCondition < 0 || static_cast<size_t>(m_editedCondition) >= conditions->GetCount())
        return -1;
    return m_editedCondition;
}

int CTamViewFilter::ChooseFromMenu(wxMenu& menu)
{
    // A chooser set through SetMenuChooser replaces the pop-up, and its answer is treated as a
    // menu id. With neither chooser nor browser the result is wxID_NONE, which IsChoice rejects.
    if (m_chooser)
        return m_chooser(menu);
    return m_browser ? m_browser->GetPopupMenuSelectionFromUser(menu) : wxID_NONE;
}

// --- the page

void CTamViewFilter::BuildFilterPage()
{
    const CFilterConditionSet* conditions = GetConditions();
    if (!m_browser || !conditions)
        return;
    // the column as the list's header names it now: the title kept with a condition is in the
    // language of the day it was chosen
    const CFilteredCollectionList* list = GetList();
    // Gives an empty string without a list or when the list lacks the column. A negative answer of
    // FindColumn goes straight on to FindColumnAt, which has to return null for it.
    const auto shownTitle = [list](int columnId) {
        const CListColumn* column =
            list ? list->GetLayout().FindColumnAt(list->GetLayout().FindColumn(static_cast<unsigned>(columnId))) : nullptr;
        return column ? column->title : wxString();
    };
    // The qualifier is needed: inside the class the plain name means this method, which hides the
    // free function.
    m_browser->WriteHtml(vr::BuildFilterPage(*conditions, IsFilterApplied(), shownTitle));
}

void CTamViewFilter::RefreshPage() { BuildFilterPage(); }

// CallAfter queues the call on this event handler, so the caller returns first. wx discards
// pending calls when the handler is destroyed, so none reaches a deleted view.
void CTamViewFilter::PostBuildPage() { CallAfter(&CTamViewFilter::BuildFilterPage); }

void CTamViewFilter::OnLink(const wxString& address)
{
    CFilterConditionSet* conditions = GetConditions();
    if (!conditions)
        return;
    const CFilterLink link = ParseFilterLink(address, conditions->GetCount());
    if (!link.internal)
        return;
    // Whatever opens a menu, filters the list or rewrites the page is posted, so the browser's
    // link callback returns before it runs. Done at once, it could replace the page while its own
    // click is still being handled.
    switch (link.action) {
    case CFilterLink::kApply:
        // the page follows, saying the filter is applied
        CallAfter(&CTamViewFilter::ApplyFilter);
        break;
    case CFilterLink::kAdd:
        // Only the set grows here, the list keeps its rows. A filter applied with one condition no
        // longer counts as applied, since the copy holds one and the set now two.
        conditions->Add(CFilterCondition());
        PostBuildPage();
        break;
    case CFilterLink::kClear: CallAfter(&CTamViewFilter::ClearFilter); break;
    case CFilterLink::kChangeColumn:
        // The posted method takes no argument, so the condition's index travels in
        // m_editedCondition and is checked by EditedIndex when the menu is about to open.
        m_editedCondition = link.condition;
        CallAfter(&CTamViewFilter::ShowColumnMenu);
        break;
    case CFilterLink::kChangeOperator:
        m_editedCondition = link.condition;
        CallAfter(&CTamViewFilter::ShowOperatorMenu);
        break;
    case CFilterLink::kChangeValue:
        m_editedCondition = link.condition;
        CallAfter(&CTamViewFilter::ShowValueMenu);
        break;
    case CFilterLink::kNone: break;
    }
}

// --- the pop-ups

void CTamViewFilter::ShowColumnMenu()
{
    const int index = EditedIndex();
    CFilteredCollectionList* list = GetList();
    if (index < 0 || !list)
        return;
    wxMenu menu;
    list->BuildColumnMenu(menu, false);
    if (menu.GetMenuItemCount() == 0)
        return;
    const int chosen = ChooseFromMenu(menu);
    if (!IsChoice(chosen))
        return;
    const unsigned id = list->GetColumnIdOfMenuItem(chosen);
    const CListLayout& layout = list->GetLayout();
    // An id of 0 means the chosen item names no column; column is then -1, shown becomes null and
    // the condition stays as it was.
    const int column = id != 0 ? layout.FindColumn(id) : -1;
    // the list may have lost the column while the menu was open
    const CListColumn* shown = layout.FindColumnAt(column);
    // Fetched only after the menu has closed: events handled while it was open may have changed
    // the node or shortened the set, so the index is tested once more.
    CFilterConditionSet* conditions = GetConditions();
    if (!shown || !conditions || static_cast<size_t>(index) >= conditions->GetCount())
        return;
    CFilterCondition& condition = conditions->GetAt(static_cast<size_t>(index));
    condition.SetColumnTitle(shown->title);
    condition.SetColumnId(static_cast<int>(id));
    PostBuildPage();
}

void CTamViewFilter::ShowOperatorMenu()
{
    const int index = EditedIndex();
    if (index < 0)
        return;
    wxMenu menu;
    AppendOperatorItems(menu);
    const int chosen = ChooseFromMenu(menu);
    // Undoes the offset of AppendOperatorItems: id 1027 gives 1027 - 1024 = 3. The range test
    // below drops numbers that are no operator.
    const int op = chosen - (kFirstMenuId - 1);
    CFilterConditionSet* conditions = GetConditions();
    if (!IsChoice(chosen) || op < kFilterIsEmpty || op > kFilterGreaterOrEqual || !conditions ||
        static_cast<size_t>(index) >= conditions->GetCount())
        return;
    conditions->GetAt(static_cast<size_t>(index)).SetOperator(op);
    PostBuildPage();
}

void CTamViewFilter::ShowValueMenu()
{
    const int index = EditedIndex();
    CFilteredCollectionList* list = GetList();
    CFilterConditionSet* conditions = GetConditions();
    if (index < 0 || !list || !conditions || !list->GetItems())
        return;
    const unsigned column = static_cast<unsigned>(conditions->GetAt(static_cast<size_t>(index)).GetColumnId());
    // every row of the node, also those a filter hides now
    std::vector<wxString> values = CollectColumnValues(*list->GetItems(), column);
    if (values.empty())
        return;
    CPeriodMenu menu;
    if (!BuildFilterValueMenu(menu, values, column)) {
        WindowHost().ShowMessage(CLangString(kIdsNoPopupMenu).GetText(), wxOK | wxICON_ERROR);
        return;
    }
    const int chosen = ChooseFromMenu(menu);
    // Turns the id into a position in values: 1025 gives 0 and 1027 gives 2. The type is signed so
    // that a smaller id gives a negative number, which is caught before the cast to size_t.
    const long value = static_cast<long>(chosen) - kFirstMenuId;
    if (!IsChoice(chosen) || value < 0 || static_cast<size_t>(value) >= values.size() ||
        static_cast<size_t>(index) >= conditions->GetCount())
        return;
    conditions->GetAt(static_cast<size_t>(index)).SetValue(values[static_cast<size_t>(value)]);
    PostBuildPage();
}

// --- the list

void CTamViewFilter::FilterList(const CFilterConditionSet& conditions, long selectRow)
{
    CFilteredCollectionList* list = GetList();
    if (!list)
        return;
    // Drops the former subset before a new one is gathered: AddFilteredRow then reports row after
    // row with its verdict, and CommitFilter puts the result in force.
    list->ClearFilter();
    // cells such as dates read their display settings once per row
    const CSettingsHold hold;
    const long count = list->GetItemCount();
    for (long row = 0; row < count; ++row) {
        CCatalogItem* item = list->GetItem(row);
        // A row without an item is still reported, as not matching, and MatchesFilter is not
        // called for it.
        list->AddFilteredRow(row, item, item && MatchesFilter(conditions, *item));
    }
    list->CommitFilter();
    // selectRow counts within the filtered rows, hence the comparison with GetVirtualCount after
    // the commit. If only 5 rows are left, 4 is the last that can be selected and 5 is ignored.
    // Row 0 needs no step, as the subset selects its first row itself.
    if (selectRow > 0 && selectRow < list->GetVirtualCount()) {
        list->SelectRow(selectRow);
        list->RefreshRow(selectRow);
        list->EnsureVisible(selectRow);
    }
    // Comes last, when the selection is settled, because the view reads the selected row and
    // reports it to the lower pane and the frame.
    if (CTamView* view = GetMainViewOfDocument())
        view->OnRowsReplaced();
}

void CTamViewFilter::ApplyFilter()
{
    const CFilterConditionSet* conditions = GetConditions();
    const NodeKind kind = GetNodeKind();
    if (!GetList() || !conditions)
        return;
    FilterList(*conditions, 0);
    // A copy, so that later edits of the source's set can be told from what was applied. It must
    // be stored before the page is built, since the page asks IsFilterApplied.
    if (kind < kNodeKindCount)
        m_applied[kind] = *conditions;
    BuildFilterPage();
}

bool CTamViewFilter::IsFilterApplied() const
{
    const NodeKind kind = GetNodeKind();
    const CFilteredCollectionList* list = GetList();
    const CFilterConditionSet* conditions = GetConditions();
    // A recorded set alone is not enough: the list must be filtered now and the conditions
    // unchanged. As contents are compared, an operator changed and then set back counts as applied
    // again.
    return kind < kNodeKindCount && m_applied[kind] && list && list->IsFiltered() && conditions &&
           SameConditions(*m_applied[kind], *conditions);
}

void CTamViewFilter::KeepFilterApplied()
{
    const NodeKind kind = GetNodeKind();
    const CFilteredCollectionList* list = GetList();
    // Returns when nothing was applied for this kind or the list still has its subset, so CTamView
    // can call this after every hint.
    if (kind >= kNodeKindCount || !m_applied[kind] || !list || list->IsFiltered())
        return;
    // the row the list kept for the node (a row of the subset), before the subset's own
    // selection of its first row replaces it
    CTamView* view = GetMainViewOfDocument();
    const long row = view ? view->GetRememberedRows()[kind] : 0;
    // the conditions as they were applied, though they may have been edited since
    const CFilterConditionSet applied = *m_applied[kind];
    FilterList(applied, row);
    // If the conditions were edited meanwhile, the list shows the applied set and the page the
    // edited one, marked as not applied.
    BuildFilterPage();
}

void CTamViewFilter::ClearFilter()
{
    // The copy has to go along with the conditions; if it stayed, the next KeepFilterApplied would
    // filter the list again.
    if (const NodeKind kind = GetNodeKind(); kind < kNodeKindCount)
        m_applied[kind].reset();
    ResetConditions();
    if (CFilteredCollectionList* list = GetList()) {
        list->ClearFilter();
        // The control had been told the size of the subset, so its count goes back to all rows of
        // the node.
        list->SetItemCount(list->GetItemCount());
        // An empty node has no row 0 to select.
        if (list->GetItemCount() > 0) {
            list->SelectRow(0);
            list->RefreshRow(0);
            list->EnsureVisible(0);
        }
        list->Refresh();
        list->Update();
        if (CTamView* view = GetMainViewOfDocument())
            view->OnRowsReplaced();
    }
    PostBuildPage();
}

// --- hints, size, commands

void CTamViewFilter::OnUpdate(wxView*, wxObject* hintObject)
{
    if (!m_browser)
        return;
    switch (GetHintCode(hintObject)) {
    case UpdateHint::NewOrOpened:
        // another collection: nothing of it is filtered yet
        for (auto& applied : m_applied)
            applied.reset();
        if (m_browser->GetLastHtml().empty())
            m_browser->ShowBlank();
        PostBuildPage();
        break;
    case UpdateHint::ItemAdded:
        // the new item is not hidden; the conditions stay, no longer applied
        if (const NodeKind kind = GetNodeKind(); kind < kNodeKindCount)
            m_applied[kind].reset();
        // Dropping the subset would not be enough without the reset above: KeepFilterApplied would
        // filter again and might hide the new item.
        if (CFilteredCollectionList* list = GetList())
            list->ClearFilter();
        BuildFilterPage();
        break;
    // The applied sets are kept here, so on return to a node kind that has one, KeepFilterApplied
    // filters its rows again.
    case UpdateHint::ContainerDeleted:
    case UpdateHint::NodeChanged:
        // the list hears of the node after this view: its columns, which name the conditions'
        // columns, are the new node's once the hint is over
        PostBuildPage();
        break;
    default: break;
    }
}

void CTamViewFilter::OnSize(wxSizeEvent& event)
{
    // Called first, because the early return below must not keep the row from laying out the
    // browser in its new size.
    event.Skip();
    CTamMainFrame* frame = GetMainFrame();
    CTamView* view = GetMainViewOfDocument();
    const NodeKind kind = GetNodeKind();
    // a row the splitter has closed is hidden, not sized to nothing: only an open row counts
    if (!frame || !view || !frame->GetSplitter() || !frame->GetSplitter()->IsSplit() || kind >= kNodeKindCount)
        return;
    // Written into the main view's array, from which CTamView stores the flags when it is
    // destroyed.
    view->GetFilterRowFlags()[kind] = event.GetSize().GetHeight() != 0 ? 1 : 0;
}

void CTamViewFilter::OnEdit(wxCommandEvent&)
{
    // the selected row, as Enter in the list edits it; nothing in the gallery
    const CTamView* view = GetMainViewOfDocument();
    CCatalogItem* item = view && GetNodeKind() != kNodeGallery ? view->GetSelectedItem() : nullptr;
    // An item implies a view and a list, since GetSelectedItem gives null without a list; so
    // GetList needs no test of its own here.
    if (IListSource* source = item ? view->GetList()->GetSource() : nullptr)
        source->EditItem(*item, view->GetList()->GetShownItems());
}

void CTamViewFilter::OnUpdateEdit(wxUpdateUIEvent& event)
{
    const CTamView* view = GetMainViewOfDocument();
    // Asks for the same selected row as OnEdit, so the command is disabled in the gallery and when
    // no row is selected.
    event.Enable(GetNodeKind() != kNodeGallery && view && view->GetSelectedItem());
}

} // namespace vr
