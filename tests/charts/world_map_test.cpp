// The map window: countries coloured from statistics rows, the legend, zoom, pan, the chart
// menu and a faulty map document.
#include "document/MenuModel.h"
#include "controls/ChartMenu.h"
#include "controls/WorldMapWnd.h"
#include "imaging/BuiltInMaps.h"
#include "mainwnd/FrameHost.h"
#include "model/ItemList.h"
#include "listing/StatsItems.h"
#include "tests/charts/ChartTest.h"
#include "tests/common/TestUtil.h"
#include "tests/gui/DialogAnswers.h"
#include "tests/gui/GuiTest.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/ffile.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/uiaction.h>

#include <memory>
#include <string>
#include <vector>

using namespace vr;
using namespace vrtest;

namespace {

struct CRgb
{
    // Plain int, so that a failed comparison prints numbers; 8-bit channels would go to the stream
    // as characters.
    int r, g, b;
    bool operator==(const CRgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

// GoogleTest uses this operator to show both colours when an EXPECT_EQ on them fails.
std::ostream& operator<<(std::ostream& os, const CRgb& c) { return os << c.r << "," << c.g << "," << c.b; }

CRgb At(const wxImage& image, int x, int y) { return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)}; }
CRgb Rgb(const CMapRgb& c) { return {c.r, c.g, c.b}; }

const CRgb kSea{160, 160, 255};
const CRgb kGrey{192, 192, 192};

std::string FixtureMap()
{
    wxFFile file(TestDataDir() + wxS("maps/fixture-map.svg"), wxS("rb"));
    wxString text;
    // EXPECT rather than ASSERT, since ASSERT returns without a value and this function has to
    // return one. If the file cannot be read the test is marked as failed and carries on with
    // whatever text there is.
    EXPECT_TRUE(file.IsOpened() && file.ReadAll(&text, wxConvUTF8));
    return text.utf8_string();
}

// Statistics rows by country name, as the lower pane passes them.
class CountryRows
{
public:
    CountryRows(std::initializer_list<std::pair<const wchar_t*, int>> rows)
    {
        // Rows go in as given, in order and with repeated names kept, so a test can pass the same
        // country twice.
        for (const auto& [name, count] : rows) {
            auto* row = new CStatsItem(kNodeByCountry);
            row->SetTitle(name);
            row->SetCount(count);
            m_list.Add(row);
        }
    }
    const CItemList& List() const { return m_list; }

private:
    CItemList m_list{true};
};

// France the strongest, Germany half as strong, Brazil weaker, Italy without a row; one name
// no country has.
const CountryRows& FixtureRows()
{
    // France's second row, with 1, must not displace its 10: the tests expect France in the top
    // colour and Germany coloured as 5 of 10. Built on first use and then shared, so tests must
    // leave the rows unchanged.
    static const CountryRows rows = {{L"France", 10}, {L"Germany", 5}, {L"Atlantis", 7}, {L"Brazil", 2}, {L"France", 1}};
    return rows;
}

// The parser's message, answered with OK, in a box of the expected title.
class ExpectMapMessage : public wxExpectModalBase<wxMessageDialog>
{
public:
    explicit ExpectMapMessage(const wxString& text) : m_text(text) {}

protected:
    // Called in place of showing the dialog, so nothing waits for a user; the value returned is
    // what the code that opened the box gets as its answer.
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetMessage(), m_text);
        EXPECT_EQ(dialog->GetTitle(), wxS("AGG Message"));
        return wxID_OK;
    }

private:
    wxString m_text;
};

class WorldMapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxS("map"), wxPoint(60, 60), wxSize(640, 420));
        map = new CWorldMapWnd(frame, wxID_ANY, wxPoint(0, 0), wxSize(600, 360));
        frame->Show();
        PumpUntilShown(frame);
        // A frame stretches its only child over its whole client area when it is laid out. The
        // size is therefore set again after showing, because the pixel positions in the tests hold
        // only for 600 x 360.
        map->SetSize(0, 0, 600, 360);
        PumpUntilSettled([this] { return map->IsShownOnScreen(); });
    }
    void TearDown() override
    {
        // Destroy only schedules a top-level window for deletion, so events are pumped until it is
        // gone and cannot leak into the next test. The map is its child and goes with it.
        frame->Destroy();
        PumpUntilGone(frame);
    }

    // What the window paints, drawn into a bitmap through its own routine.
    wxImage Painted() const
    {
        wxBitmap bitmap(map->GetClientSize());
        {
            // The inner block ends the DC's life before the conversion, as a bitmap should not be
            // read while it is still selected into a DC.
            wxMemoryDC dc(bitmap);
            map->PaintTo(dc, map->GetClientSize());
        }
        return bitmap.ConvertToImage();
    }

    void SendMouse(wxEventType type, int x, int y, bool leftDown = false, int wheel = 0)
    {
        wxMouseEvent event(type);
        event.SetEventObject(map);
        event.SetPosition(wxPoint(x, y));
        event.m_leftDown = leftDown;
        event.m_wheelRotation = wheel;
        // With a delta of 120, a rotation of 120 is one notch of the wheel and 60 is half a notch.
        event.m_wheelDelta = 120;
        map->GetEventHandler()->ProcessEvent(event);
    }

    wxFrame* frame = nullptr;
    CWorldMapWnd* map = nullptr;
};

} // namespace

TEST_F(WorldMapTest, CountriesColouredFromTheRows)
{
    map->SetMapData(FixtureRows().List(), FixtureMap());
    ASSERT_TRUE(map->GetMap().IsLoaded());
    // 100 map units into 600 x 360: 3.6 pixels a unit
    struct Case
    {
        const char* what;
        // Divide by 3.6 for map units: (108, 108) is (30, 30) and (270, 90) is (75, 25). The map
        // takes up 360 of the 600 pixels, from the left edge, so x = 500 lies beside it.
        int x, y;
        CRgb colour;
    } cases[] = {
        {"France, the largest count", 108, 108, Rgb(kMapLegendColors[4])},
        {"Germany, 5 of 10", 270, 90, Rgb(kMapLegendColors[2])},
        {"Brazil, 2 of 10", 270, 270, Rgb(kMapLegendColors[1])},
        {"Italy, no row", 90, 270, kGrey},
        {"sea", 20, 20, kSea},
        {"sea right of the map", 500, 100, kSea},
    };
    const wxImage painted = Painted();
    // The same pixels are checked twice, from a direct call of the drawing routine and from the
    // window on the screen, so a fault in the real painting shows up separately.
    const wxImage shown = CaptureWindow(map, true);
    ASSERT_TRUE(shown.IsOk());
    for (const Case& c : cases) {
        EXPECT_EQ(At(painted, c.x, c.y), c.colour) << c.what;
        EXPECT_EQ(At(shown, c.x, c.y), c.colour) << c.what << " on the screen";
    }

    // the legend: five levels from "min" to "max" and the grey of countries without a value
    for (int level = 0; level < kMapLevelCount; ++level)
        EXPECT_EQ(At(shown, 600 - 120 + 20 * level + 10, 360 - 12), Rgb(kMapLegendColors[level])) << level;
    // The grey swatch stands one 20 pixel step to the left of the first level, whose centre is at
    // 490.
    EXPECT_EQ(At(shown, 600 - 130, 360 - 12), kGrey);
    // Looks for one dark pixel in the strip above the first swatch. The sea has 160 in red and so
    // cannot pass for text.
    bool labelled = false;
    for (int y = 360 - 35; y < 360 - 20 && !labelled; ++y)
        for (int x = 600 - 120; x < 600 - 100 && !labelled; ++x)
            labelled = At(shown, x, y).r < 100 && At(shown, x, y).b < 100;
    EXPECT_TRUE(labelled) << "\"min\" above the first swatch";
}

TEST_F(WorldMapTest, WorldScreenshot)
{
    // the built-in world map once the program has it, else the fixture
    const CountryRows rows = {{L"France", 40}, {L"Germany", 25}, {L"Brazil", 12}, {L"Italy", 3},
                              {L"United States", 30}, {L"Japan", 18}, {L"Australia", 9}, {L"Kenya", 6}};
    if (GetBuiltInMap(373).empty())
        map->SetMapData(rows.List(), FixtureMap());
    else
        map->LoadMap(rows.List(), 373);
    ASSERT_TRUE(map->GetMap().IsLoaded());
    const wxImage shown = CaptureWindow(map, true);
    EXPECT_TRUE(BlankPictureReason(shown).empty()) << BlankPictureReason(shown);
    // The bottom 40 rows are left out because the legend there has a swatch in this very colour,
    // which would satisfy the search without any country being coloured.
    bool strongest = false;
    for (int y = 0; y < shown.GetHeight() - 40 && !strongest; ++y)
        for (int x = 0; x < shown.GetWidth() && !strongest; ++x)
            strongest = At(shown, x, y) == Rgb(kMapLegendColors[4]);
    EXPECT_TRUE(strongest) << "France in the strongest colour";
    EXPECT_TRUE(SaveScreenshot(shown, wxS("map-world.png")));
}

TEST_F(WorldMapTest, NoRowsOrNoCountsLeaveTheLandGrey)
{
    const CountryRows none = {};
    // Here the countries are found but the largest count is 0, so there is nothing to scale by and
    // they must look like countries without a row.
    const CountryRows zero = {{L"France", 0}, {L"Germany", 0}};
    for (const CItemList* rows : {&none.List(), &zero.List()}) {
        map->SetMapData(*rows, FixtureMap());
        const wxImage painted = Painted();
        EXPECT_EQ(At(painted, 108, 108), kGrey);
        EXPECT_EQ(At(painted, 270, 270), kGrey);
    }
}

TEST_F(WorldMapTest, WheelZoomsAroundTheCursor)
{
    map->SetMapData(FixtureRows().List(), FixtureMap());
    SendMouse(wxEVT_MOUSEWHEEL, 200, 100, false, 120);
    EXPECT_NEAR(map->GetMap().GetZoom(), 1.1, 1e-9);
    // The point under the cursor stays put: 200 - 200 * 1.1 = -20 across and 100 - 100 * 1.1 = -10
    // down.
    EXPECT_EQ(map->GetMap().GetOffsetX(), -20);
    EXPECT_EQ(map->GetMap().GetOffsetY(), -10);
    EXPECT_TRUE(map->HasFocus());

    // half a notch changes nothing
    SendMouse(wxEVT_MOUSEWHEEL, 300, 300, false, 60);
    EXPECT_NEAR(map->GetMap().GetZoom(), 1.1, 1e-9);
    EXPECT_EQ(map->GetMap().GetOffsetX(), -20);
    // A full notch back restores the start exactly, which also shows that the half notch was not
    // saved up: 60 - 120 would have left only half a notch.
    SendMouse(wxEVT_MOUSEWHEEL, 200, 100, false, -120);
    EXPECT_NEAR(map->GetMap().GetZoom(), 1.0, 1e-9);
    EXPECT_EQ(map->GetMap().GetOffsetX(), 0);
    EXPECT_EQ(map->GetMap().GetOffsetY(), 0);

    // zoomed in, France's corner (10, 10) moves from (36, 36) to (72, 72)
    for (int i = 0; i < 10; ++i)
        SendMouse(wxEVT_MOUSEWHEEL, 0, 0, false, 120);
    // Each notch adds 0.1, so ten give a zoom of 2. Multiplying by 1.1 each time would give about
    // 2.59 and put the corner near 93, leaving (80, 80) in the sea.
    const wxImage painted = Painted();
    EXPECT_EQ(At(painted, 60, 60), kSea);
    EXPECT_EQ(At(painted, 80, 80), Rgb(kMapLegendColors[4]));
}

TEST_F(WorldMapTest, LeftDragPans)
{
    map->SetMapData(FixtureRows().List(), FixtureMap());
    SendMouse(wxEVT_LEFT_DOWN, 100, 100, true);
    // The window holds the mouse for the whole drag, so moves outside it still arrive; the
    // button's release has to give it back.
    EXPECT_TRUE(map->HasCapture());
    SendMouse(wxEVT_MOTION, 130, 90, true);
    SendMouse(wxEVT_MOTION, 150, 95, true);
    // moving without the button does not pan
    SendMouse(wxEVT_LEFT_UP, 150, 95);
    EXPECT_FALSE(map->HasCapture());
    SendMouse(wxEVT_MOTION, 300, 300);
    // Each move adds its distance from the last one: 30 + 20 = 50 across and -10 + 5 = -5 down.
    // The later move to (300, 300) adds nothing.
    EXPECT_EQ(map->GetMap().GetOffsetX(), 50);
    EXPECT_EQ(map->GetMap().GetOffsetY(), -5);
    const wxImage painted = Painted();
    // France's corner went from (36, 36) to (86, 31); two pixels to its right is land and two to
    // its left is sea.
    EXPECT_EQ(At(painted, 36 + 50 + 2, 36 - 5 + 2), Rgb(kMapLegendColors[4]));
    EXPECT_EQ(At(painted, 36 + 50 - 2, 36 - 5 + 2), kSea);
}

TEST_F(WorldMapTest, RightButtonOpensTheChartMenu)
{
    CountingMenuHost menus;
    map->SetMapData(FixtureRows().List(), FixtureMap());
    wxUIActionSimulator sim;
    const wxPoint inside = map->ClientToScreen(wxPoint(200, 150));
    sim.MouseMove(inside);
    // The simulated move reaches the desktop with a delay, so the test waits until the pointer has
    // really arrived before it sends the click.
    ASSERT_TRUE(PumpUntil([&] { return wxGetMousePosition() == inside; }));
    SendMouse(wxEVT_RIGHT_DOWN, 200, 150);
    EXPECT_EQ(menus.loads, 1);

    // the program's chart menu
    ASSERT_NE(GetFrameHost(), nullptr);
    // The loaded menu belongs to no menu bar or window, so the test has to delete it itself.
    std::unique_ptr<wxMenu> chart(GetFrameHost()->LoadTranslatedMenu(menu::kChartMenu));
    ASSERT_TRUE(chart);
    std::vector<int> ids;
    // Separators are noted as 0, which makes the line between the second and the fourth entry easy
    // to check.
    for (const wxMenuItem* item : chart->GetMenuItems())
        ids.push_back(item->IsSeparator() ? 0 : item->GetId());
    EXPECT_EQ(ids.size(), 5u);
    EXPECT_EQ(ids[2], 0);
}

TEST_F(WorldMapTest, FaultyMapShowsOneMessageAndClears)
{
    map->SetMapData(FixtureRows().List(), FixtureMap());
    // Moves the map first, so that the offset of 0 checked below can only come from the reset.
    map->GetMap().Pan(5, 5);
    // The macro fails the test if the box does not appear. The arc command A in the path is what
    // the parser refuses.
    wxTEST_DIALOG(map->SetMapData(FixtureRows().List(), "<svg><path d=\"M 0 0 A 1 1 0 0 1 2 2\"/></svg>"),
                  ExpectMapMessage(wxS("parse_path: Command A: NOT IMPLEMENTED YET")));
    EXPECT_FALSE(map->GetMap().IsLoaded());
    EXPECT_EQ(map->GetMap().GetOffsetX(), 0);
    // the gradient background instead of sea and land
    const wxImage painted = Painted();
    EXPECT_NE(At(painted, 108, 108), kGrey);
    EXPECT_NE(At(painted, 20, 20), kSea);
    EXPECT_EQ(At(painted, 20, 20), At(painted, 500, 20)) << "the same colour along a row";
    EXPECT_NE(At(painted, 20, 5), At(painted, 20, 350)) << "lighter at the top";

    // a broken document of XML too
    wxTEST_DIALOG(map->SetMapData(FixtureRows().List(), "<svg>\n<g></svg>"), ExpectMapMessage(wxS("mismatched tag at line 2\n")));
}

TEST_F(WorldMapTest, MissingMapKeepsTheOneShown)
{
    map->SetMapData(FixtureRows().List(), FixtureMap());
    // A changed zoom tells the kept map from a freshly loaded one, which would start again at 1.0.
    map->GetMap().Zoom(2, 10, 10);
    const double zoom = map->GetMap().GetZoom();
    map->LoadMap(FixtureRows().List(), 999);
    EXPECT_TRUE(map->GetMap().IsLoaded());
    EXPECT_EQ(map->GetMap().GetZoom(), zoom);

    map->ClearMap();
    EXPECT_FALSE(map->GetMap().IsLoaded());
    EXPECT_EQ(map->GetMap().GetZoom(), 1.0);
    // Reloading the texts after a clear must not bring the old map back.
    map->ReloadTexts();
    EXPECT_FALSE(map->GetMap().IsLoaded());
}
