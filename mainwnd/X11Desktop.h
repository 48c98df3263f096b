#pragma once
// The few things the main window asks of an X11 desktop directly: the state of the lock keys
// and raising the windows of another program. On other display servers both answer false.
class wxWindow;

namespace vr {

// The Caps Lock, Num Lock and Scroll Lock indicators; false when they cannot be read.
bool QueryLockKeys(bool& caps, bool& num, bool& scroll);

// The width GTK has given the window's widget: 1 until GTK has laid it out, whatever size
// wx reports (wx knows the size it asked for before the window is shown).
int NativeAllocatedWidth(const wxWindow* window);

// Whether the top-level window is on the screen at the size wx gave it: the display server
// shows it (under a window manager only once the manager has taken it, a while after wx's Show)
// and GTK has laid it out at that width.
bool IsShownAtItsSize(const wxWindow* window);

// Brings the top-level windows that the process with this id shows (by their _NET_WM_PID) to
// the front through the window manager; false when none was found.
bool RaiseWindowsOfProcess(long pid);

} // namespace vr
