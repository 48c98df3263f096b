#pragma once
// Small helpers that many windows share: the document's title on its frame, snapping to the work
// area and dragging by the body (the two dialog behaviours of the Settings dialog), the gradient
// behind dialogs (controls/Gradient.h), and fitting a stored window rectangle onto the screens
// there are now.
#include "controls/Gradient.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <vector>

class wxDC;
class wxTopLevelWindow;
class wxView;
class wxWindow;

namespace vr {

// The view's frame names the view's document: "name - Vandrel", and "*name - Vandrel" while it
// has unsaved changes. Every view of the document does it alike, since the document asks
// whichever view is first.
void ShowDocumentTitle(wxView& view);

// A window rectangle moved onto the work area's edges that it lies within 20 pixels of: the
// left edge, else the right; the top edge, else the bottom. Unchanged while "Settings"/"DlgSnap"
// (default 1) is 0.
constexpr int kSnapDistance = 20;
wxRect SnapRectToWorkArea(const wxRect& proposed, const wxRect& workArea);

// 2 (a caption hit: the point drags the window) when "Settings"/"DlgEnhDrag" (default 1) is on
// and the point lies in the window's client area, else 0.
int EnhancedDragHitTest(const wxWindow* window, const wxPoint& screenPoint);
// Lets the user drag the window by any point of its body that no child covers; the window
// snaps to the work area while it moves.
void EnableEnhancedDrag(wxTopLevelWindow* window);

// A stored window rectangle made to lie within an area: no larger than it, and moved inside.
wxRect FitRectIntoArea(const wxRect& rect, const wxRect& area);
// The same on the area the rectangle's centre lies in, else the one it overlaps most, else the
// first; unchanged without areas. A rectangle at a place no display has (IsSaneWindowPlace)
// goes to the middle of the first area.
wxRect FitRectOntoAreas(const wxRect& rect, const std::vector<wxRect>& areas);
// The work areas of the displays there are now, the primary one first.
std::vector<wxRect> DisplayWorkAreas();
// FitRectOntoAreas on those work areas.
wxRect FitRectOnDisplays(const wxRect& rect);

} // namespace vr
