#pragma once
// The program's main window: toolbar, status bar, the collection tree bar on the left and the
// collectible browser bar on the right (docking bars whose layout is kept in the settings),
// and between them the information bar, the two-row splitter (filter row above the main view)
// and the summary bar. Its placement is restored at creation and saved when it closes.
#include "controls/ImageToolBar.h"

#include <wx/aui/framemanager.h>
#include <wx/docview.h>

#include <vector>

class wxPanel;

namespace vr {

class CCollectionTreeBar;
class CThinSplitterWnd;
class CTamView;

class CTamMainFrame : public wxDocParentFrame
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

    // The document's second view (the main view), else its first.
    CTamView* GetMainView() const;
    // The document's first view when it has two, else none.
    wxView* GetFilterView() const;

    CImageToolBar* GetMainToolBar() const { return m_toolBar; }
    wxWindow* GetTreeBar() const;
    CCollectionTreeBar* GetCollectionTreeBar() const { return m_treeBar; }
    wxWindow* GetBrowserBar() const { return m_browserBar; }
    wxWindow* GetInfoBar() const { return m_infoBar; }
    wxWindow* GetSummaryBar() const { return m_summaryBar; }
    CThinSplitterWnd* GetSplitter() const { return m_splitter; }
    // The lower row of the splitter, which holds the main view's window.
    wxPanel* GetViewRow() const { return m_viewRow; }
    wxAuiManager& GetDockManager() { return m_dock; }
    bool IsProgressActive() const { return m_progressActive; }

    // Loads the whole toolbar and keeps the buttons of the collection kind and the node kind;
    // the first layout shows Save, Save view, Edit, Comments, Delete and Export disabled.
    void UpdateToolbarLayout(int nodeKind, bool initial);

    // The frame's part of a document update hint: the tree bar first, then the toolbar.
    void DispatchDocumentHint(int hint);

    // The stored window rectangle ("Settings": PosX, PosY, Width, Height; by default the middle
    // 80 % of the primary screen), made to lie on the screens there are now.
    static wxRect ReadPlacement();
    // What closing stores, by the switches SavePos and SaveSize: nothing while minimised; only
    // Maximized = 1 while maximised; else Maximized = 0 and the position and size.
    static void WritePlacement(const wxRect& rect, bool maximized, bool iconized);

    // The docking layout in section "BarState"; a stored layout that names a bar this window
    // does not have is ignored as a whole.
    static bool ValidateBarState(wxAuiManager& dock, const wxString& layout);
    void SaveBarState();
    bool LoadBarState();

private:
    void CreateMenus();
    void CreateStatusPanes();
    void CreateDockingBars();
    void CreateClient();
    std::vector<CToolBarButton> BuildToolbarTable() const;

    void OnClose(wxCloseEvent& event);
    void OnDropFiles(wxDropFilesEvent& event);

    wxAuiManager m_dock;
    CImageToolBar* m_toolBar = nullptr;
    std::vector<CToolBarButton> m_toolbarTable;
    CCollectionTreeBar* m_treeBar = nullptr;
    wxPanel* m_browserBar = nullptr;
    wxPanel* m_client = nullptr;
    wxPanel* m_infoBar = nullptr;
    wxPanel* m_summaryBar = nullptr;
    CThinSplitterWnd* m_splitter = nullptr;
    wxPanel* m_viewRow = nullptr;
    bool m_progressActive = false;
};

} // namespace vr
