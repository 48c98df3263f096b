/*
 * Lets the user edit eleven settings: six switches, three texts, a date format and whether that
 * format is used. The constructor reads them into members and builds the controls from two tables,
 * TakeData copies the controls back into the members, and Apply writes the members to the
 * settings. Apply does not look at the controls, so TakeData has to run before it. The date combo
 * needs extra care because its list holds formatted examples while its field holds the pattern,
 * and m_choosing covers the moment when an example stands in the field.
 */
#include "app/SettingsPageMisc.h"

#include "base/LangString.h"
#include "base/Settings.h"
#include "controls/WindowSizeSettings.h"
#include "mainwnd/WindowSettings.h"
#include "model/ModelSettings.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include <cwchar>

namespace vr {

namespace {

// Each value through the accessors of the layer that reads it.
struct Switch
{
    bool (*read)();
    void (*write)(bool);
    wxWindowID id;
    unsigned text;
};

struct Text
{
    wxString (*read)();
    void (*write)(const wxString&);
    wxWindowID id;
    unsigned label;
};
constexpr wxWindowID kDateComboId = 1028;
constexpr wxWindowID kUseDateFormatId = 1364;
// Counted in wide characters including the terminator, so a formatted date can have at most 255
// characters.
constexpr size_t kFormatBuffer = 256;

// In the order they are shown; the first three are written before the texts, the others after.
const Switch kSwitches[] = {
    {&SaveMainFramePosition, &SetSaveMainFramePosition, 1044, 12929},
    {&SaveMainFrameSize, &SetSaveMainFrameSize, 1045, 12930},
    {&MaximizeAtStartUp, &SetMaximizeAtStartUp, 1127, 12928},
    {&SnapWindowsToWorkArea, &SetSnapWindowsToWorkArea, 1099, 12931},
    {&DragWindowsByBody, &SetDragWindowsByBody, 1109, 12932},
    {&ShowSplashAtStartUp, &SetShowSplashAtStartUp, 1400, 12927},
};
// Splits kSwitches for Apply: entries 0 to 2 are written before the date format and the texts,
// entries 3 to 5 after them. Inserting a switch near the top of the table moves this border.
constexpr size_t kSwitchesBeforeTexts = 3;
// Indexes into kSwitches, from top to bottom of the page: the splash switch (5), then maximize
// (2), position (0) and size (1). Each index must appear once, since a missing one would leave a
// null pointer in m_checks that TakeData dereferences.
constexpr int kShownSwitches[] = {5, 2, 0, 1, 3, 4};

// In the order they are written (after the date format); shown in the order of kShownTexts.
const Text kTexts[] = {
    {&PriceSign, &SetPriceSign, 1016, 12934},
    {&EmptyYearText, &SetEmptyYearText, 1029, 12936},
    {&EmptyPriceText, &SetEmptyPriceText, 1030, 12935},
};
constexpr int kShownTexts[] = {0, 2, 1};

} // namespace

const std::vector<wxString>& CSettingsPageMisc::DateFormats()
{
    // The order matters: an entry's index here is also its index in the combo's list, which is how
    // OnDateFormatChosen gets from an example back to its pattern.
    static const std::vector<wxString> formats = {wxS("%B %d, %Y"), wxS("%B %d, %Y, %A"), wxS("%d/%m/%Y"),
                                                  wxS("%d.%m.%Y"),  wxS("%Y.%m.%d"),      wxS("%Y-%m-%d"),
                                                  wxS("%d %B, %Y"), wxS("%d-%b-%Y")};
    return formats;
}

// The time is taken once, so the examples and the tooltip keep agreeing however long the page
// stays open.
CSettingsPageMisc::CSettingsPageMisc(wxWindow* parent, std::time_t pageTime)
    : CSettingsPage(parent), m_pageTime(pageTime ? pageTime : std::time(nullptr))
{
    for (const Switch& s : kSwitches)
        m_switches.push_back(s.read() ? 1 : 0);
    for (const Text& t : kTexts)
        m_texts.push_back(t.read());
    m_dateFormat = CustomDateFormat();
    m_useDate = UseCustomDateFormat() ? 1 : 0;

    auto* window = new wxStaticBoxSizer(wxVERTICAL, this, CLangString(12926).GetText());
    // Sized up front because the loop fills it by table index, not display order: m_checks[5] is
    // set first.
    m_checks.resize(std::size(kSwitches));
    for (int i : kShownSwitches) {
        m_checks[i] = new wxCheckBox(window->GetStaticBox(), kSwitches[i].id, CLangString(kSwitches[i].text).GetText());
        m_checks[i]->SetValue(m_switches[i] != 0);
        window->Add(m_checks[i], 0, wxALL, 3);
    }

    auto* formats = new wxStaticBoxSizer(wxVERTICAL, this, CLangString(12933).GetText());
    wxWindow* box = formats->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, 4, 8);
    grid->AddGrowableCol(1);
    m_edits.resize(std::size(kTexts));
    for (int i : kShownTexts) {
        grid->Add(new wxStaticText(box, wxID_ANY, CLangString(kTexts[i].label).GetText()), 0, wxALIGN_CENTER_VERTICAL);
        m_edits[i] = new wxTextCtrl(box, kTexts[i].id, m_texts[i]);
        grid->Add(m_edits[i], 1, wxEXPAND);
    }
    m_useDateFormat = new wxCheckBox(box, kUseDateFormatId, CLangString(12937).GetText());
    m_useDateFormat->SetValue(m_useDate != 0);
    grid->Add(m_useDateFormat, 0, wxALIGN_CENTER_VERTICAL);
    m_dateCombo = new wxComboBox(box, kDateComboId, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                 wxCB_DROPDOWN);
    grid->Add(m_dateCombo, 1, wxEXPAND);
    formats->Add(grid, 0, wxEXPAND | wxALL, 4);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(window, 0, wxEXPAND | wxALL, 4);
    top->Add(formats, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 4);
    SetSizer(top);

    // Done before the handlers are bound, so the first filling cannot reach them.
    FillDateExamples();
    m_dateCombo->Enable(m_useDate != 0);
    m_useDateFormat->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { m_dateCombo->Enable(m_useDateFormat->GetValue()); });
    m_dateCombo->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnDateFormatChosen(); });
    m_dateCombo->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnDateFormatTyped(); });
    UpdateDatePreview();
}

wxString CSettingsPageMisc::FormatPageTime(const wxString& pattern) const
{
    if (pattern.empty())
        return wxString();
    // strftime rather than wx's own formatting, which stops at codes it does not know; the
    // program keeps the C locale, so the names are English
    std::tm tm{};
    localtime_r(&m_pageTime, &tm);
    wchar_t buffer[kFormatBuffer];
    // wcsftime returns 0 when the result is empty or does not fit, and the buffer's contents
    // cannot be relied on then. Taking exactly n characters turns both cases into an empty string.
    const size_t n = std::wcsftime(buffer, kFormatBuffer, pattern.wc_str(), &tm);
    return wxString(buffer, n);
}

void CSettingsPageMisc::FillDateExamples()
{
    // the list shows examples, the field the code
    m_dateCombo->Clear();
    for (const wxString& format : DateFormats())
        m_dateCombo->Append(FormatPageTime(format));
    // ChangeValue sends no text event, whereas SetValue would end up in OnDateFormatTyped.
    m_dateCombo->ChangeValue(m_dateFormat);
}

void CSettingsPageMisc::OnDateFormatChosen()
{
    const std::vector<wxString>& formats = DateFormats();
    // The selection is clamped to the list: none (-1) gives the first pattern, and 8 or more gives
    // index 7, the last of the eight.
    int index = m_dateCombo->GetSelection();
    if (index < 0)
        index = 0;
    if (index >= static_cast<int>(formats.size()))
        index = static_cast<int>(formats.size()) - 1;
    m_dateFormat = formats[index];
    UpdateDatePreview();
    // the combo puts the example into its field after this event: the code replaces it then
    m_choosing = true;
    // Choosing index 5 stores "%Y-%m-%d", but the field then shows an example such as
    // "2024-03-05". Read as a pattern, that text has no codes and would print the same date for
    // every day. The flag keeps it out of m_dateFormat, and is cleared only after the refill.
    CallAfter([this] {
        FillDateExamples();
        m_choosing = false;
    });
}

void CSettingsPageMisc::OnDateFormatTyped()
{
    if (m_choosing)
        return;
    m_dateFormat = m_dateCombo->GetValue();
    UpdateDatePreview();
}

void CSettingsPageMisc::UpdateDatePreview() { m_dateCombo->SetToolTip(FormatPageTime(m_dateFormat)); }

wxString CSettingsPageMisc::GetPreview() const
{
    const wxToolTip* tip = m_dateCombo->GetToolTip();
    return tip ? tip->GetTip() : wxString();
}

wxCheckBox* CSettingsPageMisc::GetCheck(int id) const
{
    for (size_t i = 0; i < std::size(kSwitches); ++i)
        if (kSwitches[i].id == id)
            return m_checks[i];
    // The date format check box is not in the switch table, so it is matched separately; an
    // unknown id gives null.
    return id == kUseDateFormatId ? m_useDateFormat : nullptr;
}

wxTextCtrl* CSettingsPageMisc::GetEdit(int id) const
{
    for (size_t i = 0; i < std::size(kTexts); ++i)
        if (kTexts[i].id == id)
            return m_edits[i];
    return nullptr;
}

void CSettingsPageMisc::TakeData()
{
    for (size_t i = 0; i < m_checks.size(); ++i)
        m_switches[i] = m_checks[i]->GetValue() ? 1 : 0;
    for (size_t i = 0; i < m_edits.size(); ++i)
        m_texts[i] = m_edits[i]->GetValue();
    m_useDate = m_useDateFormat->GetValue() ? 1 : 0;
    // a chosen example still in the field is not the code
    if (!m_choosing)
        m_dateFormat = m_dateCombo->GetValue();
}

void CSettingsPageMisc::Apply(bool&, bool&)
{
    for (size_t i = 0; i < kSwitchesBeforeTexts; ++i)
        kSwitches[i].write(m_switches[i] != 0);
    // Written even while the format switch is off, so the pattern is still there when it is
    // switched on again.
    SetCustomDateFormat(m_dateFormat);
    for (size_t i = 0; i < std::size(kTexts); ++i)
        kTexts[i].write(m_texts[i]);
    for (size_t i = kSwitchesBeforeTexts; i < std::size(kSwitches); ++i)
        kSwitches[i].write(m_switches[i] != 0);
    SetUseCustomDateFormat(m_useDate != 0);
}

} // namespace vr
