#include "mainwnd/FrameHost.h"

namespace vr {

namespace {

IFrameHost* g_frameHost = nullptr;

} // namespace

IFrameHost* GetFrameHost() { return g_frameHost; }

void SetFrameHost(IFrameHost* host)
{
    g_frameHost = host;
    InstallFrameMenuHosts(host != nullptr);
}

} // namespace vr
