#pragma once
// Printing the main list as it is shown: its shown columns in their display order with their
// titles and alignments, every row, a page header with the collection title, a column header
// over a thick rule, rows between vertical lines, and a footer with the page number and the
// time the job began. The same printout draws the print preview's pages.
#include "exchange/ListPrintLayout.h"

#include <wx/datetime.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/print.h>
#include <wx/weakref.h>

#include <array>
#include <memory>
#include <vector>

namespace vr {

class CColorListCtrl;

// The list control as printing reads it; a list closed meanwhile reads as empty.
class CListControlPrintSource : public IPrintedList
{
public:
    explicit CListControlPrintSource(CColorListCtrl* list);

    int GetColumnCount() const override;
    wxString GetColumnTitle(int column) const override;
    int GetColumnWidth(int column) const override;
    int GetColumnFormat(int column) const override;
    std::vector<int> GetColumnOrder() const override;
    long GetRowCount() const override;
    wxString GetCellText(long row, int column) const override;

private:
    wxWeakRef<CColorListCtrl> m_list;
};

// The page's text in one line: line breaks and tabs become spaces.
wxString OneLineText(const wxString& text);

// Draws `text` on one line inside `rect`, vertically centred, aligned, and clipped to the rect.
void DrawCellText(wxDC& dc, const wxString& text, const wxRect& rect, PrintAlign align);

// A printout that works out its own page count before printing and draws in printer pixels
// (or in units scaled from them) on every device.
class CCountedPrintout : public wxPrintout
{
public:
    using wxPrintout::wxPrintout;

    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    bool HasPage(int page) override;
    int GetPageCount() const { return m_pageCount; }

protected:
    // Printer pixels to the DC's units: 1, but in a preview, which draws into a picture of the
    // page at its zoom (the printer's DC and a PDF surface, whose size reads 0, take pixels).
    wxRealPoint DeviceUnitsPerPrinterPixel(const wxDC& dc) const;

    int m_pageCount = 1;
};

// The list's page is laid out in units of 1/kPageUnitsPerInch of an inch, whatever device draws
// it, so that the preview and every printer break the rows into the same pages.
constexpr int kPageUnitsPerInch = 300;

class CListPrinter : public CCountedPrintout
{
public:
    // Margins (left, top, right, bottom) in tenths of a millimetre from the paper's edges.
    using Margins = std::array<int, 4>;

    CListPrinter(std::unique_ptr<IPrintedList> list, const wxString& title, const Margins& margins = {});

    // The fonts, the column widths, the rows per page and the page count; the job's time.
    void OnPreparePrinting() override;
    bool OnPrintPage(int page) override;

    int GetRowsPerPage() const { return m_rowsPerPage; }
    // In page units, as the fonts' heights and the part of the page inside the margins.
    const std::vector<CPrintedColumn>& GetColumns() const { return m_columns; }
    const CListPageFonts& GetFontHeights() const { return m_heights; }
    const wxRect& GetContent() const { return m_content; }
    const wxDateTime& GetPrintTime() const { return m_printTime; }
    // "%02d/%02d/%04d  %02d:%02d:%02d": day, month, year, hour, minute, second.
    static wxString FormatPrintTime(const wxDateTime& time);

private:
    // Screen pixels in page units.
    int ScaleToPrinter(int height) const;
    // The printer's pixels per inch, as the device tells them.
    void GetPrinterPpi(int& x, int& y) const;
    // The part of the page inside the margins, in page units.
    wxRect GetContentRect() const;
    // Logical units are page units on every device.
    void MapPageUnits(wxDC& dc) const;
    void MakeFonts();
    // The columns' widths in the body font, fitted into the page's width.
    void MeasureColumns();
    int DrawPageHeader(wxDC& dc, int y, int page) const;
    int DrawColumnHeader(wxDC& dc, int y) const;
    void DrawFooter(wxDC& dc, int y, int page) const;
    int DrawRow(wxDC& dc, int bottom, int y, long row) const;

    std::unique_ptr<IPrintedList> m_list;
    wxString m_title;
    Margins m_margins;
    wxDateTime m_printTime;
    std::vector<CPrintedColumn> m_columns;
    CListPageFonts m_heights;
    wxFont m_headerFont;
    wxFont m_titleFont;
    wxFont m_bodyFont;
    wxFont m_footerFont;
    long m_rows = 0;
    int m_rowsPerPage = 1;
    // where the page's drawing starts and how large it is, in page units
    wxRect m_content;
};

} // namespace vr
