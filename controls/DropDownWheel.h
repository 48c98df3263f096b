#pragma once
// GTK turns a drop-down list or a spin control under the pointer with the mouse wheel, whether it
// has the focus or not: turning the wheel to move on through a window would change values without
// a sign.
class wxWindow;

namespace vr {

// For a window GTK has just made real (wxEVT_CREATE, which every window of the program sends
// through the application's event filter): a drop-down list (GTK's own and wx's owner-drawn ones)
// or a spin control takes the wheel only while it has the keyboard focus. Otherwise the wheel goes
// on to the window holding it, as from any other place of that window: one that scrolls, scrolls.
// Other windows are left as they are; a window made real again is not hooked twice.
void WheelTurnsOnlyWhenFocused(wxWindow* window);

} // namespace vr
