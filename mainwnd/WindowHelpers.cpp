/*
 * Gives access to the main windows, writes a view's title, and keeps windows on screen while they
 * are moved or restored. The lookups go through the frame host and give null when there is none.
 * For dragging by the body, EnableEnhancedDrag ties a press, the motion and the release together
 * by one shared state, asking EnhancedDragHitTest whether to start and SnapRectToWorkArea where
 * each step lands. For restoring, FitRectOnDisplays collects the work areas, FitRectOntoAreas
 * picks one, and FitRectIntoArea shrinks and shifts the rectangle into it.
 */
#include "mainwnd/WindowHelpers.h"

#include "base/AppContext.h"
#include "mainwnd/FrameHost.h"
#include "mainwnd/WindowSettings.h"

#include <wx/dc.h>
#include <wx/display.h>
#include <wx/docview.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace vr {

CTamMainFrame* GetMainFrame()
{
    const IFrameHost* host = GetFrameHost();
    return host ? host->GetMainFrame() : nullptr;
}

wxWindow* GetMainWindow()
{
    const IFrameHost* host = GetFrameHost();
    return host ? host->GetMainWindow() : nullptr;
}

CTamView* GetMainView()
{
    // During start-up the answer is null even if the host already has a view, so callers must
    // check for it.
    if (AppContext().startingUp)
        return nullptr;
    const IFrameHost* host = GetFrameHost();
    return host ? host->GetMainView() : nullptr;
}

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
    // The left edge is tried first and the right one only if it is not near, so both never pull at
    // once. With an area from 0 to 1920, a window 800 wide near the right edge lands at x 1120.
    // The size never changes.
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
    // The handlers hold copies of this pointer, so the state lives as long as any of them stays
    // bound.
    auto state = std::make_shared<DragState>();
    // Mouse events of children do not reach the window, so only its bare body starts a drag.
    auto start = [window, state](wxMouseEvent& event) {
        const wxPoint cursor = wxGetMousePosition();
        // An event that starts no drag is skipped on, so the window's usual handling still gets
        // it.
        if (state->dragging || EnhancedDragHitTest(window, cursor) != 2) {
            event.Skip();
            return;
        }
        // The cursor's distance from the window's corner stays fixed for the whole drag; each
        // motion subtracts it from the cursor to get the new corner.
        state->offset = cursor - window->GetPosition();
        state->dragging = true;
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
        const wxRect proposed(wxGetMousePosition() - state->offset, window->GetSize());
        window->Move(SnapRectToWorkArea(proposed, wxDisplay().GetClientArea()).GetPosition());
    });
    auto stop = [window, state]() {
        // wxWidgets asserts when a window releases a mouse it has not captured, hence the second
        // test.
        if (state->dragging && window->HasCapture())
            window->ReleaseMouse();
        state->dragging = false;
    };
    window->Bind(wxEVT_LEFT_UP, [stop](wxMouseEvent& event) {
        stop();
        event.Skip();
    });
    // The capture is already gone here, so only the flag is reset and nothing is released.
    window->Bind(wxEVT_MOUSE_CAPTURE_LOST, [state](wxMouseCaptureLostEvent&) { state->dragging = false; });
}

wxRect FitRectIntoArea(const wxRect& rect, const wxRect& area)
{
    wxRect r = rect;
    r.width = std::clamp(r.width, 0, area.width);
    r.height = std::clamp(r.height, 0, area.height);
    // The size is cut first, so the upper limit cannot fall below the lower one, which std::clamp
    // requires. In an area from 0 to 1920, a window 400 wide at x 1800 moves to 1520.
    r.x = std::clamp(r.x, area.x, area.x + area.width - r.width);
    r.y = std::clamp(r.y, area.y, area.y + area.height - r.height);
    return r;
}

wxRect FitRectOntoAreas(const wxRect& rect, const std::vector<wxRect>& areas)
{
    if (areas.empty())
        return rect;
    const wxPoint centre(rect.x + rect.width / 2, rect.y + rect.height / 2);
    auto chosen = std::find_if(areas.begin(), areas.end(), [&](const wxRect& area) { return area.Contains(centre); });
    if (chosen == areas.end()) {
        chosen = areas.begin();
        // Without an area holding the centre, the largest overlap wins. The comparison is strict,
        // so a tie keeps the earlier area, and no overlap at all keeps the first.
        long best = 0;
        for (auto it = areas.begin(); it != areas.end(); ++it) {
            const wxRect overlap = rect.Intersect(*it);
            const long area = overlap.IsEmpty() ? 0 : static_cast<long>(overlap.width) * overlap.height;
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
        // The primary display goes to the front because FitRectOntoAreas falls back to the first
        // area.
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
