#include "base/ChooserStartFolder.h"

#include <wx/filename.h>
#include <wx/utils.h>

namespace vr {

wxString ChooserStartFolder(const wxString& lastUsed, const wxString& documentPath)
{
    // a relative name would be taken from the working folder
    if (!lastUsed.empty() && wxIsAbsolutePath(lastUsed) && wxFileName::DirExists(lastUsed))
        return lastUsed;
    if (!documentPath.empty() && wxIsAbsolutePath(documentPath)) {
        const wxString folder = wxFileName(documentPath).GetPath();
        if (!folder.empty() && wxFileName::DirExists(folder))
            return folder;
    }
    return wxGetHomeDir();
}

} // namespace vr
