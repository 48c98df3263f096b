/*
 * Turns lists of texts, years or dates into a tree of popups and items for choosing one value. An
 * item's id carries the position of its value in the caller's list, which is how a choice finds
 * its way back; popups only hold children. Years pass through century and decade buckets, dates
 * through year and month buckets, and texts are grouped by their first characters. Ordered maps
 * put the year and date buckets in increasing order, while the text groups follow the sorted list.
 */
#include "listing/PeriodGroups.h"

#include "base/PeopleOrder.h"

#include <wx/wxcrt.h>

#include <algorithm>
#include <map>
#include <unordered_map>

namespace vr {

namespace {

const wxChar* const kNoDate = wxS("N/A");

// The position is that in the caller's whole list, not among the entries shown: position 3 gives
// kPeriodFirstId + 3.
CPeriodEntry Item(const wxString& text, size_t position)
{
    CPeriodEntry entry;
    entry.text = text;
    entry.id = kPeriodFirstId + static_cast<int>(position);
    return entry;
}

CPeriodEntry Popup(const wxString& name)
{
    CPeriodEntry entry;
    entry.popup = true;
    entry.text = name;
    return entry;
}

// The popups of one level by name, the first of a name winning, as the menu would find them.
class CPopupFinder
{
public:
    explicit CPopupFinder(CPeriodTree& tree) : m_tree(tree) {}
    CPeriodEntry& FindOrCreate(const wxString& name)
    {
        // The tree's size before the push is the index the new popup will have. Indexes are kept,
        // not pointers, because push_back may move the entries; for the same reason the returned
        // reference holds only until the next call.
        const auto [at, added] = m_index.try_emplace(name, m_tree.size());
        if (added)
            m_tree.push_back(Popup(name));
        return m_tree[at->second];
    }

private:
    struct Hash
    {
        size_t operator()(const wxString& s) const { return std::hash<std::wstring>()(s.ToStdWstring()); }
    };
    CPeriodTree& m_tree;
    std::unordered_map<wxString, size_t, Hash> m_index;
};

// Counts the leading characters that match, at most `limit`: "Mark" and "MARS" with limit 4 give
// 3.
size_t CommonPrefixNoCase(const wxString& a, const wxString& b, size_t limit)
{
    const size_t n = std::min({a.length(), b.length(), limit});
    size_t i = 0;
    while (i < n && (a[i] == b[i] || wxTolower(a[i]) == wxTolower(b[i])))
        ++i;
    return i;
}

// --- years

// Floor division, so a year below 0 keeps its decade slot within 0-9.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

// Years from 0 up in the centuries of 100 × c to 100 × c + 99; years below 0 by GetCenturyOfYear
// (-1 to -99 the first before, -100 to -199 the second).
int64_t CenturyKey(int32_t year) { return year >= 0 ? year / 100 : GetCenturyOfYear(year); }

// There is no century 0, so keys from 0 up move by one and negative keys stay: 1985 has key 19 and
// is named as century 20.
wxString CenturyName(int64_t key) { return GetCenturyName(static_cast<int>(key >= 0 ? key + 1 : key)); }

wxString YearText(int64_t year) { return wxString::Format(wxS("%lld"), static_cast<long long>(year)); }

// The years of a century popup's decade: "198x" from 0 up, below 0 the range the
// century holds of it ("-99...-91").
wxString DecadeName(int64_t base, int64_t centuryKey)
{
    if (base >= 0) {
        wxString name = YearText(base);
        name.Last() = wxS('x');
        return name;
    }
    // A decade can straddle two centuries below 0. Base -100 covers -100 to -91: key -1 holds -99
    // to -1 and shows "-99...-91", while key -2 holds -199 to -100 and shows just "-100".
    const int64_t low = 100 * centuryKey + 1;
    const int64_t high = centuryKey == -1 ? -1 : 100 * (centuryKey + 1);
    const int64_t first = std::max(base, low);
    const int64_t last = std::min(base + 9, high);
    return first == last ? YearText(first) : YearText(first) + wxS("...") + YearText(last);
}

// Adds one century's entry to the tree; `positions` must not be empty, as its front is read at
// once. A century with a single distinct year becomes a plain item for the first position, without
// a popup.
void AppendCentury(CPeriodTree& tree, const std::vector<int32_t>& years, const std::vector<size_t>& positions,
                   int64_t key)
{
    const int32_t first = years[positions.front()];
    const bool oneYear = std::all_of(positions.begin(), positions.end(),
                                     [&](size_t p) { return years[p] == first; });
    if (oneYear) {
        tree.push_back(Item(first == 0 ? wxString(kNoDate) : YearText(first), positions.front()));
        return;
    }
    CPeriodEntry century = Popup(CenturyName(key));
    const auto [lowest, highest] = std::minmax_element(positions.begin(), positions.end(),
                                                       [&](size_t a, size_t b) { return years[a] < years[b]; });
    // Years less than 10 apart need no decade level, even across two decades: 1985 and 1992 both
    // go straight into the century popup. The subtraction is done in 64 bits so it cannot
    // overflow.
    const bool narrow = static_cast<int64_t>(years[*highest]) - years[*lowest] < 10;

    // Decades in increasing order; within one, a later position takes its year's slot.
    std::map<int64_t, std::vector<size_t>> decades;
    for (size_t p : positions)
        decades[FloorDiv(years[p], 10) * 10].push_back(p);
    for (const auto& [base, members] : decades) {
        size_t slots[10];
        bool filled[10] = {};
        for (size_t p : members) {
            // The base is rounded down, so the slot is 0-9 for negative years too: -95 has base
            // -100 and slot 5.
            const int64_t slot = years[p] - base;
            slots[slot] = p;
            filled[slot] = true;
        }
        if (members.size() == 1) {
            century.children.push_back(Item(YearText(years[members.front()]), members.front()));
            continue;
        }
        CPeriodEntry decade = Popup(DecadeName(base, key));
        CPeriodTree& target = narrow ? century.children : decade.children;
        // Walking the slots gives increasing years and one item per year, however often it occurs.
        // A slot is read only when filled, as the array starts uninitialized.
        for (int slot = 0; slot < 10; ++slot) {
            if (filled[slot])
                target.push_back(Item(YearText(base + slot), slots[slot]));
        }
        if (!narrow)
            century.children.push_back(std::move(decade));
    }
    tree.push_back(std::move(century));
}

// --- dates

bool IsCalendarDate(const CDateYMD& date)
{
    // Months count from 0 here, so the texts below add 1 when they write the number themselves.
    return !date.IsEmpty() && date.month >= 0 && date.month <= 11 && date.day >= 1 && date.day <= 31;
}

wxString DateText(const CDateYMD& date, const wxString& format)
{
    const wxString text = date.Format(format);
    // An empty result from Format would leave a blank entry; year 1985, month 3, day 7 then reads
    // "1985-04-07".
    return text.empty() ? wxString::Format(wxS("%d-%02d-%02d"), date.year, date.month + 1, date.day) : text;
}

wxString MonthName(const CDateYMD& date)
{
    const wxString text = date.Format(wxS("%B, %Y"));
    return text.empty() ? wxString::Format(wxS("%d-%02d"), date.year, date.month + 1) : text;
}

} // namespace

CPeriodTree GroupPlainTexts(const std::vector<wxString>& texts)
{
    CPeriodTree tree;
    tree.reserve(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        // Empty texts get no entry but still use up their position: "a", "", "b" give the ids for
        // 0 and 2.
        if (!texts[i].empty())
            tree.push_back(Item(texts[i], i));
    }
    return tree;
}

CPeriodTree GroupTexts(std::vector<wxString>& texts)
{
    // The caller's own list is reordered, so the ids refer to the sorted order and must be looked
    // up in that list afterwards.
    SortForPeople(texts);
    CPeriodTree tree;
    const auto firstText = std::find_if(texts.begin(), texts.end(), [](const wxString& t) { return !t.empty(); });
    if (firstText == texts.end())
        return tree;

    // The beginning all texts share (ignoring case), one character more when it is long enough
    // to tell groups apart.
    size_t common = firstText->length();
    for (auto it = firstText + 1; it != texts.end() && common > 1; ++it)
        common = CommonPrefixNoCase(*firstText, *it, common);
    // "Mark A" and "Mark B" share 5 characters, so 6 are used and they part into "Mark A..." and
    // "Mark B...". With fewer than 2 shared, the first character alone decides, which is why the
    // loop above may stop at 1.
    const size_t prefix = common >= 2 ? common + 1 : 1;

    CPopupFinder popups(tree);
    for (size_t i = static_cast<size_t>(firstText - texts.begin()); i < texts.size(); ++i)
        popups.FindOrCreate(texts[i].Left(prefix) + wxS("...")).children.push_back(Item(texts[i], i));
    return tree;
}

// Each bucket exists only because a position was put in it, as AppendCentury requires. For 1985,
// 1992 and 2001, key 19 becomes a popup with two items and key 20 the plain item 2001.
CPeriodTree GroupYears(const std::vector<int32_t>& years)
{
    std::map<int64_t, std::vector<size_t>> centuries;
    for (size_t i = 0; i < years.size(); ++i)
        centuries[CenturyKey(years[i])].push_back(i);
    CPeriodTree tree;
    for (const auto& [key, positions] : centuries)
        AppendCentury(tree, years, positions, key);
    return tree;
}

CPeriodTree GroupDates(const std::vector<CDateYMD>& dates, const wxString& format,
                       const std::vector<wxString>& labels)
{
    std::map<int32_t, std::map<int32_t, std::vector<size_t>>> byYear;
    std::vector<size_t> noDate;
    for (size_t i = 0; i < dates.size(); ++i) {
        if (IsCalendarDate(dates[i]))
            byYear[dates[i].year][dates[i].month].push_back(i);
        else
            noDate.push_back(i);
    }
    CPeriodTree tree;
    for (auto& [year, months] : byYear) {
        CPeriodEntry yearPopup = Popup(wxString::Format(wxS("%d"), year));
        for (auto& [month, positions] : months) {
            // A month with one date needs no popup of its own; the date goes directly under its
            // year.
            if (positions.size() == 1) {
                yearPopup.children.push_back(Item(DateText(dates[positions.front()], format), positions.front()));
                continue;
            }
            CPeriodEntry monthPopup = Popup(MonthName(dates[positions.front()]));
            // Dates of the same day keep the caller's order, and each still gets its own item.
            std::stable_sort(positions.begin(), positions.end(),
                             [&](size_t a, size_t b) { return dates[a].day < dates[b].day; });
            for (size_t p : positions)
                monthPopup.children.push_back(Item(DateText(dates[p], format), p));
            yearPopup.children.push_back(std::move(monthPopup));
        }
        tree.push_back(std::move(yearPopup));
    }
    // What is no date keeps its own text where the caller gave one.
    const auto label = [&](size_t p) {
        // The labels may be fewer than the dates, or none at all, so the index is checked first.
        return p < labels.size() && !labels[p].empty() ? labels[p] : wxString(kNoDate);
    };
    // Entries without a usable date come after all years: a single one as a plain item, several
    // gathered in one popup.
    if (noDate.size() == 1) {
        tree.push_back(Item(label(noDate.front()), noDate.front()));
    }
    else if (!noDate.empty()) {
        CPeriodEntry popup = Popup(kNoDate);
        for (size_t p : noDate)
            popup.children.push_back(Item(label(p), p));
        tree.push_back(std::move(popup));
    }
    return tree;
}

} // namespace vr
