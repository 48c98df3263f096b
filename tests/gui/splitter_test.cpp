/*
 * A splitter whose upper row has a set height, or is closed altogether, is tested here inside a
 * real frame. SetUpperRow takes the ideal height first and the minimum second, and RecalcLayout
 * puts a changed pair into effect. The tests cover opening and closing the row, switching off the
 * bar as a handle, and growing the frame.
 */
#include "controls/ThinSplitterWnd.h"
#include "tests/gui/GuiTest.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>

using namespace vr;

namespace {

class SplitterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxS("splitter"), wxPoint(50, 50), wxSize(500, 400));
        splitter = new CThinSplitterWnd(frame);
        upper = new wxPanel(splitter);
        lower = new wxPanel(splitter);
        // The heights are given before the panes, so the first layout already opens the row at 50.
        splitter->SetUpperRow(50, 50);
        splitter->SetPanes(upper, lower);
        frame->Show();
        vrtest::PumpUntilShown(frame);
        vrtest::PumpUntilSettled();
    }
    void TearDown() override
    {
        frame->Destroy();
        vrtest::PumpUntilGone(frame);
    }

    wxFrame* frame = nullptr;
    CThinSplitterWnd* splitter = nullptr;
    wxPanel* upper = nullptr;
    wxPanel* lower = nullptr;
};

} // namespace

TEST_F(SplitterTest, UpperRowOpensAndCloses)
{
    EXPECT_TRUE(splitter->IsSplit());
    EXPECT_EQ(splitter->GetUpperRowHeight(), 50);
    EXPECT_EQ(upper->GetSize().GetHeight(), 50);

    // An ideal height of 0 closes the row: the upper pane is hidden and the split is undone, not
    // just made flat.
    splitter->SetUpperRow(0, 0);
    splitter->RecalcLayout();
    vrtest::PumpUntilSettled();
    EXPECT_FALSE(splitter->IsSplit());
    EXPECT_EQ(splitter->GetUpperRowHeight(), 0);
    EXPECT_FALSE(upper->IsShown());
    // The lower pane fills the splitter inside its frame.
    EXPECT_EQ(lower->GetSize(), splitter->GetClientSize());

    // An ideal height below the minimum keeps the row closed.
    splitter->SetUpperRow(30, 50);
    splitter->RecalcLayout();
    EXPECT_FALSE(splitter->IsSplit());

    splitter->SetUpperRow(80, 50);
    splitter->RecalcLayout();
    vrtest::PumpUntilSettled();
    EXPECT_TRUE(splitter->IsSplit());
    EXPECT_EQ(splitter->GetUpperRowHeight(), 80);
}

TEST_F(SplitterTest, WithoutTrackingTheBarIsNoHandle)
{
    // Half the sash size is added to aim at the middle of the bar, so the hit does not depend on
    // its edges.
    const int barY = splitter->GetSashPosition() + splitter->GetSashSize() / 2;
    EXPECT_TRUE(splitter->SashHitTest(100, barY));
    splitter->SetTrackingAllowed(false);
    EXPECT_FALSE(splitter->SashHitTest(100, barY));
    splitter->SetTrackingAllowed(true);
    EXPECT_TRUE(splitter->SashHitTest(100, barY));
}

TEST_F(SplitterTest, UpperRowKeepsItsHeightWhenTheFrameGrows)
{
    // The frame grows from 400 to 700 in height, and all the added room has to go to the lower
    // pane.
    frame->SetSize(wxSize(600, 700));
    vrtest::PumpUntilSettled();
    EXPECT_EQ(splitter->GetUpperRowHeight(), 50);
}
