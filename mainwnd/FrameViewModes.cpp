// What the main frame shows of itself: full screen, the bars the print preview hides, the
// main view's lower pane ("image bar") switched from the View menu, and F6 between the rows.
#include "mainwnd/TamMainFrame.h"

#include "mainwnd/CommandIds.h"
#include "mainwnd/CommandRouting.h"
#include "mainwnd/FilteredCollectionList.h"
#include "mainwnd/TamView.h"
#include "mainwnd/TamViewFilter.h"
#include "controls/ThinSplitterWnd.h"
#include "controls/WebBrowser2.h"
#include "controls/WindowPlacement.h"

#include <map>
#include <utility>

namespace vr {

namespace {

// Hides a bar between the docking bars when it shows; true when it did.
bool HideClientBar(wxWindow* bar)
{
    if (!bar || !bar->IsShown())
        return false;
    bar->Hide();
    if (wxWindow* parent = bar->GetParent())
        parent->Layout();
    return true;
}

void ToggleClientBarShown(wxWindow* bar)
{
    if (!bar)
        return;
    bar->Show(!bar->IsShown());
    if (wxWindow* parent = bar->GetParent())
        parent->Layout();
}

// Hides a docking bar's pane when it shows (the manager lays out later); true when it did.
bool HideDockPane(wxAuiManager& dock, wxWindow* bar)
{
    wxAuiPaneInfo& pane = dock.GetPane(bar);
    if (!bar || !pane.IsOk() || !pane.IsShown())
        return false;
    pane.Hide();
    return true;
}

// The list's selected row in view; nothing without a selection.
void ShowSelectedRow(CTamView* view)
{
    CFilteredCollectionList* list = view ? view->GetList() : nullptr;
    if (list && list->GetFirstSelectedRow() >= 0)
        list->EnsureVisible(list->GetFirstSelectedRow());
}

} // namespace

void CTamMainFrame::BindViewModeCommands()
{
    std::map<int, CommandBinding> commands;
    commands[command::kFullScreen] = {[this](wxCommandEvent&) { ToggleFullScreen(); },
                                      [this](wxUpdateUIEvent& event) {
                                          event.Enable(true);
                                          event.Check(IsFullScreenActive());
                                      }};
    commands[command::kViewImageBar] = {[this](wxCommandEvent&) {
        if (CTamView* view = GetMainView())
            view->ToggleImageBar();
    }, [this](wxUpdateUIEvent& event) {
        const CTamView* view = GetMainView();
        const bool can = view && view->CanShowImageBar();
        event.Enable(can);
        event.Check(can && view->IsLowerPaneShown());
    }};
    // F6 and Shift+F6 move between the splitter's two rows; with two rows both go to the other.
    const auto nextPane = [this](wxCommandEvent&) { ActivateOtherPane(); };
    const auto twoPanes = [this](wxUpdateUIEvent& event) {
        event.Enable(GetMainView() && m_splitter && m_splitter->GetUpperRowHeight() > 0);
    };
    commands[command::kNextPane] = {nextPane, twoPanes};
    commands[command::kPreviousPane] = {nextPane, twoPanes};
    BindTableCommands(*this, commands);
}

void CTamMainFrame::ActivateOtherPane()
{
    CTamView* view = GetMainView();
    auto* strip = dynamic_cast<CTamViewFilter*>(GetFilterView());
    if (!view || !strip || !m_splitter || m_splitter->GetUpperRowHeight() <= 0)
        return;
    wxWindow* upper = m_splitter->GetWindow1();
    const wxWindow* focus = wxWindow::FindFocus();
    const bool inUpper = upper && focus && (focus == upper || upper->IsDescendant(const_cast<wxWindow*>(focus)));
    if (inUpper) {
        CFilteredCollectionList* list = view->GetList();
        if (list && list->IsShownOnScreen())
            list->SetFocus();
        else if (wxWindow* window = view->GetViewWindow())
            window->SetFocus();
    } else if (strip->GetBrowser()) {
        strip->GetBrowser()->SetFocus();
    }
}

void CTamMainFrame::ToggleFullScreen()
{
    if (!IsFullScreenActive()) {
        m_hiddenBars = {};
        m_hiddenBars.summary = HideClientBar(GetSummaryBar());
        m_hiddenBars.info = HideClientBar(GetInfoBar());
        m_hiddenBars.tree = HideDockPane(m_dock, GetTreeBar());
        m_hiddenBars.browser = HideDockPane(m_dock, GetBrowserBar());
        m_dock.Update();
        m_beforeFullScreen = wxRect(FramePosition(this), GetSize());
        m_maximizedBeforeFullScreen = IsMaximized();
        // wx hides the menu bar, the toolbar and the status bar, and shows again those it hid.
        ShowFullScreen(true, wxFULLSCREEN_ALL);
        return;
    }

    ShowFullScreen(false, wxFULLSCREEN_ALL);
    m_beforeFullScreen = wxRect();
    // Each bar full screen hid is toggled: one shown again meanwhile goes, as it came.
    if (m_hiddenBars.summary)
        ToggleClientBarShown(GetSummaryBar());
    if (m_hiddenBars.info)
        ToggleClientBarShown(GetInfoBar());
    if (m_hiddenBars.tree)
        ToggleDockPane(GetTreeBar());
    if (m_hiddenBars.browser)
        ToggleDockPane(GetBrowserBar());
    m_hiddenBars = {};

    // The window gets its size back once the window manager has answered, and only then does
    // the list know how many rows it shows.
    CTamView* view = GetMainView();
    ShowSelectedRow(view);
    if (CFilteredCollectionList* list = view ? view->GetList() : nullptr) {
        list->Unbind(wxEVT_SIZE, &CTamMainFrame::OnListSizedAfterFullScreen, this);
        list->Bind(wxEVT_SIZE, &CTamMainFrame::OnListSizedAfterFullScreen, this);
    }
}

void CTamMainFrame::OnListSizedAfterFullScreen(wxSizeEvent& event)
{
    event.Skip();
    if (auto* list = dynamic_cast<wxWindow*>(event.GetEventObject()))
        list->Unbind(wxEVT_SIZE, &CTamMainFrame::OnListSizedAfterFullScreen, this);
    // after the list has laid out its rows at the new size
    CallAfter([this] { ShowSelectedRow(GetMainView()); });
}

void CTamMainFrame::OnSetPreviewMode(bool preview)
{
    m_inPrintPreview = preview;
    if (preview) {
        m_hiddenBars = {};
        m_hiddenBars.summary = HideClientBar(GetSummaryBar());
        m_hiddenBars.info = HideClientBar(GetInfoBar());
        return;
    }
    if (m_hiddenBars.summary)
        ToggleClientBarShown(GetSummaryBar());
    if (m_hiddenBars.info)
        ToggleClientBarShown(GetInfoBar());
    m_hiddenBars = {};
}

void CTamMainFrame::StorePlacementAndBars()
{
    if (!IsFullScreenActive()) {
        WritePlacement(wxRect(FramePosition(this), GetSize()), IsMaximized(), IsIconized());
        SaveBarState();
        return;
    }
    // Full screen is no placement to start in: the window and its docking bars are stored as
    // leaving full screen would make them, without being changed now.
    WritePlacement(m_beforeFullScreen, m_maximizedBeforeFullScreen, IsIconized());
    std::pair<wxWindow*, bool> bars[] = {{GetTreeBar(), m_hiddenBars.tree}, {GetBrowserBar(), m_hiddenBars.browser}};
    for (auto& [bar, hidden] : bars) {
        wxAuiPaneInfo& pane = m_dock.GetPane(bar);
        hidden = hidden && bar && pane.IsOk();
        if (hidden)
            pane.Show(!pane.IsShown());
    }
    SaveBarState();
    for (const auto& [bar, flipped] : bars)
        if (flipped) {
            wxAuiPaneInfo& pane = m_dock.GetPane(bar);
            pane.Show(!pane.IsShown());
        }
}

} // namespace vr
