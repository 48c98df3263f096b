/*
 * Looks up values in a list file chosen by the interface language. Load only picks the path, so it
 * has to run before the lookups and again after a language change; ReadRaw and GetKeys then let
 * m_ini read the file on demand. ReadNumber and ReadText build on ReadRaw and differ in the length
 * they allow and in how they convert the text.
 */
#include "base/LangListFile.h"

#include "base/NumberFormat.h"

#include "base/LangString.h"
#include "base/ProgramDir.h"

#include <wx/filename.h>

#include <climits>

namespace vr {

namespace {

const wxString kMissingMarker = wxS("_vr_def_ini_value");
constexpr size_t kNumberBuffer = 20;
constexpr size_t kTextBuffer = 1000;


} // namespace

void CLangListFile::Load()
{
    const wxString dir = GetProgramDir();
    m_path = dir + BuildPath(GetInterfaceLanguage());
    if (!wxFileName::IsFileReadable(m_path))
        m_path = dir + BuildPath(wxS("English"));
}

bool CLangListFile::ReadRaw(const wxString& section, const wxString& key, wxString& value,
                            size_t size)
{
    if (m_path.empty() || !m_ini.Load(m_path))
        return false;
    const wxString v = m_ini.GetValue(section, key, kMissingMarker);
    if (v == kMissingMarker)
        return false;
    // With a size of 0 the subtraction would wrap round, so that case gives an empty value.
    value = v.Left(size ? size - 1 : 0);
    return true;
}

int CLangListFile::ReadNumber(const wxString& section, const wxString& key, int def)
{
    wxString value;
    if (!ReadRaw(section, key, value, kNumberBuffer))
        return def;
    return ParseLeadingInt(value);
}

wxString CLangListFile::ReadText(const wxString& section, const wxString& key, const wxString& def)
{
    wxString value;
    if (!ReadRaw(section, key, value, kTextBuffer))
        return def;
    return UnescapeListText(value);
}

std::vector<wxString> CLangListFile::GetKeys(const wxString& section)
{
    if (m_path.empty() || !m_ini.Load(m_path))
        return {};
    return m_ini.GetKeys(section);
}

wxString UnescapeListText(const wxString& text)
{
    wxString v = text;
    // Trimmed first so that "* " is found at the very front, and again at the end because decoded
    // escapes can leave blanks: "  * \tUsed" becomes "Used".
    v.Trim(false).Trim(true);
    DecodeLangEscapes(v);
    if (v.StartsWith(wxS("* ")))
        v.Remove(0, 2);
    v.Trim(false).Trim(true);
    return v;
}

} // namespace vr
