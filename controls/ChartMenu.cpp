#include "controls/ChartMenu.h"

namespace vr {

namespace {

IChartMenuHost* g_chartMenuHost = nullptr;

} // namespace

IChartMenuHost* GetChartMenuHost() { return g_chartMenuHost; }
void SetChartMenuHost(IChartMenuHost* host) { g_chartMenuHost = host; }

} // namespace vr
