#pragma once
// The filter strip without its window: the page of a node kind's conditions, the addresses its
// links carry, and the distinct cell texts a value pop-up offers.
#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <vector>

namespace vr {

class CFilterConditionSet;
class CItemList;

// The page of the filter strip for the conditions of a node kind: one line of links per
// condition, then clear (only when the set is not empty), apply and add. While the list shows
// what these very conditions let through (`applied`), the apply link says so in words and look.
// A condition's column reads as `shownTitle` names it (the list's title of the column id now, in
// the interface language), else by the title stored when the column was chosen.
using ColumnTitleLookup = std::function<wxString(int columnId)>;
wxString BuildFilterPage(const CFilterConditionSet& conditions, bool applied = false,
                         const ColumnTitleLookup& shownTitle = nullptr);

// What a clicked address asks of the filter strip.
struct CFilterLink
{
    enum Action { kNone, kApply, kAdd, kClear, kChangeColumn, kChangeOperator, kChangeValue };
    bool internal = false;   // the "vr:" scheme (in any case): the navigation is cancelled
    Action action = kNone;   // kNone for an unknown command or a change link out of range
    int condition = -1;      // 0-based condition of the change links
};
CFilterLink ParseFilterLink(const wxString& url, size_t conditionCount);

// Inserts a text into an array kept in the order people look words up in (PeopleOrder.h), each
// text once.
void InsertSortedUnique(std::vector<wxString>& values, const wxString& text);
// The distinct non-empty cell texts of a column (CCatalogItem::GetColumnText) over every row of
// the list, in the order people look words up in (PeopleOrder.h).
std::vector<wxString> CollectColumnValues(const CItemList& rows, unsigned columnId);

} // namespace vr
