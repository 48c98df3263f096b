#pragma once
// Reader of the INI-style data files that ship with the program (language files, list files).
// The whole file is kept as sections of key and value pairs; nothing is trimmed, names compare
// exactly. The file is opened read-only (installed data files are read-only).
#include <wx/string.h>

#include <optional>
#include <vector>

namespace vr {

class CIniFile
{
public:
    explicit CIniFile(int growthStep = 4);

    // Reads the file; true at once when the same path (in any letter case) is loaded already.
    bool Load(const wxString& path);
    // The key's value in the section (its last occurrence, cut before the value's last ";"),
    // or the default.
    wxString GetValue(const wxString& section, const wxString& key, const wxString& def) const;
    // Index of the first section of that name, or -1.
    int FindSection(const wxString& name) const;
    // The keys of the first section of that name, in file order (repeats included).
    std::vector<wxString> GetKeys(const wxString& section) const;
    void Clear();

    const wxString& GetPath() const { return m_path; }
    // Whether the loaded file was UTF-8 (else it was read as Windows-1252).
    bool IsUtf8() const { return m_utf8; }

private:
    struct Section
    {
        std::optional<wxString> name; // a section without key lines has no name
        std::vector<wxString> keys;
        std::vector<wxString> values;
    };
    std::vector<Section> m_sections;
    wxString m_path;
    bool m_utf8 = true;
    int m_growthStep;
};

} // namespace vr
