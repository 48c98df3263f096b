// The pie chart: its geometry, labels, slices, legend and turning by dragging.
#include "controls/PieChartCtrl.h"
#include "tests/charts/ChartTest.h"
#include "tests/gui/Pixels.h"

#include <wx/dcclient.h>

#include <cmath>

using namespace vr;
using namespace vrtest;

namespace {

// The slices use kRed and kGreen; kDisc is the blue expected wherever no slice covers the pie, so
// a pixel tells a slice from the bare disc.
const wxColour kRed(220, 0, 0);
const wxColour kGreen(0, 160, 0);
const wxColour kDisc(0, 0, 255);

} // namespace

TEST(PieLayout, PercentLabelsOnlyOnLargeSlices)
{
    const struct
    {
        int32_t degrees;
        // The expected label; an empty text means none is drawn. The limit lies between 25 and 26
        // degrees: 26 * 100 / 360 is 7.2 and gives "7%", while 25 degrees gives nothing.
        const char* text;
    } cases[] = {{90, "25%"}, {25, ""}, {26, "7%"}, {0, ""}, {-90, ""}, {180, "50%"}, {360, "100%"}, {120, "33%"}};
    for (const auto& c : cases)
        EXPECT_EQ(PiePercentText(c.degrees), wxString::FromUTF8(c.text)) << c.degrees;
}

TEST(PieLayout, SquareStandsOnTheBottomBelowTheTitle)
{
    EXPECT_EQ(PieRect(wxRect(0, 0, 200, 100), 0), wxRect(50, 0, 100, 100));
    // The title's height is taken off twice: 100 - 2 * 10 leaves a side of 80, centred at x = (200
    // - 80) / 2 = 60, with its top at 20 so that it ends at the bottom edge, 100.
    EXPECT_EQ(PieRect(wxRect(0, 0, 200, 100), 10), wxRect(60, 20, 80, 80));
    EXPECT_EQ(PieRect(wxRect(0, 0, 100, 300), 0), wxRect(0, 200, 100, 100));
    EXPECT_TRUE(PieRect(wxRect(0, 0, 100, 10), 10).IsEmpty()) << "a title taller than the window leaves no pie";
}

TEST(PieLayout, AnglesRunClockwiseFromTheTop)
{
    // the cosine of a right angle comes out a hair above 0, so y truncates to 49
    const wxRect pie(0, 0, 100, 100);
    const struct
    {
        // Whole turns drop out, so 450 equals 90 and -90 equals 270. The type is 64 bits wide
        // because 720000000000, which is 2000000000 full turns, does not fit in 32.
        int64_t angle;
        // Picks the smaller circle on which the labels are centred: its points lie 30 pixels from
        // the centre where the outer ones lie 50.
        bool inner;
        wxPoint point;
    } cases[] = {
        {0, false, {50, 0}},   {90, false, {100, 49}}, {180, false, {50, 100}}, {270, false, {0, 50}},
        {-90, false, {0, 50}}, {450, false, {100, 49}}, {360, false, {50, 0}},   {90, true, {80, 49}},
        {0, true, {50, 20}},   {720000000000, false, {50, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PieCirclePoint(pie, c.angle, c.inner), c.point) << c.angle << (c.inner ? " inner" : "");
}

namespace {

class PieChartTest : public ChartFrameTest
{
protected:
    void SetUp() override
    {
        ChartFrameTest::SetUp();
        // The base class has to run first, as its frame becomes the parent. In the 300 x 200
        // window the untitled pie is a 200 pixel square at x = 50.
        pie = new CPieChartCtrl(frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 200));
        PumpUntilSettled([this] { return pie->IsShownOnScreen(); });
    }

    // The colour half way out from the centre at the angle.
    static wxColour AtAngle(const wxImage& image, const wxRect& square, int angle)
    {
        // Angles are measured on the screen, clockwise from the top, and ignore the chart's
        // rotation. In the square (50, 0, 200, 200) the radius here is 50, so 80 degrees reads the
        // pixel (199, 91).
        const double b = angle * M_PI / 180;
        const double r = square.width / 4.0;
        const int x = static_cast<int>(square.x + square.width / 2 + std::sin(b) * r);
        const int y = static_cast<int>(square.y + square.height / 2 - std::cos(b) * r);
        return PixelAt(image, x, y);
    }

    CPieChartCtrl* pie = nullptr;
};

void Drag(wxWindow* window, wxPoint from, wxPoint to)
{
    // The event goes straight to the window's handler and is processed before the call returns, so
    // no pointer moves. A hand-made event carries no button state, hence m_leftDown is set here.
    auto send = [&](wxEventType type, wxPoint at, bool down) {
        wxMouseEvent event(type);
        event.SetEventObject(window);
        event.SetPosition(at);
        event.m_leftDown = down;
        window->GetEventHandler()->ProcessEvent(event);
    };
    send(wxEVT_LEFT_DOWN, from, true);
    // The stop half way shows that each move counts from the one before: adding the whole distance
    // from the start each time would turn a 30 pixel drag by 15 + 30 = 45.
    send(wxEVT_MOTION, wxPoint((from.x + to.x) / 2, from.y), true);
    send(wxEVT_MOTION, to, true);
    send(wxEVT_LEFT_UP, to, false);
}

} // namespace

TEST_F(PieChartTest, PiecesTitleAndColours)
{
    EXPECT_EQ(pie->GetPieceColor(0), wxColour()) << "no slice, no colour";
    EXPECT_EQ(pie->GetPieRect(), wxRect(50, 0, 200, 200));
    EXPECT_TRUE(pie->AddPiece(kRed, *wxWHITE, 90, wxS("red")));
    EXPECT_TRUE(pie->AddPiece(kGreen, *wxWHITE, 45, wxString(), false));
    ASSERT_EQ(pie->GetPieces().size(), 2u);
    EXPECT_EQ(pie->GetPieceColor(0), kRed);
    EXPECT_EQ(pie->GetPieceColor(1), kGreen);
    EXPECT_EQ(pie->GetPieceColor(7), kGreen) << "past the end: the last";

    pie->SetTitle(wxS("Countries"));
    // The title is measured in the chart's own font, because its height depends on the fonts
    // installed and cannot be a fixed number.
    wxClientDC dc(pie);
    dc.SetFont(pie->GetTitleFont());
    const int titleHeight = dc.GetTextExtent(wxS("Countries")).y;
    ASSERT_GT(titleHeight, 0);
    EXPECT_EQ(pie->GetPieRect(), PieRect(wxRect(0, 0, 300, 200), titleHeight));
    const wxImage image = Rendered(*pie);
    EXPECT_LT(DarkestGrey(image, wxRect(1, 1, 40, titleHeight)), 120) << "the title at the top left";

    // made in two steps, it is laid out as well
    auto* late = new CPieChartCtrl;
    EXPECT_TRUE(late->GetPieRect().IsEmpty());
    ASSERT_TRUE(late->Create(frame, wxID_ANY, wxPoint(0, 210), wxSize(100, 60)));
    // The side is the height, 60, and the rest of the width is split evenly: (100 - 60) / 2 = 20.
    EXPECT_EQ(late->GetPieRect(), wxRect(20, 0, 60, 60));
}

TEST_F(PieChartTest, SlicesFromTheTopAndAZeroSliceOnlyInTheLegend)
{
    // The empty slice comes first on purpose: it must not shift the next one, which still has to
    // cover 0 to 90 degrees.
    pie->AddPiece(kRed, *wxWHITE, 0, wxS("none"));
    pie->AddPiece(kGreen, *wxWHITE, 90, wxS("quarter"));
    const wxImage image = Rendered(*pie);
    const wxRect square = pie->GetPieRect();
    EXPECT_EQ(ColourText(AtAngle(image, square, 30)), ColourText(kGreen));
    EXPECT_EQ(ColourText(AtAngle(image, square, 80)), ColourText(kGreen));
    EXPECT_EQ(ColourText(AtAngle(image, square, 120)), ColourText(kDisc));
    EXPECT_EQ(ColourText(AtAngle(image, square, 300)), ColourText(kDisc));
    // the zero slice has no segment but the first legend box; the quarter the second
    EXPECT_EQ(CountColour(image, square, kRed), 0);
    wxClientDC dc(pie);
    dc.SetFont(pie->GetLegendFont());
    const int t = dc.GetTextExtent(wxS("none")).y;
    // A legend row is as high as its text, t, and its box is a t by t square at the right edge, so
    // the rows' box centres lie at t / 2 and t + t / 2.
    EXPECT_EQ(ColourText(PixelAt(image, 300 - t / 2, t / 2)), ColourText(kRed));
    EXPECT_EQ(ColourText(PixelAt(image, 300 - t / 2, t + t / 2)), ColourText(kGreen));
    // the label beside its box
    EXPECT_LT(DarkestGrey(image, wxRect(300 - t - 40, 0, 37, t)), 120);
}

TEST_F(PieChartTest, QuarterIsLabelled25PercentInTheMiddleOfItsSlice)
{
    const wxColour yellow(255, 255, 0);
    pie->AddPiece(kGreen, yellow, 90, wxString());
    pie->AddPiece(kRed, yellow, 25, wxString());
    const wxImage image = Rendered(*pie);
    const wxRect square = pie->GetPieRect();
    // The first slice spans 0 to 90 degrees, so its label sits at 45. The second spans 90 to 115,
    // which puts its middle at about 102.
    const wxPoint middle = PieCirclePoint(square, 45, true);
    // Smoothed glyph edges blend into the slice, so pixels near yellow are counted rather than
    // exact ones.
    EXPECT_GT(CountNearColour(image, wxRect(middle.x - 15, middle.y - 8, 30, 16), yellow, 64), 5);
    // 25 degrees: no label
    const wxPoint small = PieCirclePoint(square, 102, true);
    EXPECT_EQ(CountNearColour(image, wxRect(small.x - 15, small.y - 8, 30, 16), yellow, 64), 0);
}

TEST_F(PieChartTest, DraggingTurnsThePieByThePixelsMoved)
{
    pie->AddPiece(kGreen, *wxWHITE, 90, wxString());
    EXPECT_EQ(ColourText(AtAngle(Rendered(*pie), pie->GetPieRect(), 10)), ColourText(kGreen));
    Drag(pie, wxPoint(100, 100), wxPoint(130, 100));
    EXPECT_EQ(pie->GetRotation(), 30);
    EXPECT_FALSE(pie->IsDragging());
    const wxImage turned = Rendered(*pie);
    // Turned by 30 degrees, the slice covers 30 to 120: 10 degrees now shows the disc and 110 the
    // slice.
    EXPECT_EQ(ColourText(AtAngle(turned, pie->GetPieRect(), 10)), ColourText(kDisc));
    EXPECT_EQ(ColourText(AtAngle(turned, pie->GetPieRect(), 110)), ColourText(kGreen));

    // back to the left, and a move without the button changes nothing
    Drag(pie, wxPoint(130, 100), wxPoint(90, 120));
    // Only the horizontal way counts, one degree a pixel: 30 + (90 - 130) = -10. The 20 pixels
    // downwards add nothing.
    EXPECT_EQ(pie->GetRotation(), -10);
    wxMouseEvent move(wxEVT_MOTION);
    move.SetPosition(wxPoint(10, 10));
    pie->GetEventHandler()->ProcessEvent(move);
    EXPECT_EQ(pie->GetRotation(), -10);
}

TEST_F(PieChartTest, Screenshot)
{
    pie->SetSize(360, 240);
    pie->SetTitle(wxS("Items by country"));
    // The slices add up to 340 degrees, which leaves 20 of bare disc in the picture, and Spain's
    // 20 degrees are too few for a percent label. The test itself checks only that the file is
    // saved.
    pie->AddPiece(wxColour(230, 80, 60), *wxWHITE, 150, wxS("Germany"));
    pie->AddPiece(wxColour(60, 170, 90), *wxWHITE, 90, wxS("France"));
    pie->AddPiece(wxColour(240, 200, 40), *wxBLACK, 80, wxS("Italy"));
    pie->AddPiece(wxColour(150, 90, 200), *wxWHITE, 20, wxS("Spain"));
    EXPECT_TRUE(SaveScreenshot(CaptureWindow(pie, true), wxS("pie.png")));
}
