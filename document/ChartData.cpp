/*
 * Reduces list rows to the few values the charts draw: captions picked at even steps, counts put
 * into fixed slots, and counts turned into ranks.
 */
#include "document/ChartData.h"

namespace vr {

std::array<wxString, kHistogramCaptionCount> MakeHistogramCaptions(const std::vector<wxString>& titles)
{
    std::array<wxString, kHistogramCaptionCount> captions;
    const size_t n = titles.size();
    if (n >= kHistogramCaptionCount) {
        // Integer division rounds down: 10 titles give rows 0, 2, 5, 7 and 9.
        const size_t rows[kHistogramCaptionCount] = {0, n / 4, 2 * n / 4, 3 * n / 4, n - 1};
        for (size_t i = 0; i < kHistogramCaptionCount; ++i)
            captions[i] = titles[rows[i]];
    } else {
        for (size_t i = 0; i < n; ++i)
            captions[i + 1] = titles[i];
    }
    return captions;
}

std::array<int, kContinentCount> CollectContinentCounts(const std::vector<std::pair<int, int>>& indexAndCount)
{
    std::array<int, kContinentCount> counts{};
    for (const auto& [index, count] : indexAndCount)
        if (index >= 0 && index < static_cast<int>(kContinentCount))
            counts[static_cast<size_t>(index)] = count;
    return counts;
}

std::array<int, kContinentCount> MakeContinentLevels(const std::array<int, kContinentCount>& counts)
{
    std::array<int, kContinentCount> levels{};
    for (size_t i = 0; i < kContinentCount; ++i) {
        int smaller = 0;
        for (const int other : counts)
            if (other < counts[i])
                ++smaller;
        // Zero counts are among the smaller ones: with counts 9, 3, 3, 0, 0, 0, 0 the 9 gets level
        // 0 and each 3 gets 6 - 4 = 2.
        levels[i] = counts[i] == 0 ? 6 : 6 - smaller;
    }
    return levels;
}

} // namespace vr
