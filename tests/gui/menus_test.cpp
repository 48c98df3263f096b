/*
 * Runs the whole program with its real main frame and checks menus, toolbar, status bar, progress,
 * language switching and outside programs. Most tests write the files they need into the fixture's
 * folder, call Start, send a command or simulated input, and then look at the windows, the
 * settings, the recorded messages and the opened addresses. The message list, the program folder,
 * the URL launcher and the interface language belong to the whole process, so the fixture resets
 * them around each test. Menu states are brought up to date with UpdateWindowUI before they are
 * read, and a menu bar is fetched again after whatever rebuilds it. The toolbar layout and two of
 * the calculator tests need no running program.
 */
#include "model/CollectionData.h"
#include "model/Container.h"
#include "app/NewCollectionDlg.h"
#include "app/TamDoc.h"
#include "app/DesktopLauncher.h"
#include "app/TamDocManager.h"
#include "mainwnd/UpdateHintObject.h"
#include "base/LangString.h"
#include "base/ProgramDir.h"
#include "base/SettingsStore.h"
#include "base/UrlLauncher.h"
#include "base/VersionInfo.h"
#include "controls/ImageButton.h"
#include "controls/ThinSplitterWnd.h"
#include "document/CommandTable.h"
#include "document/TamDocCore.h"
#include "editors/ContainerDlg.h"
#include "editors/MoveToContainerDlg.h"
#include "mainwnd/CollectionTreeBar.h"
#include "mainwnd/CollectionTreeCtrl.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/EnhancedListCtrlHeader.h"
#include "mainwnd/FilteredCollectionList.h"
#include "mainwnd/MainStatusBar.h"
#include "mainwnd/TamMainFrame.h"
#include "mainwnd/TamView.h"
#include "mainwnd/ToolbarLayout.h"
#include "mainwnd/WindowSettings.h"
#include "tests/common/DesktopFakes.h"
#include "tests/common/TestUtil.h"
#include "tests/gui/DialogAnswers.h"
#include "tests/gui/GuiTest.h"
#include "tests/gui/PopupMenus.h"
#include "tests/gui/ProgramTest.h"

#include <gtest/gtest.h>
#include <wx/log.h>
#include <wx/textdlg.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/process.h>
#include <wx/testing.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <memory>

#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>

using namespace vr;
using namespace vrtest;

namespace {

// Copies what is on the screen inside `rect`, in screen coordinates, so the window has to be in
// front and painted before the call.
bool SaveScreen(const wxRect& rect, const wxString& name) { return SaveScreenshot(CaptureScreen(rect), name); }

// Each test starts the program in portable mode in a program folder of its own.
class MenuTest : public ::testing::Test
{
protected:
    // The folder is set before Start, which opens the program there. The message list is static
    // and may still hold the messages of the test before.
    void SetUp() override
    {
        SetProgramDirOverride(dir.Path());
        RecordingHost::Messages().clear();
    }
    // The frame goes first, while the folder and the launcher it uses still exist; then the
    // pointer to the member `launcher` is taken back before that member is destroyed. This also
    // runs after tests that never called Start, so CloseMainFrame has to report success without a
    // frame.
    void TearDown() override
    {
        Close();
        SetUrlLauncher(nullptr);
        SetInterfaceLanguage(wxString());
        EndPortable();
    }

    // The program with `more` on its command line (a file to open).
    CTamMainFrame* Start(const std::vector<wxString>& more = {})
    {
        // The checks here are EXPECT because a gtest ASSERT needs a function that returns nothing.
        // The callers assert the returned frame before they use it.
        EXPECT_TRUE(StartPortable(dir.Path(), more));
        CTamMainFrame* frame = ShownMainFrame();
        EXPECT_TRUE(frame);
        PumpUntilSettled();
        // Set once the program is up, so the recorder sees what the commands of the test open.
        SetUrlLauncher(&launcher);
        if (frame)
            frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        return frame;
    }

    void Close() { EXPECT_TRUE(CloseMainFrame()); }

    // A reference to the shared list: clearing it between two steps of a test clears what the
    // program's host has recorded.
    static std::vector<wxString>& Messages() { return RecordingHost::Messages(); }

    TempDir dir;
    RecordingLauncher launcher;
};

} // namespace

TEST_F(MenuTest, MenuBarOfACoinCollection)
{
    CTamMainFrame* frame = Start();
    ASSERT_TRUE(frame);
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_TRUE(bar);
    // Asserted because the loop below reads the titles by position; with fewer menus it would ask
    // for one that isn't there.
    ASSERT_EQ(bar->GetMenuCount(), 5u);
    const wxString titles[] = {wxS("&File"), wxS("&Collection"), wxS("&Tools"), wxS("&View"), wxS("&Help")};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(bar->GetMenuLabel(i), titles[i]);
    const wxMenuItem* first = bar->GetMenu(1)->FindItemByPosition(0);
    EXPECT_EQ(first->GetId(), cmd::WxIdOf(32790));
    EXPECT_EQ(first->GetItemLabel(), wxS("New &Coin...\tCtrl+1"));
    EXPECT_EQ(first->GetHelp(), wxS("Add a new coin"));
    // The first list must be absent from the menus of a coin collection and the second present.
    // They are program command numbers, turned into wx ids for the lookup.
    for (int id : {32774, 32944, 32957, 32936, 32952, 32956})
        EXPECT_FALSE(bar->FindItem(cmd::WxIdOf(id))) << id;
    for (int id : {57600, 57665, 32796, 32915, 59392, 32777, 57664})
        EXPECT_TRUE(bar->FindItem(cmd::WxIdOf(id))) << id;
    // Every item's wx id names its program command.
    EXPECT_EQ(cmd::ProgramIdOf(cmd::WxIdOf(61001)), 61001);
    // The two numberings partly agree: 27300 and 32100 are the same in both, while wxID_FILE3
    // stands for 57616. Code that mixes them works for some commands and fails for others, so ids
    // are converted at the border.
    EXPECT_EQ(cmd::ProgramIdOf(wxID_FILE3), 57616);
    EXPECT_EQ(cmd::WxIdOf(27300), 27300);
    EXPECT_EQ(cmd::WxIdOf(32100), 32100);
    EXPECT_TRUE(bar->FindItem(cmd::kViewToolbar)->IsCheckable());
    EXPECT_FALSE(bar->FindItem(cmd::kCalculator)->IsCheckable());
}

TEST_F(MenuTest, CommandsWithoutAHandlerAreDisabled)
{
    CTamMainFrame* frame = Start();
    ASSERT_TRUE(frame);
    wxMenuBar* bar = frame->GetMenuBar();
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    // The states of a new, unchanged collection with no coin in it. Save is off because nothing
    // changed, and the recent-file entry is off because the list is empty; with two files in the
    // settings the recent-file test finds it on.
    const std::pair<int, bool> cases[] = {
        {wxID_NEW, true},          {wxID_OPEN, true},         {wxID_SAVEAS, true},
        {wxID_SAVE, false},        {wxID_PRINT, true},        {wxID_PREVIEW, true},
        {wxID_PRINT_SETUP, true},  {cmd::kPageSetup, true},   {wxID_EXIT, true},
        {wxID_ABOUT, true},        {cmd::kSaveView, false},   {cmd::kFind, true},
        {cmd::kOptions, true},     {cmd::kSettings, true},    {cmd::kViewFullScreen, true},
        {cmd::kViewImageBar, true}, {cmd::kViewListFilter, true}, {cmd::kDatesCalculator, false},
        {cmd::kCalculator, true},  {cmd::kHelp, true},        {cmd::kHotKeys, true},
        {cmd::kWebSite, true},     {cmd::kForum, true},       {cmd::kCheckNewVersion, true},
        {cmd::kViewToolbar, true}, {cmd::kViewStatusBar, true}, {cmd::kViewInfoBar, true},
        {cmd::kViewMainBar, true}, {cmd::kViewCollectionTree, true}, {cmd::kViewLanguageDefault, true},
        {cmd::kExport, false},     {cmd::kImport, true},      {cmd::kEdit, false},
        {cmd::WxIdOf(32790), true}, {cmd::WxIdOf(32793), false}, {cmd::kRecentFile, false},
    };
    for (const auto& [id, enabled] : cases) {
        // The item must exist first: wx answers false for an unknown id, so a missing item would
        // pass as a disabled one.
        ASSERT_TRUE(bar->FindItem(id)) << cmd::ProgramIdOf(id);
        // Two sources are compared. The menu item keeps the state that the last UI update gave it,
        // while IsCommandEnabled asks for the state of this moment.
        EXPECT_EQ(bar->IsEnabled(id), enabled) << cmd::ProgramIdOf(id);
        EXPECT_EQ(frame->IsCommandEnabled(id), enabled) << cmd::ProgramIdOf(id);
    }
    // no menu shows the web account's item commands; without a selection neither runs
    EXPECT_FALSE(frame->IsCommandEnabled(cmd::WxIdOf(command::kGetInfoFromWeb)));
    EXPECT_FALSE(frame->IsCommandEnabled(cmd::WxIdOf(command::kSubmit)));
    // The toolbar follows the same rule.
    wxToolBar* tools = frame->GetMainToolBar();
    EXPECT_TRUE(tools->GetToolEnabled(cmd::kFind));
    EXPECT_TRUE(tools->GetToolEnabled(cmd::kSettings));
    EXPECT_TRUE(tools->GetToolEnabled(wxID_PRINT));
    // Checked for the same reason as the menu items: a button that isn't there also counts as not
    // enabled.
    ASSERT_TRUE(tools->FindById(cmd::kSaveView));
    EXPECT_FALSE(tools->GetToolEnabled(cmd::kSaveView));
    EXPECT_TRUE(tools->GetToolEnabled(cmd::kHelp));
    EXPECT_TRUE(tools->GetToolEnabled(wxID_NEW));
    // Windows of the frame that ask for their own state are not commands: they stay enabled.
    EXPECT_TRUE(frame->GetTreeBar()->IsEnabled());
    EXPECT_TRUE(frame->GetInfoBar()->IsEnabled());

    // A disabled command does not run, also when it comes from a key: Save is off until the
    // collection changes.
    wxCommandEvent save(wxEVT_MENU, wxID_SAVE);
    // The event is sent straight to the frame, past the menu item and its grey state. False means
    // that no handler took it.
    EXPECT_FALSE(frame->ProcessWindowEvent(save));
    EXPECT_TRUE(Messages().empty());
    App().GetDocument()->Modify(true);
    // True at once after Modify, whereas the menu item needs the update on the next line before it
    // shows the change.
    EXPECT_TRUE(frame->IsCommandEnabled(wxID_SAVE));
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(bar->IsEnabled(wxID_SAVE));
    // The change is taken back so that closing the frame has no unsaved collection to ask about.
    App().GetDocument()->Modify(false);
}

// Commands whose window is not built yet: none now. A command added to the table before its
// window stays disabled, listed here, until its window registers or binds its handler.
const std::vector<int> kCommandsWaitingForTheirWindow = {};
// Entries that are never run: the "None" items standing in for an empty generated sub-menu, and
// the editing keys a focused text field answers for itself.
const int kCommandsNeverRun[] = {command::kViewUsingNone, command::kPluginsNone, command::kCopy,
                                 command::kCut,           command::kPaste,       command::kUndo};

// Compares the command table with the handlers the running program has registered. A command added
// to the table without a handler fails here under its name, unless it is entered in one of the two
// lists above.
TEST_F(MenuTest, EveryCommandHasAHandlerButThoseWaitingForTheirWindow)
{
    CTamMainFrame* frame = Start();
    ASSERT_TRUE(frame);
    std::vector<int> expected(std::begin(kCommandsWaitingForTheirWindow), std::end(kCommandsWaitingForTheirWindow));
    expected.insert(expected.end(), std::begin(kCommandsNeverRun), std::end(kCommandsNeverRun));
    // Both lists are sorted because the order in which commands are listed or registered doesn't
    // matter, just the set.
    std::sort(expected.begin(), expected.end());
    std::vector<int> missing = CommandsWithoutHandler();
    std::sort(missing.begin(), missing.end());
    std::vector<std::string> names;
    for (int id : missing)
        names.push_back(FindCommand(id)->name);
    EXPECT_EQ(missing, expected) << "without a handler: " << ::testing::PrintToString(names);
    // and none of them can run
    for (int id : expected)
        EXPECT_FALSE(frame->IsCommandEnabled(cmd::WxIdOf(id))) << FindCommand(id)->name;
    // the toolbar's buttons are commands of the table
    wxToolBar* tools = frame->GetMainToolBar();
    ASSERT_TRUE(tools);
    // Separators are tools too, but have no command, so they are passed over.
    for (size_t i = 0; i < tools->GetToolsCount(); ++i) {
        const wxToolBarToolBase* tool = tools->GetToolByPos(static_cast<int>(i));
        if (!tool->IsSeparator())
            EXPECT_TRUE(FindCommand(cmd::ProgramIdOf(tool->GetId()))) << tool->GetId();
    }
}

TEST_F(MenuTest, ViewCommandsShowAndHideTheBars)
{
    CTamMainFrame* frame = Start();
    ASSERT_TRUE(frame);
    wxMenuBar* bar = frame->GetMenuBar();
    // IsChecked reads the mark stored in the item, so the update handlers have to run first;
    // without that the lambda would return the mark from before the command.
    auto checked = [frame, bar](int id) {
        frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        return bar->IsChecked(id);
    };

    // The information and summary bars store the shown state as the window style bit.
    const std::pair<int, const wxChar*> stored[] = {{cmd::kViewInfoBar, wxS("InfoBar")},
                                                    {cmd::kViewMainBar, wxS("MainBar")}};
    // Each bar starts visible, is hidden and shown again, and its setting follows as 0 and then
    // 268435456, which is 2 to the power of 28. The default of -1 tells a missing key from a
    // stored 0.
    for (const auto& [id, key] : stored) {
        wxWindow* window = id == cmd::kViewInfoBar ? frame->GetInfoBar() : frame->GetSummaryBar();
        EXPECT_TRUE(checked(id));
        EXPECT_TRUE(frame->ProcessCommand(id));
        EXPECT_FALSE(window->IsShown());
        EXPECT_EQ(GetSettingInt(wxS("Settings"), key, -1), 0);
        EXPECT_FALSE(checked(id));
        EXPECT_TRUE(frame->ProcessCommand(id));
        EXPECT_TRUE(window->IsShown());
        EXPECT_EQ(GetSettingInt(wxS("Settings"), key, -1), 268435456);
        EXPECT_TRUE(checked(id));
    }

    EXPECT_TRUE(frame->ProcessCommand(cmd::kViewCollectionTree));
    // The tree bar is a pane of the dock manager, which decides whether it shows, so the pane is
    // asked and not the window.
    EXPECT_FALSE(frame->GetDockManager().GetPane(frame->GetTreeBar()).IsShown());
    EXPECT_FALSE(checked(cmd::kViewCollectionTree));
    EXPECT_TRUE(frame->ProcessCommand(cmd::kViewCollectionTree));
    EXPECT_TRUE(frame->GetDockManager().GetPane(frame->GetTreeBar()).IsShown());

    // Taken with the toolbar and the status bar both visible. The frame's client area leaves them
    // out, so hiding both must make it higher once the layout has settled.
    const int clientHeight = frame->GetClientSize().y;
    EXPECT_TRUE(frame->ProcessCommand(cmd::kViewToolbar));
    EXPECT_FALSE(frame->GetToolBar()->IsShown());
    EXPECT_FALSE(checked(cmd::kViewToolbar));
    EXPECT_TRUE(frame->ProcessCommand(cmd::kViewStatusBar));
    EXPECT_FALSE(frame->GetStatusBar()->IsShown());
    EXPECT_FALSE(checked(cmd::kViewStatusBar));
    PumpUntilSettled();
    EXPECT_GT(frame->GetClientSize().y, clientHeight);
    EXPECT_TRUE(frame->ProcessCommand(cmd::kViewToolbar));
    EXPECT_TRUE(frame->ProcessCommand(cmd::kViewStatusBar));
    EXPECT_TRUE(checked(cmd::kViewToolbar));
    EXPECT_TRUE(checked(cmd::kViewStatusBar));
}

TEST_F(MenuTest, OpenSaveAndSaveAsThroughTheMenu)
{
    // A file that is no collection is reported, nothing changes, and the recent-file list gains
    // nothing.
    const wxString coins = dir.File(wxS("coins.tam"));
    // The length is given so that the file holds exactly one byte, far too little for a header.
    ASSERT_TRUE(WriteFile(coins, std::string("\x0d", 1)));
    CTamMainFrame* frame = Start();
    ASSERT_TRUE(frame);
    CTamDoc* doc = App().GetDocument();
    wxFileHistory* history = App().GetDocManager()->GetFileHistory();

    // The chooser isn't shown: it is answered with `coins`. The failed read must leave the same
    // document object, an empty history and the old title.
    wxTEST_DIALOG(frame->ProcessCommand(wxID_OPEN), ExpectFileChoice(coins));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], wxS("Unable to open specified file.\n\n") + coins +
                                 wxS("\n\nThe file ends inside its header: it is cut short or damaged."));
    EXPECT_EQ(App().GetDocument(), doc);
    EXPECT_EQ(history->GetCount(), 0u);
    EXPECT_EQ(frame->GetTitle(), wxS("Untitled - Vandrel"));

    // Cancelling the file chooser does nothing.
    Messages().clear();
    wxTEST_DIALOG(frame->ProcessCommand(wxID_OPEN), ExpectFileChoice(coins, wxID_CANCEL));
    EXPECT_TRUE(Messages().empty());

    // Save of a collection that was never saved asks for the file, as Save As does; the name
    // proposed is the collection's title up to its first blank, then the file's own name.
    doc->GetCollection().GetFirstContainer()->SetName(wxS("Coins#2 of the world"));
    int saved = 0;
    // Save comes first and writes new0.tam; from then on the document has a file and Save would no
    // longer ask, so the second round uses Save As and writes new1.tam.
    for (int command : {static_cast<int>(wxID_SAVE), static_cast<int>(wxID_SAVEAS)}) {
        const wxString target = dir.File(wxString::Format(wxS("new%d.tam"), saved));
        Messages().clear();
        // Save is disabled for an unchanged collection, so without this the command would be
        // refused and no chooser would appear.
        doc->Modify(true);
        doc->UpdateViews(UpdateHint::ContainerChanged); // re-titled
        frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        wxString proposed;
        wxTEST_DIALOG(frame->ProcessCommand(command), ExpectFileChoice(target, wxID_OK, &proposed));
        // In the first round the name "Coins#2 of the world" gives Coins.tam, cut before the "#".
        // In the second the document already has the file new0.tam, and that name is proposed.
        EXPECT_EQ(proposed, saved == 0 ? wxString(wxS("Coins.tam")) : wxString(wxS("new0.tam"))) << command;
        ++saved;
        EXPECT_TRUE(Messages().empty()) << command;
        EXPECT_FALSE(doc->IsModified()) << command;
        EXPECT_TRUE(wxFileName::FileExists(target)) << command;
        // Each target is a new name, so the history grows by one a round: 1, then 2.
        EXPECT_EQ(history->GetCount(), static_cast<size_t>(saved)) << command;
        EXPECT_EQ(doc->GetFilename(), target) << command;
    }
    doc->Modify(false);

    // New refills the one document.
    Messages().clear();
    bool processed = false;
    // The dialog macro is a statement without a value, so the result of the command is carried out
    // in a variable.
    wxTEST_DIALOG(processed = frame->ProcessCommand(wxID_NEW), wxExpectDismissableModal<CNewCollectionDlg>(wxID_OK));
    EXPECT_TRUE(processed);
    // The same object as before: New empties and fills the one document, and pointers to it stay
    // good.
    EXPECT_EQ(App().GetDocument(), doc);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(MenuTest, RecentFilesThroughTheMenu)
{
    const wxString coins = dir.File(wxS("coins.tam"));
    ASSERT_TRUE(WriteFile(coins, std::string("\x0d", 1)));
    const wxString gone = dir.File(wxS("gone.tam"));
    // Written before Start, because the recent files are read from the settings when the program
    // opens. coins.tam exists, though it holds no collection; gone.tam is never created.
    ASSERT_TRUE(WriteFile(dir.File(wxS("settings.ini")), "[Recent File List]\nFile1=" + coins.utf8_string() +
                                                             "\nFile2=" + gone.utf8_string() + "\n"));
    CTamMainFrame* frame = Start();
    ASSERT_TRUE(frame);
    wxMenuBar* bar = frame->GetMenuBar();
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    wxMenuItem* recent = bar->FindItem(cmd::kRecentFile);
    ASSERT_TRUE(recent && recent->GetSubMenu());
    EXPECT_TRUE(recent->IsEnabled());
    EXPECT_EQ(recent->GetSubMenu()->GetMenuItemCount(), 2u);
    EXPECT_TRUE(bar->IsEnabled(wxID_FILE1));
    EXPECT_EQ(frame->GetMessageString(wxID_FILE2), wxS("Open this collection"));

    // An existing file that is no collection says so and stays in the list.
    EXPECT_TRUE(frame->ProcessCommand(wxID_FILE1));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].StartsWith(wxS("Unable to open specified file.\n\n")));
    wxFileHistory* history = App().GetDocManager()->GetFileHistory();
    // The list still has both entries: failing to read an existing file is no reason to drop it.
    EXPECT_EQ(history->GetCount(), 2u);

    // A file that is gone leaves the list, and the settings with it.
    EXPECT_TRUE(frame->ProcessCommand(wxID_FILE2));
    ASSERT_EQ(history->GetCount(), 1u);
    EXPECT_EQ(history->GetHistoryFile(0), coins);
    // The default "?" doesn't come back, so the key is still in the settings with an empty value.
    // A key that had been deleted would give "?".
    EXPECT_EQ(GetSettingString(wxS("Recent File List"), wxS("File2"), wxS("?")), wxString());
    // The submenu found earlier is shortened in place; removing one file doesn't replace the menu
    // bar.
    EXPECT_EQ(recent->GetSubMenu()->GetMenuItemCount(), 1u);

    // The menu that NewOrOpened rebuilds keeps the list.
    App().GetDocument()->UpdateViews(UpdateHint::NewOrOpened);
    // The hint has put a new menu bar in the frame, so `bar` and `recent` are not used from here
    // on and the item is looked up again.
    wxMenuItem* rebuilt = frame->GetMenuBar()->FindItem(cmd::kRecentFile);
    ASSERT_TRUE(rebuilt && rebuilt->GetSubMenu());
    EXPECT_EQ(rebuilt->GetSubMenu()->GetMenuItemCount(), 1u);
}

TEST_F(MenuTest, NamesWithAnAmpersandShowItInTheMenus)
{
    // a language file, a view template, a recent file and a custom collection's noun
    wxFileName::Mkdir(dir.Path() + wxS("Lng"), 0700);
    // The language file needs no entries: its name alone becomes the menu text.
    ASSERT_TRUE(WriteFile(dir.Path() + wxS("Lng/R&D.lng"), "[MenuItems]\n"));
    ASSERT_TRUE(wxFileName::Mkdir(dir.Path() + wxS("viewtemplates/collectible"), 0700, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(WriteFile(dir.Path() + wxS("viewtemplates/collectible/card.html"),
                          "<!--\n[English]\nTitle=Card & Coin\n-->\n<html><body>[title]</body></html>\n"));
    const wxString recent = dir.File(wxS("Salt & Pepper.tam"));
    ASSERT_TRUE(WriteFile(recent, std::string("\x0d", 1)));
    ASSERT_TRUE(WriteFile(dir.File(wxS("settings.ini")), "[Recent File List]\nFile1=" + recent.utf8_string() + "\n"));
    CTamMainFrame* frame = Start();
    ASSERT_TRUE(frame);
    CTamDoc* doc = App().GetDocument();
    doc->SetCollectionKind(kKindCustom);
    {
        // While `fields` lives, dialogs that come up are cancelled, and the new custom collection
        // has to be made all the same.
        CancelDialogs fields;
        ASSERT_TRUE(doc->OnNewDocument());
        PumpUntilSettled();
    }
    // The plural starts with a small letter here and with a capital in the menu: the expected text
    // is "Grüße & Co".
    doc->GetCollection().SetItemNounPlural(U8("grüße & Co"));
    doc->UpdateViews(UpdateHint::OptionsApplied);
    PumpUntilSettled();

    wxMenuBar* bar = frame->GetMenuBar();
    struct Case
    {
        int command;
        wxString shown;
    };
    const Case cases[] = {
        {cmd::WxIdOf(32943), U8("Grüße & Co")},
        {cmd::WxIdOf(61001), wxS("R&D")},
        {cmd::WxIdOf(27300), wxS("Card & Coin")},
    };
    for (const Case& c : cases) {
        const wxMenuItem* item = bar->FindItem(c.command);
        ASSERT_TRUE(item) << c.command;
        // GetItemLabelText removes mnemonic marks and turns a doubled ampersand into one. A label
        // "R&&D" thus reads "R&D", while an unescaped "R&D" would come back as "RD".
        EXPECT_EQ(item->GetItemLabelText(), c.shown) << c.command;
    }
    const wxMenuItem* file = bar->FindItem(wxID_FILE1);
    ASSERT_TRUE(file);
    // Searched for and not compared whole, since the entry of a recent file may hold more than the
    // name, such as its number.
    EXPECT_NE(file->GetItemLabelText().Find(wxS("Salt & Pepper.tam")), wxNOT_FOUND) << file->GetItemLabelText();
}

TEST_F(MenuTest, HintsRebuildTheMenuAndTheOldOneGoesAfterwards)
{
    CTamMainFrame* frame = Start();
    ASSERT_TRUE(frame);
    // The weak reference turns null when the menu bar is destroyed, so the test can follow the old
    // one without keeping it alive.
    wxWeakRef<wxMenuBar> before(frame->GetMenuBar());
    App().GetDocument()->UpdateViews(UpdateHint::Closing);
    EXPECT_EQ(frame->GetMenuBar(), before.get());
    frame->DispatchDocumentHint(UpdateHint::NodeChanged);
    EXPECT_EQ(frame->GetMenuBar(), before.get());
    App().GetDocument()->UpdateViews(UpdateHint::NewOrOpened);
    EXPECT_NE(frame->GetMenuBar(), before.get());
    // Straight after the hint the old bar is out of the frame but still exists. It is deleted in a
    // later pass of the event loop, which the next line waits for.
    EXPECT_TRUE(before);
    EXPECT_TRUE(PumpUntil([&before] { return !before; }));
    EXPECT_EQ(frame->GetMenuBar()->GetMenuCount(), 5u);
}

namespace {

// A coin collection of three coins in its root container and `boxes` empty containers.
bool WriteBoxes(const wxString& path, int boxes)
{
    // Builds the file with the document core alone, no window needed. DeleteContents leaves a
    // collection with its root container, which is then named and given the coins.
    CTamDocCore core;
    core.DeleteContents();
    CCollectionData& collection = core.GetCollection();
    collection.GetRootContainer()->SetName(wxS("Coins"));
    AddNumberedCoins(*collection.GetRootContainer(), 3);
    for (int i = 1; i <= boxes; ++i)
        collection.AddContainer()->SetName(wxString::Format(wxS("Box %d"), i));
    // The coins and containers were added directly, so the list of all items is rebuilt before the
    // statistics, and both before the file is saved.
    collection.RebuildAllItems();
    collection.RebuildStatisticsItems();
    return core.SaveFile(path);
}

// Presses OK by sending the button's own event, which travels up to the dialog as a real click
// would. EndModal would close the dialog without running its OK handler.
void OkByItsButton(wxDialog& dialog, wxWindow* ok)
{
    wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
    click.SetEventObject(ok);
    ok->ProcessWindowEvent(click);
}

} // namespace

// The menus offer what the opened file's containers allow: Move into with two containers or
// more, the container commands then whatever the settings say. The menu is built again when
// deleting or adding crosses from two containers to one and back, and by New and Open.
TEST_F(MenuTest, TheMenusFollowTheContainersOfTheOpenedFile)
{
    const wxString path = dir.File(wxS("boxes.tam"));
    ASSERT_TRUE(WriteBoxes(path, 4));
    CTamMainFrame* frame = Start({path});
    ASSERT_TRUE(frame);
    // the program's dialogs, whatever an earlier test put in their place
    InstallContainerDialog(&GetMainWindow, [] { return false; });
    InstallMoveToContainerDialog(&GetMainWindow);
    CTamDoc* doc = App().GetDocument();
    ASSERT_EQ(doc->GetFilename(), path);
    // Five, because the root counts as a container besides the four boxes.
    ASSERT_EQ(doc->GetCollection().GetContainerCount(), 5);
    CCollectionTreeCtrl* tree = frame->GetCollectionTreeBar()->GetTree();
    CFilteredCollectionList* list = frame->GetMainView()->GetList();
    frame->Raise();
    wxUIActionSimulator sim;

    const auto middleOf = [](wxWindow* window, const wxRect& rect) {
        return window->ClientToScreen(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
    };
    // Selects a node with a real click. The asserts inside leave just this lambda, not the test,
    // so the steps after a failed click still run.
    const auto clickNode = [&](NodeKind kind) {
        const wxTreeItemId item = tree->GetKindItem(kind);
        ASSERT_TRUE(item.IsOk()) << kind;
        tree->EnsureVisible(item);
        // Scrolling the item into view moves it, so its rectangle is read after the tree has
        // settled. The rectangle covers the text alone, which keeps the click off the expand
        // button.
        PumpUntilSettled();
        wxRect rect;
        ASSERT_TRUE(tree->GetBoundingRect(item, rect, true));
        const wxPoint at = middleOf(tree, rect);
        sim.MouseMove(at);
        PumpUntilPointerAt(at);
        // The watch is made before the click so that it can't miss the release of the button.
        InputWatch clicked;
        sim.MouseClick();
        clicked.WaitForButtonUp();
        ASSERT_TRUE(PumpUntilSettled([&] { return doc->GetCore().GetCurrentNodeKind() == kind; })) << kind;
    };
    // Looks in the second menu of the bar the frame has now. The bar is replaced during the test,
    // so its pointer isn't kept.
    const auto inCollectionMenu = [frame](int id) { return frame->GetMenuBar()->GetMenu(1)->FindItem(id) != nullptr; };
    // as its menu item sends it
    const auto run = [frame](int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
        PumpUntilSettled();
    };
    const auto settingsSay = [run](bool containers) {
        // Settings > Document, "Use containers functionality", OK: the menu is to be reloaded
        App().answerSettings = [containers](bool&, bool& menu) {
            SetUseContainers(containers);
            menu = true;
            return true;
        };
        run(cmd::kSettings);
        App().answerSettings = nullptr;
    };
    const int containerCommands[] = {cmd::kNewContainer, cmd::kDeleteContainer, cmd::kContainerProperties};
    // The Collection menu and Ctrl+M over a selected coin; with `popups` also the tree's menu and
    // the list's.
    const auto expectOffered = [&](const char* what, bool containers, bool moveInto, bool popups) {
        SCOPED_TRACE(what);
        clickNode(kNodeCollection);
        // Move into needs a selected coin. The list selects one some time after the node was
        // clicked, so the checks wait for it.
        ASSERT_TRUE(PumpUntil([list] { return list->GetSelectedItem() != nullptr; }));
        for (int id : containerCommands)
            EXPECT_EQ(inCollectionMenu(id), containers) << id;
        EXPECT_EQ(inCollectionMenu(cmd::kMoveIntoContainer), moveInto);
        EXPECT_EQ(frame->IsCommandEnabled(cmd::kMoveIntoContainer), moveInto);
        // Opening the popup menus takes real right clicks, so it is done for two of the stages and
        // left out for the others.
        if (!popups)
            return;
        wxRect node;
        ASSERT_TRUE(tree->GetBoundingRect(tree->GetKindItem(kNodeCollection), node, true));
        const OpenedMenu treeMenu = RightClickMenu(frame, middleOf(tree, node));
        ASSERT_TRUE(treeMenu.closed);
        for (int id : containerCommands)
            EXPECT_EQ(treeMenu.enabled.count(id), containers ? 1u : 0u) << id;
        // the first row, at the top of the list's body
        const wxRect body = list->GetBodyWindow()->GetScreenRect();
        // With the list scrolled down, the point half a row below the top of the body would hit
        // another row.
        ASSERT_EQ(list->GetTopRow(), 0);
        const OpenedMenu rowMenu = RightClickMenu(frame, wxPoint(body.x + 40, body.y + list->GetRowHeight() / 2));
        ASSERT_TRUE(rowMenu.closed);
        EXPECT_EQ(rowMenu.enabled.count(cmd::kEdit), 1u);
        EXPECT_EQ(rowMenu.enabled.count(cmd::kMoveIntoContainer), moveInto ? 1u : 0u);
        if (moveInto)
            EXPECT_TRUE(rowMenu.enabled.at(cmd::kMoveIntoContainer));
    };

    expectOffered("a root and four containers", true, true, true);
    // Ctrl+M opens the move dialog, as the menu item does
    list->SetFocus();
    ASSERT_TRUE(PumpUntilKeysReach(list));
    bool ran = false;
    // Prepared before the key is sent, because the dialog is modal and the test gets control back
    // just through this callback, which closes it.
    WhenShown<CMoveToContainerDlg>([](CMoveToContainerDlg& dialog) { dialog.EndModal(wxID_CANCEL); }, &ran);
    sim.Char('m', wxMOD_CONTROL);
    EXPECT_TRUE(PumpUntil([&ran] { return ran; }));
    PumpUntilSettled();

    // Switching containers off takes nothing away while the collection has more than one.
    settingsSay(false);
    expectOffered("containers off, five of them", true, true, false);

    // the boxes deleted one by one (empty, nothing is asked): the menu is built again when the
    // root is left alone
    for (int left = 4; left > 0; --left) {
        clickNode(kNodeFirstContainer);
        ASSERT_TRUE(frame->IsCommandEnabled(cmd::kDeleteContainer));
        const wxMenuBar* before = frame->GetMenuBar();
        run(cmd::kDeleteContainer);
        ASSERT_EQ(doc->GetCollection().GetContainerCount(), left);
        // Comparing addresses works because the new bar is made while the old one still exists, so
        // it can't get the same address.
        EXPECT_EQ(frame->GetMenuBar() != before, left == 1) << left;
    }
    expectOffered("containers off, the root alone", false, false, true);

    settingsSay(true);
    expectOffered("containers on, the root alone", true, false, false);

    // Collection > New container: the second container brings Move into
    ran = false;
    // OK is pressed by its button so that the dialog really creates the container; the test then
    // counts two.
    WhenShown<CContainerDlg>([](CContainerDlg& dialog) { OkByItsButton(dialog, dialog.GetOkButton()); }, &ran);
    run(cmd::kNewContainer);
    EXPECT_TRUE(ran);
    ASSERT_EQ(doc->GetCollection().GetContainerCount(), 2);
    expectOffered("containers on, a new container", true, true, false);

    // a new collection has its root alone; the file opened again has its boxes
    doc->Modify(false);
    // With the setting off, what the menus offer below depends on the number of containers alone.
    settingsSay(false);
    wxTEST_DIALOG(frame->ProcessCommand(wxID_NEW), wxExpectDismissableModal<CNewCollectionDlg>(wxID_OK));
    ASSERT_EQ(doc->GetCollection().GetContainerCount(), 1);
    for (int id : containerCommands)
        EXPECT_FALSE(inCollectionMenu(id)) << id;
    EXPECT_FALSE(inCollectionMenu(cmd::kMoveIntoContainer));
    wxTEST_DIALOG(frame->ProcessCommand(wxID_OPEN), ExpectFileChoice(path));
    // The deletions were never saved, so the file still has its root and four boxes.
    ASSERT_EQ(doc->GetCollection().GetContainerCount(), 5);
    expectOffered("containers off, the file opened again", true, true, false);
}

TEST_F(MenuTest, SwitchingTheLanguageRetitlesTheMenus)
{
    wxFileName::Mkdir(dir.Path() + wxS("Lng"), 0700);
    // The texts go by command number. The doubled backslash puts a backslash and a "t" into the
    // file, and the reader has to turn them into a tab. The literal is split after \xa9 because
    // the "e" that follows is a hexadecimal digit and would be taken into the escape.
    const std::string french = "[MenuItems]\n32916=&Fichier\n32917=&Collection\n32920=&Outils\n32922=&Affichage\n"
                               "32923=&Langue\n32924=&Aide\n57600=&Nouveau...\\tCtrl+N\n57601=&Ouvrir...\\tCtrl+O\n"
                               "57603=&Enregistrer\\tCtrl+S\n57665=&Quitter\n32796=Calc&ulatrice...\n"
                               "[StatusBar]\n57600=Cr\xc3\xa9" "er une nouvelle collection\n";
    ASSERT_TRUE(WriteFile(dir.Path() + wxS("Lng/French.lng"), french));
    CTamMainFrame* frame = Start();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetMenuBar()->GetMenuLabel(0), wxS("&File"));
    // With one language file in the folder, its command is 61001.
    const int frenchItem = cmd::WxIdOf(61001);
    ASSERT_TRUE(frame->GetMenuBar()->FindItem(frenchItem));
    EXPECT_EQ(frame->GetMenuBar()->FindItem(frenchItem)->GetItemLabelText(), wxS("French"));

    EXPECT_TRUE(frame->ProcessCommand(frenchItem));
    // Fetched after the switch and not before, since the titles belong to the bar the frame has
    // now.
    wxMenuBar* bar = frame->GetMenuBar();
    EXPECT_EQ(GetSettingString(wxS("Language"), wxS("Language"), wxString()), wxS("French"));
    const wxString titles[] = {wxS("&Fichier"), wxS("&Collection"), wxS("&Outils"), wxS("&Affichage"), wxS("&Aide")};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(bar->GetMenuLabel(i), titles[i]);
    EXPECT_EQ(bar->FindItem(wxID_NEW)->GetItemLabel(), wxS("&Nouveau...\tCtrl+N"));
    EXPECT_EQ(bar->FindItem(cmd::kCalculator)->GetItemLabel(), wxS("Calc&ulatrice..."));
    EXPECT_EQ(bar->FindItem(wxID_SAVEAS)->GetItemLabel(), wxS("Save &As..."));   // no translation
    EXPECT_TRUE(bar->FindItem(frenchItem)->IsChecked());
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    // The mark moves from the default language to the chosen one, and the update handlers must
    // agree with what the new menu was built with.
    EXPECT_FALSE(bar->IsChecked(cmd::kViewLanguageDefault));
    EXPECT_TRUE(bar->IsEnabled(frenchItem));
    EXPECT_EQ(frame->GetMessageString(wxID_NEW), U8("Créer une nouvelle collection"));

    // The prompt of a highlighted item goes to the message pane.
    wxMenuEvent highlight(wxEVT_MENU_HIGHLIGHT, wxID_NEW, bar->GetMenu(0));
    frame->ProcessWindowEvent(highlight);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), U8("Créer une nouvelle collection"));

    // The picture of the translated File menu, open, to look at.
    PumpUntilSettled();
    frame->Raise();
    PumpUntilSettled();
    bool menuOpen = false;
    wxMenu* opened = nullptr;
    // Both handlers skip the event so that the frame's own handling of opening and closing menus
    // still runs.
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
    // Ten pixels into the menu bar and twenty from the left edge, which lies on the first menu.
    sim.MouseMove(rect.x + 20, frame->GetMenuBar()->GetScreenPosition().y + 10);
    sim.MouseClick();
    EXPECT_TRUE(PumpUntil([&menuOpen] { return menuOpen; }));
    // The open event comes before the menu is drawn, so the picture waits until it has been
    // painted.
    EXPECT_TRUE(PumpUntil([&opened] { return opened && MenuPainted(*opened); }));
    wxRect area = rect;
    area.height = std::min(area.height, 520);
    EXPECT_TRUE(SaveScreen(area, wxS("menus-language.png")));
    sim.Char(WXK_ESCAPE);
    // If Escape didn't close the menu, a click in the middle of the window does. A menu left open
    // would take the mouse and keys meant for what follows.
    if (!PumpUntil([&menuOpen] { return !menuOpen; }, 1000)) {
        sim.MouseMove(rect.x + rect.width / 2, rect.y + rect.height / 2);
        sim.MouseClick();
    }
    EXPECT_TRUE(PumpUntil([&menuOpen] { return !menuOpen; }));

    // Back to English.
    EXPECT_TRUE(frame->ProcessCommand(cmd::kViewLanguageDefault));
    EXPECT_EQ(frame->GetMenuBar()->GetMenuLabel(0), wxS("&File"));
    EXPECT_EQ(frame->GetMenuBar()->FindItem(wxID_NEW)->GetItemLabel(), wxS("&New...\tCtrl+N"));
    EXPECT_EQ(frame->GetMessageString(wxID_NEW), wxS("Create a new collection"));
    // The default language is stored as an empty value; the "?" would show that the key was
    // missing.
    EXPECT_EQ(GetSettingString(wxS("Language"), wxS("Language"), wxS("?")), wxString());
}

TEST_F(MenuTest, SwitchingTheLanguageRenamesTheTreeAndTheListColumns)
{
    wxFileName::Mkdir(dir.Path() + wxS("Lng"), 0700);
    ASSERT_TRUE(WriteFile(dir.Path() + wxS("Lng/French.lng"), "[Tree]\n12704=Pays\n[Columns]\n32839=Pays d'origine\n"));
    CTamMainFrame* frame = Start();
    ASSERT_TRUE(frame);
    // The tree and the header are looked up once and used across both switches: the windows stay
    // and just their texts change.
    const CCollectionTreeCtrl* tree = frame->GetCollectionTreeBar()->GetTree();
    const CEnhancedListCtrlHeader* header = frame->GetMainView()->GetList()->GetHeader();
    auto countries = [tree] { return tree->GetItemText(tree->GetKindItem(kNodeCountries)); };
    auto titles = [header] {
        std::vector<wxString> texts;
        for (int i = 0; i < header->GetItemCount(); ++i)
            texts.push_back(header->GetItemText(i));
        return texts;
    };
    const std::vector<wxString> english = titles();
    const auto country = std::find(english.begin(), english.end(), wxS("Country"));
    // Must hold before `country` is used for an index further down.
    ASSERT_NE(country, english.end());
    EXPECT_EQ(countries(), wxS("Countries"));

    EXPECT_TRUE(frame->ProcessCommand(cmd::WxIdOf(61001)));
    EXPECT_EQ(countries(), wxS("Pays"));
    std::vector<wxString> french = english;
    // The expected titles are the English ones with that single column exchanged. Columns the
    // language file doesn't name keep their English text, and comparing the whole list shows it.
    french[static_cast<size_t>(country - english.begin())] = wxS("Pays d'origine");
    EXPECT_EQ(titles(), french);

    EXPECT_TRUE(frame->ProcessCommand(cmd::kViewLanguageDefault));
    EXPECT_EQ(countries(), wxS("Countries"));
    EXPECT_EQ(titles(), english);
}

TEST_F(MenuTest, StatusBarPanesAreAsWideAsTheirTexts)
{
    CTamMainFrame* frame = Start();
    ASSERT_TRUE(frame);
    CMainStatusBar* bar = frame->GetMainStatusBar();
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->GetFieldsCount(), 5);
    // The count arrives after the start, so the widths are measured once its text is in the pane.
    ASSERT_TRUE(PumpUntil([bar] { return bar->GetStatusText(1) == wxS(" Coins: 0"); }));
    const wxString measured[] = {wxString(), wxS(" Coins: 0"), wxS("CAP"), wxS("NUM"), wxS("SCRL")};
    // Starts at 1 because the first pane has no width of its own: its -1 tells wx to give it the
    // space that is left over.
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(bar->GetStatusWidth(i), bar->MeasurePaneText(measured[i])) << i;
        EXPECT_GT(bar->MeasurePaneText(measured[i]), bar->GetTextExtent(measured[i]).x) << i;
    }
    EXPECT_EQ(bar->GetStatusWidth(0), -1);
    // Even an empty text gets a margin: with a horizontal border of 2 the width would be 2 * 2 + 6
    // = 10.
    EXPECT_EQ(bar->MeasurePaneText(wxString()), 2 * bar->GetBorderX() + 6);

    // A longer count widens its pane and narrows the message pane at once.
    wxRect message, count;
    // The rectangles are taken before and after the new text with no event loop between them, so
    // the panes must be laid out inside SetStatusText.
    bar->GetFieldRect(0, message);
    bar->GetFieldRect(1, count);
    bar->SetStatusText(wxS("Items: 123456789"), 1);
    wxRect message2, count2;
    bar->GetFieldRect(0, message2);
    bar->GetFieldRect(1, count2);
    EXPECT_GT(count2.width, count.width);
    EXPECT_LT(message2.width, message.width);

    // Hover texts: a line feed reads "; Hot-key ".
    frame->SetStatusText(wxS("Save the collection\nCtrl+S"));
    EXPECT_EQ(bar->GetStatusText(0), wxS("Save the collection; Hot-key Ctrl+S"));

    // The bars menu of a right click.
    std::unique_ptr<wxMenu> menu(App().LoadTranslatedMenu(140));
    ASSERT_TRUE(menu);
    std::vector<int> ids;
    for (const wxMenuItem* item : menu->GetMenuItems())
        ids.push_back(item->IsSeparator() ? 0 : item->GetId());
    EXPECT_EQ(ids, (std::vector<int>{cmd::kViewToolbar, cmd::kViewInfoBar, cmd::kViewCollectionTree,
                                     cmd::kViewImageBar, cmd::kViewMainBar, 0, cmd::kViewStatusBar, 0,
                                     cmd::kViewFullScreen}));
    // An unknown menu number gives no menu, so callers have to check the pointer.
    EXPECT_FALSE(App().LoadTranslatedMenu(999));
    std::unique_ptr<wxMenu> list(App().CreateListContextMenu());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->FindItemByPosition(0)->GetId(), cmd::WxIdOf(32790));
}

TEST_F(MenuTest, ProgressRunsOverTheWholeCountWithoutRunningCommands)
{
    CTamMainFrame* frame = Start();
    ASSERT_TRUE(frame);
    CMainStatusBar* bar = frame->GetMainStatusBar();

    // While the application keeps progress off, nothing shows.
    AppContext().progressOff = true;
    AppHost().BeginProgress(10);
    EXPECT_FALSE(frame->IsProgressActive());
    AppContext().progressOff = false;

    // Larger than 65535 on purpose: cut to 16 bits, 100,000 would become 34,464 and the range
    // check would fail.
    constexpr uint32_t kSteps = 100000;
    AppHost().BeginProgress(kSteps);
    ASSERT_TRUE(frame->IsProgressActive());
    wxGauge* gauge = frame->GetProgressControl();
    ASSERT_TRUE(gauge);
    EXPECT_EQ(gauge->GetParent(), bar);
    EXPECT_EQ(gauge->GetId(), CTamMainFrame::kProgressControlId);
    EXPECT_EQ(gauge->GetRange(), static_cast<int>(kSteps));   // not cut to 16 bits
    // No nesting.
    AppHost().BeginProgress(5);
    EXPECT_EQ(frame->GetProgressControl(), gauge);
    EXPECT_EQ(gauge->GetRange(), static_cast<int>(kSteps));

    // A command that arrives meanwhile waits until the work is done.
    wxPostEvent(frame, wxCommandEvent(wxEVT_MENU, cmd::kViewInfoBar));
    const auto start = std::chrono::steady_clock::now();
    for (uint32_t i = 0; i < kSteps; ++i) {
        // A call with 0 counts as one step: after 50,000 calls the gauge stands at 50,000.
        AppHost().StepProgress(0);
        if (i + 1 == kSteps / 2) {
            EXPECT_EQ(gauge->GetValue(), static_cast<int>(kSteps / 2));
            // Painting only, as the steps do.
            for (int n = 0; n < 5; ++n) {
                // Lets paint events through but not the queued command, since wx files command
                // events under user input and not under UI.
                wxEventLoopBase::GetActive()->YieldFor(wxEVT_CATEGORY_UI);
                wxMilliSleep(40);
            }
            EXPECT_TRUE(SaveScreen(frame->GetScreenRect(), wxS("menus-progress.png")));
            EXPECT_TRUE(frame->GetInfoBar()->IsShown());
        }
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    // The time is printed for the reader; no limit is tested, as it depends on the machine.
    std::printf("100,000 steps: %lld ms\n", static_cast<long long>(ms.count()));
    EXPECT_EQ(gauge->GetValue(), static_cast<int>(kSteps));
    AppHost().StepProgress(0);   // beyond the count the bar stays full
    EXPECT_EQ(gauge->GetValue(), static_cast<int>(kSteps));
    EXPECT_TRUE(frame->GetInfoBar()->IsShown());

    // It lies over the message pane, also after the window changed its size.
    wxRect pane;
    ASSERT_TRUE(bar->GetFieldRect(0, pane));
    EXPECT_EQ(gauge->GetRect(), pane);
    // The gauge is laid over the pane and isn't part of its layout, so the status bar has to move
    // it when the window gets narrower.
    frame->SetSize(frame->GetSize() - wxSize(100, 0));
    PumpUntilSettled();
    ASSERT_TRUE(bar->GetFieldRect(0, pane));
    EXPECT_EQ(gauge->GetRect(), pane);

    // The position may also go back, here from full to 10.
    AppHost().SetProgressPos(10);
    EXPECT_EQ(gauge->GetValue(), 10);
    AppHost().EndProgress();
    EXPECT_FALSE(frame->IsProgressActive());
    EXPECT_EQ(frame->GetProgressControl(), nullptr);
    AppHost().StepProgress(0);   // after the end: nothing
    // The command ran once the work was done.
    EXPECT_TRUE(PumpUntil([frame] { return !frame->GetInfoBar()->IsShown(); }));
    // Shows the bar again after the queued command hid it.
    EXPECT_TRUE(frame->ProcessCommand(cmd::kViewInfoBar));

    // Counts beyond what a gauge holds are kept at its largest value.
    frame->BeginProgress(0xFFFFFFFFu);
    ASSERT_TRUE(frame->GetProgressControl());
    // Converted plainly to an int, 0xFFFFFFFF would become -1, so the range is limited to INT_MAX.
    EXPECT_EQ(frame->GetProgressControl()->GetRange(), INT_MAX);
    frame->EndProgress();
}

TEST_F(MenuTest, HelpAndWebPageCommands)
{
    CTamMainFrame* frame = Start();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->ProcessCommand(cmd::kWebSite));
    EXPECT_TRUE(frame->ProcessCommand(cmd::kForum));
    EXPECT_TRUE(frame->ProcessCommand(cmd::kCheckNewVersion));
    // One address for each command, in the order they were run; the lines below read them by
    // position.
    ASSERT_EQ(launcher.opened.size(), 3u);
    EXPECT_EQ(launcher.opened[0], wxS("https://www.vandrel.org/"));
    EXPECT_EQ(launcher.opened[1], wxS("https://www.vandrel.org/forum/"));
    EXPECT_EQ(launcher.opened[2], wxS("https://www.vandrel.org/newversion/") +
                                      CVersionInfo::Program().GetProductVersion() + wxS("/0/"));

    // Without the help book the user is told where it was looked for (the book: help_test).
    EXPECT_TRUE(frame->ProcessCommand(cmd::kHelp));
    EXPECT_TRUE(frame->ProcessCommand(cmd::kHotKeys));
    ASSERT_EQ(Messages().size(), 2u);
    // The message has to name the full path inside the program folder.
    EXPECT_TRUE(Messages()[0].Contains(dir.File(wxS("Help/Vandrel.hhp"))));
    // Still three: a missing help book doesn't send the user to a web page instead.
    EXPECT_EQ(launcher.opened.size(), 3u);
}

namespace {

// A PATH of its own for the launcher tests.
class PathOverride
{
public:
    // Changes PATH for this process and for the programs it starts, until the object goes out of
    // scope. `m_had` remembers whether it was set at all, so that the destructor can remove it
    // again and not leave an empty one.
    explicit PathOverride(const wxString& path)
    {
        m_had = wxGetEnv(wxS("PATH"), &m_old);
        wxSetEnv(wxS("PATH"), path);
    }
    ~PathOverride()
    {
        if (m_had)
            wxSetEnv(wxS("PATH"), m_old);
        else
            wxUnsetEnv(wxS("PATH"));
    }

private:
    wxString m_old;
    bool m_had;
};

// Counts line ends, so with one echoed line per start the result is the number of starts.
size_t LineCount(const wxString& path)
{
    const std::string text = ReadFile(path);
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

} // namespace

TEST_F(MenuTest, CalculatorStartsOnceAndEndsWithTheLauncher)
{
    TempDir bin;
    const wxString log = bin.File(wxS("starts.log"));
    // A calculator that notes each start and then waits.
    ASSERT_TRUE(WriteFile(bin.File(wxS("galculator")),
                          "#!/bin/sh\necho started >> '" + log.utf8_string() + "'\nexec /bin/sleep 60\n"));
    ASSERT_TRUE(WriteFile(bin.File(wxS("kcalc")), "#!/bin/sh\nexit 0\n"));   // not executable: skipped
    ASSERT_EQ(chmod(bin.File(wxS("galculator")).utf8_str(), 0755), 0);
    // Three kinds of entry: a folder that doesn't exist, the one with the scripts, and a relative
    // one. The search has to get past the first and find the program in the second.
    PathOverride path(wxS("/nonexistent:") + bin.Path() + wxS(":relative"));

    // Hides the fixture's `launcher`, which records addresses. It is held by pointer so that the
    // test can destroy it midway.
    auto launcher = std::make_unique<CProgramLauncher>();
    launcher->SetCommand({wxS("gnome-calculator"), wxS("kcalc"), wxS("galculator")});
    // The names are tried in their order: gnome-calculator is in none of the folders, kcalc has no
    // execute permission, so galculator is taken.
    EXPECT_EQ(launcher->FindProgram(), bin.File(wxS("galculator")));
    EXPECT_TRUE(launcher->Run());
    ASSERT_TRUE(launcher->IsRunning());
    const long first = launcher->GetPid();
    EXPECT_GT(first, 0);
    // The script runs on its own, so its line turns up some time after Run has returned.
    ASSERT_TRUE(PumpUntil([&] { return LineCount(log) == 1; }));
    // A second use raises the running one instead of starting another.
    EXPECT_TRUE(launcher->Run());
    EXPECT_EQ(launcher->GetPid(), first);
    // Gives a wrongly started second program the chance to write its line before the count is
    // read.
    PumpUntilSettled();
    EXPECT_EQ(LineCount(log), 1u);

    // Closed by the user: the next use starts a new one.
    ASSERT_EQ(kill(static_cast<pid_t>(first), SIGTERM), 0);
    // The end of a child process is noticed through the event loop, so IsRunning changes a little
    // after the signal.
    ASSERT_TRUE(PumpUntil([&] { return !launcher->IsRunning(); }));
    EXPECT_TRUE(launcher->Run());
    ASSERT_TRUE(launcher->IsRunning());
    // Copied now, because the launcher is gone when the pid is looked up at the end.
    const long second = launcher->GetPid();
    ASSERT_TRUE(PumpUntil([&] { return LineCount(log) == 2; }));

    // The launcher's end ends the program it started.
    launcher.reset();
    EXPECT_TRUE(PumpUntil([second] { return !wxProcess::Exists(static_cast<int>(second)); }));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(MenuTest, WithoutACalculatorTheCommandSaysSo)
{
    TempDir empty;
    // A PATH with one empty folder, so none of the calculators can be found, whatever is installed
    // on the machine.
    PathOverride path(empty.Path());
    CTamMainFrame* frame = Start();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->ProcessCommand(cmd::kCalculator));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].StartsWith(wxS("No calculator was found.")));
    EXPECT_TRUE(Messages()[0].Contains(wxS("gnome-calculator")));
    EXPECT_FALSE(frame->GetLauncher().IsRunning());
}

namespace {

// Notes what wx would have logged: the toolkit's own texts must not reach the user.
class LogRecorder : public wxLog
{
public:
    // Setting the target returns the one before, which the destructor puts back. `texts` is
    // declared ahead of `m_before` and so is ready before the log can reach this object; the order
    // of the two members matters.
    LogRecorder() : m_before(wxLog::SetActiveTarget(this)) {}
    ~LogRecorder() override { wxLog::SetActiveTarget(m_before); }
    std::vector<wxString> texts;

protected:
    // The level is ignored: a warning from the toolkit counts as much as an error.
    void DoLogTextAtLevel(wxLogLevel, const wxString& text) override { texts.push_back(text); }

private:
    wxLog* m_before;
};

// The dialog that names an address nothing opened: what it holds, and whether it can be edited.
class SeeAddress : public wxExpectModalBase<wxTextEntryDialog>
{
public:
    // The answer method is const, so what it sees is written through references to variables of
    // the test, which must outlive the dialog.
    SeeAddress(wxString& value, bool& editable) : m_value(value), m_editable(editable) {}

protected:
    int OnInvoked(wxTextEntryDialog* dialog) const override
    {
        m_value = dialog->GetValue();
        // Begins as true so that a dialog without a text field fails the test, which expects a
        // field that can't be edited.
        m_editable = true;
        for (wxWindow* child : dialog->GetChildren())
            if (auto* field = dynamic_cast<wxTextCtrl*>(child))
                m_editable = field->IsEditable();
        return wxID_OK;
    }

private:
    wxString& m_value;
    bool& m_editable;
};

} // namespace

// The desktop's own calculator is tried first; the others keep their order.
TEST_F(MenuTest, TheDesktopsOwnCalculatorComesFirst)
{
    // The last case is a list of names joined by a colon, as XDG_CURRENT_DESKTOP allows, so a
    // desktop is recognised inside a longer value too.
    const struct
    {
        const char* desktop; // null: not set
        const char* first;
    } cases[] = {
        {nullptr, "gnome-calculator"}, {"GNOME", "gnome-calculator"}, {"KDE", "kcalc"},
        {"MATE", "mate-calc"},         {"XFCE", "galculator"},        {"LXDE", "galculator"},
        {"ubuntu:GNOME", "gnome-calculator"},
    };
    wxString before;
    // Remembers whether the variable existed, so that it is removed again at the end if it didn't.
    const bool had = wxGetEnv(wxS("XDG_CURRENT_DESKTOP"), &before);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.desktop ? c.desktop : "none");
        if (c.desktop)
            wxSetEnv(wxS("XDG_CURRENT_DESKTOP"), wxString::FromUTF8(c.desktop));
        else
            wxUnsetEnv(wxS("XDG_CURRENT_DESKTOP"));
        // Asked anew in each round: the variable must be read on every call and not once at the
        // start.
        const std::vector<wxString> programs = DesktopCalculators();
        ASSERT_EQ(programs.size(), 5u);
        EXPECT_EQ(programs.front(), wxString::FromUTF8(c.first));
        // Moving one program to the front must not lose the others; these four have to be there
        // whichever comes first.
        for (const wxChar* name : {wxS("gnome-calculator"), wxS("kcalc"), wxS("galculator"), wxS("mate-calc")})
            EXPECT_NE(std::find(programs.begin(), programs.end(), name), programs.end()) << name;
    }
    if (had)
        wxSetEnv(wxS("XDG_CURRENT_DESKTOP"), before);
    else
        wxUnsetEnv(wxS("XDG_CURRENT_DESKTOP"));
}

// Help > Our Web-site on a desktop without a browser opener: one message of our own with the
// address to copy, and none of the toolkit's.
TEST_F(MenuTest, WithoutABrowserTheAddressIsShownToCopy)
{
    TempDir empty;
    CTamMainFrame* frame = Start();
    ASSERT_TRUE(frame);
    CDesktopLauncher desktop;
    // After Start, which has put the recording launcher in place. This one really asks the
    // desktop.
    SetUrlLauncher(&desktop);
    // Replaced once the program is running, so just the opening of the address meets the empty
    // folder.
    PathOverride path(empty.Path());
    LogRecorder log;
    wxString shown;
    bool editable = true;
    wxTEST_DIALOG(frame->ProcessCommand(cmd::kWebSite), SeeAddress(shown, editable));
    EXPECT_EQ(shown, wxS("https://www.vandrel.org/"));
    EXPECT_FALSE(editable);
    // The text behind the check is evaluated when it fails, so front() isn't called on an empty
    // list.
    EXPECT_TRUE(log.texts.empty()) << log.texts.front();
    EXPECT_TRUE(Messages().empty());
}

namespace {

// The full toolbar by name, in the order of its entries.
std::vector<std::string> FullToolbar()
{
    // The names add up to 52: nine at the beginning, five item groups of four, a separator, four
    // reference groups of four and six at the end. A bar stands for a separator.
    std::vector<std::string> entries = {"new", "open", "save", "|", "print", "saveview", "find", "stats", "|"};
    for (const char* group : {"coin", "banknote", "disc", "movie", "general"})
        for (const char* action : {"add", "edit", "comments", "delete"})
            entries.push_back(std::string(group) + "-" + action);
    entries.push_back("|");
    for (const char* group : {"currency", "contact", "country", "quality"})
        for (const char* action : {"add", "edit", "comments", "delete"})
            entries.push_back(std::string(group) + "-" + action);
    for (const char* tail : {"|", "export", "import", "|", "settings", "help"})
        entries.push_back(tail);
    return entries;
}

std::vector<std::string> Layout(const std::string& group, bool fullGroup, const std::vector<std::string>& references)
{
    // Builds the expected toolbar from the rule, apart from the code under test. A coin group cut
    // to Add with one reference group gives 9 + 1 + 1 + 4 + 1 + 5 = 21 entries; the full group
    // without references gives 19.
    std::vector<std::string> entries = {"new", "open", "save", "|", "print", "saveview", "find", "stats", "|"};
    for (const char* action : {"add", "edit", "comments", "delete"}) {
        entries.push_back(group + "-" + action);
        // Add is the first action, so leaving the loop here keeps that button alone.
        if (!fullGroup)
            break;
    }
    entries.push_back("|");
    for (const std::string& reference : references)
        for (const char* action : {"add", "edit", "comments", "delete"})
            entries.push_back(reference + "-" + action);
    // Without reference groups there is no separator for them either, or two would stand side by
    // side.
    if (!references.empty())
        entries.push_back("|");
    for (const char* tail : {"export", "import", "|", "settings", "help"})
        entries.push_back(tail);
    return entries;
}

} // namespace

TEST(ToolbarLayout, ButtonsByCollectionKindAndNodeKind)
{
    // The cuts refer to places in the full toolbar, so its length is checked before they are
    // applied.
    ASSERT_EQ(FullToolbar().size(), 52u);
    struct Case
    {
        int kind, node, selected;
        std::string group;
        bool fullGroup;
        std::vector<std::string> references;
    };
    const std::vector<std::string> all = {"currency", "contact", "country", "quality"};
    // The first three numbers are the collection kind, the node kind and the selected object. The
    // last is 0 except at node 20, where it decides: with 2 the coin group shrinks to Add and the
    // country buttons appear, with 6 or 7 all references show beside the full group.
    const Case cases[] = {
        {0, 0, 0, "coin", true, {}},           {1, 0, 0, "banknote", true, {}},
        {5, 0, 0, "disc", true, {}},           {6, 0, 0, "movie", true, {}},
        {2, 0, 0, "general", true, {}},        {8, 0, 0, "general", true, {}},
        {0, 1, 0, "coin", false, {"currency"}}, {1, 9, 0, "banknote", false, {"currency"}},
        {5, 14, 0, "disc", false, {"contact"}}, {6, 28, 0, "movie", false, {"contact"}},
        {0, 2, 0, "coin", false, {"country"}},  {7, 36, 0, "general", false, {"country"}},
        {0, 3, 0, "coin", false, {"quality"}},  {3, 7, 0, "general", false, {"quality"}},
        {0, 4, 0, "coin", true, {}},           {0, 43, 0, "coin", true, {}},
        // Search results follow the selected object.
        {0, 20, 0, "coin", true, {}},          {0, 20, 1, "coin", true, {}},
        {0, 20, 2, "coin", false, {"country"}}, {0, 20, 3, "coin", false, {"currency"}},
        {0, 20, 4, "coin", false, {"quality"}}, {5, 20, 5, "disc", false, {"contact"}},
        {0, 20, 6, "coin", true, all},         {0, 20, 7, "coin", true, all},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplyToolbarCuts(FullToolbar(), ToolbarLayoutCuts(c.kind, c.node, c.selected)),
                  Layout(c.group, c.fullGroup, c.references))
            << "kind " << c.kind << " node " << c.node << " selected " << c.selected;
}

namespace {


} // namespace

TEST_F(MenuTest, KeysRunEnabledCommandsOnly)
{
    CTamMainFrame* frame = Start();
    ASSERT_TRUE(frame);
    frame->Raise();
    frame->GetViewRow()->SetFocus();
    PumpUntilSettled();
    CancelDialogs dialogs;
    wxUIActionSimulator sim;
    const wxRect client = frame->GetViewRow()->GetScreenRect();
    // A real click gives the window the keyboard; setting the focus alone may not be enough for
    // simulated keys.
    sim.MouseMove(client.x + client.width / 2, client.y + client.height / 2);
    {
        InputWatch clicked;
        sim.MouseClick();
        clicked.WaitForButtonUp();
    }
    ASSERT_TRUE(PumpUntil([frame] { return HasKeyboardFocus(frame); }, 10000));

    // Save asks for a file only while the collection has changes.
    {
        // Waits until the key has really arrived. Otherwise a count of 0 could just mean that it
        // was still on its way.
        InputWatch typed;
        sim.Char('s', wxMOD_CONTROL);
        EXPECT_TRUE(typed.WaitForKey('s'));
    }
    EXPECT_EQ(dialogs.count, 0);
    App().GetDocument()->Modify(true);
    sim.Char('s', wxMOD_CONTROL);
    // The chooser was cancelled, so nothing was saved and the collection stays changed until the
    // next line resets it.
    EXPECT_TRUE(PumpUntil([&dialogs] { return dialogs.count == 1; }, 3000));
    App().GetDocument()->Modify(false);

    // F1 is the help, whose file is missing here.
    sim.Char(WXK_F1);
    EXPECT_TRUE(PumpUntil([] { return Messages().size() == 1; }, 3000));
    // Ctrl+1 is the new coin: its editor opens (and is cancelled here), nothing is added.
    const size_t items = App().GetDocument()->GetCollection().GetAllItems()->GetCount();
    sim.Char('1', wxMOD_CONTROL);
    // The count runs on from the save dialog, so the second one is the coin editor. Its cancelling
    // must leave the number of items as it was.
    EXPECT_TRUE(PumpUntil([&dialogs] { return dialogs.count == 2; }, 3000));
    EXPECT_EQ(Messages().size(), 1u);
    EXPECT_EQ(App().GetDocument()->GetCollection().GetAllItems()->GetCount(), items);
}

namespace {

// An update handler that disables its command and takes its mark away, bound by a test over
// the program's own.
void DisabledUnmarked(wxUpdateUIEvent& event)
{
    // The event isn't skipped, and wx asks later bound handlers first, so the program's own update
    // handler doesn't get to change this answer.
    event.Enable(false);
    event.Check(false);
}

} // namespace

TEST_F(MenuTest, KeysOfDisabledCheckItemsLeaveTheirMarks)
{
    CTamMainFrame* frame = Start();
    ASSERT_TRUE(frame);
    frame->Raise();
    wxUIActionSimulator sim;
    // a click into the list gives the main window the keyboard
    const wxRect client = frame->GetMainView()->GetList()->GetScreenRect();
    sim.MouseMove(client.x + client.width / 2, client.y + client.height / 2);
    {
        InputWatch clicked;
        sim.MouseClick();
        clicked.WaitForButtonUp();
    }
    ASSERT_TRUE(PumpUntil([frame] { return HasKeyboardFocus(frame); }, 10000));
    bool ran = false;
    // These handlers come before the program's own and don't skip, so a command that got through
    // would be noted here and not carried out.
    for (int id : {cmd::kViewFullScreen, cmd::WxIdOf(32782)})
        frame->Bind(wxEVT_MENU, [&ran](wxCommandEvent&) { ran = true; }, id);
    // Full screen, never disabled by the program, is disabled and unmarked here
    frame->Bind(wxEVT_UPDATE_UI, DisabledUnmarked, cmd::kViewFullScreen);
    // View Currency is disabled, and checked, while the currencies are shown
    App().GetDocument()->ChangeView(kNodeCurrencies, true);
    PumpUntilSettled();
    Messages().clear(); // the lower pane's page of the currencies is not in this folder

    struct Case
    {
        int command;
        int key;
        int modifiers;
        bool mark; // what the command's update gives the item, whatever the key did
    };
    // Full screen gets no mark from the handler bound above; the currency view gets one from the
    // program itself, since that view is showing.
    for (const Case& c : {Case{cmd::kViewFullScreen, WXK_F11, wxMOD_NONE, false},
                          Case{cmd::WxIdOf(32782), '2', wxMOD_ALT, true}}) {
        // A new menu bar, as every document hint gives: its items are as built, enabled, until
        // a menu opens.
        App().ReloadMainMenu();
        PumpUntilSettled();
        // Looked up after the reload, as each reload makes new items.
        wxMenuItem* item = frame->GetMenuBar()->FindItem(c.command);
        ASSERT_TRUE(item && item->IsCheckable()) << cmd::ProgramIdOf(c.command);
        // The three checks fix the risky starting point: the item looks enabled and unmarked
        // although its command is disabled, so the key can reach it.
        ASSERT_TRUE(item->IsEnabled());
        ASSERT_FALSE(item->IsChecked());
        ASSERT_FALSE(frame->IsCommandEnabled(c.command));
        // Pressed twice because a wrong flip shows on one of the two: where no mark is expected
        // the first press would set it, and where one is expected the second would remove it.
        for (int press = 0; press < 2; ++press) {
            InputWatch typed;
            sim.Char(c.key, c.modifiers);
            EXPECT_TRUE(typed.WaitForKey(c.key));
            EXPECT_EQ(item->IsChecked(), c.mark) << cmd::ProgramIdOf(c.command) << " press " << press;
            // The key also brought the item up to date, so it no longer looks enabled as it did
            // when built.
            EXPECT_FALSE(item->IsEnabled()) << cmd::ProgramIdOf(c.command);
        }
    }
    EXPECT_FALSE(ran);
    EXPECT_TRUE(Messages().empty()) << Messages().front();
}

TEST_F(MenuTest, ADisabledCheckItemRunByGtkGetsItsMarkBack)
{
    // When GTK runs a stale item all the same, it has flipped the mark: the refusal puts it back.
    CTamMainFrame* frame = Start();
    ASSERT_TRUE(frame);
    wxMenuItem* item = frame->GetMenuBar()->FindItem(cmd::kViewFullScreen);
    ASSERT_TRUE(item);
    frame->Bind(wxEVT_UPDATE_UI, DisabledUnmarked, cmd::kViewFullScreen);
    // Plays the part of GTK, which changes the mark before the command is sent. The event then
    // carries the menu and the new mark, 1, as a real one would.
    item->Check(true);
    wxCommandEvent run(wxEVT_MENU, cmd::kViewFullScreen);
    run.SetEventObject(item->GetMenu());
    run.SetInt(1);
    // False because the command is refused. The mark then has to come from the update handler,
    // which says unmarked, and not from the click.
    EXPECT_FALSE(frame->ProcessWindowEvent(run));
    EXPECT_FALSE(item->IsChecked());
}
