// The continent map: its scale, shades and levels, what it paints and its menu.
#include "controls/ContinentMapWnd.h"
#include "imaging/ContinentShapes.h"
#include "tests/charts/ChartTest.h"
#include "tests/gui/Pixels.h"

using namespace vr;
using namespace vrtest;

namespace {

// The index into the shape table, the counts and the levels alike, so Europe is the third entry of
// each list below.
constexpr int kEurope = 2;
const wxColour kBackground(204, 221, 254);

} // namespace

TEST(ContinentLayout, ScaleFollowsTheTighterSide)
{
    // The cases fit the smaller of (width - 20) / 1357 and (height - 30) / 628, never below 0.
    // 1377 x 344 gives 1.0 by width and 314 / 628 = 0.5 by height, so 0.5 wins; a window smaller
    // than the margins gives 0, not a negative scale.
    const struct
    {
        wxSize client;
        double scale;
    } cases[] = {
        {{1377, 658}, 1.0}, {{1377, 344}, 0.5}, {{2734, 658}, 1.0}, {{698, 658}, (698 - 20) / 1357.0},
        {{20, 30}, 0.0},    {{5, 5}, 0.0},      {{0, 0}, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ContinentScale(c.client), c.scale) << c.client.x << " x " << c.client.y;

    // A record is left, top, right and bottom, the last two exclusive. At half size 22 and 23
    // become 11 and 11.5, both cut to 11, so the height is 0.
    const int32_t record[] = {621, 22, 622, 23};
    EXPECT_EQ(ScaledContinentRect(record, 1.0), wxRect(621, 22, 1, 1));
    // each edge truncated on its own: the half-size unit square can vanish
    EXPECT_EQ(ScaledContinentRect(record, 0.5), wxRect(310, 11, 1, 0));
    // The edges become 526, 139.5, 528.5 and 140.5, cut to 526, 139, 528 and 140: 2 wide and 1
    // high.
    const int32_t wide[] = {1052, 279, 1057, 281};
    EXPECT_EQ(ScaledContinentRect(wide, 0.5), wxRect(526, 139, 2, 1));
}

TEST(ContinentLayout, ShadesAndLevels)
{
    const wxColour ramp[] = {{40, 40, 255},   {100, 100, 255}, {130, 130, 255}, {160, 160, 255},
                             {195, 195, 255}, {220, 220, 255}, {255, 255, 255}};
    for (int level = 0; level < 7; ++level)
        EXPECT_EQ(ContinentLevelColour(level), ramp[level]) << level;
    for (int32_t outside : {-1, 7, 1000})
        EXPECT_EQ(ContinentLevelColour(outside), *wxWHITE) << outside;

    // A level is the number of other continents that have at least as many items. In "mixed" each
    // 3 has 5, 10 and the other 3 against it, so both get level 3 and level 2 stays unused; equal
    // counts thus share the paler shade. Cut to 32 bits, 5000000000 would turn into 705032704 and
    // fall behind 4000000000.
    const struct
    {
        const char* name;
        ContinentCounts counts;
        ContinentLevels levels;
    } cases[] = {
        {"mixed", {5, 0, 10, 3, 3, 1, 0}, {1, 6, 0, 3, 3, 4, 6}},
        {"empty", {0, 0, 0, 0, 0, 0, 0}, {6, 6, 6, 6, 6, 6, 6}},
        {"all equal", {2, 2, 2, 2, 2, 2, 2}, {6, 6, 6, 6, 6, 6, 6}},
        {"one", {0, 0, 7, 0, 0, 0, 0}, {6, 6, 0, 6, 6, 6, 6}},
        {"beyond 32 bits", {5000000000, 4000000000, 1, 0, 0, 0, 0}, {0, 1, 2, 6, 6, 6, 6}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ContinentLevelsFromCounts(c.counts), c.levels) << c.name;
}

namespace {

class ContinentMapTest : public ChartFrameTest
{
protected:
    void SetUp() override
    {
        ChartFrameTest::SetUp();
        // This client size gives scale 1 exactly, so the table's coordinates are window pixels.
        map = new CContinentMapWnd(frame, wxID_ANY, wxPoint(0, 0), wxSize(1377, 658));
    }

    // A pixel inside the first rectangle of the continent's table at the scale.
    static wxPoint InsideFirstRect(int continent, double scale)
    {
        // Records of four numbers run until one starts with -1. Those that shrink to nothing at
        // this scale are passed over, as they paint no pixel to read; (-1, -1) means that none was
        // left.
        const int32_t* record = GetContinentRects(continent);
        for (; record[0] != -1; record += 4) {
            const wxRect rect = ScaledContinentRect(record, scale);
            if (rect.width > 0 && rect.height > 0)
                return rect.GetTopLeft();
        }
        return wxPoint(-1, -1);
    }

    CContinentMapWnd* map = nullptr;
};

} // namespace

TEST_F(ContinentMapTest, EuropeHasItsLevelsShade)
{
    // If the frame had cut the window down, the scale would change and every point below would
    // miss.
    ASSERT_EQ(map->GetClientSize(), wxSize(1377, 658));
    const wxPoint europe = InsideFirstRect(kEurope, 1.0);
    const int32_t* first = GetContinentRects(kEurope);
    EXPECT_EQ(europe, wxPoint(first[0], first[1])) << "at scale 1 the table's own coordinates";
    for (int32_t level = 0; level <= 6; ++level) {
        map->SetLevel(kEurope, level);
        const wxImage image = Rendered(*map);
        EXPECT_EQ(ColourText(PixelAt(image, europe.x, europe.y)), ColourText(ContinentLevelColour(level))) << level;
    }

    // at half the height the scale halves
    map->SetSize(1377, 344);
    map->SetLevel(kEurope, 1);
    const wxPoint half = InsideFirstRect(kEurope, 0.5);
    const wxImage image = Rendered(*map);
    EXPECT_EQ(ColourText(PixelAt(image, half.x, half.y)), ColourText(ContinentLevelColour(1)));
}

TEST_F(ContinentMapTest, EmptyMapShowsNoItemsAfterClearing)
{
    const wxPoint europe = InsideFirstRect(kEurope, 1.0);
    // a new window knows no items yet
    for (int c = 0; c < kContinentCount; ++c)
        EXPECT_EQ(map->GetLevel(c), kNoItemsLevel) << c;
    // Europe's entry, the third, is 0, the strongest shade, so the white after clearing is a clear
    // change.
    map->SetLevels({0, 1, 0, 2, 3, 4, 5});
    EXPECT_EQ(PixelAt(Rendered(*map), europe.x, europe.y), ContinentLevelColour(0));
    map->ClearLevels();
    for (int c = 0; c < kContinentCount; ++c)
        EXPECT_EQ(map->GetLevel(c), kNoItemsLevel) << c;
    EXPECT_EQ(ColourText(PixelAt(Rendered(*map), europe.x, europe.y)), ColourText(*wxWHITE));

    // codes outside the seven change nothing
    map->SetLevel(7, 0);
    map->SetLevel(-1, 0);
    EXPECT_EQ(map->GetLevel(7), kNoItemsLevel);
    EXPECT_EQ(map->GetLevels(), (ContinentLevels{6, 6, 6, 6, 6, 6, 6}));
}

TEST_F(ContinentMapTest, LegendAtTheBottomLeft)
{
    map->SetSize(400, 200);
    const wxImage image = Rendered(*map);
    const int h = image.GetHeight();
    // The boxes are 20 pixels wide from x = 5, and each is read in its middle: x = 15 for level 0,
    // 135 for level 6.
    for (int level = 0; level < 7; ++level)
        EXPECT_EQ(ColourText(PixelAt(image, 5 + 20 * level + 10, h - 12)), ColourText(ContinentLevelColour(level)))
            << level;
    // "max" over the strongest shade, "min" and "0" over the two last
    EXPECT_LT(DarkestGrey(image, wxRect(5, h - 35, 20, 14)), 120);
    EXPECT_LT(DarkestGrey(image, wxRect(105, h - 35, 40, 14)), 120);
    EXPECT_EQ(ColourText(PixelAt(image, 200, 0)), ColourText(wxColour(0, 0, 255)));
    // The far corner lies outside both the shapes and the legend, so the plain background must
    // show.
    EXPECT_EQ(ColourText(PixelAt(image, 395, 195)), ColourText(kBackground));
}

TEST_F(ContinentMapTest, ChartMenuOnRightClick)
{
    // The host names no owner, so the click asks for the menu once but nothing pops up to block
    // the test.
    CountingMenuHost host;
    RightClick(map, wxPoint(30, 30));
    EXPECT_EQ(host.loads, 1);
    // The menu opens 20 to the left of and 5 above the click, but a point at (20, 5) is left as it
    // is; one pixel further, the shift applies and gives (1, 1).
    EXPECT_EQ(ChartMenuPoint(wxPoint(100, 100)), wxPoint(80, 95));
    EXPECT_EQ(ChartMenuPoint(wxPoint(20, 5)), wxPoint(20, 5));
    EXPECT_EQ(ChartMenuPoint(wxPoint(21, 6)), wxPoint(1, 1));
}

TEST_F(ContinentMapTest, Screenshot)
{
    map->SetSize(560, 300);
    map->SetLevels(ContinentLevelsFromCounts({40, 25, 60, 12, 5, 3, 0}));
    // Only the writing of the picture is checked here, not its pixels.
    EXPECT_TRUE(SaveScreenshot(CaptureWindow(map, true), wxS("continents.png")));
}

TEST_F(ContinentMapTest, RedrawNowPaintsOnlyAShownWindow)
{
    // the paints of the first show are over before counting starts
    PumpUntilSettled();
    int paints = 0;
    // Skip() passes the event on to the chart's own paint handler; without it the count would
    // replace the painting.
    map->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    });
    map->Hide();
    PumpUntilSettled();
    // Hiding may have caused paints of its own, so the count starts again just before the call
    // under test.
    paints = 0;
    map->RedrawNow();
    EXPECT_EQ(paints, 0);
    map->Show();
    ASSERT_TRUE(PumpUntilShown(map));
    PumpUntilSettled();
    paints = 0;
    map->RedrawNow();
    // The loop does not run between the call and this check, so a paint that was merely queued
    // would leave the count at 0.
    EXPECT_EQ(paints, 1) << "painted before it returns";
}
