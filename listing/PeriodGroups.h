#pragma once
// The grouping of a value pop-up that offers many values: texts by a common beginning, years by
// century and decade, dates by year and month. A small tree the menu turns into sub-menus, so
// the grouping is the same with or without a display.
#include "model/DateYMD.h"

#include <wx/string.h>

#include <cstdint>
#include <vector>

namespace vr {

// The id of the value at position i of the caller's list is kPeriodFirstId + i.
constexpr int kPeriodFirstId = 1025;

struct CPeriodEntry
{
    bool popup = false;
    wxString text;                      // the item's text or the popup's name, never empty
    int id = 0;                         // items only
    std::vector<CPeriodEntry> children; // popups only
};
using CPeriodTree = std::vector<CPeriodEntry>;

// One item per non-empty text.
CPeriodTree GroupPlainTexts(const std::vector<wxString>& texts);
// Sorts the texts in place (the order people look words up in) and groups them in popups named by a common beginning
// and "...". Ids refer to the sorted positions.
CPeriodTree GroupTexts(std::vector<wxString>& texts);
// Years in century popups and, where a century spans ten years or more, decade popups.
CPeriodTree GroupYears(const std::vector<int32_t>& years);
// Dates in year popups, and month popups where a month holds more than one date. The format is
// the items' (empty: the short date). Dates that are no calendar date come last, under "N/A"
// when there are several, each shown by its label (the caller's text at its position) or "N/A".
CPeriodTree GroupDates(const std::vector<CDateYMD>& dates, const wxString& format,
                       const std::vector<wxString>& labels = {});

} // namespace vr
