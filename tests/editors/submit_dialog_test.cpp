// The Submit dialog against a web server of the test's own: what it shows while a run goes on,
// Cancel while the server stalls, the log's menu and the proxy question.
#include "tests/common/LoopbackHttpServer.h"
#include "tests/common/WebAccountKit.h"
#include "tests/editors/FreshSettings.h"
#include "tests/gui/DialogAnswers.h"
#include "tests/gui/GuiTest.h"

#include "base/AppContext.h"
#include "base/Base64.h"
#include "base/SettingsStore.h"
#include "controls/ImageButton.h"
#include "controls/MenuHyperlink.h"
#include "controls/SideBanner.h"
#include "editors/ProxyAuthDlg.h"
#include "editors/SubmitDlg.h"
#include "exchange/RemoteDbForm.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <fcntl.h>
#include <unistd.h>

#include <future>
#include <thread>

using namespace vr;
using namespace vrtest;

namespace {

// The proxy question answered by a function of the test.
class AnswerProxy : public wxExpectModalBase<CProxyAuthDlg>
{
public:
    explicit AnswerProxy(std::function<int(CProxyAuthDlg&)> answer) : m_answer(std::move(answer)) {}

protected:
    // Called in place of the user's answer; the number returned is what the code that opened the
    // proxy question gets from it.
    int OnInvoked(CProxyAuthDlg* dialog) const override { return m_answer(*dialog); }

private:
    std::function<int(CProxyAuthDlg&)> m_answer;
};

// Everything written to stderr while it lives, read back by Text.
class StderrCapture
{
public:
    StderrCapture()
    {
        // Text still in the buffer belongs to the former stderr, so it is written out before the
        // descriptor changes.
        std::fflush(stderr);
        m_saved = dup(2);
        const int file = open(m_dir.File(wxS("stderr.txt")).fn_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // The switch is made on descriptor 2 itself, so output that bypasses the C stream, such as
        // a library's direct writes, lands in the file too. The extra descriptor can then be
        // closed, as 2 keeps the file open.
        dup2(file, 2);
        close(file);
    }
    ~StderrCapture() { Restore(); }
    std::string Text()
    {
        // Restoring first flushes the last buffered text into the file before it is read. It also
        // ends the capture: what is written to stderr after this call is no longer collected.
        Restore();
        return ReadFile(m_dir.File(wxS("stderr.txt")));
    }

private:
    void Restore()
    {
        // A value of -1 means stderr is already back, so the destructor does nothing after Text
        // has been called.
        if (m_saved < 0)
            return;
        // Flushed before the switch back, or the rest of the captured text would go to the real
        // stderr and be missing from the file.
        std::fflush(stderr);
        dup2(m_saved, 2);
        close(m_saved);
        m_saved = -1;
    }
    // Destroyed after the destructor's body has run, so stderr has already been moved off the file
    // when the folder object goes.
    TempDir m_dir;
    int m_saved = -1;
};

// Installs a recording host for the length of a test and holds the settings and the job that the
// dialogs use. A test that needs a server starts it, passes it to UseServer, fills the job and
// then creates the dialog.
class SubmitDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The messages are shared between hosts and tests, so those of an earlier test are dropped
        // before this one counts its own.
        RecordingHost::Messages().clear();
        m_hostBefore = &AppHost();
        SetAppHost(&m_host);
    }
    void TearDown() override { SetAppHost(m_hostBefore); }

    // Writes the server's address and the timeout to the settings. Call it before the dialog runs;
    // a test that needs another timeout writes it afterwards, as the first one does.
    void UseServer(const LoopbackHttpServer& server)
    {
        WriteSettingString(wxS("FreeDB"), wxS("RemoteServer"), wxString::FromUTF8(server.Url()));
        WriteSettingInt(wxS("FreeDB"), wxS("RemoteTimeout"), 10);
    }

    // The namespace is written out because this method has the same name and would otherwise be
    // found instead.
    void FillJob() { vrtest::FillJob(job, wxS("collector"), kPassword); }

    static std::vector<wxString> Texts(const CLogList& list)
    {
        std::vector<wxString> texts;
        for (const LogWindowLine& line : list.GetLines())
            texts.push_back(line.text);
        return texts;
    }
    // Gives the first line that contains the part, or null if there is none. The pointer leads
    // into the list's own lines, so use it before the log changes.
    static const LogWindowLine* FindLine(const CLogList& list, const wxString& part)
    {
        for (const LogWindowLine& line : list.GetLines())
            if (line.text.Find(part) != wxNOT_FOUND)
                return &line;
        return nullptr;
    }

    // Contains characters that form encoding replaces, such as '+' and '/', so the plain and the
    // encoded form differ and the leak check has to look for each.
    const wxString kPassword = wxS("pa+ss/w0rd?>");
    RecordingHost m_host;
    IAppHost* m_hostBefore = nullptr;
    FreshSettings settings;
    CSubmitJob job;
};

} // namespace

TEST_F(SubmitDialogTest, ThreeItemsShowTheSecondWhileTheServerHoldsItThenGoOffline)
{
    // the second item's reply waits until the test has looked at the dialog
    LoopbackHttpServer server({Reply(CollectionReply("coins_1", {"euro", "dollar", "yen"})), Reply("<xml/>"),
                               HttpReply{.body = "<xml/>", .held = true}, Reply("<xml/>")});
    // The replies above serve the requests in order: the collection, euro, dollar, yen. The third
    // is the held one, so the run stops at dollar.
    ASSERT_TRUE(server.Started());
    UseServer(server);
    // however long a busy machine takes to look, the client does not give up on the held reply
    WriteSettingInt(wxS("FreeDB"), wxS("RemoteTimeout"), 60);
    FillJob();

    // Starts before the dialog exists, so whatever is written to stderr during the whole run is
    // caught.
    StderrCapture errors;
    CSubmitDlg dialog(nullptr, job);
    bool secondShown = false;
    int range = 0, position = 0;
    wxString current, stateWhileRunning, stateAfter, link;
    bool okEnabled = true;
    // RunModal calls the function while the dialog is modal. The values are copied out there and
    // compared after it has closed, because the labels and the gauge change again when the run
    // goes on.
    const int answer = RunModal(dialog, [&] {
        EXPECT_GE(dialog.GetSize().x, CSubmitDlg::kMinWidth);
        EXPECT_GE(dialog.GetSize().y, CSubmitDlg::kMinHeight);
        // the second item's request is at the server, and the dialog has shown it
        secondShown = PumpUntil([&] {
            // Three requests are the collection, euro and dollar. The label is waited for as well,
            // since the request can be at the server before the window has handled the worker's
            // message about it.
            return server.Requests().size() == 3 && dialog.GetCountText()->GetLabel() == wxS("2 / 3");
        }, 10000);
        range = dialog.GetProgress()->GetRange();
        position = dialog.GetProgress()->GetValue();
        current = dialog.GetCurrentText()->GetLabel();
        stateWhileRunning = dialog.GetStatusText();
        okEnabled = dialog.GetOkButton()->IsThisEnabled();
        // Lets the held reply go, so the run can finish dollar and go on to yen.
        EXPECT_TRUE(server.Release());
        EXPECT_TRUE(PumpUntil([&] { return !dialog.IsOnline(); }, 15000));
        // The dialog can be offline a little before its text, gauge and link are all up to date,
        // so these are waited for separately.
        PumpUntilSettled([&] {
            return dialog.GetStatusText() == wxS("Offline") && dialog.GetProgress()->GetValue() == 0 &&
                   !dialog.GetLink()->GetURL().empty();
        });
        stateAfter = dialog.GetStatusText();
        link = dialog.GetLink()->GetURL();
        EXPECT_TRUE(SaveWindowScreenshot(&dialog, wxS("submit-dialog-offline.png")));
        ASSERT_TRUE(FocusOn(dialog.GetLogList()));
        Press(WXK_ESCAPE);
    });
    // Read after the dialog has closed, and this also puts the real stderr back for the rest of
    // the test.
    const std::string stderrText = errors.Text();
    EXPECT_EQ(answer, wxID_CANCEL);
    EXPECT_TRUE(secondShown);
    // For three items the range is 4, one more than the items, which matches the four requests of
    // a full run. At the second item the gauge stands at 2.
    EXPECT_EQ(range, 4);
    EXPECT_EQ(position, 2);
    EXPECT_EQ(current, wxS("Dollar"));
    EXPECT_EQ(stateWhileRunning, wxS("Online"));
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(stateAfter, wxS("Offline"));
    EXPECT_EQ(dialog.GetProgress()->GetValue(), 0);
    // The last part, coins_1, is the name the server gave in its reply to the collection request,
    // so the link must be built from that reply.
    EXPECT_EQ(link, wxString::FromUTF8(server.Url()) + wxS("/users/collector/collections/coins_1/"));
    EXPECT_EQ(server.Requests().size(), 4u);

    const CLogList& log = *dialog.GetLogList();
    const LogWindowLine* submitted = FindLine(log, wxS("Collectible 2/3 was submitted: /coins_1/dollar/"));
    ASSERT_TRUE(submitted);
    EXPECT_EQ(submitted->icon, 1);
    EXPECT_TRUE(submitted->text.StartsWith(wxS("(")));
    const LogWindowLine* opening = FindLine(log, wxS("Opening connection ... done."));
    ASSERT_TRUE(opening);
    EXPECT_EQ(opening->icon, 0);

    // neither the password nor its Base64 in any line or on stderr
    const wxScopedCharBuffer password = kPassword.utf8_str();
    const std::string base64 = Base64EncodeBytes(std::string(password.data(), password.length()));
    // The password is looked for as it is, in Base64 and as a form value, since a request can
    // carry it in each of these shapes.
    for (const wxString& secret : {kPassword, wxString::FromUTF8(base64), wxString::FromUTF8(FormValue(kPassword))}) {
        SCOPED_TRACE(std::string(secret.utf8_str()));
        for (const wxString& line : Texts(log))
            EXPECT_EQ(line.Find(secret), wxNOT_FOUND) << line;
        EXPECT_EQ(stderrText.find(secret.utf8_str().data()), std::string::npos);
    }
}

TEST_F(SubmitDialogTest, ItemsUpToDateSendNothingAfterTheCollection)
{
    // The reply names no item to be sent, so the run must end after this one request, and the
    // server has no further reply prepared.
    LoopbackHttpServer server({Reply(CollectionReply("coins", {}))});
    ASSERT_TRUE(server.Started());
    UseServer(server);
    FillJob();
    CSubmitDlg dialog(nullptr, job);
    RunModal(dialog, [&] {
        EXPECT_TRUE(PumpUntil([&] { return !dialog.IsOnline(); }, 15000));
        ASSERT_TRUE(FocusOn(dialog.GetLogList()));
        Press(WXK_ESCAPE);
    });
    EXPECT_EQ(server.Requests().size(), 1u);
    // The log counts items from 1, so the lines to find are 1/3, 2/3 and 3/3.
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(FindLine(*dialog.GetLogList(), wxString::Format(wxS("Collectible %d/3 is up-to-date"), n))) << n;
}

TEST_F(SubmitDialogTest, CancelWhileTheServerStallsClosesPromptlyAndTheWindowKeepsPainting)
{
    HttpReply stall;
    // The server takes the item's request and answers nothing, so the worker is in the middle of a
    // transfer when Cancel comes.
    stall.silent = true;
    LoopbackHttpServer server({Reply(CollectionReply("coins", {"euro"})), stall});
    ASSERT_TRUE(server.Started());
    UseServer(server);
    FillJob();
    CSubmitDlg dialog(nullptr, job);
    int paintsWhileClosing = 0;
    // Counts the paints that happen after Cancel and before the dialog has closed. Skip passes the
    // event on, so the list still draws itself.
    dialog.GetLogList()->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        if (dialog.IsClosing())
            ++paintsWhileClosing;
        event.Skip();
    });
    double cancelTook = 0;
    size_t linesAtCancel = 0;
    double closedAfter = 0;
    const int answer = RunModal(dialog, [&] {
        // the item's request waits at the server
        ASSERT_TRUE(PumpUntil([&] { return server.Requests().size() == 2; }, 10000));
        // what the worker logged before it waited has come in
        PumpUntilSettled();
        // Taken after the pending messages have been handled; a line logged before Cancel but
        // delivered later would otherwise look like one from the cancelled run.
        linesAtCancel = dialog.GetLogList()->GetLines().size();
        const auto start = std::chrono::steady_clock::now();
        dialog.Cancel();
        // Cancel returned without waiting for the worker (which may well have ended at once: the
        // transfer is woken), and the window paints meanwhile
        cancelTook = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_FALSE(dialog.GetCancelButton()->IsThisEnabled());
        // Refresh marks the list for painting and Update carries it out at once, so a paint takes
        // place while the dialog is closing even if the worker ends quickly.
        dialog.GetLogList()->Refresh();
        dialog.GetLogList()->Update();
        PumpUntil([&] { return !dialog.IsModal(); }, 5000);
        closedAfter = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    });
    EXPECT_EQ(answer, wxID_CANCEL);
    EXPECT_LT(cancelTook, 0.5);
    EXPECT_GT(paintsWhileClosing, 0);
    EXPECT_LT(closedAfter, 2.0);
    // The modal loop may end just when the worker has ended too, as the worker uses the dialog,
    // which is destroyed at the end of this test.
    EXPECT_FALSE(dialog.IsWorkerRunning());
    // what the worker sent before it ended has run
    PumpUntilSettled();
    // no line of the cancelled run reached the window
    EXPECT_EQ(dialog.GetLogList()->GetLines().size(), linesAtCancel);
}

TEST_F(SubmitDialogTest, LogMenuCopiesSavesOverAnExistingFileAndClears)
{
    FillJob();
    CSubmitDlg dialog(nullptr, job);
    dialog.Show();
    ASSERT_TRUE(PumpUntilShown(&dialog));
    CLogList& list = *dialog.GetLogList();
    {
        // A menu is built for each opening, and its items are enabled by the log's state at that
        // moment. Here the log is empty, so Copy, Save and Clear are all greyed.
        std::unique_ptr<wxMenu> menu(list.MakeMenu());
        EXPECT_FALSE(menu->IsEnabled(CLogList::kCopyLineId));
        EXPECT_FALSE(menu->IsEnabled(CLogList::kSaveLogId));
        EXPECT_FALSE(menu->IsEnabled(CLogList::kClearLogId));
        EXPECT_EQ(menu->GetLabel(CLogList::kSaveLogId), wxS("&Save Log...\tCtrl+S"));
    }
    // from another thread, as the worker sends them
    std::thread([&] {
        // Two calls make three lines, because the text with a line break is split. Both halves
        // keep the error icon, 2, and share the bracketed beginning of the line.
        dialog.AddLog(wxS("[INF]first"), wxString());
        dialog.AddLog(wxS("[ERR]second\nthird"), wxString());
    }).join();
    // Joining the thread is not enough: the lines are added on the window's thread when its events
    // are handled, so events are pumped until all three are there.
    ASSERT_TRUE(PumpUntil([&] { return list.GetLines().size() == 3; }));
    EXPECT_EQ(list.GetLines()[1].icon, 2);
    EXPECT_EQ(list.GetLines()[2].icon, 2);
    EXPECT_EQ(list.GetLines()[1].text.BeforeFirst(wxS(')')), list.GetLines()[2].text.BeforeFirst(wxS(')')));
    EXPECT_EQ(list.GetSelection(), 2);

    TempDir dir;
    const wxString path = dir.File(wxS("submit.log"));
    // The old file is longer than the new log, so leftovers of it would show in the comparison,
    // and a size below 400 tells that the save has taken place.
    ASSERT_TRUE(WriteFile(path, std::string(400, 'x')));
    ASSERT_TRUE(FocusOn(&list));
    wxTEST_DIALOG(
        {
            Press('S', wxMOD_CONTROL);
            PumpUntil([&] { return ReadFile(path).size() < 400; }, 3000);
        },
        ExpectFileChoice(path));
    // Each line ends with a carriage return and a line feed, the last one too, whatever the
    // platform's own line end is.
    std::string expected;
    for (const LogWindowLine& line : list.GetLines())
        expected += std::string(line.text.utf8_str()) + "\r\n";
    EXPECT_EQ(ReadFile(path), expected);
    EXPECT_TRUE(RecordingHost::Messages().empty());

    {
        // a write that fails is reported and leaves the log saved before as it was
        FileSizeLimit limit(10);
        // The log is longer than the 10 bytes allowed, so writing fails partway. The limit ends
        // with this block, before the files are looked at again.
        EXPECT_FALSE(list.WriteLog(path));
    }
    EXPECT_EQ(ReadFile(path), expected);
    wxArrayString left;
    wxDir::GetAllFiles(dir.Path(), &left);
    EXPECT_EQ(left.size(), 1u); // no partial file beside it
    ASSERT_EQ(RecordingHost::Messages().size(), 1u);
    EXPECT_TRUE(RecordingHost::Messages()[0].StartsWith(wxS("Can't write the log")));
    // Here the file cannot even be created, as its folder does not exist, and this is reported
    // with a message other than that of a failed write.
    EXPECT_FALSE(list.WriteLog(dir.File(wxS("no/such/folder/x.log"))));
    EXPECT_EQ(RecordingHost::Messages().back(), wxS("Can't create file!"));

    // Copy needs a selected line, so one is selected before the menu is built again.
    list.SetSelection(0);
    {
        std::unique_ptr<wxMenu> menu(list.MakeMenu());
        EXPECT_TRUE(menu->IsEnabled(CLogList::kCopyLineId));
        EXPECT_TRUE(menu->IsEnabled(CLogList::kClearLogId));
    }
    list.RunCommand(CLogList::kClearLogId);
    EXPECT_TRUE(list.GetLines().empty());
    dialog.Cancel();
    PumpUntilSettled([&dialog] { return !dialog.IsShown(); });
}

TEST_F(SubmitDialogTest, PlacementIsKeptAndTheMinimumHolds)
{
    FillJob();
    WriteSettingInt(wxS("DlgRDSubmit"), wxS("x"), 120);
    WriteSettingInt(wxS("DlgRDSubmit"), wxS("y"), 90);
    WriteSettingInt(wxS("DlgRDSubmit"), wxS("cx"), 520);
    WriteSettingInt(wxS("DlgRDSubmit"), wxS("cy"), 330);
    {
        CSubmitDlg dialog(nullptr, job);
        EXPECT_EQ(dialog.GetSize(), wxSize(520, 330));
        dialog.Show();
        ASSERT_TRUE(PumpUntilShown(&dialog));
        // Smaller than allowed in both directions; the dialog must come out at least 450 wide and
        // 220 high.
        dialog.SetSize(300, 100);
        PumpUntilSettled();
        EXPECT_GE(dialog.GetSize().x, 450);
        EXPECT_GE(dialog.GetSize().y, 220);
        dialog.SetSize(wxSize(600, 400));
        // The window system may apply a new size later, so it is waited for before Cancel; the
        // size at closing is the one expected in the settings.
        PumpUntilSettled([&dialog] { return dialog.GetSize() == wxSize(600, 400); });
        dialog.Cancel();
        PumpUntilSettled([&dialog] { return !dialog.IsShown(); });
    }
    EXPECT_EQ(GetSettingInt(wxS("DlgRDSubmit"), wxS("cx"), 0), 600);
    EXPECT_EQ(GetSettingInt(wxS("DlgRDSubmit"), wxS("cy"), 0), 400);

    // With new settings there is no stored size, so the next dialog must open at its default of
    // 450 by 360.
    settings.Renew();
    CSubmitDlg fresh(nullptr, job);
    EXPECT_EQ(fresh.GetSize(), wxSize(450, 360));
    EXPECT_EQ(fresh.GetBanner()->GetCaption(), wxS("Submit information about collectibles to [collector] web account"));
    // The name is escaped as one part of the path: the space becomes %20 and the slash %2F, so a
    // slash in a name does not start another folder.
    EXPECT_EQ(CSubmitDlg::CollectionAddress(wxS("https://h/users/u/collections/"), wxS("a b/<c>")),
              wxS("https://h/users/u/collections/a%20b%2F%3Cc%3E/"));
}

TEST_F(SubmitDialogTest, ProxyCredentialsAreAskedOnTheWindowsThreadAndHandedBack)
{
    FillJob();
    CSubmitDlg dialog(nullptr, job);
    dialog.Show();
    ASSERT_TRUE(PumpUntilShown(&dialog));

    struct Answer
    {
        int id;
        const char* user;
        const char* password;
        bool result;
    };
    for (const Answer a : {Answer{wxID_OK, "proxy-user", "new secret", true}, Answer{wxID_CANCEL, "", "", false}}) {
        // Both go in as the values to show and come back changed after OK. After Cancel the user
        // name must still be the stored one.
        wxString user = wxS("stored"), password = wxS("old");
        std::future<bool> asked;
        wxString shownUser, shownPassword, title;
        bool passwordHidden = false;
        // The question is asked from a second thread, while this one handles events. It has to,
        // because the dialog is shown on this thread and the asking thread waits for the answer.
        wxTEST_DIALOG(
            {
                asked = std::async(std::launch::async, [&] { return dialog.AskProxyCredentials(user, password); });
                PumpUntil([&] { return asked.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 5000);
            },
            AnswerProxy([&](CProxyAuthDlg& proxy) {
                title = proxy.GetTitle();
                shownUser = proxy.GetUserEdit()->GetValue();
                shownPassword = proxy.GetPasswordEdit()->GetValue();
                passwordHidden = proxy.GetPasswordEdit()->HasFlag(wxTE_PASSWORD);
                // The fields are overwritten in the Cancel round too, here with empty texts, so
                // the check on the stored name proves that cancelled input is dropped.
                proxy.GetUserEdit()->SetValue(wxString::FromUTF8(a.user));
                proxy.GetPasswordEdit()->SetValue(wxString::FromUTF8(a.password));
                return a.id;
            }));
        // get waits for the result, so the test first makes sure within a second that there is
        // one.
        ASSERT_EQ(asked.wait_for(std::chrono::seconds(1)), std::future_status::ready);
        EXPECT_EQ(asked.get(), a.result);
        EXPECT_EQ(title, wxS("Proxy Server Authentication"));
        EXPECT_EQ(shownUser, wxS("stored"));
        EXPECT_EQ(shownPassword, wxS("old"));
        EXPECT_TRUE(passwordHidden);
        if (a.result) {
            EXPECT_EQ(user, wxS("proxy-user"));
            EXPECT_EQ(password, wxS("new secret"));
        } else {
            EXPECT_EQ(user, wxS("stored"));
        }
    }
    dialog.Cancel();
    PumpUntilSettled([&dialog] { return !dialog.IsShown(); });
}

TEST(ProxyAuthDialog, OpensOnTheUserNameWithItSelected)
{
    CProxyAuthDlg dialog(nullptr, wxS("someone"), wxS("secret"));
    dialog.Show();
    ASSERT_TRUE(PumpUntilShown(&dialog));
    EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == dialog.GetUserEdit(); }));
    long from = 0, to = 0;
    dialog.GetUserEdit()->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    // Seven is the length of "someone", so the whole name is selected and the first key typed
    // replaces it.
    EXPECT_EQ(to, 7);
    EXPECT_EQ(dialog.GetPassword(), wxS("secret"));
    // typing replaces the selected name
    wxUIActionSimulator().MouseMove(dialog.GetUserEdit()->GetScreenRect().GetPosition() + wxPoint(5, 5));
    PumpUntilPointerAt(dialog.GetUserEdit()->GetScreenRect().GetPosition() + wxPoint(5, 5));
    // Keys go to the window that has the keyboard, so the test waits until they arrive in the user
    // field before it presses one.
    ASSERT_TRUE(PumpUntilKeysReach(dialog.GetUserEdit()));
    Press('a');
    EXPECT_EQ(dialog.GetUser(), wxS("a"));
    dialog.Hide();
}

TEST(ProxyAuthDialog, EnterAnswersFromEitherFieldEscapeCancels)
{
    struct Case {
        int key;
        bool inPassword;
        int result;
    };
    for (const Case c : {Case{WXK_RETURN, false, wxID_OK}, Case{WXK_RETURN, true, wxID_OK},
                         Case{WXK_ESCAPE, true, wxID_CANCEL}}) {
        SCOPED_TRACE(c.key);
        CProxyAuthDlg dialog(nullptr, wxS("someone"), wxString());
        dialog.Show();
        ASSERT_TRUE(PumpUntilShown(&dialog));
        // a dialog shown without ShowModal keeps no return code: the button pressed tells
        int pressed = 0;
        // Enter and Escape work by pressing a button, and its event travels up to the dialog,
        // where the id is noted. Skip lets the dialog handle the event as well; without it the
        // dialog would not close.
        dialog.Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) {
            pressed = event.GetId();
            event.Skip();
        });
        wxTextCtrl* field = c.inPassword ? dialog.GetPasswordEdit() : dialog.GetUserEdit();
        ASSERT_TRUE(FocusOn(field));
        // A letter is typed before the closing key to show which field had the focus: the password
        // must be "x" in the cases that start there and empty in the other.
        Press('x');
        Press(c.key);
        EXPECT_TRUE(PumpUntil([&] { return !dialog.IsShown(); }));
        EXPECT_EQ(pressed, c.result);
        // what was typed went into the field with the focus
        EXPECT_EQ(dialog.GetPassword(), c.inPassword ? wxS("x") : wxS(""));
    }
}
