/*
 * Parses a whole text file into sections that hold keys and values as parallel vectors, and
 * answers lookups from that copy. GetKeys and GetValue go through FindSection, so they see only
 * the first section of a name. The copy stays until Load gets another path or Clear runs; a change
 * on disk goes unnoticed till then.
 */
#include "base/IniFile.h"

#include "base/Cp1252.h"
#include "base/FileIO.h"

namespace vr {

CIniFile::CIniFile(int growthStep) : m_growthStep(growthStep > 0 ? growthStep : 4) {}

void CIniFile::Clear()
{
    m_sections.clear();
    m_path.clear();
    m_utf8 = true;
}

bool CIniFile::Load(const wxString& path)
{
    if (!m_path.empty() && m_path.IsSameAs(path, false))
        return true;
    Clear();
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        return false;
    // Set only after a successful read, so a failed load leaves an empty object and the next call
    // tries the file again.
    m_path = path;
    const wxString text = DecodeTextFile(bytes, &m_utf8);

    m_sections.reserve(static_cast<size_t>(m_growthStep));
    m_sections.push_back(Section{wxString(), {}, {}});
    size_t current = 0;
    wxString currentName;

    for (const wxString& line : SplitTextLines(text)) {
        if (line.length() >= 2 && line[0] == '[' && line.Last() == ']') {
            currentName = line.Mid(1, line.length() - 2);
            m_sections.push_back(Section{});
            current = m_sections.size() - 1;
            continue;
        }
        Section& s = m_sections[current];
        // Only the first "=" splits: "a=b=c" gives key "a" and value "b=c".
        const int eq = line.Find('=');
        if (eq == wxNOT_FOUND) {
            s.keys.push_back(line);
            s.values.push_back(wxString());
        } else {
            s.keys.push_back(line.Left(eq));
            s.values.push_back(line.Mid(eq + 1));
        }
        // The name is set here and not at the header, so FindSection passes over a header with
        // nothing below it and can reach a later section of the same name.
        s.name = currentName;
    }
    return true;
}

int CIniFile::FindSection(const wxString& name) const
{
    for (size_t i = 0; i < m_sections.size(); ++i)
        if (m_sections[i].name && *m_sections[i].name == name)
            return static_cast<int>(i);
    return -1;
}

std::vector<wxString> CIniFile::GetKeys(const wxString& section) const
{
    const int index = FindSection(section);
    if (index < 0)
        return {};
    return m_sections[index].keys;
}

wxString CIniFile::GetValue(const wxString& section, const wxString& key, const wxString& def) const
{
    const int index = FindSection(section);
    if (index < 0)
        return def;
    const Section& s = m_sections[index];
    for (size_t i = s.keys.size(); i-- > 0;) {
        if (s.keys[i] == key) {
            const wxString& value = s.values[i];
            // "a;b;c" gives "a;b"; a default is returned uncut.
            const int semicolon = value.Find(';', true);
            return semicolon == wxNOT_FOUND ? value : value.Left(semicolon);
        }
    }
    return def;
}

} // namespace vr
