/*
 * Edits whether event sounds are used and which wave file each event plays. The constructor fills
 * one row per event from the stored settings and the sound folder, and the handlers then keep the
 * enabled states in step with the master switch and the choices. There is no member copy of the
 * values: Apply reads the controls directly, so they must still exist when it runs.
 */
#include "app/SettingsPageSounds.h"

#include "app/StartupPictures.h"
#include "base/LangString.h"
#include "base/Settings.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace vr {

namespace {
// Label texts of the rows, in the order of kEventSoundKeys.
constexpr unsigned kLabelIds[kEventSoundCount] = {12992, 12993, 12994, 12995, 12996, 12997, 12998, 12999};
} // namespace

CSettingsPageSounds::CSettingsPageSounds(wxWindow* parent) : CSettingsPage(parent)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_use = new wxCheckBox(this, wxID_ANY, CLangString(12991).GetText());
    m_use->SetValue(UseEventSounds());
    m_use->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateControls(); });
    top->Add(m_use, 0, wxALL, 8);

    const wxString tip = CLangString(12990).GetText();
    const wxBitmap play = DrawPlaySoundPicture(false);
    const wxBitmap playHover = DrawPlaySoundPicture(true);
    auto* grid = new wxFlexGridSizer(3, 6, 8);
    grid->AddGrowableCol(1);
    for (int i = 0; i < kEventSoundCount; ++i) {
        Row& row = m_rows[i];
        row.label = new wxStaticText(this, wxID_ANY, CLangString(kLabelIds[i]).GetText());
        row.choice = new wxChoice(this, wxID_ANY);
        FillChoice(row.choice, kEventSoundKeys[i]);
        // The row number is captured by value, so each handler keeps its own after the loop has
        // moved on.
        row.choice->Bind(wxEVT_CHOICE, [this, i](wxCommandEvent&) { UpdatePlayButton(i); });
        row.play = new wxBitmapButton(this, wxID_ANY, play);
        row.play->SetBitmapCurrent(playHover);
        row.play->SetToolTip(tip);
        row.play->Bind(wxEVT_BUTTON, [this, i](wxCommandEvent&) { PlaySelected(i); });
        grid->Add(row.label, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(row.choice, 1, wxEXPAND);
        grid->Add(row.play, 0, wxALIGN_CENTER_VERTICAL);
    }
    top->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(top);
    // SetValue sends no check box event, so the first enabled state is set here, once all the rows
    // it walks through exist.
    UpdateControls();
}

void CSettingsPageSounds::FillChoice(wxChoice* choice, const wxString& event)
{
    // An empty entry first (no sound), then the wave files of the folder.
    choice->Append(wxString());
    const std::vector<CSoundFile> files = ListSoundFiles(GetSoundFolder());
    for (const CSoundFile& file : files)
        choice->Append(file.name);
    // Entry 0 is the empty one, and it stays selected when no listed file matches the event's
    // stored name.
    int selection = 0;
    // The search uses the name as listed, not as stored, so the case-sensitive match finds the
    // entry just appended. The empty entry shifts everything by one: the file at position 2 is
    // entry 3.
    if (const CSoundFile* file = FindSoundFile(files, EventSoundName(event)))
        selection = choice->FindString(file->name, true);
    choice->SetSelection(selection);
}

void CSettingsPageSounds::UpdateControls()
{
    const bool on = m_use->GetValue();
    for (int i = 0; i < kEventSoundCount; ++i) {
        m_rows[i].label->Enable(on);
        m_rows[i].choice->Enable(on);
        UpdatePlayButton(i);
    }
}

void CSettingsPageSounds::UpdatePlayButton(int event)
{
    const wxChoice* choice = m_rows[event].choice;
    const int selection = choice->GetSelection();
    // The selection is tested first because GetString needs a valid index; the empty entry counts
    // as no sound.
    m_rows[event].play->Enable(m_use->GetValue() && selection != wxNOT_FOUND &&
                               !choice->GetString(selection).empty());
}

void CSettingsPageSounds::PlaySelected(int event)
{
    const wxChoice* choice = m_rows[event].choice;
    const int selection = choice->GetSelection();
    if (selection != wxNOT_FOUND)
        PlaySoundByName(choice->GetString(selection));
}

void CSettingsPageSounds::Apply(bool& listColorsChanged, bool& menuChanged)
{
    SetUseEventSounds(m_use->GetValue());
    for (int i = 0; i < kEventSoundCount; ++i) {
        const wxChoice* choice = m_rows[i].choice;
        const int selection = choice->GetSelection();
        // Choices are written even while the master switch is off, so switching sounds off does
        // not lose them.
        SetEventSoundName(kEventSoundKeys[i], selection == wxNOT_FOUND ? wxString() : choice->GetString(selection));
    }
}

} // namespace vr
