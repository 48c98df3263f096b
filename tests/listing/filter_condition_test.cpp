/*
 * Checks filter conditions from their stored bytes to their effect on an item. Condition and SetOf
 * build sets in memory, Load and Store run them through an archive, and Conditions turns a set
 * into a vector that can be compared whole. Later tests cover the texts shown for a condition, the
 * comparison of two values and finally MatchesFilter, which asks an IColumnTextSource, here
 * FakeItem, for the cells. Loading keeps operators and connectives beyond the known range, so
 * texts and matching have to cope with them.
 */
#include "base/Archive.h"
#include "base/LangString.h"
#include "model/ColumnTextSource.h"
#include "listing/FilterCondition.h"
#include "tests/common/ArchiveBytes.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

using namespace vr;
using namespace vrtest;

namespace {

// A catalogue object with the cells of a few columns.
class FakeItem : public IColumnTextSource
{
public:
    FakeItem() = default;
    FakeItem(unsigned columnId, const wxString& text) { cells[columnId] = text; }
    // False means that the item has no such column and leaves out alone; an empty cell returns
    // true with empty text. MatchesFilter treats the two differently.
    bool GetColumnText(unsigned columnId, wxString& out) const override
    {
        const auto it = cells.find(columnId);
        if (it == cells.end())
            return false;
        out = it->second;
        return true;
    }
    std::map<unsigned, wxString> cells;
};

constexpr int kCountry = 32839;
constexpr int kYear = 32851;
constexpr int kPrice = 32842;

// Operator and connective are plain ints, so tests can pass numbers outside the known range, such
// as operator 200.
CFilterCondition Condition(int column, int op, const wxString& value,
                           const wxString& title = wxString(), int connective = kFilterAnd)
{
    CFilterCondition c;
    c.SetColumnId(column);
    c.SetOperator(op);
    c.SetValue(value);
    c.SetColumnTitle(title);
    c.SetConnective(connective);
    return c;
}

CFilterConditionSet SetOf(std::initializer_list<CFilterCondition> conditions)
{
    CFilterConditionSet set;
    // A new set already holds one blank condition; without RemoveAll it would stand in front of
    // those added here.
    set.RemoveAll();
    for (const CFilterCondition& c : conditions)
        set.Add(c);
    return set;
}

std::vector<CFilterCondition> Conditions(const CFilterConditionSet& set)
{
    // Copying the conditions out in order lets one EXPECT_EQ check count, order and content.
    std::vector<CFilterCondition> out;
    for (size_t i = 0; i < set.GetCount(); ++i)
        out.push_back(set[i]);
    return out;
}

// Three conditions as the filter page leaves them, written by hand.
const Bytes kCond1 = Concat({Bytes{0x01}, Int(kCountry), StrOf(Ascii("Austria")), StrOf(Ascii("Country")),
                             Bytes{0x03, 0x00}});
// title "Währung" in Windows-1252
const Bytes kCond2 = Concat({Bytes{0x01}, Int(kYear), StrOf(Ascii("1900")),
                             StrOf(Bytes{'W', 0xE4, 'h', 'r', 'u', 'n', 'g'}), Bytes{0x08, 0x01}});
// The value is stored before the title, and the last two bytes are operator and connective, here 0
// and 3 (or not). Column -1 is stored as it is.
const Bytes kCond3 = Concat({Bytes{0x01}, Int(-1), StrOf({}), StrOf({}), Bytes{0x00, 0x03}});
// The set has a version byte and a four-byte count of its own in front of the conditions, each of
// which carries its own version.
const Bytes kThreeConditions = Concat({Bytes{0x01}, Int(3), kCond1, kCond2, kCond3});

// The same conditions as in the bytes above. The umlaut is the single byte E4 in the record and
// the UTF-8 pair C3 A4 here; the escape ends at the "h", which is not a hex digit.
std::vector<CFilterCondition> ThreeConditions()
{
    return {Condition(kCountry, kFilterEqual, wxS("Austria"), wxS("Country")),
            Condition(kYear, kFilterGreaterOrEqual, wxS("1900"), U8("W\xC3\xA4hrung"), kFilterOr),
            Condition(-1, kFilterNoOperator, wxString(), wxString(), kFilterOrNot)};
}

bool Load(CFilterConditionSet& set, const Bytes& bytes)
{
    CArchive ar(bytes);
    return set.Serialize(ar);
}

// The set is not const because the same Serialize reads or writes, depending on the archive.
Bytes Store(CFilterConditionSet& set)
{
    CArchive ar;
    EXPECT_TRUE(set.Serialize(ar));
    return ar.Bytes();
}

// The texts come from the built-in table.
class FilterTexts : public ::testing::Test
{
protected:
    void SetUp() override { SetInterfaceLanguage(wxString()); }
};

} // namespace

// Set version 1 and a four-byte count of 1 make five bytes. The blank condition adds nine:
// version, column 0 in four bytes, two empty strings of one byte each, operator 0 and connective
// 0. Loading goes into a set that holds something else, to show that its old condition is
// replaced.
TEST(FilterConditionSet, BlankSetRecordIsFourteenBytes)
{
    const Bytes blank = {0x01, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    CFilterConditionSet set;
    EXPECT_EQ(Hex(Store(set)), Hex(blank));

    CFilterConditionSet loaded = SetOf({Condition(kCountry, kFilterIsEmpty, wxString())});
    ASSERT_TRUE(Load(loaded, blank));
    ASSERT_EQ(loaded.GetCount(), 1u);
    EXPECT_TRUE(loaded[0].IsBlank());
}

// Reading and writing are each checked against the hand-written bytes, so a mistake made the same
// way in both directions would still show.
TEST(FilterConditionSet, ThreeConditionsAgainstHandWrittenBytes)
{
    CFilterConditionSet set;
    ASSERT_TRUE(Load(set, kThreeConditions));
    EXPECT_EQ(Conditions(set), ThreeConditions());

    CFilterConditionSet built = SetOf({});
    for (const CFilterCondition& c : ThreeConditions())
        built.Add(c);
    EXPECT_EQ(Hex(Store(built)), Hex(kThreeConditions));
}

TEST(FilterConditionSet, LoadingDamagedOrUnusualRecords)
{
    // Differs from the stored conditions, so a case can tell an untouched set from one that was
    // partly loaded.
    const CFilterCondition previous = Condition(kPrice, kFilterLess, wxS("5"), wxS("Price"));
    const CFilterCondition blank;
    const CFilterCondition first = ThreeConditions()[0];
    struct Case
    {
        const char* what;
        Bytes bytes;
        bool ok;
        std::vector<CFilterCondition> after;
    };
    // A failure before the set's version is accepted leaves the old set. After that the old
    // conditions are gone: a bad count leaves none, and a condition that fails stays blank behind
    // those already read. In the cut second condition the seven bytes are version, column, the
    // length of the value and its first character. Operator 200 (C8) and connective 7 load without
    // complaint.
    const Case cases[] = {
        {"count 0 stays empty", Concat({Bytes{0x01}, Int(0)}), true, {}},
        {"set version 2: set unchanged", Concat({Bytes{0x02}, Int(3), kCond1, kCond2, kCond3}), false,
         {previous}},
        {"set version 0: set unchanged", Concat({Bytes{0x00}, Int(0)}), false, {previous}},
        {"condition version 2: stops with the failed condition blank",
         Concat({Bytes{0x01}, Int(3), kCond1, Bytes{0x02}, Bytes(kCond2.begin() + 1, kCond2.end()), kCond3}),
         false, {first, blank}},
        {"cut inside the second condition's value",
         Concat({Bytes{0x01}, Int(3), kCond1, Bytes(kCond2.begin(), kCond2.begin() + 7)}), false,
         {first, blank}},
        {"cut before the last connective", Bytes(kThreeConditions.begin(), kThreeConditions.end() - 1), false,
         {first, ThreeConditions()[1], blank}},
        {"cut inside the count", Bytes{0x01, 0x03, 0x00}, false, {}},
        {"count larger than the data", Concat({Bytes{0x01}, Int(-1), kCond1}), false, {}},
        {"nothing at all", Bytes{}, false, {previous}},
        {"operator and connective beyond their range kept",
         Concat({Bytes{0x01}, Int(1), Bytes{0x01}, Int(kPrice), StrOf(Ascii("5")), StrOf({}), Bytes{0xC8, 0x07}}),
         true, {Condition(kPrice, 200, wxS("5"), wxString(), 7)}},
    };
    for (const Case& c : cases) {
        CFilterConditionSet set = SetOf({previous});
        EXPECT_EQ(Load(set, c.bytes), c.ok) << c.what;
        EXPECT_EQ(Conditions(set), c.after) << c.what;
    }
}

TEST(FilterCondition, FailedLoadLeavesTheConditionAsItWas)
{
    const CFilterCondition before = Condition(kCountry, kFilterEqual, wxS("Peru"), wxS("Country"));
    // First an unknown version, then a record that lacks only operator and connective. In the
    // second case column, value and title are all there to read, yet none may reach the condition
    // unless the rest arrives too.
    const Bytes cases[] = {
        Concat({Bytes{0x02}, Int(kYear), StrOf({}), StrOf({}), Bytes{0x01, 0x00}}),
        Bytes(kCond1.begin(), kCond1.end() - 2),
    };
    for (const Bytes& bytes : cases) {
        CFilterCondition c = before;
        CArchive ar(bytes);
        EXPECT_FALSE(c.Serialize(ar)) << Hex(bytes);
        EXPECT_EQ(c, before) << Hex(bytes);
    }
}

// A set is empty if it has no conditions or a single blank one; two blank ones already make it
// non-empty. A condition stops being blank as soon as it has a value, an operator or a column
// other than 0 and -1.
TEST(FilterConditionSet, ResetEmptinessAndCopies)
{
    CFilterConditionSet set;
    EXPECT_EQ(set.GetCount(), 1u);
    EXPECT_TRUE(set.IsEmpty());

    EXPECT_TRUE(SetOf({}).IsEmpty());
    EXPECT_FALSE(SetOf({CFilterCondition(), CFilterCondition()}).IsEmpty());
    EXPECT_FALSE(SetOf({Condition(0, kFilterNoOperator, wxS("x"))}).IsEmpty());
    EXPECT_FALSE(SetOf({Condition(0, kFilterIsEmpty, wxString())}).IsEmpty());
    EXPECT_FALSE(SetOf({Condition(kYear, kFilterNoOperator, wxString())}).IsEmpty());
    // column -1 is no column either
    EXPECT_TRUE(SetOf({Condition(-1, kFilterNoOperator, wxString())}).IsEmpty());

    CFilterConditionSet three = SetOf({});
    for (const CFilterCondition& c : ThreeConditions())
        three.Add(c);
    set = three;
    EXPECT_EQ(Conditions(set), ThreeConditions());
    CFilterConditionSet& alias = set;
    // Self-assignment through a reference: a copy that cleared its target first would lose the
    // three conditions.
    set = alias;
    EXPECT_EQ(Conditions(set), ThreeConditions());

    // Reset goes back to one blank condition, not to none. The source of the earlier assignment
    // keeps its three, so the two sets share nothing.
    set.Reset();
    ASSERT_EQ(set.GetCount(), 1u);
    EXPECT_TRUE(set[0].IsBlank());
    EXPECT_EQ(Conditions(three), ThreeConditions());
}

TEST_F(FilterTexts, OperatorTexts)
{
    struct Case
    {
        int op;
        const char* menu;
        const char* sentence;
    };
    // Operator 0 has no menu text but a placeholder in the sentence, with the angle brackets as
    // entities so that it can stand in HTML. Numbers outside 0 to 8 give empty texts. Operators 3
    // to 8 need a value; 1 and 2 look at the cell alone.
    const Case cases[] = {
        {0, "", "&lt; condition &gt;"},
        {1, "Is empty", "is empty"},
        {2, "Is not empty", "is not empty"},
        {3, "Is equal to ...", "is equal to"},
        {4, "Is not equal to ...", "is not equal to"},
        {5, "Less than ...", "less than"},
        {6, "Less than or equal to...", "less than or equal to"},
        {7, "Greater than ...", "greater than"},
        {8, "Greater than or equal to ...", "greater than or equal to"},
        {9, "", ""},
        {200, "", ""},
        {-1, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetFilterOperatorMenuText(c.op), U8(c.menu)) << c.op;
        EXPECT_EQ(Condition(kYear, c.op, wxString()).GetOperatorText(), U8(c.sentence)) << c.op;
        EXPECT_EQ(Condition(kYear, c.op, wxString()).NeedsValue(), c.op >= 3 && c.op <= 8) << c.op;
    }
}

TEST_F(FilterTexts, ConnectiveAndLinkTexts)
{
    // The index is the stored connective number, 0 to 3; 4 and -1 lie outside and give empty text.
    const char* const words[] = {"and", "or", "and not", "or not"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Condition(kYear, 1, wxString(), wxString(), i).GetConnectiveText(), U8(words[i]));
    EXPECT_EQ(GetFilterConnectiveText(4), wxString());
    EXPECT_EQ(GetFilterConnectiveText(-1), wxString());

    // Without a column or value the links show placeholders; once set, they show the column's
    // title and the value itself.
    const CFilterCondition blank;
    EXPECT_EQ(blank.GetColumnLinkText(), wxS("&lt; Column &gt;"));
    EXPECT_EQ(blank.GetValueLinkText(), wxS("&lt; value &gt;"));
    const CFilterCondition set = Condition(kCountry, kFilterEqual, wxS("Peru"), wxS("Country"));
    EXPECT_EQ(set.GetColumnLinkText(), wxS("Country"));
    EXPECT_EQ(set.GetValueLinkText(), wxS("Peru"));
}

// Two values compare as numbers only if both are written as plain signed 64-bit integers. A plus
// sign, a leading zero, "-0" or a space makes the pair compare as text, character by character:
// "09" is below "1" since 0 comes before 1. Twenty nines exceed 9223372036854775807, so against
// "100" the first characters decide, 9 over 1. Case matters, and the umlaut (C4) comes after "Z"
// (5A).
TEST(CompareFilterValues, NumbersOnlyWhenWrittenAsIntegers)
{
    struct Case
    {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"9", "10", -1},
        {"10", "9", 1},
        {"100", "100", 0},
        {"-10", "-9", -1},
        {"-5", "3", -1},
        {"0", "0", 0},
        {"10000000000", "9999999999", 1},
        {"-9223372036854775808", "9223372036854775807", -1},
        // texts, character by character
        {"9 kg", "10 kg", 1},
        {"09", "1", -1},
        {"0100", "100", -1},
        {"1e3", "100", 1},
        {"abc", "100", 1},
        {"+1", "1", -1},
        {"-0", "0", -1},
        {" 5", "10", -1},
        {"5 ", "10", 1},
        {"", "0", -1},
        {"", "", 0},
        {"99999999999999999999", "100", 1},
        {"100000000000000000000", "99", -1},
        {"Abc", "abc", -1},
        {"abc", "abc", 0},
        {"\xC3\x84", "Z", 1},
    };
    for (const Case& c : cases) {
        const int r = CompareFilterValues(U8(c.a), U8(c.b));
        // Only the sign counts, so the result is reduced to -1, 0 or 1 first; a result of -5 gives
        // 0 - 1 = -1.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << '"' << c.a << "\" vs \"" << c.b << '"';
    }
}

TEST(MatchesFilter, EachOperatorOnOneCell)
{
    struct Case
    {
        int op;
        const char* value;
        std::optional<const char*> cell; // nullopt: the item has no such column
        bool passes;
    };
    // The cell stands on the left: with Less and value 100, cell 99 passes. "0100" passes too, but
    // as text, since 0 comes before 1, and "1e3" fails because e comes after 0. Operators 0, 9 and
    // 200 compare nothing and let the item through.
    const Case cases[] = {
        {kFilterIsEmpty, "", "", true},
        {kFilterIsEmpty, "", "x", false},
        {kFilterIsNotEmpty, "", "", false},
        {kFilterIsNotEmpty, "", "x", true},
        {kFilterEqual, "Peru", "Peru", true},
        {kFilterEqual, "Peru", "peru", false},
        {kFilterEqual, "", "", true},
        {kFilterEqual, "", "Peru", false},
        {kFilterNotEqual, "Peru", "Peru", false},
        {kFilterNotEqual, "Peru", "Chile", true},
        {kFilterLess, "100", "99", true},
        {kFilterLess, "100", "0100", true},
        {kFilterLess, "100", "1e3", false},
        {kFilterLess, "100", "abc", false},
        {kFilterLess, "100", "100", false},
        {kFilterLessOrEqual, "100", "100", true},
        {kFilterLessOrEqual, "100", "101", false},
        {kFilterGreater, "100", "100", false},
        {kFilterGreater, "100", "101", true},
        {kFilterGreater, "10 kg", "9 kg", true},
        {kFilterGreaterOrEqual, "100", "100", true},
        {kFilterGreaterOrEqual, "100", "99", false},
        {kFilterNoOperator, "100", "5", true},
        {9, "100", "5", true},
        {200, "", "x", true},
        {kFilterIsNotEmpty, "", std::nullopt, true},
        {kFilterEqual, "Peru", std::nullopt, true},
    };
    for (const Case& c : cases) {
        FakeItem item;
        // Without a cell the column stays missing, not empty. For IsNotEmpty a missing column
        // passes while an empty cell fails.
        if (c.cell)
            item.cells[kPrice] = U8(*c.cell);
        const CFilterConditionSet set = SetOf({Condition(kPrice, c.op, U8(c.value), wxS("Price"))});
        EXPECT_EQ(MatchesFilter(set, item), c.passes)
            << "operator " << c.op << " value \"" << c.value << "\" cell \"" << c.cell.value_or("(none)") << '"';
    }
}

TEST(MatchesFilter, SetsCombineByConjunction)
{
    FakeItem item(kCountry, wxS("Peru"));
    item.cells[kYear] = wxS("1950");
    const CFilterCondition peru = Condition(kCountry, kFilterEqual, wxS("Peru"));
    const CFilterCondition chile = Condition(kCountry, kFilterEqual, wxS("Chile"));
    const CFilterCondition after1900 = Condition(kYear, kFilterGreater, wxS("1900"));
    struct Case
    {
        const char* what;
        CFilterConditionSet set;
        bool passes;
    };
    // Each condition that applies must hold, whatever its connective: Peru "or" Chile fails for an
    // item from Peru because the second condition is false. Conditions on column 0, on -1 or on a
    // column the item lacks drop out, and a set with nothing left to test lets the item through.
    const Case cases[] = {
        {"new set", CFilterConditionSet(), true},
        {"loaded empty set", SetOf({}), true},
        {"two blank conditions", SetOf({CFilterCondition(), CFilterCondition()}), true},
        {"both hold", SetOf({peru, after1900}), true},
        {"one fails", SetOf({after1900, chile}), false},
        {"'or' is shown, not evaluated", SetOf({peru, Condition(kCountry, kFilterEqual, wxS("Chile"), {}, kFilterOr)}),
         false},
        {"column 0 is passed over", SetOf({Condition(0, kFilterIsEmpty, wxString())}), true},
        {"column -1 is passed over", SetOf({Condition(-1, kFilterIsEmpty, wxString())}), true},
        {"a column the item lacks", SetOf({Condition(32853, kFilterIsNotEmpty, wxString()), peru}), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesFilter(c.set, item), c.passes) << c.what;
}
