/*
 * Works out column widths and page splits for a printed list using numbers alone.
 * MeasurePrintedColumns reads the list and sets natural widths, and FitPrintedColumns then narrows
 * or drops columns to suit the page. The row count from ListRowsPerPage or LayoutRowsPerPage feeds
 * both PrintPageCount and PrintPageRows, which must be given the same value to agree on the pages.
 */
#include "exchange/ListPrintLayout.h"

#include "listing/ListColumns.h"

#include <algorithm>

namespace vr {

PrintAlign PrintAlignOfFormat(int listFormat)
{
    if (listFormat == kColumnFormatRight)
        return PrintAlign::Right;
    if (listFormat == kColumnFormatCentre)
        return PrintAlign::Centre;
    return PrintAlign::Left;
}

size_t GetLongestText(const IPrintedList& list, int column)
{
    size_t longest = list.GetColumnTitle(column).length();
    const long rows = list.GetRowCount();
    // Every row is read, so the cost grows with the list; the title counts in full, while cells
    // stop at the limit.
    for (long row = 0; row < rows; ++row)
        longest = std::max(longest, std::min(list.GetCellText(row, column).length(), kPrintedCellChars));
    return longest;
}

std::vector<CPrintedColumn> MeasurePrintedColumns(const IPrintedList& list, int xWidth)
{
    std::vector<CPrintedColumn> columns;
    const int count = list.GetColumnCount();
    for (int column : list.GetColumnOrder()) {
        // The order is checked against the column count, so a stale or negative index is skipped,
        // not passed on to the list.
        if (column < 0 || column >= count || list.GetColumnWidth(column) <= 0)
            continue;
        CPrintedColumn printed;
        printed.column = column;
        printed.chars = GetLongestText(list, column);
        printed.align = PrintAlignOfFormat(list.GetColumnFormat(column));
        printed.title = list.GetColumnTitle(column);
        columns.push_back(printed);
    }
    SetPrintedWidths(columns, xWidth);
    return columns;
}

void SetPrintedWidths(std::vector<CPrintedColumn>& columns, int xWidth)
{
    for (CPrintedColumn& printed : columns)
        printed.width = static_cast<int>(printed.chars + 1) * xWidth;
}

void FitPrintedColumns(std::vector<CPrintedColumn>& columns, int width, int leastWidth)
{
    long long total = 0;
    for (const CPrintedColumn& column : columns)
        total += column.width;
    if (columns.empty() || total <= width)
        return;
    // The greatest width every column may keep so that all fit: the narrow ones keep theirs and
    // the rest share what they leave.
    std::vector<int> widths;
    for (const CPrintedColumn& column : columns)
        widths.push_back(column.width);
    std::sort(widths.begin(), widths.end());
    long long left = width;
    int cap = leastWidth;
    // Goes from the narrowest column up, offering each an equal share of what is left. Widths 20,
    // 50 and 90 on 100: 20 is below its share of 33 and leaves 80, then 50 exceeds its share of
    // 40, so the cap is 40 and the result is 20, 40, 40.
    for (size_t i = 0; i < widths.size(); ++i) {
        const long long share = left / static_cast<long long>(widths.size() - i);
        if (share < widths[i]) {
            cap = static_cast<int>(std::max<long long>(share, leastWidth));
            break;
        }
        left -= widths[i];
    }
    int x = 0;
    size_t kept = 0;
    for (CPrintedColumn& column : columns) {
        column.width = std::min(column.width, cap);
        // The cap can be raised to leastWidth, so the sum may still be too wide. Three columns of
        // 90 on 100 with a least width of 40 become 40 each; the third would end at 120 and is
        // dropped.
        if (x + column.width > width) {
            if (kept > 0)
                break;
            column.width = std::max(width, 0);
        }
        x += column.width;
        ++kept;
    }
    columns.resize(kept);
}

int ListRowsPerPage(int pageHeight, const CListPageFonts& fonts)
{
    const int usable = pageHeight - (FontCellHeight(fonts.footer) + 10);
    // With a height of 1000 and fonts of 20 (header), 16 (body) and 12 (footer), usable is 974;
    // taking off 16, 100 and 10 leaves 848, which at 22 a row gives 38 rows.
    const int rows = (usable - fonts.body - PageHeaderHeight(fonts.header) - 10) / (fonts.body + 6);
    return std::max(rows, 1);
}

int PrintPageCount(long rows, int rowsPerPage)
{
    rowsPerPage = std::max(rowsPerPage, 1);
    if (rows <= 0)
        return 1;
    // Rounds up: 41 rows at 20 a page give 60 / 20 = 3 pages.
    return static_cast<int>((rows + rowsPerPage - 1) / rowsPerPage);
}

CPageRows PrintPageRows(int page, long rows, int rowsPerPage)
{
    rowsPerPage = std::max(rowsPerPage, 1);
    CPageRows range;
    // Both ends are held to the row count: page 3 of 41 rows at 20 is [40, 41), and a page past
    // the end gives an empty range. Page numbers below 1 count as 1.
    range.first = std::min(static_cast<long>(std::max(page, 1) - 1) * rowsPerPage, std::max(rows, 0L));
    range.last = std::min(range.first + rowsPerPage, std::max(rows, 0L));
    return range;
}

int LayoutRowsPerPage(int pageHeight, int lineHeight)
{
    const int rows = pageHeight / std::max(lineHeight + 1, 1) - 1;
    return std::max(rows, 1);
}

} // namespace vr
