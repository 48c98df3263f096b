#pragma once
// The charts' menu shown for the controls: loaded and translated by the program, owned by the
// main window, so its commands take the main window's routing.
#include "controls/ChartMenu.h"

namespace vr {

class CMainFrameChartMenus : public IChartMenuHost
{
public:
    // Nothing without a main window or a menu of that id.
    void ShowChartMenu(unsigned resourceId, const wxPoint& screenPoint) override;
};

// The one host the application installs.
CMainFrameChartMenus& MainFrameChartMenus();

} // namespace vr
