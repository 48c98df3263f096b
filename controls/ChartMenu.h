#pragma once
// The charts' and the map's context menu. Controls cannot reach the application or the main
// window, so the window layer installs a host that loads the menu translated and names the main
// window as its owner, whose command routing then takes the chosen command.
#include <wx/gdicmn.h>

class wxMenu;
class wxWindow;

namespace vr {

class IChartMenuHost
{
public:
    virtual ~IChartMenuHost() = default;
    // The first pop-up of the chart menu in the interface language; null when there is none.
    // The caller owns it.
    virtual wxMenu* LoadChartMenu() const = 0;
    // Null while there is no main window.
    virtual wxWindow* GetChartMenuOwner() const = 0;
};

// The installed host, or null (no menu is shown then).
IChartMenuHost* GetChartMenuHost();
// The caller keeps the host alive; null removes it.
void SetChartMenuHost(IChartMenuHost* host);

// Where the chart menu opens for a click at a screen point: 20 pixels further left when x > 20,
// 5 pixels higher when y > 5, so the pointer lands inside the menu's first item.
wxPoint ChartMenuPoint(const wxPoint& screenPoint);

// Opens the chart menu for a click at the mouse's place; false when no host, menu or owner.
bool ShowChartMenuAtMouse();

} // namespace vr
