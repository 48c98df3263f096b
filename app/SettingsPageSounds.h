#pragma once
// The Sounds page of the Settings dialog: the master switch and, per event, the sound to play
// with a button that plays it.
#include "app/SettingsPage.h"
#include "base/EventSounds.h"

#include <array>

class wxBitmapButton;
class wxCheckBox;
class wxChoice;
class wxStaticText;

namespace vr {

class CSettingsPageSounds : public CSettingsPage
{
public:
    // Reads "Sounds"/"Use" (default 1) and each event's sound.
    explicit CSettingsPageSounds(wxWindow* parent);

    // Writes "Use", then each event's chosen sound (empty when none), in the order of
    // kEventSoundKeys. Sets neither flag of the Settings dialog.
    void Apply(bool& listColorsChanged, bool& menuChanged) override;

    wxCheckBox* GetUseCheckBox() const { return m_use; }
    wxChoice* GetChoice(int event) const { return m_rows[event].choice; }
    wxBitmapButton* GetPlayButton(int event) const { return m_rows[event].play; }
    wxStaticText* GetLabel(int event) const { return m_rows[event].label; }

    // The combos and labels follow the master switch; each play button is enabled while the
    // switch is on and its row has a sound chosen.
    void UpdateControls();

private:
    struct Row
    {
        wxStaticText* label = nullptr;
        wxChoice* choice = nullptr;
        wxBitmapButton* play = nullptr;
    };
    void FillChoice(wxChoice* choice, const wxString& event);
    void UpdatePlayButton(int event);
    void PlaySelected(int event);

    wxCheckBox* m_use = nullptr;
    std::array<Row, kEventSoundCount> m_rows;
};

} // namespace vr
