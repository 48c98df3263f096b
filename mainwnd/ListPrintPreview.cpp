#include "mainwnd/ListPrintPreview.h"

#include "base/LangString.h"
#include "mainwnd/TamMainFrame.h"

#include <wx/button.h>
#include <wx/menuitem.h>

namespace vr {

CLangPreviewControlBar::CLangPreviewControlBar(wxPrintPreviewBase* preview, long buttons, wxWindow* parent)
    : wxPreviewControlBar(preview, buttons, parent)
{
}

void CLangPreviewControlBar::CreateButtons()
{
    wxPreviewControlBar::CreateButtons();
    const struct
    {
        int id;
        unsigned text;
    } tips[] = {
        {wxID_PREVIEW_PRINT, 14301},   {wxID_PREVIEW_NEXT, 14302},     {wxID_PREVIEW_PREVIOUS, 14303},
        {wxID_PREVIEW_ZOOM_IN, 14304}, {wxID_PREVIEW_ZOOM_OUT, 14305},
    };
    for (const auto& tip : tips)
        if (wxWindow* button = FindWindow(tip.id))
            button->SetToolTip(wxStripMenuCodes(CLangString(tip.text).GetText()));
    if (m_closeButton)
        m_closeButton->SetLabel(CLangString(14306).GetText());
    Layout();
}

CListPreviewFrame::CListPreviewFrame(wxPrintPreviewBase* preview, wxWindow* parent, const wxString& title,
                                     CTamMainFrame* mainFrame)
    : wxPreviewFrame(preview, parent, title), m_mainFrame(mainFrame)
{
    // before wx's own handler, which deletes the preview and the window
    Bind(wxEVT_CLOSE_WINDOW, &CListPreviewFrame::OnClose, this);
}

void CListPreviewFrame::Initialize()
{
    wxPreviewFrame::Initialize();
    if (m_mainFrame && !m_barsHidden) {
        m_mainFrame->OnSetPreviewMode(true);
        m_barsHidden = true;
    }
}

void CListPreviewFrame::CreateControlBar()
{
    long buttons = wxPREVIEW_DEFAULT;
    if (m_printPreview->GetPrintoutForPrinting())
        buttons |= wxPREVIEW_PRINT;
    m_controlBar = new CLangPreviewControlBar(m_printPreview, buttons, this);
    m_controlBar->CreateButtons();
}

void CListPreviewFrame::OnClose(wxCloseEvent& event)
{
    if (m_mainFrame && m_barsHidden) {
        m_barsHidden = false;
        m_mainFrame->OnSetPreviewMode(false);
    }
    event.Skip();
}

} // namespace vr
