/*
 * Checks how lists of texts, years and dates are grouped into a tree of items and popups. Describe
 * flattens each tree into one string, which is compared with a literal, and ExpectIdsWithin checks
 * the ids of the same tree. An item's id is kPeriodFirstId plus a position in the list. For
 * GroupTexts that is the position after sorting, since it sorts the caller's vector in place; for
 * the other groupings it is the position in the list as passed.
 */
#include "listing/PeriodGroups.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

using namespace vr;

namespace {

// "text#position" for an item, "name{...}" for a popup, entries joined by ", ".
wxString Describe(const CPeriodTree& tree)
{
    wxString out;
    for (const CPeriodEntry& entry : tree) {
        if (!out.empty())
            out += wxS(", ");
        // Popups recurse and show no id, so only items carry a position: a year 1985 at the head
        // of the list reads "1985#0".
        if (entry.popup)
            out += entry.text + wxS("{") + Describe(entry.children) + wxS("}");
        else
            out += wxString::Format(wxS("%s#%d"), entry.text, entry.id - kPeriodFirstId);
    }
    return out;
}

std::string DescribeUtf8(const CPeriodTree& tree) { return Describe(tree).utf8_string(); }

// Every item names a position of the list once; no popup is empty and no text is.
void ExpectIdsWithin(const CPeriodTree& tree, size_t count, std::set<int>& seen)
{
    // The same set goes down into each popup, so an id used twice is found even when its two items
    // sit in different popups. Positions without an item are no failure, since empty texts and
    // repeated years leave gaps.
    for (const CPeriodEntry& entry : tree) {
        EXPECT_FALSE(entry.text.empty());
        if (entry.popup) {
            EXPECT_FALSE(entry.children.empty()) << entry.text;
            ExpectIdsWithin(entry.children, count, seen);
            continue;
        }
        EXPECT_GE(entry.id, kPeriodFirstId);
        EXPECT_LT(entry.id - kPeriodFirstId, static_cast<int>(count)) << entry.text;
        EXPECT_TRUE(seen.insert(entry.id).second) << entry.text;
    }
}

void ExpectIdsWithin(const CPeriodTree& tree, size_t count)
{
    std::set<int> seen;
    ExpectIdsWithin(tree, count, seen);
}

std::vector<wxString> Texts(std::initializer_list<const char*> texts)
{
    std::vector<wxString> out;
    for (const char* text : texts)
        out.push_back(wxString::FromUTF8(text));
    return out;
}

} // namespace

// The empty text at position 2 gets no item, yet "c" keeps #3: ids are not renumbered around the
// gap.
TEST(PeriodGroups, PlainTextsOneItemEach)
{
    EXPECT_EQ(DescribeUtf8(GroupPlainTexts(Texts({"b", "a", "", "c"}))), std::string("b#0, a#1, c#3"));
    EXPECT_TRUE(GroupPlainTexts({}).empty());
}

// A longer common beginning is extended by one character to name the groups: "Coin 10", "Coin 11"
// and "Coin 20" share "Coin " and split into "Coin 1" and "Coin 2". Where just one letter is
// shared, as in "Apple" and "Avocado", that letter alone names the group.
TEST(PeriodGroups, TextsByTheirCommonBeginning)
{
    struct Case
    {
        std::vector<wxString> texts;
        const char* sorted;
        const char* tree;
    };
    const Case cases[] = {
        {Texts({"Apple", "Apricot", "Avocado"}), "Apple|Apricot|Avocado", "A...{Apple#0, Apricot#1, Avocado#2}"},
        {Texts({"Stamp 3", "Stamp 1", "Stamp 2"}), "Stamp 1|Stamp 2|Stamp 3",
         "Stamp 1...{Stamp 1#0}, Stamp 2...{Stamp 2#1}, Stamp 3...{Stamp 3#2}"},
        // the beginning is found without regard to case, the groups are named as written
        {Texts({"banana", "Apple", "apricot"}), "Apple|apricot|banana", "A...{Apple#0}, a...{apricot#1}, b...{banana#2}"},
        // accented letters sort with their letter
        {Texts({"Dubai", "Deutschland", "D\u00e4nemark"}), "D\u00e4nemark|Deutschland|Dubai",
         "D...{D\u00e4nemark#0, Deutschland#1, Dubai#2}"},
        {Texts({"Peru"}), "Peru", "Peru...{Peru#0}"},
        {Texts({"Coin 10", "Coin 11", "Coin 20"}), "Coin 10|Coin 11|Coin 20",
         "Coin 1...{Coin 10#0, Coin 11#1}, Coin 2...{Coin 20#2}"},
        // a shorter first text bounds the beginning
        {Texts({"Coin", "Coin A", "Coin B"}), "Coin|Coin A|Coin B", "Coin...{Coin#0}, Coin ...{Coin A#1, Coin B#2}"},
        // an empty text gets no item, and the ids still name sorted positions
        {Texts({"Bb", "", "Ba"}), "|Ba|Bb", "B...{Ba#1, Bb#2}"},
        {Texts({"", ""}), "|", ""},
    };
    for (const Case& c : cases) {
        // GroupTexts reorders its argument, so it works on a copy of the constant case. The copy
        // is then checked too, because the ids in the tree only make sense against the sorted
        // order.
        std::vector<wxString> texts = c.texts;
        const CPeriodTree tree = GroupTexts(texts);
        SCOPED_TRACE(c.sorted);
        wxString sorted;
        for (size_t i = 0; i < texts.size(); ++i)
            sorted += (i ? wxS("|") : wxS("")) + texts[i];
        EXPECT_EQ(sorted, wxString::FromUTF8(c.sorted));
        EXPECT_EQ(DescribeUtf8(tree), std::string(c.tree));
        ExpectIdsWithin(tree, texts.size());
    }
}

// A popup appears only where it divides something. 1985 and 1987 share one decade and stand
// directly under XX, but 1901 beside them would give that decade a popup of its own. A century
// with a single year is just that item, and a repeated year yields one item. The year 0 reads
// "N/A" when it stands alone but "0" inside a popup. In the last case the decade label starts at
// -2147483650, below INT32_MIN, so its bounds need more than 32 bits.
TEST(PeriodGroups, YearsByCenturyAndDecade)
{
    struct Case
    {
        std::vector<int32_t> years;
        const char* tree;
    };
    const Case cases[] = {
        {{}, ""},
        {{1985, 1987}, "XX{1985#0, 1987#1}"},
        {{1901, 1955, 1956}, "XX{1901#0, 195x{1955#1, 1956#2}}"},
        {{0}, "N/A#0"},
        {{1985}, "1985#0"},
        {{1985, 1985}, "1985#0"},
        {{1801, 1955}, "1801#0, 1955#1"},
        // a later position takes its year's slot
        {{1901, 1955, 1955}, "XX{1901#0, 195x{1955#2}}"},
        {{0, 5, 50}, "I{x{0#0, 5#1}, 50#2}"},
        {{2001, 1999, 1990, 2005}, "XX{1990#2, 1999#1}, XXI{2001#0, 2005#3}"},
        // years below 0: centuries before the first, decades that keep their slots within 0-9
        {{-50, -45}, "I B.C.{-50#0, -45#1}"},
        {{-50, -1, -10, -11, -99, -100}, "-100#5, I B.C.{-99#4, -50#0, -11#3, -10...-1{-10#2, -1#1}}"},
        {{-150, -101, -100, -109}, "II B.C.{-150#0, -110...-101{-109#3, -101#1}, -100#2}"},
        {{-50, 1950}, "-50#0, 1950#1"},
        {{INT32_MIN, INT32_MAX, 0}, "-2147483648#0, N/A#2, 2147483647#1"},
        {{INT32_MAX, 2147483600}, "21474837{2147483600#1, 2147483647#0}"},
        {{INT32_MIN, INT32_MIN + 1, INT32_MIN + 20},
         "21474837 B.C.{-2147483650...-2147483641{-2147483648#0, -2147483647#1}, -2147483628#2}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tree);
        const CPeriodTree tree = GroupYears(c.years);
        EXPECT_EQ(DescribeUtf8(tree), std::string(c.tree));
        ExpectIdsWithin(tree, c.years.size());
    }
}

TEST(PeriodGroups, EveryYearOfAWideRangeReachable)
{
    std::vector<int32_t> years;
    // Steps of 7 from -1234 give 512 different years on both sides of 0, so no two of them may
    // share an item.
    for (int32_t y = -1234; y <= 2345; y += 7)
        years.push_back(y);
    const CPeriodTree tree = GroupYears(years);
    ExpectIdsWithin(tree, years.size());
    size_t items = 0;
    // A lambda cannot name itself, so it is passed along as self. The written return type is
    // needed because the recursive call comes before a deduced one would be known.
    const auto count = [&items](const CPeriodTree& t, const auto& self) -> void {
        for (const CPeriodEntry& e : t) {
            if (e.popup)
                self(e.children, self);
            else
                ++items;
        }
    };
    count(tree, count);
    // ExpectIdsWithin has shown the ids to be distinct and in range; with as many items as years,
    // each position is therefore present exactly once.
    EXPECT_EQ(items, years.size());
}

// Months count from 0, so {2005, 2, 31} is 31 March, and month 12 or day 0 makes no date. A year
// is a popup even with one date, but a month needs at least two. Unlike repeated years, repeated
// days each keep an item. The labels run parallel to the dates and serve only entries that are no
// date; an empty label falls back to "N/A".
TEST(PeriodGroups, DatesByYearAndMonth)
{
    const wxString format = wxS("%d.%m.%Y");
    struct Case
    {
        std::vector<CDateYMD> dates;
        std::vector<wxString> labels;
        const char* tree;
    };
    const Case cases[] = {
        {{}, {}, ""},
        {{{2005, 2, 31}, {2005, 2, 1}}, {}, "2005{March, 2005{01.03.2005#1, 31.03.2005#0}}"},
        {{{2005, 2, 31}}, {}, "2005{31.03.2005#0}"},
        {{{2005, 0, 2}, {2004, 11, 24}, {2005, 1, 10}, {2005, 0, 1}}, {},
         "2004{24.12.2004#1}, 2005{January, 2005{01.01.2005#3, 02.01.2005#0}, 10.02.2005#2}"},
        // one day twice keeps the order of the list
        {{{2005, 2, 5}, {2005, 2, 5}, {2005, 2, 1}}, {},
         "2005{March, 2005{01.03.2005#2, 05.03.2005#0, 05.03.2005#1}}"},
        // what is no calendar date comes last, under its own text where there is one
        {{{}, {2005, 2, 1}}, {}, "2005{01.03.2005#1}, N/A#0"},
        {{{}, {2005, 12, 1}, {2005, 2, 0}}, Texts({"someday", "", "later"}), "N/A{someday#0, N/A#1, later#2}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tree);
        const CPeriodTree tree = GroupDates(c.dates, format, c.labels);
        EXPECT_EQ(DescribeUtf8(tree), std::string(c.tree));
        ExpectIdsWithin(tree, c.dates.size());
    }
}

TEST(PeriodGroups, DateItemsInTheItemsFormat)
{
    // The pattern changes only the item's own text; the popup is still named by the year. Without
    // labels the third argument can be left out.
    const CPeriodTree tree = GroupDates({{2005, 2, 31}}, wxS("%B %d, %Y, %A"));
    EXPECT_EQ(DescribeUtf8(tree), std::string("2005{March 31, 2005, Thursday#0}"));
    // a pattern that gives nothing (too long a result) still shows the date
    EXPECT_EQ(DescribeUtf8(GroupDates({{2005, 2, 31}}, wxString(wxS('x'), 210))), std::string("2005{2005-03-31#0}"));
}
