#pragma once
// A status bar whose panes are as wide as their texts; one pane (the stretch pane, 0 unless a
// derived bar says otherwise) takes the rest of the bar. A window laid over the stretch pane
// (the progress control) follows it when the panes are laid out again.
#include <wx/statusbr.h>

#include <vector>

namespace vr {

class CAutoSizeStatusBar : public wxStatusBar
{
public:
    CAutoSizeStatusBar(wxWindow* parent, wxWindowID id = wxID_ANY, long style = wxSTB_DEFAULT_STYLE);

    virtual int GetStretchPane() const { return 0; }

    // The width a pane needs for the text: the text's width, the borders on both sides and 6.
    int MeasurePaneText(const wxString& text) const;
    // Every pane but the stretch pane as wide as its text (or as the text it is measured by).
    void RecalcPaneWidths();
    // A pane whose width follows another text than the one it shows (the keyboard indicators
    // keep their width while their key is off and the pane is empty).
    void SetPaneMeasureText(int number, const wxString& text);

    // A window kept over the stretch pane; null for none.
    void SetStretchOverlay(wxWindow* window);
    void PlaceStretchOverlay();

protected:
    // A pane's text changed: the panes are laid out again.
    void DoUpdateStatusText(int number) override;

private:
    void OnSize(wxSizeEvent& event);

    std::vector<wxString> m_measureTexts;   // per pane; empty: the shown text
    wxWindow* m_overlay = nullptr;
    bool m_laying = false;
};

} // namespace vr
