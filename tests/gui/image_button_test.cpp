/*
 * Drives an image button with synthesized mouse events and direct calls, then judges it by the
 * pixels of its captured picture and by its state queries. The fixture builds a fresh frame with
 * one 60 by 30 button, and the fixed pixel coordinates in the tests rest on that size. Events go
 * straight to the button while the real pointer is parked near the screen's corner, so hover and
 * press come from the test alone. A picture shows the state at the moment of capture, so it has to
 * be taken between the events it is meant to tell apart.
 */
#include "controls/ImageButton.h"
#include "tests/gui/GuiTest.h"
#include "tests/gui/Pixels.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/uiaction.h>

using namespace vr;
using namespace vrtest;

namespace {

wxBitmap Square(const wxColour& colour, int size = 16)
{
    wxImage image(size, size);
    image.SetRGB(wxRect(0, 0, size, size), colour.Red(), colour.Green(), colour.Blue());
    return wxBitmap(image);
}

wxColour At(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Rebuilt from its three channels, the colour is opaque like those At returns, so the two compare
// by red, green and blue alone.
wxColour Sys(wxSystemColour index)
{
    const wxColour c = wxSystemSettings::GetColour(index);
    return wxColour(c.Red(), c.Green(), c.Blue());
}

// The columns and rows where the picture differs from the face colour (text and icons);
// `inset` 4 leaves out the border and the focus rectangle.
wxRect InkBounds(const wxImage& image, int inset)
{
    const wxColour face = Sys(wxSYS_COLOUR_BTNFACE);
    wxRect bounds;
    for (int y = inset; y < image.GetHeight() - inset; ++y)
        for (int x = inset; x < image.GetWidth() - inset; ++x)
            if (At(image, x, y) != face)
                bounds = bounds.IsEmpty() ? wxRect(x, y, 1, 1) : bounds.Union(wxRect(x, y, 1, 1));
    // Still empty when no pixel differs from the face, which is how the test of a cleared icon
    // recognises a bare button.
    return bounds;
}

// Two plain colours, so that one pixel tells which of a button's two pictures was drawn.
const wxColour kRed(220, 0, 0);
const wxColour kBlue(0, 0, 220);

class ImageButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxS("button"), wxPoint(60, 60), wxSize(300, 200));
        panel = new wxPanel(frame);
        // The frame owns the panel and the panel owns the button, so destroying the frame frees
        // all three.
        button = new CImageButton(panel, 100, wxString(), wxPoint(20, 20), wxSize(60, 30));
        button->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ++clicks; });
        frame->Show();
        ASSERT_TRUE(PumpUntilShown(frame));
        // A pointer left over the button by an earlier test would light it.
        wxUIActionSimulator().MouseMove(2, 2);
        PumpUntilPointerAt(wxPoint(2, 2));
    }
    void TearDown() override
    {
        // Destroy on a top-level window defers the deletion, so the events are pumped until the
        // frame is really gone.
        frame->Destroy();
        PumpUntilGone(frame);
    }
    wxImage Shot()
    {
        wxImage image = CaptureWindow(button, true);
        // A blank picture fails the test only if the button has a caption; without one, a button
        // with no icon is rightly blank. The checks are EXPECT because gtest's ASSERT cannot be
        // used in a function that returns a value.
        EXPECT_TRUE(BlankPictureReason(image).empty() || button->GetLabel().empty()) << BlankPictureReason(image);
        EXPECT_EQ(image.GetSize(), wxSize(60, 30));
        return image;
    }
    // Runs the button's handlers before returning, so its state can be checked on the next line.
    // The position is relative to the button: (10, 10) is on it, (200, 100) is off it. `leftDown`
    // is the button state the event carries, needed for a drag.
    void Mouse(wxEventType type, int x, int y, bool leftDown = false)
    {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(x, y));
        event.m_leftDown = leftDown;
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
    }

    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
    CImageButton* button = nullptr;
    int clicks = 0;
};

} // namespace

TEST_F(ImageButtonTest, IconWithoutCaptionIsCentredInsideTheBorder)
{
    button->SetIcon(Square(kRed));
    EXPECT_EQ(button->GetIconWidth(), 16);
    EXPECT_EQ(button->GetIconHeight(), 16);
    const wxImage image = Shot();
    ASSERT_TRUE(image.IsOk());
    // (60 - 16) / 2 and (30 - 16) / 2.
    EXPECT_EQ(InkBounds(image, 4), wxRect(22, 7, 16, 16));
    EXPECT_EQ(At(image, 22, 7), kRed);
    // The icon's last pixel: 22 + 16 - 1 = 37 across and 7 + 16 - 1 = 22 down.
    EXPECT_EQ(At(image, 37, 22), kRed);
    EXPECT_EQ(At(image, 5, 15), Sys(wxSYS_COLOUR_BTNFACE));
    // Light left and top, dark bottom and right.
    EXPECT_EQ(At(image, 0, 15), Sys(wxSYS_COLOUR_BTNHIGHLIGHT));
    EXPECT_EQ(At(image, 30, 0), Sys(wxSYS_COLOUR_BTNHIGHLIGHT));
    EXPECT_EQ(At(image, 30, 29), Sys(wxSYS_COLOUR_BTNSHADOW));
    EXPECT_EQ(At(image, 59, 15), Sys(wxSYS_COLOUR_BTNSHADOW));
    EXPECT_TRUE(SaveScreenshot(image, wxS("image_button_icon.png")));
}

TEST_F(ImageButtonTest, WithoutBorderTheEdgeIsFace)
{
    button->SetDrawBorder(false);
    button->SetIcon(Square(kRed));
    const wxImage image = Shot();
    ASSERT_TRUE(image.IsOk());
    for (const wxPoint& p : {wxPoint(0, 15), wxPoint(30, 0), wxPoint(30, 29), wxPoint(59, 15)})
        EXPECT_EQ(At(image, p.x, p.y), Sys(wxSYS_COLOUR_BTNFACE)) << p.x << "," << p.y;
}

TEST_F(ImageButtonTest, PressedMovesTheIconAndSwapsTheBorder)
{
    // The first picture is for hover and press, the second for rest.
    button->SetIcon(Square(kBlue), Square(kRed));
    Mouse(wxEVT_LEFT_DOWN, 10, 10, true);
    EXPECT_TRUE(button->IsPressed());
    const wxImage pressed = Shot();
    ASSERT_TRUE(pressed.IsOk());
    // The hover picture, one pixel right and down.
    EXPECT_EQ(InkBounds(pressed, 4), wxRect(23, 8, 16, 16));
    EXPECT_EQ(At(pressed, 23, 8), kBlue);
    EXPECT_EQ(At(pressed, 0, 15), Sys(wxSYS_COLOUR_BTNSHADOW));
    EXPECT_EQ(At(pressed, 59, 15), Sys(wxSYS_COLOUR_BTNHIGHLIGHT));
    // Released on the button, so the press counts as one click and the capture is given up.
    Mouse(wxEVT_LEFT_UP, 10, 10);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->HasCapture());
}

TEST_F(ImageButtonTest, HoverChangesOnlyTheIcon)
{
    button->SetIcon(Square(kBlue), Square(kRed));
    // (30, 15) lies inside the centred icon, which covers x 22 to 37 and y 7 to 22.
    EXPECT_EQ(At(Shot(), 30, 15), kRed);
    Mouse(wxEVT_ENTER_WINDOW, 10, 10);
    Mouse(wxEVT_MOTION, 10, 10);
    EXPECT_TRUE(button->IsHover());
    const wxImage hover = Shot();
    EXPECT_EQ(At(hover, 30, 15), kBlue);
    EXPECT_EQ(At(hover, 5, 15), Sys(wxSYS_COLOUR_BTNFACE));
    Mouse(wxEVT_LEAVE_WINDOW, 100, 100);
    EXPECT_FALSE(button->IsHover());
    EXPECT_EQ(At(Shot(), 30, 15), kRed);

    // One picture serves both states.
    button->SetIcon(Square(kBlue));
    Mouse(wxEVT_ENTER_WINDOW, 10, 10);
    EXPECT_EQ(At(Shot(), 30, 15), kBlue);
    Mouse(wxEVT_LEAVE_WINDOW, 100, 100);
    EXPECT_EQ(At(Shot(), 30, 15), kBlue);

    button->ClearIcon();
    EXPECT_EQ(button->GetIconWidth(), 0);
    // With neither caption nor icon, nothing but face colour may remain inside the border.
    EXPECT_TRUE(InkBounds(Shot(), 4).IsEmpty());
}

TEST_F(ImageButtonTest, CaptionIsCentredAndMovesRightOfTheIcon)
{
    button->SetLabel(wxS("&OK"));
    const wxImage plain = Shot();
    ASSERT_TRUE(plain.IsOk());
    const wxRect text = InkBounds(plain, 4);
    ASSERT_FALSE(text.IsEmpty());
    // Glyphs sit inside their cell: centred to within a few pixels.
    EXPECT_NEAR(text.x + text.width / 2.0, 30, 3);
    EXPECT_NEAR(text.y + text.height / 2.0, 15, 4);

    button->SetIcon(Square(kRed));
    const wxImage withIcon = Shot();
    // Beside a caption the icon starts at x = 3 instead of 22, while its top stays at 7; the pixel
    // to its left is still face.
    EXPECT_EQ(At(withIcon, 3, 7), kRed);
    EXPECT_EQ(At(withIcon, 2, 7), Sys(wxSYS_COLOUR_BTNFACE));
    // The text centres in what is right of the icon: (22 + 60) / 2.
    const wxRect shifted = InkBounds(withIcon.GetSubImage(wxRect(22, 4, 34, 22)), 0);
    // The cut-out begins at x = 22, past the icon's last column 18, so 22 is added back to get
    // button coordinates. It ends at x = 55 and y = 25, leaving out the same 4 pixel margin as
    // above, hence the inset of 0.
    EXPECT_NEAR(22 + shifted.x + shifted.width / 2.0, 41, 3);
    EXPECT_TRUE(SaveScreenshot(withIcon, wxS("image_button_caption.png")));
}

TEST_F(ImageButtonTest, OwnDisableGreysIconAndCaption)
{
    button->SetLabel(wxS("Go"));
    button->SetIcon(Square(kRed));
    const wxImage enabled = Shot();
    // This area, x 25 to 54, holds caption but no icon, so the comparison below concerns the text
    // alone.
    const int enabledInk = DarkestGrey(enabled, wxRect(25, 5, 30, 20));
    button->EnableWindow(false);
    EXPECT_TRUE(button->HasDisabledLook());
    EXPECT_FALSE(button->IsEnabled());
    const wxImage disabled = Shot();
    const wxColour icon = At(disabled, 10, 15);
    EXPECT_NE(icon, kRed);
    // Equal channels mean a grey, whatever its brightness.
    EXPECT_EQ(icon.Red(), icon.Green());
    EXPECT_EQ(icon.Green(), icon.Blue());
    EXPECT_GT(DarkestGrey(disabled, wxRect(25, 5, 30, 20)), enabledInk);

    // The look stays after a plain enable, until enabled through the button again.
    button->Enable(true);
    EXPECT_NE(At(Shot(), 10, 15), kRed);
    button->EnableWindow(true);
    EXPECT_EQ(At(Shot(), 10, 15), kRed);
}

TEST_F(ImageButtonTest, DoubleClickGivesTwoClicks)
{
    Mouse(wxEVT_LEFT_DOWN, 10, 10, true);
    Mouse(wxEVT_LEFT_UP, 10, 10);
    // wx reports the second press of a double click as LEFT_DCLICK in place of LEFT_DOWN; a button
    // that handled only LEFT_DOWN would lose the second click.
    Mouse(wxEVT_LEFT_DCLICK, 10, 10, true);
    Mouse(wxEVT_LEFT_UP, 10, 10);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ImageButtonTest, CaptureHeldOffTheButtonUntilRelease)
{
    button->SetIcon(Square(kBlue), Square(kRed));
    Mouse(wxEVT_LEFT_DOWN, 10, 10, true);
    // Dragged off with the left button still down: the capture stays so that the release is still
    // received, but hover ends. The icon is then back at its resting corner (22, 7); drawn
    // pressed, it would start at (23, 8).
    Mouse(wxEVT_MOTION, 200, 100, true);
    EXPECT_TRUE(button->HasCapture());
    EXPECT_FALSE(button->IsHover());
    // Not drawn pressed while the pointer is away.
    EXPECT_EQ(At(Shot(), 22, 7), kRed);
    // A release off the button ends the capture without a click.
    Mouse(wxEVT_LEFT_UP, 200, 100);
    EXPECT_FALSE(button->HasCapture());
    EXPECT_EQ(clicks, 0);
}

TEST_F(ImageButtonTest, TooltipFollowsActivation)
{
    // A null text leaves the button without a tooltip, and so does a text passed with false; the
    // same text with the default argument sets it.
    button->SetTooltipText(nullptr);
    EXPECT_EQ(button->GetToolTip(), nullptr);
    const wxString tip = wxS("Next record");
    button->SetTooltipText(&tip, false);
    EXPECT_EQ(button->GetToolTip(), nullptr);
    button->SetTooltipText(&tip);
    ASSERT_NE(button->GetToolTip(), nullptr);
    EXPECT_EQ(button->GetToolTipText(), tip);
}
