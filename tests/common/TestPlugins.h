#pragma once
// The test plug-in libraries (tests/plugins) in a Plugins folder of a program folder of their
// own, which the program uses while the object lives. The libraries log their calls to a file
// of that folder (see test_plugin.cpp).
#include "base/ProgramDir.h"
#include "tests/common/TestUtil.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <sys/stat.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace vrtest {

class PluginFolder
{
public:
    PluginFolder()
    {
        vr::SetProgramDirOverride(dir.Path());
        wxFileName::Mkdir(Folder());
        wxSetEnv(wxS("VR_TEST_PLUGIN_LOG"), dir.File(wxS("log")));
    }
    ~PluginFolder()
    {
        wxUnsetEnv(wxS("VR_TEST_PLUGIN_LOG"));
        vr::SetProgramDirOverride(wxString());
    }
    PluginFolder(const PluginFolder&) = delete;
    PluginFolder& operator=(const PluginFolder&) = delete;

    // A library as the build left it: "edit", "dates", "nostamps", "many", "nulldesc", "nodesc",
    // "pictures".
    static wxString Built(const wxString& name)
    {
        wxString built;
        wxGetEnv(wxS("VR_TEST_PLUGINS"), &built);
        return built + wxS("/") + name + wxS(".so");
    }
    wxString Folder() const { return dir.File(wxS("Plugins")); }
    // Copies a library into the Plugins folder (as `as`.so when given) with the mode.
    wxString Install(const wxString& name, mode_t mode = 0755, const wxString& as = wxString()) const
    {
        const wxString path = Folder() + wxS("/") + (as.empty() ? name : as) + wxS(".so");
        if (wxCopyFile(Built(name), path))
            chmod(path.fn_str(), mode);
        return path;
    }
    // The calls logged so far, one "<library> <call>" a line.
    std::vector<std::string> Log() const
    {
        std::vector<std::string> lines;
        std::istringstream in(ReadFile(dir.File(wxS("log"))));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    size_t CountOf(const std::string& line) const
    {
        const std::vector<std::string> lines = Log();
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
    }
    std::string LastOptions() const { return ReadFile(dir.File(wxS("log.options"))); }
    std::string LastInput() const { return ReadFile(dir.File(wxS("log.input"))); }
    void ClearLog() const
    {
        if (wxFileExists(dir.File(wxS("log"))))
            wxRemoveFile(dir.File(wxS("log")));
    }

    TempDir dir;
};

} // namespace vrtest
