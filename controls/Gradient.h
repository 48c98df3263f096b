#pragma once
// Colour steps and the gradients behind dialogs and charts.
#include <wx/colour.h>

class wxDC;

namespace vr {

// The menu kit's colour steps: each channel raised by `fraction` of its distance to 255, or
// lowered by `fraction` of itself, fractions dropped.
wxColour LightenColor(const wxColour& colour, double fraction);
wxColour DarkenColor(const wxColour& colour, double fraction);
// A gradient over (left, top) - (right, bottom) from the colour lightened by 0.75 to the colour
// darkened by 0.05, top to bottom when vertical, else left to right.
bool DrawGradientRect(wxDC& dc, int left, int top, int right, int bottom, const wxColour& colour,
                      bool vertical);
// The dialog background: the gradient of RGB(204, 221, 230) over the whole size.
void DrawGradientBackground(wxDC& dc, int width, int height);

} // namespace vr
