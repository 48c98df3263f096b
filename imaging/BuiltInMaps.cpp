#include "imaging/BuiltInMaps.h"

namespace vr {

namespace maps {
// the documents of data/maps, 373 first (generated at build time)
extern const std::string_view kTexts[7];
} // namespace maps

std::string_view GetBuiltInMap(unsigned id)
{
    constexpr unsigned kFirst = 373;
    constexpr unsigned kCount = sizeof maps::kTexts / sizeof maps::kTexts[0];
    return id >= kFirst && id - kFirst < kCount ? maps::kTexts[id - kFirst] : std::string_view();
}

} // namespace vr
