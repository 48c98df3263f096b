// The help book in wx's help viewer: Help, Hot Keys and F1 of the windows open their pages.
#include "app/AboutDlg.h"
#include "app/PasswordDlg.h"
#include "app/SettingsDlg.h"
#include "app/SettingsPages.h"
#include "controls/ImageButton.h"
#include "document/HelpTopics.h"
#include "editors/SubmitDlg.h"
#include "base/ProgramDir.h"
#include "controls/ImagePreview.h"
#include "controls/WebBrowser2.h"
#include "mainwnd/CollectibleBrowserBar.h"
#include "mainwnd/CommandIds.h"
#include "controls/HelpBook.h"
#include "mainwnd/TamMainFrame.h"
#include "mainwnd/TamView.h"
#include "mainwnd/TamViewFilter.h"
#include "mainwnd/ViewPane.h"
#include "tests/common/TestUtil.h"
#include "tests/gui/DialogAnswers.h"
#include "tests/gui/GuiTest.h"
#include "tests/gui/WindowManager.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/odcombo.h>
#include <wx/treectrl.h>

#include <functional>

using namespace vr;
using namespace vrtest;

namespace {

class HelpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // the book of the build tree in a program folder of the test's own
        wxArrayString files;
        wxDir::GetAllFiles(BinDir() + wxS("Help"), &files);
        ASSERT_GT(files.size(), 3u);
        ASSERT_TRUE(wxFileName::Mkdir(dir.File(wxS("Help")), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        for (const wxString& file : files)
            ASSERT_TRUE(wxCopyFile(file, dir.File(wxS("Help/")) + wxFileName(file).GetFullName()));
        SetProgramDirOverride(dir.Path());
        RecordingHost::Messages().clear();
        ASSERT_TRUE(StartPortable(dir.Path()));
        frame = ShownMainFrame();
        ASSERT_TRUE(frame);
        criticalsBefore = GtkCriticalCount();
    }
    void TearDown() override
    {
        // The help window lays out its lists without GTK complaining of too little room.
        EXPECT_EQ(GtkCriticalCount(), criticalsBefore);
        EXPECT_TRUE(CloseMainFrame());
        EndPortable();
    }

    void Command(int id)
    {
        EXPECT_TRUE(frame->IsCommandEnabled(id));
        wxCommandEvent event(wxEVT_MENU, id);
        EXPECT_TRUE(frame->ProcessWindowEvent(event));
    }
    static wxHtmlHelpFrame* HelpFrame()
    {
        wxHtmlHelpController* book = GetHelpBook();
        return book ? book->GetFrame() : nullptr;
    }
    // The file name of the page the help window shows, once it is on screen.
    static wxString ShownPage()
    {
        wxHtmlHelpFrame* help = HelpFrame();
        if (!help || !PumpUntilShown(help))
            return wxString();
        const wxString page = help->GetHelpWindow()->GetHtmlWindow()->GetOpenedPage();
        return page.AfterLast('/');
    }

    // The page F1 in the window opens; the help window is closed again.
    static wxString PageOfF1In(wxWindow* window)
    {
        wxKeyEvent f1(wxEVT_CHAR_HOOK);
        f1.m_keyCode = WXK_F1;
        f1.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(f1);
        const wxString page = ShownPage();
        CloseHelp();
        return page;
    }
    // Closes the help window as its close box does, until it has gone.
    static void CloseHelp()
    {
        if (wxWindow* help = HelpFrame()) {
            help->Close(true);
            EXPECT_TRUE(PumpUntilGone(help));
        }
        PumpUntilSettled();
    }

    TempDir dir;
    CTamMainFrame* frame = nullptr;
    int criticalsBefore = 0;
};

} // namespace

TEST_F(HelpTest, HelpAndHotKeysOpenTheirPagesInTheHelpWindow)
{
    EXPECT_EQ(GetHelpBook(), nullptr);
    Command(cmd::kHelp);
    EXPECT_TRUE(RecordingHost::Messages().empty());
    ASSERT_TRUE(HelpFrame());
    EXPECT_EQ(ShownPage(), wxS("Vandrel.htm"));
    // read as HTML, not shown as text: the page's title names the window
    EXPECT_EQ(HelpFrame()->GetTitle(), wxS("Vandrel Help: The main window"));
    HelpFrame()->SetSize(wxRect(50, 50, 900, 650));
    EXPECT_TRUE(SaveWindowScreenshot(HelpFrame(), wxS("help-main.png")));

    // the viewer read the contents and the index of the book
    wxHtmlHelpData* data = GetHelpBook()->GetHelpData();
    const wxHtmlHelpDataItems& contents = data->GetContentsArray();
    // the book itself, then its forty-six pages
    ASSERT_EQ(contents.size(), 47u);
    EXPECT_EQ(contents[0].name, wxS("Vandrel Help"));
    EXPECT_EQ(contents[0].level, 0);
    EXPECT_EQ(contents[1].name, wxS("The main window"));
    EXPECT_EQ(contents[1].page, wxS("Vandrel.htm"));
    EXPECT_EQ(contents[1].level, 1);
    EXPECT_EQ(contents[2].name, wxS("The collection tree"));
    EXPECT_EQ(contents[2].level, 2);
    for (const wxString& topic : GetHelpTopics()) {
        bool listed = false;
        for (size_t i = 0; i < contents.size(); ++i)
            listed = listed || contents[i].page == topic;
        EXPECT_TRUE(listed) << topic;
    }
    EXPECT_GT(data->GetIndexArray().size(), contents.size());

    Command(cmd::kHotKeys);
    EXPECT_EQ(ShownPage(), wxS("hot_keys.htm"));

    // a topic the book has no page for opens the contents at the book's first page
    ShowHelpTopic(wxS("no_such_page.htm"));
    EXPECT_EQ(ShownPage(), wxS("Vandrel.htm"));

    // closed by the user, it opens again
    CloseHelp();
    Command(cmd::kHelp);
    EXPECT_EQ(ShownPage(), wxS("Vandrel.htm"));

    // closing the program with the help window open takes the window along
    wxWindow* help = HelpFrame();
    EXPECT_TRUE(CloseMainFrame());
    EXPECT_EQ(GetHelpBook(), nullptr);
    EXPECT_TRUE(PumpUntil([help] { return !wxTopLevelWindows.Find(help); }));
}

TEST_F(HelpTest, EscapeClosesHotKeysFromItsPageAndItsContents)
{
    struct Case
    {
        const char* where;
        std::function<wxWindow*(wxHtmlHelpWindow&)> focus;
    };
    const Case cases[] = {
        {"the page", [](wxHtmlHelpWindow& help) -> wxWindow* { return help.GetHtmlWindow(); }},
        {"the contents", [](wxHtmlHelpWindow& help) -> wxWindow* { return help.GetTreeCtrl(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Command(cmd::kHotKeys);
        ASSERT_EQ(ShownPage(), wxS("hot_keys.htm"));
        wxWindow* target = c.focus(*HelpFrame()->GetHelpWindow());
        ASSERT_TRUE(target);
        ASSERT_TRUE(FocusOn(target));
        EXPECT_TRUE(Press(WXK_ESCAPE));
        EXPECT_TRUE(PumpUntil([] { return !HelpFrame() || !HelpFrame()->IsShown(); }));
    }
}

TEST_F(HelpTest, UnderAWindowManagerTheHelpWindowOpensOnTheScreen)
{
    WindowManager manager;
    if (!manager.Running())
        GTEST_SKIP() << "openbox could not be started on the display";
    const wxRect screen = wxDisplay(0u).GetClientArea();
    struct Case
    {
        const char* where;
        wxRect main;
    };
    // a main window low on the screen once put the help window partly below its edge
    const Case cases[] = {{"low and right", wxRect(screen.GetRight() - 700, screen.GetBottom() - 450, 690, 440)},
                          {"top left", wxRect(screen.x, screen.y, 500, 400)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        frame->SetSize(c.main);
        PumpUntilPlaced(frame);
        ShowHelpTopic(kHelpTopicMoveCollectible);
        ASSERT_TRUE(HelpFrame());
        ASSERT_TRUE(PumpUntilShown(HelpFrame()));
        PumpUntilPlaced(HelpFrame());
        const wxRect help = HelpFrame()->GetScreenRect();
        EXPECT_TRUE(screen.Contains(help)) << help.x << "," << help.y << " " << help.width << " x " << help.height;
        CloseHelp();
    }
}

TEST_F(HelpTest, F1InADialogOpensItsPage)
{
    CPasswordDlg dlg(frame, wxS("Open Collection"), wxS("Enter password"), wxS("Coins"), wxS("Owner"));
    dlg.Show();
    PumpUntilShown(&dlg);
    wxKeyEvent f1(wxEVT_CHAR_HOOK);
    f1.m_keyCode = WXK_F1;
    f1.SetEventObject(dlg.GetPasswordCtrl());
    dlg.GetPasswordCtrl()->GetEventHandler()->ProcessEvent(f1);
    EXPECT_EQ(ShownPage(), wxS("windows_password.htm"));
    CloseHelp();
    dlg.Hide();
    PumpUntilSettled();
}

TEST_F(HelpTest, F1InTheBrowserBarOpensItsPage)
{
    CCollectibleBrowserBar* bar = frame->GetCollectibleBrowserBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(PageOfF1In(bar->GetBrowser()), wxS("collectible_browser.htm"));
}

TEST_F(HelpTest, F1InTheFilterStripOpensItsPage)
{
    auto* strip = dynamic_cast<CTamViewFilter*>(frame->GetFilterView());
    ASSERT_TRUE(strip);
    EXPECT_EQ(PageOfF1In(strip->GetBrowser()), wxS("windows_filter_strip.htm"));
}

TEST_F(HelpTest, WithoutTheBookHelpSaysWhereItLooked)
{
    ASSERT_TRUE(wxFileName::Rmdir(dir.File(wxS("Help")), wxPATH_RMDIR_RECURSIVE));
    Command(cmd::kHelp);
    EXPECT_EQ(GetHelpBook(), nullptr);
    ASSERT_EQ(RecordingHost::Messages().size(), 1u);
    EXPECT_EQ(RecordingHost::Messages()[0],
              wxS("The help file cannot be opened:\n") + dir.File(wxS("Help/Vandrel.hhp")));
}

TEST_F(HelpTest, F1InTheLowerPaneOpensItsPage)
{
    CViewPane* pane = frame->GetMainView()->GetViewPane();
    ASSERT_TRUE(pane);
    EXPECT_EQ(PageOfF1In(pane->GetChooser()), wxS("windows_lower_pane.htm"));
    EXPECT_EQ(PageOfF1In(pane->GetPreview()), wxS("windows_lower_pane.htm"));
}

TEST_F(HelpTest, AboutOpensTheLanguagesPageOnItsTranslatorsTabElseTheStartPage)
{
    // shown modeless: from a modal box the help window holds the input until it is closed
    CAboutDlg about(frame);
    about.Show();
    ASSERT_TRUE(PumpUntilShown(&about));
    for (int tab : {CAboutDlg::kLanguagesTab, CAboutDlg::kCreditsTab, CAboutDlg::kGeneralTab}) {
        about.SelectTab(tab);
        EXPECT_EQ(PageOfF1In(&about), tab == CAboutDlg::kLanguagesTab ? wxS("inside_languages.htm") : wxS("Vandrel.htm"))
            << tab;
    }
    about.Hide();
}

TEST_F(HelpTest, F1InTheSubmitDialogOpensItsPage)
{
    // the dialog is not started: no run, no server
    CSubmitJob job;
    CSubmitDlg dlg(frame, job);
    dlg.Show();
    ASSERT_TRUE(PumpUntilShown(&dlg));
    EXPECT_EQ(PageOfF1In(dlg.GetLogList()), wxS("tool_synchronize.htm"));
    dlg.Cancel();
    PumpUntilSettled([&dlg] { return !dlg.IsShown(); });
}

TEST_F(HelpTest, F1AndHelpInTheSettingsDialogOpenTheShownPagesTopic)
{
    CSettingsDlg dlg(frame);
    dlg.Show();
    ASSERT_TRUE(PumpUntilShown(&dlg));
    wxTreeCtrl* tree = dlg.GetTree();
    int listed = 0;
    for (const SettingsPageRow& row : GetSettingsPageTable()) {
        if (!dlg.GetPage(row.index))
            continue;
        ++listed;
        SCOPED_TRACE(row.index);
        dlg.SelectPage(row.index);
        EXPECT_EQ(dlg.GetShownPage(), row.index);
        // F1 wherever the focus is in the dialog
        EXPECT_EQ(PageOfF1In(tree), wxString(row.helpTopic));
    }
    EXPECT_GE(listed, 5);
    // the Help button opens the same page as F1, and says so in its tip
    EXPECT_EQ(dlg.GetHelpButton()->GetToolTipText(), wxS("Open help window (F1)"));
    dlg.SelectPage(2);
    dlg.GetHelpButton()->Click();
    EXPECT_EQ(ShownPage(), wxS("settings_collectible.htm"));
    CloseHelp();
    // with no page selected, the dialog's own page
    tree->Unselect();
    ASSERT_FALSE(tree->GetSelection().IsOk());
    EXPECT_EQ(PageOfF1In(tree), wxS("settings.htm"));
    dlg.Hide();
    PumpUntilSettled();
}
