#include "app/SettingsPageUpdate.h"

#include "base/LangString.h"
#include "controls/AnimatedPicture.h"
#include "controls/ImageButton.h"
#include "exchange/ExchangeSettings.h"
#include "exchange/UpdateCheck.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/thread.h>
#include <wx/utils.h>

namespace vr {

namespace {

constexpr wxWindowID kFrequencyId = 1356;
constexpr wxWindowID kPromptId = 1103;
constexpr wxWindowID kCheckNowId = 1413;
constexpr wxWindowID kAnimationId = 1516;
constexpr int kTimerId = 1144;
constexpr int kTimerMs = 100;
constexpr unsigned kFrequencyTexts[] = {13012, 13013, 13014, 13015, 13016, 13017};

} // namespace

CSettingsPageUpdate::CSettingsPageUpdate(wxWindow* parent)
    : CSettingsPage(parent), m_frequency(GetUpdateFrequency()), m_prompt(GetUpdatePrompt()), m_timer(this, kTimerId)
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, wxString());
    wxWindow* box = group->GetStaticBox();
    auto* intro = new wxStaticText(box, wxID_ANY, CLangString(13007).GetText());
    intro->Wrap(FromDIP(420));
    group->Add(intro, 0, wxALL, 6);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(box, wxID_ANY, CLangString(13008).GetText()), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    wxArrayString choices;
    for (unsigned id : kFrequencyTexts)
        choices.Add(CLangString(id).GetText());
    m_frequencyChoice = new wxChoice(box, kFrequencyId, wxDefaultPosition, wxDefaultSize, choices);
    m_frequencyChoice->SetSelection(m_frequency);
    row->Add(m_frequencyChoice, 0, wxALIGN_CENTER_VERTICAL);
    group->Add(row, 0, wxALL, 6);

    m_promptCheck = new wxCheckBox(box, kPromptId, CLangString(13010).GetText());
    m_promptCheck->SetValue(m_prompt);
    group->Add(m_promptCheck, 0, wxALL, 6);

    auto* checkRow = new wxBoxSizer(wxHORIZONTAL);
    m_checkNow = new CImageButton(box, kCheckNowId, CLangString(13011).GetText());
    checkRow->Add(m_checkNow, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    m_animation = new CAnimatedPicture(box, kAnimationId);
    // shown at its first frame, then still and hidden until a check runs
    if (m_animation->LoadSpinner() && m_animation->Draw())
        m_animation->Stop();
    m_animation->Hide();
    checkRow->Add(m_animation, 0, wxALIGN_CENTER_VERTICAL);
    group->Add(checkRow, 0, wxALL, 6);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(group, 0, wxEXPAND | wxALL, 4);
    SetSizer(top);

    m_checkNow->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCheckNow(); });
    Bind(wxEVT_TIMER, &CSettingsPageUpdate::OnTimer, this, kTimerId);
    // a check started on its own before the page opened is waited for like one started here
    if (CUpdateCheck::Get().IsRunning())
        WatchCheck();
}

CSettingsPageUpdate::~CSettingsPageUpdate() { m_timer.Stop(); }

void CSettingsPageUpdate::TakeData()
{
    m_prompt = m_promptCheck->GetValue();
    const int selection = m_frequencyChoice->GetSelection();
    if (selection >= 0)
        m_frequency = selection;
}

void CSettingsPageUpdate::Apply(bool&, bool&)
{
    SetUpdatePrompt(m_prompt);
    SetUpdateFrequency(m_frequency);
}

void CSettingsPageUpdate::OnCheckNow()
{
    {
        wxBusyCursor wait;
        CUpdateCheck::Get().CheckForUpdates(false);
    }
    if (CUpdateCheck::Get().IsRunning())
        WatchCheck();
}

void CSettingsPageUpdate::GiveFocusToDefaultButton()
{
    wxWindow* target = m_frequencyChoice;
    if (auto* dialog = wxDynamicCast(wxGetTopLevelParent(this), wxDialog))
        if (wxWindow* ok = dialog->FindWindow(dialog->GetAffirmativeId()); ok && ok->IsEnabled() && ok->AcceptsFocus())
            target = ok;
    target->SetFocus();
}

void CSettingsPageUpdate::WatchCheck()
{
    // A disabled button keeps the keyboard focus it had and takes no keys, so Escape and Enter
    // would do nothing until a click or Tab: the focus goes to the dialog's default button, where
    // Enter answers OK and Escape cancels, during the check and after it.
    if (wxWindow::FindFocus() == m_checkNow)
        GiveFocusToDefaultButton();
    m_checkNow->Enable(false);
    m_animation->Show();
    m_animation->Draw();
    Layout();
    m_timer.Start(kTimerMs);
}

void CSettingsPageUpdate::OnTimer(wxTimerEvent& event)
{
    // the worker never reaches the page: only its flag is read, here on the window thread
    wxASSERT_MSG(wxIsMainThread(), wxS("the update page's timer outside the user-interface thread"));
    if (!CUpdateCheck::Get().IsRunning()) {
        m_timer.Stop();
        m_checkNow->Enable(true);
        m_animation->Stop();
        m_animation->Hide();
        Layout();
    }
    event.Skip();
}

} // namespace vr
