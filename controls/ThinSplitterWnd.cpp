#include "controls/ThinSplitterWnd.h"

namespace vr {

CThinSplitterWnd::CThinSplitterWnd(wxWindow* parent, wxWindowID id)
    : wxSplitterWindow(parent, id, wxDefaultPosition, wxDefaultSize,
                       wxSP_THIN_SASH | wxSP_LIVE_UPDATE | wxBORDER_THEME)
{
    // The upper row keeps its height when the frame grows or shrinks.
    SetSashGravity(0.0);
    // A row the user dragged keeps that height at the next layout.
    Bind(wxEVT_SPLITTER_SASH_POS_CHANGED, [this](wxSplitterEvent& event) {
        m_ideal = event.GetSashPosition();
        event.Skip();
    });
}

void CThinSplitterWnd::SetPanes(wxWindow* upper, wxWindow* lower)
{
    m_upper = upper;
    m_lower = lower;
    m_upper->Hide();
    Initialize(m_lower);
    RecalcLayout();
}

void CThinSplitterWnd::SetUpperRow(int ideal, int minimum)
{
    m_ideal = ideal < 0 ? 0 : ideal;
    m_minimum = minimum < 0 ? 0 : minimum;
}

int CThinSplitterWnd::GetUpperRowHeight() const
{
    return IsSplit() && m_upper ? m_upper->GetSize().GetHeight() : 0;
}

void CThinSplitterWnd::RecalcLayout()
{
    if (!m_upper || !m_lower)
        return;
    const bool open = m_ideal > 0 && m_ideal >= m_minimum;
    if (!open) {
        if (IsSplit())
            Unsplit(m_upper);
        return;
    }
    SetMinimumPaneSize(m_minimum);
    if (IsSplit())
        SetSashPosition(m_ideal);
    else
        SplitHorizontally(m_upper, m_lower, m_ideal);
}

bool CThinSplitterWnd::SashHitTest(int x, int y)
{
    // Without tracking the bar is not a handle at all: no drag, no double click, no cursor.
    return m_trackingAllowed && wxSplitterWindow::SashHitTest(x, y);
}


} // namespace vr
