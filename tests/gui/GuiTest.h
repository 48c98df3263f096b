#pragma once
// What the window tests share: the application object they run under, a message host that
// records instead of showing, and a pump for the event loop.
#include "app/AppHost.h"
#include "app/TamApp.h"
#include "base/AppContext.h"

#include <functional>
#include <vector>

namespace vrtest {

// Records the messages headless code and documents would show and answers like the silent host;
// progress goes to the main frame as in the program.
class RecordingHost : public vr::CAppHost
{
public:
    int ShowMessage(const wxString& text, long style) override;
    static std::vector<wxString>& Messages();
};

// The program's application object, except that it does not start by itself.
class TestApp : public vr::CTamApp
{
public:
    bool OnInit() override { return true; }

protected:
    std::unique_ptr<vr::IAppHost> MakeAppHost() override;
};

TestApp& App();

// Runs pending events, idle processing (which deletes closed windows) and paints until the
// condition holds or the time is up; returns the condition.
bool PumpUntil(const std::function<bool()>& condition, int timeoutMs = 5000);
void Pump(int ms = 100);

// Saves what the screen shows of the window, read from the X server each time (a screen DC
// keeps showing what it read first), as <build>/screenshots/<name> (PNG).
bool SaveWindowScreenshot(wxWindow* window, const wxString& name);

} // namespace vrtest
