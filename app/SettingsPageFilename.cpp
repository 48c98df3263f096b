#include "app/SettingsPageFilename.h"

#include "base/LangString.h"
#include "base/SettingsStore.h"

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace vr {

namespace {

struct PatternField
{
    const wxChar* key;
    const wxChar* def;
    wxWindowID edit;
    unsigned label;
};

// In the order of CSettingsPageFilename::Pattern; the page shows the view's pattern first.
const PatternField kFields[CSettingsPageFilename::kPatternCount] = {
    {wxS("SaveIncomeImageFileFormat"), wxS("Income into Collection, %B %d, %Y"), 1185, 12960},
    {wxS("SaveStatisticsByCenturyFileFormat"), wxS("Collection by Century, %B %d, %Y"), 1186, 12961},
    {wxS("SaveViewFileFormat"), wxS("My Collection, %B %d, %Y"), 1184, 12959},
};
constexpr CSettingsPageFilename::Pattern kShownOrder[] = {CSettingsPageFilename::kSaveView,
                                                          CSettingsPageFilename::kIncomeImage,
                                                          CSettingsPageFilename::kCenturyImage};
const wxChar* const kSettings = wxS("Settings");

} // namespace

CSettingsPageFilename::CSettingsPageFilename(wxWindow* parent) : CSettingsPage(parent)
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, CLangString(12958).GetText());
    for (Pattern p : kShownOrder) {
        const PatternField& field = kFields[p];
        m_patterns[p] = GetSettingString(kSettings, field.key, field.def);
        group->Add(new wxStaticText(group->GetStaticBox(), wxID_ANY, CLangString(field.label).GetText()), 0,
                   wxLEFT | wxRIGHT | wxTOP, 6);
        m_edits[p] = new wxTextCtrl(group->GetStaticBox(), field.edit, m_patterns[p]);
        group->Add(m_edits[p], 0, wxEXPAND | wxALL, 6);
    }
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(group, 0, wxEXPAND | wxALL, 4);
    SetSizer(top);
}

void CSettingsPageFilename::TakeData()
{
    for (int p = 0; p < kPatternCount; ++p)
        m_patterns[p] = m_edits[p]->GetValue();
}

void CSettingsPageFilename::Apply(bool&, bool&)
{
    for (int p = 0; p < kPatternCount; ++p)
        WriteSettingString(kSettings, kFields[p].key, m_patterns[p]);
}

} // namespace vr
