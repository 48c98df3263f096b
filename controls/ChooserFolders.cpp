#include "controls/ChooserFolders.h"

#include <wx/filename.h>
#include <wx/utils.h>

#include <map>

namespace vr {

namespace {

std::map<wxString, wxString>& LastFolders()
{
    static std::map<wxString, wxString> folders;
    return folders;
}

} // namespace

wxString ChooserFolder(const wxString& chooser)
{
    const auto found = LastFolders().find(chooser);
    // a folder removed since opens nowhere useful
    if (found != LastFolders().end() && wxFileName::DirExists(found->second))
        return found->second;
    return wxGetHomeDir();
}

void RememberChooserFolder(const wxString& chooser, const wxString& chosenPath)
{
    const wxString folder = wxFileName(chosenPath).GetPath();
    if (!folder.empty())
        LastFolders()[chooser] = folder;
}

} // namespace vr
