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

bool ShowChartMenuAtMouse()
{
    const IChartMenuHost* host = GetChartMenuHost();
    if (!host)
        return false;
    std::unique_ptr<wxMenu> menu(host->LoadChartMenu());
    wxWindow* owner = host->GetChartMenuOwner();
    if (!menu || !owner)
        return false;
    owner->PopupMenu(menu.get(), owner->ScreenToClient(ChartMenuPoint(wxGetMousePosition())));
    return true;
}

} // namespace vr
