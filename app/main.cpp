// The program's entry: a plain main window until the application object takes over.
#include "app/DesktopLauncher.h"
#include "base/AppContext.h"
#include "base/SettingsStore.h"
#include "base/VersionInfo.h"

#include <wx/wx.h>

namespace {

class CVandrelApp : public wxApp
{
public:
    bool OnInit() override
    {
        if (!wxApp::OnInit())
            return false;
        vr::CVersionInfo::Program().Load(argv[0], false);
        vr::SetUrlLauncher(&m_launcher);
        auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("Vandrel"), wxDefaultPosition, wxSize(900, 600));
        frame->CreateStatusBar();
        frame->SetStatusText(wxS("Vandrel ") + vr::CVersionInfo::Program().GetProductVersion());
        frame->Show();
        return true;
    }

    int OnExit() override
    {
        vr::SetUrlLauncher(nullptr);
        return wxApp::OnExit();
    }

private:
    vr::CDesktopLauncher m_launcher;
};

} // namespace

wxIMPLEMENT_APP_NO_MAIN(CVandrelApp);

int main(int argc, char** argv)
{
    if (!getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY")) {
        fprintf(stderr, "vandrel: no display to open the window on (DISPLAY is not set)\n");
        return 1;
    }
    return wxEntry(argc, argv);
}
