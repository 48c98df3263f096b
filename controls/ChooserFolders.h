#pragma once
// The folder each file chooser opens in. The program runs in its data folder, which is no place
// for the user's files: a chooser opens where the user last chose a file with it in this run,
// else in the home folder.
#include <wx/string.h>

namespace vr {

// `chooser` names one chooser (its own name, whatever its title says).
wxString ChooserFolder(const wxString& chooser);
// After OK: the folder of the chosen path is where that chooser opens next.
void RememberChooserFolder(const wxString& chooser, const wxString& chosenPath);

} // namespace vr
