/*
 * A bar 5 pixels high divides an area between an upper and a lower pane, and these tests pin down
 * the arithmetic of that division. The fixture creates the area 200 high; a test then usually sets
 * a position or a share and calls SizeTo for the height it needs. Positions are counted from the
 * top of the area, so the lower pane starts at the split position plus 5. Dragging is driven both
 * through the control's methods and with a simulated mouse.
 */
#include "controls/SplitPaneStatic.h"
#include "tests/gui/GuiTest.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

using namespace vr;
using namespace vrtest;

namespace {

// Two panes stacked in an area 600 pixels high, at least 80 pixels each.
class SplitPaneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxS("split"), wxPoint(50, 50), wxSize(400, 700));
        split = new CSplitPaneStatic;
        ASSERT_TRUE(split->Create(frame, wxID_ANY, wxPoint(0, 0), wxSize(400, 200)));
        upper = new wxPanel(split);
        lower = new wxPanel(split);
        split->SetPanes(upper, lower);
        split->SetMinimumSizes(80, 80);
        frame->Show();
        PumpUntilShown(frame);
    }
    void TearDown() override
    {
        frame->Destroy();
        PumpUntilGone(frame);
    }
    void SizeTo(int height)
    {
        split->SetSize(0, 0, 400, height);
        PumpUntilSettled();
    }

    wxFrame* frame = nullptr;
    CSplitPaneStatic* split = nullptr;
    wxPanel* upper = nullptr;
    wxPanel* lower = nullptr;
};

} // namespace

TEST_F(SplitPaneTest, FirstSizePutsTheBarInTheMiddle)
{
    split->SetSplitPos(-1);
    SizeTo(600);
    EXPECT_EQ(split->GetSplitPos(), 300);
    EXPECT_EQ(upper->GetSize().y, 300);
    EXPECT_EQ(split->GetGrip()->GetPosition().y, 300);
    // The middle is taken of all 600 pixels, not of the 595 beside the bar: the lower pane starts
    // at 300 + 5 and gets 600 - 305 = 295.
    EXPECT_EQ(lower->GetPosition().y, 305);
    EXPECT_EQ(lower->GetSize().y, 295);
}

TEST_F(SplitPaneTest, DraggingStopsAtTheMinimumSizes)
{
    split->SetSplitPos(200);
    SizeTo(600);
    struct Case
    {
        int toY;
        int split;
    };
    // The upper limit is 600 - 80 = 520, counted from the top of the bar, and the lower limit is
    // 80. The last case lies between them and leaves the bar at 250 for the mouse part.
    for (const Case& c : {Case{550, 520}, Case{10, 80}, Case{250, 250}}) {
        split->BeginDrag(0);
        split->DragTo(c.toY);
        split->EndDrag();
        EXPECT_EQ(split->GetSplitPos(), c.split) << c.toY;
        EXPECT_EQ(upper->GetSize().y, c.split);
    }

    // and with the mouse on the bar itself
    const wxRect bar = split->GetGrip()->GetScreenRect();
    wxUIActionSimulator sim;
    sim.MouseMove(bar.x + 50, bar.y + 2);
    PumpUntilPointerAt(wxPoint(bar.x + 50, bar.y + 2));
    sim.MouseDown();
    PumpUntilSettled();
    // Waiting for the pointer after each step of 20 lets the drag follow a path rather than one
    // jump.
    for (int dy = 20; dy <= 100; dy += 20) {
        sim.MouseMove(bar.x + 50, bar.y + 2 + dy);
        PumpUntilPointerAt(wxPoint(bar.x + 50, bar.y + 2 + dy));
    }
    {
        // The watch has to exist before the button is released, or it could miss the event it
        // waits for.
        InputWatch clicked;
        sim.MouseUp();
        clicked.WaitForButtonUp();
    }
    // The bar was gripped 2 pixels below its top and moves by the pointer's distance: 250 + 100 =
    // 350.
    EXPECT_EQ(split->GetSplitPos(), 350);
    EXPECT_FALSE(split->IsDragging());
}

TEST_F(SplitPaneTest, OnePaneTakesTheWholeAreaAndTheSplitReturns)
{
    split->SetSplitPos(220);
    SizeTo(600);
    split->ShowPanes(true, false);
    split->ApplyPaneVisibility();
    EXPECT_TRUE(upper->IsShown());
    EXPECT_FALSE(lower->IsShown());
    EXPECT_FALSE(split->GetGrip()->IsShown());
    EXPECT_EQ(upper->GetSize().y, 600);

    split->ShowPanes(false, true);
    split->ApplyPaneVisibility();
    EXPECT_FALSE(upper->IsShown());
    EXPECT_EQ(lower->GetSize().y, 600);

    split->ShowPanes(true, true);
    split->ApplyPaneVisibility();
    EXPECT_TRUE(split->GetGrip()->IsShown());
    // The position of 220 outlives both single-pane layouts, though no test step sets it again.
    EXPECT_EQ(upper->GetSize().y, 220);
    EXPECT_EQ(lower->GetPosition().y, 225);
}

TEST_F(SplitPaneTest, TheLowerPaneKeepsItsShareAsTheAreaChanges)
{
    SizeTo(605);
    split->SetLowerShare(250);
    // of the 600 pixels beside the bar: 150 below, 450 above
    EXPECT_EQ(upper->GetSize().y, 450);
    EXPECT_EQ(lower->GetSize().y, 150);
    // Beside the bar, 1005 leaves 1000 pixels and the upper pane gets 750. At 205 a quarter of 200
    // would be 50, under the minimum, so the upper pane ends at 205 - 80 = 125. The final 605
    // shows that this limit did not alter the stored share.
    struct Case
    {
        int height;
        int upper;
    };
    // the share holds as the area grows and shrinks; the minimum of the lower pane still wins
    for (const Case& c : {Case{1005, 750}, Case{405, 300}, Case{205, 125}, Case{605, 450}}) {
        SizeTo(c.height);
        EXPECT_EQ(upper->GetSize().y, c.upper) << c.height;
    }

    // a drag sets the share: the bar moved up to 300 leaves the lower pane half the room
    split->BeginDrag(0);
    split->DragTo(300);
    split->EndDrag();
    // Shares are in thousandths: 300 of the 600 pixels beside the bar make 500.
    EXPECT_EQ(split->GetLowerShare(), 500);
    SizeTo(1005);
    EXPECT_EQ(upper->GetSize().y, 500);
    EXPECT_EQ(lower->GetSize().y, 500);

    // -1 keeps the split in pixels again
    split->SetLowerShare(-1);
    SizeTo(605);
    EXPECT_EQ(upper->GetSize().y, 500);
}
