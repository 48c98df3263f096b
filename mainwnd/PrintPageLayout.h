#pragma once
// A second printout of the main list, laid out in twips: a grid of cell rectangles under a page
// header with "%d of %d" and the program's name, and a footer line. No command reaches it yet;
// the list prints through CListPrinter.
#include "exchange/ListPrintLayout.h"
#include "mainwnd/ListPrinter.h"

#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/print.h>

#include <memory>
#include <vector>

namespace vr {

class CPrintPageLayout : public CCountedPrintout
{
public:
    explicit CPrintPageLayout(std::unique_ptr<IPrintedList> list);

    // The columns, the fonts, the page rectangle, the rows per page and the page count.
    void OnPreparePrinting() override;
    bool OnPrintPage(int page) override;

    int GetRowsPerPage() const { return m_rowsPerPage; }
    // The page inside its margin, in twips.
    const wxRect& GetPageRect() const { return m_page; }

    static constexpr int kTwipsPerInch = 1440;

private:
    struct Column
    {
        int column = 0;
        int x = 0; // twips from the page's left
        int width = 0;
        PrintAlign align = PrintAlign::Left;
        wxString title;
    };

    // Logical units are twips on every device.
    void MapTwips(wxDC& dc) const;
    void Measure(wxDC& dc);
    int DrawHeader(wxDC& dc, int page) const;
    int DrawCellRow(wxDC& dc, int y, long row) const;

    std::unique_ptr<IPrintedList> m_list;
    std::vector<Column> m_columns;
    wxFont m_bodyFont;
    wxFont m_headingFont;
    wxFont m_smallFont;
    int m_bodyLine = 0;
    int m_headingLine = 0;
    int m_smallLine = 0;
    wxRect m_page;
    long m_rows = 0;
    int m_rowsPerPage = 1;
    wxString m_headerText;
    wxString m_footerText;
};

} // namespace vr
