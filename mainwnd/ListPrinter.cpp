#include "mainwnd/ListPrinter.h"

#include "base/LangString.h"
#include "base/SettingsStore.h"
#include "mainwnd/ColorListCtrl.h"

#include <wx/bitmap.h>
#include <wx/control.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include <algorithm>
#include <cmath>

namespace vr {

namespace {

constexpr unsigned kIdsPageNumber = 64149; // "Page : %d"

constexpr int kFontPixels = 12;
// Room between a cell's text and its cell's edge, in page units: with the 10 units between a
// column's edge and its cell, a right-aligned text and the next column's stay apart by a few
// millimetres.
constexpr int kCellPadding = 4;
// The narrowest a column is made to fit the page, in "X" widths besides its edges.
constexpr int kLeastColumnChars = 3;

int TenthsMmToUnits(int tenths) { return static_cast<int>(static_cast<long long>(tenths) * kPageUnitsPerInch / 254); }

// Printer pixels to page units by way of whole millimetres: the preview measures its paper in
// whole points, the printer in fractions of one, and both come to the same millimetre.
int PixelsToUnits(int pixels, int ppi)
{
    const long long mm = std::llround(static_cast<double>(pixels) * 25.4 / ppi);
    return static_cast<int>(std::llround(static_cast<double>(mm) * kPageUnitsPerInch / 25.4));
}

wxFont ArialOfHeight(int height) { return wxFont(wxFontInfo(wxSize(0, std::max(height, 1))).FaceName(wxS("Arial"))); }

void DrawFrame(wxDC& dc, const wxRect& rect)
{
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(rect);
}

} // namespace

// --- the list control as printing reads it

CListControlPrintSource::CListControlPrintSource(CColorListCtrl* list) : m_list(list) {}

int CListControlPrintSource::GetColumnCount() const { return m_list ? m_list->GetColumnCount() : 0; }

wxString CListControlPrintSource::GetColumnTitle(int column) const
{
    return m_list ? m_list->GetHeader()->GetItemText(column) : wxString();
}

int CListControlPrintSource::GetColumnWidth(int column) const { return m_list ? m_list->GetColumnWidth(column) : 0; }

int CListControlPrintSource::GetColumnFormat(int column) const
{
    return m_list ? m_list->GetHeader()->GetItemFormat(column) : 0;
}

std::vector<int> CListControlPrintSource::GetColumnOrder() const
{
    return m_list ? m_list->GetHeader()->GetOrderArray() : std::vector<int>();
}

long CListControlPrintSource::GetRowCount() const { return m_list ? m_list->GetVirtualCount() : 0; }

wxString CListControlPrintSource::GetCellText(long row, int column) const
{
    return m_list ? m_list->GetCellText(row, column) : wxString();
}

// --- drawing

wxString OneLineText(const wxString& text)
{
    wxString line = text;
    for (wxChar c : {wxChar('\r'), wxChar('\n'), wxChar('\t')})
        line.Replace(wxString(c), wxS(" "));
    return line;
}

void DrawCellText(wxDC& dc, const wxString& text, const wxRect& rect, PrintAlign align)
{
    if (text.empty() || rect.width <= 0 || rect.height <= 0)
        return;
    // A text wider than its cell ends in an ellipsis at the cell's edge: what is cut off is not
    // drawn at all, so a PDF holds no text beyond the cell.
    wxString line = OneLineText(text);
    wxSize size = dc.GetTextExtent(line);
    if (size.x > rect.width) {
        line = wxControl::Ellipsize(line, dc, wxELLIPSIZE_END, rect.width);
        size = dc.GetTextExtent(line);
    }
    int x = rect.x;
    if (align == PrintAlign::Right)
        x = rect.GetRight() + 1 - size.x;
    else if (align == PrintAlign::Centre)
        x = rect.x + (rect.width - size.x) / 2;
    const int y = rect.y + (rect.height - size.y) / 2;
    // Nor is a glyph drawn over the neighbour. A DC over a graphics context of its own (a PDF
    // surface) resets its clip to its size, which it does not know, so the clip goes to the
    // context itself.
    if (wxGraphicsContext* gc = dc.GetGraphicsContext()) {
        gc->PushState();
        gc->Clip(rect.x, rect.y, rect.width, rect.height);
        dc.DrawText(line, x, y);
        gc->PopState();
        return;
    }
    wxDCClipper clip(dc, rect);
    dc.DrawText(line, x, y);
}

// --- printouts that count their pages

void CCountedPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    *minPage = 1;
    *maxPage = m_pageCount;
    *pageFrom = 1;
    *pageTo = m_pageCount;
}

bool CCountedPrintout::HasPage(int page) { return page >= 1 && page <= m_pageCount; }

wxRealPoint CCountedPrintout::DeviceUnitsPerPrinterPixel(const wxDC& dc) const
{
    int pageWidth = 0, pageHeight = 0, width = 0, height = 0;
    GetPageSizePixels(&pageWidth, &pageHeight);
    dc.GetSize(&width, &height);
    if (!IsPreview() || width <= 0 || height <= 0 || pageWidth <= 0 || pageHeight <= 0)
        return wxRealPoint(1.0, 1.0);
    return wxRealPoint(double(width) / pageWidth, double(height) / pageHeight);
}

// --- the list's printout

CListPrinter::CListPrinter(std::unique_ptr<IPrintedList> list, const wxString& title, const Margins& margins)
    : CCountedPrintout(title), m_list(std::move(list)), m_title(title), m_margins(margins)
{
}

wxString CListPrinter::FormatPrintTime(const wxDateTime& time)
{
    return wxString::Format(wxS("%02d/%02d/%04d  %02d:%02d:%02d"), time.GetDay(), static_cast<int>(time.GetMonth()) + 1,
                            time.GetYear(), time.GetHour(), time.GetMinute(), time.GetSecond());
}

int CListPrinter::ScaleToPrinter(int height) const
{
    int screenX = 0, screenY = 0;
    GetPPIScreen(&screenX, &screenY);
    if (screenY <= 0)
        return height;
    return height * kPageUnitsPerInch / screenY;
}

void CListPrinter::GetPrinterPpi(int& x, int& y) const
{
    GetPPIPrinter(&x, &y);
    if (x <= 0 || y <= 0)
        x = y = kPageUnitsPerInch;
}

wxRect CListPrinter::GetContentRect() const
{
    int width = 0, height = 0, ppiX = 0, ppiY = 0;
    GetPageSizePixels(&width, &height);
    GetPrinterPpi(ppiX, ppiY);
    const wxRect page(0, 0, std::max(PixelsToUnits(width, ppiX), 1), std::max(PixelsToUnits(height, ppiY), 1));
    const wxRect paperPixels = GetPaperRectPixels();
    wxRect paper = page;
    if (!paperPixels.IsEmpty() && paperPixels != wxRect(0, 0, width, height))
        paper = wxRect(static_cast<int>(static_cast<long long>(paperPixels.x) * kPageUnitsPerInch / ppiX),
                       static_cast<int>(static_cast<long long>(paperPixels.y) * kPageUnitsPerInch / ppiY),
                       PixelsToUnits(paperPixels.width, ppiX), PixelsToUnits(paperPixels.height, ppiY));
    const int left = TenthsMmToUnits(m_margins[0]), top = TenthsMmToUnits(m_margins[1]);
    const int right = TenthsMmToUnits(m_margins[2]), bottom = TenthsMmToUnits(m_margins[3]);
    const wxRect inner = wxRect(paper.x + left, paper.y + top, paper.width - left - right, paper.height - top - bottom)
                             .Intersect(page);
    // margins that leave no room print on the whole printable area
    return inner.IsEmpty() ? page : inner;
}

void CListPrinter::MakeFonts()
{
    const int height = ScaleToPrinter(kFontPixels);
    m_heights = {height, height, height};
    m_headerFont = ArialOfHeight(height);
    m_titleFont = ArialOfHeight(2 * height);
    m_bodyFont = ArialOfHeight(height);
    m_footerFont = ArialOfHeight(height);
}

void CListPrinter::MapPageUnits(wxDC& dc) const
{
    const wxRealPoint scale = DeviceUnitsPerPrinterPixel(dc);
    int ppiX = 0, ppiY = 0;
    GetPrinterPpi(ppiX, ppiY);
    dc.SetUserScale(scale.x * ppiX / kPageUnitsPerInch, scale.y * ppiY / kPageUnitsPerInch);
    dc.SetLogicalOrigin(0, 0);
}

void CListPrinter::MeasureColumns()
{
    // Measured on a picture of the page units themselves, whatever device prints: the preview's
    // page at its zoom, or a printer's DC that hints its fonts otherwise, would give each its
    // own widths.
    wxBitmap bitmap(1, 1);
    wxMemoryDC dc(bitmap);
    dc.SetFont(m_bodyFont);
    const int xWidth = dc.GetTextExtent(wxS("X")).x;
    SetPrintedWidths(m_columns, xWidth);
    FitPrintedColumns(m_columns, m_content.width, kLeastColumnChars * xWidth + 20 + 2 * kCellPadding);
}

void CListPrinter::OnPreparePrinting()
{
    // every cell of every row is read: the settings the cells format with are looked up once
    const CSettingsHold hold;
    m_printTime = wxDateTime::Now();
    MakeFonts();
    m_content = GetContentRect();
    m_rows = m_list ? m_list->GetRowCount() : 0;
    m_columns = m_list ? MeasurePrintedColumns(*m_list, 1) : std::vector<CPrintedColumn>();
    MeasureColumns();
    m_rowsPerPage = ListRowsPerPage(m_content.height, m_heights);
    m_pageCount = PrintPageCount(m_rows, m_rowsPerPage);
}

bool CListPrinter::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (!dc || !m_bodyFont.IsOk())
        return false;
    MapPageUnits(*dc);
    const CSettingsHold hold;
    const int oldMode = dc->GetBackgroundMode();
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc->SetTextForeground(*wxBLACK);

    int top = DrawPageHeader(*dc, 0, page);
    top = DrawColumnHeader(*dc, top);
    const int footerTop = m_content.height - FontCellHeight(m_heights.footer);
    DrawFooter(*dc, footerTop, page);
    const int bottom = footerTop - 10;
    const CPageRows rows = PrintPageRows(page, m_rows, m_rowsPerPage);
    for (long row = rows.first; row < rows.last && top >= 0; ++row)
        top = DrawRow(*dc, bottom, top, row);
    dc->SetBackgroundMode(oldMode);
    return true;
}

int CListPrinter::DrawPageHeader(wxDC& dc, int y, int page) const
{
    (void)page; // with a footer, the page number is the footer's
    const int h = m_heights.header;
    const int width = m_content.width;
    const int x0 = m_content.x, y0 = m_content.y;
    dc.SetFont(m_titleFont);
    DrawCellText(dc, m_title, wxRect(x0 + 10, y0 + y + h, width - 20, 2 * h), PrintAlign::Centre);
    DrawFrame(dc, wxRect(x0, y0 + y, width, 4 * h + 1));
    return y + 4 * h + 20;
}

int CListPrinter::DrawColumnHeader(wxDC& dc, int y) const
{
    const int h = m_heights.body;
    const int x0 = m_content.x, y0 = m_content.y;
    dc.SetFont(m_bodyFont);
    dc.SetPen(*wxBLACK_PEN);
    int x = 0;
    for (const CPrintedColumn& column : m_columns) {
        const wxRect cell(x0 + x + 10, y0 + y, column.width - 20, h);
        DrawCellText(dc, column.title, cell.Deflate(kCellPadding, 0), column.align);
        dc.SetPen(*wxBLACK_PEN);
        dc.DrawLine(cell.x - 2, y0 + y, cell.x - 2, y0 + y + h + 10);
        x += column.width;
    }
    dc.SetPen(wxPen(*wxBLACK, 3));
    dc.DrawLine(x0, y0 + y + h, x0 + m_content.width, y0 + y + h);
    dc.SetPen(*wxBLACK_PEN);
    return y + h + 10;
}

int CListPrinter::DrawRow(wxDC& dc, int bottom, int y, long row) const
{
    const int h = m_heights.body;
    if (bottom < y + h)
        return -1;
    const int x0 = m_content.x, y0 = m_content.y;
    dc.SetFont(m_bodyFont);
    int x = 0;
    for (const CPrintedColumn& column : m_columns) {
        const wxRect cell(x0 + x + 10, y0 + y, column.width - 20, h);
        wxString text = m_list->GetCellText(row, column.column);
        if (text.length() > kPrintedCellChars)
            text.Truncate(kPrintedCellChars);
        DrawCellText(dc, text, cell.Deflate(kCellPadding, 0), column.align);
        dc.SetPen(*wxBLACK_PEN);
        dc.DrawLine(cell.x - 2, y0 + y, cell.x - 2, y0 + y + h + 6);
        x += column.width;
    }
    if (!m_columns.empty()) {
        // the closing line at the last column's right edge
        const int right = x0 + x - 10 - 2;
        dc.DrawLine(right, y0 + y, right, y0 + y + h + 6);
    }
    return y + h + 6;
}

void CListPrinter::DrawFooter(wxDC& dc, int y, int page) const
{
    const int h = m_heights.footer;
    const int width = m_content.width;
    const int x0 = m_content.x, y0 = m_content.y;
    dc.SetFont(m_footerFont);
    wxString number = CLangString(kIdsPageNumber).GetText();
    number.Replace(wxS("%d"), wxString::Format(wxS("%d"), page), false);
    DrawCellText(dc, number, wxRect(x0 + 12, y0 + y, width / 2 - 22, h + 4),
                 PrintAlign::Left);
    DrawCellText(dc, FormatPrintTime(m_printTime), wxRect(x0 + width / 2 + 10, y0 + y, width / 2 - 23, h + 4),
                 PrintAlign::Right);
    DrawFrame(dc, wxRect(x0, y0 + y, width, h + 5));
}

} // namespace vr
