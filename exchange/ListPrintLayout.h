#pragma once
// The arithmetic of printing the main list, apart from any device: which columns print and how
// wide, how many rows fit a page, how many pages there are and which rows each holds. The
// printers in the window layer measure their fonts and hand the heights in the units they lay
// their pages out in.
#include <wx/string.h>

#include <vector>

namespace vr {

enum class PrintAlign { Left, Centre, Right };

// The list as printing reads it: columns by index, their display order, and the cells.
class IPrintedList
{
public:
    virtual ~IPrintedList() = default;
    virtual int GetColumnCount() const = 0;
    virtual wxString GetColumnTitle(int column) const = 0;
    // The column's width in the list; 0 for a hidden column.
    virtual int GetColumnWidth(int column) const = 0;
    // The list's column format (left, right or centred).
    virtual int GetColumnFormat(int column) const = 0;
    // Column indices in the order the list shows them.
    virtual std::vector<int> GetColumnOrder() const = 0;
    virtual long GetRowCount() const = 0;
    virtual wxString GetCellText(long row, int column) const = 0;
};

// A cell shows at most this many characters of its text, and is measured by as many.
constexpr size_t kPrintedCellChars = 255;

PrintAlign PrintAlignOfFormat(int listFormat);

// One printed column, in display order: the list's column index, its longest text and its width
// in the page's units.
struct CPrintedColumn
{
    int column = 0;
    size_t chars = 0;
    int width = 0;
    PrintAlign align = PrintAlign::Left;
    wxString title;
};

// The greater of the title's length and every cell's length (at most kPrintedCellChars).
size_t GetLongestText(const IPrintedList& list, int column);
// The shown columns in display order, each (longest text + 1) "X" widths wide; hidden columns
// are neither measured nor printed.
std::vector<CPrintedColumn> MeasurePrintedColumns(const IPrintedList& list, int xWidth);
// The widths again for another "X" width, without reading the cells.
void SetPrintedWidths(std::vector<CPrintedColumn>& columns, int xWidth);
// Columns wider together than `width` are narrowed to fit it: the widest lose width first, each
// down to `leastWidth` at most (a column narrower than that keeps its width). Columns that still
// do not fit are left out from the right; the first one always stays, cut to `width` when it must.
void FitPrintedColumns(std::vector<CPrintedColumn>& columns, int width, int leastWidth);

// The font heights of a list page in the page's units.
struct CListPageFonts
{
    int header = 0; // the page header's (its title line is twice as high)
    int body = 0;   // the column header's and the rows'
    int footer = 0;
};

// The height of a text line of the font, with its padding.
inline int FontCellHeight(int fontHeight) { return fontHeight + 4; }
// The page header band and the gap below it.
inline int PageHeaderHeight(int headerFont) { return 4 * headerFont + 20; }

// Rows that fit on a page of that height under the page header and column header and above the
// footer; never below 1, so a tiny page or huge margins still print, one row a page.
int ListRowsPerPage(int pageHeight, const CListPageFonts& fonts);
// Pages for the rows; an empty list still prints one page with its headers and footer.
int PrintPageCount(long rows, int rowsPerPage);

// The rows of page `page` (from 1): [first, last).
struct CPageRows
{
    long first = 0;
    long last = 0;
};
CPageRows PrintPageRows(int page, long rows, int rowsPerPage);

// The second layout of the list: lines of `lineHeight` with a 1-unit gap and one line kept free,
// never below 1 row a page.
int LayoutRowsPerPage(int pageHeight, int lineHeight);

} // namespace vr
