#pragma once
// The Web Update page of the Settings dialog: how often the program looks for a newer version,
// whether it asks first, and "Check Now", which stays disabled with the spinner playing until
// the check it started has ended.
#include "app/SettingsPage.h"

#include <wx/timer.h>

class wxCheckBox;
class wxChoice;

namespace vr {

class CAnimatedPicture;
class CImageButton;

class CSettingsPageUpdate : public CSettingsPage
{
public:
    explicit CSettingsPageUpdate(wxWindow* parent);
    ~CSettingsPageUpdate() override;

    void TakeData() override;
    // Writes Prompt and Frequency; sets neither flag.
    void Apply(bool& listColors, bool& menu) override;

    wxChoice* GetFrequencyChoice() const { return m_frequencyChoice; }
    wxCheckBox* GetPromptCheck() const { return m_promptCheck; }
    CImageButton* GetCheckNowButton() const { return m_checkNow; }
    CAnimatedPicture* GetAnimation() const { return m_animation; }
    // Whether the page is waiting for a check to end.
    bool IsWatchingCheck() const { return m_timer.IsRunning(); }

private:
    void OnCheckNow();
    // Disables Check Now and plays the spinner until the running check has ended.
    void WatchCheck();
    // The dialog's default button, or else the frequency list.
    void GiveFocusToDefaultButton();
    void OnTimer(wxTimerEvent& event);

    int m_frequency = 3;
    bool m_prompt = true;
    wxChoice* m_frequencyChoice = nullptr;
    wxCheckBox* m_promptCheck = nullptr;
    CImageButton* m_checkNow = nullptr;
    CAnimatedPicture* m_animation = nullptr;
    wxTimer m_timer;
};

} // namespace vr
