#pragma once
// A pop-up menu as the user meets it: opened by a right click, looked at while it is open, and
// closed with Escape. The pop-up runs its own event loop, so the look and the key come from a
// timer.
#include "tests/gui/GuiTest.h"

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <map>

namespace vrtest {

struct OpenedMenu
{
    // the menu's items by id, and whether each was enabled while the menu was open
    std::map<int, bool> enabled;
    // the window that owns the menu: its commands go there
    wxWindow* owner = nullptr;
    // the screen just right of and below the pointer, where the menu lies
    wxImage picture;
    bool closed = false;
};

// Right-clicks at the screen point and reads the menu that `owner` reports open.
inline OpenedMenu RightClickMenu(wxWindow* owner, const wxPoint& at)
{
    OpenedMenu opened;
    wxPoint pointer;
    wxMenu* shown = nullptr;
    wxTimer escape;
    auto onOpen = [&](wxMenuEvent& event) {
        event.Skip();
        if (!event.GetMenu() || shown)
            return;
        shown = event.GetMenu();
        opened.owner = shown->GetWindow();
        pointer = wxGetMousePosition();
        escape.StartOnce(400);
    };
    // read while the menu is on the screen, as the user reads it
    escape.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (const wxMenuItem* entry : shown->GetMenuItems())
            if (!entry->IsSeparator())
                opened.enabled[entry->GetId()] = entry->IsEnabled();
        opened.picture = CaptureScreen(wxRect(pointer.x - 18, pointer.y - 3, 140, 60));
        wxUIActionSimulator().Char(WXK_ESCAPE);
    });
    auto onClose = [&](wxMenuEvent& event) {
        event.Skip();
        opened.closed = !opened.enabled.empty();
    };
    owner->Bind(wxEVT_MENU_OPEN, onOpen);
    owner->Bind(wxEVT_MENU_CLOSE, onClose);
    wxUIActionSimulator sim;
    sim.MouseMove(at);
    Pump(50);
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    EXPECT_TRUE(PumpUntil([&opened] { return opened.closed; }));
    owner->Unbind(wxEVT_MENU_OPEN, onOpen);
    owner->Unbind(wxEVT_MENU_CLOSE, onClose);
    Pump(100);
    return opened;
}

// Right-clicks at the screen point and chooses the entry labelled `label` of the menu that
// `owner` reports open, as a click on it does (the entry's command, then the menu closes; GTK's
// menus under Xvfb do not follow arrow keys reliably). False when the menu did not open or
// holds no such entry.
inline bool RightClickChoose(wxWindow* owner, const wxPoint& at, const wxString& label)
{
    wxMenu* shown = nullptr;
    bool found = false;
    bool closed = false;
    wxTimer choose;
    auto onOpen = [&](wxMenuEvent& event) {
        event.Skip();
        if (!event.GetMenu() || shown)
            return;
        shown = event.GetMenu();
        choose.StartOnce(400);
    };
    choose.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxMenuItem* entry : shown->GetMenuItems())
            if (!entry->IsSeparator() && entry->GetItemLabelText() == label) {
                found = true;
                shown->SendEvent(entry->GetId(), entry->IsCheckable() ? !entry->IsChecked() : -1);
                break;
            }
        wxUIActionSimulator().Char(WXK_ESCAPE);
    });
    auto onClose = [&](wxMenuEvent& event) {
        event.Skip();
        closed = shown != nullptr;
    };
    owner->Bind(wxEVT_MENU_OPEN, onOpen);
    owner->Bind(wxEVT_MENU_CLOSE, onClose);
    wxUIActionSimulator sim;
    sim.MouseMove(at);
    Pump(50);
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    EXPECT_TRUE(PumpUntil([&closed] { return closed; }));
    owner->Unbind(wxEVT_MENU_OPEN, onOpen);
    owner->Unbind(wxEVT_MENU_CLOSE, onClose);
    Pump(100);
    return found && closed;
}

} // namespace vrtest
