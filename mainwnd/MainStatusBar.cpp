/*
 * Keeps the text panes of the main window's status bar up to date. Idle events drive it: each one
 * asks the frame for the item-count text, and a time stamp limits how often the lock keys are
 * read. Both paths compare with the text already shown before writing, so a stream of idle events
 * causes no needless redrawing. The indicator texts are cached by ReloadTexts, which therefore has
 * to run again when the language changes.
 */
#include "mainwnd/MainStatusBar.h"

#include "base/LangString.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/FrameBar.h"
#include "mainwnd/X11Desktop.h"

#include <wx/frame.h>
#include <wx/time.h>
#include <wx/utils.h>


namespace vr {

namespace {
constexpr unsigned kItemCountText = 32808;
constexpr unsigned kIndicatorTexts[3] = {59137, 59138, 59139};
// The indicators take panes 2, 3 and 4 in the order the reader fills its arguments: caps, num,
// scroll.
constexpr int kFirstIndicatorPane = 2;
constexpr long long kKeyCheckInterval = 250;   // milliseconds
} // namespace

CMainStatusBar::CMainStatusBar(wxFrame* frame) : CAutoSizeStatusBar(frame, wxID_ANY), m_readLockKeys(QueryLockKeys)
{
    SetFieldsCount(kPaneCount);
    ReloadTexts();
    Bind(wxEVT_RIGHT_DOWN, &CMainStatusBar::OnRightDown, this);
    Bind(wxEVT_IDLE, &CMainStatusBar::OnIdle, this);
}

void CMainStatusBar::ReloadTexts()
{
    SetStatusText(CLangString(kItemCountText).GetText(), kItemCountPane);
    for (int i = 0; i < 3; ++i) {
        m_indicators[i] = CLangString(kIndicatorTexts[i]).GetText();
        // The measure text is set apart from the shown text because the pane is blank while its
        // key is off.
        SetPaneMeasureText(kFirstIndicatorPane + i, m_indicators[i]);
    }
    m_keysCheckedAt = 0;
    UpdateKeyIndicators();
}

void CMainStatusBar::UpdateKeyIndicators()
{
    // A state that cannot be read (no X11 display: Wayland) shows as off, not as every key on.
    bool on[3] = {false, false, false};
    if (!m_readLockKeys(on[0], on[1], on[2]))
        on[0] = on[1] = on[2] = false;
    for (int i = 0; i < 3; ++i) {
        const wxString text = on[i] ? m_indicators[i] : wxString();
        if (GetStatusText(kFirstIndicatorPane + i) != text)
            SetStatusText(text, kFirstIndicatorPane + i);
    }
}

void CMainStatusBar::SetLockKeyReader(LockKeyReader reader)
{
    // A null reader restores the default, so UpdateKeyIndicators can call the pointer without a
    // test.
    m_readLockKeys = reader ? reader : QueryLockKeys;
    UpdateKeyIndicators();
}

void CMainStatusBar::UpdateItemCount()
{
    wxWindow* frame = GetParent();
    if (!frame || frame->IsBeingDeleted())
        return;
    wxUpdateUIEvent update(cmd::kItemCountPane);
    update.SetEventObject(this);
    // A handler may run without setting a text; the pane then stays as it is instead of going
    // blank.
    if (!frame->ProcessWindowEvent(update) || !update.GetSetText())
        return;
    if (GetStatusText(kItemCountPane) != update.GetText())
        SetStatusText(update.GetText(), kItemCountPane);
}

void CMainStatusBar::OnIdle(wxIdleEvent& event)
{
    event.Skip();
    UpdateItemCount();
    const long long now = wxGetLocalTimeMillis().GetValue();
    if (now - m_keysCheckedAt < kKeyCheckInterval)
        return;
    m_keysCheckedAt = now;
    UpdateKeyIndicators();
}

void CMainStatusBar::OnRightDown(wxMouseEvent& event)
{
    event.Skip();
    if (auto* owner = dynamic_cast<IFrameBarOwner*>(GetParent()))
        owner->ShowBarsMenu();
}

} // namespace vr
