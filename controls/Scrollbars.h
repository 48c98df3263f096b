#pragma once
// GTK hides a window's scrollbars until the pointer comes near them: content cut at a window's
// edge would give no sign that there is more of it.
class wxWindow;

namespace vr {

// The window's own scrollbars show whenever its content is larger than the window.
void ShowScrollbarsAlways(wxWindow* window);

} // namespace vr
