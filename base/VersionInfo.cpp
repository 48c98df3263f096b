/*
 * Answers queries for version texts from constants built into the program. Load sets the flag that
 * GetString checks and records the program folder; Free clears the flag alone, so the folder stays
 * readable.
 */
#include "base/VersionInfo.h"

#include "base/ProgramDir.h"

#include <wx/filefn.h>

#ifndef VR_VERSION
// Used when the build defines no version of its own.
#define VR_VERSION "0.0.0"
#endif

namespace vr {

CVersionInfo& CVersionInfo::Program()
{
    // Created on the first call and shared from then on; its texts stay empty until Load is called
    // on it.
    static CVersionInfo info;
    return info;
}

bool CVersionInfo::Load(const wxString& programPath, bool setFolder)
{
    (void)programPath; // the data folder lookup knows where the program lies
    m_loaded = true;
    m_directory = GetProgramDir();
    if (setFolder)
        wxSetWorkingDirectory(m_directory);
    return true;
}

wxString CVersionInfo::GetString(const wxString& name, unsigned long) const
{
    if (!m_loaded)
        return wxString();
    if (name == wxS("ProductVersion") || name == wxS("FileVersion"))
        return wxString::FromAscii(VR_VERSION);
    if (name == wxS("ProductName") || name == wxS("FileDescription"))
        return wxS("Vandrel");
    if (name == wxS("CompanyName"))
        return wxS("Vandrel developers");
    if (name == wxS("LegalCopyright"))
        return wxS("Copyright (C) the Vandrel developers");
    return wxString();
}

void CVersionInfo::Free() { m_loaded = false; }

} // namespace vr
