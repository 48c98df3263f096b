/*
 * Loads a chart's context menu by resource id and pops it up on the main frame.
 */
#include "mainwnd/ChartMenuHost.h"

#include "mainwnd/FrameHost.h"
#include "mainwnd/TamMainFrame.h"

#include <wx/menu.h>

#include <memory>

namespace vr {

void CMainFrameChartMenus::ShowChartMenu(unsigned resourceId, const wxPoint& screenPoint)
{
    IFrameHost* host = GetFrameHost();
    CTamMainFrame* frame = host ? host->GetMainFrame() : nullptr;
    if (!frame)
        return;
    // PopupMenu returns once the menu is closed, so the pointer may delete it at the end of this
    // function.
    std::unique_ptr<wxMenu> menu(host->LoadTranslatedMenu(resourceId));
    if (menu)
        frame->PopupMenu(menu.get(), frame->ScreenToClient(screenPoint));
}

CMainFrameChartMenus& MainFrameChartMenus()
{
    static CMainFrameChartMenus host;
    return host;
}

} // namespace vr
