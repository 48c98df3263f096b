#include "base/UrlLauncher.h"

#include <wx/utils.h>

namespace vr {

namespace {
IUrlLauncher g_headless;
IUrlLauncher* g_launcher = &g_headless;
} // namespace

bool IUrlLauncher::OpenInBrowser(const wxString&) { return false; }

bool IUrlLauncher::OpenDocument(const wxString&) { return false; }

bool IUrlLauncher::Execute(const std::vector<wxString>& argv)
{
    if (argv.empty() || argv[0].empty())
        return false;
    // wxExecute wants a null-terminated array of C strings; nothing here passes through a shell
    std::vector<const wchar_t*> args;
    args.reserve(argv.size() + 1);
    for (const wxString& a : argv)
        args.push_back(a.wc_str());
    args.push_back(nullptr);
    return wxExecute(args.data(), wxEXEC_ASYNC) > 0;
}

IUrlLauncher& UrlLauncher() { return *g_launcher; }

void SetUrlLauncher(IUrlLauncher* launcher) { g_launcher = launcher ? launcher : &g_headless; }

} // namespace vr
