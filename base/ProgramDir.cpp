#include "base/ProgramDir.h"

#include "base/AppContext.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#ifndef VR_DATA_INSTALL_DIR
#define VR_DATA_INSTALL_DIR "/usr/local/share/vandrel"
#endif

namespace vr {

namespace {

wxString g_override;

// The build and portable packages put this file beside the executables with the data.
const char* const kDataMarker = ".vandrel-data";

// The folder the program was started in. The start makes the program folder the working
// folder, so a relative $VANDREL_DATA_DIR is taken from here, not from there.
const wxString g_startFolder = wxGetCwd();

wxString WithSeparator(wxString dir)
{
    if (!dir.empty() && !dir.EndsWith(wxString(wxFILE_SEP_PATH)))
        dir += wxFILE_SEP_PATH;
    return dir;
}

} // namespace

wxString GetExecutableDir()
{
    const wxFileName exe(wxStandardPaths::Get().GetExecutablePath());
    return WithSeparator(exe.GetPath());
}

wxString GetProgramDir()
{
    if (!g_override.empty())
        return WithSeparator(g_override);
    wxString env;
    if (wxGetEnv(wxS("VANDREL_DATA_DIR"), &env) && !env.empty())
        return WithSeparator(wxFileName::DirName(env).GetAbsolutePath(g_startFolder));
    const wxString exeDir = GetExecutableDir();
    if (AppContext().portable || wxFileName::FileExists(exeDir + wxString::FromAscii(kDataMarker)))
        return exeDir;
    const wxString installed = wxString::FromUTF8(VR_DATA_INSTALL_DIR);
    if (wxFileName::DirExists(installed))
        return WithSeparator(installed);
    return exeDir;
}

void SetProgramDirOverride(const wxString& dir) { g_override = dir; }

} // namespace vr
