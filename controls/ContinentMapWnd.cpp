/*
 * Draws the continents in shades that follow their levels, with a legend below. The owner sets the
 * levels, either one by one or all together, for instance from ContinentLevelsFromCounts. Setting
 * them does not repaint, so a visible map needs a redraw afterwards, such as RedrawNow. Draw reads
 * the levels and works out the scale afresh from the size it is given.
 */
#include "controls/ContinentMapWnd.h"

#include "imaging/ContinentShapes.h"

#include <wx/dc.h>

#include <algorithm>

namespace vr {

namespace {

const wxColour kBackground(204, 221, 254);
const wxColour kTopLine(0, 0, 255);
const wxColour kRamp[kContinentCount] = {{40, 40, 255},   {100, 100, 255}, {130, 130, 255}, {160, 160, 255},
                                         {195, 195, 255}, {220, 220, 255}, {255, 255, 255}};
constexpr int kSwatchWidth = 20;
constexpr int kSwatchHeight = 15;

} // namespace

wxColour ContinentLevelColour(int32_t level)
{
    return kRamp[level >= kStrongestLevel && level <= kNoItemsLevel ? level : kNoItemsLevel];
}

ContinentLevels ContinentLevelsFromCounts(const ContinentCounts& counts)
{
    ContinentLevels levels;
    for (size_t c = 0; c < counts.size(); ++c) {
        if (counts[c] <= 0) {
            levels[c] = kNoItemsLevel;
            continue;
        }
        // Equal counts share a level. With counts 5, 0, 9, 5, 0, 0, 0 the 9 has six smaller ones
        // and gets level 0, both 5s have four and get level 2, and the zeros stay at 6.
        const auto smaller = std::count_if(counts.begin(), counts.end(), [&](int64_t n) { return n < counts[c]; });
        levels[c] = kNoItemsLevel - static_cast<int32_t>(smaller);
    }
    return levels;
}

double ContinentScale(const wxSize& client)
{
    const double scale = std::min((client.x - 20) / static_cast<double>(kContinentDesignWidth),
                                  (client.y - 30) / static_cast<double>(kContinentDesignHeight));
    // A window narrower than 20 or lower than 30 pixels would give a negative scale and mirrored
    // shapes; at 0 the rectangles become empty and Draw skips them.
    return std::max(scale, 0.0);
}

// The edges are scaled, not the width, so neighbours that share an edge still meet: at scale 0.5,
// 3 to 6 becomes 1 to 3 and 6 to 9 becomes 3 to 4.
wxRect ScaledContinentRect(const int32_t* record, double scale)
{
    const int left = static_cast<int>(record[0] * scale);
    const int top = static_cast<int>(record[1] * scale);
    const int right = static_cast<int>(record[2] * scale);
    const int bottom = static_cast<int>(record[3] * scale);
    return wxRect(left, top, right - left, bottom - top);
}

CContinentMapWnd::CContinentMapWnd()
{
    // The array has no initial values of its own, so it must be filled before the first paint
    // reads it.
    m_levels.fill(kNoItemsLevel);
    Bind(wxEVT_RIGHT_DOWN, &CContinentMapWnd::OnRightDown, this);
}

CContinentMapWnd::CContinentMapWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : CContinentMapWnd()
{
    Create(parent, id, pos, size);
}

void CContinentMapWnd::ClearLevels()
{
    // an empty collection must not look full
    m_levels.fill(kNoItemsLevel);
}

void CContinentMapWnd::SetLevel(int continent, int32_t level)
{
    if (continent >= 0 && continent < kContinentCount)
        m_levels[static_cast<size_t>(continent)] = level;
}

int32_t CContinentMapWnd::GetLevel(int continent) const
{
    return continent >= 0 && continent < kContinentCount ? m_levels[static_cast<size_t>(continent)] : kNoItemsLevel;
}

void CContinentMapWnd::OnRightDown(wxMouseEvent& event)
{
    ShowChartMenu();
    event.Skip();
}

void CContinentMapWnd::Draw(wxDC& dc, const wxSize& size) const
{
    const int w = size.x;
    const int h = size.y;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(kBackground));
    dc.DrawRectangle(0, 0, w, h);
    dc.SetPen(wxPen(kTopLine, 1));
    dc.DrawLine(0, 0, w, 0);

    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetFont(ChartFont());
    dc.SetTextForeground(*wxBLACK);
    const int align = wxALIGN_CENTER_HORIZONTAL | wxALIGN_TOP;
    // The labels stand over their swatches, which are 20 wide and start at x = 5: "max" over level
    // 0 at 5, "min" over level 5 at 105, "0" over level 6 at 125.
    dc.DrawLabel(wxS("max"), wxRect(5, h - 35, 20, 35), align);
    dc.DrawLabel(wxS("min"), wxRect(105, h - 35, 20, 35), align);
    dc.DrawLabel(wxS("0"), wxRect(125, h - 35, 20, 35), align);
    // Without this the pen of the top line would outline the swatches and every rectangle of the
    // map in blue.
    dc.SetPen(*wxTRANSPARENT_PEN);
    for (int level = 0; level < kContinentCount; ++level) {
        dc.SetBrush(wxBrush(kRamp[level]));
        dc.DrawRectangle(5 + kSwatchWidth * level, h - 20, kSwatchWidth, kSwatchHeight);
    }

    // placed from the window's origin, not from inside the margins
    const double scale = ContinentScale(size);
    for (int continent = 0; continent < kContinentShapeCount; ++continent) {
        const int32_t* record = GetContinentRects(continent);
        if (!record)
            continue;
        dc.SetBrush(wxBrush(ContinentLevelColour(m_levels[static_cast<size_t>(continent)])));
        // A record is four numbers, and a left edge of -1 ends the continent's list.
        for (; record[0] != -1; record += 4) {
            const wxRect rect = ScaledContinentRect(record, scale);
            if (rect.width > 0 && rect.height > 0)
                dc.DrawRectangle(rect);
        }
    }
}

} // namespace vr
