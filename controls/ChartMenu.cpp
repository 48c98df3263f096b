#include "controls/ChartMenu.h"

#include <wx/menu.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <memory>

namespace vr {

namespace {

IChartMenuHost* g_chartMenuHost = nullptr;

} // namespace

IChartMenuHost* GetChartMenuHost() { return g_chartMenuHost; }
void SetChartMenuHost(IChartMenuHost* host) { g_chartMenuHost = host; }

wxPoint ChartMenuPoint(const wxPoint& screenPoint)
{
    return wxPoint(screenPoint.x > 20 ? screenPoint.x - 20 : screenPoint.x,
                   screenPoint.y > 5 ? screenPoint.y - 5 : screenPoint.y);
}

bool ShowChartMenuAtMouse(const ChartCommandRunner& runOwn)
{
    const IChartMenuHost* host = GetChartMenuHost();
    if (!host)
        return false;
    std::unique_ptr<wxMenu> menu(host->LoadChartMenu());
    wxWindow* owner = host->GetChartMenuOwner();
    if (!menu || !owner)
        return false;
    // a menu whose choice is handed back gets no update-UI events while it is open: the owner
    // sets its items' states (full screen checked, Save View only with rows) before it shows
    menu->UpdateUI(owner->GetEventHandler());
    const int chosen =
        owner->GetPopupMenuSelectionFromUser(*menu, owner->ScreenToClient(ChartMenuPoint(wxGetMousePosition())));
    RouteChartCommand(chosen, runOwn);
    return true;
}

void RouteChartCommand(int menuId, const ChartCommandRunner& runOwn)
{
    const IChartMenuHost* host = GetChartMenuHost();
    if (menuId == wxID_NONE || !host)
        return;
    if (runOwn && runOwn(host->GetChartCommand(menuId)))
        return;
    // the window may have closed while the menu was open
    if (wxWindow* owner = host->GetChartMenuOwner())
        owner->GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, menuId));
}

} // namespace vr
