// The statistics histogram: its arithmetic, its settings, what it paints and its menu.
#include "base/LangString.h"
#include "base/SettingsStore.h"
#include "controls/HistogramWnd.h"
#include "tests/charts/ChartTest.h"
#include "tests/gui/Pixels.h"

#include <wx/dcmemory.h>

#include <climits>
#include <cstdint>
#include <vector>

using namespace vr;
using namespace vrtest;

namespace {

std::vector<CHistogramBar> Bars(std::initializer_list<int32_t> values)
{
    std::vector<CHistogramBar> bars;
    for (int32_t value : values)
        bars.push_back({0, value, wxString::Format(wxS("%d"), 1900 + static_cast<int>(bars.size()))});
    return bars;
}

// A plot 260 wide and 250 high.
const CEdges kPlot{30, 20, 290, 270};

const wxColour kFlat(204, 221, 254);
const wxColour kFloor(192, 192, 255);
const wxColour kColumnFront(51, 102, 255);
const wxColour kAreaFront(72, 72, 255);

} // namespace

TEST(HistogramLayout, LabelsShortenWithTheColumn)
{
    // the text widths as a font of 7 pixels a character would give them
    const struct
    {
        const char* label;
        int width;
        const char* shown;
    } cases[] = {
        {"1985", 30, "1985"}, {"1985", 24, "1985"}, {"1985", 23, "'85"}, {"1985", 20, "'85"}, {"1985", 14, "'85"},
        {"1985", 13, "'5"},   {"1985", 10, "'5"},   {"1985", 0, "'5"},   {"7", 20, "'7"},    {"85", 20, "'85"},
        // centuries and other words: whole where they fit, else left out, never their end alone
        // ("VII" and "VIII" both ended in "'II")
        {"XIX", 21, "XIX"},   {"XIX", 20, ""},      {"XIX", 5, ""},      {"IV", 14, "IV"},   {"VIII", 27, ""},
        {"IV B.C.", 49, "IV B.C."}, {"IV B.C.", 30, ""}, {"N/A", 21, "N/A"}, {"N/A", 13, ""}, {"", 10, ""},
        {"-300", 40, "-300"}, {"-300", 20, ""},
    };
    for (const auto& c : cases) {
        const wxString label = wxString::FromUTF8(c.label);
        EXPECT_EQ(ShortBarLabel(label, c.width, 7 * static_cast<int>(label.length())), wxString::FromUTF8(c.shown))
            << c.label << " in " << c.width;
    }
}

TEST(HistogramLayout, ColumnLabelsSitUnderTheBarsFirst)
{
    // centuries I to X, coins only in IV and VIII; 7 pixels a character; slots of 26 pixels
    const wxChar* const names[] = {wxS("I"), wxS("II"), wxS("III"), wxS("IV"), wxS("V"),
                                   wxS("VI"), wxS("VII"), wxS("VIII"), wxS("IX"), wxS("X")};
    std::vector<CHistogramBar> bars;
    std::vector<CEdges> boxes;
    std::vector<int> widths;
    for (int i = 0; i < 10; ++i) {
        bars.push_back({0, i == 3 || i == 7 ? 5 : 0, names[i]});
        boxes.push_back(ColumnBox(kPlot, 10, i, bars.back().value, 5));
        widths.push_back(7 * static_cast<int>(bars.back().label.length()));
    }
    const std::vector<CColumnLabel> labels = PlaceColumnLabels(boxes, bars, widths, 320);
    ASSERT_EQ(labels.size(), 10u);
    std::vector<wxString> shown;
    for (const CColumnLabel& label : labels)
        shown.push_back(label.text);
    // VIII is wider than its column and reaches over VII's slot, which loses its label; the
    // labels of the bars are there whatever their width
    EXPECT_EQ(shown, (std::vector<wxString>{wxS("I"), wxS("II"), wxS("III"), wxS("IV"), wxS("V"), wxS("VI"),
                                            wxString(), wxS("VIII"), wxS("IX"), wxS("X")}));
    // centred under the column
    EXPECT_EQ(labels[7].left, 30 + 26 * 7 + 13 - 14);
    EXPECT_EQ(labels[7].right, labels[7].left + 28);
    EXPECT_EQ((labels[3].left + labels[3].right) / 2, (boxes[3].left + boxes[3].right) / 2);

    // a year keeps its shortening under its own column
    const std::vector<CColumnLabel> years =
        PlaceColumnLabels({CEdges{30, 20, 50, 270}}, {{0, 5, wxS("1985")}}, {28}, 320);
    EXPECT_EQ(years[0].text, wxS("'85"));
    EXPECT_EQ(years[0].left, 30);
    EXPECT_EQ(years[0].right, 50);
}

// Bars with values side by side, their labels too wide to stand in one row: every bar keeps its
// label, one that would meet a label before it in a second row; empty slots' labels give way.
TEST(HistogramLayout, EveryBarWithAValueKeepsItsLabel)
{
    const wxChar* const names[] = {wxS("X"),    wxS("XI"),  wxS("XII"), wxS("XIII"), wxS("XIV"), wxS("XV"),
                                   wxS("XVI"), wxS("XVII"), wxS("XVIII"), wxS("XIX"), wxS("XX"), wxS("XXI")};
    const struct
    {
        const char* what;
        int count;                         // slots in the plot, named from X on
        std::vector<int32_t> values;       // by slot; the rest are empty
        bool roomy;                        // two rows hold them without a meeting
        std::vector<const wxChar*> shown;  // the labels drawn, by slot; none: every slot "XVIII"
    } cases[] = {
        {"XIX, XX and XXI, the tallest in the middle", 12, {0, 0, 0, 0, 0, 0, 0, 0, 0, 14, 26, 9}, true,
         {wxS("X"), wxS("XI"), wxS("XII"), wxS(""), wxS("XIV"), wxS(""), wxS("XVI"), wxS(""), wxS(""), wxS("XIX"),
          wxS("XX"), wxS("XXI")}},
        {"five in a row, growing wider", 12, {0, 0, 0, 0, 3, 4, 5, 6, 7}, true,
         {wxS("X"), wxS("XI"), wxS("XII"), wxS(""), wxS("XIV"), wxS("XV"), wxS("XVI"), wxS("XVII"), wxS("XVIII"),
          wxS(""), wxS("XX"), wxS("XXI")}},
        {"every slot", 12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, true,
         {wxS("X"), wxS("XI"), wxS("XII"), wxS("XIII"), wxS("XIV"), wxS("XV"), wxS("XVI"), wxS("XVII"), wxS("XVIII"),
          wxS("XIX"), wxS("XX"), wxS("XXI")}},
        {"slots too narrow for two rows", 20, std::vector<int32_t>(20, 1), false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CHistogramBar> bars;
        std::vector<CEdges> boxes;
        std::vector<int> widths;
        for (int i = 0; i < c.count; ++i) {
            const int32_t value = static_cast<size_t>(i) < c.values.size() ? c.values[static_cast<size_t>(i)] : 0;
            bars.push_back({0, value, c.shown.empty() ? wxS("XVIII") : names[i]});
            boxes.push_back(ColumnBox(kPlot, c.count, i, value, 26));
            widths.push_back(7 * static_cast<int>(bars.back().label.length()));
        }
        // these slots are narrower than two of the labels side by side
        ASSERT_LT(boxes[1].left - boxes[0].left, 7 * 3 + 4);
        const std::vector<CColumnLabel> labels = PlaceColumnLabels(boxes, bars, widths, 320);
        ASSERT_EQ(labels.size(), bars.size());
        for (size_t i = 0; i < labels.size(); ++i) {
            const CColumnLabel& label = labels[i];
            EXPECT_EQ(label.text, c.shown.empty() ? bars[i].label : wxString(c.shown[i])) << i;
            if (label.text.empty())
                continue;
            EXPECT_GE(label.left, 0) << i;
            EXPECT_LE(label.right, 320) << i;
            EXPECT_EQ((label.left + label.right) / 2, (boxes[i].left + boxes[i].right) / 2) << i;
            EXPECT_TRUE(label.row == 0 || label.row == 1) << i;
            // two labels of a row leave room between them
            for (size_t k = 0; c.roomy && k < i; ++k)
                if (!labels[k].text.empty() && labels[k].row == label.row)
                    EXPECT_TRUE(labels[k].right + 4 <= label.left || label.right + 4 <= labels[k].left) << k << " " << i;
        }
    }
    // a bar at the edge keeps its label, moved into the window
    const CEdges edge = ColumnBox(kPlot, 10, 0, 5, 5);
    const CColumnLabel wide = PlaceColumnLabels({edge}, {{0, 5, wxS("XVIII")}}, {100}, 320)[0];
    EXPECT_EQ(wide.text, wxS("XVIII"));
    EXPECT_EQ(wide.left, 0);
    EXPECT_EQ(wide.right, 100);
    // an empty slot's label that would leave the window is left out
    EXPECT_TRUE(PlaceColumnLabels({edge}, {{0, 0, wxS("XVIII")}}, {100}, 320)[0].text.empty());
}

TEST(HistogramLayout, AxisLabelsAndGridLines)
{
    EXPECT_TRUE(AxisLabelValues(0).empty());
    EXPECT_EQ(AxisLabelValues(1), (std::vector<int32_t>{1}));
    EXPECT_EQ(AxisLabelValues(5), (std::vector<int32_t>{5}));
    EXPECT_EQ(AxisLabelValues(6), (std::vector<int32_t>{6, 3}));
    EXPECT_EQ(AxisLabelValues(7), (std::vector<int32_t>{7, 3}));

    const CEdges hundred{20, 10, 300, 110};
    const struct
    {
        int spacing;
        std::vector<int> offsets;
    } grids[] = {
        {20, {20, 40, 60, 80}}, {0, {}}, {30, {30, 60}}, {50, {50}}, {100, {}}, {150, {}}, {-20, {}},
    };
    for (const auto& g : grids)
        EXPECT_EQ(GridLineOffsets(hundred, g.spacing), g.offsets) << g.spacing;
    // a plot turned upside down gives no lines for a negative spacing either
    EXPECT_TRUE(GridLineOffsets(CEdges{20, 110, 300, 10}, -1).empty());
    // a plot two billion pixels high (a depth of minus two billion) draws a screen's worth
    const std::vector<int> tall = GridLineOffsets(CEdges{20, -1999999990, 300, 190}, 20);
    ASSERT_EQ(tall.size(), static_cast<size_t>(kMaxGridLines));
    EXPECT_EQ(tall.back(), kMaxGridLines * 20);
}

TEST(HistogramLayout, DepthsOutsideTheirRangeCountAsItsEnds)
{
    const wxSize client(320, 220);
    // no overflow at the far ends of int (the sanitizer watches)
    EXPECT_EQ(HistogramPlot(client, 10, INT_MAX, INT_MIN), (CEdges{20, 10, 210, 190}));
    EXPECT_EQ(HistogramPlot(client, 10, -5, 2000000000), (CEdges{20, 110, 310, 190}));
    EXPECT_EQ(HistogramPlot(client, 10, 10, 10), (CEdges{20, 20, 300, 190}));
}

TEST(HistogramLayout, RunningSumsMaximumAndTotal)
{
    std::vector<CHistogramBar> bars = Bars({10, 30, 20});
    CHistogramTotals totals = SumBars(bars);
    EXPECT_EQ(totals.max, 30);
    EXPECT_EQ(totals.total, 60);
    EXPECT_EQ(bars[0].cumulative, 10);
    EXPECT_EQ(bars[1].cumulative, 40);
    EXPECT_EQ(bars[2].cumulative, 60);

    std::vector<CHistogramBar> none;
    totals = SumBars(none);
    EXPECT_EQ(totals.max, 0);
    EXPECT_EQ(totals.total, 0);

    // counts beyond 32 bits in sum do not wrap
    bars = Bars({2000000000, 2000000000});
    totals = SumBars(bars);
    EXPECT_EQ(totals.total, int64_t{4000000000});
    EXPECT_EQ(bars[1].cumulative, int64_t{4000000000});
}

TEST(HistogramLayout, ColumnsStandOnTheFloorInTheirSlots)
{
    // slot 260 / 3 = 86, gap 8
    EXPECT_EQ(ColumnBox(kPlot, 3, 0, 30, 30), (CEdges{38, 20, 108, 270}));
    EXPECT_EQ(ColumnBox(kPlot, 3, 1, 10, 30), (CEdges{124, 187, 194, 270}));
    EXPECT_EQ(ColumnBox(kPlot, 3, 2, 0, 30), (CEdges{210, 270, 280, 270}));
    // every value 0: flat, no division
    EXPECT_EQ(ColumnBox(kPlot, 3, 1, 0, 0), (CEdges{124, 270, 194, 270}));
    // a large value against a large maximum stays inside the plot
    EXPECT_EQ(ColumnBox(kPlot, 1, 0, 2000000000, 2000000000).top, 20);
    EXPECT_EQ(ColumnBox(kPlot, 0, 0, 5, 5), CEdges());
}

TEST(HistogramLayout, AreaAndSummaryLine)
{
    std::vector<CHistogramBar> bars = Bars({10, 0, 20});
    CHistogramTotals totals = SumBars(bars);
    // x steps of 260 / 5; heights 250 x (1 - v / 20)
    const std::vector<wxPoint> area = AreaPoints(kPlot, bars, totals.max);
    EXPECT_EQ(area, (std::vector<wxPoint>{{30, 270}, {82, 145}, {134, 270}, {186, 20}, {290, 270}}));
    EXPECT_TRUE(AreaSideDrawn(area, bars, 0));
    EXPECT_TRUE(AreaSideDrawn(area, bars, 1));
    EXPECT_TRUE(AreaSideDrawn(area, bars, 2));
    EXPECT_TRUE(AreaSideDrawn(area, bars, 3));
    EXPECT_FALSE(AreaSideDrawn(area, bars, 4));
    // a level segment keeps its side only over a bar that is not 0
    const struct
    {
        std::initializer_list<int32_t> values;
        std::vector<bool> sides;
    } levels[] = {
        {{0, 5}, {false, true, true}},
        {{5, 5}, {true, true, true}},
        {{5, 0}, {true, true, false}},
    };
    for (const auto& l : levels) {
        std::vector<CHistogramBar> level = Bars(l.values);
        const std::vector<wxPoint> points = AreaPoints(kPlot, level, SumBars(level).max);
        for (size_t k = 0; k < l.sides.size(); ++k)
            EXPECT_EQ(AreaSideDrawn(points, level, k), l.sides[k]) << k;
    }

    // cumulative 10, 10, 30 of 30; x from 30 + 10 + 86 / 2 in steps of 86
    EXPECT_EQ(SummaryLineStart(kPlot, 10, 10), wxPoint(40, 260));
    EXPECT_EQ(SummaryLinePoints(kPlot, bars, totals.total, 10, 10),
              (std::vector<wxPoint>{{83, 176}, {169, 176}, {255, 10}}));
    EXPECT_EQ(SummaryLinePoints(kPlot, bars, totals.total, 0, 0),
              (std::vector<wxPoint>{{73, 186}, {159, 186}, {245, 20}}));
}

TEST(HistogramLayout, EveryValueZeroLiesFlatOnTheFloor)
{
    std::vector<CHistogramBar> bars = Bars({0, 0, 0});
    const CHistogramTotals totals = SumBars(bars);
    ASSERT_EQ(totals.max, 0);
    ASSERT_EQ(totals.total, 0);
    const std::vector<wxPoint> area = AreaPoints(kPlot, bars, totals.max);
    ASSERT_EQ(area.size(), 5u);
    for (size_t k = 0; k < area.size(); ++k) {
        EXPECT_EQ(area[k].y, 270) << k;
        EXPECT_FALSE(AreaSideDrawn(area, bars, k)) << k;
    }
    for (const wxPoint& p : SummaryLinePoints(kPlot, bars, totals.total, 10, 10))
        EXPECT_EQ(p.y, 260);
    for (int i = 0; i < 3; ++i) {
        const CEdges box = ColumnBox(kPlot, 3, i, 0, 0);
        EXPECT_EQ(box.top, box.bottom) << i;
    }
}

TEST(HistogramLayout, NoDataTexts)
{
    EXPECT_EQ(NoDataTextId(true), 12301u);
    EXPECT_EQ(NoDataTextId(false), 12302u);
    EXPECT_EQ(GetStringTableText(12301),
              wxS("No data in view.\n\nYou should update 'Income date' field of collectibles\nto use this view."));
    EXPECT_EQ(GetStringTableText(12302),
              wxS("No data in view.\n\nYou should update 'Year' field of collectibles\nto use this view."));
}

namespace {

class HistogramTest : public ChartFrameTest
{
protected:
    void SetUp() override
    {
        ChartFrameTest::SetUp();
        WriteSettingInt(wxS("Histogram"), wxS("ShowGradient"), 0);
        chart = new CHistogramWnd(frame, wxID_ANY, wxPoint(0, 0), wxSize(320, 220));
    }
    void TearDown() override
    {
        WriteSettingInt(wxS("Histogram"), wxS("ShowGradient"), 1);
        WriteSettingInt(wxS("Histogram"), wxS("DepthCX"), 10);
        WriteSettingInt(wxS("Histogram"), wxS("DepthCY"), 10);
        WriteSettingInt(wxS("Histogram"), wxS("LineSpacing"), 20);
        ChartFrameTest::TearDown();
    }

    void Fill(std::initializer_list<int32_t> values)
    {
        chart->SetBarCount(static_cast<int>(values.size()));
        int i = 0;
        for (int32_t value : values) {
            chart->SetBar(i, wxString::Format(wxS("%d"), 1985 + i), value);
            ++i;
        }
    }

    // The plot as the chart lays it out for its largest value.
    CEdges Plot(int32_t max) const
    {
        wxBitmap bitmap(8, 8);
        wxMemoryDC dc(bitmap);
        dc.SetFont(CChartWnd::ChartFont());
        const int labelWidth = dc.GetTextExtent(wxString::Format(wxS("%d"), max)).x;
        return HistogramPlot(chart->GetClientSize(), labelWidth, chart->GetLook().depthX, chart->GetLook().depthY);
    }

    CHistogramWnd* chart = nullptr;
};

} // namespace

TEST_F(HistogramTest, SettingsAreReadAtConstructionAndAtEveryDataLoad)
{
    EXPECT_FALSE(chart->GetLook().showGradient);
    EXPECT_EQ(chart->GetLook().depthX, 10);
    EXPECT_EQ(chart->GetLook().lineSpacing, 20);
    EXPECT_TRUE(chart->IsPaneMode());
    EXPECT_FALSE(chart->GetDrawAsColumn());
    EXPECT_FALSE(chart->GetDrawSummaryLine());

    WriteSettingInt(wxS("Histogram"), wxS("DepthCX"), 4);
    WriteSettingInt(wxS("Histogram"), wxS("LineSpacing"), 0);
    WriteSettingInt(wxS("Histogram"), wxS("ShowGradient"), 1);
    EXPECT_EQ(chart->GetLook().depthX, 10) << "a changed setting shows at the next data load";
    chart->SetBarCount(2);
    EXPECT_EQ(chart->GetLook().depthX, 4);
    EXPECT_EQ(chart->GetLook().lineSpacing, 0);
    EXPECT_TRUE(chart->GetLook().showGradient);

    // what no arrow of the settings page reaches counts as the nearer end of its range
    WriteSettingInt(wxS("Histogram"), wxS("DepthCY"), -2000000000);
    WriteSettingInt(wxS("Histogram"), wxS("DepthCX"), 2147483647);
    WriteSettingInt(wxS("Histogram"), wxS("LineSpacing"), -20);
    chart->SetBarCount(2);
    EXPECT_EQ(chart->GetLook().depthY, 0);
    EXPECT_EQ(chart->GetLook().depthX, 100);
    EXPECT_EQ(chart->GetLook().lineSpacing, 0);
    EXPECT_EQ(CHistogramWnd().GetLook().depthY, 0);
    chart->SetLook(CHistogramLook{false, -1, 101, 1000});
    EXPECT_EQ(chart->GetLook().depthX, 0);
    EXPECT_EQ(chart->GetLook().depthY, 100);
    EXPECT_EQ(chart->GetLook().lineSpacing, 100);

    // a value other than 1 reads as on when the window is made, off at a data load
    WriteSettingInt(wxS("Histogram"), wxS("ShowGradient"), 2);
    CHistogramWnd made;
    EXPECT_TRUE(made.GetLook().showGradient);
    chart->SetBarCount(2);
    EXPECT_FALSE(chart->GetLook().showGradient);
}

TEST_F(HistogramTest, BarsAndCaptionsAreSetWithinTheirRange)
{
    chart->SetBarCount(3);
    ASSERT_EQ(chart->GetBarCount(), 3);
    EXPECT_EQ(chart->GetBar(2).value, 0);
    EXPECT_TRUE(chart->GetBar(2).label.empty());
    chart->SetBar(1, wxS("1901"), 30);
    chart->SetBar(3, wxS("1903"), 5);
    chart->SetBar(-1, wxS("1899"), 5);
    EXPECT_EQ(chart->GetBar(1).label, wxS("1901"));
    EXPECT_EQ(chart->GetBar(1).value, 30);
    EXPECT_EQ(chart->GetBarCount(), 3);

    chart->SetCaption(0, wxS("first"));
    chart->SetCaption(4, wxS("last"));
    chart->SetCaption(5, wxS("none"));
    EXPECT_EQ(chart->GetCaption(4), wxS("last"));
    chart->SetBarCount(-2);
    EXPECT_EQ(chart->GetBarCount(), 0);
    chart->SetBarCount(1);
    chart->Reset();
    EXPECT_EQ(chart->GetBarCount(), 0);
    for (size_t i = 0; i < CHistogramWnd::kCaptionCount; ++i)
        EXPECT_TRUE(chart->GetCaption(i).empty()) << i;
}

TEST_F(HistogramTest, ColumnFrontAndFloorColours)
{
    chart->SetDrawAsColumn(true);
    Fill({0, 30, 0});
    const wxImage image = Rendered(*chart);
    const CEdges plot = Plot(30);
    const CEdges tall = ColumnBox(plot, 3, 1, 30, 30);
    const wxPoint inside((tall.left + tall.right) / 2, (tall.top + tall.bottom) / 2);
    EXPECT_EQ(ColourText(PixelAt(image, inside.x, inside.y)), ColourText(kColumnFront));
    // a bar of 0 draws no faces: its slot shows the floor
    const CEdges empty = ColumnBox(plot, 3, 0, 0, 30);
    const wxPoint floor((empty.left + empty.right) / 2, plot.bottom - chart->GetLook().depthY / 2);
    EXPECT_EQ(ColourText(PixelAt(image, floor.x, floor.y)), ColourText(kFloor));
    // the flat background beside the plot, and the pane's line along the top
    EXPECT_EQ(ColourText(PixelAt(image, 2, 150)), ColourText(kFlat));
    EXPECT_EQ(ColourText(PixelAt(image, 150, 0)), ColourText(wxColour(0, 0, 255)));
}

TEST_F(HistogramTest, ACenturysLabelIsPaintedUnderItsBar)
{
    // ten narrow columns: the bar of century VIII gets its label, wider than its column
    chart->SetSize(wxSize(200, 220));
    ASSERT_TRUE(PumpUntil([this] { return chart->GetClientSize().x == 200; }));
    chart->SetDrawAsColumn(true);
    const wxChar* const names[] = {wxS("I"), wxS("II"), wxS("III"), wxS("IV"), wxS("V"),
                                   wxS("VI"), wxS("VII"), wxS("VIII"), wxS("IX"), wxS("X")};
    chart->SetBarCount(10);
    for (int i = 0; i < 10; ++i)
        chart->SetBar(i, names[i], i == 7 ? 4 : 0);
    const wxImage image = Rendered(*chart);
    const CEdges plot = Plot(4);
    const CEdges box = ColumnBox(plot, 10, 7, 4, 4);
    ASSERT_LT(box.Width(), 20);
    const wxRect under(box.left, box.bottom + 2, box.Width(), 26);
    EXPECT_GT(CountNearColour(image, under, *wxBLACK, 100), 3);
}

// XIX, XX and XXI, the tallest in the middle, in columns narrower than their names: each name is
// painted, XX's in the row under the others.
TEST_F(HistogramTest, NeighbouringCenturiesWithValuesAreEachPaintedWithTheirName)
{
    chart->SetSize(wxSize(200, 220));
    ASSERT_TRUE(PumpUntil([this] { return chart->GetClientSize().x == 200; }));
    chart->SetDrawAsColumn(true);
    const wxChar* const names[] = {wxS("X"),    wxS("XI"),  wxS("XII"), wxS("XIII"), wxS("XIV"), wxS("XV"),
                                   wxS("XVI"), wxS("XVII"), wxS("XVIII"), wxS("XIX"), wxS("XX"), wxS("XXI")};
    const int32_t values[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 14, 26, 9};
    chart->SetBarCount(12);
    std::vector<CHistogramBar> bars;
    std::vector<CEdges> boxes;
    std::vector<int> widths;
    const CEdges plot = Plot(26);
    wxBitmap bitmap(8, 8);
    wxMemoryDC dc(bitmap);
    dc.SetFont(CChartWnd::ChartFont());
    for (int i = 0; i < 12; ++i) {
        chart->SetBar(i, names[i], values[i]);
        bars.push_back({0, values[i], names[i]});
        boxes.push_back(ColumnBox(plot, 12, i, values[i], 26));
        widths.push_back(dc.GetTextExtent(names[i]).x);
    }
    const std::vector<CColumnLabel> labels = PlaceColumnLabels(boxes, bars, widths, 200);
    ASSERT_EQ(labels[10].row, 1);
    const wxImage image = Rendered(*chart);
    for (int i : {9, 10, 11}) {
        SCOPED_TRACE(names[i]);
        ASSERT_EQ(labels[static_cast<size_t>(i)].text, names[i]);
        const CColumnLabel& label = labels[static_cast<size_t>(i)];
        const wxRect at(label.left, boxes[static_cast<size_t>(i)].bottom + 15 * label.row, label.right - label.left, 15);
        EXPECT_GT(CountNearColour(image, at, *wxBLACK, 100), 3);
    }
}

TEST_F(HistogramTest, GridLinesCrossTheBackWall)
{
    const wxColour grid(200, 200, 255);
    chart->SetDrawAsColumn(true);
    Fill({5});
    const int depthX = chart->GetLook().depthX;
    const CEdges plot = Plot(5);
    // the back wall between the left wall and the column
    const int x = plot.left + depthX + 3;
    const wxImage lines = Rendered(*chart);
    int found = 0;
    for (int y = plot.top - chart->GetLook().depthY; y < plot.bottom - chart->GetLook().depthY; ++y)
        found += PixelAt(lines, x, y) == grid;
    EXPECT_GE(found, (plot.bottom - plot.top) / 20 - 1);

    WriteSettingInt(wxS("Histogram"), wxS("LineSpacing"), 0);
    Fill({5});
    const wxImage none = Rendered(*chart);
    EXPECT_EQ(CountColour(none, wxRect(0, 0, none.GetWidth(), none.GetHeight()), grid), 0);
}

TEST_F(HistogramTest, EveryValueZeroPaintsInEveryMode)
{
    for (bool columns : {false, true})
        for (bool summary : {false, true}) {
            SCOPED_TRACE(wxString::Format(wxS("columns %d summary %d"), columns, summary).ToStdString());
            chart->SetDrawAsColumn(columns);
            chart->SetDrawSummaryLine(summary);
            Fill({0, 0, 0, 0});
            const wxImage image = Rendered(*chart);
            ASSERT_TRUE(image.IsOk());
            const CEdges plot = Plot(0);
            // nothing rises above the floor: the middle of the plot shows the back wall (the
            // background), no column or area face
            const wxRect above(plot.left + 20, plot.top + 5, plot.right - plot.left - 40, plot.bottom - plot.top - 30);
            EXPECT_EQ(CountColour(image, above, kColumnFront), 0);
            EXPECT_EQ(CountColour(image, above, kAreaFront), 0);
            EXPECT_EQ(CountColour(image, above, wxColour(50, 200, 50)), 0);
        }
}

TEST_F(HistogramTest, AreaRisesToTheLargestValue)
{
    Fill({10, 30, 20});
    chart->SetCaption(0, wxS("1985"));
    chart->SetCaption(4, wxS("1987"));
    const wxImage image = Rendered(*chart);
    const CEdges plot = Plot(30);
    std::vector<CHistogramBar> bars{{0, 10, {}}, {0, 30, {}}, {0, 20, {}}};
    const std::vector<wxPoint> points = AreaPoints(plot, bars, 30);
    // just under the peak, and low over the floor
    EXPECT_EQ(ColourText(PixelAt(image, points[2].x, points[2].y + 6)), ColourText(kAreaFront));
    EXPECT_EQ(ColourText(PixelAt(image, points[1].x, plot.bottom - 4)), ColourText(kAreaFront));
    EXPECT_EQ(CountColour(image, wxRect(0, 0, image.GetWidth(), plot.top - 1), kAreaFront), 0);
}

TEST_F(HistogramTest, NoBarsShowTheTextOfTheView)
{
    chart->SetPaneMode(false);
    chart->SetDrawSummaryLine(true);
    const wxImage income = Rendered(*chart);
    chart->SetDrawSummaryLine(false);
    const wxImage year = Rendered(*chart);
    const wxRect text(0, 30, income.GetWidth(), 70);
    EXPECT_LT(DarkestGrey(income, text), 100);
    EXPECT_LT(DarkestGrey(year, text), 100);
    bool differ = false;
    for (int y = text.y; y < text.GetBottom() && !differ; ++y)
        for (int x = 0; x < text.width && !differ; ++x)
            differ = PixelAt(income, x, y) != PixelAt(year, x, y);
    EXPECT_TRUE(differ) << "the two texts read differently";
    // outside pane mode a frame runs round the window
    EXPECT_EQ(ColourText(PixelAt(year, 0, 100)), ColourText(wxColour(0, 0, 255)));
    EXPECT_EQ(ColourText(PixelAt(year, year.GetWidth() - 1, 100)), ColourText(wxColour(0, 0, 255)));
}

TEST_F(HistogramTest, GradientBackgroundWhenTheSettingSaysSo)
{
    WriteSettingInt(wxS("Histogram"), wxS("ShowGradient"), 1);
    Fill({1});
    const wxImage image = Rendered(*chart);
    // lighter at the top than at the bottom, not the flat colour
    EXPECT_NE(PixelAt(image, 2, 5), kFlat);
    EXPECT_GT(image.GetRed(2, 5), image.GetRed(2, image.GetHeight() - 3));
}

TEST_F(HistogramTest, ChartMenuOnlyInPaneMode)
{
    CountingMenuHost host;
    RightClick(chart, wxPoint(50, 50));
    EXPECT_EQ(host.loads, 1);
    chart->SetPaneMode(false);
    RightClick(chart, wxPoint(50, 50));
    EXPECT_EQ(host.loads, 1);
}

TEST_F(HistogramTest, WindowShowsWhatTheBitmapHolds)
{
    chart->SetDrawAsColumn(true);
    chart->SetDrawSummaryLine(true);
    Fill({10, 30, 20, 5, 12});
    const wxImage shown = CaptureWindow(chart, true);
    ASSERT_TRUE(shown.IsOk());
    const wxImage rendered = Rendered(*chart);
    ASSERT_EQ(shown.GetSize(), rendered.GetSize());
    const wxRect all(0, 0, shown.GetWidth(), shown.GetHeight());
    int differing = 0;
    for (int y = 0; y < all.height; ++y)
        for (int x = 0; x < all.width; ++x)
            differing += PixelAt(shown, x, y) != PixelAt(rendered, x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(SaveScreenshot(shown, wxS("histogram.png")));
}
