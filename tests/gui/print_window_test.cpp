// File > Print and File > Print Preview in the program under a window manager: GTK's print
// dialog, shut with Escape as a user would; the preview's bar in a language file's texts, its
// second page, and the main window's bars as they were once it is closed.
#include "app/TamDoc.h"
#include "base/LangString.h"
#include "kinds/Coin.h"
#include "mainwnd/ListPrintPreview.h"
#include "mainwnd/TamMainFrame.h"
#include "model/CollectionData.h"
#include "model/Container.h"
#include "tests/gui/GuiTest.h"
#include "tests/gui/Pixels.h"
#include "tests/gui/ProgramTest.h"
#include "tests/gui/WindowManager.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

using namespace vr;
using namespace vrtest;

namespace {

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
                              "14304=Ver&groessern\n14305=Ver&kleinern\n14306=&Schliessen\n"));
        ASSERT_NO_FATAL_FAILURE(StartProgram({}, wxRect(40, 40, 1000, 760)));
        CCollectionData& collection = doc->GetCollection();
        collection.GetRootContainer()->SetName(wxS("Coins of Europe"));
        for (int i = 1; i <= 120; ++i) {
            auto* coin = new CCoin;
            coin->SetIndex(static_cast<uint32_t>(i));
            coin->SetTitleText(wxString::Format(wxS("Coin %d"), i));
            coin->SetCountry(i % 2 ? wxS("Denmark") : wxS("Austria"));
            coin->SetYear(1900 + i);
            collection.GetRootContainer()->AddItem(coin);
        }
        ASSERT_NO_FATAL_FAILURE(SaveAndReopen(wxS("coins.tam")));
        Pump(300);
    }
    void TearDown() override
    {
        SetInterfaceLanguage(wxString());
        ProgramTest::TearDown();
    }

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
        wxUIActionSimulator sim;
        sim.MouseMove(window->GetScreenRect().GetPosition() + window->GetSize() / 2);
        Pump(100);
        sim.MouseClick();
        Pump(200);
    }

    WindowManager manager;
};

} // namespace

TEST_F(PrintWindowTest, CtrlPOpensGtksPrintDialogAndEscapeShutsItPrintingNothing)
{
    ASSERT_TRUE(frame->IsCommandEnabled(wxID_PRINT));
    const wxRect screen = wxDisplay(0u).GetGeometry();
    const wxImage before = CaptureScreen(screen);

    // GTK runs the dialog in a loop of its own: a timer looks at the screen and presses Escape
    ModalRecorder modal;
    wxImage during;
    int ticks = 0;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        ++ticks;
        if (modal.shown.empty() || ticks < 6)
            return;
        if (!during.IsOk())
            during = CaptureScreen(screen);
        wxUIActionSimulator().Char(WXK_ESCAPE);
    });
    timer.Start(250);
    frame->Raise();
    Pump(200);
    wxUIActionSimulator().Char('P', wxMOD_CONTROL);
    EXPECT_TRUE(PumpUntil([&] { return modal.closed > 0; }, 20000));
    timer.Stop();

    ASSERT_EQ(modal.shown.size(), 1u);
    EXPECT_EQ(modal.shown[0], wxS("wxGtkPrintDialog"));
    ASSERT_TRUE(during.IsOk());
    // the dialog covered part of the screen
    ASSERT_EQ(during.GetSize(), before.GetSize());
    EXPECT_NE(memcmp(during.GetData(), before.GetData(), before.GetWidth() * before.GetHeight() * 3), 0);
    EXPECT_TRUE(SaveScreenshot(during, wxS("print_dialog.png")));
    Pump(300);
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
    Pump(300);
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

    wxPrintPreviewBase* pages = bar->GetPrintPreview();
    EXPECT_EQ(pages->GetCurrentPage(), 1);
    EXPECT_GE(pages->GetMaxPage(), 2);
    Click(bar->FindWindow(wxID_PREVIEW_NEXT));
    EXPECT_TRUE(PumpUntil([&] { return pages->GetCurrentPage() == 2; }));
    // the page itself shows rows, not just the bar around a blank sheet
    Pump(300);
    const wxImage canvas = CaptureWindow(pages->GetCanvas(), true);
    ASSERT_TRUE(canvas.IsOk());
    const wxSize size = canvas.GetSize();
    EXPECT_LT(DarkestGrey(canvas, wxRect(size.x * 3 / 10, size.y / 5, size.x * 3 / 10, size.y / 5)), 128);
    EXPECT_TRUE(SaveWindowScreenshot(preview, wxS("print_preview_page2.png")));

    Click(close);
    EXPECT_TRUE(PumpUntil([] { return FindPreview() == nullptr; }));
    EXPECT_FALSE(frame->IsInPrintPreview());
    EXPECT_EQ(BarsShown(), bars);
    EXPECT_TRUE(frame->IsEnabled());
    EXPECT_TRUE(RecordingHost::Messages().empty());
}

TEST_F(PrintWindowTest, EscapeClosesThePreviewBackToTheFrame)
{
    const std::vector<bool> bars = BarsShown();
    EXPECT_TRUE(frame->ProcessCommand(wxID_PREVIEW));
    CListPreviewFrame* preview = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (preview = FindPreview()) != nullptr && preview->IsShownOnScreen(); }));
    Pump(300);
    EXPECT_TRUE(frame->IsInPrintPreview());
    // the key reaches the preview as it does after a click on its page
    preview->Raise();
    wxPreviewControlBar* bar = preview->GetControlBar();
    ASSERT_TRUE(bar);
    bar->GetPrintPreview()->GetCanvas()->SetFocus();
    Pump(200);

    wxUIActionSimulator().Char(WXK_ESCAPE);
    EXPECT_TRUE(PumpUntil([] { return FindPreview() == nullptr; }));
    EXPECT_FALSE(frame->IsInPrintPreview());
    EXPECT_EQ(BarsShown(), bars);
    EXPECT_TRUE(frame->IsEnabled());
    EXPECT_TRUE(RecordingHost::Messages().empty());
}
