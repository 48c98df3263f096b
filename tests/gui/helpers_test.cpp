/*
 * Checks the window helpers for edge snapping, dragging a window by its body, the background
 * gradient and fitting stored rectangles onto displays. The geometry tests pass plain rectangles
 * and compare the results with worked tables, while the drag tests show real frames and send
 * simulated pointer input, waiting for each event to take effect before the next. Snapping and
 * body dragging obey settings, so their tests run on a fixture that gives the shared settings
 * store a file of its own. The fitting and start-up tests need no settings and stand outside it.
 */
#include "base/AppContext.h"
#include "base/SettingsStore.h"
#include "controls/WindowHelpers.h"
#include "mainwnd/FrameHost.h"
#include "tests/common/TestUtil.h"
#include "tests/gui/GuiTest.h"

#include <gtest/gtest.h>
#include <limits>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

using namespace vr;

namespace {

class HelpersTest : public ::testing::Test
{
protected:
    // The store is one object for the whole process, so it is pointed at a file in the test's
    // folder before a test writes DlgSnap or DlgEnhDrag.
    void SetUp() override { CSettingsStore::Get().Configure(true, dir.File(wxS("settings.ini"))); }
    // Undoes SetUp while dir still exists, as members are destroyed after TearDown.
    void TearDown() override { CSettingsStore::Get().Configure(false, wxString()); }
    vrtest::TempDir dir;
};

} // namespace

TEST_F(HelpersTest, SnapsWithinTwentyPixelsOfTheWorkAreaEdges)
{
    const wxRect area(0, 0, 1280, 1000);
    struct Case
    {
        wxPoint at;
        wxPoint snapped;
    };
    // An edge snaps when it is less than 20 pixels away on either side: 19 and -19 go to 0, 20 and
    // -20 stay. Right and bottom edges count too: x 865 plus width 400 ends at 1265, 15 short of
    // 1280, so x becomes 880, while 860 ends exactly 20 short and stays. The axes snap
    // independently, as {10, 695} shows.
    const Case cases[] = {
        {{15, 300}, {0, 300}},       {{20, 300}, {20, 300}},     {{-19, 300}, {0, 300}},
        {{-20, 300}, {-20, 300}},    {{865, 300}, {880, 300}},   {{860, 300}, {860, 300}},
        {{300, 19}, {300, 0}},       {{300, 690}, {300, 700}},   {{300, 715}, {300, 700}},
        {{10, 695}, {0, 700}},       {{500, 500}, {500, 500}},
    };
    for (const Case& c : cases) {
        const wxRect r = SnapRectToWorkArea(wxRect(c.at, wxSize(400, 300)), area);
        EXPECT_EQ(r.GetPosition(), c.snapped) << c.at.x << "," << c.at.y;
        EXPECT_EQ(r.GetSize(), wxSize(400, 300));
    }
    // With DlgSnap at 0 even a rectangle 15 pixels from both edges keeps its place.
    WriteSettingInt(wxS("Settings"), wxS("DlgSnap"), 0);
    EXPECT_EQ(SnapRectToWorkArea(wxRect(15, 15, 400, 300), area), wxRect(15, 15, 400, 300));
}

TEST_F(HelpersTest, DragByTheBodyFollowsTheSetting)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("drag"), wxPoint(100, 100), wxSize(300, 200));
    frame->Show();
    vrtest::PumpUntilShown(frame);
    const wxPoint inside = frame->ClientToScreen(wxPoint(10, 10));
    EXPECT_EQ(EnhancedDragHitTest(frame, inside), 2);
    // Client x -5 lies left of the client area, where the body drag does not apply.
    EXPECT_EQ(EnhancedDragHitTest(frame, frame->ClientToScreen(wxPoint(-5, 10))), 0);
    // The setting is read at each hit test, so the same point and frame now give 0.
    WriteSettingInt(wxS("Settings"), wxS("DlgEnhDrag"), 0);
    EXPECT_EQ(EnhancedDragHitTest(frame, inside), 0);
    frame->Destroy();
    // Destroy only schedules the deletion of a top-level window; pumping lets it happen before the
    // test ends.
    vrtest::PumpUntilGone(frame);
}

TEST_F(HelpersTest, DraggingTheBodyMovesTheWindowAndSnaps)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("drag"), wxPoint(300, 300), wxSize(300, 200));
    EnableEnhancedDrag(frame);
    frame->Show();
    vrtest::PumpUntilShown(frame);
    vrtest::PumpUntilSettled();
    const wxPoint start = frame->GetPosition();
    const wxPoint grip = frame->ClientToScreen(wxPoint(20, 20));
    // each step handled before the next: the drag reads where the pointer is when it handles one
    wxUIActionSimulator sim;
    sim.MouseMove(grip);
    vrtest::PumpUntilPointerAt(grip);
    sim.MouseDown();
    // The capture shows that the press was handled; a move sent earlier might not count as part of
    // the drag.
    vrtest::PumpUntil([frame] { return frame->HasCapture(); });
    for (int step = 1; step <= 4; ++step) {
        sim.MouseMove(grip + wxPoint(10 * step, 5 * step));
        vrtest::PumpUntil([&] { return frame->GetPosition() == start + wxPoint(10 * step, 5 * step); });
    }
    {
        // The watch is in place before the release, and the position is read after the release has
        // arrived.
        vrtest::InputWatch released;
        sim.MouseUp();
        released.WaitForButtonUp();
    }
    EXPECT_EQ(frame->GetPosition(), start + wxPoint(40, 20));

    // Near the left edge of the work area it lands on the edge.
    const wxRect area = wxDisplay().GetClientArea();
    const wxPoint from = frame->ClientToScreen(wxPoint(20, 20));
    sim.MouseMove(from);
    vrtest::PumpUntilPointerAt(from);
    sim.MouseDown();
    vrtest::PumpUntil([frame] { return frame->HasCapture(); });
    // Moves the pointer so that the unsnapped frame would sit 12 pixels from the edge, within
    // snapping range. With the area at 0 and the frame at 340, the pointer goes 328 left and the
    // frame lands on 0, not 12.
    sim.MouseMove(from - wxPoint(frame->GetPosition().x - area.x - 12, 0));
    vrtest::PumpUntil([&] { return frame->GetPosition().x == area.x; });
    {
        vrtest::InputWatch released;
        sim.MouseUp();
        released.WaitForButtonUp();
    }
    EXPECT_EQ(frame->GetPosition().x, area.x);
    frame->Destroy();
    vrtest::PumpUntilGone(frame);
}

TEST_F(HelpersTest, GradientBackgroundRunsFromLightToDark)
{
    // Lightening moves each channel towards 255 by the given share and drops the fraction: 204 +
    // 51 * 0.75 = 242.25 gives 242. Darkening scales towards 0: 204 * 0.95 = 193.8 gives 193.
    EXPECT_EQ(LightenColor(wxColour(204, 221, 230), 0.75), wxColour(242, 246, 248));
    EXPECT_EQ(DarkenColor(wxColour(204, 221, 230), 0.05), wxColour(193, 209, 218));

    wxBitmap bitmap(20, 100);
    {
        // The inner scope ends the DC, which releases the bitmap before it is converted to an
        // image.
        wxMemoryDC dc(bitmap);
        DrawGradientBackground(dc, 20, 100);
    }
    const wxImage image = bitmap.ConvertToImage();
    auto near = [](int a, int b) { return std::abs(a - b) <= 2; };
    // The first and last rows must match the lightened and darkened colours above, give or take 2
    // per channel.
    EXPECT_TRUE(near(image.GetRed(10, 0), 242) && near(image.GetGreen(10, 0), 246) && near(image.GetBlue(10, 0), 248));
    EXPECT_TRUE(near(image.GetRed(10, 99), 193) && near(image.GetGreen(10, 99), 209) && near(image.GetBlue(10, 99), 218));
    EXPECT_GT(image.GetRed(10, 20), image.GetRed(10, 80));
}

TEST(WindowHelpers, StoredRectanglesAreFittedIntoTheArea)
{
    const wxRect area(0, 0, 1280, 1000);
    // Size is cut to the area first, then the position is moved inside: x 5000 with width 800
    // becomes 1280 - 800 = 480, and y -300 becomes 0.
    const std::pair<wxRect, wxRect> cases[] = {
        {{100, 100, 800, 600}, {100, 100, 800, 600}},
        {{5000, -300, 800, 600}, {480, 0, 800, 600}},
        {{-900, 900, 800, 600}, {0, 400, 800, 600}},
        {{10, 10, 3000, 2000}, {0, 0, 1280, 1000}},
        {{700, 500, 800, 600}, {480, 400, 800, 600}},
    };
    for (const auto& [stored, fitted] : cases)
        EXPECT_EQ(FitRectIntoArea(stored, area), fitted) << stored.x << "," << stored.y;
}

TEST(WindowHelpers, RectanglesOfAnyStoredNumbersAreFittedWithoutOverflow)
{
    // two displays side by side; the primary one first
    const std::vector<wxRect> areas = {{0, 0, 1280, 1000}, {1280, 0, 1024, 768}};
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // Centring uses the first area: width 400 gives (1280 - 400) / 2 = 440. One absurd coordinate
    // is enough to recentre both, as {100, kMin} shows. Adding kMax to x 1300 would overflow an
    // int, yet that rectangle must still be matched to the second display and cut to its 1024 x
    // 768.
    const std::pair<wxRect, wxRect> cases[] = {
        // places no display has count as none: the middle of the primary display
        {{kMax, 100, 400, 300}, {440, 350, 400, 300}},
        {{kMin, kMin, kMin, kMin}, {640, 500, 0, 0}},
        {{kMax, kMax, kMax, kMax}, {0, 0, 1280, 1000}},
        {{100, kMin, 800, 600}, {240, 200, 800, 600}},
        // sizes past an int's end from a sane place
        {{1300, 10, kMax, kMax}, {1280, 0, 1024, 768}},
        {{-100, -100, kMax, 500}, {0, 0, 1280, 500}},
        // far off but not absurd: onto the primary display, as a display taken away leaves it
        {{1000000, 0, 800, 600}, {480, 0, 800, 600}},
        // a real place on the second display stays there
        {{1400, 100, 800, 600}, {1400, 100, 800, 600}},
    };
    for (const auto& [stored, fitted] : cases) {
        const wxRect result = FitRectOntoAreas(stored, areas);
        EXPECT_EQ(result, fitted) << stored.x << "," << stored.y << " " << stored.width << "x" << stored.height
                                  << " -> " << result.x << "," << result.y << " " << result.width << "x"
                                  << result.height;
    }
}

TEST(WindowHelpers, NoMainViewWhileStartingUp)
{
    AppContext().startingUp = true;
    EXPECT_EQ(GetMainView(), nullptr);
    // The flag is shared by the process, so it is cleared for later tests; EXPECT_EQ does not
    // return on failure, so this line still runs.
    AppContext().startingUp = false;
}
