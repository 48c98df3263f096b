#pragma once
// Reading painted pixels back in the control tests, and a picture to paint.
#include <wx/dcmemory.h>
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

// A picture for the coins: a coloured disc on a light ground.
inline wxString WriteCoinPicture(const wxString& path)
{
    wxBitmap bitmap(240, 160);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(wxColour(235, 230, 215)));
        dc.Clear();
        dc.SetBrush(wxBrush(wxColour(190, 140, 60)));
        dc.SetPen(wxPen(wxColour(120, 80, 30), 4));
        dc.DrawCircle(120, 80, 64);
        dc.SetTextForeground(wxColour(90, 60, 20));
        dc.DrawText(wxS("10 Kc"), 100, 72);
    }
    bitmap.ConvertToImage().SaveFile(path, wxBITMAP_TYPE_PNG);
    return path;
}

} // namespace vrtest
