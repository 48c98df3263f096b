#pragma once
// The charts' context menu. Controls cannot reach the application or the main window, so the
// window layer installs a host that loads the menu translated and shows it owned by the main
// window, whose command routing then takes the chosen command.
#include <wx/gdicmn.h>

namespace vr {

// The chart menu: Save image as, Copy image, Full Screen, Save View.
constexpr unsigned kChartMenu = 145;

class IChartMenuHost
{
public:
    virtual ~IChartMenuHost() = default;
    // Shows the first pop-up of menu `resourceId` at a screen point.
    virtual void ShowChartMenu(unsigned resourceId, const wxPoint& screenPoint) = 0;
};

// The installed host, or null (no menu is shown then).
IChartMenuHost* GetChartMenuHost();
// The caller keeps the host alive; null removes it.
void SetChartMenuHost(IChartMenuHost* host);

} // namespace vr
