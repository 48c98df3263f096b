// Collection > Synchronize in the program with the web account switched on by the tests' hook:
// the offer of the options' Web account page without an account, then a run through the Submit
// dialog against a web server of the test's own. The program itself keeps the switch off.
#include "app/TamDoc.h"
#include "document/TamDocCore.h"
#include "editors/ContainerDlg.h"
#include "editors/SubmitDlg.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/FrameHost.h"
#include "mainwnd/TamMainFrame.h"
#include "kinds/Collectible.h"
#include "model/CatalogItem.h"
#include "model/CollectionData.h"
#include "model/Container.h"
#include "base/SettingsStore.h"
#include "base/UrlLauncher.h"
#include "tests/common/DesktopFakes.h"
#include "tests/common/LoopbackHttpServer.h"
#include "tests/gui/DialogAnswers.h"
#include "tests/gui/GuiTest.h"
#include "tests/gui/ProgramTest.h"

#include <gtest/gtest.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

using namespace vr;
using namespace vrtest;

namespace {

// Sends the synchronize and new-container commands to the started main window and checks what the
// user would see and what is kept. Each case begins with three unsaved titles in an unmodified
// document. Commands run through Command(), dialogs are answered by WhenShown callbacks set up
// beforehand, and the options by the answerOptions hook. Results are read from the recorded
// messages, the document, the test's web server or a recording launcher. The switch and the hook
// belong to the application object, which outlives a case, so TearDown() resets them.
class SynchronizeProgramTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        // StartProgram() reports failure with ASSERT_, which only leaves that function; without
        // this wrapper SetUp() would go on with a null frame or doc.
        ASSERT_NO_FATAL_FAILURE(StartProgram({}, wxRect(0, 0, 1000, 700)));
        RecordingHost::Messages().clear();
        AddCollectibles({wxS("Gold crown"), wxS("Silver penny"), wxS("Copper cent")});
        // Comes after the titles are added, so that IsModified() later tells only what the command
        // changed.
        doc->Modify(false);
    }
    void TearDown() override
    {
        // Goes before the base TearDown(), whose EndPortable() reconfigures the settings store
        // this writes to.
        SwitchOn(false);
        App().answerOptions = nullptr;
        ProgramTest::TearDown();
    }
    // Both parts of the switch: the application's, and the setting the user would turn on.
    void SwitchOn(bool on)
    {
        App().SetRemoteDatabaseSwitchForTests(on);
        WriteSettingInt(wxS("Settings"), wxS("UseRemoteDatabase"), on ? 1 : 0);
    }
};

} // namespace

TEST_F(SynchronizeProgramTest, OfferedOnlyWithTheSwitchAndTheSetting)
{
    struct Case
    {
        bool app, setting, enabled;
    };
    for (const Case c : {Case{false, false, false}, Case{false, true, false}, Case{true, false, false},
                         Case{true, true, true}}) {
        App().SetRemoteDatabaseSwitchForTests(c.app);
        WriteSettingInt(wxS("Settings"), wxS("UseRemoteDatabase"), c.setting ? 1 : 0);
        PumpUntilSettled();
        // The streamed flags name the failing pair: "truefalse" is the application's switch on and
        // the setting off.
        EXPECT_EQ(frame->IsCommandEnabled(cmd::WxIdOf(command::kSynchronize)), c.enabled) << c.app << c.setting;
    }
}

TEST_F(SynchronizeProgramTest, WithoutAnAccountTheOptionsOpenOnTheWebAccountPage)
{
    SwitchOn(true);
    std::vector<int> pages;
    // Stands in for the options dialog and notes the page asked for. Unchanged leaves the account
    // missing, so the run must stop before it gives out ids.
    App().answerOptions = [&](int page) {
        pages.push_back(page);
        return OptionsOutcome::Unchanged;
    };
    Command(command::kSynchronize);
    ASSERT_EQ(RecordingHost::Messages().size(), 1u);
    EXPECT_TRUE(RecordingHost::Messages()[0].StartsWith(wxS("You should configure your www.vandrel.org web account")));
    // Comparing the whole vector also checks that the options opened just once.
    EXPECT_EQ(pages, std::vector<int>{3});
    // nothing was given an id
    EXPECT_TRUE(doc->GetCollection().GetRootContainer()->GetWebId().IsEmpty());
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(SynchronizeProgramTest, ARunSendsTheCollectionAndTheMissingCoins)
{
    // One reply for each request expected below: the first names Silver_penny as the only missing
    // item, the second is a default reply.
    LoopbackHttpServer server({[] {
                                   HttpReply reply;
                                   reply.body = "<xml><collection><url>coins</url><missing><item>Silver_penny</item>"
                                                "</missing></collection></xml>";
                                   return reply;
                               }(),
                               HttpReply{}});
    ASSERT_TRUE(server.Started());
    WriteSettingString(wxS("FreeDB"), wxS("RemoteServer"), wxString::FromUTF8(server.Url()));
    SwitchOn(true);
    CTamDocCore& core = doc->GetCore();
    core.GetCollection().SetWebUserName(wxS("collector"));
    core.GetCollection().SetWebPassword(wxS("secret"));
    // the coins have their ids from an earlier run; the collection has none yet
    CContainer* root = doc->GetCollection().GetRootContainer();
    // In the order of the titles in SetUp(), as the loop pairs them by index: item 1, "Silver
    // penny", gets the id the server reports missing.
    const wxChar* const ids[] = {wxS("Gold_crown"), wxS("Silver_penny"), wxS("Copper_cent")};
    for (size_t i = 0; i < 3; ++i)
        dynamic_cast<CCollectible*>(root->GetAt(i))->GetWebId().SetId(ids[i]);

    bool ran = false;
    std::vector<wxString> lines;
    // Set up before Command(), which handles the menu event within the call and so needs the
    // dialog answered while it runs.
    WhenShown<CSubmitDlg>(
        [&](CSubmitDlg& dialog) {
            EXPECT_TRUE(PumpUntil([&] { return !dialog.IsWorkerRunning(); }, 15000));
            // Lets what the worker posted at its end reach the log before the lines are copied.
            PumpUntilSettled();
            for (const LogWindowLine& line : dialog.GetLogList()->GetLines())
                lines.push_back(line.text);
            dialog.Cancel();
        },
        &ran);
    Command(command::kSynchronize);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(RecordingHost::Messages().empty());
    // the collection's id given and kept: the document changed
    EXPECT_FALSE(root->GetWebId().IsEmpty());
    EXPECT_EQ(dynamic_cast<CCollectible*>(root->GetAt(1))->GetWebId().GetId(), wxS("Silver_penny"));
    EXPECT_TRUE(doc->IsModified());
    ASSERT_EQ(server.Requests().size(), 2u);
    const auto has = [&](const wxString& text) {
        return std::any_of(lines.begin(), lines.end(), [&](const wxString& line) { return line.Find(text) != wxNOT_FOUND; });
    };
    // The path joins the reply's url and the coin's id: "coins" and "Gold_crown" give
    // /coins/Gold_crown/. Numbers count from 1, so item 0 is 1/3.
    EXPECT_TRUE(has(wxS("Collectible 1/3 is up-to-date: /coins/Gold_crown/")));
    EXPECT_TRUE(has(wxS("Collectible 2/3 was submitted: /coins/Silver_penny/")));
    EXPECT_TRUE(has(wxS("Collectible 3/3 is up-to-date: /coins/Copper_cent/")));
}

TEST_F(SynchronizeProgramTest, TheContainerDialogsWebButtonOffersTheAccountFirst)
{
    SwitchOn(true);
    WriteSettingString(wxS("FreeDB"), wxS("RemoteServer"), wxS("https://rdb.example"));
    // the options give the account
    App().answerOptions = [&](int) {
        // The callback installed below reads the name from this same collection, so the dialog
        // finds the account once the options return.
        doc->GetCore().GetCollection().SetWebUserName(wxS("collector"));
        return OptionsOutcome::ModifiedOnly;
    };
    // the program's dialog, whatever an earlier test put in its place, and a launcher that only
    // records
    InstallContainerDialog(&GetMainWindow, [] { return App().IsRemoteDatabaseEnabled(); },
                           [this] { return doc->GetCore().GetCollection().GetWebUserName(); }, [] { App().ShowWebAccountOptions(); });
    RecordingLauncher launcher;
    IUrlLauncher* launcherBefore = &UrlLauncher();
    SetUrlLauncher(&launcher);
    bool ran = false;
    bool opened = false;
    WhenShown<CContainerDlg>(
        [&](CContainerDlg& dialog) {
            EXPECT_TRUE(dialog.GetFolderEdit()->IsShownOnScreen());
            dialog.GetFolderEdit()->SetValue(wxS("gold"));
            opened = dialog.OpenWebFolder();
            dialog.EndModal(wxID_CANCEL);
        },
        &ran);
    Command(command::kNewContainer);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(opened);
    ASSERT_EQ(RecordingHost::Messages().size(), 1u);
    EXPECT_TRUE(RecordingHost::Messages()[0].StartsWith(wxS("You should configure your")));
    // Built from the server setting, the user name the hook gave and the folder typed: "collector"
    // and "gold" give /users/collector/collections/gold/.
    EXPECT_EQ(launcher.opened, std::vector<wxString>{wxS("https://rdb.example/users/collector/collections/gold/")});
    SetUrlLauncher(launcherBefore);
}
