#pragma once
// The statistics by continent as a small world map: the six continents' silhouettes (tables of
// rectangles, imaging/ContinentShapes.h) scaled to the window, each in one of seven shades of
// blue by its level, and a legend from "max" to "0". The lower pane owns it and sets the levels.
#include "controls/ChartWnd.h"

#include <array>
#include <cstdint>

namespace vr {

// Continent codes 0 Africa, 1 Asia, 2 Europe, 3 North America, 4 South America, 5 Oceania,
// 6 Antarctica (which has a level but no silhouette).
constexpr int kContinentCount = 7;
// Level 0 is the continent with the most items; level 6 has none.
constexpr int32_t kStrongestLevel = 0;
constexpr int32_t kNoItemsLevel = 6;

using ContinentLevels = std::array<int32_t, kContinentCount>;
using ContinentCounts = std::array<int64_t, kContinentCount>;

// The shade of a level: 0 strongest blue to 6 white; a level outside 0-6 counts as 6.
wxColour ContinentLevelColour(int32_t level);
// The levels of item counts: 6 for a continent without items, else 6 minus the number of
// continents with a smaller count.
ContinentLevels ContinentLevelsFromCounts(const ContinentCounts& counts);
// The scale of the silhouettes' design space in a window of `client`: the smaller of the
// width's and the height's (less the margins), never below 0.
double ContinentScale(const wxSize& client);
// A table record (left, top, right, bottom) scaled, each product truncated toward zero.
wxRect ScaledContinentRect(const int32_t* record, double scale);

class CContinentMapWnd : public CChartWnd
{
public:
    // Every continent without items.
    CContinentMapWnd();
    CContinentMapWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize);

    // Every continent back to "no items" (a new or opened document).
    void ClearLevels();
    // A code outside 0-6 is ignored.
    void SetLevel(int continent, int32_t level);
    void SetLevels(const ContinentLevels& levels) { m_levels = levels; }
    int32_t GetLevel(int continent) const;
    const ContinentLevels& GetLevels() const { return m_levels; }

    void Draw(wxDC& dc, const wxSize& size) const override;

private:
    void OnRightDown(wxMouseEvent& event);

    ContinentLevels m_levels;
};

} // namespace vr
