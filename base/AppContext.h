#pragma once
// What headless code needs of the running application: progress and the open document's path.
// The window layer fills in the host; without one (tests, tamtool) progress is silent. Headless
// code shows no messages: it returns them (base/UserMessage.h) for the window layer to word.
#include <wx/string.h>

#include <cstdint>

namespace vr {

// Start-up state that the application object sets once.
struct CAppContext
{
    bool portable = false;       // settings in "settings.ini" beside the program
    wxString iniPath;            // that file's path in portable mode, else empty
    bool startingUp = false;     // set while the application starts
    bool progressOff = false;    // progress calls do nothing while set
    bool startUpLoadProgress = false;   // except those of the start-up's file while it is read
};

CAppContext& AppContext();

class IAppHost
{
public:
    virtual ~IAppHost() = default;
    virtual void BeginProgress(uint32_t steps) {}
    virtual void StepProgress(int delayMs) {}
    // Advances by `amount` steps at once, after waiting `delayMs` when it is not 0.
    virtual void OffsetProgress(uint32_t amount, int delayMs) {}
    virtual void SetProgressPos(uint32_t pos) {}
    virtual void EndProgress() {}
    // The open document's file path; empty when none is open or it was never saved.
    virtual wxString GetDocumentPath() const { return wxString(); }
};

// The current host; never null (a silent one until the window layer installs its own).
IAppHost& AppHost();
// Installs a host (the caller keeps it alive); null restores the silent one.
void SetAppHost(IAppHost* host);

} // namespace vr
