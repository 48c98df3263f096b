#pragma once
// Reading painted pixels back in the control tests.
#include <wx/image.h>

#include <algorithm>

namespace vrtest {

// The darkest grey level (the mean of red, green and blue) in the area of the picture: how
// dark text and arrows are drawn.
inline int DarkestGrey(const wxImage& image, const wxRect& area)
{
    int darkest = 255;
    for (int y = area.GetTop(); y <= area.GetBottom(); ++y)
        for (int x = area.GetLeft(); x <= area.GetRight(); ++x)
            darkest = std::min(darkest, (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y)) / 3);
    return darkest;
}

} // namespace vrtest
