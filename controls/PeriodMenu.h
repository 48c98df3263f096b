#pragma once
// The pop-up menu of a filter condition's values: flat when short, else grouped (PeriodGroups.h).
// Item i of the caller's list has the id 1025 + i; the menu owns its sub-menus.
#include "listing/PeriodGroups.h"
#include "model/DateYMD.h"

#include <wx/menu.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

namespace vr {

class CPeriodMenu : public wxMenu
{
public:
    CPeriodMenu() = default;

    void AppendPlain(const std::vector<wxString>& texts);
    // Sorts the caller's list in place; ids refer to the sorted positions.
    bool AppendGroupedTexts(std::vector<wxString>& texts);
    // `years` runs parallel to the caller's texts.
    bool AppendYears(const std::vector<int32_t>& years);
    // `dates` runs parallel to the caller's texts; an empty format means the short date.
    bool AppendDates(const std::vector<CDateYMD>& dates, const wxString& format);

    // Appends the entries of a tree; false when a sub-menu could not be made.
    bool AppendTree(const CPeriodTree& tree);
};

// Fills the menu with the values of a filter condition: one item per value up to
// "Settings.List.Filter"/"MinRowsToGroup" values (default 30), else grouped: dates for column
// 32845 (each value parsed with CItemDate::Parse on a date set to today first; format from
// "Settings"/"UseDateFormat" (default false) and "Settings"/"DateFormat" (default
// "%B %d, %Y, %A"), else empty), years for 32851 (decimal value of each text), text groups
// otherwise. Item i of `values` (as it stands after the call) has id 1025 + i. False when a popup
// could not be made.
bool BuildFilterValueMenu(CPeriodMenu& menu, std::vector<wxString>& values, unsigned columnId);

} // namespace vr
