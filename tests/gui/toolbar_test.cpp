/*
 * Checks the toolbar's picture filters on single-pixel images and the toolbar control itself
 * inside a real frame. The picture tests build a 1x1 image, run a filter or a Make...Image
 * function with the mask colour, and read the pixel back. The button tests fill a CImageToolBar
 * through LoadImages, then query it by position or command id. Each button test creates its own
 * frame and destroys it at the end.
 */
#include "controls/ImageToolBar.h"
#include "tests/gui/GuiTest.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

using namespace vr;

namespace {

const wxColour kMask(1, 1, 1);

struct Rgb
{
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// Lets a failed expectation print the colour as "(r,g,b)" instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << "(" << c.r << "," << c.g << "," << c.b << ")"; }

wxImage Pixel(const Rgb& c)
{
    wxImage image(1, 1);
    image.SetRGB(0, 0, c.r, c.g, c.b);
    return image;
}

Rgb At(const wxImage& image) { return {image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0)}; }

} // namespace

TEST(ToolbarPictures, LightnessPassesOfTheNormalPicture)
{
    struct Case
    {
        Rgb in, first, second;
    };
    // Red has lightness 0.5; adding 0.04 at full saturation lifts the low channels to 0.08 * 255 =
    // 20.4, stored as 20. For the dark green only the green channel rises, 128 to 148 to 168.
    const Case cases[] = {
        {{255, 0, 0}, {255, 20, 20}, {255, 40, 40}},
        {{0, 128, 0}, {0, 148, 0}, {0, 168, 0}},
    };
    for (const Case& c : cases) {
        wxImage image = Pixel(c.in);
        ApplyLightnessFilter(image, 0.04f, kMask);
        EXPECT_EQ(At(image), c.first) << c.in;
        ApplyLightnessFilter(image, 0.04f, kMask);
        EXPECT_EQ(At(image), c.second) << c.in;
        // Ties the normal picture to exactly two passes of 0.04, starting again from the
        // unfiltered pixel.
        EXPECT_EQ(At(MakeNormalToolImage(Pixel(c.in), kMask)), c.second) << c.in;
    }
}

TEST(ToolbarPictures, MaskAndGreyPixelsStay)
{
    for (const Rgb& c : {Rgb{1, 1, 1}, Rgb{128, 128, 128}, Rgb{0, 0, 0}, Rgb{255, 255, 255}}) {
        EXPECT_EQ(At(MakeNormalToolImage(Pixel(c), kMask)), c) << c;
        EXPECT_EQ(At(MakeDisabledToolImage(Pixel(c), kMask)), c) << c;
    }
}

TEST(ToolbarPictures, DisabledPictureIsPaleGrey)
{
    const wxImage disabled = MakeDisabledToolImage(Pixel({200, 40, 40}), kMask);
    const Rgb c = At(disabled);
    EXPECT_EQ(c.r, c.g);
    // Equal channels alone would also pass for plain grey, so the next check sets a lower bound:
    // (600 + 240 + 40) / 10 = 88.
    EXPECT_EQ(c.g, c.b);
    // Lighter than the plain grey of the colour.
    EXPECT_GT(c.r, (3 * 200 + 6 * 40 + 40) / 10);

    wxImage grey = Pixel({10, 20, 30});
    ApplyGrayscaleFilter(grey, kMask);
    // Weights 3, 6 and 1 over 10 give (30 + 120 + 30) / 10 = 18.
    EXPECT_EQ(At(grey), (Rgb{18, 18, 18}));
}

TEST(ToolbarPictures, HlsOfPureColours)
{
    const CHlsColor red(255, 0, 0);
    EXPECT_FLOAT_EQ(red.GetLightness(), 0.5f);
    EXPECT_FLOAT_EQ(red.GetSaturation(), 1.0f);
    // Pure red reports its hue as 360, not 0, so code comparing hues must expect the upper end of
    // the circle.
    EXPECT_FLOAT_EQ(red.GetHue(), 360.0f);
    const CHlsColor blue(0, 0, 255);
    EXPECT_FLOAT_EQ(blue.GetHue(), 240.0f);
    CHlsColor white(255, 255, 255);
    // AddLightness returns false when the colour is already at the limit in the direction asked
    // for: white upwards, black downwards.
    EXPECT_FALSE(white.AddLightness(0.1f));
    CHlsColor black(0, 0, 0);
    EXPECT_FALSE(black.AddLightness(-0.1f));
}

TEST(ToolbarButtons, DeleteFromTheLastDown)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("toolbar"));
    auto* bar = new CImageToolBar(frame, wxID_ANY);
    std::vector<CToolBarButton> buttons;
    wxImage picture(32, 32);
    for (int i = 0; i < 12; ++i)
        buttons.push_back({100 + i, wxBitmap(picture), wxS("tip"), wxS("status")});
    bar->LoadImages(buttons);
    ASSERT_EQ(bar->GetToolsCount(), 12u);
    // The arguments are first position and count: positions 5 to 8 go, which hold ids 105 to 108.
    bar->DeleteButtons(5, 4);
    std::vector<int> ids;
    for (size_t i = 0; i < bar->GetToolsCount(); ++i)
        ids.push_back(bar->GetToolByPos(static_cast<int>(i))->GetId());
    EXPECT_EQ(ids, (std::vector<int>{100, 101, 102, 103, 104, 109, 110, 111}));
    // Counts past the end delete what there is.
    bar->DeleteButtons(6, 10);
    EXPECT_EQ(bar->GetToolsCount(), 6u);
    bar->SetCommandStyle(101, true);
    // True as the second argument disables the command, so the enabled state reads back inverted.
    EXPECT_FALSE(bar->GetToolEnabled(101));
    bar->SetCommandStyle(101, false);
    EXPECT_TRUE(bar->GetToolEnabled(101));
    frame->Destroy();
    // Destroy() on a top-level window defers the deletion, so events must run before the frame and
    // its child bar are gone.
    vrtest::PumpUntilGone(frame);
}

// The frame loads the table again at every change of node: the same picture gives the same
// made pictures, a new picture of a button gives new ones.
TEST(ToolbarButtons, LoadedAgainAButtonShowsItsCurrentPicture)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("toolbar"));
    auto* bar = new CImageToolBar(frame, wxID_ANY);
    const auto solid = [](unsigned char r, unsigned char g, unsigned char b) {
        wxImage image(32, 32);
        image.SetRGB(wxRect(0, 0, 32, 32), r, g, b);
        return wxBitmap(image);
    };
    std::vector<CToolBarButton> buttons = {{100, solid(200, 40, 40), wxS("tip"), wxS("status")},
                                           {0, wxBitmap(), wxString(), wxString()},
                                           {101, solid(40, 40, 200), wxS("tip"), wxS("status")}};
    const auto centre = [&](int command) {
        // Looks the tool up afresh on each call, so no tool pointer is kept across a LoadImages.
        const wxImage shown = bar->FindById(command)->GetNormalBitmap().ConvertToImage();
        return Rgb{shown.GetRed(16, 16), shown.GetGreen(16, 16), shown.GetBlue(16, 16)};
    };
    bar->LoadImages(buttons);
    const Rgb red = centre(100), blue = centre(101);
    // Without two distinct colours the later comparisons could not tell the buttons' pictures
    // apart.
    EXPECT_NE(red, blue);
    bar->LoadImages(buttons);
    EXPECT_EQ(centre(100), red);
    EXPECT_EQ(centre(101), blue);
    // the first button takes the second's colour
    buttons[0].picture = solid(40, 40, 200);
    bar->LoadImages(buttons);
    EXPECT_EQ(centre(100), blue);
    EXPECT_EQ(centre(101), blue);
    frame->Destroy();
    vrtest::PumpUntilGone(frame);
}
