#include "app/DesktopLauncher.h"

#include <wx/utils.h>

namespace vr {

bool CDesktopLauncher::OpenInBrowser(const wxString& url)
{
    wxBusyCursor wait;
    return wxLaunchDefaultBrowser(url, wxBROWSER_NEW_WINDOW);
}

bool CDesktopLauncher::OpenDocument(const wxString& target)
{
    wxBusyCursor wait;
    return wxLaunchDefaultApplication(target);
}

bool CDesktopLauncher::Execute(const std::vector<wxString>& argv)
{
    wxBusyCursor wait;
    return IUrlLauncher::Execute(argv);
}

} // namespace vr
