#pragma once
// The option-list pages of the Settings dialog: each row a group heading or a switch of section
// "Settings" (SettingsSwitch), held by the page as an integer the list flips.
#include <wx/string.h>

#include <span>
#include <vector>

class wxWindow;

namespace vr {

class COptionListCtrl;

struct SettingsOptionRow
{
    unsigned textId;
    const wxChar* key; // null: a group heading
    int def = 0;
    bool readAsBool = false; // held as 0/1
};

// Each row's stored switch, 0 for the headings.
std::vector<int> ReadSettingsOptions(std::span<const SettingsOptionRow> rows);
// The row of a switch; -1 when no row has it.
int FindSettingsOption(std::span<const SettingsOptionRow> rows, const wxString& key);
// The list (control 1337) with the rows, their texts without '&', bound to `values`, which must
// outlive it.
COptionListCtrl* NewSettingsOptionList(wxWindow* parent, std::span<const SettingsOptionRow> rows,
                                       std::vector<int>& values);

} // namespace vr
