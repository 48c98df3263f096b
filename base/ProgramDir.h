#pragma once
// Where the program's data folders ("Lng", "Statuses", "Flags" ...) are found.
#include <wx/string.h>

namespace vr {

// The folder of the running executable, with a trailing separator.
wxString GetExecutableDir();

// The program folder, with a trailing separator: $VANDREL_DATA_DIR when set (a relative one from
// the folder the program was started in); the executable's folder in portable mode or when the
// data lie beside it (the build tree, a portable unpack); the installed share folder otherwise.
wxString GetProgramDir();

// Tests: use this folder instead of looking (empty: look again).
void SetProgramDirOverride(const wxString& dir);

} // namespace vr
