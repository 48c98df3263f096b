/*
 * Holds the process-wide start-up state and the current host pointer, which starts at a silent
 * host.
 */
#include "base/AppContext.h"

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

IAppHost& AppHost() { return *g_host; }

void SetAppHost(IAppHost* host) { g_host = host ? host : &g_silentHost; }

} // namespace vr
