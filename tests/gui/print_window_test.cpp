// File > Print and File > Print Preview in the program under a window manager: GTK's print
// dialog, proposing the collection's name to print to a file and shut with Escape as a user
// would; the preview centred in front with the keys, its bar in a language file's texts, its
// second page, one page or two side by side, and the main window's bars as they were once it is
// closed; the preview's pages and columns as the print to a file makes them, read back from the
// PDF with poppler's tools.
#include "app/PrintFileProposal.h"
#include "app/TamDoc.h"
#include "base/LangString.h"
#include "kinds/Coin.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/FilteredCollectionList.h"
#include "mainwnd/ListPrintPreview.h"
#include "mainwnd/ListPrinter.h"
#include "mainwnd/TamMainFrame.h"
#include "mainwnd/TamView.h"
#include "mainwnd/UpdateHintObject.h"
#include "model/CollectionData.h"
#include "model/Container.h"
#include "model/ReferenceEntries.h"
#include "model/ReferenceLists.h"
#include "model/WebLink.h"
#include "tests/gui/GuiTest.h"
#include "tests/gui/PdfWords.h"
#include "tests/gui/Pixels.h"
#include "tests/gui/ProgramTest.h"
#include "tests/gui/WindowManager.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <functional>
#include <cstdlib>
#include <regex>
#include <string>

using namespace vr;
using namespace vrtest;

// What GTK's print dialog holds, read through GTK itself (wx links it; its headers are not
// needed for these calls).
extern "C" {
void* gtk_window_list_toplevels();
void g_list_free(void* list);
const char* g_type_name_from_instance(void* instance);
void* gtk_print_unix_dialog_get_settings(void* dialog);
void* gtk_print_unix_dialog_get_selected_printer(void* dialog);
int gtk_widget_get_mapped(void* widget);
int gtk_window_is_active(void* window);
const char* gtk_print_settings_get(void* settings, const char* key);
char* g_filename_from_uri(const char* uri, char** hostname, void** error);
void g_object_unref(void* object);
void g_free(void* memory);
}

namespace {

// GTK's print dialog, or null.
void* PrintDialog()
{
    struct Node
    {
        void* data;
        Node* next;
        Node* prev;
    };
    void* dialog = nullptr;
    void* list = gtk_window_list_toplevels();
    for (auto* node = static_cast<Node*>(list); node && !dialog; node = node->next)
        if (wxString(g_type_name_from_instance(node->data)) == wxS("GtkPrintUnixDialog"))
            dialog = node->data;
    g_list_free(list);
    return dialog;
}

// The file GTK's print dialog on the screen would print to, as a path; empty without the dialog
// or a file.
wxString PrintDialogFile()
{
    void* dialog = PrintDialog();
    if (!dialog)
        return wxString();
    wxString file;
    void* settings = gtk_print_unix_dialog_get_settings(dialog);
    if (const char* uri = settings ? gtk_print_settings_get(settings, "output-uri") : nullptr)
        if (char* path = g_filename_from_uri(uri, nullptr, nullptr)) {
            file = wxString(path, *wxConvFileName);
            g_free(path);
        }
    if (settings)
        g_object_unref(settings);
    return file;
}

// Records the dialogs wx is about to show modally, and lets them show.
class ModalRecorder : public wxModalDialogHook
{
public:
    ModalRecorder() { Register(); }
    ~ModalRecorder() override { Unregister(); }
    int Enter(wxDialog* dialog) override
    {
        shown.push_back(dialog->GetClassInfo()->GetClassName());
        return wxID_NONE;
    }
    void Exit(wxDialog*) override { ++closed; }
    std::vector<wxString> shown;
    int closed = 0;
};

// GTK runs its print dialog in a loop of its own: a timer waits until the dialog is on the
// screen with the keys, picks the first printer of its list (Print to File, the only one here)
// with the arrow key and, once the dialog has a printer chosen, calls `act` on each tick until
// the dialog has gone.
class PrintDialogDriver
{
public:
    explicit PrintDialogDriver(std::function<void()> act) : m_act(std::move(act))
    {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            if (modal.shown.empty() || modal.closed)
                return;
            void* dialog = PrintDialog();
            if (!dialog || !gtk_widget_get_mapped(dialog) || !gtk_window_is_active(dialog))
                return;
            if (!gtk_print_unix_dialog_get_selected_printer(dialog)) {
                // the list fills as GTK finds its printers, and a key that came before moved
                // nothing: the key again until a printer is chosen
                if (m_ticks++ % 5 == 0)
                    wxUIActionSimulator().Char(WXK_DOWN);
                return;
            }
            m_act();
        });
        m_timer.Start(100);
    }
    ~PrintDialogDriver() { m_timer.Stop(); }
    PrintDialogDriver(const PrintDialogDriver&) = delete;
    PrintDialogDriver& operator=(const PrintDialogDriver&) = delete;

    ModalRecorder modal;

private:
    std::function<void()> m_act;
    wxTimer m_timer;
    int m_ticks = 0;
};

class PrintWindowTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        if (!manager.Running())
            GTEST_SKIP() << "openbox could not be started on the display";
        wxFileName::Mkdir(dir.Path() + wxS("Lng"), 0700);
        ASSERT_TRUE(WriteFile(dir.Path() + wxS("Lng/Deutsch.lng"),
                              "[DlgPreview]\n14301=&Drucken...\n14302=&Naechste Seite\n14303=&Vorige Seite\n"
                              "14304=Ver&groessern\n14305=Ver&kleinern\n14306=&Schliessen\n"
                              "14307=&Eine Seite\n14308=&Zwei Seiten\n"));
        ASSERT_NO_FATAL_FAILURE(StartProgram({}, wxRect(40, 40, 1000, 760)));
        CCollectionData& collection = doc->GetCollection();
        collection.GetRootContainer()->SetName(wxS("Coins of Europe"));
        for (int i = 1; i <= CoinCount(); ++i) {
            auto* coin = new CCoin;
            coin->SetIndex(static_cast<uint32_t>(i));
            coin->SetTitleText(wxString::Format(wxS("Coin %d"), i));
            coin->SetCountry(i % 2 ? wxS("Denmark") : wxS("Austria"));
            coin->SetYear(1900 + i);
            collection.GetRootContainer()->AddItem(coin);
        }
        ASSERT_NO_FATAL_FAILURE(SaveAndReopen(wxS("coins.tam")));
        // the reopened collection drawn before a test looks at the screen
        PumpUntilSettled([this] { return frame->IsShownOnScreen(); });
    }
    void TearDown() override
    {
        SetInterfaceLanguage(wxString());
        ProgramTest::TearDown();
    }
    // 120 coins fill two pages
    virtual int CoinCount() const { return 120; }

    static CListPreviewFrame* FindPreview()
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* preview = dynamic_cast<CListPreviewFrame*>(window))
                if (!preview->IsBeingDeleted())
                    return preview;
        return nullptr;
    }
    std::vector<bool> BarsShown() const
    {
        return {frame->GetSummaryBar()->IsShown(), frame->GetInfoBar()->IsShown()};
    }
    // A click in the middle of the window, as the user makes it.
    static void Click(wxWindow* window)
    {
        EXPECT_TRUE(ClickAt(window->GetScreenRect().GetPosition() + window->GetSize() / 2));
    }
    // File > Print Preview, once its first page is drawn.
    static CListPreviewFrame* OpenPreview(CTamMainFrame* frame)
    {
        EXPECT_TRUE(frame->ProcessCommand(wxID_PREVIEW));
        CListPreviewFrame* preview = nullptr;
        const bool drawn = PumpUntil([&] {
            preview = FindPreview();
            return preview && preview->IsShownOnScreen() && preview->GetStatusBar() &&
                   preview->GetStatusBar()->GetStatusText().StartsWith(wxS("Page 1 of"));
        });
        EXPECT_TRUE(drawn);
        return drawn ? preview : nullptr;
    }
    static CListPrintPreview* PagesOf(CListPreviewFrame* preview)
    {
        return dynamic_cast<CListPrintPreview*>(preview->GetControlBar()->GetPrintPreview());
    }
    static wxButton* NumPageButton(CListPreviewFrame* preview)
    {
        return dynamic_cast<wxButton*>(
            preview->GetControlBar()->FindWindow(cmd::WxIdOf(CLangPreviewControlBar::kNumPageCommand)));
    }
    // The canvas as the screen shows it, with the paper of a page slot in the picture's
    // coordinates.
    static wxImage CaptureCanvas(CListPrintPreview* pages)
    {
        return CaptureWindow(pages->GetCanvas(), true);
    }
    static wxRect SlotOnScreen(CListPrintPreview* pages, int slot)
    {
        wxRect rect = pages->GetPaperRect(slot);
        rect.SetPosition(pages->GetCanvas()->CalcScrolledPosition(rect.GetPosition()));
        return rect;
    }
    // A sheet of paper with rows on it: white at its corner, dark text inside.
    static bool ShowsPage(const wxImage& image, const wxRect& paper)
    {
        const wxRect inside = paper.Intersect(wxRect(image.GetSize())).Deflate(2);
        if (inside.width < 20 || inside.height < 20)
            return false;
        const wxPoint corner = inside.GetTopLeft();
        const bool white = image.GetRed(corner.x, corner.y) == 255 && image.GetGreen(corner.x, corner.y) == 255 &&
                           image.GetBlue(corner.x, corner.y) == 255;
        return white && DarkestGrey(image, inside) < 128;
    }
    static bool ShowsBackground(const wxImage& image, const wxPoint& point, const wxColour& background)
    {
        return wxRect(image.GetSize()).Contains(point) && image.GetRed(point.x, point.y) == background.Red() &&
               image.GetGreen(point.x, point.y) == background.Green() &&
               image.GetBlue(point.x, point.y) == background.Blue();
    }

    WindowManager manager;
};

} // namespace

TEST_F(PrintWindowTest, CtrlPOpensGtksPrintDialogAndEscapeShutsItPrintingNothing)
{
    ASSERT_TRUE(frame->IsCommandEnabled(wxID_PRINT));
    const wxRect screen = wxDisplay(0u).GetGeometry();
    const wxImage before = CaptureScreen(screen);

    // the dialog on the screen: the file it offers for the first printer is read, then Escape
    wxImage during;
    wxString proposed;
    PrintDialogDriver driver([&] {
        if (!during.IsOk()) {
            during = CaptureScreen(screen);
            proposed = PrintDialogFile();
        }
        wxUIActionSimulator().Char(WXK_ESCAPE);
    });
    const ModalRecorder& modal = driver.modal;
    frame->Raise();
    PumpUntilSettled();
    wxUIActionSimulator().Char('P', wxMOD_CONTROL);
    EXPECT_TRUE(PumpUntil([&] { return modal.closed > 0; }, 20000));

    ASSERT_EQ(modal.shown.size(), 1u);
    EXPECT_EQ(modal.shown[0], wxS("wxGtkPrintDialog"));
    ASSERT_TRUE(during.IsOk());
    // the dialog covered part of the screen
    ASSERT_EQ(during.GetSize(), before.GetSize());
    EXPECT_NE(memcmp(during.GetData(), before.GetData(), before.GetWidth() * before.GetHeight() * 3), 0);
    EXPECT_TRUE(SaveScreenshot(during, wxS("print_dialog.png")));
    // "Print to File" proposes the collection's name in its folder, not the program's
    EXPECT_EQ(proposed.utf8_string(), dir.File(wxS("coins.pdf")).utf8_string());
    // what shutting the dialog posted has run
    PumpUntilSettled();
    EXPECT_TRUE(RecordingHost::Messages().empty());
    EXPECT_TRUE(frame->IsShown());
    EXPECT_TRUE(frame->IsCommandEnabled(wxID_PRINT));
}

TEST_F(PrintWindowTest, PreviewShowsTheLanguagesTextsMovesToPageTwoAndClosesBackToTheFrame)
{
    SetInterfaceLanguage(wxS("Deutsch"));
    frame->GetInfoBar()->Show(false);
    frame->GetInfoBar()->GetParent()->Layout();
    const std::vector<bool> bars = BarsShown();
    ASSERT_EQ(bars, (std::vector<bool>{true, false}));

    ASSERT_TRUE(frame->IsCommandEnabled(wxID_PREVIEW));
    EXPECT_TRUE(frame->ProcessCommand(wxID_PREVIEW));
    CListPreviewFrame* preview = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (preview = FindPreview()) != nullptr && preview->IsShownOnScreen(); }));
    PumpUntilSettled([&] { return frame->IsInPrintPreview() && BarsShown() == std::vector<bool>{false, false}; });
    EXPECT_TRUE(frame->IsInPrintPreview());
    EXPECT_EQ(BarsShown(), (std::vector<bool>{false, false}));

    wxPreviewControlBar* bar = preview->GetControlBar();
    ASSERT_TRUE(bar);
    const std::pair<int, const wxChar*> tips[] = {
        {wxID_PREVIEW_PRINT, wxS("Drucken...")},      {wxID_PREVIEW_NEXT, wxS("Naechste Seite")},
        {wxID_PREVIEW_PREVIOUS, wxS("Vorige Seite")}, {wxID_PREVIEW_ZOOM_IN, wxS("Vergroessern")},
        {wxID_PREVIEW_ZOOM_OUT, wxS("Verkleinern")},
    };
    for (const auto& [id, tip] : tips) {
        wxWindow* button = bar->FindWindow(id);
        ASSERT_TRUE(button) << id;
        EXPECT_EQ(button->GetToolTipText(), tip);
    }
    auto* close = dynamic_cast<wxButton*>(bar->FindWindow(wxID_PREVIEW_CLOSE));
    ASSERT_TRUE(close);
    EXPECT_EQ(close->GetLabel(), wxS("&Schliessen"));
    wxButton* numPage = NumPageButton(preview);
    ASSERT_TRUE(numPage);
    EXPECT_EQ(numPage->GetLabel(), wxS("&Zwei Seiten"));

    wxPrintPreviewBase* pages = bar->GetPrintPreview();
    EXPECT_EQ(pages->GetCurrentPage(), 1);
    EXPECT_GE(pages->GetMaxPage(), 2);
    Click(bar->FindWindow(wxID_PREVIEW_NEXT));
    EXPECT_TRUE(PumpUntil([&] { return pages->GetCurrentPage() == 2; }));
    // the page itself shows rows, not just the bar around a blank sheet
    wxImage canvas;
    const auto rowsShown = [&] {
        canvas = CaptureWindow(pages->GetCanvas(), true);
        if (!canvas.IsOk())
            return false;
        const wxSize size = canvas.GetSize();
        return DarkestGrey(canvas, wxRect(size.x * 3 / 10, size.y / 5, size.x * 3 / 10, size.y / 5)) < 128;
    };
    EXPECT_TRUE(PumpUntil(rowsShown));
    ASSERT_TRUE(canvas.IsOk());
    EXPECT_TRUE(SaveWindowScreenshot(preview, wxS("print_preview_page2.png")));
    // the one-page/two-page button says what it switches to, in the language too
    Click(numPage);
    EXPECT_TRUE(PumpUntil([&] { return numPage->GetLabel() == wxS("&Eine Seite"); }));
    Click(numPage);
    EXPECT_TRUE(PumpUntil([&] { return numPage->GetLabel() == wxS("&Zwei Seiten"); }));

    Click(close);
    EXPECT_TRUE(PumpUntil([] { return FindPreview() == nullptr; }));
    EXPECT_FALSE(frame->IsInPrintPreview());
    EXPECT_EQ(BarsShown(), bars);
    EXPECT_TRUE(frame->IsEnabled());
    EXPECT_TRUE(RecordingHost::Messages().empty());
}

// The preview opens centred on the main window's display, wholly on it, in front with the keys:
// Escape closes it without a click first.
TEST_F(PrintWindowTest, PreviewOpensCentredInFrontAndEscapeClosesIt)
{
    const std::vector<bool> bars = BarsShown();
    CListPreviewFrame* preview = OpenPreview(frame);
    ASSERT_TRUE(preview);
    EXPECT_TRUE(frame->IsInPrintPreview());

    const int index = wxDisplay::GetFromWindow(frame);
    const wxRect area = wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetClientArea();
    ASSERT_TRUE(PumpUntil([&] { return area.Contains(preview->GetScreenRect()); }))
        << preview->GetScreenRect().x << "," << preview->GetScreenRect().y;
    const wxRect placed = preview->GetScreenRect();
    const wxPoint offCentre = (placed.GetTopLeft() + placed.GetBottomRight()) / 2 -
                              (area.GetTopLeft() + area.GetBottomRight()) / 2;
    EXPECT_LE(std::abs(offCentre.x), 2) << placed.x << "," << placed.y;
    EXPECT_LE(std::abs(offCentre.y), 2) << placed.x << "," << placed.y;
    EXPECT_EQ(placed.GetSize(), frame->GetSize());
    EXPECT_TRUE(PumpUntil([&] { return HasKeyboardFocus(preview, true); }));
    // the page is painted, then the screen as the user sees it
    wxPreviewCanvas* canvas = PagesOf(preview)->GetCanvas();
    EXPECT_TRUE(PumpUntil([&] {
        const wxImage image = CaptureWindow(canvas, true);
        return image.IsOk() && DarkestGrey(image, wxRect(image.GetSize())) < 128;
    }));
    EXPECT_TRUE(SaveScreenshot(CaptureScreen(wxDisplay(0u).GetGeometry()), wxS("print_preview_placed.png")));

    wxUIActionSimulator().Char(WXK_ESCAPE);
    EXPECT_TRUE(PumpUntil([] { return FindPreview() == nullptr; }));
    EXPECT_FALSE(frame->IsInPrintPreview());
    EXPECT_EQ(BarsShown(), bars);
    EXPECT_TRUE(frame->IsEnabled());
    EXPECT_TRUE(RecordingHost::Messages().empty());
}

// The one-page/two-page button draws the next page beside the current one, one alone at the
// last page, and only one while zoomed in beyond the zoom the preview opened at (the count
// chosen comes back on zooming out).
TEST_F(PrintWindowTest, TwoPageButtonDrawsTheNextPageBesideTheCurrentOne)
{
    CListPreviewFrame* preview = OpenPreview(frame);
    ASSERT_TRUE(preview);
    CListPrintPreview* pages = PagesOf(preview);
    wxButton* button = NumPageButton(preview);
    ASSERT_TRUE(pages);
    ASSERT_TRUE(button);
    ASSERT_EQ(pages->GetMaxPage(), 2);
    const int opening = pages->GetZoom();
    EXPECT_TRUE(PumpUntil([&] { return button->IsEnabled(); }));
    EXPECT_EQ(button->GetLabel(), wxS("&Two Page"));
    EXPECT_EQ(pages->GetShownPages(), 1);

    // small enough for two pages side by side: "-" on the page, as often as it takes
    wxPreviewCanvas* canvas = pages->GetCanvas();
    for (int i = 0; i < 7; ++i)
        wxUIActionSimulator().Char('-');
    ASSERT_TRUE(PumpUntil([&] { return pages->GetZoom() == opening - 35; })) << pages->GetZoom();
    EXPECT_TRUE(button->IsEnabled());

    Click(button);
    EXPECT_TRUE(PumpUntil([&] { return button->GetLabel() == wxS("&One Page"); }));
    EXPECT_EQ(pages->GetShownPages(), 2);
    const wxColour background = canvas->GetBackgroundColour();
    wxImage image;
    ASSERT_TRUE(PumpUntil([&] {
        image = CaptureCanvas(pages);
        return image.IsOk() && ShowsPage(image, SlotOnScreen(pages, 0)) && ShowsPage(image, SlotOnScreen(pages, 1));
    })) << "both pages are painted";
    const wxRect first = SlotOnScreen(pages, 0), second = SlotOnScreen(pages, 1);
    // side by side, with the canvas between them, and each page its own rows
    EXPECT_EQ(first.y, second.y);
    EXPECT_GT(second.x, first.GetRight() + 8);
    EXPECT_TRUE(ShowsBackground(image, wxPoint(second.x - 3, first.y + first.height / 2), background));
    const wxImage left = image.GetSubImage(wxRect(first).Deflate(2)),
                  right = image.GetSubImage(wxRect(second).Deflate(2));
    ASSERT_EQ(left.GetSize(), right.GetSize());
    EXPECT_NE(memcmp(left.GetData(), right.GetData(), size_t(left.GetWidth()) * left.GetHeight() * 3), 0);
    EXPECT_TRUE(SaveScreenshot(image, wxS("print_preview_two_pages.png")));

    // the last page stands alone in the first place
    Click(preview->GetControlBar()->FindWindow(wxID_PREVIEW_NEXT));
    ASSERT_TRUE(PumpUntil([&] { return pages->GetCurrentPage() == 2; }));
    EXPECT_EQ(pages->GetShownPages(), 1);
    ASSERT_TRUE(PumpUntil([&] {
        image = CaptureCanvas(pages);
        return image.IsOk() && ShowsPage(image, SlotOnScreen(pages, 0)) &&
               ShowsBackground(image, SlotOnScreen(pages, 1).GetTopLeft() + wxPoint(20, 20), background);
    }));
    EXPECT_EQ(button->GetLabel(), wxS("&One Page"));
    Click(preview->GetControlBar()->FindWindow(wxID_PREVIEW_PREVIOUS));
    ASSERT_TRUE(PumpUntil([&] { return pages->GetCurrentPage() == 1 && pages->GetShownPages() == 2; }));

    // zoomed in past the opening zoom: one page and the button off; zoomed out again: two
    wxWindow* zoomIn = preview->GetControlBar()->FindWindow(wxID_PREVIEW_ZOOM_IN);
    wxWindow* zoomOut = preview->GetControlBar()->FindWindow(wxID_PREVIEW_ZOOM_OUT);
    ASSERT_TRUE(zoomIn && zoomOut);
    while (pages->GetZoom() <= opening && !HasFailure()) {
        const int zoom = pages->GetZoom();
        Click(zoomIn);
        ASSERT_TRUE(PumpUntil([&] { return pages->GetZoom() > zoom; }));
    }
    EXPECT_TRUE(pages->IsZoomedIn());
    EXPECT_TRUE(PumpUntil([&] { return !button->IsEnabled(); }));
    EXPECT_EQ(pages->GetShownPages(), 1);
    EXPECT_EQ(button->GetLabel(), wxS("&One Page"));
    ASSERT_TRUE(PumpUntil([&] {
        image = CaptureCanvas(pages);
        return image.IsOk() && ShowsBackground(image, wxPoint(image.GetWidth() - 8, image.GetHeight() / 2), background);
    })) << "nothing beside the one page";
    Click(zoomOut);
    ASSERT_TRUE(PumpUntil([&] { return pages->GetZoom() == opening; }));
    EXPECT_TRUE(PumpUntil([&] { return button->IsEnabled(); }));
    EXPECT_EQ(pages->GetShownPages(), 2);

    Click(button);
    EXPECT_TRUE(PumpUntil([&] { return button->GetLabel() == wxS("&Two Page"); }));
    EXPECT_EQ(pages->GetShownPages(), 1);
    // the button's keys: Alt+T for two pages, Alt+O for one
    wxUIActionSimulator().Char('t', wxMOD_ALT);
    EXPECT_TRUE(PumpUntil([&] { return pages->GetShownPages() == 2 && button->GetLabel() == wxS("&One Page"); }));
    wxUIActionSimulator().Char('o', wxMOD_ALT);
    EXPECT_TRUE(PumpUntil([&] { return pages->GetShownPages() == 1 && button->GetLabel() == wxS("&Two Page"); }));
    preview->Close(true);
    EXPECT_TRUE(PumpUntil([] { return FindPreview() == nullptr; }));
}

class OnePagePrintWindowTest : public PrintWindowTest
{
protected:
    int CoinCount() const override { return 5; }
};

// A list of one page leaves the button off: a click shows no second page.
TEST_F(OnePagePrintWindowTest, TheTwoPageButtonIsOffForAOnePageList)
{
    CListPreviewFrame* preview = OpenPreview(frame);
    ASSERT_TRUE(preview);
    CListPrintPreview* pages = PagesOf(preview);
    wxButton* button = NumPageButton(preview);
    ASSERT_TRUE(pages && button);
    EXPECT_EQ(pages->GetMaxPage(), 1);
    wxImage image;
    ASSERT_TRUE(PumpUntil([&] {
        image = CaptureCanvas(pages);
        return image.IsOk() && DarkestGrey(image, wxRect(image.GetSize())) < 128;
    }));
    PumpUntilSettled();
    EXPECT_FALSE(button->IsEnabled());
    EXPECT_EQ(button->GetLabel(), wxS("&Two Page"));
    Click(button);
    EXPECT_EQ(pages->GetZoomOutPages(), 1);
    EXPECT_EQ(pages->GetShownPages(), 1);
    preview->Close(true);
    EXPECT_TRUE(PumpUntil([] { return FindPreview() == nullptr; }));
}

// The preview takes the main window's size, within the work area of its display, centred there.
TEST(PreviewFrameRect, TheMainWindowsSizeCentredOnTheWorkArea)
{
    const struct
    {
        wxSize frame;
        wxRect area;
        wxRect expected;
    } cases[] = {
        {{1000, 760}, {0, 0, 1280, 1024}, {140, 132, 1000, 760}},
        // a second display to the right, with a panel at its top
        {{1000, 760}, {1280, 30, 1920, 1050}, {1740, 175, 1000, 760}},
        // a maximised or larger window: the whole work area
        {{1300, 1100}, {0, 0, 1280, 1024}, {0, 0, 1280, 1024}},
        // a window shrunk to a strip still gives a preview to read
        {{200, 100}, {0, 0, 1280, 1024}, {320, 272, 640, 480}},
        // a work area smaller than that
        {{200, 100}, {0, 0, 600, 400}, {0, 0, 600, 400}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PreviewFrameRect(c.frame, c.area), c.expected)
            << c.frame.x << "x" << c.frame.y << " on " << c.area.x << "," << c.area.y;
}

// GTK's "Print to File" is offered the collection's name with ".pdf" in its folder; a
// collection without a file gets its shown name in the home folder.
TEST(PrintFileProposal, TheCollectionsNameInItsFolderElseHome)
{
    const struct
    {
        const wxChar* path;
        const wxChar* name;
        const wxChar* expected;
    } cases[] = {
        {wxS("/data/coins/Euro.tam"), wxS("Euro.tam"), wxS("/data/coins/Euro.pdf")},
        {wxS("/data/coins/my.old.coins.tam"), wxS("x"), wxS("/data/coins/my.old.coins.pdf")},
        {wxS("/data/Münzen/Sammlung"), wxS("x"), wxS("/data/Münzen/Sammlung.pdf")},
        {wxS(""), wxS("Untitled"), wxS("/home/ann/Untitled.pdf")},
        {wxS(""), wxS("a/b"), wxS("/home/ann/a_b.pdf")},
        {wxS(""), wxS(".."), wxS("/home/ann/Untitled.pdf")},
        {wxS(""), wxS(""), wxS("/home/ann/Untitled.pdf")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrintFileProposal(c.path, c.name, wxS("/home/ann")), c.expected) << c.path << " " << c.name;
}

namespace {


// The pages pdfinfo counts in a finished PDF file; 0 while it cannot read one.
int PdfPages(const wxString& pdf)
{
    const std::string info = vrtest::CommandOutput(wxS("pdfinfo '") + pdf + wxS("' 2>/dev/null"));
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + 6);
}

// The "/ 2" beside the page number in the preview's bar.
wxString MaxPageText(wxPreviewControlBar* bar)
{
    for (wxWindow* child : bar->GetChildren())
        if (auto* text = dynamic_cast<wxStaticText*>(child); text && text->GetLabel().StartsWith(wxS("/")))
            return text->GetLabel();
    return wxString();
}

class ListPrintingWindowTest : public PrintWindowTest
{
protected:
    // Ctrl+P, Print to File (the only printer here) and Enter in GTK's dialog, as a user prints;
    // the PDF file once it is written.
    wxString PrintToFile()
    {
        const wxString pdf = dir.File(wxS("coins.pdf"));
        if (wxFileExists(pdf))
            wxRemoveFile(pdf);
        // Enter once the dialog offers the file for the first printer
        wxString proposed;
        bool pressed = false;
        PrintDialogDriver driver([&] {
            if (pressed)
                return;
            pressed = true;
            proposed = PrintDialogFile();
            wxUIActionSimulator().Char(WXK_RETURN);
        });
        const ModalRecorder& modal = driver.modal;
        frame->Raise();
        EXPECT_TRUE(PumpUntil([&] { return HasKeyboardFocus(frame); })) << "Ctrl+P would not reach the main window";
        wxUIActionSimulator().Char('P', wxMOD_CONTROL);
        EXPECT_TRUE(PumpUntil([&] { return modal.closed > 0; }, 20000));
        EXPECT_EQ(proposed.utf8_string(), pdf.utf8_string());
        EXPECT_TRUE(PumpUntil([&] { return PdfPages(pdf) > 0; }, 20000)) << "the PDF file is written";
        return pdf;
    }
    // Closes the preview with Escape, as the user does.
    static void ClosePreview(CListPreviewFrame* preview)
    {
        preview->Raise();
        EXPECT_TRUE(PumpUntil([&] { return HasKeyboardFocus(preview, true); })) << "Escape would not reach the preview";
        wxUIActionSimulator().Char(WXK_ESCAPE);
        EXPECT_TRUE(PumpUntil([] { return FindPreview() == nullptr; }));
    }
    static CListPrinter* PrinterOf(CListPreviewFrame* preview)
    {
        return dynamic_cast<CListPrinter*>(PagesOf(preview)->GetPrintout());
    }
};

class SeventyThreeRowsTest : public ListPrintingWindowTest
{
protected:
    int CoinCount() const override { return 73; }
};

} // namespace

// The preview opened first, before any print, breaks the rows into the pages the print makes,
// and so does one opened after the print.
TEST_F(SeventyThreeRowsTest, ThePreviewPagesTheListAsThePrintDoes)
{
    if (!vrtest::ToolInstalled("pdfinfo") || !vrtest::ToolInstalled("pdftotext"))
        GTEST_SKIP() << "poppler-utils are not installed";
    CListPreviewFrame* preview = OpenPreview(frame);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->GetStatusBar()->GetStatusText(), wxS("Page 1 of 2"));
    EXPECT_EQ(MaxPageText(preview->GetControlBar()), wxS("/ 2"));
    EXPECT_TRUE(PumpUntil([&] { return NumPageButton(preview)->IsEnabled(); })) << "Two Page";
    const int perPage = PrinterOf(preview)->GetRowsPerPage();
    ASSERT_GT(perPage, 36);
    ASSERT_LT(perPage, 73);
    ClosePreview(preview);

    const wxString pdf = PrintToFile();
    ASSERT_EQ(PdfPages(pdf), 2);
    // the rows of each page, by their years (1901 on)
    const std::regex year("\\b19([0-9][0-9])\\b");
    std::vector<int> years[2];
    for (int page = 1; page <= 2; ++page) {
        const std::string text = vrtest::CommandOutput(wxString::Format(wxS("pdftotext -layout -f %d -l %d '%s' -"), page, page, pdf));
        for (auto it = std::sregex_iterator(text.begin(), text.end(), year); it != std::sregex_iterator(); ++it)
            years[page - 1].push_back(std::stoi((*it)[1]));
    }
    ASSERT_EQ(years[0].size(), size_t(perPage));
    ASSERT_EQ(years[1].size(), size_t(73 - perPage));
    EXPECT_EQ(years[0].front(), 1);
    EXPECT_EQ(years[1].front(), perPage + 1);
    EXPECT_EQ(years[1].back(), 73);

    preview = OpenPreview(frame);
    ASSERT_TRUE(preview);
    EXPECT_EQ(MaxPageText(preview->GetControlBar()), wxS("/ 2"));
    EXPECT_EQ(PrinterOf(preview)->GetRowsPerPage(), perPage);
    ClosePreview(preview);
}

namespace {

class WideListTest : public ListPrintingWindowTest
{
protected:
    int CoinCount() const override { return 3; }
};

} // namespace

// The countries with long bank addresses and comments: their columns are narrowed and cut to the
// printable width, the same in the preview and in the print.
TEST_F(WideListTest, TheColumnsFitThePrintableWidthInThePreviewAndThePrint)
{
    if (!vrtest::ToolInstalled("pdftotext"))
        GTEST_SKIP() << "poppler-utils are not installed";
    CCountryList* countries = doc->GetCollection().GetCountryList();
    ASSERT_GT(countries->GetCount(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        CCountryEntry* country = countries->GetAt(i);
        country->GetLinks() = CWebLinks();
        country->AddNationalBankLink(wxS("https://www.national-bank-of-") + country->GetTitle().Lower() +
                                         wxS(".example.org/en/about-the-bank/banknotes-and-coins/"),
                                     wxS("The Central and National Bank of ") + country->GetTitle());
        country->GetCommentsRef().SetText(wxS("The first coins of this country were struck in the old mint "
                                              "by the river, and the bank issued its notes from the capital "
                                              "after the reform, in six values from one to five hundred."));
    }
    doc->UpdateViews(UpdateHint::NewOrOpened);
    doc->ChangeView(kNodeCountries);
    ASSERT_TRUE(PumpUntil([&] {
        CTamView* view = frame->GetMainView();
        return view && view->GetList() && view->GetList()->GetItemCount() > 10 &&
               dynamic_cast<CCountryEntry*>(view->GetList()->GetItemAt(0)) != nullptr;
    }));

    // the preview's page as the screen shows it: the paper is the white on the canvas, and
    // nothing is drawn in its right margin
    CListPreviewFrame* preview = OpenPreview(frame);
    ASSERT_TRUE(preview);
    CListPrinter* printer = PrinterOf(preview);
    ASSERT_TRUE(printer);
    const std::vector<CPrintedColumn> columns = printer->GetColumns();
    const wxRect content = printer->GetContent();
    ASSERT_GE(columns.size(), 4u);
    int width = 0;
    for (const CPrintedColumn& column : columns)
        width += column.width;
    EXPECT_LE(width, content.width);
    CListPrintPreview* pages = PagesOf(preview);
    const wxColour background = pages->GetCanvas()->GetBackgroundColour();
    ASSERT_NE(background, *wxWHITE);
    const auto white = [](const wxImage& image, int x, int y) {
        return image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 255 && image.GetBlue(x, y) == 255;
    };
    wxImage image;
    wxRect paper;
    ASSERT_TRUE(PumpUntil([&] {
        image = CaptureCanvas(pages);
        if (!image.IsOk() || DarkestGrey(image, wxRect(image.GetSize())) > 128)
            return false;
        // the sheet's top left corner is white, and so is its edge from there
        const int midX = image.GetWidth() / 2;
        int top = 0;
        while (top < image.GetHeight() && !white(image, midX, top))
            ++top;
        if (top >= image.GetHeight() - 20)
            return false;
        int left = midX, right = midX;
        while (left > 0 && white(image, left - 1, top + 2))
            --left;
        while (right + 1 < image.GetWidth() && white(image, right + 1, top + 2))
            ++right;
        int bottom = top;
        while (bottom + 1 < image.GetHeight() && white(image, right - 2, bottom + 1))
            ++bottom;
        paper = wxRect(wxPoint(left, top), wxPoint(right, bottom));
        return paper.width > 100 && paper.height > 100;
    }));
    EXPECT_TRUE(SaveScreenshot(image, wxS("print_preview_wide_list.png")));
    // 15 mm of 210 are the right margin: a strip inside it, clear of the rounding at its edges
    const int marginLeft = paper.x + paper.width * 195 / 210 + 3;
    const wxRect margin(marginLeft, paper.y + 2, paper.GetRight() - 2 - marginLeft, paper.height - 4);
    ASSERT_GT(margin.width, 3);
    EXPECT_GT(DarkestGrey(image, margin), 200) << "nothing drawn in the right margin " << margin.x << "-"
                                               << margin.GetRight();
    // while the page holds its columns' texts up to there
    EXPECT_LT(DarkestGrey(image, wxRect(paper.x + paper.width * 150 / 210, paper.y, paper.width * 40 / 210,
                                        paper.height)), 128);
    ClosePreview(preview);

    // the print: every word lies inside the printable width, and each column's title starts
    // where it does in the preview
    const wxString pdf = PrintToFile();
    const std::vector<PdfWord> words = PdfWords(pdf, 1);
    ASSERT_GT(words.size(), 50u);
    const double pointsPerUnit = 72.0 / kPageUnitsPerInch;
    const double right = (content.GetRight() + 1) * pointsPerUnit;
    for (const PdfWord& word : words)
        EXPECT_LE(word.xMax, right + 0.5) << word.text;
    int x = 0;
    for (const CPrintedColumn& column : columns) {
        SCOPED_TRACE(column.title.utf8_string());
        if (column.align == PrintAlign::Left) {
            const std::string first = column.title.BeforeFirst(' ').utf8_string();
            const double cellLeft = (content.x + x + 10) * pointsPerUnit;
            const auto found = std::find_if(words.begin(), words.end(), [&](const PdfWord& word) {
                return word.text == first && word.xMin >= cellLeft - 0.5 && word.xMin <= cellLeft + 6;
            });
            EXPECT_NE(found, words.end()) << "at " << cellLeft;
        }
        x += column.width;
    }
    // the long texts are cut: their start is printed, their end is not
    const auto has = [&](const char* text) {
        return std::any_of(words.begin(), words.end(), [&](const PdfWord& word) { return word.text == text; });
    };
    EXPECT_TRUE(has("first"));
    EXPECT_FALSE(has("hundred."));
}
