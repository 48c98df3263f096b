// The status bar that sizes its panes to their texts: the window kept over its stretch pane
// (the progress bar while a collection loads) never gets a negative size, which GTK refuses
// with a critical message and pixman reports on stderr, while the bar is still too small.
#include "controls/AutoSizeStatusBar.h"
#include "tests/gui/GuiTest.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/gauge.h>

using namespace vr;
using namespace vrtest;

TEST(StatusBarOverlay, FollowsTheStretchPaneAndNeverGoesNegative)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("Status"), wxPoint(40, 40), wxSize(500, 200));
    auto* bar = new CAutoSizeStatusBar(frame);
    bar->SetFieldsCount(3);
    frame->SetStatusBar(bar);
    bar->SetStatusText(wxS("Collectibles: 1234"), 1);
    bar->SetStatusText(wxS("NUM"), 2);
    auto* gauge = new wxGauge(bar, wxID_ANY, 100);
    const int criticals = GtkCriticalCount();
    struct Case
    {
        const char* what;
        wxSize bar;
    };
    // a bar narrower than its fixed panes, and one of no height, as GTK has it at first
    const Case cases[] = {{"narrow", wxSize(40, 22)}, {"flat", wxSize(400, 1)}, {"nothing", wxSize(1, 1)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bar->SetSize(c.bar);
        bar->SetStretchOverlay(gauge);
        EXPECT_GE(gauge->GetSize().x, 0);
        EXPECT_GE(gauge->GetSize().y, 0);
    }
    frame->Show();
    ASSERT_TRUE(PumpUntilShown(frame));
    // the bar at the size a frame gives it
    bar->SetSize(wxSize(500, 24));
    Pump(100);
    bar->PlaceStretchOverlay();
    wxRect pane;
    ASSERT_TRUE(bar->GetFieldRect(0, pane));
    EXPECT_EQ(gauge->GetRect(), pane) << "once the bar has its size the overlay covers the pane";
    EXPECT_GT(pane.width, 100);
    EXPECT_EQ(GtkCriticalCount(), criticals);
    frame->Destroy();
    Pump(30);
}
