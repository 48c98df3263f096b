#pragma once
// How headless code reaches the windows: message boxes, and progress in the status bar.
#include "base/AppContext.h"

namespace vr {

class CAppHost : public IAppHost
{
public:
    int ShowMessage(const wxString& text, long style) override;
    // Progress goes to the main frame's progress control; nothing while the application keeps
    // progress off (at start-up) or before the frame exists.
    void BeginProgress(uint32_t steps) override;
    void StepProgress(int delayMs) override;
    void OffsetProgress(uint32_t amount, int delayMs) override;
    void SetProgressPos(uint32_t pos) override;
    void EndProgress() override;
    // The file of the document in the main frame once it has been opened or saved.
    wxString GetDocumentPath() const override;
};

// Failed wx assertions go to stderr: a modal dialog per assertion would stop the program (and
// hang it where no one can answer).
void InstallAssertLogging();

} // namespace vr
