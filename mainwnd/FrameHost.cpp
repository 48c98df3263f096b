#include "mainwnd/FrameHost.h"

#include "app/doc/MenuModel.h"
#include "controls/ChartMenu.h"
#include "mainwnd/TamMainFrame.h"

namespace vr {

namespace {

IFrameHost* g_frameHost = nullptr;

// The charts' menu and its owner, from the installed host.
class CFrameChartMenus : public IChartMenuHost
{
public:
    wxMenu* LoadChartMenu() const override
    {
        const IFrameHost* host = GetFrameHost();
        return host ? host->LoadTranslatedMenu(menu::kChartMenu) : nullptr;
    }
    wxWindow* GetChartMenuOwner() const override
    {
        const IFrameHost* host = GetFrameHost();
        return host ? host->GetMainFrame() : nullptr;
    }
};

} // namespace

IFrameHost* GetFrameHost() { return g_frameHost; }

void SetFrameHost(IFrameHost* host)
{
    static CFrameChartMenus chartMenus;
    g_frameHost = host;
    SetChartMenuHost(host ? &chartMenus : nullptr);
}

} // namespace vr
