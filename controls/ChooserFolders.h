#pragma once
// The folder each file chooser opens in. The program runs in its data folder, which is no place
// for the user's files: a chooser opens where the user last chose a file with it in this run,
// else in the open collection's folder, else in the home folder.
#include <wx/string.h>

namespace vr {

// File > Open, File > Save As and Open of the new-collection dialog choose collection files
// alike: they are one chooser.
inline const wxChar* const kCollectionFileChooser = wxS("CollectionFile");

// `chooser` names one chooser (its own name, whatever its title says).
wxString ChooserFolder(const wxString& chooser);
// After OK: the folder of the chosen path is where that chooser opens next.
void RememberChooserFolder(const wxString& chooser, const wxString& chosenPath);

} // namespace vr
