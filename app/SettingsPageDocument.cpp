/*
 * The page holds two kinds of state: the start-up pair, which TakeData copies from its controls,
 * and m_values, which is shared with the option list and read by Apply as it stands. Apply writes
 * most settings unconditionally and in a fixed order. The two switches that shape the menus come
 * last and are first compared with what is stored.
 */
#include "app/SettingsPageDocument.h"

#include "app/SettingsOptionRows.h"
#include "base/LangString.h"
#include "controls/OptionListCtrl.h"
#include "document/DocSettings.h"
#include "mainwnd/WindowSettings.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>

namespace vr {

namespace {

// These two keys have names because Apply handles them apart from the write-order arrays; a key
// added to those arrays as well would be written before the comparison and no change would be
// seen.
const wxChar* const kRemoteDatabase = wxS("UseRemoteDatabase");
const wxChar* const kContainers = wxS("UseContainers");

// Rows with a null key carry no setting but keep their place in m_values, which is indexed by row:
// "NewLoadCountries" is row 1 and "OpenAddCountries" row 5.
const SettingsOptionRow kRows[] = {
    {12942, nullptr},
    {12943, wxS("NewLoadCountries"), 1},
    {12944, wxS("NewLoadCurrencies"), 1},
    {12945, wxS("NewLoadQuality"), 1},
    {12946, nullptr},
    {12947, wxS("OpenAddCountries"), 0},
    {12948, wxS("OpenAddCurrencies"), 0},
    {12949, wxS("OpenUpdateCountries"), 1},
    {12950, wxS("OpenUpdateCurrencies"), 1},
    {13004, nullptr},
    {12951, wxS("OpenAppendContactList"), 1},
    {13018, kRemoteDatabase, 0, true},
    {13019, kContainers, 1},
    {13005, nullptr},
    {13006, wxS("CreateBackup"), 0},
};

// The switches written on every OK, in their order; the start-up pair goes between them.
const wxChar* const kWrittenBefore[] = {wxS("NewLoadCountries"),    wxS("NewLoadCurrencies"),
                                        wxS("OpenAddCountries"),    wxS("OpenAddCurrencies"),
                                        wxS("OpenUpdateCountries"), wxS("OpenUpdateCurrencies")};
const wxChar* const kWrittenAfter[] = {wxS("NewLoadQuality"), wxS("OpenAppendContactList"), wxS("CreateBackup")};

// The start-up choices: the collection kinds in kind order, then the last collection.
const wxChar* const kStartupChoices[] = {
    wxS("Auto-create Coins Collection"),   wxS("Auto-create Banknotes Collection"),
    wxS("Auto-create Posters Collection"), wxS("Auto-create Stamps Collection"),
    wxS("Auto-create Books Collection"),   wxS("Auto-create Disks Collection"),
    wxS("Auto-create Movies Collection"),  wxS("Auto-create Medals Collection"),
    wxS("Auto-create Custom Collection"),  wxS("Auto open last accessed collection"),
};

} // namespace

CSettingsPageDocument::CSettingsPageDocument(wxWindow* parent)
    : CSettingsPage(parent), m_values(ReadSettingsOptions(kRows))
{
    // The page keeps the opposite of the setting: when the program is to ask, this is 0 and the
    // box is clear. Apply turns it round again.
    m_skipNewOpenDialog = AskNewCollectionAtStartUp() ? 0 : 1;
    m_startupChoice = StartUpCollectionChoice();

    m_startup = new wxCheckBox(this, 1086, CLangString(12941).GetText());
    m_startup->SetValue(m_skipNewOpenDialog != 0);
    m_startup->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateChoice(); });
    m_choice = new wxChoice(this, 1126);
    for (const wxChar* text : kStartupChoices)
        m_choice->Append(text);
    // a stored choice outside the list selects nothing
    const int count = static_cast<int>(m_choice->GetCount());
    // The ten texts give the indexes 0 to 9, so a stored 9 selects the last collection and a
    // stored 10 selects nothing.
    m_choice->SetSelection(m_startupChoice >= 0 && m_startupChoice < count ? m_startupChoice : wxNOT_FOUND);
    m_list = NewSettingsOptionList(this, kRows, m_values);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(m_startup, 0, wxALL, 4);
    top->Add(m_choice, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 4);
    top->Add(m_list, 1, wxEXPAND | wxALL, 4);
    SetSizer(top);
    // Setting the box from code sends no checkbox event, so the choice gets its first enabled
    // state here.
    UpdateChoice();
}

// Disabling leaves the selection alone, so a choice made earlier is still taken and written while
// the box is clear.
void CSettingsPageDocument::UpdateChoice() { m_choice->Enable(m_startup->GetValue()); }

void CSettingsPageDocument::TakeData()
{
    m_skipNewOpenDialog = m_startup->GetValue() ? 1 : 0;
    // The position in the list is the stored number, so the order of the texts must not change.
    m_startupChoice = m_choice->GetSelection();
}

void CSettingsPageDocument::Apply(bool&, bool& menu)
{
    // The row found is used as an index without a check, so a key passed here must be in kRows.
    auto value = [this](const wxChar* key) { return m_values[FindSettingsOption(kRows, key)]; };
    for (const wxChar* key : kWrittenBefore)
        SetSettingsSwitch(key, value(key));
    SetAskNewCollectionAtStartUp(m_skipNewOpenDialog == 0);
    SetStartUpCollectionChoice(m_startupChoice);
    for (const wxChar* key : kWrittenAfter)
        SetSettingsSwitch(key, value(key));
    // these two change the menus: written, and the menu rebuilt, only when they changed
    if ((value(kRemoteDatabase) != 0) != UseRemoteDatabase()) {
        SetUseRemoteDatabase(value(kRemoteDatabase) != 0);
        menu = true;
    }
    // the menus read it as a switch: another non-zero number is no change
    if ((value(kContainers) != 0) != UseContainers()) {
        SetUseContainers(value(kContainers) != 0);
        menu = true;
    }
}

} // namespace vr
