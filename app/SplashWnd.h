#pragma once
// The splash window: the product picture without a frame, centred over the main window while
// the program starts. At most one exists; it goes with its owner when that is destroyed.
class wxWindow;

namespace vr {

// Shows the splash over `parent` (or the screen); false when one is shown already or it cannot
// be made.
bool ShowSplashScreen(wxWindow* parent);
// Destroys the splash when there is one.
void HideSplashScreen();
// The splash window while it exists, else null.
wxWindow* GetSplashScreen();

} // namespace vr
