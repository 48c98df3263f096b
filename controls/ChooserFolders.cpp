/*
 * Keeps the last folder used under each chooser name in one map for the whole run, and leaves the
 * choice between it and the document's path to ChooserStartFolder.
 */
#include "controls/ChooserFolders.h"

#include "base/AppContext.h"
#include "base/ChooserStartFolder.h"

#include <wx/filename.h>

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
    return ChooserStartFolder(found != LastFolders().end() ? found->second : wxString(), AppHost().GetDocumentPath());
}

void RememberChooserFolder(const wxString& chooser, const wxString& chosenPath)
{
    const wxString folder = wxFileName(chosenPath).GetPath();
    // A bare file name has no folder part and leaves the earlier entry as it was.
    if (!folder.empty())
        LastFolders()[chooser] = folder;
}

} // namespace vr
