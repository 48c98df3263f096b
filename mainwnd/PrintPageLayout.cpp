/*
 * Lays out and draws a list as a printed grid, with all positions in twips. OnPreparePrinting does
 * the measuring once: page rectangle, columns, fonts and line heights, then rows per page and the
 * page count. OnPrintPage relies on those results and draws one page from top to bottom, each
 * drawing step returning the y where the next one starts. Both map the device context through
 * MapTwips first, so measured sizes and drawn sizes share one unit.
 */
#include "mainwnd/PrintPageLayout.h"

#include "base/SettingsStore.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/arrstr.h>

#include <algorithm>

namespace vr {

namespace {

constexpr int kTwipsPerPoint = 20;
// the margin kept free inside the printable area: a quarter of an inch
constexpr int kMargin = CPrintPageLayout::kTwipsPerInch / 4;

// A point is 20 twips, so 8 points ask for a height of 160 logical units. The width of 0 leaves
// the character width to the font.
wxFont PointFont(const wxString& face, int points)
{
    // sized in logical units, which are twips
    return wxFont(wxFontInfo(wxSize(0, points * kTwipsPerPoint)).FaceName(face));
}

} // namespace

CPrintPageLayout::CPrintPageLayout(std::unique_ptr<IPrintedList> list)
    : CCountedPrintout(wxS("Vandrel")), m_list(std::move(list)), m_headerText(wxS("Vandrel")), m_footerText(wxS("Vandrel"))
{
}

// Scales the context so that 1440 logical units cover one inch. At 600 pixels per inch and a
// device factor of 1 the scale is 600 / 1440, about 0.417. A resolution reported as 0 counts as 1,
// since a zero scale would collapse the drawing.
void CPrintPageLayout::MapTwips(wxDC& dc) const
{
    int ppiX = 0, ppiY = 0;
    GetPPIPrinter(&ppiX, &ppiY);
    const wxRealPoint scale = DeviceUnitsPerPrinterPixel(dc);
    dc.SetUserScale(scale.x * std::max(ppiX, 1) / kTwipsPerInch, scale.y * std::max(ppiY, 1) / kTwipsPerInch);
    dc.SetLogicalOrigin(0, 0);
}

// The mapping must be set before any text is measured, because GetTextExtent answers in logical
// units. Each line height gets 4 twips of extra space.
void CPrintPageLayout::Measure(wxDC& dc)
{
    MapTwips(dc);
    m_headingFont = PointFont(wxS("Arial"), 12);
    m_smallFont = PointFont(wxS("Times New Roman"), 6);
    m_bodyFont = PointFont(wxS("Arial"), 8);
    const auto lineOf = [&dc](const wxFont& font) {
        dc.SetFont(font);
        return dc.GetTextExtent(wxS("X")).y + 4;
    };
    m_headingLine = lineOf(m_headingFont);
    m_smallLine = lineOf(m_smallFont);
    m_bodyLine = lineOf(m_bodyFont);
}

void CPrintPageLayout::OnPreparePrinting()
{
    int ppiX = 0, ppiY = 0, screenX = 0, screenY = 0, width = 0, height = 0;
    GetPPIPrinter(&ppiX, &ppiY);
    GetPPIScreen(&screenX, &screenY);
    GetPageSizePixels(&width, &height);
    // These values are divisors below, so a resolution of 0 is raised to 1.
    ppiX = std::max(ppiX, 1), ppiY = std::max(ppiY, 1), screenX = std::max(screenX, 1);
    // For example, 5100 pixels at 600 per inch are 12240 twips; less the 360-twip margin on both
    // sides, 11520 remain.
    m_page = wxRect(kMargin, kMargin, width * kTwipsPerInch / ppiX - 2 * kMargin,
                    height * kTwipsPerInch / ppiY - 2 * kMargin);

    // the list's columns as shown, each as wide on paper as on the screen
    m_columns.clear();
    int x = 0;
    if (m_list) {
        for (int column : m_list->GetColumnOrder()) {
            // An index outside the list's columns counts as width 0 and is skipped like a hidden
            // column.
            const int listWidth = column >= 0 && column < m_list->GetColumnCount() ? m_list->GetColumnWidth(column) : 0;
            if (listWidth <= 0)
                continue;
            Column printed;
            printed.column = column;
            printed.x = x;
            // A column of 100 pixels on a 96-per-inch screen becomes 1500 twips.
            printed.width = listWidth * kTwipsPerInch / screenX;
            printed.align = PrintAlignOfFormat(m_list->GetColumnFormat(column));
            printed.title = m_list->GetColumnTitle(column);
            m_columns.push_back(printed);
            x += printed.width;
        }
    }
    m_rows = m_list ? m_list->GetRowCount() : 0;

    if (wxDC* dc = GetDC()) {
        Measure(*dc);
    } else {
        // Text can be measured only on a device context, and a memory one needs a bitmap selected;
        // one pixel is enough because nothing is drawn.
        wxBitmap bitmap(1, 1);
        wxMemoryDC memory(bitmap);
        Measure(memory);
    }
    // the header and the footer take their lines off the page before the rows are counted
    const int rowsHeight = m_page.height - 2 * m_headingLine - m_smallLine;
    m_rowsPerPage = LayoutRowsPerPage(rowsHeight, m_bodyLine);
    m_pageCount = PrintPageCount(m_rows, m_rowsPerPage);
}

int CPrintPageLayout::DrawHeader(wxDC& dc, int page) const
{
    const wxRect line(m_page.x, m_page.y, m_page.width, m_headingLine);
    dc.SetFont(m_headingFont);
    DrawCellText(dc, wxString::Format(wxS("%d of %d"), page, m_pageCount), line, PrintAlign::Right);
    // the header text wraps within the left part of the band, as many lines as it holds
    const int width = m_page.width * 2 / 3;
    dc.SetFont(m_bodyFont);
    std::vector<wxString> lines(1);
    // The null escape character turns off wxSplit's backslash handling, so backslashes in the text
    // survive.
    for (const wxString& word : wxSplit(m_headerText, ' ', '\0')) {
        const wxString candidate = lines.back().empty() ? word : lines.back() + wxS(" ") + word;
        // A word wider than the band still gets a line of its own, as an empty line accepts
        // whatever comes first.
        if (!lines.back().empty() && dc.GetTextExtent(candidate).x > width)
            lines.push_back(word);
        else
            lines.back() = candidate;
    }
    // With a heading line of 300 and a body line of 200 twips, 600 / 200 gives three lines; at
    // least one is kept, and further lines are dropped.
    const size_t fit = static_cast<size_t>(std::max(2 * m_headingLine / std::max(m_bodyLine, 1), 1));
    for (size_t i = 0; i < lines.size() && i < fit; ++i)
        DrawCellText(dc, lines[i], wxRect(m_page.x, m_page.y + static_cast<int>(i) * m_bodyLine, width, m_bodyLine),
                     PrintAlign::Left);
    return m_page.y + 2 * m_headingLine;
}

// Draws one row of the grid and returns the top of the next. A negative row draws the column
// titles. Without a list m_columns is empty, so the loop never reaches m_list.
int CPrintPageLayout::DrawCellRow(wxDC& dc, int y, long row) const
{
    for (const Column& column : m_columns) {
        // The extra unit makes neighbours share a border: a cell at 0 with width 1500 has its
        // right edge at 1500, where the next cell starts.
        const wxRect cell(m_page.x + column.x, y, column.width + 1, m_bodyLine + 1);
        dc.DrawRectangle(cell);
        const wxString text = row < 0 ? column.title : m_list->GetCellText(row, column.column);
        DrawCellText(dc, text, cell.Deflate(2 * kTwipsPerPoint, 0), column.align);
    }
    return y + m_bodyLine;
}

bool CPrintPageLayout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    // The fonts exist only after OnPreparePrinting, so an invalid body font means nothing has been
    // measured; returning false ends the job.
    if (!dc || !m_bodyFont.IsOk())
        return false;
    // The mapping is set again for each page, since the measuring may have been done on the memory
    // context instead of this one.
    MapTwips(*dc);
    const CSettingsHold hold;
    const int oldMode = dc->GetBackgroundMode();
    dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc->SetTextForeground(*wxBLACK);
    dc->SetPen(wxPen(*wxBLACK, 1));
    dc->SetBrush(*wxTRANSPARENT_BRUSH);

    int y = DrawHeader(*dc, page);
    dc->SetFont(m_bodyFont);
    y = DrawCellRow(*dc, y, -1);
    const CPageRows rows = PrintPageRows(page, m_rows, m_rowsPerPage);
    for (long row = rows.first; row < rows.last; ++row)
        y = DrawCellRow(*dc, y, row);
    if (!m_columns.empty()) {
        // the line under the last row
        const Column& last = m_columns.back();
        dc->DrawLine(m_page.x, y, m_page.x + last.x + last.width, y);
    }
    dc->SetFont(m_smallFont);
    DrawCellText(*dc, m_footerText, wxRect(m_page.x, m_page.GetBottom() - m_smallLine, m_page.width, m_smallLine),
                 PrintAlign::Left);
    dc->SetBackgroundMode(oldMode);
    return true;
}

} // namespace vr
