/*
 * Passes a reading's percentage to the status bar and, once the delay has run out, to a dialog
 * that can cancel the reading. The stopwatch starts with the object, and the dialog is made by the
 * first call after the delay.
 */
#include "controls/ReadingProgress.h"

#include "base/AppContext.h"
#include "base/LangString.h"

#include <wx/filename.h>
#include <wx/progdlg.h>

#include <algorithm>

namespace vr {

namespace {

constexpr unsigned kIdsReadingFile = 64120; // "Reading %s ..."

// Each object copies the delay when constructed, so a change affects later readings only.
int& WindowDelay()
{
    static int delay = kReadingProgressWindowDelay;
    return delay;
}

} // namespace

void SetReadingProgressWindowDelay(int milliseconds) { WindowDelay() = milliseconds; }

CReadingProgress::CReadingProgress(const wxString& title, const wxString& path, wxWindow* parent)
    : m_title(title), m_path(path), m_parent(parent), m_delay(WindowDelay())
{
}

CReadingProgress::~CReadingProgress() { delete m_window; }

bool CReadingProgress::operator()(int percent)
{
    AppHost().SetProgressPos(static_cast<uint32_t>(percent));
    if (!m_window && m_clock.Time() >= m_delay) {
        // Progress is held at 99 of 100, because at its maximum the dialog counts as finished and
        // waits to be closed.
        m_window = new wxGenericProgressDialog(
            m_title, FillPlaceholders(CLangString(kIdsReadingFile).GetText(), {wxFileName(m_path).GetFullName()}), 100,
            m_parent, wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_ELAPSED_TIME);
    }
    // the window's update also lets the Cancel button and Escape be heard
    return !m_window || m_window->Update(std::clamp(percent, 0, 99));
}

} // namespace vr
