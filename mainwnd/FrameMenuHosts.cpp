// The charts' and the picture preview's menu hosts, which reach the main window and its view
// through the installed frame host.
#include "mainwnd/FrameHost.h"

#include "document/MenuModel.h"
#include "document/TamDocCore.h"
#include "controls/ChartMenu.h"
#include "controls/ImagePreview.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/TamMainFrame.h"
#include "mainwnd/TamView.h"
#include "mainwnd/ViewPane.h"

#include <wx/menu.h>

#include <memory>

namespace vr {

namespace {

constexpr int kFullScreenCommand = 32893;

// Pushed on the menu's owner while the lower pane's menu is open without a picture: every
// command of the menu but full screen is off, whatever the owner says of it for the list's row.
class CPictureCommandsOff : public wxEvtHandler
{
public:
    explicit CPictureCommandsOff(const wxMenu& menu)
    {
        for (const wxMenuItem* item : menu.GetMenuItems())
            if (!item->IsSeparator() && cmd::ProgramIdOf(item->GetId()) != kFullScreenCommand)
                Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(false); }, item->GetId());
    }
};

bool IsLowerPanePictureMenu(unsigned resourceId)
{
    return resourceId == menu::kPaneImageMenu || resourceId == menu::kGalleryImageMenu;
}

bool LowerPaneShowsPicture()
{
    const CTamView* view = GetMainView();
    const CViewPane* pane = view ? view->GetViewPane() : nullptr;
    return pane && pane->ShowsPicture();
}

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
        return doc ? doc->GetCore().GetCurrentNodeKind() : kNodeCollection;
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
        CPictureCommandsOff off(*menu);
        const bool noPicture = IsLowerPanePictureMenu(resourceId) && !LowerPaneShowsPicture();
        if (noPicture)
            owner->PushEventHandler(&off);
        // a menu whose choice is handed back gets no update-UI events while it is open: the
        // owner (the images page, or the frame) sets its items' states before it shows
        menu->UpdateUI(owner->GetEventHandler());
        const int chosen = owner->GetPopupMenuSelectionFromUser(*menu, owner->ScreenToClient(screenPoint));
        if (noPicture)
            owner->PopEventHandler();
        return chosen == wxID_NONE ? 0 : cmd::ProgramIdOf(chosen);
    }
    void PostCommand(wxWindow* owner, int command) override
    {
        if (owner)
            owner->GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, cmd::WxIdOf(command)));
    }
};

} // namespace

void InstallFrameMenuHosts(bool on)
{
    static CFrameChartMenus chartMenus;
    static CFramePreviewHost previewHost;
    SetChartMenuHost(on ? &chartMenus : nullptr);
    SetImagePreviewHost(on ? &previewHost : nullptr);
}

} // namespace vr
