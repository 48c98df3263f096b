// The frame's information bar and summary bar: what they show follows the document's hints.
#include "mainwnd/TamMainFrame.h"

#include "document/MenuModel.h"
#include "document/TamDocCore.h"
#include "mainwnd/FilteredCollectionList.h"
#include "mainwnd/FrameHost.h"
#include "mainwnd/InfoBar.h"
#include "mainwnd/SummaryBar.h"
#include "model/CatalogItem.h"
#include "model/ItemList.h"

#include <wx/menu.h>
#include <wx/utils.h>

#include <memory>

namespace vr {

namespace {

void RepaintNow(wxWindow* window)
{
    if (window && window->IsShown()) {
        window->Refresh();
        window->Update();
    }
}

} // namespace

void CTamMainFrame::CreateBars(wxWindow* parent)
{
    m_infoBar = new CInfoBar(parent);
    m_summaryBar = new CMainBar(parent);
}

wxWindow* CTamMainFrame::GetInfoBar() const { return m_infoBar; }

wxWindow* CTamMainFrame::GetSummaryBar() const { return m_summaryBar; }

bool CTamMainFrame::IsDocumentModified() const
{
    const auto* document = dynamic_cast<const wxDocument*>(GetCollectionDocument());
    return document && document->IsModified();
}

void CTamMainFrame::UpdateInfoBar(int nodeKind)
{
    if (!m_infoBar)
        return;
    const ICollectionDocument* doc = GetCollectionDocument();
    const size_t count = doc ? doc->GetCore().GetCollection().GetStatisticsItemCount() : 0;
    // The search results' keyword and the field of kind 37 may change while the kind stays.
    if (nodeKind == m_infoBar->GetNodeKind() && nodeKind != kNodeSearchResults && nodeKind != kNodeByField &&
        count == m_infoBar->GetItemCount())
        return;
    m_infoBar->SetNodeKind(nodeKind);
    m_infoBar->SetSearchKeyword(doc ? doc->GetCore().GetCollection().GetSearchKeyword() : wxString());
    m_infoBar->SetItemCount(count);
    if (nodeKind == kNodeByField)
        m_infoBar->RefreshCustomFieldTitle();
    RepaintNow(m_infoBar);
}

void CTamMainFrame::ShowBarsMenu()
{
    const IFrameHost* host = GetFrameHost();
    if (!host || IsInPrintPreview())
        return;
    std::unique_ptr<wxMenu> menu(host->LoadTranslatedMenu(menu::kBarsMenu));
    if (menu)
        PopupMenu(menu.get(), ScreenToClient(wxGetMousePosition()));
}

void CTamMainFrame::SetMainBarLines(const std::vector<wxString>& lines)
{
    if (m_summaryBar && m_summaryBar->SetInfoLines(lines))
        RepaintMainBar();
}

void CTamMainFrame::ClearMainBarLines()
{
    if (m_summaryBar && m_summaryBar->ClearInfoLines())
        RepaintMainBar();
}

void CTamMainFrame::ShowSelectionSummary()
{
    // The gallery's object is the one of the picture chosen in the lower pane.
    const CCatalogItem* item = GetSelectedObject();
    if (!item) {
        ClearMainBarLines();
        return;
    }
    CStringArray lines;
    item->GetSummaryLines(lines, CMainBar::kShownLines);
    SetMainBarLines(lines);
}

void CTamMainFrame::DispatchBarsHint(UpdateHint hint)
{
    if (!m_infoBar || !m_summaryBar)
        return;
    switch (hint) {
    case UpdateHint::NewOrOpened:
        // Another collection: its title, its containers and its count, whatever the kind.
        m_infoBar->RefreshRootTitle();
        m_infoBar->RefreshContainerTitles();
        m_infoBar->SetNodeKind(DocumentNodeKind());
        m_infoBar->SetItemCount(GetCollectionDocument() ? GetCollectionDocument()->GetCore().GetCollection().GetStatisticsItemCount()
                                                        : 0);
        RepaintNow(m_infoBar);
        ShowSelectionSummary();
        break;
    case UpdateHint::OptionsApplied:
        // A structure loaded on the options sheet takes every collectible away: the count and
        // the selected object's lines follow, not only the title.
        m_infoBar->RefreshRootTitle();
        m_infoBar->SetItemCount(GetCollectionDocument() ? GetCollectionDocument()->GetCore().GetCollection().GetStatisticsItemCount()
                                                        : 0);
        ShowSelectionSummary();
        break;
    case UpdateHint::ContainerAdded:
    case UpdateHint::ContainerChanged:
    case UpdateHint::ContainerDeleted:
        // A deleted container moves the ones after it up a node kind.
        m_infoBar->RefreshContainerTitles();
        break;
    case UpdateHint::ItemAdded:
    case UpdateHint::ItemDeleted:
    case UpdateHint::ItemsMoved:
        // the gallery fills again and may choose another picture without a hint of its own
    case UpdateHint::SelectionMoved:
    case UpdateHint::NodeChanged:
    case UpdateHint::ItemChanged:
    case UpdateHint::PictureChosen: ShowSelectionSummary(); break;
    default: break;
    }
}

void CTamMainFrame::ReloadBarTexts()
{
    if (m_infoBar)
        m_infoBar->ReloadTexts();
    if (m_summaryBar)
        m_summaryBar->ReloadTexts();
    // the summary lines' captions are the language's too
    ShowSelectionSummary();
}

CCatalogItem* CTamMainFrame::GetSelectedObject() const
{
    const ICollectionDocument* doc = GetCollectionDocument();
    return doc ? doc->GetSelectedItem() : nullptr;
}

} // namespace vr
