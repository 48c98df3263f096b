#pragma once
// What the lower pane's charts show, worked out from the rows of the list: the histogram's five
// axis captions and the continent chart's seven levels.
#include <wx/string.h>

#include <array>
#include <utility>
#include <vector>

namespace vr {

constexpr size_t kHistogramCaptionCount = 5;
constexpr size_t kContinentCount = 7;

// Captions 1 to 5 for bars titled `titles`: with five rows or more the titles of rows 0, n/4,
// 2n/4, 3n/4 and n - 1; with fewer the first caption stays empty and the rows follow it in
// order; all empty without rows.
std::array<wxString, kHistogramCaptionCount> MakeHistogramCaptions(const std::vector<wxString>& titles);

// Each row's count at its continent index (0-6); a later row of the same index replaces the
// earlier one, and rows outside 0-6 are skipped.
std::array<int, kContinentCount> CollectContinentCounts(const std::vector<std::pair<int, int>>& indexAndCount);

// The chart's level of each continent: 6 for a count of 0, else 6 minus the number of continents
// with a smaller count, so the largest count gets the lowest level and equal counts share one.
std::array<int, kContinentCount> MakeContinentLevels(const std::array<int, kContinentCount>& counts);

} // namespace vr
