#pragma once
// What the About box tells of each interface language file: its version and author from the
// file's "Description" section and how much of it is translated.
#include "base/LangString.h"

#include <wx/string.h>

#include <cstddef>
#include <vector>

namespace vr {

// The About box lists no more language files than the Language menu offers.
inline constexpr size_t kMaxListedLanguageFiles = kLastLanguageCommand - kFirstLanguageCommand + 1;

// The share of the file's lines not marked "=*" (untranslated), in percent. A line longer than
// 999 bytes counts as one line per 999 bytes begun, as a line reader of that size reads it. A
// file that cannot be read, or has no lines, is 0.
double GetLanguageFileCompleteness(const wxString& path);

// The file name up to its first ".", first letter upper-cased, "_" as blanks.
wxString LanguageFileTitle(const wxString& fileName);

// One row of the About box's language list.
struct LanguageFileRow
{
    wxString title;        // LanguageFileTitle of the file name
    wxString version;      // "Description"/"version", else "n/a"
    wxString completeness; // the whole percent, as "75%"
    wxString author;       // "Description"/"author", else "Vandrel Team"
};
LanguageFileRow ReadLanguageFileRow(const wxString& path);

// The "*.lng" files of the folder (the extension in any letter case), sorted by name, at most
// `limit`; full paths. None for a folder that does not exist.
std::vector<wxString> FindLanguageFiles(const wxString& folder, size_t limit = kMaxListedLanguageFiles);

} // namespace vr
