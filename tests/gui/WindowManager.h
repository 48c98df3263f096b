#pragma once
// A window manager on the test display, for the tests of where windows open.
#include "tests/gui/GuiTest.h"

#include <wx/gdicmn.h>
#include <wx/window.h>

#include <vector>


namespace vrtest {

// openbox managing the test display while the object lives: windows placed by the program land
// elsewhere under a window manager than on a bare X server. Running() is false when it could not
// be started (not installed, or another manager holds the display).
class WindowManager
{
public:
    WindowManager();
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;
    bool Running() const { return m_pid > 0; }

private:
    int m_pid = 0;
};

// Whether some window manager has announced itself on the test display.
bool WindowManagerAnnounced();
// Until the window manager has handled every request the program made so far (a round trip
// through it); true at once without a manager, false when it did not answer.
bool SyncWithWindowManager();
// Until the window is on the screen where the window manager, if one runs, leaves it: framed,
// placed and sized, and the program's answers to that handled.
bool PumpUntilPlaced(const wxWindow* window);

// What the X server and the window manager say of the top-level windows, for the tests of
// where windows land and which is in front.
// The X window of a wx window's GTK widget (0 while it has none).
unsigned long XWindowOf(const wxWindow* window);
// The windows the manager manages, bottom to top (_NET_CLIENT_LIST_STACKING); empty without a
// manager.
std::vector<unsigned long> ClientStacking();
// Whether the window is mapped and all its ancestors are (on the screen, if not covered).
bool IsXWindowViewable(unsigned long xWindow);
// Whether the keys typed now go to the top-level window: the X server's input focus is in it
// (or, focus following the pointer, the pointer is) and the program has taken that in, no window
// of another top-level one holding its focus. That is enough for the window's menu shortcuts;
// a key for a control or for the window's key hook (Escape) needs one of its windows to hold the
// focus too (`held`). wx's IsActive() is no guide: a focus-out of any other top-level window that
// comes after this one's focus-in leaves it false while the keys reach this one.
bool HasKeyboardFocus(const wxWindow* top, bool held = false);
// Until the keys typed now reach the window: the X server's input focus is in its top-level
// window and the window holds the program's focus (a combo box passes it to its entry). wx's
// focus alone says nothing of the X server's, which a busy machine or window manager hands over
// later; false when they do not come.
inline bool PumpUntilKeysReach(wxWindow* window, int timeoutMs = 10000)
{
    return PumpUntil(
        [window] {
            wxWindow* focus = wxWindow::FindFocus();
            return focus && (focus == window || focus->GetParent() == window) &&
                   HasKeyboardFocus(wxGetTopLevelParent(window), true);
        },
        timeoutMs);
}
// The window's rectangle in screen coordinates, from the X server; empty when unknown.
wxRect ScreenRectOf(unsigned long xWindow);
// The rectangle of the window with the manager's frame around it (the window's own without a
// manager), from the X server; empty when unknown.
wxRect FramedScreenRectOf(unsigned long xWindow);
// The X windows of the message boxes GTK shows now (wx's message dialogs are GTK's own).
std::vector<unsigned long> MessageBoxWindows();
// Answers a message box GTK shows with "No" without a key (a test that failed to reach it).
void DismissMessageBox(unsigned long xWindow);

} // namespace vrtest
