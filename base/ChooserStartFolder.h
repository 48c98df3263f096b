#pragma once
// Which folder a file chooser opens in. The program runs in its own folder, which is no place
// for the user's files, so no chooser is left to open in the working folder.
#include <wx/string.h>

namespace vr {

// The folder last used with the chooser while it still exists, else the folder of the open
// collection's file (`documentPath`, empty for a collection never saved), else the home folder.
wxString ChooserStartFolder(const wxString& lastUsed, const wxString& documentPath);

} // namespace vr
