// The program with the German language file it ships: chosen from the language menu, the menu
// bar, the list's column titles, the message pane and the main bar speak German as the window
// shows them, and English comes back.
#include "document/TamDocCore.h"
#include "kinds/Coin.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/EnhancedListCtrlHeader.h"
#include "mainwnd/FilteredCollectionList.h"
#include "mainwnd/SummaryBar.h"
#include "mainwnd/TamMainFrame.h"
#include "mainwnd/TamView.h"
#include "model/CollectionData.h"
#include "model/Container.h"
#include "app/TamDoc.h"
#include "tests/common/TestUtil.h"
#include "tests/gui/GuiTest.h"
#include "tests/gui/ProgramTest.h"

#include <gtest/gtest.h>
#include <wx/aui/framemanager.h>
#include <wx/dcclient.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>

#include <algorithm>

using namespace vr;
using namespace vrtest;

namespace {

class GermanInterfaceTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        wxFileName::Mkdir(dir.Path() + wxS("Lng"), 0700);
        ASSERT_TRUE(wxCopyFile(BinDir() + wxS("Lng/German.lng"), dir.Path() + wxS("Lng/German.lng")));
        ASSERT_NO_FATAL_FAILURE(StartProgram({}, wxRect(0, 0, 1100, 760)));
        CCollectionData& collection = doc->GetCollection();
        auto* coin = new CCoin;
        coin->SetTitleText(wxS("Taler"));
        coin->SetCountry(wxS("Austria"));
        coin->SetYear(1780);
        collection.GetRootContainer()->AddItem(coin);
        ASSERT_NO_FATAL_FAILURE(SaveAndReopen(wxS("coins.tam")));
        PumpUntilSettled();
    }

    std::vector<wxString> ColumnTitles() const
    {
        const CEnhancedListCtrlHeader* header = frame->GetMainView()->GetList()->GetHeader();
        std::vector<wxString> titles;
        for (int i = 0; i < header->GetItemCount(); ++i)
            titles.push_back(header->GetItemText(i));
        return titles;
    }
    static bool Has(const std::vector<wxString>& texts, const wxString& text)
    {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

} // namespace

TEST_F(GermanInterfaceTest, ChoosingGermanFromTheLanguageMenu)
{
    const int germanItem = cmd::WxIdOf(61001);
    wxMenuItem* item = frame->GetMenuBar()->FindItem(germanItem);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->GetItemLabelText(), wxS("German"));
    EXPECT_EQ(frame->GetMenuBar()->GetMenuLabel(0), wxS("&File"));
    ASSERT_TRUE(Has(ColumnTitles(), wxS("Country")));

    ASSERT_TRUE(frame->ProcessCommand(germanItem));
    ASSERT_TRUE(PumpUntil([this] { return frame->GetMenuBar()->GetMenuLabel(0) == wxS("&Datei"); }));
    wxMenuBar* bar = frame->GetMenuBar();
    const wxString captions[] = {wxS("&Datei"), wxS("&Sammlung"), wxS("E&xtras"), wxS("&Ansicht"), wxS("&Hilfe")};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(bar->GetMenuLabel(i), captions[i]);
    EXPECT_EQ(bar->FindItem(wxID_NEW)->GetItemLabel(), wxS("&Neu...\tCtrl+N"));
    EXPECT_EQ(bar->FindItem(cmd::WxIdOf(command::kNewCoin))->GetItemLabel(), U8("&Neue Münze...\tCtrl+1"));
    EXPECT_TRUE(bar->FindItem(germanItem)->IsChecked());

    // the coins' columns as the header shows them
    PumpUntilSettled([this] { return Has(ColumnTitles(), wxS("Land")); });
    const std::vector<wxString> titles = ColumnTitles();
    for (const char* german : {"Land", "Währung", "Jahr", "Nennwert"})
        EXPECT_TRUE(Has(titles, U8(german))) << german;
    EXPECT_FALSE(Has(titles, wxS("Country")));

    // the prompt of a highlighted item in the message pane
    wxMenuEvent highlight(wxEVT_MENU_HIGHLIGHT, wxID_NEW, bar->GetMenu(0));
    frame->ProcessWindowEvent(highlight);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), wxS("Eine neue Sammlung anlegen"));

    // the main bar's German labels fit under their buttons, none cut short
    CMainBar* mainBar = frame->GetMainBar();
    ASSERT_TRUE(mainBar);
    wxClientDC dc(mainBar);
    dc.SetFont(mainBar->GetSmallBoldFont(false));
    const int width = mainBar->GetClientSize().x;
    for (int button : {CMainBar::kOpen, CMainBar::kSave, CMainBar::kSettings, CMainBar::kHelp, CMainBar::kExit}) {
        const wxString label = mainBar->GetButtonLabel(button);
        EXPECT_LE(dc.GetTextExtent(label).x, CMainBar::LabelRect(button, width).width) << label;
    }

    // the picture of the German window with its File menu open, to look at
    frame->Raise();
    PumpUntilSettled();
    bool menuOpen = false;
    wxMenu* opened = nullptr;
    frame->Bind(wxEVT_MENU_OPEN, [&menuOpen, &opened](wxMenuEvent& event) {
        menuOpen = true;
        opened = event.GetMenu();
        event.Skip();
    });
    frame->Bind(wxEVT_MENU_CLOSE, [&menuOpen](wxMenuEvent& event) {
        menuOpen = false;
        event.Skip();
    });
    wxUIActionSimulator sim;
    const wxRect rect = frame->GetScreenRect();
    sim.MouseMove(rect.x + 20, bar->GetScreenPosition().y + 10);
    sim.MouseClick();
    EXPECT_TRUE(PumpUntil([&menuOpen] { return menuOpen; }));
    EXPECT_TRUE(PumpUntil([&opened] { return opened && MenuPainted(*opened); }));
    EXPECT_TRUE(SaveScreenshot(CaptureScreen(rect), wxS("german-interface.png")));
    sim.Char(WXK_ESCAPE);
    if (!PumpUntil([&menuOpen] { return !menuOpen; }, 1000)) {
        sim.MouseMove(rect.x + rect.width / 2, rect.y + rect.height / 2);
        sim.MouseClick();
    }
    EXPECT_TRUE(PumpUntil([&menuOpen] { return !menuOpen; }));

    // back to English
    EXPECT_TRUE(frame->ProcessCommand(cmd::kViewLanguageDefault));
    ASSERT_TRUE(PumpUntil([this] { return frame->GetMenuBar()->GetMenuLabel(0) == wxS("&File"); }));
    EXPECT_TRUE(Has(ColumnTitles(), wxS("Country")));
    EXPECT_EQ(frame->GetMainBar()->GetButtonLabel(CMainBar::kSettings), wxS("Settings"));
}

TEST_F(GermanInterfaceTest, TheDockingBarsAreCaptionedInTheChosenLanguage)
{
    wxAuiManager& dock = frame->GetDockManager();
    wxWindow* tree = frame->GetTreeBar();
    wxWindow* browser = frame->GetBrowserBar();
    const auto caption = [&dock](wxWindow* bar) { return dock.GetPane(bar).caption; };
    ASSERT_TRUE(dock.GetPane(tree).IsShown());
    ASSERT_TRUE(dock.GetPane(browser).IsShown());
    CFilteredCollectionList* list = frame->GetMainView()->GetList();
    // nothing chosen: the browser bar is captioned with its own name
    list->ClearSelection();
    doc->UpdateViews(UpdateHint::SelectionMoved);
    ASSERT_TRUE(PumpUntil([&] { return caption(browser) == wxS("Collectible Browser"); }));
    EXPECT_EQ(caption(tree), wxS("Collection Tree"));

    ASSERT_TRUE(frame->ProcessCommand(cmd::WxIdOf(61001)));
    ASSERT_TRUE(PumpUntil([this] { return frame->GetMenuBar()->GetMenuLabel(0) == wxS("&Datei"); }));
    EXPECT_EQ(caption(tree), wxS("Sammlungsbaum"));
    EXPECT_EQ(caption(browser), U8("Sammlungsstück-Browser"));
    EXPECT_TRUE(SaveWindowScreenshot(frame, wxS("german-docking-bars.png")));

    EXPECT_TRUE(frame->ProcessCommand(cmd::kViewLanguageDefault));
    ASSERT_TRUE(PumpUntil([this] { return frame->GetMenuBar()->GetMenuLabel(0) == wxS("&File"); }));
    EXPECT_EQ(caption(tree), wxS("Collection Tree"));
    EXPECT_EQ(caption(browser), wxS("Collectible Browser"));
}

TEST_F(GermanInterfaceTest, TheMainBarsSummaryLinesFollowTheLanguageSwitch)
{
    CMainBar* summary = frame->GetMainBar();
    CFilteredCollectionList* list = frame->GetMainView()->GetList();
    frame->SetSize(wxSize(1250, 760));
    ASSERT_TRUE(PumpUntil([summary] { return summary->GetClientSize().x >= 500; }));
    list->SelectRow(0);
    ASSERT_TRUE(PumpUntil([summary] { return summary->HasInfoLines(); }));
    const auto lineStarting = [summary](const wxString& caption) {
        const std::vector<wxString>& lines = summary->GetInfoLines();
        return std::any_of(lines.begin(), lines.end(), [&](const wxString& line) { return line.StartsWith(caption); });
    };
    ASSERT_TRUE(lineStarting(wxS("Income date: ")));

    // the same coin stays chosen: its lines change language with the window
    ASSERT_TRUE(frame->ProcessCommand(cmd::WxIdOf(61001)));
    ASSERT_TRUE(PumpUntil([this] { return frame->GetMenuBar()->GetMenuLabel(0) == wxS("&Datei"); }));
    EXPECT_TRUE(PumpUntil([&] { return lineStarting(wxS("Erwerbsdatum: ")); }));
    EXPECT_FALSE(lineStarting(wxS("Income date")));
    EXPECT_EQ(list->GetFirstSelectedRow(), 0);

    EXPECT_TRUE(frame->ProcessCommand(cmd::kViewLanguageDefault));
    EXPECT_TRUE(PumpUntil([&] { return lineStarting(wxS("Income date: ")); }));
}
