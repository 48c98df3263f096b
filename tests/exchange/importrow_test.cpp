/*
 * Checks how an imported row stores its cells, answers for a column by number or id, compares
 * itself with another row and finds its column through a name list. The name list lives outside
 * the row: the caller passes the same list for all rows of one import, and a name's position in it
 * is the cell index. A row can be shorter than that list, so most tests also probe columns past
 * its end.
 */
#include "exchange/ImportRow.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>

using vr::CImportRow;

namespace {

// Each value gets a fresh name in a list local to the call, so values land in cells 0, 1, 2 in
// argument order: {"a", "b"} becomes c0 = a, c1 = b.
CImportRow Row(std::initializer_list<const char*> values)
{
    CImportRow row;
    std::vector<wxString> names;
    size_t i = 0;
    for (const char* v : values)
        row.SetValueByName(wxString::Format(wxS("c%zu"), i++), wxString::FromUTF8(v), names);
    return row;
}

} // namespace

TEST(ImportRow, KindAndFixedAnswers)
{
    CImportRow row;
    EXPECT_EQ(row.GetKind(), 7);
    EXPECT_EQ(row.GetUsageCount(), 1);
    EXPECT_EQ(row.GetImageIndex(), 0xFFFF);
    EXPECT_FALSE(row.Edit(true, false, false, false, nullptr));
    EXPECT_FALSE(row.EditExisting());
    EXPECT_EQ(row.GetValueCount(), 0u);
    EXPECT_TRUE(row.GetDisplayTitle().empty());
    vr::CStringArray lines;
    row.GetSummaryLines(lines, 10);
    EXPECT_TRUE(lines.empty());
}

TEST(ImportRow, SetColumnCountOnlyGrows)
{
    CImportRow row = Row({"a", "b", "c"});
    row.SetColumnCount(5);
    EXPECT_EQ(row.GetValues(), (std::vector<wxString>{wxS("a"), wxS("b"), wxS("c"), wxS(""), wxS("")}));
    // Asking for fewer columns drops no cells, so the count stays at 5.
    row.SetColumnCount(2);
    EXPECT_EQ(row.GetValueCount(), 5u);
}

TEST(ImportRow, ColumnTextByPlaceholderId)
{
    CImportRow row = Row({"1990", "Poland"});
    wxString text = wxS("untouched");
    // Ids 31000 to 31499 stand for columns 0 to 499. An id outside that range returns false and
    // must leave the caller's text as it was.
    EXPECT_FALSE(row.GetColumnText(30999, text));
    EXPECT_FALSE(row.GetColumnText(31500, text));
    EXPECT_FALSE(row.GetColumnText(32837, text));
    EXPECT_EQ(text, wxS("untouched"));
    EXPECT_TRUE(row.GetColumnText(31001, text));
    EXPECT_EQ(text, wxS("Poland"));
    EXPECT_TRUE(row.GetColumnText(31000, text));
    EXPECT_EQ(text, wxS("1990"));
    // past the row's end: an empty cell, not a read outside the row
    EXPECT_TRUE(row.GetColumnText(31499, text));
    EXPECT_TRUE(text.empty());
}

TEST(ImportRow, CompareColumnIsExactText)
{
    const CImportRow a = Row({"10", "apple"});
    const CImportRow b = Row({"9", "Apple"});
    const CImportRow shorter = Row({"10"});
    EXPECT_LT(a.CompareColumn(b, 0, true), 0); // "10" before "9"
    EXPECT_GT(b.CompareColumn(a, 0, false), 0);
    EXPECT_GT(a.CompareColumn(b, 1, true), 0); // case matters whatever the flag
    // -1 becomes the largest unsigned value, a column neither row has, and two missing cells
    // compare equal.
    EXPECT_EQ(a.CompareColumn(b, static_cast<unsigned>(-1), false), 0);
    EXPECT_EQ(a.CompareColumn(shorter, 0, false), 0);
    // The shorter row's missing cell counts as empty text, which sorts before "apple".
    EXPECT_GT(a.CompareColumn(shorter, 1, false), 0);
    EXPECT_EQ(shorter.CompareColumn(shorter, 7, false), 0);

    std::vector<CImportRow> rows{Row({"b"}), Row({"10"}), Row({"9"}), Row({"B"})};
    std::sort(rows.begin(), rows.end(), [](const CImportRow& x, const CImportRow& y) { return x.CompareColumn(y, 0, false) < 0; });
    std::vector<wxString> order;
    for (const CImportRow& r : rows)
        order.push_back(r.GetValue(0));
    // Character order puts digits before capitals and capitals before small letters, and "10"
    // before "9" because '1' is less than '9'.
    EXPECT_EQ(order, (std::vector<wxString>{wxS("10"), wxS("9"), wxS("B"), wxS("b")}));
}

TEST(ImportRow, MatchesValueList)
{
    // An empty cell matches even an empty list, but a column outside the row (-1, 3, 100) matches
    // nothing. Text is compared without regard to case.
    const CImportRow row = Row({"Germany", "", "UNC"});
    const std::vector<wxString> values{wxS("germany"), wxS("unc")};
    const struct { int column; std::vector<wxString> values; bool match; } cases[] = {
        {0, values, true},
        {1, values, true},  // empty cell
        {1, {}, true},
        {2, values, true},
        {0, {wxS("France")}, false},
        {0, {}, false},
        {-1, values, false},
        {3, values, false},
        {100, values, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(row.MatchesValueList(c.column, c.values), c.match) << c.column;
}

TEST(ImportRow, ValuesByNameShareTheImportsColumns)
{
    std::vector<wxString> names;
    CImportRow first;
    first.SetValueByName(wxS("title"), wxS("Zloty"), names);
    first.SetValueByName(wxS("year"), wxS("1990"), names);
    CImportRow second;
    // "YEAR" finds the existing "year" at index 1, so this row gets cell 1 before cell 0. The list
    // keeps the first spelling.
    second.SetValueByName(wxS("YEAR"), wxS("1995"), names);
    second.SetValueByName(wxS("country"), wxS("Poland"), names);
    second.SetValueByName(wxS("Title"), wxS("Grosz"), names);
    second.SetValueByName(wxS("title"), wxS("Groszy"), names); // a later value overwrites

    EXPECT_EQ(names, (std::vector<wxString>{wxS("title"), wxS("year"), wxS("country")}));
    // "country" joined the list after this row was filled, and the row keeps its two cells.
    EXPECT_EQ(first.GetValues(), (std::vector<wxString>{wxS("Zloty"), wxS("1990")}));
    EXPECT_EQ(second.GetValues(), (std::vector<wxString>{wxS("Groszy"), wxS("1995"), wxS("Poland")}));

    // a row made longer than the name list still puts a new name's value in that name's column
    CImportRow third;
    // Three names are known but the row has five cells. "grade" becomes name 3, so its value
    // belongs in cell 3, not in a new cell 5.
    third.SetColumnCount(5);
    third.SetValueByName(wxS("grade"), wxS("VF"), names);
    EXPECT_EQ(names.size(), 4u);
    EXPECT_EQ(third.GetValue(3), wxS("VF"));
    EXPECT_EQ(third.GetValueCount(), 5u);
}
