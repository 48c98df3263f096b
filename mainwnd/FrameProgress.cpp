// The progress control over the message pane of the status bar.
#include "mainwnd/TamMainFrame.h"

#include "mainwnd/MainStatusBar.h"

#include <wx/evtloop.h>
#include <wx/gauge.h>
#include <wx/time.h>
#include <wx/utils.h>

#include <algorithm>
#include <climits>

namespace vr {

namespace {

constexpr long long kPaintInterval = 250;   // milliseconds between repaints during long work
constexpr uint32_t kGaugeGrain = 1000;      // the gauge moves in thousandths of its range

int GaugeValue(uint32_t value) { return static_cast<int>(std::min<uint32_t>(value, INT_MAX)); }

long long NowMs() { return wxGetLocalTimeMillis().GetValue(); }

} // namespace

// the full bar shows this long before it goes
unsigned CTamMainFrame::s_progressEndPauseMs = 300;

void CTamMainFrame::BeginProgress(uint32_t count)
{
    CMainStatusBar* bar = GetMainStatusBar();
    if (m_progressActive || !bar)
        return;
    m_progressRange = std::min<uint32_t>(count, INT_MAX);
    m_progressPos = 0;
    // The whole count is the range: a large collection fills the bar exactly at its end.
    m_progress = new wxGauge(bar, kProgressControlId, std::max(GaugeValue(m_progressRange), 1), wxDefaultPosition,
                             wxDefaultSize, wxGA_HORIZONTAL | wxGA_SMOOTH);
    bar->SetStretchOverlay(m_progress);
    m_progressActive = true;
    m_progressShownPos = 0;
    m_progressBeganAt = NowMs();
    PaintProgress(true);
}

void CTamMainFrame::StepProgress(unsigned milliseconds)
{
    if (!m_progressActive)
        return;
    if (milliseconds)
        wxMilliSleep(milliseconds);
    if (!m_progress)
        return;
    if (m_progressPos < m_progressRange)
        ++m_progressPos;
    // A load steps once per object: setting the gauge (a relayout in GTK) and reading the clock
    // at every step would cost more than the step. The gauge follows in thousandths, and fully
    // at the end.
    const uint32_t grain = std::max<uint32_t>(m_progressRange / kGaugeGrain, 1);
    if (milliseconds || m_progressPos % grain == 0 || m_progressPos == m_progressRange) {
        if (m_progressShownPos != m_progressPos) {
            m_progressShownPos = m_progressPos;
            m_progress->SetValue(GaugeValue(m_progressPos));
        }
        PaintProgress(false);
    }
}

void CTamMainFrame::OffsetProgress(int delta, unsigned milliseconds)
{
    if (!m_progressActive)
        return;
    if (milliseconds)
        wxMilliSleep(milliseconds);
    if (!m_progress)
        return;
    const long long pos = static_cast<long long>(m_progressPos) + delta;
    SetProgressPos(static_cast<uint32_t>(std::clamp<long long>(pos, 0, m_progressRange)));
}

void CTamMainFrame::SetProgressPos(uint32_t pos)
{
    if (!m_progressActive || !m_progress)
        return;
    m_progressPos = m_progressShownPos = std::min(pos, m_progressRange);
    m_progress->SetValue(GaugeValue(m_progressPos));
    PaintProgress(false);
}

void CTamMainFrame::EndProgress()
{
    if (!m_progressActive)
        return;
    if (m_progress) {
        m_progress->SetRange(1);
        m_progress->SetValue(1);
        // a bar nobody saw (the window not on screen yet) needs no pause
        if (m_progress->IsShownOnScreen()) {
            PaintProgress(true);
            if (s_progressEndPauseMs)
                wxMilliSleep(s_progressEndPauseMs);
        }
        if (CMainStatusBar* bar = GetMainStatusBar())
            bar->SetStretchOverlay(nullptr);
        m_progress->Destroy();
        m_progress = nullptr;
    }
    m_progressActive = false;
    m_progressRange = m_progressPos = m_progressShownPos = 0;
}

void CTamMainFrame::PaintProgress(bool now)
{
    const long long time = NowMs();
    if (!now && time - m_progressPaintedAt < kPaintInterval)
        return;
    if (m_showAfterMs >= 0 && !IsShown() && time - m_progressBeganAt >= m_showAfterMs)
        ShowForProgress();
    m_progressPaintedAt = time;
    // Only painting and layout run meanwhile: no input, no commands, no timers of the program.
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (loop && !loop->IsYielding())
        loop->YieldFor(wxEVT_CATEGORY_UI);
}

void CTamMainFrame::ShowForProgress()
{
    m_showAfterMs = -1;
    Show();
    // Until GTK has mapped and sized the window and the bars are in it; painting and layout
    // only, as during the progress.
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (!loop || loop->IsYielding())
        return;
    const long long until = NowMs() + 2000;
    while (!ShowBarsWhenSized() && NowMs() < until) {
        loop->YieldFor(wxEVT_CATEGORY_UI);
        wxMilliSleep(5);
    }
}

} // namespace vr
