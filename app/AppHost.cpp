#include "app/AppHost.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

#include <cstdio>

namespace vr {

int CAppHost::ShowMessage(const wxString& text, long style)
{
    wxWindow* parent = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
    return wxMessageBox(text, wxS("Vandrel"), style, parent);
}

namespace {

void LogAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
               const wxString& msg)
{
    std::fprintf(stderr, "vandrel: %s:%d: %s: assertion \"%s\" failed%s%s\n", file.utf8_str().data(), line,
                 func.utf8_str().data(), cond.utf8_str().data(), msg.empty() ? "" : ": ",
                 msg.utf8_str().data());
}

} // namespace

void InstallAssertLogging() { wxSetAssertHandler(LogAssert); }

} // namespace vr
