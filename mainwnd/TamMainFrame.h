#pragma once
// The program's main window: toolbar, status bar, the collection tree bar on the left and the
// collectible browser bar on the right (docking bars whose layout is kept in the settings),
// and between them the information bar, the two-row splitter (filter row above the main view)
// and the summary bar. Its placement is restored at creation and saved when it closes.
#include "document/MenuModel.h"
#include "controls/ImageToolBar.h"
#include "mainwnd/DockManager.h"
#include "mainwnd/FrameBar.h"
#include "mainwnd/ProgramLauncher.h"
#include "mainwnd/TamView.h"
#include "mainwnd/ToolbarLayout.h"
#include "model/UpdateHint.h"

#include <wx/aui/framemanager.h>
#include <wx/docview.h>
#include <wx/timer.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class wxGauge;
class wxPanel;

namespace vr {

class CCatalogItem;
class CCollectibleBrowserBar;
class CCollectionTreeBar;
class CInfoBar;
class CMainBar;
class ICollectionDocument;
class CMainStatusBar;
class CThinSplitterWnd;
class CTamView;

class CTamMainFrame : public wxDocParentFrame, public IFrameBarOwner, public ITamViewOwner
{
public:
    static constexpr int kTreeBarId = 123;
    static constexpr int kBrowserBarId = 124;
    static constexpr int kMinWidth = 600;
    static constexpr int kMinHeight = 500;
    static constexpr int kFilterRowHeight = 50;
    static constexpr int kInfoBarHeight = 30;
    static constexpr int kSummaryBarHeight = 70;

    CTamMainFrame();
    ~CTamMainFrame() override;

    // Builds the window, hidden; false when a part of it cannot be made.
    bool Create(wxDocManager* manager);

    // The collection document the frame shows (its document manager's); null before there is
    // one.
    ICollectionDocument* GetCollectionDocument() const override;
    // The document's second view (the main view), else its first.
    CTamView* GetMainView() const;
    // The document's first view when it has two, else none.
    wxView* GetFilterView() const;

    CImageToolBar* GetMainToolBar() const { return m_toolBar; }
    wxWindow* GetTreeBar() const;
    CCollectionTreeBar* GetCollectionTreeBar() const { return m_treeBar; }
    wxWindow* GetBrowserBar() const;
    CCollectibleBrowserBar* GetCollectibleBrowserBar() const { return m_browserBar; }
    wxWindow* GetInfoBar() const;
    wxWindow* GetSummaryBar() const;
    CInfoBar* GetInformationBar() const { return m_infoBar; }
    CMainBar* GetMainBar() const { return m_summaryBar; }
    CThinSplitterWnd* GetSplitter() const { return m_splitter; }
    // The upper row of the splitter, which holds the filter view's window.
    wxPanel* GetFilterRow() const { return m_filterRow; }
    // The lower row of the splitter, which holds the main view's window.
    wxPanel* GetViewRow() const override { return m_viewRow; }
    wxAuiManager& GetDockManager() { return m_dock; }
    bool IsProgressActive() const { return m_progressActive; }

    // Loads the whole toolbar and keeps the buttons of the collection kind and the node kind;
    // the first layout shows Save, Save view, Edit, Comments, Delete and Export disabled.
    void UpdateToolbarLayout(int nodeKind, bool initial);

    // The stored window rectangle ("Settings": PosX, PosY, Width, Height; by default the middle
    // 80 % of the primary screen), made to lie on the screens there are now.
    static wxRect ReadPlacement();
    // What closing stores, by the switches SavePos and SaveSize: nothing while minimised; only
    // Maximized = 1 while maximised; else Maximized = 0 and the position and size.
    static void WritePlacement(const wxRect& rect, bool maximized, bool iconized);

    // The docking layout in section "BarState"; a stored layout that names a bar this window
    // does not have, names one twice, or holds a field or number out of range, is ignored as a
    // whole.
    static bool ValidateBarState(wxAuiManager& dock, const wxString& layout);
    void SaveBarState();
    bool LoadBarState();
    // The docking bars' captions in the interface language, after a switch.
    void ApplyDockCaptions();

    // Menus and commands (FrameCommands.cpp). The menu bar and the accelerators of a menu; the
    // bar it replaces goes once the event being handled is over.
    void InstallMainMenu(const CMenuNode& menu, const std::vector<CAcceleratorKey>& keys);
    // Whether the command's update handlers leave it enabled; a command whose update event no
    // handler answers is disabled (in menus, on the toolbar and for its keys alike) and does not
    // run: bind commands with BindCommand (mainwnd/CommandRouting.h).
    bool IsCommandEnabled(int command) override;
    // The status prompt of a command (the program's id or wx's).
    wxString GetMessageString(int command) const override;
    // A text for the message pane (hover texts of the bars): line feeds become "; Hot-key ".
    void SetStatusText(const wxString& text, int number = 0) override;
    CMainStatusBar* GetMainStatusBar() const;
    CProgramLauncher& GetLauncher() { return m_launcher; }
    bool IsInPrintPreview() const { return m_inPrintPreview; }

    // Full screen and the print preview (FrameViewModes.cpp). Full screen hides the shown
    // information, summary, tree and browser bars and the menu, tool and status bars; leaving
    // it shows again those it hid and scrolls the list's selected row into view.
    void ToggleFullScreen();
    bool IsFullScreenActive() const { return !m_beforeFullScreen.IsEmpty(); }
    // The print preview's hook: entering hides the shown information and summary bars,
    // leaving shows those it hid. Full screen and the preview share the record of hidden bars.
    void OnSetPreviewMode(bool preview);
    // The keyboard focus to the other row of the splitter (the filter strip or the main view).
    void ActivateOtherPane();

    // Document hints (FrameHints.cpp): the frame's share of every change of the document.
    void DispatchDocumentHint(UpdateHint hint) override;
    void UpdateInfoBar(int nodeKind);
    void RepaintMainBar();
    // The summary bar's lines; repainted only when they changed.
    void SetMainBarLines(const std::vector<wxString>& lines);
    void ClearMainBarLines();
    // What the information and summary bars ask (FrameBars.cpp).
    bool IsDocumentModified() const override;
    void ShowBarPrompt(const wxString& text) override { SetStatusText(text); }
    void ShowBarsMenu() override;
    CCatalogItem* GetSelectedObject() const override;
    // Opens or closes the filter row as the main view's flag of the current node kind says;
    // statistics and the gallery have none.
    void ShowFilterRow();
    // Everything that shows interface texts, after the interface language changed.
    void ApplyInterfaceLanguage();
    // Collection > Options: the options sheet of the open collection on the tab index
    // `startPage` (0: the tab shown last; see mainwnd/OptionsPages.h), then OptionsApplied when it
    // changed the collection, or only the modified flag for a change of the web account.
    void ShowOptionsSheet(int startPage);

    // Progress over the message pane (FrameProgress.cpp); the document's progress calls drive
    // it. It does not nest: a second begin while one runs does nothing.
    void BeginProgress(uint32_t count);
    void StepProgress(unsigned milliseconds);
    void OffsetProgress(int delta, unsigned milliseconds);
    void SetProgressPos(uint32_t pos);
    void EndProgress();
    // How long the full bar shows before EndProgress takes it away (milliseconds; 300 unless
    // set otherwise).
    static void SetProgressEndPause(unsigned milliseconds) { s_progressEndPauseMs = milliseconds; }
    wxGauge* GetProgressControl() const { return m_progress; }
    // While set (the program's first open of a file), a window not yet on screen shows itself,
    // its bars and the progress once a progress has run this long: a large file is read with
    // the window and its progress in sight, a small one opens before the window shows at all.
    // A negative delay ends it.
    void ShowWhenProgressTakes(int milliseconds) { m_showAfterMs = milliseconds; }
    // Runs the call (after the event that is running now) once the window is on the screen and
    // has settled at its size, so a window it opens over this one is stacked over it by the
    // window manager and centred on it; after a few seconds the calls wait no longer. Calls keep
    // their order.
    void CallWhenOnScreen(std::function<void()> call);
    static constexpr int kProgressControlId = 1333;

    // A disabled command does not run, whichever way it came (a key, a menu item not updated
    // since the command's state changed).
    bool ProcessEvent(wxEvent& event) override;

    void ShowChosenField() override;

protected:
    bool TryAfter(wxEvent& event) override;

private:
    void CreateMenus();
    void CreateStatusPanes();
    void CreateDockingBars();
    void CreateClient();
    // The bars' share of a document hint (FrameBars.cpp): titles and summary lines.
    void CreateBars(wxWindow* parent);
    void DispatchBarsHint(UpdateHint hint);
    void ShowSelectionSummary();
    void ReloadBarTexts();
    std::vector<CToolBarButton> BuildToolbarTable() const;

    void OnClose(wxCloseEvent& event);
    void OnDropFiles(wxDropFilesEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnIdleShowBars(wxIdleEvent& event);
    void OnOnScreenTimer(wxTimerEvent& event);
    // The menu and tool bars once GTK has sized the window; false while it has not.
    bool ShowBarsWhenSized();
    // Shows the window and paints it with the progress in it (ShowWhenProgressTakes).
    void ShowForProgress();

    void BindFrameCommands();
    void BindHelpCommands();
    // View > Settings: the dialog, then the reloads its OK asks for.
    void OpenSettings();
    void ToggleDockPane(wxWindow* bar);
    void ToggleClientBar(wxWindow* bar, void (*storeShown)(bool shown));
    // View > List Filter: the filter row of the current node kind opened or closed.
    void ToggleFilterRow();
    void OnUpdateListFilter(wxUpdateUIEvent& event);
    void PaintProgress(bool now);
    void BindViewModeCommands();
    // The placement and the docking layout closing stores: in full screen, those from before it.
    void StorePlacementAndBars();
    void OnListSizedAfterFullScreen(wxSizeEvent& event);
    int SelectedItemKind() const;
    // The node kind of the document; 0 without one.
    int DocumentNodeKind() const;
    // A custom collection without collectibles in a shown window, outside start-up:
    // NewOrOpened opens the options sheet on its Fields page.
    bool AsksForFields() const;

    // Ended with the frame, after everything else (it stops the calculator it started).
    CProgramLauncher m_launcher;
    CDockManager m_dock;
    CImageToolBar* m_toolBar = nullptr;
    std::vector<CToolBarButton> m_toolbarTable;
    bool m_toolbarTableChanged = false; // the buttons wait to be made from a new table
    std::vector<CToolbarCut> m_toolbarLayout; // the cuts the shown buttons were made with
    std::vector<CAcceleratorKey> m_keys;
    std::optional<CMenuNode> m_menuShown; // the menu the bar was built from
    wxString m_menuLanguage;              // in the interface language of that time
    // The toolbar and the menu bar wait until GTK has given the window its size.
    bool m_barsPending = false;
    CCollectionTreeBar* m_treeBar = nullptr;
    CCollectibleBrowserBar* m_browserBar = nullptr;
    wxPanel* m_client = nullptr;
    CInfoBar* m_infoBar = nullptr;
    CMainBar* m_summaryBar = nullptr;
    CThinSplitterWnd* m_splitter = nullptr;
    wxPanel* m_filterRow = nullptr;
    wxPanel* m_viewRow = nullptr;
    bool m_progressActive = false;
    wxGauge* m_progress = nullptr;
    uint32_t m_progressRange = 0;
    uint32_t m_progressPos = 0;
    long long m_progressPaintedAt = 0;
    long long m_progressBeganAt = 0;
    uint32_t m_progressShownPos = 0;   // the gauge's value
    unsigned m_stepsUnchecked = 0;      // steps since the clock was last read
    int m_showAfterMs = -1;
    static unsigned s_progressEndPauseMs;
    // CallWhenOnScreen: the calls waiting, and the timer that looks for the window.
    std::vector<std::function<void()>> m_callsWhenOnScreen;
    wxTimer m_onScreenTimer;
    long long m_onScreenWaitEnds = 0;
    wxRect m_onScreenLastRect;
    int m_onScreenSteadyTicks = 0;
    // Counts NewOrOpened: a sheet waiting for the open to end is dropped when another open came.
    unsigned m_newOrOpenedSerial = 0;
    bool m_inPrintPreview = false;
    // The bars full screen or the preview hid, each shown again (toggled) when it ends.
    struct HiddenBars
    {
        bool summary = false;
        bool info = false;
        bool tree = false;
        bool browser = false;
    } m_hiddenBars;
    // The window's rectangle before full screen; empty while not in full screen.
    wxRect m_beforeFullScreen;
    bool m_maximizedBeforeFullScreen = false;
};

// Opens a topic of the program's help.
void ShowHelpTopic(const wxString& topic);

} // namespace vr
