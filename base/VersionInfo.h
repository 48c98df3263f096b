#pragma once
// The program's version texts and its folder.
#include <wx/string.h>

namespace vr {

class CVersionInfo
{
public:
    // Takes the program's version and, with `setFolder`, makes the program folder the current
    // directory. True when version data are present (always, as they are built in).
    bool Load(const wxString& programPath, bool setFolder);
    // "ProductVersion", "FileVersion", "ProductName", "CompanyName", "FileDescription",
    // "LegalCopyright"; empty for other names or before Load.
    wxString GetString(const wxString& name, unsigned long translation = 0) const;
    wxString GetProductVersion() const { return GetString(wxS("ProductVersion")); }
    // The program folder with its trailing separator, or empty before Load.
    wxString GetDirectory() const { return m_directory; }
    void Free();

    static CVersionInfo& Program();

private:
    bool m_loaded = false;
    wxString m_directory;
};

} // namespace vr
