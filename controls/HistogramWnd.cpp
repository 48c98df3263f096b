/*
 * Holds the bars, captions and look of the chart and paints them back to front, so that later
 * parts cover earlier ones. SetBarCount must come before SetBar, which changes existing bars and
 * adds none. Draw sums a copy of the bars, gets the plot rectangle from the layout functions and
 * paints background, frame, then columns or area, then the axis labels. The painting methods share
 * the look's two depths, which move a point of the front plane right and up onto the back plane.
 */
#include "controls/HistogramWnd.h"

#include "controls/ControlTexts.h"
#include "controls/Gradient.h"

#include <wx/dc.h>

#include <algorithm>

namespace vr {

namespace {

const wxColour kFlatBackground(204, 221, 254);
const wxColour kOutline(0, 0, 255);
const wxColour kFloor(192, 192, 255);
const wxColour kGrid(200, 200, 255);
const wxColour kColumnFront(51, 102, 255);
// The top has about three quarters of the front's brightness and the side about half, which gives
// the columns their solid look.
const wxColour kColumnTop(38, 77, 191);
const wxColour kColumnSide(26, 51, 128);
const wxColour kAreaFront(72, 72, 255);
const wxColour kAreaSide(92, 92, 255);
const wxColour kSummaryLine(50, 200, 50);

wxRect ToRect(int left, int top, int right, int bottom)
{
    return wxRect(left, top, right - left, bottom - top);
}

// The corners must follow one another round the shape, or the sides cross. Just the brush is set
// here: the outline comes from the pen the caller has selected.
void FillQuad(wxDC& dc, const wxColour& colour, wxPoint a, wxPoint b, wxPoint c, wxPoint d)
{
    const wxPoint points[] = {a, b, c, d};
    dc.SetBrush(wxBrush(colour));
    dc.DrawPolygon(4, points);
}

} // namespace

CHistogramWnd::CHistogramWnd()
{
    Init();
}

CHistogramWnd::CHistogramWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
{
    // This runs before Create, so the look is read and the right-click handler bound by the time
    // the window exists.
    Init();
    Create(parent, id, pos, size);
}

void CHistogramWnd::Init()
{
    m_look = HistogramLook(false);
    Bind(wxEVT_RIGHT_DOWN, &CHistogramWnd::OnRightDown, this);
}

void CHistogramWnd::SetBarCount(int count)
{
    m_look = HistogramLook(true);
    // Old bars are dropped even when the count stays the same. A negative count is taken as 0,
    // since the cast alone would turn it into a huge size. Captions and drawing flags stay.
    m_bars.assign(static_cast<size_t>(std::max(count, 0)), CHistogramBar());
}

void CHistogramWnd::SetLook(const CHistogramLook& look)
{
    m_look = BoundHistogramLook(look);
    // Nothing needs erasing first, because Draw paints its own background. The setters for bars,
    // captions and flags ask for no repaint; their changes show at the next one.
    Refresh(false);
}

void CHistogramWnd::SetBar(int index, const wxString& label, int32_t value)
{
    if (index < 0 || index >= GetBarCount())
        return;
    CHistogramBar& bar = m_bars[static_cast<size_t>(index)];
    bar.label = label;
    bar.value = value;
}

void CHistogramWnd::Reset()
{
    m_bars.clear();
    m_captions.fill(wxString());
}

void CHistogramWnd::SetCaption(size_t index, const wxString& caption)
{
    // An index past the last caption is ignored here, whereas GetCaption throws for it.
    if (index < kCaptionCount)
        m_captions[index] = caption;
}

void CHistogramWnd::OnRightDown(wxMouseEvent& event)
{
    // Returning without Skip ends the click here; in pane mode it is passed on once the menu call
    // returns.
    if (!m_paneMode)
        return;
    ShowChartMenu();
    event.Skip();
}

void CHistogramWnd::Draw(wxDC& dc, const wxSize& size) const
{
    DrawBackground(dc, size);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetFont(ChartFont());
    dc.SetTextForeground(*wxBLACK);

    // running sums are worked out afresh on a copy: painting changes nothing
    std::vector<CHistogramBar> bars = m_bars;
    const CHistogramTotals totals = SumBars(bars);
    // The widest axis label is measured before the plot is laid out, since the plot's left edge
    // depends on it. The font must already be set, or the width would belong to another one.
    const wxSize labelSize = dc.GetTextExtent(wxString::Format(wxS("%d"), totals.max));
    const CEdges plot = HistogramPlot(size, labelSize.x, m_look.depthX, m_look.depthY);

    // An empty chart still shows its walls and grid, with the text centred across the window from
    // 30 pixels down.
    if (bars.empty()) {
        DrawFrame(dc, plot);
        dc.DrawLabel(WholeLangText(NoDataTextId(m_drawSummaryLine)), ToRect(0, 30, size.x, size.y),
                     wxALIGN_CENTER_HORIZONTAL | wxALIGN_TOP);
        return;
    }
    DrawFrame(dc, plot);
    if (m_drawAsColumn)
        DrawColumns(dc, size, plot, bars, totals);
    else
        DrawArea(dc, plot, bars, totals);
    DrawAxisLabels(dc, plot, totals.max, labelSize);
}

void CHistogramWnd::DrawBackground(wxDC& dc, const wxSize& size) const
{
    if (m_look.showGradient) {
        DrawGradientBackground(dc, size.x, size.y);
    } else {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(kFlatBackground));
        dc.DrawRectangle(0, 0, size.x, size.y);
    }
    dc.SetPen(wxPen(kOutline, 1));
    if (m_paneMode) {
        dc.DrawLine(0, 0, size.x, 0);
    } else {
        // The last pixel inside is at size - 1, and the first corner is repeated because DrawLines
        // does not close the shape.
        const wxPoint frame[] = {{0, 0}, {size.x - 1, 0}, {size.x - 1, size.y - 1}, {0, size.y - 1}, {0, 0}};
        dc.DrawLines(5, frame);
    }
}

void CHistogramWnd::DrawFrame(wxDC& dc, const CEdges& plot) const
{
    const int dx = m_look.depthX;
    const int dy = m_look.depthY;
    const wxPen outline(kOutline, 1);
    dc.SetPen(outline);
    FillQuad(dc, kFloor, {plot.left, plot.bottom}, {plot.right, plot.bottom}, {plot.right + dx, plot.bottom - dy},
             {plot.left + dx, plot.bottom - dy});

    dc.SetPen(wxPen(kGrid, 1));
    // A grid line climbs the left wall from front to back and then crosses the back wall. With the
    // plot's corner at (30, 20), depths of 10 and an offset of 50, it goes from (31, 70) to (41,
    // 60) and on to the right at height 60.
    for (int offset : GridLineOffsets(plot, m_look.lineSpacing)) {
        const wxPoint line[] = {{plot.left + 1, plot.top + offset},
                                {plot.left + dx + 1, plot.top - dy + offset},
                                {plot.right + dx, plot.top - dy + offset}};
        dc.DrawLines(3, line);
    }

    dc.SetPen(outline);
    // One stroke draws the floor's four sides, then goes up the front edge of the left wall, back
    // along its top and down its rear edge.
    const wxPoint walls[] = {{plot.left, plot.bottom},
                             {plot.right, plot.bottom},
                             {plot.right + dx, plot.bottom - dy},
                             {plot.left + dx, plot.bottom - dy},
                             {plot.left, plot.bottom},
                             {plot.left, plot.top},
                             {plot.left + dx, plot.top - dy - 1},
                             {plot.left + dx, plot.bottom - dy}};
    dc.DrawLines(8, walls);
    const wxPoint back[] = {{plot.left + dx, plot.top - dy - 1},
                            {plot.right + dx, plot.top - dy - 1},
                            {plot.right + dx, plot.bottom - dy}};
    dc.DrawLines(3, back);
}

void CHistogramWnd::DrawColumns(wxDC& dc, const wxSize& size, const CEdges& plot, const std::vector<CHistogramBar>& bars,
                                const CHistogramTotals& totals) const
{
    // The line on the back plane goes first so that the columns cover it; the one on the front
    // plane comes after them and stays whole.
    if (m_drawSummaryLine)
        DrawSummaryLine(dc, plot, bars, totals.total, true);
    const int dx = m_look.depthX;
    const int dy = m_look.depthY;
    const int count = static_cast<int>(bars.size());
    std::vector<CEdges> boxes;
    std::vector<int> textWidths;
    boxes.reserve(bars.size());
    textWidths.reserve(bars.size());
    for (int i = 0; i < count; ++i) {
        const CHistogramBar& bar = bars[static_cast<size_t>(i)];
        // Bars of value 0 get a box too, though no faces are drawn for them: the labels need one
        // box per bar.
        const CEdges& box = boxes.emplace_back(ColumnBox(plot, count, i, bar.value, totals.max));
        // This is the full label's width; PlaceColumnLabels does any shortening itself.
        textWidths.push_back(dc.GetTextExtent(bar.label).x);
        if (bar.value != 0) {
            dc.SetPen(wxPen(kOutline, 1));
            // The faces are drawn one pixel up, so the foot rests just above the floor's front
            // edge. Going from left to right lets a column cover the side of the one before it
            // where they overlap.
            FillQuad(dc, kColumnFront, {box.left, box.top - 1}, {box.right, box.top - 1}, {box.right, box.bottom - 1},
                     {box.left, box.bottom - 1});
            FillQuad(dc, kColumnTop, {box.left, box.top - 1}, {box.right, box.top - 1},
                     {box.right + dx, box.top - dy - 1}, {box.left + dx, box.top - dy - 1});
            FillQuad(dc, kColumnSide, {box.right, box.top - 1}, {box.right, box.bottom - 1},
                     {box.right + dx, box.bottom - dy - 1}, {box.right + dx, box.top - dy - 1});
        }
    }
    const std::vector<CColumnLabel> labels = PlaceColumnLabels(boxes, bars, textWidths, size.x);
    // the room under the floor: one row in the middle of it, or two that share it
    constexpr int kLabelBand = 30;
    const bool twoRows =
        std::any_of(labels.begin(), labels.end(), [](const CColumnLabel& label) { return label.row > 0; });
    // With two rows, 30 / 2 gives 15 pixels each: row 0 takes 0 to 15 below the floor and row 1
    // takes 15 to 30.
    const int rowHeight = twoRows ? kLabelBand / kColumnLabelRows : kLabelBand;
    for (size_t i = 0; i < labels.size(); ++i)
        if (!labels[i].text.empty()) {
            const int top = boxes[i].bottom + labels[i].row * rowHeight;
            dc.DrawLabel(labels[i].text, ToRect(labels[i].left, top, labels[i].right, top + rowHeight), wxALIGN_CENTER);
        }
    if (m_drawSummaryLine)
        DrawSummaryLine(dc, plot, bars, totals.total, false);
}

void CHistogramWnd::DrawArea(wxDC& dc, const CEdges& plot, const std::vector<CHistogramBar>& bars,
                             const CHistogramTotals& totals) const
{
    const wxPoint depth(m_look.depthX, -m_look.depthY);
    const std::vector<wxPoint> points = AreaPoints(plot, bars, totals.max);
    dc.SetPen(wxPen(kOutline, 1));
    // The side faces come before the front so that it covers what lies behind it. The polygon
    // closes itself along the floor, from the last point to the first.
    for (size_t k = 0; k + 1 < points.size(); ++k)
        if (AreaSideDrawn(points, bars, k))
            FillQuad(dc, kAreaSide, points[k], points[k] + depth, points[k + 1] + depth, points[k + 1]);
    dc.SetBrush(wxBrush(kAreaFront));
    dc.DrawPolygon(static_cast<int>(points.size()), points.data());

    const wxRect below = ToRect(plot.left, plot.top, plot.right, plot.bottom + 20);
    const int middle = (plot.left + plot.right) / 2;
    dc.DrawLabel(m_captions[0], below, wxALIGN_LEFT | wxALIGN_BOTTOM);
    dc.DrawLabel(m_captions[2], below, wxALIGN_CENTER_HORIZONTAL | wxALIGN_BOTTOM);
    dc.DrawLabel(m_captions[4], below, wxALIGN_RIGHT | wxALIGN_BOTTOM);
    // The quarter captions are centred in the left and right halves of the plot. GetBottom gives
    // the last row inside the rectangle, so 1 is added to get the outer edge ToRect expects.
    if (!m_captions[1].empty())
        dc.DrawLabel(m_captions[1], ToRect(plot.left, below.y, middle, below.GetBottom() + 1),
                     wxALIGN_CENTER_HORIZONTAL | wxALIGN_BOTTOM);
    if (!m_captions[3].empty())
        dc.DrawLabel(m_captions[3], ToRect(middle, below.y, plot.right, below.GetBottom() + 1),
                     wxALIGN_CENTER_HORIZONTAL | wxALIGN_BOTTOM);
}

void CHistogramWnd::DrawSummaryLine(wxDC& dc, const CEdges& plot, const std::vector<CHistogramBar>& bars,
                                    int64_t total, bool back) const
{
    const int dx = back ? m_look.depthX : 0;
    const int dy = back ? m_look.depthY : 0;
    std::vector<wxPoint> line{SummaryLineStart(plot, dx, dy)};
    for (const wxPoint& corner : SummaryLinePoints(plot, bars, total, dx, dy)) {
        line.push_back(corner);
        // The pen goes to the front plane and returns, so that the line can continue as one
        // stroke. With depths of 10, a corner at (65, 100) has its tick end at (55, 110), which is
        // where the front line has the same corner.
        if (back) {
            // a short tick toward the front plane
            line.emplace_back(corner.x - m_look.depthX, corner.y + dy);
            line.push_back(corner);
        }
    }
    dc.SetPen(wxPen(kSummaryLine, 2));
    // The start and at least one corner are in the list, because Draw returns early when there are
    // no bars.
    dc.DrawLines(static_cast<int>(line.size()), line.data());
}

void CHistogramWnd::DrawAxisLabels(wxDC& dc, const CEdges& plot, int32_t max, const wxSize& labelSize) const
{
    // Depth plus 10 is the plot's top in HistogramPlot, and half the text height centres the label
    // on it: depth 10 and height 16 give 20 - 8 = 12.
    const int top = m_look.depthY + 10 - labelSize.y / 2;
    int shift = 0;
    for (int32_t value : AxisLabelValues(max)) {
        dc.DrawLabel(wxString::Format(wxS("%d"), value), ToRect(0, top + shift, labelSize.x + 10, top + shift + labelSize.y),
                     wxALIGN_CENTER_HORIZONTAL | wxALIGN_TOP);
        // The largest value comes first, level with the top, and its half follows midway down. The
        // shift is set, not added up, so it serves two labels.
        shift = plot.Height() / 2;
    }
}

} // namespace vr
