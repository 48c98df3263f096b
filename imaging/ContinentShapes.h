#pragma once
// The continents' silhouettes for the continent map: for Africa, Asia, Europe, North America,
// South America and Oceania (0-5) a table of filled rectangles in a design space of 1357 x 628
// units, four 32-bit integers each (left, top, right, bottom), ended by a record whose first
// integer is -1.
#include <cstdint>

namespace vr {

constexpr int kContinentShapeCount = 6;
constexpr int kContinentDesignWidth = 1357;
constexpr int kContinentDesignHeight = 628;

// The table of one continent; null for a code outside 0-5.
const int32_t* GetContinentRects(int continent);

} // namespace vr
