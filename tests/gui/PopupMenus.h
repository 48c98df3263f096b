#pragma once
// A pop-up menu as the user meets it: opened by a right click, looked at while it is open, and
// closed with Escape. The pop-up runs its own event loop, so the look and the key come from a
// timer.
#include "tests/gui/GuiTest.h"

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <functional>
#include <map>

namespace vrtest {

struct OpenedMenu
{
    // the menu's items by id, and whether each was enabled while the menu was open
    std::map<int, bool> enabled;
    // the ids of the items that showed a check mark
    std::map<int, bool> checked;
    // the window that owns the menu: its commands go there
    wxWindow* owner = nullptr;
    // the screen just right of and below the pointer, where the menu lies
    wxImage picture;
    bool closed = false;
};

// Clicks at the screen point with the button; once the menu that `owner` reports open is on the
// screen with its items painted, `whileOpen` gets it and the pointer's place, and presses Escape
// at the end. True when the menu opened and closed again.
inline bool ClickWhileMenuOpen(wxWindow* owner, const wxPoint& at, wxMouseButton button,
                               const std::function<void(wxMenu& menu, const wxPoint& pointer)>& whileOpen)
{
    wxPoint pointer;
    wxMenu* shown = nullptr;
    bool looked = false;
    bool closed = false;
    wxTimer look;
    wxStopWatch opened;
    auto onOpen = [&](wxMenuEvent& event) {
        event.Skip();
        if (!event.GetMenu() || shown)
            return;
        shown = event.GetMenu();
        pointer = wxGetMousePosition();
        opened.Start();
        look.Start(20);
    };
    look.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        // one that never paints is looked at all the same, and the checks say what is missing
        if (looked || (!MenuPainted(*shown) && opened.Time() < 3000))
            return;
        look.Stop();
        whileOpen(*shown, pointer);
        looked = true;
        wxUIActionSimulator().Char(WXK_ESCAPE);
    });
    auto onClose = [&](wxMenuEvent& event) {
        event.Skip();
        closed = looked;
    };
    owner->Bind(wxEVT_MENU_OPEN, onOpen);
    owner->Bind(wxEVT_MENU_CLOSE, onClose);
    wxUIActionSimulator sim;
    sim.MouseMove(at);
    PumpUntilPointerAt(at);
    WaitOutDoubleClick();
    sim.MouseClick(button);
    NoteClick();
    EXPECT_TRUE(PumpUntil([&closed] { return closed; }));
    owner->Unbind(wxEVT_MENU_OPEN, onOpen);
    owner->Unbind(wxEVT_MENU_CLOSE, onClose);
    PumpUntilSettled();
    return closed;
}

// The same with a right click, as a context menu opens.
inline bool RightClickWhileOpen(wxWindow* owner, const wxPoint& at,
                                const std::function<void(wxMenu& menu, const wxPoint& pointer)>& whileOpen)
{
    return ClickWhileMenuOpen(owner, at, wxMOUSE_BTN_RIGHT, whileOpen);
}

// Right-clicks at the screen point and reads the menu that `owner` reports open, as the user
// reads it while it is on the screen.
inline OpenedMenu RightClickMenu(wxWindow* owner, const wxPoint& at)
{
    OpenedMenu opened;
    RightClickWhileOpen(owner, at, [&opened](wxMenu& menu, const wxPoint& pointer) {
        opened.owner = menu.GetWindow();
        for (const wxMenuItem* entry : menu.GetMenuItems())
            if (!entry->IsSeparator()) {
                opened.enabled[entry->GetId()] = entry->IsEnabled();
                opened.checked[entry->GetId()] = entry->IsCheckable() && entry->IsChecked();
            }
        opened.picture = CaptureScreen(wxRect(pointer.x - 18, pointer.y - 3, 140, 60));
    });
    opened.closed = !opened.enabled.empty();
    return opened;
}

// Clicks at the screen point with the button and chooses the entry labelled `label` of the menu
// that `owner` reports open, as a click on it does (the entry's command, then the menu closes;
// GTK's menus under Xvfb do not follow arrow keys reliably). False when the menu did not open or
// holds no such entry.
inline bool ClickChoose(wxWindow* owner, const wxPoint& at, wxMouseButton button, const wxString& label)
{
    bool found = false;
    const bool closed = ClickWhileMenuOpen(owner, at, button, [&found, &label](wxMenu& menu, const wxPoint&) {
        for (wxMenuItem* entry : menu.GetMenuItems())
            if (!entry->IsSeparator() && entry->GetItemLabelText() == label) {
                found = true;
                menu.SendEvent(entry->GetId(), entry->IsCheckable() ? !entry->IsChecked() : -1);
                return;
            }
    });
    return found && closed;
}

// A context menu's entry chosen so.
inline bool RightClickChoose(wxWindow* owner, const wxPoint& at, const wxString& label)
{
    return ClickChoose(owner, at, wxMOUSE_BTN_RIGHT, label);
}

} // namespace vrtest
