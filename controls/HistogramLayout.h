#pragma once
// The arithmetic of the statistics histogram, apart from painting: totals and running sums, the
// plot rectangle, grid lines, axis labels, column boxes, the area outline and the summary line.
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

namespace vr {

struct CHistogramBar
{
    // this bar's value and all earlier ones
    int64_t cumulative = 0;
    int32_t value = 0;
    wxString label;
};

// Edges as the painting uses them: right and bottom lie just outside.
struct CEdges
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    // the plot's height is taken whole whichever way the rectangle turns
    int Height() const { return bottom > top ? bottom - top : top - bottom; }
    bool operator==(const CEdges&) const = default;
};

struct CHistogramTotals
{
    // the largest value, at least 0
    int32_t max = 0;
    int64_t total = 0;
};

// The largest value and the sum of all, and every bar's running sum. Sums are kept in 64 bits:
// large counts cannot wrap.
CHistogramTotals SumBars(std::vector<CHistogramBar>& bars);

// The plot beside the largest value's label (its width) and below and left of the back plane
// (each depth taken within the settings' bounds).
CEdges HistogramPlot(const wxSize& client, int labelWidth, int depthX, int depthY);

// No more grid lines than a tall screen has rows of pixels.
constexpr int kMaxGridLines = 4096;
// How far below the plot's top the grid lines run; none without a spacing above 0, and at most
// kMaxGridLines.
std::vector<int> GridLineOffsets(const CEdges& plot, int spacing);

// The values written beside the axis: the largest from 1, its half too from 6.
std::vector<int32_t> AxisLabelValues(int32_t max);

// A bar's label as a column of `width` pixels shows it. A year (digits only) is whole from 24
// pixels, else an apostrophe and its last two digits (from 14 pixels) or the last one ("1985":
// "'85", "'5"). Any other label (a century's name, "N/A") is whole when its `textWidth` fits the
// column, else left out: its end alone would name another century.
wxString ShortBarLabel(const wxString& label, int width, int textWidth);

// Where a column's label is drawn: `text` centred between `left` and `right`, in row `row` of
// kColumnLabelRows under the floor; no text, no label.
constexpr int kColumnLabelRows = 2;
struct CColumnLabel
{
    wxString text;
    int left = 0;
    int right = 0;
    // 0 right under the floor, 1 the row below it
    int row = 0;
};
// The labels under the columns (`boxes`, one per bar), given each full label's text width. A year
// is shortened as ShortBarLabel says and drawn under its column. Any other label (a century's
// name, "N/A") is drawn whole, centred under its column and as wide as its text, so it may
// reach over its neighbours. The columns that have a value are labelled first, each one: a
// label that would meet one placed before it goes in the second row, and one that would leave
// the `areaWidth` pixels from 0 moves in. The empty ones follow in the first row, left out where
// they would meet a label placed before them or leave those pixels, so a label sits under a bar
// rather than under an empty slot beside it.
std::vector<CColumnLabel> PlaceColumnLabels(const std::vector<CEdges>& boxes, const std::vector<CHistogramBar>& bars,
                                            const std::vector<int>& textWidths, int areaWidth);

// The front face of column `index` of `count`: a tenth of its slot as a gap on each side, its
// height the value's share of `max`; flat on the floor when `max` is 0.
CEdges ColumnBox(const CEdges& plot, int count, int index, int64_t value, int32_t max);

// The height of `part` of `whole` above the floor; the floor itself when `whole` is not above 0.
int ShareY(const CEdges& plot, int64_t part, int64_t whole);

// The outline of the area: the floor's left corner, one point per bar and the floor's right
// corner.
std::vector<wxPoint> AreaPoints(const CEdges& plot, const std::vector<CHistogramBar>& bars, int32_t max);
// Whether the area's side face under segment k (from point k to point k + 1) is drawn: not when
// the segment is level and its bar is 0 (the last segment has no bar).
bool AreaSideDrawn(const std::vector<wxPoint>& points, const std::vector<CHistogramBar>& bars, size_t k);

// The summary line's corners, one per bar, on the plane moved by (dx, -dy); the line starts at
// `SummaryLineStart`. Flat on the floor when the total is 0.
wxPoint SummaryLineStart(const CEdges& plot, int dx, int dy);
std::vector<wxPoint> SummaryLinePoints(const CEdges& plot, const std::vector<CHistogramBar>& bars, int64_t total,
                                       int dx, int dy);

// The string id of the text shown without bars (about the income date with the summary line,
// else about the year).
unsigned NoDataTextId(bool summaryLine);

} // namespace vr
