#include "base/AppContext.h"

#include <wx/defs.h>

namespace vr {

namespace {
IAppHost g_silentHost;
IAppHost* g_host = &g_silentHost;
} // namespace

CAppContext& AppContext()
{
    static CAppContext context;
    return context;
}

int IAppHost::ShowMessage(const wxString&, long style)
{
    // Nobody to ask: take the answer that changes nothing.
    if (style & wxYES_NO)
        return (style & wxNO_DEFAULT) ? wxNO : wxYES;
    return wxOK;
}

IAppHost& AppHost() { return *g_host; }

void SetAppHost(IAppHost* host) { g_host = host ? host : &g_silentHost; }

} // namespace vr
