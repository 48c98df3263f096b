#pragma once
// How headless code hands addresses, documents and commands to the desktop. The window layer
// installs a launcher that uses the desktop's browser and file associations and asks the user
// where an address could start a program; tests install one that only records what would be
// launched and asked.
#include "base/UserMessage.h"

#include <wx/string.h>

#include <vector>

namespace vr {

class IUrlLauncher
{
public:
    virtual ~IUrlLauncher() = default;
    // A web or mail address in the desktop's browser. Headless: nothing to open with, false.
    virtual bool OpenInBrowser(const wxString& url);
    // A file, folder or other address with the application the desktop associates with it.
    // Headless: false.
    virtual bool OpenDocument(const wxString& target);
    // Starts a program from its argument vector (argv[0] the program), without a shell and
    // without waiting. True when the process started.
    virtual bool Execute(const std::vector<wxString>& argv);
    // Tells the user that nothing on the desktop would open the address, naming it. Headless:
    // nobody to tell.
    virtual void ShowUnopenedAddress(const wxString& address) {}
    // Asks the user before an address, a command or a file that could start a program goes to
    // the desktop: true for yes. Headless: nobody to ask, no.
    virtual bool Confirm(const CUserMessage& question) { return false; }
};

// The current launcher; never null.
IUrlLauncher& UrlLauncher();
// Installs a launcher (the caller keeps it alive); null restores the headless one.
void SetUrlLauncher(IUrlLauncher* launcher);

} // namespace vr
