// The frame's share of every document change: the bars, the toolbar, the menus and the filter
// row follow the hint the document sent.
#include "mainwnd/TamMainFrame.h"
#include "document/TamDocCore.h"

#include "base/AppContext.h"
#include "base/LangString.h"
#include "controls/ThinSplitterWnd.h"
#include "controls/ToolkitLanguage.h"
#include "mainwnd/CollectibleBrowserBar.h"
#include "mainwnd/CollectionTreeBar.h"
#include "mainwnd/CollectionTreeCtrl.h"
#include "mainwnd/FrameHost.h"
#include "mainwnd/InfoBar.h"
#include "mainwnd/MainStatusBar.h"
#include "mainwnd/OptionsPages.h"
#include "mainwnd/SummaryBar.h"
#include "mainwnd/TamView.h"
#include "mainwnd/TamViewFilter.h"
#include "model/HtmlTemplate.h"
#include "listing/NodeKinds.h"
#include "model/StatusList.h"

#include <wx/panel.h>

#include <array>

namespace vr {

namespace {

// The node kinds that have no filter row: statistics and the gallery.
bool HasNoFilterRow(int kind) { return kind == kNodeStatistics || kind == kNodeGallery; }

void Repaint(wxWindow* window)
{
    if (window && window->IsShown()) {
        window->Refresh();
        window->Update();
    }
}

} // namespace

void CTamMainFrame::DispatchDocumentHint(UpdateHint hint)
{
    IFrameHost* host = GetFrameHost();
    ICollectionDocument* doc = GetCollectionDocument();
    const int kind = DocumentNodeKind();
    if (IsBeingDeleted())
        return;
    // The tree bar and the browser bar hear every hint first, with the node kind and the
    // collection's title.
    if (doc && m_treeBar)
        m_treeBar->OnDocumentHint(hint, doc->GetCore().GetCurrentNodeKind(), doc->GetCore().GetCollection().GetTitle());
    if (doc && m_browserBar)
        m_browserBar->OnDocumentHint(hint, doc->GetCore().GetCurrentNodeKind(), doc->GetCore().GetCollection().GetTitle());
    DispatchBarsHint(hint);

    switch (hint) {
    case UpdateHint::NewOrOpened:
        if (host)
            host->ReloadMainMenu(this);
        if (const unsigned serial = ++m_newOrOpenedSerial; AsksForFields()) {
            // A new custom collection without collectibles asks for its fields, on the
            // options sheet once the open is over: a modal sheet never runs inside it.
            m_infoBar->SetItemCount(0);
            m_infoBar->RefreshRootTitle();
            Repaint(m_infoBar);
            CallAfter([this, doc, serial] {
                if (serial == m_newOrOpenedSerial && GetCollectionDocument() == doc && AsksForFields())
                    ShowOptionsSheet(kOptionsFieldsPage);
            });
        }
        UpdateToolbarLayout(0, false);
        m_toolBar->Refresh();
        m_toolBar->Update();
        ShowFilterRow();
        UpdateInfoBar(kind);
        break;
    case UpdateHint::ItemAdded:
    case UpdateHint::ItemDeleted:
    case UpdateHint::ItemsMoved: UpdateInfoBar(kind); break;
    case UpdateHint::ContainerAdded:
        Repaint(m_infoBar);
        if (host && host->GetContainerCount() == 2)
            host->ReloadMainMenu(this);
        break;
    case UpdateHint::ContainerChanged: Repaint(m_infoBar); break;
    case UpdateHint::ContainerDeleted:
        UpdateInfoBar(kind);
        if (host && host->GetContainerCount() == 1)
            host->ReloadMainMenu(this);
        break;
    case UpdateHint::NodeChanged:
        UpdateInfoBar(kind);
        UpdateToolbarLayout(kind, false);
        ShowFilterRow();
        break;
    case UpdateHint::ItemChanged:
    case UpdateHint::SelectionMoved:
    case UpdateHint::PictureChosen:
        if (kind == kNodeSearchResults)
            UpdateToolbarLayout(kNodeSearchResults, false);
        break;
    case UpdateHint::OptionsApplied:
        if (host)
            host->ReloadMainMenu(this);
        Repaint(m_infoBar);
        break;
    case UpdateHint::ModifiedChanged: RepaintMainBar(); break;
    case UpdateHint::AfterFind: UpdateInfoBar(20); break;
    default: break;
    }
}

bool CTamMainFrame::AsksForFields() const
{
    // Start-up asks itself once the window is up; the hint it sends meanwhile does not.
    const ICollectionDocument* doc = GetCollectionDocument();
    return doc && m_infoBar && IsShown() && !IsBeingDeleted() && !AppContext().startingUp &&
           doc->GetCore().GetCollection().GetCollectionKind() == kKindCustom && doc->GetCore().GetCollection().GetStatisticsItemCount() == 0;
}

int CTamMainFrame::DocumentNodeKind() const
{
    const ICollectionDocument* doc = GetCollectionDocument();
    return doc ? doc->GetCore().GetCurrentNodeKind() : 0;
}

void CTamMainFrame::RepaintMainBar() { Repaint(m_summaryBar); }

void CTamMainFrame::ShowFilterRow()
{
    CTamView* view = GetMainView();
    if (!view || !m_splitter)
        return;
    const int kind = DocumentNodeKind();
    if (kind < 0 || kind >= kNodeKindCount)
        return;
    std::array<int, kNodeKindCount>& flags = view->GetFilterRowFlags();
    // statistics and the gallery have no filter row, and store it closed
    if (HasNoFilterRow(kind))
        flags[kind] = 0;
    const int height = flags[kind] != 0 ? kFilterRowHeight : 0;
    m_splitter->SetUpperRow(height, height);
    m_splitter->RecalcLayout();
    m_splitter->SetTrackingAllowed(!HasNoFilterRow(kind));
}

void CTamMainFrame::ToggleFilterRow()
{
    CTamView* view = GetMainView();
    const int kind = DocumentNodeKind();
    if (!view || !m_splitter || kind < 0 || kind >= kNodeKindCount)
        return;
    const bool open = m_splitter->GetUpperRowHeight() == 0;
    view->GetFilterRowFlags()[kind] = open ? 1 : 0;
    const int height = open ? kFilterRowHeight : 0;
    m_splitter->SetUpperRow(height, height);
    m_splitter->RecalcLayout();
}

void CTamMainFrame::OnUpdateListFilter(wxUpdateUIEvent& event)
{
    const int kind = DocumentNodeKind();
    if (!GetMainView() || !m_splitter || HasNoFilterRow(kind)) {
        event.Enable(false);
        event.Check(false);
        return;
    }
    event.Enable(true);
    event.Check(m_splitter->GetUpperRowHeight() != 0);
}

void CTamMainFrame::ApplyInterfaceLanguage()
{
    UseToolkitLanguage(GetInterfaceLanguage());
    LoadYesNoStrings();
    CViewTemplateList::Program().Reload();
    if (IFrameHost* host = GetFrameHost())
        host->ReloadMainMenu(this);
    GetStatusList().Load();
    // The frame's own texts: the toolbar's tooltips and prompts, the status panes.
    m_toolbarTable = BuildToolbarTable();
    m_toolbarTableChanged = true;
    UpdateToolbarLayout(DocumentNodeKind(), false);
    if (CMainStatusBar* bar = GetMainStatusBar())
        bar->ReloadTexts();
    // The tree's names in their order, the list's column titles and the lower pane's texts.
    if (m_treeBar) {
        m_treeBar->RefreshTree();
        m_treeBar->GetTree()->SortNodes();
    }
    if (CTamView* view = GetMainView())
        view->RefreshForLanguage();
    if (auto* filter = dynamic_cast<CTamViewFilter*>(GetFilterView()))
        filter->RefreshPage();
    ApplyDockCaptions();
    ReloadBarTexts();
    Repaint(m_infoBar);
    Repaint(m_summaryBar);
}

void CTamMainFrame::ShowChosenField()
{
    UpdateInfoBar(kNodeByField);
    if (m_treeBar)
        m_treeBar->RefreshTree();
}

} // namespace vr
