#pragma once
// The Filename Formats page of the Settings dialog: the strftime patterns that name a saved
// view and the saved "Income" and "Income by Century" charts.
#include "app/SettingsPage.h"

#include <array>

class wxTextCtrl;

namespace vr {

class CSettingsPageFilename : public CSettingsPage
{
public:
    // The patterns, in the order they are written.
    enum Pattern
    {
        kIncomeImage,
        kCenturyImage,
        kSaveView,
        kPatternCount
    };

    explicit CSettingsPageFilename(wxWindow* parent);

    void TakeData() override;
    // Writes the three patterns as typed, empty ones too; sets neither flag.
    void Apply(bool& listColors, bool& menu) override;

    wxTextCtrl* GetEdit(Pattern pattern) const { return m_edits[pattern]; }

private:
    std::array<wxString, kPatternCount> m_patterns;
    std::array<wxTextCtrl*, kPatternCount> m_edits{};
};

} // namespace vr
