#pragma once
// Whole-file reads and writes that never leave a half-written file behind.
#include <wx/string.h>

#include <string>
#include <string_view>

namespace vr {

// Reads a whole file into `out`; false when it cannot be opened or read.
bool ReadWholeFile(const wxString& path, std::string& out);

// Writes `data` to a new temporary file beside `path`, syncs it, renames it over `path` and syncs
// the folder. On failure the old file is untouched and `error` (when given) says why.
bool WriteFileAtomically(const wxString& path, std::string_view data, wxString* error = nullptr);

// The platform file name of a path (UTF-8 here).
std::string NativePath(const wxString& path);

} // namespace vr
