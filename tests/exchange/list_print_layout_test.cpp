#include "exchange/ListPrintLayout.h"
#include "listing/ListColumns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace vr;

namespace {

// A list of fixed columns and cells, shown in `order`.
struct FakeList : IPrintedList
{
    struct Column
    {
        wxString title;
        int width = 100;
        int format = kColumnFormatLeft;
    };
    std::vector<Column> columns;
    std::vector<int> order;
    std::vector<std::vector<wxString>> rows;
    mutable std::vector<int> asked; // columns whose cells were read

    int GetColumnCount() const override { return static_cast<int>(columns.size()); }
    wxString GetColumnTitle(int c) const override { return columns[c].title; }
    int GetColumnWidth(int c) const override { return columns[c].width; }
    int GetColumnFormat(int c) const override { return columns[c].format; }
    std::vector<int> GetColumnOrder() const override { return order; }
    long GetRowCount() const override { return static_cast<long>(rows.size()); }
    wxString GetCellText(long row, int c) const override
    {
        asked.push_back(c);
        return rows[row][c];
    }
};

// Fonts of 10 units: a page of 104 + 16 n units holds n rows.
constexpr CListPageFonts kFonts{10, 10, 10};
int PageHeightFor(int rows) { return 104 + 16 * rows; }

} // namespace

TEST(ListPrintLayout, PagesAndTheRowsEachHolds)
{
    struct Case
    {
        long rows;
        int perPage;
        int pages;
        CPageRows lastPage;
    };
    const Case cases[] = {
        {30, 30, 1, {0, 30}},  {31, 30, 2, {30, 31}}, {60, 30, 2, {30, 60}},
        {0, 30, 1, {0, 0}},    {70, 33, 3, {66, 70}}, {5, 1, 5, {4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows at " << c.perPage << " a page");
        const int pages = PrintPageCount(c.rows, c.perPage);
        EXPECT_EQ(pages, c.pages);
        const CPageRows last = PrintPageRows(pages, c.rows, c.perPage);
        EXPECT_EQ(last.first, c.lastPage.first);
        EXPECT_EQ(last.last, c.lastPage.last);
        // the pages hold every row once, in order
        long next = 0;
        for (int page = 1; page <= pages; ++page) {
            const CPageRows range = PrintPageRows(page, c.rows, c.perPage);
            EXPECT_EQ(range.first, next);
            next = range.last;
        }
        EXPECT_EQ(next, c.rows);
    }
}

TEST(ListPrintLayout, RowsPerPageFollowTheFontsAndNeverFallBelowOne)
{
    struct Case
    {
        int pageHeight;
        CListPageFonts fonts;
        int rows;
    };
    const Case cases[] = {
        {PageHeightFor(30), kFonts, 30},
        {PageHeightFor(30) - 1, kFonts, 29},
        {PageHeightFor(1), kFonts, 1},
        // a page too small for one row, or none at all (huge margins)
        {PageHeightFor(0), kFonts, 1},
        {50, kFonts, 1},
        {0, kFonts, 1},
        {-300, kFonts, 1},
        // the title band grows with the header font, the footer with its own
        {PageHeightFor(30), {20, 10, 10}, 27},
        {PageHeightFor(30), {10, 10, 26}, 29},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.pageHeight << ", fonts " << c.fonts.header << "/"
                                        << c.fonts.body << "/" << c.fonts.footer);
        const int rows = ListRowsPerPage(c.pageHeight, c.fonts);
        EXPECT_EQ(rows, c.rows);
        EXPECT_GE(PrintPageCount(100, rows), 1);
    }
    // a rows-per-page of 0 or less that reaches the page arithmetic prints one row a page
    EXPECT_EQ(PrintPageCount(3, 0), 3);
    EXPECT_EQ(PrintPageCount(3, -5), 3);
    EXPECT_EQ(PrintPageRows(2, 3, 0).first, 1);
    EXPECT_EQ(PrintPageRows(2, 3, 0).last, 2);
}

TEST(ListPrintLayout, ColumnsAreMeasuredInXWidthsInTheShownOrder)
{
    FakeList list;
    list.columns = {{wxS("Title"), 120, kColumnFormatLeft},
                    {wxS("Year"), 0, kColumnFormatRight}, // hidden
                    {wxS("Value"), 80, kColumnFormatRight},
                    {wxS("Grade"), 60, kColumnFormatCentre}};
    // the user dragged Grade to the front
    list.order = {3, 0, 1, 2};
    list.rows = {{wxS("Ducat"), wxS("1642"), wxS("12"), wxS("VF")},
                 {wxS("Gold coin"), wxS("1700"), wxS("1.5"), wxS("F")},
                 {wxString(400, 'a'), wxS("1900"), wxS(""), wxS("UNC")}};

    const std::vector<CPrintedColumn> columns = MeasurePrintedColumns(list, 7);
    ASSERT_EQ(columns.size(), 3u);
    const struct
    {
        int column;
        int chars;
        PrintAlign align;
        const wxChar* title;
    } expected[] = {
        // "Grade" (5) is longer than "UNC"
        {3, 5, PrintAlign::Centre, wxS("Grade")},
        // a cell counts at most 255 characters
        {0, 255, PrintAlign::Left, wxS("Title")},
        {2, 5, PrintAlign::Right, wxS("Value")},
    };
    for (size_t i = 0; i < columns.size(); ++i) {
        SCOPED_TRACE(expected[i].title);
        EXPECT_EQ(columns[i].column, expected[i].column);
        EXPECT_EQ(columns[i].width, (expected[i].chars + 1) * 7);
        EXPECT_EQ(columns[i].align, expected[i].align);
        EXPECT_EQ(columns[i].title, expected[i].title);
    }
    // the hidden column's cells were never read
    EXPECT_EQ(std::count(list.asked.begin(), list.asked.end(), 1), 0);
}

TEST(ListPrintLayout, ALongestTextOfNineCharactersIsTenXWide)
{
    FakeList list;
    list.columns = {{wxS("Id"), 40, kColumnFormatLeft}};
    list.order = {0};
    list.rows = {{wxS("123456789")}, {wxS("1234")}};
    EXPECT_EQ(GetLongestText(list, 0), 9u);
    const std::vector<CPrintedColumn> columns = MeasurePrintedColumns(list, 11);
    ASSERT_EQ(columns.size(), 1u);
    EXPECT_EQ(columns[0].width, 10 * 11);

    // an empty list is as wide as its titles
    list.rows.clear();
    EXPECT_EQ(MeasurePrintedColumns(list, 11)[0].width, 3 * 11);
}

TEST(ListPrintLayout, TheSecondLayoutCountsLinesWithTheirGap)
{
    struct Case
    {
        int pageHeight;
        int lineHeight;
        int rows;
    };
    const Case cases[] = {{1000, 9, 99}, {1010, 9, 100}, {10, 9, 1}, {5, 9, 1}, {0, 9, 1}, {100, 0, 99}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pageHeight << " / " << c.lineHeight);
        EXPECT_EQ(LayoutRowsPerPage(c.pageHeight, c.lineHeight), c.rows);
    }
    // rows that fill the last page exactly make no blank page after it
    EXPECT_EQ(PrintPageCount(200, LayoutRowsPerPage(1010, 9)), 2);
    EXPECT_EQ(PrintPageCount(201, LayoutRowsPerPage(1010, 9)), 3);
}

TEST(ListPrintLayout, ColumnsWiderThanThePageAreNarrowedThenLeftOut)
{
    struct Case
    {
        const char* name;
        std::vector<int> widths;
        int page;
        std::vector<int> fitted;
    };
    const Case cases[] = {
        {"fits as it is", {100, 200, 300}, 600, {100, 200, 300}},
        {"fits with room to spare", {100, 200}, 1000, {100, 200}},
        // the widest give way first, the narrow ones keep their widths
        {"one wide column", {100, 800, 50}, 600, {100, 450, 50}},
        {"two wide columns share", {100, 700, 900, 50}, 850, {100, 350, 350, 50}},
        {"all wide", {400, 400, 400}, 900, {300, 300, 300}},
        {"narrow ones keep their widths", {40, 500, 500, 500}, 250, {40, 70, 70, 70}},
        // narrowed no further than the least width: the columns that still do not fit are left
        // out from the right
        {"left out at the edge", {100, 100, 100, 100, 100, 100}, 250, {60, 60, 60, 60}},
        {"too little room for the last", {40, 40, 500, 500}, 170, {40, 40, 60}},
        // the first column always prints, cut to the page
        {"a page narrower than one column", {500, 500}, 30, {30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CPrintedColumn> columns;
        for (int width : c.widths) {
            CPrintedColumn column;
            column.column = static_cast<int>(columns.size());
            column.width = width;
            columns.push_back(column);
        }
        FitPrintedColumns(columns, c.page, 60);
        std::vector<int> widths;
        int total = 0;
        for (size_t i = 0; i < columns.size(); ++i) {
            EXPECT_EQ(columns[i].column, static_cast<int>(i));
            widths.push_back(columns[i].width);
            total += columns[i].width;
        }
        EXPECT_EQ(widths, c.fitted);
        EXPECT_LE(total, c.page);
    }
}
