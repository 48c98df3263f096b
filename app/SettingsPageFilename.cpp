/*
 * A table of accessors ties each pattern to its reader, writer, control id and label, so the
 * page's methods are plain loops over it. The text goes from the setting into m_patterns and the
 * edit, back into m_patterns in TakeData, and from there to the setting in Apply. Table and arrays
 * share the Pattern index; the order on screen is separate.
 */
#include "app/SettingsPageFilename.h"

#include "base/LangString.h"
#include "controls/ChartSettings.h"
#include "editors/EditorSettings.h"

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace vr {

namespace {

// Each pattern through the accessors of the layer that names the files.
struct PatternField
{
    // Plain function pointers: the lambdas in the table capture nothing, which lets them convert.
    wxString (*read)();
    void (*write)(const wxString&);
    wxWindowID edit;
    unsigned label;
};

// In the order of CSettingsPageFilename::Pattern; the page shows the view's pattern first.
const PatternField kFields[CSettingsPageFilename::kPatternCount] = {
    {[] { return ChartFileNamePattern(ChartNamePattern::Income); },
     [](const wxString& pattern) { SetChartFileNamePattern(ChartNamePattern::Income, pattern); }, 1185, 12960},
    {[] { return ChartFileNamePattern(ChartNamePattern::ByCentury); },
     [](const wxString& pattern) { SetChartFileNamePattern(ChartNamePattern::ByCentury, pattern); }, 1186, 12961},
    {&SaveViewFileNamePattern, &SetSaveViewFileNamePattern, 1184, 12959},
};
// A pattern left out here would get no edit, and TakeData would then go through a null pointer.
constexpr CSettingsPageFilename::Pattern kShownOrder[] = {CSettingsPageFilename::kSaveView,
                                                          CSettingsPageFilename::kIncomeImage,
                                                          CSettingsPageFilename::kCenturyImage};
} // namespace

CSettingsPageFilename::CSettingsPageFilename(wxWindow* parent) : CSettingsPage(parent)
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, CLangString(12958).GetText());
    for (Pattern p : kShownOrder) {
        // The first pass has p = kSaveView, which is 2: it reads the third table entry and so
        // shows label 12959 with edit 1184.
        const PatternField& field = kFields[p];
        m_patterns[p] = field.read();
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
    // The text is taken without trimming or checking, so no message can come from this page.
    for (int p = 0; p < kPatternCount; ++p)
        m_patterns[p] = m_edits[p]->GetValue();
}

void CSettingsPageFilename::Apply(bool&, bool&)
{
    // Runs in enum order, so the two chart patterns are written before the view's.
    for (int p = 0; p < kPatternCount; ++p)
        kFields[p].write(m_patterns[p]);
}

} // namespace vr
