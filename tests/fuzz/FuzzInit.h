#pragma once
// What every libFuzzer target here sets up once before its first input: wx, and log messages
// on stderr rather than in a dialog.
#include <wx/init.h>
#include <wx/log.h>

namespace vrfuzz {

// False when wx could not start; LLVMFuzzerInitialize then returns non-zero.
inline bool InitWx()
{
    static wxInitializer init;
    if (!init.IsOk())
        return false;
    delete wxLog::SetActiveTarget(new wxLogStderr);
    return true;
}

} // namespace vrfuzz
