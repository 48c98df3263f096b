/*
 * Splits a window between two stacked panes with a draggable bar, itself a small child window that
 * paints itself and passes its mouse events to the owner. Create comes first because it makes the
 * bar, which layout and visibility use without a check; SetPanes follows. The bar's top edge lives
 * in m_split, and LayoutPanes turns it into pane rectangles. With a lower share set, each resize
 * derives m_split from that share again, and a drag updates both. Visibility takes two steps:
 * ShowPanes stores the flags and places the panes, while ApplyPaneVisibility shows or hides the
 * windows.
 */
#include "controls/SplitPaneStatic.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>

namespace vr {

// --- CSplitterGrip

CSplitterGrip::CSplitterGrip(CSplitPaneStatic* owner)
    : wxWindow(owner, wxID_ANY, wxDefaultPosition, wxSize(-1, CSplitPaneStatic::kBarSize), wxBORDER_NONE),
      m_owner(owner),
      m_normal(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)),
      m_hot(0xCC, 0xDD, 0xFE),
      m_dragging(0x78, 0x78, 0xFF)
{
    // OnPaint fills the whole bar itself, so the background is not erased first, which would
    // flicker during a drag.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CSplitterGrip::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CSplitterGrip::OnLeftDown, this);
    Bind(wxEVT_MOTION, &CSplitterGrip::OnMotion, this);
    Bind(wxEVT_LEFT_UP, &CSplitterGrip::OnLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CSplitterGrip::OnCaptureLost, this);
    // Hovering only sets a flag and asks for a repaint; the colour is chosen when the bar is
    // painted.
    Bind(wxEVT_ENTER_WINDOW, [this](wxMouseEvent&) {
        m_hover = true;
        Refresh();
    });
    Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent&) {
        m_hover = false;
        Refresh();
    });
    ReloadCursor(CSplitPaneStatic::kStacked);
}

void CSplitterGrip::ReloadCursor(int orientation)
{
    SetCursor(wxCursor(orientation == CSplitPaneStatic::kSideBySide ? wxCURSOR_SIZEWE : wxCURSOR_SIZENS));
}

// Dragging is tested before hovering: the captured pointer can leave the bar in mid-drag, and the
// bar must keep its drag colour then.
wxColour CSplitterGrip::GetCurrentColour() const
{
    if (m_owner->IsDragging())
        return m_dragging;
    return m_hover ? m_hot : m_normal;
}

void CSplitterGrip::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetCurrentColour()));
    dc.DrawRectangle(0, 0, size.x, size.y);
    if (!m_owner->IsDragging() && !m_hover) {
        // The face colour alone is the colour of the panes beside it: edge lines show the bar.
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
        dc.DrawLine(0, 0, size.x, 0);
        // The last pixel row is size.y - 1, so on a 5-pixel bar the edge lines lie on rows 0 and
        // 4.
        dc.DrawLine(0, size.y - 1, size.x, size.y - 1);
        return;
    }
    // a thin raised frame while it is hot or dragged
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_3DDKSHADOW)));
    dc.DrawLine(0, 0, size.x, 0);
    dc.DrawLine(0, 0, 0, size.y);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    dc.DrawLine(0, size.y - 1, size.x, size.y - 1);
    dc.DrawLine(size.x - 1, 0, size.x - 1, size.y);
}

void CSplitterGrip::OnLeftDown(wxMouseEvent& event)
{
    // The grab point inside the bar is remembered so that the bar does not jump to put its top
    // edge under the pointer. The drag starts before the repaint, which reads IsDragging for its
    // colour.
    m_owner->BeginDrag(event.GetPosition().y);
    // The pointer soon leaves so thin a bar; the capture keeps motion and button-up events coming
    // here.
    if (!HasCapture())
        CaptureMouse();
    Refresh();
    Update();
}

void CSplitterGrip::OnMotion(wxMouseEvent& event)
{
    // The event counts from the bar's own top, and the bar moves during the drag, so its position
    // is added to get the owner's coordinates. With the bar at 120 and the pointer at 7, DragTo
    // gets 127; a grab offset of 2 then puts the split at 125.
    if (m_owner->IsDragging())
        m_owner->DragTo(event.GetPosition().y + GetPosition().y);
}

void CSplitterGrip::OnLeftUp(wxMouseEvent&)
{
    if (HasCapture())
        ReleaseMouse();
    m_owner->EndDrag();
    Refresh();
    Update();
}

// wx requires a window that captures the mouse to handle this event. The capture is already gone,
// so the drag ends without ReleaseMouse, and the split stays where it was last dragged.
void CSplitterGrip::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    m_owner->EndDrag();
    Refresh();
}

// --- CSplitPaneStatic

CSplitPaneStatic::CSplitPaneStatic() = default;

bool CSplitPaneStatic::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
{
    if (!wxWindow::Create(parent, id, pos, size, wxBORDER_NONE | wxCLIP_CHILDREN))
        return false;
    // The bar is a child window, so wx deletes it together with this one. It exists before the
    // size handler is bound, because laying out both panes moves it.
    m_grip = new CSplitterGrip(this);
    Bind(wxEVT_SIZE, &CSplitPaneStatic::OnSize, this);
    return true;
}

void CSplitPaneStatic::SetPanes(wxWindow* upper, wxWindow* lower)
{
    m_upper = upper;
    m_lower = lower;
}

void CSplitPaneStatic::SetOrientation(int orientation)
{
    m_orientation = orientation;
    if (m_grip)
        m_grip->ReloadCursor(orientation);
}

namespace {

// The two panes' room: the height without the bar.
int PaneRoom(int height) { return std::max(0, height - CSplitPaneStatic::kBarSize); }

// The bar's place that leaves the lower pane its share of the room.
int SplitOfShare(int height, int perMille) { return PaneRoom(height) - (PaneRoom(height) * perMille + 500) / 1000; }

} // namespace

void CSplitPaneStatic::SetLowerShare(int perMille)
{
    // Any negative share becomes -1, which switches back to a split in pixels and leaves the bar
    // where it is.
    m_lowerShare = perMille < 0 ? -1 : std::min(perMille, 1000);
    if (m_lowerShare < 0)
        return;
    // For a height of 405 and a share of 250 the room is 400, the lower pane gets 100 and the
    // split is 300.
    m_split = SplitOfShare(GetClientSize().y, m_lowerShare);
    if (m_upper)
        LayoutPanes(true);
}

void CSplitPaneStatic::SetMinimumSizes(int upper, int lower)
{
    m_minUpper = upper;
    m_minLower = lower;
}

void CSplitPaneStatic::ShowPanes(bool upper, bool lower)
{
    m_showUpper = upper;
    m_showLower = lower;
    LayoutPanes(false);
}

void CSplitPaneStatic::ApplyPaneVisibility()
{
    if (!m_upper)
        return;
    // Only when exactly one flag is set does a pane stand alone; equal flags, even both off, show
    // everything.
    if (m_showUpper && !m_showLower) {
        m_upper->Show();
        if (m_lower)
            m_lower->Hide();
        m_grip->Hide();
    } else if (m_showLower && !m_showUpper) {
        if (m_lower)
            m_lower->Show();
        m_upper->Hide();
        m_grip->Hide();
    } else {
        m_upper->Show();
        if (m_lower)
            m_lower->Show();
        m_grip->Show();
    }
}

void CSplitPaneStatic::LayoutPanes(bool repaint)
{
    const wxSize size = GetClientSize();
    if (m_showUpper && m_showLower) {
        // The lower pane keeps its minimum by squeezing the upper one for as long as the area
        // is small; the split itself stays, so a passing small size (the first one, or a
        // window being laid out) does not lose it. Never a negative size.
        const int split = std::clamp(std::min(m_split, size.y - m_minLower), 0, std::max(0, size.y - kBarSize));
        if (m_upper)
            m_upper->SetSize(0, 0, size.x, split);
        if (m_lower)
            m_lower->SetSize(0, split + kBarSize, size.x, std::max(0, size.y - split - kBarSize));
        m_grip->SetSize(0, split, size.x, kBarSize);
        if (repaint) {
            if (m_upper)
                m_upper->Refresh();
            if (m_lower)
                m_lower->Refresh();
            m_grip->Refresh();
        }
        return;
    }
    // A pane on its own gets the full height, and m_split is left alone for the time both are
    // shown again.
    wxWindow* pane = m_showUpper ? m_upper : m_lower;
    if (pane) {
        pane->SetSize(0, 0, size.x, size.y);
        if (repaint)
            pane->Refresh();
    }
}

void CSplitPaneStatic::OnSize(wxSizeEvent& event)
{
    const int height = event.GetSize().y;
    // A share overrides the pixel split at each new size. Without one, a split still at -1 becomes
    // half of the first height, and later sizes keep that pixel value, so the lower pane takes up
    // the change.
    if (m_lowerShare >= 0)
        m_split = SplitOfShare(height, m_lowerShare);
    else if (m_split < 0)
        m_split = height / 2;
    if (m_upper)
        LayoutPanes(true);
}

void CSplitPaneStatic::BeginDrag(int offset)
{
    m_dragging = true;
    m_dragOffset = offset;
}

void CSplitPaneStatic::DragTo(int y)
{
    if (!m_dragging)
        return;
    const int height = GetClientSize().y;
    int split = y - m_dragOffset;
    // The upper pane's limit is applied last, so it wins in m_split when the area is too small for
    // both. LayoutPanes still places the bar by the lower pane's minimum.
    if (height - m_minLower < split)
        split = height - m_minLower;
    if (split + kBarSize < m_minUpper)
        split = m_minUpper;
    if (split != m_split) {
        m_split = split;
        // The share follows the bar, otherwise the next resize would undo the drag. In a room of
        // 400, a split of 300 gives 100 * 1000 / 400 = 250. The test for room avoids a division by
        // zero.
        if (m_lowerShare >= 0 && PaneRoom(height) > 0)
            m_lowerShare = std::clamp((PaneRoom(height) - split) * 1000 / PaneRoom(height), 0, 1000);
        LayoutPanes(true);
    }
}

void CSplitPaneStatic::EndDrag() { m_dragging = false; }

} // namespace vr
