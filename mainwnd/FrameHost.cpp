#include "mainwnd/FrameHost.h"

#include "app/doc/MenuModel.h"
#include "controls/ChartMenu.h"
#include "controls/ImagePreview.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/TamMainFrame.h"

#include <wx/menu.h>

#include <memory>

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
    int GetChartCommand(int menuId) const override { return cmd::ProgramIdOf(menuId); }
};

// The picture preview's menus and commands, in the main window's ids.
class CFramePreviewHost : public IImagePreviewHost
{
public:
    NodeKind GetSelectedNodeKind() const override
    {
        const IFrameHost* host = GetFrameHost();
        const CTamMainFrame* frame = host ? host->GetMainFrame() : nullptr;
        const ICollectionDocument* doc = frame ? frame->GetCollectionDocument() : nullptr;
        return doc ? doc->GetNodeKind() : kNodeCollection;
    }
    wxWindow* GetMainWindow() const override
    {
        const IFrameHost* host = GetFrameHost();
        return host ? host->GetMainFrame() : nullptr;
    }
    int TrackMenu(unsigned resourceId, wxWindow* owner, const wxPoint& screenPoint) override
    {
        const IFrameHost* host = GetFrameHost();
        std::unique_ptr<wxMenu> menu(host ? host->LoadTranslatedMenu(resourceId) : nullptr);
        if (!menu || !owner)
            return 0;
        const int chosen = owner->GetPopupMenuSelectionFromUser(*menu, owner->ScreenToClient(screenPoint));
        return chosen == wxID_NONE ? 0 : cmd::ProgramIdOf(chosen);
    }
    void PostCommand(wxWindow* owner, int command) override
    {
        if (owner)
            owner->GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, cmd::WxIdOf(command)));
    }
};

} // namespace

IFrameHost* GetFrameHost() { return g_frameHost; }

void SetFrameHost(IFrameHost* host)
{
    static CFrameChartMenus chartMenus;
    static CFramePreviewHost previewHost;
    g_frameHost = host;
    SetChartMenuHost(host ? &chartMenus : nullptr);
    SetImagePreviewHost(host ? &previewHost : nullptr);
}

} // namespace vr
