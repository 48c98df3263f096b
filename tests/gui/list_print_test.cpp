// Printing the list: a list of 70 rows printed into a PDF through cairo at several resolutions,
// read back with poppler's tools, and the cell clipping painted into a bitmap.
#include "listing/ListColumns.h"
#include "mainwnd/ColorListCtrl.h"
#include "mainwnd/ListPrinter.h"
#include "mainwnd/PrintPageLayout.h"
#include "tests/common/TestUtil.h"
#include "tests/gui/GuiTest.h"
#include "tests/gui/PdfWords.h"
#include "tests/gui/Pixels.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <gtest/gtest.h>
#include <wx/dcgraph.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/print.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <regex>
#include <string>

using namespace vr;
using namespace vrtest;

namespace {

// A list control whose cells say which row and column they are.
class NumberedList : public CColorListCtrl
{
public:
    wxString OnGetItemText(long row, int column) const override
    {
        switch (column) {
        case 0: return row == 4 ? wxString(L"Рубль Николая II") : wxString::Format(wxS("Coin %ld"), row + 1);
        case 1:
            if (row == wideRow) {
                wxString text = wxS("Denmark");
                for (int i = 0; i < 8; ++i)
                    text += wxS(" and the islands of the north sea");
                return text + wxS(" END");
            }
            return row % 2 ? wxS("Denmark") : wxS("Austria");
        case 2: return wxString::Format(wxS("%ld"), 1900 + row);
        default: return wxS("hidden value");
        }
    }
    // the row whose country is a long text, or none
    long wideRow = -1;
};

// The text with every run of spaces made one (pdftotext spaces words by their place).
std::string Squeezed(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c != ' ' || out.empty() || out.back() != ' ')
            out += c;
    return out;
}

// The height of the first box pdftotext -bbox gives the word; 0 when it is not there.
double WordHeight(const std::string& boxes, const std::string& word)
{
    const std::regex box("yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">" + word + "</word>");
    std::smatch match;
    return std::regex_search(boxes, match, box) ? std::stod(match[2]) - std::stod(match[1]) : 0.0;
}


// The printout's device: a page of A4 at `ppi`, as the print dialog hands it over.
void SetA4Device(wxPrintout& printout, wxDC* dc, int ppi)
{
    const int width = 210 * ppi * 10 / 254, height = 297 * ppi * 10 / 254;
    printout.SetDC(dc);
    printout.SetPPIScreen(96, 96);
    printout.SetPPIPrinter(ppi, ppi);
    printout.SetPageSizePixels(width, height);
    printout.SetPageSizeMM(210, 297);
    printout.SetPaperRectPixels(wxRect(0, 0, width, height));
}

// Prints every page of the printout into a PDF file at `ppi` pixels an inch; false when cairo
// cannot make the file.
bool PrintToPdf(wxPrintout& printout, const wxString& path, int ppi = 300)
{
    cairo_surface_t* surface = cairo_pdf_surface_create(path.utf8_str(), 210 / 25.4 * 72, 297 / 25.4 * 72);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        return false;
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, 72.0 / ppi, 72.0 / ppi);
    {
        wxGCDC dc(wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr));
        SetA4Device(printout, &dc, ppi);
        printout.OnPreparePrinting();
        int minPage = 0, maxPage = 0, from = 0, to = 0;
        printout.GetPageInfo(&minPage, &maxPage, &from, &to);
        printout.OnBeginPrinting();
        for (int page = from; page <= to && printout.HasPage(page); ++page) {
            printout.OnPrintPage(page);
            dc.GetGraphicsContext()->Flush();
            cairo_show_page(cr);
        }
        printout.OnEndPrinting();
        printout.SetDC(nullptr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    return true;
}

class ListPrintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxS("list"), wxPoint(0, 0), wxSize(600, 400));
        list = new NumberedList;
        list->Create(frame, wxID_ANY);
        list->InsertColumn(0, wxS("Title"), kColumnFormatLeft, 200);
        list->InsertColumn(1, wxS("Country"), kColumnFormatLeft, 120);
        list->InsertColumn(2, wxS("Year"), kColumnFormatRight, 60);
        list->InsertColumn(3, wxS("Secret"), kColumnFormatLeft, 0);
        list->SetVirtualCount(70);
        // the user dragged Year in front of Title
        EXPECT_TRUE(list->SetColumnPositions({1, 2, 0, 3}));
    }
    void TearDown() override
    {
        frame->Destroy();
        PumpUntilGone(frame);
    }

    std::unique_ptr<CListPrinter> MakePrinter(const CListPrinter::Margins& margins = {200, 200, 200, 200})
    {
        return std::make_unique<CListPrinter>(std::make_unique<CListControlPrintSource>(list),
                                              wxString(L"Монеты России"), margins);
    }

    wxFrame* frame = nullptr;
    NumberedList* list = nullptr;
    TempDir dir;
};

} // namespace

TEST_F(ListPrintTest, SeventyRowsPrintIntoAPdfOfTwoPages)
{
    if (!vrtest::ToolInstalled("pdfinfo") || !vrtest::ToolInstalled("pdftotext") || !vrtest::ToolInstalled("pdftoppm"))
        GTEST_SKIP() << "poppler-utils are not installed";
    auto printer = MakePrinter();
    const wxString pdf = dir.File(wxS("list.pdf"));
    ASSERT_TRUE(PrintToPdf(*printer, pdf));

    // 12 screen pixels at 300 pixels an inch; 20 mm margins leave room for 64 rows a page
    EXPECT_EQ(printer->GetFontHeights().body, 37);
    EXPECT_EQ(printer->GetRowsPerPage(), 64);
    EXPECT_EQ(printer->GetPageCount(), 2);
    EXPECT_NE(Squeezed(vrtest::CommandOutput(wxS("pdfinfo ") + pdf)).find("Pages: 2\n"), std::string::npos);

    const wxString time = CListPrinter::FormatPrintTime(printer->GetPrintTime());
    const std::string stamp = Squeezed(std::string(time.utf8_str()));
    std::string pages[2];
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(testing::Message() << "page " << page);
        const std::string text = vrtest::CommandOutput(wxString::Format(wxS("pdftotext -layout -f %d -l %d %s -"), page, page, pdf));
        pages[page - 1] = text;
        EXPECT_NE(text.find("Монеты России"), std::string::npos) << text;
        EXPECT_NE(text.find(std::string("Page : ") + std::to_string(page)), std::string::npos);
        // the same time on every page of the job
        EXPECT_NE(Squeezed(text).find(stamp), std::string::npos) << stamp;
        // the columns in their shown order; the hidden one is not printed
        const size_t year = text.find("Year"), title = text.find("Title"), country = text.find("Country");
        ASSERT_NE(year, std::string::npos);
        EXPECT_LT(year, title);
        EXPECT_LT(title, country);
        EXPECT_EQ(text.find("Secret"), std::string::npos);
        EXPECT_EQ(text.find("hidden value"), std::string::npos);
    }
    // every row once, on the page that holds it
    for (long row = 0; row < 70; ++row) {
        const std::string cell = row == 4 ? std::string("Рубль Николая II") : "Coin " + std::to_string(row + 1) + " ";
        const std::string& page = pages[row < 64 ? 0 : 1];
        EXPECT_NE(page.find(cell), std::string::npos) << cell;
        EXPECT_NE(page.find(std::to_string(1900 + row)), std::string::npos) << row;
    }
    EXPECT_EQ(pages[1].find("Coin 64 "), std::string::npos);

    // the title line's font is twice as high as the others', and "Arial" came from fontconfig
    const std::string boxes = vrtest::CommandOutput(wxS("pdftotext -bbox -f 1 -l 1 ") + pdf + wxS(" -"));
    const double title = WordHeight(boxes, "России"), body = WordHeight(boxes, "Year");
    ASSERT_GT(body, 0.0) << boxes;
    EXPECT_NEAR(title / body, 2.0, 0.2);
    EXPECT_NE(vrtest::CommandOutput(wxS("pdffonts ") + pdf).find("LiberationSans"), std::string::npos);

    // page 1 as a picture
    const wxString png = dir.File(wxS("page"));
    vrtest::CommandOutput(wxS("pdftoppm -png -r 60 -f 1 -l 1 -singlefile ") + pdf + wxS(" ") + png);
    wxImage image(png + wxS(".png"), wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(image.IsOk());
    EXPECT_TRUE(SaveScreenshot(image, wxS("list_print_page1.png")));
}

// The page is laid out in the same units on every device: a printer of 150, 300, 600 or 1200
// pixels an inch gets the same pages, columns and places of every word. A column too wide for
// the page is narrowed to end inside the margins, its long text cut with an ellipsis.
TEST_F(ListPrintTest, EveryResolutionPrintsTheSamePagesAndFitsTheColumnsIntoTheMargins)
{
    if (!vrtest::ToolInstalled("pdftotext"))
        GTEST_SKIP() << "poppler-utils are not installed";
    list->wideRow = 2;
    std::vector<PdfWord> first;
    int firstRows = 0;
    std::vector<CPrintedColumn> firstColumns;
    for (int ppi : {300, 150, 600, 1200}) {
        SCOPED_TRACE(testing::Message() << ppi << " ppi");
        auto printer = MakePrinter();
        const wxString pdf = dir.File(wxString::Format(wxS("list%d.pdf"), ppi));
        ASSERT_TRUE(PrintToPdf(*printer, pdf, ppi));
        EXPECT_EQ(printer->GetPageCount(), 2);
        const std::vector<PdfWord> words = PdfWords(pdf, 1);
        ASSERT_GT(words.size(), 100u);
        // inside the 20 mm margins of the A4 page
        for (const PdfWord& word : words) {
            EXPECT_GE(word.xMin, 20 / 25.4 * 72 - 0.5) << word.text;
            EXPECT_LE(word.xMax, 190 / 25.4 * 72 + 0.5) << word.text;
        }
        if (first.empty()) {
            first = words;
            firstRows = printer->GetRowsPerPage();
            firstColumns = printer->GetColumns();
            // the long country is cut inside its column, the others whole
            const auto has = [&](const char* text) {
                return std::any_of(words.begin(), words.end(), [&](const PdfWord& word) { return word.text == text; });
            };
            EXPECT_TRUE(has("islands"));
            EXPECT_FALSE(has("END"));
            EXPECT_TRUE(has("Austria"));
            continue;
        }
        EXPECT_EQ(printer->GetRowsPerPage(), firstRows);
        ASSERT_EQ(printer->GetColumns().size(), firstColumns.size());
        for (size_t i = 0; i < firstColumns.size(); ++i)
            EXPECT_EQ(printer->GetColumns()[i].width, firstColumns[i].width) << i;
        ASSERT_EQ(words.size(), first.size());
        // the same words but the footer's time, which goes on from job to job
        const std::regex time("[0-9]{2}[:/][0-9]{2}[:/][0-9]{2,4}");
        for (size_t i = 0; i < words.size(); ++i) {
            if (!std::regex_match(words[i].text, time))
                EXPECT_EQ(words[i].text, first[i].text);
            EXPECT_NEAR(words[i].xMin, first[i].xMin, 0.5) << words[i].text;
            EXPECT_NEAR(words[i].yMin, first[i].yMin, 0.5) << words[i].text;
        }
    }
}

TEST_F(ListPrintTest, AnEmptyListPrintsOnePageWithItsHeadersAndFooter)
{
    if (!vrtest::ToolInstalled("pdftotext"))
        GTEST_SKIP() << "poppler-utils are not installed";
    list->SetVirtualCount(0);
    auto printer = MakePrinter();
    const wxString pdf = dir.File(wxS("empty.pdf"));
    ASSERT_TRUE(PrintToPdf(*printer, pdf));
    EXPECT_EQ(printer->GetPageCount(), 1);
    const std::string text = vrtest::CommandOutput(wxS("pdftotext -layout ") + pdf + wxS(" -"));
    for (const char* expected : {"Year", "Title", "Country", "Page : 1"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
}

TEST_F(ListPrintTest, MarginsThatLeaveNoRoomStillPrintEveryRow)
{
    // margins wider than the paper, and a page that holds no row under its headers
    for (const CListPrinter::Margins& margins : {CListPrinter::Margins{1500, 1500, 1500, 1500},
                                                 CListPrinter::Margins{0, 1400, 0, 1400}}) {
        auto printer = MakePrinter(margins);
        wxBitmap bitmap(100, 100);
        wxMemoryDC dc(bitmap);
        SetA4Device(*printer, &dc, 300);
        printer->OnPreparePrinting();
        EXPECT_GE(printer->GetRowsPerPage(), 1);
        EXPECT_EQ(static_cast<long>(printer->GetPageCount()) * printer->GetRowsPerPage() >= 70, true);
        EXPECT_TRUE(printer->OnPrintPage(printer->GetPageCount()));
        printer->SetDC(nullptr);
    }
}

// A right-aligned column's text and the next column's left-aligned text keep a gap of half the
// font's height (two spaces or so) between them, on a screen-like device and on fine printers drawn small in the
// preview (where a gap of a few printer pixels once vanished: "$ 12.502026-12-16").
TEST_F(ListPrintTest, NeighbouringColumnsKeepAGapOnEveryDevice)
{
    const struct
    {
        int ppi;
        double zoom; // of the preview, as wx scales a page: 96 screen pixels an inch at 1.0
        bool preview;
    } devices[] = {
        {96, 1.0, false}, {300, 0.5, true}, {600, 1.0, true}, {1200, 0.7, true}, {1200, 1.5, true},
    };
    for (const auto& device : devices) {
        SCOPED_TRACE(testing::Message() << device.ppi << " ppi at " << device.zoom);
        auto owned = MakePrinter({0, 0, 0, 0});
        CListPrinter* printer = owned.get();
        // the preview owns the printout and makes it draw at its zoom
        std::unique_ptr<wxPrintPreview> preview;
        if (device.preview)
            preview = std::make_unique<wxPrintPreview>(owned.release());
        const double deviceScale = device.preview ? device.zoom * 96 / device.ppi : 1.0;
        const wxSize page(210 * device.ppi * 10 / 254, 297 * device.ppi * 10 / 254);
        wxBitmap bitmap(int(page.x * deviceScale), int(page.y * deviceScale));
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        SetA4Device(*printer, &dc, device.ppi);
        printer->OnPreparePrinting();
        printer->OnBeginPrinting();
        ASSERT_TRUE(printer->OnPrintPage(1));
        printer->OnEndPrinting();
        printer->SetDC(nullptr);
        dc.SelectObject(wxNullBitmap);
        const wxImage image = bitmap.ConvertToImage();

        // Year (right-aligned, "1900"), Title ("Coin 1"), Country: the first row's band, whose
        // place is in page units
        const double scale = deviceScale * device.ppi / kPageUnitsPerInch;
        const std::vector<CPrintedColumn>& columns = printer->GetColumns();
        ASSERT_EQ(columns.size(), 3u);
        ASSERT_EQ(columns[0].align, PrintAlign::Right);
        const int h = printer->GetFontHeights().body;
        const int top = PageHeaderHeight(printer->GetFontHeights().header) + h + 10;
        const int yearStart = 0, titleStart = columns[0].width;
        const auto dark = [&](int x, int y) {
            return (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y)) / 3 < 128;
        };
        int yearRight = -1, titleLeft = image.GetWidth();
        for (int y = int(top * scale); y < int((top + h) * scale) && y < image.GetHeight(); ++y) {
            // past the column's own line, 2 units left of its cell
            for (int x = int((yearStart + 10) * scale) + 1; x < int(titleStart * scale); ++x)
                if (dark(x, y))
                    yearRight = std::max(yearRight, x);
            for (int x = int((titleStart + 10) * scale) + 1; x < int((titleStart + columns[1].width) * scale); ++x)
                if (dark(x, y))
                    titleLeft = std::min(titleLeft, x);
        }
        ASSERT_GE(yearRight, 0) << "the year is painted";
        ASSERT_LT(titleLeft, image.GetWidth()) << "the title is painted";
        EXPECT_GE(titleLeft - yearRight - 1, h * scale / 2) << "year ends at " << yearRight << ", title starts at " << titleLeft;
    }
}

TEST_F(ListPrintTest, ACellTextIsCutAtItsCell)
{
    wxBitmap bitmap(300, 40);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetTextForeground(*wxBLACK);
    const wxRect cell(10, 5, 80, 30);
    for (PrintAlign align : {PrintAlign::Left, PrintAlign::Centre, PrintAlign::Right}) {
        dc.Clear();
        DrawCellText(dc, wxS("A text much longer than the cell it sits in"), cell, align);
        const wxImage image = bitmap.ConvertToImage();
        EXPECT_LT(DarkestGrey(image, cell), 128) << "the text shows in its cell";
        EXPECT_EQ(DarkestGrey(image, wxRect(cell.GetRight() + 1, 0, 300 - cell.GetRight() - 1, 40)), 255);
        EXPECT_EQ(DarkestGrey(image, wxRect(0, 0, cell.x, 40)), 255);
    }
    dc.SelectObject(wxNullBitmap);
    // a cell shows one line
    EXPECT_EQ(OneLineText(wxS("two\r\nlines\tand a tab")), wxS("two  lines and a tab"));
}

TEST_F(ListPrintTest, ThePageLayoutPrintsItsGridWithPageNumbersAndAsManyPagesAsTheRowsFill)
{
    if (!vrtest::ToolInstalled("pdftotext") || !vrtest::ToolInstalled("pdfinfo"))
        GTEST_SKIP() << "poppler-utils are not installed";
    CPrintPageLayout measured(std::make_unique<CListControlPrintSource>(list));
    ASSERT_TRUE(PrintToPdf(measured, dir.File(wxS("measure.pdf"))));
    const int perPage = measured.GetRowsPerPage();
    ASSERT_GT(perPage, 10);
    // A4 less a quarter inch all round, in twips
    EXPECT_EQ(measured.GetPageRect(), wxRect(360, 360, 2480 * 1440 / 300 - 720, 3507 * 1440 / 300 - 720));

    // rows that fill two pages exactly give two pages, one more row a third
    for (long rows : {2L * perPage, 2L * perPage + 1}) {
        SCOPED_TRACE(testing::Message() << rows << " rows");
        list->SetVirtualCount(rows);
        CPrintPageLayout layout(std::make_unique<CListControlPrintSource>(list));
        const wxString pdf = dir.File(wxS("layout.pdf"));
        ASSERT_TRUE(PrintToPdf(layout, pdf));
        const int pages = rows == 2L * perPage ? 2 : 3;
        EXPECT_EQ(layout.GetPageCount(), pages);
        EXPECT_NE(Squeezed(vrtest::CommandOutput(wxS("pdfinfo ") + pdf)).find("Pages: " + std::to_string(pages) + "\n"),
                  std::string::npos);
        if (pages == 2) {
            const wxString png = dir.File(wxS("layout"));
            vrtest::CommandOutput(wxS("pdftoppm -png -r 60 -f 1 -l 1 -singlefile ") + pdf + wxS(" ") + png);
            EXPECT_TRUE(SaveScreenshot(wxImage(png + wxS(".png"), wxBITMAP_TYPE_PNG), wxS("page_layout_page1.png")));
        }
        for (int page = 1; page <= pages; ++page) {
            SCOPED_TRACE(testing::Message() << "page " << page);
            const std::string text =
                vrtest::CommandOutput(wxString::Format(wxS("pdftotext -layout -f %d -l %d %s -"), page, page, pdf));
            EXPECT_NE(text.find(std::to_string(page) + " of " + std::to_string(pages)), std::string::npos) << text;
            EXPECT_NE(text.find("Vandrel"), std::string::npos);
            EXPECT_NE(text.find("Year"), std::string::npos);
            EXPECT_EQ(text.find("hidden value"), std::string::npos);
            // the page's first and last rows
            const long first = (page - 1) * perPage, last = std::min<long>(rows, page * perPage) - 1;
            for (long row : {first, last})
                if (row != 4)
                    EXPECT_NE(text.find("Coin " + std::to_string(row + 1) + " "), std::string::npos) << row;
        }
    }
}
