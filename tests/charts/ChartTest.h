#pragma once
// What the chart tests share: a shown frame to hold a chart, pixels read back, and a chart menu
// host that counts instead of showing.
#include "controls/ChartWnd.h"
#include "tests/gui/GuiTest.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>

namespace vrtest {

inline wxColour PixelAt(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

inline wxString ColourText(const wxColour& colour)
{
    return wxString::Format(wxS("(%d, %d, %d)"), colour.Red(), colour.Green(), colour.Blue());
}

// How many pixels of the area have exactly the colour.
inline int CountColour(const wxImage& image, const wxRect& area, const wxColour& colour)
{
    int count = 0;
    const wxRect inside = area.Intersect(wxRect(0, 0, image.GetWidth(), image.GetHeight()));
    for (int y = inside.GetTop(); y <= inside.GetBottom(); ++y)
        for (int x = inside.GetLeft(); x <= inside.GetRight(); ++x)
            count += PixelAt(image, x, y) == colour;
    return count;
}

// Pixels in `area` within `tolerance` of `colour` in each channel: small text is drawn with
// smoothed edges, so few of its pixels, or none, have the colour exactly (it depends on the face).
inline int CountNearColour(const wxImage& image, const wxRect& area, const wxColour& colour, int tolerance)
{
    int count = 0;
    const wxRect inside = area.Intersect(wxRect(0, 0, image.GetWidth(), image.GetHeight()));
    for (int y = inside.GetTop(); y <= inside.GetBottom(); ++y)
        for (int x = inside.GetLeft(); x <= inside.GetRight(); ++x) {
            const wxColour pixel = PixelAt(image, x, y);
            count += std::abs(pixel.Red() - colour.Red()) <= tolerance &&
                     std::abs(pixel.Green() - colour.Green()) <= tolerance &&
                     std::abs(pixel.Blue() - colour.Blue()) <= tolerance;
        }
    return count;
}

// A frame on the screen for the chart under test; it goes with the test.
class ChartFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxS("chart"), wxPoint(30, 30), wxSize(700, 500));
        frame->Show();
        ASSERT_TRUE(PumpUntilShown(frame));
    }
    void TearDown() override
    {
        frame->Destroy();
        PumpUntilGone(frame);
    }
    // The chart as the memory bitmap gets it.
    static wxImage Rendered(const vr::CChartWnd& chart) { return chart.RenderBitmap().ConvertToImage(); }

    wxFrame* frame = nullptr;
};

// Counts the menus the charts ask for and shows none (no owner).
class CountingMenuHost : public vr::IChartMenuHost
{
public:
    CountingMenuHost() : m_previous(vr::GetChartMenuHost()) { vr::SetChartMenuHost(this); }
    ~CountingMenuHost() override { vr::SetChartMenuHost(m_previous); }
    CountingMenuHost(const CountingMenuHost&) = delete;
    CountingMenuHost& operator=(const CountingMenuHost&) = delete;

    wxMenu* LoadChartMenu() const override
    {
        ++loads;
        return new wxMenu;
    }
    wxWindow* GetChartMenuOwner() const override { return nullptr; }

    mutable int loads = 0;

private:
    vr::IChartMenuHost* m_previous;
};

// A right click on the window as the mouse gives it.
inline void RightClick(wxWindow* window, const wxPoint& at)
{
    wxMouseEvent event(wxEVT_RIGHT_DOWN);
    event.SetEventObject(window);
    event.SetPosition(at);
    event.m_rightDown = true;
    window->GetEventHandler()->ProcessEvent(event);
}

} // namespace vrtest
