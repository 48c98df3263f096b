#pragma once
// How headless code reaches the windows: message boxes, and progress in the status bar.
#include "base/AppContext.h"

namespace vr {

class CAppHost : public IAppHost
{
public:
    int ShowMessage(const wxString& text, long style) override;
    // Progress keeps the silent defaults until the status bar has its progress control.
};

// Failed wx assertions go to stderr: a modal dialog per assertion would stop the program (and
// hang it where no one can answer).
void InstallAssertLogging();

} // namespace vr
