#pragma once
// The progress of reading a file the user chose: the status bar's progress follows it, and once
// the reading has gone on for a while a window shows the same progress with a Cancel button
// (Escape presses it). A quick reading shows no window.
#include <wx/stopwatch.h>
#include <wx/string.h>

class wxGenericProgressDialog;
class wxWindow;

namespace vr {

// How long a reading goes on before its window shows; a quick reading shows none. Tests set
// another delay (0: at the first block).
constexpr int kReadingProgressWindowDelay = 400;
void SetReadingProgressWindowDelay(int milliseconds);

class CReadingProgress
{
public:
    // The window, over `parent`, has the title and says that the file of `path` is read; it
    // shows once the reading has taken the delay above.
    CReadingProgress(const wxString& title, const wxString& path, wxWindow* parent);
    // Deleted at once: its hold on the other windows must end before the next dialog takes its own.
    ~CReadingProgress();
    CReadingProgress(const CReadingProgress&) = delete;
    CReadingProgress& operator=(const CReadingProgress&) = delete;

    // The reading is at `percent`; false once the user cancelled.
    bool operator()(int percent);

private:
    wxString m_title;
    wxString m_path;
    wxWindow* m_parent;
    int m_delay;
    wxStopWatch m_clock;
    wxGenericProgressDialog* m_window = nullptr;
};

} // namespace vr
