#pragma once
// The launcher the program installs: addresses go to the desktop's browser, files and other
// addresses to the application the desktop associates with them, under a busy cursor; what
// none of them opens is told to the user with the address to copy.
#include "base/UrlLauncher.h"

namespace vr {

class CDesktopLauncher : public IUrlLauncher
{
public:
    bool OpenInBrowser(const wxString& url) override;
    bool OpenDocument(const wxString& target) override;
    bool Execute(const std::vector<wxString>& argv) override;
    // A dialog with the address in a read-only field, selected, to copy.
    void ShowUnopenedAddress(const wxString& address) override;
    // The question in the program's message box.
    bool Confirm(const CUserMessage& question) override;
};

} // namespace vr
