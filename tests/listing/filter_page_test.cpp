/*
 * Checks the path from a set of filter conditions to the HTML page that shows them, and back from
 * a clicked link to an action. The page tests build the page, reduce its condition lines to plain
 * text with ConditionLines, and search the raw HTML for the links. The link tests feed addresses
 * to ParseFilterLink, which turns the page's numbers, counted from 1, into indexes counted from 0.
 * The last group covers the value lists: texts are sorted in one people-friendly order and kept
 * once, whether inserted one at a time or collected from the rows of a list.
 */
#include "base/PeopleOrder.h"
#include "base/LangString.h"
#include "listing/FilterPage.h"
#include "model/ColumnIds.h"
#include "listing/FilterCondition.h"
#include "model/ItemList.h"
#include "tests/model/TestCollectible.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace vr;

namespace {

// The texts come from the built-in table.
class FilterPage : public ::testing::Test
{
protected:
    // Runs before each test body of this fixture. The expected texts are exact words such as "is
    // equal to", so the language has to be set before BuildFilterPage is called.
    void SetUp() override { SetInterfaceLanguage(wxString()); }
};

// Counts matches that do not overlap, since the search goes on behind the last match: "aa" is
// found twice in "aaaa". The part must not be empty, because a step of length 0 would find the
// same place again and not end.
size_t Occurrences(const wxString& text, const wxString& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != wxString::npos; at = text.find(part, at + part.length()))
        ++count;
    return count;
}

// The lines of the conditions, one text each with the markup and line breaks taken out.
std::vector<wxString> ConditionLines(const wxString& page)
{
    std::vector<wxString> lines;
    size_t at = 0;
    // Relies on conditions standing in a bare "<div>" without attributes. A div with attributes is
    // not found, so it does not count as a condition line.
    while ((at = page.find(wxS("<div>"), at)) != wxString::npos) {
        const size_t end = page.find(wxS("</div>"), at);
        wxString line;
        bool inTag = false;
        // The 5 is the length of "<div>". The scan stops at the closing tag, so the page must
        // close the divs it opens.
        for (size_t i = at + 5; i < end; ++i) {
            const wxUniChar c = page[i];
            // Just raw angle brackets switch the state. An escaped bracket stays in the text as
            // &lt; or &gt;, which is why the expected lines below hold entities and can tell shown
            // text from markup.
            if (c == wxS('<'))
                inTag = true;
            else if (c == wxS('>'))
                inTag = false;
            else if (!inTag)
                line += c == wxS('\n') ? wxUniChar(wxS(' ')) : c;
        }
        // Trims both ends, as the line breaks turned to spaces may stand next to the tags. Spaces
        // inside the line stay and count in the comparison.
        line.Trim(true).Trim(false);
        lines.push_back(line);
        at = end;
    }
    return lines;
}

// Leaves the connective at its default, which the page shows as "and" when another condition
// follows. Column id 0 with an empty title gives a condition whose column is still to be chosen.
CFilterCondition Condition(int columnId, const wxString& title, int filterOperator, const wxString& value)
{
    CFilterCondition condition;
    condition.SetColumnId(columnId);
    condition.SetColumnTitle(title);
    condition.SetOperator(filterOperator);
    condition.SetValue(value);
    return condition;
}

} // namespace

TEST_F(FilterPage, FreshSetShowsPlaceholdersAndNoClearLink)
{
    const wxString page = BuildFilterPage(CFilterConditionSet());
    const std::vector<wxString> lines = ConditionLines(page);
    // A new set already holds one blank condition, so one line is expected. The assertion also
    // guards the access to lines[0].
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], wxS("&lt; Column &gt; &lt; condition &gt;."));
    // Links number the conditions from 1: the condition at index 0 is change_column_1.
    EXPECT_NE(page.find(wxS("href=\"vr:change_column_1\" title=\"select column\"")), wxString::npos);
    EXPECT_NE(page.find(wxS("href=\"vr:change_operator_1\" title=\"select operator for given column\"")),
              wxString::npos);
    // Without an operator there is nothing to compare with, so the page offers no value link.
    EXPECT_EQ(page.find(wxS("change_value")), wxString::npos);
    EXPECT_EQ(page.find(wxS("vr:command_clear")), wxString::npos);
    EXPECT_NE(page.find(wxS("href=\"vr:command_apply\" title=\"apply filter options in list\"")), wxString::npos);
    EXPECT_NE(page.find(wxS("href=\"vr:command_add\" title=\"add new option\"")), wxString::npos);
    // wxHtmlWindow shows no scripts or style sheets: the looks come from fonts and colours
    EXPECT_EQ(page.find(wxS("<script")), wxString::npos);
    EXPECT_EQ(page.find(wxS("<style")), wxString::npos);
    EXPECT_NE(page.find(wxS("bgcolor=\"#ddddFF\"")), wxString::npos);
}

TEST_F(FilterPage, ConditionsJoinedByTheirWordsAndClearShownOnceNotEmpty)
{
    // One row of the table: the conditions to add, the line expected for each of them, and whether
    // the clear link shows.
    struct Case
    {
        const char* name;
        std::vector<CFilterCondition> conditions;
        std::vector<const char*> lines;
        bool clear;
    };
    // Two blank conditions are enough for the clear link, while a lone blank one, as in the test
    // above, is not. The last condition ends with a full stop instead of its connective. An
    // operator that needs no value, as in "Country is empty.", leaves the value out.
    const Case cases[] = {
        {"after add", {CFilterCondition(), CFilterCondition()},
         {"&lt; Column &gt; &lt; condition &gt; and", "&lt; Column &gt; &lt; condition &gt;."}, true},
        {"no conditions", {}, {}, false},
        {"column and operator without value", {Condition(32839, wxS("Country"), kFilterIsEmpty, wxString())},
         {"Country is empty."}, true},
        {"a value before a column", {Condition(0, wxString(), kFilterEqual, wxS("Peru"))},
         {"&lt; Column &gt; is equal to &quot;Peru&quot;."}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFilterConditionSet set;
        // Empties the set first, since a new one starts with a blank condition that would add a
        // line to each case.
        set.RemoveAll();
        for (const CFilterCondition& condition : c.conditions)
            set.Add(condition);
        const wxString page = BuildFilterPage(set);
        const std::vector<wxString> lines = ConditionLines(page);
        // Must stop the test on a mismatch, because the loop below uses one index for both lists.
        ASSERT_EQ(lines.size(), c.lines.size());
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i], wxString::FromUTF8(c.lines[i]));
        EXPECT_EQ(Occurrences(page, wxS("href=\"vr:command_clear\" title=\"remove all options\"")), c.clear ? 1u : 0u);
    }
}

TEST_F(FilterPage, OtherConnectivesShowTheirWords)
{
    CFilterConditionSet set;
    set.RemoveAll();
    // The int{} around the names gives the braced list a single element type next to the plain 9.
    for (int connective : {int{kFilterOr}, int{kFilterAndNot}, int{kFilterOrNot}, 9}) {
        CFilterCondition condition;
        condition.SetConnective(connective);
        set.Add(condition);
    }
    // A fifth condition, so that the four before it have a successor and show their connective.
    // Being last, it ends with the full stop.
    set.Add(CFilterCondition());
    const std::vector<wxString> lines = ConditionLines(BuildFilterPage(set));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_TRUE(lines[0].EndsWith(wxS("&gt; or")));
    EXPECT_TRUE(lines[1].EndsWith(wxS("&gt; and not")));
    EXPECT_TRUE(lines[2].EndsWith(wxS("&gt; or not")));
    EXPECT_TRUE(lines[3].EndsWith(wxS("condition &gt;"))); // an unknown code has no word
    EXPECT_TRUE(lines[4].EndsWith(wxS("&gt;.")));
}

TEST_F(FilterPage, ValueLinkOnceColumnAndOperatorAreChosen)
{
    CFilterConditionSet set;
    set[0] = Condition(32839, wxS("Country"), kFilterEqual, wxString());
    wxString page = BuildFilterPage(set);
    // With column and operator chosen but the value empty, the value's place holds a placeholder
    // without quotation marks.
    EXPECT_EQ(ConditionLines(page)[0], wxS("Country is equal to &lt; value &gt;."));
    EXPECT_NE(page.find(wxS("href=\"vr:change_column_1\" title=\"change column\"")), wxString::npos);
    EXPECT_NE(page.find(wxS("href=\"vr:change_operator_1\" title=\"change current operator\"")), wxString::npos);
    EXPECT_NE(page.find(wxS("href=\"vr:change_value_1\" title=\"select value\"")), wxString::npos);
    EXPECT_EQ(page.find(wxS("&quot;")), wxString::npos);

    set[0].SetValue(wxS("Peru"));
    // The page is a text made at the time of the call, so a changed condition shows after building
    // it again.
    page = BuildFilterPage(set);
    EXPECT_EQ(ConditionLines(page)[0], wxS("Country is equal to &quot;Peru&quot;."));
    const size_t link = page.find(wxS("href=\"vr:change_value_1\" title=\"change value\""));
    // The position is needed for the comparison below. There rfind returns npos, the largest
    // size_t, if the quotation mark is missing, so the less-than check fails in that case too.
    ASSERT_NE(link, wxString::npos);
    // the quotation marks stand outside the link
    EXPECT_LT(page.rfind(wxS("&quot;<a "), link), link);
    EXPECT_NE(page.find(wxS("Peru</b></font></a>&quot;.")), wxString::npos);
}

TEST_F(FilterPage, ColumnsReadAsTheListNamesThemNow)
{
    // the titles were kept in English; the list names its columns in German now, all but one
    CFilterConditionSet set;
    set[0] = Condition(32839, wxS("Country"), kFilterEqual, wxS("Peru"));
    set.Add(Condition(32851, wxS("Year"), kFilterIsEmpty, wxString()));
    set.Add(Condition(32100, wxS("Weight"), kFilterIsEmpty, wxString()));
    // Gives the title a column has in the list now. An empty result makes the page fall back to
    // the title kept in the condition, as for Weight; the brackets in <Jahr> check that these
    // titles are escaped as well.
    const auto shownTitle = [](int columnId) {
        switch (columnId) {
        case 32839: return wxString(wxS("Land"));
        case 32851: return wxString(wxS("<Jahr>"));
        default: return wxString();
        }
    };
    const std::vector<wxString> lines = ConditionLines(BuildFilterPage(set, false, shownTitle));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], wxS("Land is equal to &quot;Peru&quot; and"));
    EXPECT_EQ(lines[1], wxS("&lt;Jahr&gt; is empty and"));
    EXPECT_EQ(lines[2], wxS("Weight is empty."));
    // what the file keeps stays as it was
    EXPECT_EQ(set[0].GetColumnTitle(), wxS("Country"));
    // a condition without a column keeps its placeholder
    CFilterConditionSet blank;
    EXPECT_EQ(ConditionLines(BuildFilterPage(blank, false, shownTitle))[0],
              ConditionLines(BuildFilterPage(blank))[0]);
}

TEST_F(FilterPage, TitlesAndValuesShowAsTextNeverAsMarkup)
{
    struct Case
    {
        const char* title;
        const char* value;
        const char* line;
    };
    // Quotes, angle brackets and ampersands in titles and values must come out as entities. The
    // third value holds a whole link, yet it has to read as plain text between the page's own
    // quotation marks.
    const Case cases[] = {
        {"Country", "<b>x</b>", "Country is equal to &quot;&lt;b&gt;x&lt;/b&gt;&quot;."},
        {"Country", "vr:command_clear", "Country is equal to &quot;vr:command_clear&quot;."},
        {"Country", "\"><a href=\"vr:command_clear\">x</a>",
         "Country is equal to &quot;&quot;&gt;&lt;a href=&quot;vr:command_clear&quot;&gt;x&lt;/a&gt;&quot;."},
        {"<i>Land</i> & \"sea\"", "Tom & Jerry", "&lt;i&gt;Land&lt;/i&gt; &amp; &quot;sea&quot; is equal to "
                                                  "&quot;Tom &amp; Jerry&quot;."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        CFilterConditionSet set;
        set[0] = Condition(32839, wxString::FromUTF8(c.title), kFilterEqual, wxString::FromUTF8(c.value));
        const wxString page = BuildFilterPage(set);
        // An escaped value may still contain href=&quot;, but not href=" with a raw quote, so the
        // count below finds just the links the page itself wrote.
        EXPECT_EQ(ConditionLines(page)[0], wxString::FromUTF8(c.line));
        // the three change links, apply, add and clear: nothing the texts brought
        EXPECT_EQ(Occurrences(page, wxS("href=\"")), 6u);
        EXPECT_EQ(Occurrences(page, wxS("<b>")), Occurrences(page, wxS("</b>")));
        EXPECT_EQ(page.find(wxS("<i>")), wxString::npos);
    }
}

TEST(FilterLink, Addresses)
{
    // The count is the number of conditions the page showed; the condition is the expected index
    // from 0, or -1 when the address names none.
    struct Case
    {
        const char* url;
        size_t count;
        bool internal;
        CFilterLink::Action action;
        int condition;
    };
    // The scheme is matched without regard to case, the rest exactly. An address with the scheme
    // stays internal even if no action fits. A condition number must be plain digits from 1 to
    // count: with 3 conditions, 3 gives index 2, while 0, 4, "+1" and a number too long for an
    // integer give kNone.
    const Case cases[] = {
        {"vr:command_apply", 1, true, CFilterLink::kApply, -1},
        {"VR:command_apply", 1, true, CFilterLink::kApply, -1},
        {"Vr:command_add", 1, true, CFilterLink::kAdd, -1},
        {"vr:command_clear", 1, true, CFilterLink::kClear, -1},
        {"vr:Command_apply", 1, true, CFilterLink::kNone, -1},
        {"vr:command_apply ", 1, true, CFilterLink::kNone, -1},
        {"vr:", 1, true, CFilterLink::kNone, -1},
        {"vr:open_country:Peru", 1, true, CFilterLink::kNone, -1},
        {"vr:change_column_1", 3, true, CFilterLink::kChangeColumn, 0},
        {"vr:change_operator_2", 3, true, CFilterLink::kChangeOperator, 1},
        {"vr:change_value_3", 3, true, CFilterLink::kChangeValue, 2},
        {"vr:change_value_7", 3, true, CFilterLink::kNone, -1},
        {"vr:change_value_4", 3, true, CFilterLink::kNone, -1},
        {"vr:change_value_0", 3, true, CFilterLink::kNone, -1},
        {"vr:change_value_-1", 3, true, CFilterLink::kNone, -1},
        {"vr:change_value_x", 3, true, CFilterLink::kNone, -1},
        {"vr:change_value_", 3, true, CFilterLink::kNone, -1},
        {"vr:change_value_+1", 3, true, CFilterLink::kNone, -1},
        {"vr:change_value_ 1", 3, true, CFilterLink::kNone, -1},
        {"vr:change_value_99999999999999999999", 3, true, CFilterLink::kNone, -1},
        {"vr:change_value_1", 0, true, CFilterLink::kNone, -1},
        {"vr:Change_value_1", 3, true, CFilterLink::kNone, -1},
        {"http://x", 3, false, CFilterLink::kNone, -1},
        {"about:blank", 3, false, CFilterLink::kNone, -1},
        {"v", 3, false, CFilterLink::kNone, -1},
        {"", 3, false, CFilterLink::kNone, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const CFilterLink link = ParseFilterLink(wxString::FromUTF8(c.url), c.count);
        EXPECT_EQ(link.internal, c.internal);
        EXPECT_EQ(link.action, c.action);
        EXPECT_EQ(link.condition, c.condition);
    }
}

TEST(FilterValues, InsertKeepsThePeoplesOrderAndEachTextOnce)
{
    std::vector<wxString> values;
    // letters first without case and accents, then the accents, then the case; other scripts
    // after the Latin letters, signs by their code
    for (const wchar_t* text : {L"b", L"B", L"a", L"\u00e9", L"b", L"A", L"\u20ac", L"\u03a9", L"Z", L"ab", L"a",
                                L"Deutschland", L"D\u00e4nemark", L"e", L"\u00c9"})
        InsertSortedUnique(values, text);
    // Fifteen texts go in and thirteen stay, as the second "b" and the second "a" are dropped.
    // "Dänemark" precedes "Deutschland" because ä counts as a at first; "É" precedes "é" because
    // case decides last.
    const std::vector<wxString> expected = {L"A", L"a", L"ab", L"B", L"b", L"D\u00e4nemark", L"Deutschland",
                                            L"e", L"\u00c9", L"\u00e9", L"Z", L"\u03a9", L"\u20ac"};
    EXPECT_EQ(values, expected);
}

// The order of people: a table of pairs, the first before the second.
TEST(FilterValues, PeoplesOrderOfTwoTexts)
{
    // Some letters count as two: "Straße" reads as "strasse", a beginning of "Strasser", and Æ as
    // "ae", which comes before "af". Case matters just between otherwise equal texts, so "chile"
    // still precedes "Peru".
    const struct
    {
        const wchar_t* first;
        const wchar_t* second;
    } cases[] = {
        {L"D\u00e4nemark", L"Deutschland"}, {L"Danemark", L"D\u00e4nemark"}, {L"Chile", L"chile"},
        {L"chile", L"Peru"},               {L"\u00d6sterreich", L"Peru"},   {L"Stra\u00dfe", L"Strasser"},
        {L"\u00c6gypten", L"Afrika"},        {L"\u0141\u00f3d\u017a", L"Lyon"},  {L"", L"a"},
        {L"Coin", L"Coin 1"},               {L"x\u00d7y", L"x\u00f7y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(wxString(c.first) + wxS(" < ") + c.second);
        // Both directions are checked, since sorting needs the comparison to give opposite answers
        // when the texts are swapped.
        EXPECT_LT(ComparePeopleOrder(c.first, c.second), 0);
        EXPECT_GT(ComparePeopleOrder(c.second, c.first), 0);
        // New strings for each pair, because the function appends to what it is given.
        std::string a, b;
        AppendPeopleOrderKey(c.first, a);
        AppendPeopleOrderKey(c.second, b);
        EXPECT_LT(a, b) << "the keys compare as the texts";
    }
    EXPECT_EQ(ComparePeopleOrder(L"D\u00e4nemark", L"D\u00e4nemark"), 0);
}

TEST(FilterValues, CollectedFromEveryRowDistinctAndSorted)
{
    // Owns the items, while the list below is given plain pointers. Declared first, it is
    // destroyed after the list.
    std::vector<std::unique_ptr<vrtest::TestCollectible>> items;
    CItemList rows;
    for (const char* title : {"peru", "Peru", "", "Chile", "Peru", "Chile", "chile"}) {
        items.push_back(std::make_unique<vrtest::TestCollectible>(wxString::FromUTF8(title)));
        rows.Add(items.back().get());
    }
    // A row without an item must be skipped, just like the row with the empty title above.
    rows.Add(nullptr);
    const std::vector<wxString> expected = {wxS("Chile"), wxS("chile"), wxS("Peru"), wxS("peru")};
    EXPECT_EQ(CollectColumnValues(rows, kColumnTitle), expected);

    // a column the rows do not have gives nothing; so does an empty list
    EXPECT_TRUE(CollectColumnValues(rows, kColumnIncome).empty());
    EXPECT_TRUE(CollectColumnValues(CItemList(), kColumnTitle).empty());

    // the values match what inserting one at a time gives
    std::vector<wxString> inserted;
    // Leaves out empty titles by hand, as the collector does, so that both ways start from the
    // same texts.
    for (const auto& item : items) {
        if (!item->GetTitle().empty())
            InsertSortedUnique(inserted, item->GetTitle());
    }
    EXPECT_EQ(CollectColumnValues(rows, kColumnTitle), inserted);
}

TEST(FilterValues, HundredThousandDistinctRowsCollectEachOnceInOrder)
{
    std::vector<std::unique_ptr<vrtest::TestCollectible>> items;
    CItemList rows;
    constexpr size_t kRows = 100000;
    items.reserve(kRows);
    // 7919 shares no factor with 100000, so the remainders run through each number below kRows
    // once: 0, 7919, 15838 and so on, back to 2947 at i = 13.
    for (size_t i = 0; i < kRows; ++i) {
        // distinct, and out of order
        items.push_back(std::make_unique<vrtest::TestCollectible>(wxString::Format(wxS("Coin %zu"), (i * 7919) % kRows)));
        rows.Add(items.back().get());
    }
    const std::vector<wxString> values = CollectColumnValues(rows, kColumnTitle);
    ASSERT_EQ(values.size(), kRows);
    // Sorted order lets equal neighbours pass, so the next check looks for them. In a sorted list
    // equal texts stand side by side, which makes comparing neighbours enough.
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end(), PeopleOrderLess()));
    EXPECT_EQ(std::adjacent_find(values.begin(), values.end()), values.end());
}
