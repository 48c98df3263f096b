#pragma once
// The Miscellaneous page of the Settings dialog: the main window's start-up and exit switches,
// the dialog-dragging switches, and the texts of prices, missing years and dates. The date
// format is picked from worked examples of one fixed moment while its field holds the code,
// and a tooltip previews the code as typed.
#include "app/SettingsPage.h"

#include <ctime>
#include <vector>

class wxCheckBox;
class wxComboBox;
class wxTextCtrl;

namespace vr {

class CSettingsPageMisc : public CSettingsPage
{
public:
    // The formats the drop-down offers, in list order.
    static const std::vector<wxString>& DateFormats();

    // `pageTime`: the moment the examples and the preview show (now when 0).
    explicit CSettingsPageMisc(wxWindow* parent, std::time_t pageTime = 0);

    void TakeData() override;
    // Writes all eleven values, changed or not; sets neither flag.
    void Apply(bool& listColors, bool& menu) override;

    // The page's moment through a strftime pattern, with English names; empty for an empty
    // pattern or one that gives nothing.
    wxString FormatPageTime(const wxString& pattern) const;
    // What the preview tooltip says now.
    wxString GetPreview() const;

    wxCheckBox* GetCheck(int id) const;
    wxTextCtrl* GetEdit(int id) const;
    wxCheckBox* GetUseDateFormatCheck() const { return m_useDateFormat; }
    wxComboBox* GetDateFormatCombo() const { return m_dateCombo; }

private:
    void FillDateExamples();
    void OnDateFormatChosen();
    void OnDateFormatTyped();
    void UpdateDatePreview();

    std::time_t m_pageTime;
    wxString m_dateFormat;
    int m_useDate = 0;
    std::vector<int> m_switches;     // per entry of the switch table
    std::vector<wxString> m_texts;   // per entry of the text table
    std::vector<wxCheckBox*> m_checks;
    std::vector<wxTextCtrl*> m_edits;
    wxCheckBox* m_useDateFormat = nullptr;
    wxComboBox* m_dateCombo = nullptr;
    // a chosen example stands in the field until the code replaces it
    bool m_choosing = false;
};

} // namespace vr
