/*
 * Finds a continent's rectangle table by position, so the order of kTables must match the codes
 * 0-5 that callers pass.
 */
#include "imaging/ContinentShapes.h"

namespace vr {

namespace {

// kAfrica ... kOceania, made by scripts/make-maps
#include "imaging/ContinentTables.inc"

const int32_t* const kTables[kContinentShapeCount] = {kAfrica, kAsia, kEurope, kNorthAmerica, kSouthAmerica, kOceania};

} // namespace

const int32_t* GetContinentRects(int continent)
{
    return continent >= 0 && continent < kContinentShapeCount ? kTables[continent] : nullptr;
}

} // namespace vr
