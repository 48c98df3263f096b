/*
 * Keeps at most one splash window behind a file-local pointer: showing fails while the pointer is
 * set, and either hiding or the window's own destruction clears it.
 */
#include "app/SplashWnd.h"

#include "app/StartupPictures.h"

#include <wx/splash.h>

namespace vr {

namespace {
wxSplashScreen* g_splash = nullptr;
} // namespace

bool ShowSplashScreen(wxWindow* parent)
{
    if (g_splash)
        return false;
    const wxBitmap picture = DrawSplashPicture();
    if (!picture.IsOk())
        return false;
    auto* splash = new wxSplashScreen(picture, parent ? wxSPLASH_CENTRE_ON_PARENT : wxSPLASH_CENTRE_ON_SCREEN,
                                      0, parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                      wxBORDER_NONE | wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP);
    g_splash = splash;
    // However it goes (hidden, clicked away, or with its owner), the pointer goes with it.
    splash->Bind(wxEVT_DESTROY, [splash](wxWindowDestroyEvent& event) {
        // Destroy events of child windows can propagate up to here, and by the time this window
        // goes the pointer may already name a newer splash; hence both tests.
        if (event.GetEventObject() == splash && g_splash == splash)
            g_splash = nullptr;
        event.Skip();
    });
    splash->Update();
    return true;
}

void HideSplashScreen()
{
    if (wxSplashScreen* splash = g_splash) {
        g_splash = nullptr;
        splash->Hide();
        splash->Destroy();
    }
}

wxWindow* GetSplashScreen() { return g_splash; }

} // namespace vr
