#pragma once
// The main window's status bar: the message pane, the item-count pane and the Caps Lock, Num Lock
// and Scroll Lock indicators, each as wide as its text. A right click opens the bars menu.
#include "controls/AutoSizeStatusBar.h"

class wxFrame;

namespace vr {

class CMainStatusBar : public CAutoSizeStatusBar
{
public:
    static constexpr int kPaneCount = 5;
    static constexpr int kMessagePane = 0;
    static constexpr int kItemCountPane = 1;

    explicit CMainStatusBar(wxFrame* frame);

    // The item-count pane's first text and the indicator texts in the interface language.
    void ReloadTexts();
    // Shows each indicator's text while its lock key is on (never where the state is unknown).
    void UpdateKeyIndicators();
    // Where the lock keys are read: the X server by default; false when they cannot be.
    using LockKeyReader = bool (*)(bool& caps, bool& num, bool& scroll);
    void SetLockKeyReader(LockKeyReader reader);
    // Asks the window's command handlers for the item-count pane's text (the document answers
    // the pane's update event); the pane keeps its text when none answers.
    void UpdateItemCount();

private:
    void OnRightDown(wxMouseEvent& event);
    void OnIdle(wxIdleEvent& event);

    LockKeyReader m_readLockKeys;
    wxString m_indicators[3];
    long long m_keysCheckedAt = 0;
};

} // namespace vr
