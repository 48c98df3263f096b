/*
 * Draws a pie chart from a list of slices and lets the user turn it by dragging sideways. Slices
 * keep the order they are added in, and Draw lays them one after another round the circle,
 * starting at m_rotation. Draw works out the pie's square from the size it is given, while
 * UpdateLayout keeps the window's own square in m_pieRect, the area a drag repaints. Fonts and
 * handlers are set up before the window exists, so the title and slices may be given before
 * Create.
 */
#include "controls/PieChartCtrl.h"

#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>
#include <cmath>

namespace vr {

namespace {

// A box edged as sunk into the surface, two pixels on each side.
void DrawSunkenEdge(wxDC& dc, const wxRect& box)
{
    // The outer ring comes first, then the inner one; dark above and left, light below and right,
    // gives the sunken look.
    const struct
    {
        wxSystemColour topLeft;
        wxSystemColour bottomRight;
    } rings[] = {{wxSYS_COLOUR_BTNSHADOW, wxSYS_COLOUR_BTNHIGHLIGHT}, {wxSYS_COLOUR_3DDKSHADOW, wxSYS_COLOUR_3DLIGHT}};
    wxRect r = box;
    for (const auto& ring : rings) {
        if (r.width < 2 || r.height < 2)
            return;
        dc.SetPen(wxPen(wxSystemSettings::GetColour(ring.topLeft)));
        dc.DrawLine(r.GetLeft(), r.GetBottom(), r.GetLeft(), r.GetTop());
        dc.DrawLine(r.GetLeft(), r.GetTop(), r.GetRight(), r.GetTop());
        dc.SetPen(wxPen(wxSystemSettings::GetColour(ring.bottomRight)));
        dc.DrawLine(r.GetRight(), r.GetTop(), r.GetRight(), r.GetBottom());
        // DrawLine leaves out its end point, so the line aims one pixel past the left edge to
        // cover the corner.
        dc.DrawLine(r.GetRight(), r.GetBottom(), r.GetLeft() - 1, r.GetBottom());
        r.Deflate(1);
    }
}

} // namespace

// A client of 200 by 150 with a title 15 high leaves a height of 120, so the square has side 120
// at x 40, y 30. If the title needs more than the height, the side is held at 0.
wxRect PieRect(const wxRect& client, int titleHeight)
{
    wxRect r = client;
    r.y += 2 * titleHeight;
    r.height -= 2 * titleHeight;
    const int d = std::max(std::min(r.width, r.height), 0);
    return wxRect(r.x + (r.width - d) / 2, r.y + r.height - d, d, d);
}

wxPoint PieCirclePoint(const wxRect& pie, int64_t angle, bool inner)
{
    // The remainder keeps the sign of the angle: -90 stays -90 here and becomes 270 in the next
    // step.
    angle %= 360;
    if (angle < 0)
        angle += 360;
    double radius = pie.height / 2.0;
    if (inner)
        radius = radius * 3 / 5;
    const double b = static_cast<double>(angle) * 3.1415926535 / 180;
    const int cx = pie.x + pie.width / 2;
    const int cy = pie.y + pie.height / 2;
    return wxPoint(static_cast<int>(cx + std::sin(b) * radius), static_cast<int>(cy - std::cos(b) * radius));
}

wxString PiePercentText(int32_t degrees)
{
    if (degrees <= 25)
        return wxString();
    return wxString::Format(wxS("%.0f%%"), degrees * 100.0 / 360);
}

CPieChartCtrl::CPieChartCtrl()
{
    Init();
}

CPieChartCtrl::CPieChartCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
{
    // Must precede Create, which measures the title with the font made here.
    Init();
    Create(parent, id, pos, size);
}

bool CPieChartCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
{
    if (!CChartWnd::Create(parent, id, pos, size))
        return false;
    SetCursor(wxCursor(wxCURSOR_CROSS));
    UpdateLayout();
    return true;
}

void CPieChartCtrl::Init()
{
    m_titleFont = wxFont(wxFontInfo(wxSize(0, 15)).FaceName(wxS("Arial")));
    m_legendFont = wxFont(wxFontInfo(wxSize(0, 13)).FaceName(wxS("Arial")));
    Bind(wxEVT_SIZE, &CPieChartCtrl::OnSize, this);
    Bind(wxEVT_LEFT_DOWN, &CPieChartCtrl::OnLeftDown, this);
    Bind(wxEVT_MOTION, &CPieChartCtrl::OnMotion, this);
    Bind(wxEVT_LEFT_UP, &CPieChartCtrl::OnLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CPieChartCtrl::OnCaptureLost, this);
}

bool CPieChartCtrl::AddPiece(const wxColour& colour, const wxColour& textColour, int32_t degrees,
                             const wxString& label, bool redraw)
{
    m_pieces.push_back({colour, textColour, degrees, label});
    if (redraw && GetHandle())
        Refresh(false);
    return true;
}

void CPieChartCtrl::SetTitle(const wxString& title)
{
    m_title = title;
    UpdateLayout();
    if (GetHandle())
        Refresh(false);
}

wxColour CPieChartCtrl::GetPieceColor(size_t index) const
{
    if (m_pieces.empty())
        return wxColour();
    // The empty list is handled above because size() - 1 would wrap round to a huge index.
    return m_pieces[std::min(index, m_pieces.size() - 1)].colour;
}

wxRect CPieChartCtrl::LayOut(const wxDC& dc, const wxSize& size) const
{
    int titleHeight = 0;
    if (!m_title.empty()) {
        wxCoord w = 0;
        dc.GetTextExtent(m_title, &w, &titleHeight, nullptr, nullptr, &m_titleFont);
    }
    return PieRect(wxRect(wxPoint(0, 0), size), titleHeight);
}

void CPieChartCtrl::UpdateLayout()
{
    // SetTitle may run before Create, and a client DC needs a real window; Create catches up on
    // the layout.
    if (!GetHandle())
        return;
    wxClientDC dc(this);
    m_pieRect = LayOut(dc, GetClientSize());
}

void CPieChartCtrl::OnSize(wxSizeEvent& event)
{
    event.Skip();
    UpdateLayout();
}

void CPieChartCtrl::Draw(wxDC& dc, const wxSize& size) const
{
    const wxRect pie = LayOut(dc, size);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.DrawRectangle(0, 0, size.x, size.y);
    dc.SetBrush(wxBrush(m_discColour));
    dc.DrawEllipse(pie);

    const wxColour windowText = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetFont(m_legendFont);
    // sums of many large slices must not wrap
    int64_t start = m_rotation;
    int labelled = 0;
    for (const CPieChartPiece& piece : m_pieces) {
        const int64_t end = start + piece.degrees;
        // Only a slice whose ends fall on different pixels gets an arc. For 0 degrees this is
        // essential, as wx draws a whole ellipse when both angles are equal.
        if (PieCirclePoint(pie, end, false) != PieCirclePoint(pie, start, false)) {
            // wx counts angles counter-clockwise from three o'clock
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(piece.colour));
            // The ends swap places because the direction is reversed: a slice from 0 to 90 becomes
            // the arc from 0 to 90 of wx, three o'clock up to twelve.
            dc.DrawEllipticArc(pie.x, pie.y, pie.width, pie.height, 90.0 - static_cast<double>(end), 90.0 - static_cast<double>(start));
        }
        if (!piece.label.empty()) {
            const int t = dc.GetTextExtent(piece.label).y;
            // Rows are counted by labelled slices, so one without a label leaves no gap in the
            // legend.
            const wxRect box(size.x - t, labelled * t, t, t);
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(piece.colour));
            dc.DrawRectangle(box);
            DrawSunkenEdge(dc, box);
            dc.SetTextForeground(windowText);
            dc.DrawLabel(piece.label, wxRect(0, box.y, std::max(box.x - 3, 0), t), wxALIGN_RIGHT | wxALIGN_TOP);
            ++labelled;
        }
        const wxString percent = PiePercentText(piece.degrees);
        if (!percent.empty()) {
            // The label sits at the middle of the slice: one of 90 degrees ending at 90 has it at
            // 45.
            const wxPoint centre = PieCirclePoint(pie, end - piece.degrees / 2, true);
            const wxSize extent = dc.GetTextExtent(percent);
            dc.SetTextForeground(piece.textColour);
            dc.DrawText(percent, centre.x - extent.x / 2, centre.y - extent.y / 2);
        }
        start = end;
    }

    // The outline is drawn after the slices, which would otherwise paint over it.
    dc.SetPen(wxPen(m_outlineColour));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawEllipse(pie);
    if (!m_title.empty()) {
        dc.SetFont(m_titleFont);
        dc.SetTextForeground(windowText);
        dc.DrawText(m_title, 1, 1);
    }
}

void CPieChartCtrl::OnLeftDown(wxMouseEvent& event)
{
    // With the mouse captured, the drag goes on outside the window; wx does not allow a window to
    // capture twice.
    if (!HasCapture())
        CaptureMouse();
    m_dragging = true;
    m_last = event.GetPosition();
}

void CPieChartCtrl::OnMotion(wxMouseEvent& event)
{
    if (!m_dragging)
        return;
    // One pixel to the right turns the pie one degree clockwise; vertical movement has no effect.
    m_rotation += event.GetX() - m_last.x;
    RefreshRect(m_pieRect, false);
    m_last = event.GetPosition();
}

void CPieChartCtrl::OnLeftUp(wxMouseEvent&)
{
    if (!m_dragging)
        return;
    if (HasCapture())
        ReleaseMouse();
    m_dragging = false;
}

void CPieChartCtrl::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // The capture is already gone at this point, so ReleaseMouse must not be called.
    m_dragging = false;
}

} // namespace vr
