/*
 * Computes lighter and darker shades channel by channel and fills rectangles with a gradient
 * between two shades of one colour. DrawGradientBackground is DrawGradientRect with a fixed
 * colour, from top to bottom.
 */
#include "controls/Gradient.h"

#include <wx/dc.h>

namespace vr {

namespace {
// The fraction must lie within 0 to 1 for the result to fit a channel: 204 with 0.75 is 204 +
// 38.25, cut to 242.
unsigned char Lighter(unsigned char c, double fraction)
{
    return static_cast<unsigned char>(c + (255 - c) * fraction);
}
unsigned char Darker(unsigned char c, double fraction)
{
    return static_cast<unsigned char>(c - c * fraction);
}
} // namespace

wxColour LightenColor(const wxColour& colour, double fraction)
{
    return wxColour(Lighter(colour.Red(), fraction), Lighter(colour.Green(), fraction),
                    Lighter(colour.Blue(), fraction));
}

wxColour DarkenColor(const wxColour& colour, double fraction)
{
    return wxColour(Darker(colour.Red(), fraction), Darker(colour.Green(), fraction),
                    Darker(colour.Blue(), fraction));
}

bool DrawGradientRect(wxDC& dc, int left, int top, int right, int bottom, const wxColour& colour,
                      bool vertical)
{
    // Right and bottom lie just outside the filled area, so a width and height can be passed for
    // them when left and top are 0.
    const wxRect rect(left, top, right - left, bottom - top);
    dc.GradientFillLinear(rect, LightenColor(colour, 0.75), DarkenColor(colour, 0.05),
                          vertical ? wxSOUTH : wxEAST);
    return true;
}

void DrawGradientBackground(wxDC& dc, int width, int height)
{
    DrawGradientRect(dc, 0, 0, width, height, wxColour(204, 221, 230), true);
}

} // namespace vr
