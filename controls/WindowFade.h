#pragma once
// Translucent top-level windows and fading one out, over wx's window transparency. Where the
// system cannot show a window translucent (no compositing manager) they change nothing. On GTK 3
// a window gets the visual that lets it be translucent only before it is first shown: a window
// that may fade is prepared before its first Show.
#include <array>

class wxTopLevelWindow;

namespace vr {

// The alphas a fade-out passes through: 175 down to 5 in steps of 5.
constexpr int kFadeOutSteps = 35;
std::array<int, kFadeOutSteps> FadeOutAlphas();

// Whether the window can be shown translucent.
bool CanFadeWindow(wxTopLevelWindow& window);
// The window's opacity, 0 (invisible) to 255 (opaque; a window back at 255 is plain again);
// values outside are clamped. False, with nothing changed, where the window cannot be translucent.
bool SetWindowAlpha(wxTopLevelWindow& window, int alpha);
// Alpha 254: translucent in name, opaque to the eye.
bool SetWindowAlmostOpaque(wxTopLevelWindow& window);
// Gives the focus to the window's parent and lowers the alpha step by step (a millisecond
// apart) to 5, where the window stays: it is neither hidden nor destroyed. False, with nothing
// changed, where the window cannot be translucent.
bool FadeOutWindow(wxTopLevelWindow& window);
// Call before the window is first shown when it may fade later: opaque, with the visual it
// needs. Nothing where it cannot be translucent or once it is shown.
void PrepareWindowFade(wxTopLevelWindow& window);

} // namespace vr
