#pragma once
// GTK turns a drop-down list under the pointer with the mouse wheel, whether it has the focus or
// not: turning the wheel to move on through a page would change values without a sign.
class wxWindow;

namespace vr {

// Every drop-down list in the window (the window itself included; GTK's own and wx's owner-drawn
// ones) takes the wheel only while it has the keyboard focus. Otherwise the wheel goes on to the
// windows holding it, as from any other place of the page: one that scrolls, scrolls.
void WheelTurnsOnlyFocusedDropDowns(wxWindow* window);

} // namespace vr
