/*
 * Titles document frames, drags windows by their body and fits stored rectangles onto displays. A
 * drag lives in handlers bound to the window, which share one small state: each mouse move builds
 * a proposed rectangle, snaps it and moves the window there. Fitting starts from the list of work
 * areas, chooses one and then clamps size and position into it.
 */
#include "controls/WindowHelpers.h"

#include "controls/WindowSizeSettings.h"

#include <wx/dc.h>
#include <wx/display.h>
#include <wx/docview.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace vr {

void ShowDocumentTitle(wxView& view)
{
    wxWindow* frame = view.GetFrame();
    const wxDocument* doc = view.GetDocument();
    if (!frame || !doc)
        return;
    const wxString mark = doc->IsModified() ? wxS("*") : wxString();
    frame->SetLabel(mark + doc->GetUserReadableName() + wxS(" - Vandrel"));
}

wxRect SnapRectToWorkArea(const wxRect& proposed, const wxRect& workArea)
{
    if (!SnapWindowsToWorkArea())
        return proposed;
    wxRect r = proposed;
    const int areaRight = workArea.x + workArea.width;
    const int areaBottom = workArea.y + workArea.height;
    // The distance must be under 20, so an edge exactly 20 away stays put. In an area from 0 to
    // 1920, a window 400 wide at x = 1510 ends at 1910, 10 short of the edge, and moves to 1520.
    // Only the position changes.
    if (std::abs(r.x - workArea.x) < kSnapDistance)
        r.x = workArea.x;
    else if (std::abs(r.x + r.width - areaRight) < kSnapDistance)
        r.x = areaRight - r.width;
    if (std::abs(r.y - workArea.y) < kSnapDistance)
        r.y = workArea.y;
    else if (std::abs(r.y + r.height - areaBottom) < kSnapDistance)
        r.y = areaBottom - r.height;
    return r;
}

int EnhancedDragHitTest(const wxWindow* window, const wxPoint& screenPoint)
{
    if (!window || !DragWindowsByBody())
        return 0;
    const wxRect client(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize());
    return client.Contains(screenPoint) ? 2 : 0;
}

void EnableEnhancedDrag(wxTopLevelWindow* window)
{
    struct DragState
    {
        wxPoint offset;
        bool dragging = false;
    };
    // The handlers outlive this call, so each holds a share of the state, which goes when the last
    // of them does.
    auto state = std::make_shared<DragState>();
    // Mouse events of children do not reach the window, so only its bare body starts a drag.
    auto start = [window, state](wxMouseEvent& event) {
        const wxPoint cursor = wxGetMousePosition();
        // A press during a drag is passed on, as it would otherwise capture the mouse a second
        // time.
        if (state->dragging || EnhancedDragHitTest(window, cursor) != 2) {
            event.Skip();
            return;
        }
        // The grabbed point stays under the cursor: a press at (500, 300) on a window at (450,
        // 280) keeps (50, 20), which each move takes off the cursor's place.
        state->offset = cursor - window->GetPosition();
        state->dragging = true;
        // With the capture, motion and the button's release arrive even when the cursor is outside
        // the window.
        window->CaptureMouse();
    };
    // A press soon after another arrives as a double click; it starts a drag all the same.
    window->Bind(wxEVT_LEFT_DOWN, start);
    window->Bind(wxEVT_LEFT_DCLICK, start);
    window->Bind(wxEVT_MOTION, [window, state](wxMouseEvent& event) {
        if (!state->dragging) {
            event.Skip();
            return;
        }
        // Reckoned from the cursor and not from the window's snapped place, so a snapped window
        // comes loose once the cursor has gone far enough.
        const wxRect proposed(wxGetMousePosition() - state->offset, window->GetSize());
        window->Move(SnapRectToWorkArea(proposed, wxDisplay().GetClientArea()).GetPosition());
    });
    auto stop = [window, state]() {
        if (state->dragging && window->HasCapture())
            window->ReleaseMouse();
        state->dragging = false;
    };
    window->Bind(wxEVT_LEFT_UP, [stop](wxMouseEvent& event) {
        stop();
        event.Skip();
    });
    // The capture is already gone here, so only the flag is cleared; releasing the mouse is left
    // to the button's release.
    window->Bind(wxEVT_MOUSE_CAPTURE_LOST, [state](wxMouseCaptureLostEvent&) { state->dragging = false; });
}

namespace {

// The sums of a stored rectangle's numbers go past an int; they are taken in 64 bits.
struct WideRect
{
    int64_t x, y, width, height;
    explicit WideRect(const wxRect& r) : x(r.x), y(r.y), width(r.width), height(r.height) {}
    int64_t Right() const { return x + width; }
    int64_t Bottom() const { return y + height; }
};

int64_t OverlapArea(const WideRect& a, const WideRect& b)
{
    const int64_t width = std::min(a.Right(), b.Right()) - std::max(a.x, b.x);
    const int64_t height = std::min(a.Bottom(), b.Bottom()) - std::max(a.y, b.y);
    // Both sides are tested, since rectangles apart in both directions give two negative lengths
    // whose product would be positive.
    return width > 0 && height > 0 ? width * height : 0;
}

} // namespace

wxRect FitRectIntoArea(const wxRect& rect, const wxRect& area)
{
    const WideRect r(rect), a(area);
    // A negative length becomes 0, for the area too, which keeps the clamp's upper bound from
    // falling below its lower one.
    const int64_t width = std::clamp<int64_t>(r.width, 0, std::max<int64_t>(a.width, 0));
    const int64_t height = std::clamp<int64_t>(r.height, 0, std::max<int64_t>(a.height, 0));
    // In an area from 0 to 1920, a rectangle at 1800 and 400 wide goes to min(1800, 1520) = 1520;
    // one at -50 goes to 0.
    const int64_t x = std::max(a.x, std::min(r.x, a.Right() - width));
    const int64_t y = std::max(a.y, std::min(r.y, a.Bottom() - height));
    // within the area, so within an int
    return wxRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(width), static_cast<int>(height));
}

wxRect FitRectOntoAreas(const wxRect& rect, const std::vector<wxRect>& areas)
{
    if (areas.empty())
        return rect;
    if (!IsSaneWindowPlace(rect.x) || !IsSaneWindowPlace(rect.y)) {
        // a place no display has (a damaged settings file) counts as none: the middle of the
        // first area
        const wxRect& first = areas.front();
        return FitRectIntoArea(wxRect(first.GetPosition(), rect.GetSize()), first).CentreIn(first);
    }
    const WideRect r(rect);
    const int64_t centreX = r.x + r.width / 2;
    const int64_t centreY = r.y + r.height / 2;
    auto chosen = std::find_if(areas.begin(), areas.end(), [&](const wxRect& area) {
        const WideRect a(area);
        // Right and bottom edges are left out, so a centre at x = 1920 between two displays that
        // meet there belongs to the right one alone.
        return centreX >= a.x && centreX < a.Right() && centreY >= a.y && centreY < a.Bottom();
    });
    if (chosen == areas.end()) {
        chosen = areas.begin();
        int64_t best = 0;
        for (auto it = areas.begin(); it != areas.end(); ++it) {
            const int64_t area = OverlapArea(r, WideRect(*it));
            // Only a larger overlap replaces the choice: equal overlaps keep the earlier area, and
            // no overlap at all keeps the first.
            if (area > best) {
                best = area;
                chosen = it;
            }
        }
    }
    return FitRectIntoArea(rect, *chosen);
}

std::vector<wxRect> DisplayWorkAreas()
{
    std::vector<wxRect> areas;
    for (unsigned i = 0; i < wxDisplay::GetCount(); ++i) {
        const wxDisplay display(i);
        // FitRectOntoAreas falls back on the first area, so the primary display has to lead the
        // list.
        if (display.IsPrimary())
            areas.insert(areas.begin(), display.GetClientArea());
        else
            areas.push_back(display.GetClientArea());
    }
    if (areas.empty())
        areas.push_back(wxDisplay().GetClientArea());
    return areas;
}

wxRect FitRectOnDisplays(const wxRect& rect) { return FitRectOntoAreas(rect, DisplayWorkAreas()); }

} // namespace vr
