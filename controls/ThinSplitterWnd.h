#pragma once
// The main frame's client area: two rows, the filter row above the main view. The bar between
// them is thin, the frame around them one pixel, and the frame can stop the user from dragging
// the bar (on the nodes that have no filter row).
#include <wx/splitter.h>

namespace vr {

class CThinSplitterWnd : public wxSplitterWindow
{
public:
    CThinSplitterWnd(wxWindow* parent, wxWindowID id = wxID_ANY);

    // The two rows' windows, both children of the splitter.
    void SetPanes(wxWindow* upper, wxWindow* lower);
    // The upper row's ideal and minimum heights; an ideal height of 0, or one below the
    // minimum, closes the row and the lower pane fills the splitter.
    void SetUpperRow(int ideal, int minimum);
    // The upper row's current height, 0 while it is closed.
    int GetUpperRowHeight() const;
    void RecalcLayout();

    void SetTrackingAllowed(bool allowed) { m_trackingAllowed = allowed; }

    bool SashHitTest(int x, int y) override;

private:
    wxWindow* m_upper = nullptr;
    wxWindow* m_lower = nullptr;
    int m_ideal = 0;
    int m_minimum = 0;
    bool m_trackingAllowed = true;
};

} // namespace vr
