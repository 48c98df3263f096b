#pragma once
// Lists that depend on the interface language and ship as INI-style files, one per language, in
// a folder of the program folder (e.g. "Statuses/German.dat"). The file of the active language
// is used, or the English one when that language has none.
#include "base/IniFile.h"

#include <wx/string.h>

#include <vector>

namespace vr {

class CLangListFile
{
public:
    CLangListFile() : m_ini(4) {}
    CLangListFile(const CLangListFile&) = delete;
    CLangListFile& operator=(const CLangListFile&) = delete;
    virtual ~CLangListFile() = default;

    // Chooses the file: the program folder + BuildPath(active language), else
    // BuildPath("English"). The file itself is read on the first lookup.
    virtual void Load();

    const wxString& GetPath() const { return m_path; }

    // The raw value of a key, cut to size - 1 characters; false when the file cannot be read or
    // the key is missing.
    bool ReadRaw(const wxString& section, const wxString& key, wxString& value, size_t size);
    // The decimal number at the start of the value (its first 19 characters count), or the
    // default when the key is missing.
    int ReadNumber(const wxString& section, const wxString& key, int def);
    // The value (first 999 characters) through UnescapeListText, or the default when the key is
    // missing.
    wxString ReadText(const wxString& section, const wxString& key,
                      const wxString& def = wxString());

protected:
    // The file of a language, relative to the program folder.
    virtual wxString BuildPath(const wxString& language) const = 0;
    // The keys of a section in file order; empty when the file cannot be read.
    std::vector<wxString> GetKeys(const wxString& section);

private:
    CIniFile m_ini;
    wxString m_path;
};

// A list-file value as shown: trimmed, the language files' escapes decoded, a leading "* "
// dropped (always, whatever "Language"/"ShowAsteriks" says), trimmed again.
wxString UnescapeListText(const wxString& text);

} // namespace vr
