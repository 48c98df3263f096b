#pragma once
// The charts' and the map's context menu. Controls cannot reach the application or the main
// window, so the window layer installs a host that loads the menu translated and names the main
// window as its owner. The chart runs the commands it can itself (save and copy its picture);
// the owner's command routing takes every other.
#include <wx/gdicmn.h>

#include <functional>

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
    // The program's command id of a menu item's id.
    virtual int GetChartCommand(int menuId) const { return menuId; }
};

// The installed host, or null (no menu is shown then).
IChartMenuHost* GetChartMenuHost();
// The caller keeps the host alive; null removes it.
void SetChartMenuHost(IChartMenuHost* host);

// Where the chart menu, and the list's and the tree's menus, open for a click at a screen point:
// 20 pixels further left when x > 20, 5 pixels higher when y > 5, so the pointer lands inside the
// menu's first item.
wxPoint ChartMenuPoint(const wxPoint& screenPoint);

// Takes a program command id; true when it ran the command.
using ChartCommandRunner = std::function<bool(int command)>;

// Opens the chart menu for a click at the mouse's place and waits for the choice, which goes to
// `runOwn` first and, when it does not run it, to the owner as a menu command. False when no
// host, menu or owner.
bool ShowChartMenuAtMouse(const ChartCommandRunner& runOwn = {});
// What the menu does with a chosen item's id (wxID_NONE: nothing chosen).
void RouteChartCommand(int menuId, const ChartCommandRunner& runOwn);

} // namespace vr
