/*
 * Gives dialogs a remembered size, a centred opening position and a size grip that it paints and
 * drags itself. A subclass constructor makes its controls and then calls InitResizable, which
 * reads the stored size, places the window and binds the handlers. From then on each size event
 * lays the controls out again through the virtual LayoutControls, and the destructor writes the
 * size back. m_grip links painting and mouse handling: a drag starts only inside the rectangle
 * last recorded there.
 */
#include "editors/ResizableDlg.h"

#include "controls/ImageButton.h"
#include "controls/SideBanner.h"
#include "editors/EditorSettings.h"
#include "controls/HelpBook.h"
#include "controls/WindowHelpers.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/settings.h>

#include <algorithm>

namespace vr {

namespace {

constexpr int kFallbackGrip = 16;
const wxSize kMinButtonSize(90, 28);

int GripMetric(wxSystemMetric metric, const wxWindow* window)
{
    // GetMetric gives -1 for a metric the platform does not have, which would leave no grip to
    // draw or hit.
    const int value = wxSystemSettings::GetMetric(metric, window);
    return value > 0 ? value : kFallbackGrip;
}

} // namespace

CResizableDlg::CResizableDlg(wxWindow* parent, const wxString& caption)
    : wxDialog(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    m_ok = NewOkButton(this);
    m_cancel = NewCancelButton(this);
    SetAffirmativeId(wxID_OK);
    SetEscapeId(wxID_CANCEL);
}

CResizableDlg::~CResizableDlg()
{
    if (m_section.empty())
        return;
    SetResizableDialogSize(m_section, GetSize());
}

// A 305 by 305 dialog over an 800 by 600 parent at (100, 100) opens at (347, 247). Over a parent
// 300 wide it starts 2 pixels to the left of it, as -5 / 2 is -2.
wxPoint CResizableDlg::CentredOver(const wxRect& parent, const wxSize& size)
{
    // C++ division truncates toward zero, as the halves must
    return wxPoint(parent.x + (parent.width - size.x) / 2, parent.y + (parent.height - size.y) / 2);
}

wxSize CResizableDlg::TrackingMinimum(const wxSize& minimum, const wxSize& size)
{
    // A minimum of 300 by 300 with a stored size of 250 by 400 gives 250 by 300.
    return wxSize(std::min(minimum.x, size.x), std::min(minimum.y, size.y));
}

// Calls the subclass's virtual getters and LayoutControls, so it cannot run from this base's
// constructor, and the controls must exist by then.
void CResizableDlg::InitResizable(const wxString& helpTopic)
{
    m_section = GetSection();
    m_banner = new CSideBanner;
    NewGUI_ConfigSideBanner(m_banner, this);

    const wxSize size = ResizableDialogSize(m_section, wxSize(GetDefaultWidth(), GetDefaultHeight()));
    const wxSize minimum = TrackingMinimum(wxSize(GetMinWidth(), GetMinHeight()), size);
    SetMinSize(minimum);

    // given again once the window manager has mapped the window: before that the window has no
    // size of its own yet, and one taken from it then is the minimum the manager falls back to
    m_placement.Attach(this, true);
    m_placement.Place(wxRect(OpeningPosition(size), size));

    BindHelpKey(*this, helpTopic);
    EnableEnhancedDrag(this);
    // bound after the body drag, so that a press on the grip is heard first
    Bind(wxEVT_LEFT_DOWN, &CResizableDlg::OnGripDown, this);
    Bind(wxEVT_MOTION, &CResizableDlg::OnGripMotion, this);
    Bind(wxEVT_LEFT_UP, &CResizableDlg::OnGripUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CResizableDlg::OnCaptureLost, this);
    Bind(wxEVT_SIZE, &CResizableDlg::OnSize, this);
    Bind(wxEVT_PAINT, &CResizableDlg::OnPaint, this);
    // OnSize was not yet bound when the window was placed above, so the first layout is made here.
    LayoutControls(GetClientSize());
}

wxRect CResizableDlg::ParentRect() const
{
    // Without a parent the application's top window may be this very dialog, which must not be
    // centred over itself.
    if (wxWindow* parent = GetParent() ? GetParent() : wxTheApp->GetTopWindow(); parent && parent != this)
        return parent->GetScreenRect();
    return wxDisplay().GetClientArea();
}

bool CResizableDlg::Show(bool show)
{
    // Only a change from hidden to shown places the window; a repeated Show(true) leaves it where
    // the user has moved it.
    if (show && !IsShown() && !m_section.empty()) {
        wxSize size = GetSize();
        // Adds what the client area lacks to the outer width, so the frame stays accounted for: a
        // window 311 wide with a client width of 305 and a banner needing 400 grows by 95 to 406.
        if (m_banner)
            size.x += std::max(0, m_banner->GetBestSize().x - GetClientSize().x);
        const wxRect rect(OpeningPosition(size), size);
        // a parent near the screen's edge does not push the dialog off it
        m_placement.Place(FitRectOnDisplays(rect));
    }
    return wxDialog::Show(show);
}

wxRect CResizableDlg::GripRect(const wxSize& client) const
{
    const int width = GripMetric(wxSYS_HSCROLL_ARROW_X, this);
    const int height = GripMetric(wxSYS_VSCROLL_ARROW_Y, this);
    return wxRect(client.x - width, client.y - height, width, height);
}

wxSize CResizableDlg::ButtonSize() const
{
    const wxSize best = m_ok->GetBestSize();
    const wxSize cancel = m_cancel->GetBestSize();
    return wxSize(std::max({best.x, cancel.x, kMinButtonSize.x}), std::max({best.y, cancel.y, kMinButtonSize.y}));
}

void CResizableDlg::LayoutControls(const wxSize& client)
{
    const wxSize button = ButtonSize();
    const int gripHeight = GripRect(client).height;
    // For a client area of 400 by 300, buttons of 90 by 28 and a grip 16 high, OK goes to (210,
    // 256) and Cancel to (305, 256), with 5 pixels between them and at the right edge. An override
    // that does not call this leaves the buttons unplaced.
    m_ok->SetSize(client.x - 2 * button.x - 10, client.y - button.y - gripHeight, button.x, button.y);
    m_cancel->SetSize(client.x - button.x - 5, client.y - button.y - gripHeight, button.x, button.y);
}

void CResizableDlg::OnSize(wxSizeEvent& event)
{
    event.Skip();
    // the old grip goes with the old corner
    RefreshRect(m_grip, true);
    LayoutControls(GetClientSize());
    m_grip = GripRect(GetClientSize());
    Refresh();
}

void CResizableDlg::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    // Measured again here because a paint can come before any size event, and the press test must
    // match what is drawn.
    m_grip = GripRect(GetClientSize());
    // three diagonal ridges, light and dark, as a size grip is drawn
    const wxPen light(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT));
    const wxPen dark(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW));
    const int right = m_grip.GetRight();
    const int bottom = m_grip.GetBottom();
    const int span = std::min(m_grip.width, m_grip.height) - 2;
    // A grip of 16 by 16 gives a span of 14 and offsets 3, 7 and 11, hence three ridges; a larger
    // one gets more. The lines end at right + 1 because DrawLine leaves out its last point.
    for (int offset = 3; offset <= span; offset += 4) {
        dc.SetPen(dark);
        dc.DrawLine(right - offset, bottom, right + 1, bottom - offset - 1);
        dc.DrawLine(right - offset + 1, bottom, right + 1, bottom - offset);
        dc.SetPen(light);
        dc.DrawLine(right - offset - 1, bottom, right + 1, bottom - offset - 2);
    }
}

void CResizableDlg::OnGripDown(wxMouseEvent& event)
{
    // Other presses are passed on to the body drag; one during a grip drag must not capture the
    // mouse a second time.
    if (!m_grip.Contains(event.GetPosition()) || m_gripDragging) {
        event.Skip();
        return;
    }
    const wxRect rect = GetScreenRect();
    // Keeps the distance from pointer to corner, so the window does not jump when the drag begins.
    m_gripOffset = wxPoint(rect.GetRight(), rect.GetBottom()) - wxGetMousePosition();
    m_gripDragging = true;
    CaptureMouse();
}

void CResizableDlg::OnGripMotion(wxMouseEvent& event)
{
    if (!m_gripDragging) {
        event.Skip();
        return;
    }
    // the top-left corner stays; the window never becomes smaller than its minimum
    const wxRect rect = GetScreenRect();
    const wxPoint corner = wxGetMousePosition() + m_gripOffset;
    const wxSize minimum = GetMinSize();
    // GetRight and GetBottom name the last pixel inside, hence the + 1: a left edge at 100 and a
    // corner at 499 make a width of 400.
    SetSize(std::max(minimum.x, corner.x - rect.x + 1), std::max(minimum.y, corner.y - rect.y + 1));
}

void CResizableDlg::OnGripUp(wxMouseEvent& event)
{
    if (!m_gripDragging) {
        event.Skip();
        return;
    }
    m_gripDragging = false;
    // Releasing a capture this window no longer holds is an error in wxWidgets.
    if (HasCapture())
        ReleaseMouse();
}

void CResizableDlg::OnCaptureLost(wxMouseCaptureLostEvent& event)
{
    if (!m_gripDragging) {
        event.Skip();
        return;
    }
    // The capture is already gone, so only the flag is reset. wxWidgets requires a window that
    // captures the mouse to handle this event.
    m_gripDragging = false;
}

} // namespace vr
