// The program's entry: refuses to start without a display, then runs the application object.
#include "app/TamApp.h"

#include <cstdio>
#include <cstdlib>

wxIMPLEMENT_APP_NO_MAIN(vr::CTamApp);

int main(int argc, char** argv)
{
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr, "vandrel: no display to open the window on (DISPLAY is not set)\n");
        return 1;
    }
    vr::CTamApp::PrepareEnvironment();
    return wxEntry(argc, argv);
}
