#include "imaging/ContinentShapes.h"

namespace vr {

namespace {

// stand-ins until the generated tables come: one block per continent
const int32_t kAfrica[] = {560, 250, 700, 450, -1, 0, 0, 0};
const int32_t kAsia[] = {800, 60, 1100, 300, -1, 0, 0, 0};
const int32_t kEurope[] = {560, 60, 760, 200, -1, 0, 0, 0};
const int32_t kNorthAmerica[] = {60, 40, 500, 300, -1, 0, 0, 0};
const int32_t kSouthAmerica[] = {250, 320, 400, 600, -1, 0, 0, 0};
const int32_t kOceania[] = {1000, 400, 1300, 560, -1, 0, 0, 0};
const int32_t* const kTables[kContinentShapeCount] = {kAfrica, kAsia, kEurope, kNorthAmerica, kSouthAmerica, kOceania};

} // namespace

const int32_t* GetContinentRects(int continent)
{
    return continent >= 0 && continent < kContinentShapeCount ? kTables[continent] : nullptr;
}

} // namespace vr
