#pragma once
// The print preview's window: its bar speaks the interface language, and the main frame hides
// its information and summary bars while the preview shows and brings them back after.
#include <wx/print.h>

namespace vr {

class CTamMainFrame;

// The preview's bar: the bitmap buttons' tooltips and the Close button's label come from the
// interface language (wx's preview has no two-page mode, so there is no one/two-page button).
class CLangPreviewControlBar : public wxPreviewControlBar
{
public:
    CLangPreviewControlBar(wxPrintPreviewBase* preview, long buttons, wxWindow* parent);
    void CreateButtons() override;
};

class CListPreviewFrame : public wxPreviewFrame
{
public:
    // `mainFrame` (may be null) hides its bars while the preview shows.
    CListPreviewFrame(wxPrintPreviewBase* preview, wxWindow* parent, const wxString& title, CTamMainFrame* mainFrame);

    void Initialize() override;
    void CreateControlBar() override;

private:
    void OnClose(wxCloseEvent& event);

    CTamMainFrame* m_mainFrame;
    bool m_barsHidden = false;
};

} // namespace vr
