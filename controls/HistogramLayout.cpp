/*
 * Works out in pixels where the chart's parts go, without touching a device context or keeping
 * state between calls. SumBars comes first: its largest value scales the columns and the area, its
 * total scales the summary line, and it fills in the running sums that line reads. HistogramPlot
 * then gives the rectangle the other functions measure in. ColumnBox makes the boxes that
 * PlaceColumnLabels sets text under, while ShareY turns a share into a height for the area and the
 * summary line.
 */
#include "controls/HistogramLayout.h"

#include "controls/ChartSettings.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace vr {

namespace {

bool IsYearLabel(const wxString& label)
{
    // The search finds nothing in an empty label either; without the first test it would pass as a
    // year, and a narrow column would show a lone apostrophe.
    return !label.empty() && label.find_first_not_of(wxS("0123456789")) == wxString::npos;
}

} // namespace

CHistogramTotals SumBars(std::vector<CHistogramBar>& bars)
{
    CHistogramTotals totals;
    for (CHistogramBar& bar : bars) {
        totals.max = std::max(totals.max, bar.value);
        totals.total += bar.value;
        bar.cumulative = totals.total;
    }
    return totals;
}

CEdges HistogramPlot(const wxSize& client, int labelWidth, int depthX, int depthY)
{
    depthX = BoundHistogramValue(depthX);
    depthY = BoundHistogramValue(depthY);
    // The depths widen the top and right margins for the back plane, which is moved right and up.
    // With a client of 400 x 300, a label 20 wide and both depths 10, the plot runs from (30, 20)
    // to (380, 270).
    return {labelWidth + 10, 10 + depthY, client.x - 10 - depthX, client.y - 30};
}

std::vector<int> GridLineOffsets(const CEdges& plot, int spacing)
{
    std::vector<int> offsets;
    if (spacing <= 0)
        return offsets;
    // The subtraction leaves out the line that would fall on the floor: a height of 200 with
    // spacing 50 gives 50, 100 and 150. A bottom above the top gives a count below 1 and so no
    // lines.
    const long long lines =
        std::min<long long>((static_cast<long long>(plot.bottom) - plot.top) / spacing - 1, kMaxGridLines);
    for (int k = 1; k <= lines; ++k)
        offsets.push_back(k * spacing);
    return offsets;
}

std::vector<int32_t> AxisLabelValues(int32_t max)
{
    std::vector<int32_t> values;
    if (max >= 1)
        values.push_back(max);
    if (max >= 6)
        values.push_back(max / 2);
    return values;
}

wxString ShortBarLabel(const wxString& label, int width, int textWidth)
{
    if (!IsYearLabel(label))
        return textWidth <= width ? label : wxString();
    if (width >= 24)
        return label;
    const size_t kept = width >= 14 ? 2 : 1;
    return wxS("'") + (label.length() > kept ? label.Right(kept) : label);
}

std::vector<CColumnLabel> PlaceColumnLabels(const std::vector<CEdges>& boxes, const std::vector<CHistogramBar>& bars,
                                            const std::vector<int>& textWidths, int areaWidth)
{
    // room left between two labels side by side
    constexpr int kLabelGap = 4;
    const size_t count = std::min({boxes.size(), bars.size(), textWidths.size()});
    std::vector<CColumnLabel> labels(count);
    std::vector<size_t> order;
    order.reserve(count);
    // Values 0, 4, 0, 2 are visited as columns 1, 3, 0, 2, so bars claim room before empty slots;
    // results still go in by column index.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < count; ++i)
            if ((bars[i].value != 0) == (pass == 0))
                order.push_back(i);
    std::vector<std::pair<int, int>> taken[kColumnLabelRows];
    // how far a label reaches over those of a row, the gap counted; 0 where it meets none
    const auto reach = [&taken](int row, int left, int right) {
        int over = 0;
        // With 10 to 50 taken, a label from 48 to 90 reaches over by 50 + 4 - 48 = 6 pixels, and
        // one starting at 54 by 0.
        for (const auto& [l, r] : taken[row])
            over += std::max(0, std::min(right, r) + kLabelGap - std::max(left, l));
        return over;
    };
    for (size_t i : order) {
        const CEdges& box = boxes[i];
        const wxString& label = bars[i].label;
        CColumnLabel& placed = labels[i];
        if (IsYearLabel(label)) {
            placed = {ShortBarLabel(label, box.Width(), textWidths[i]), box.left, box.right};
            continue;
        }
        // Dropping a label wider than the area, even a bar's, also keeps the upper bound of the
        // clamp below from going under 0.
        if (label.empty() || textWidths[i] > areaWidth)
            continue;
        int left = (box.left + box.right) / 2 - textWidths[i] / 2;
        const bool hasValue = bars[i].value != 0;
        // a bar's label moves into the window; an empty slot's gives way
        if (hasValue)
            left = std::clamp(left, 0, areaWidth - textWidths[i]);
        const int right = left + textWidths[i];
        if (left < 0 || right > areaWidth)
            continue;
        int row = 0;
        if (hasValue) {
            // a bar's label goes below one it would meet, and where both rows are taken (columns
            // far narrower than their names), into the row it reaches over least
            const int first = reach(0, left, right);
            row = first > 0 && reach(1, left, right) < first ? 1 : 0;
        } else if (reach(0, left, right) > 0 || reach(1, left, right) > 0) {
            continue;
        }
        taken[row].emplace_back(left, right);
        placed = {label, left, right, row};
    }
    return labels;
}

CEdges ColumnBox(const CEdges& plot, int count, int index, int64_t value, int32_t max)
{
    CEdges box;
    if (count <= 0)
        return box;
    // A width of 350 with 7 columns gives slots of 50 and gaps of 5, so column 2 in a plot
    // starting at 30 spans 135 to 175. Slots under 10 pixels have no gap.
    const int slot = std::abs(plot.right - plot.left) / count;
    const int gap = static_cast<int>(slot * 0.1);
    const int h = plot.Height();
    box.left = plot.left + slot * index + gap;
    box.right = plot.left + slot * (index + 1) - gap;
    box.bottom = plot.top + h;
    // The product is taken in 64 bits and before the division: height 250 with value 3 of 4 gives
    // 750 / 4 = 187.
    box.top = box.bottom - (max > 0 ? static_cast<int>(h * value / max) : 0);
    return box;
}

int ShareY(const CEdges& plot, int64_t part, int64_t whole)
{
    const int h = plot.Height();
    if (whole <= 0)
        return plot.top + h;
    return plot.top + static_cast<int>(h * (1.0 - static_cast<double>(part) / static_cast<double>(whole)));
}

std::vector<wxPoint> AreaPoints(const CEdges& plot, const std::vector<CHistogramBar>& bars, int32_t max)
{
    const int64_t n = static_cast<int64_t>(bars.size());
    std::vector<wxPoint> points;
    points.reserve(bars.size() + 2);
    points.emplace_back(plot.left, plot.bottom);
    for (int64_t i = 0; i < n; ++i)
        points.emplace_back(plot.left + static_cast<int>(int64_t{plot.Width()} * (i + 1) / (n + 2)),
                            ShareY(plot, bars[static_cast<size_t>(i)].value, max));
    points.emplace_back(plot.right, plot.top + plot.Height());
    return points;
}

bool AreaSideDrawn(const std::vector<wxPoint>& points, const std::vector<CHistogramBar>& bars, size_t k)
{
    if (k + 1 >= points.size())
        return false;
    if (points[k].y != points[k + 1].y)
        return true;
    // Point 0 is the floor's corner, so bar k sits at point k + 1, the segment's right end.
    return k < bars.size() && bars[k].value != 0;
}

wxPoint SummaryLineStart(const CEdges& plot, int dx, int dy)
{
    return {plot.left + dx, plot.bottom - dy};
}

std::vector<wxPoint> SummaryLinePoints(const CEdges& plot, const std::vector<CHistogramBar>& bars, int64_t total,
                                       int dx, int dy)
{
    std::vector<wxPoint> points;
    if (bars.empty())
        return points;
    // Without bars this would divide by 0, hence the return above. The slots match ColumnBox's, so
    // the corners stand over the middles of the columns.
    const int slot = plot.Width() / static_cast<int>(bars.size());
    int x = plot.left + dx + slot / 2;
    for (const CHistogramBar& bar : bars) {
        points.emplace_back(x, ShareY(plot, bar.cumulative, total) - dy);
        x += slot;
    }
    return points;
}

unsigned NoDataTextId(bool summaryLine)
{
    return summaryLine ? 12301 : 12302;
}

} // namespace vr
