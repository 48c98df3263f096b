// The start-up windows: the splash, the new-collection dialog, the password dialog and the
// Sounds page.
#include "app/NewCollectionDlg.h"
#include "app/OptionsSheet.h"
#include "app/PasswordDlg.h"
#include "app/SettingsPageSounds.h"
#include "app/SplashWnd.h"
#include "app/StartupPictures.h"
#include "app/TamDoc.h"
#include "app/TamDocManager.h"
#include "document/TamDocCore.h"
#include "document/TamFileFormat.h"
#include "base/EventSounds.h"
#include "controls/ToolkitLanguage.h"
#include "controls/UserMessages.h"
#include "base/LangString.h"
#include "base/ProgramDir.h"
#include "base/Settings.h"
#include "base/SettingsStore.h"
#include "kinds/Coin.h"
#include "mainwnd/FilteredCollectionList.h"
#include "mainwnd/OptionsPages.h"
#include "mainwnd/TamMainFrame.h"
#include "mainwnd/TamView.h"
#include "mainwnd/FrameHost.h"
#include "model/CollectionData.h"
#include "model/Container.h"
#include "model/StatusList.h"
#include "tests/common/LoopbackHttpServer.h"
#include "tests/common/TestUtil.h"
#include "tests/gui/DialogAnswers.h"
#include "tests/gui/GuiTest.h"
#include "tests/gui/WindowManager.h"

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dir.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/splash.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <memory>

using namespace vr;
using namespace vrtest;

namespace {

// The window's client area (all of it on Xvfb, where no window manager adds a frame).
// `settled`: the window has been on screen a while and the event loop must not be pumped here
// (inside a modal loop).
void SaveScreenshot(wxWindow* window, const wxString& name, bool settled = false)
{
    if (!settled) {
        PumpUntilShown(window);
        window->Raise();
        PumpUntilSettled();
    }
    EXPECT_TRUE(vrtest::SaveScreenshot(CaptureWindow(window, true, settled), name));
}

void Click(wxRadioButton* button) { vrtest::SelectRadio(button); }

void Click(wxWindow* button)
{
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

// Counts the splash windows that were shown, also while another call runs.
class SplashWatch : public wxEventFilter
{
public:
    SplashWatch() { wxEvtHandler::AddFilter(this); }
    ~SplashWatch() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_SHOW && dynamic_cast<wxSplashScreen*>(event.GetEventObject()) &&
            static_cast<wxShowEvent&>(event).IsShown())
            ++shown;
        return Event_Skip;
    }
    int shown = 0;
};

// Counts the paints of the main view's rows while it has rows to show.
class RowPaintWatch : public wxEventFilter
{
public:
    RowPaintWatch() { wxEvtHandler::AddFilter(this); }
    ~RowPaintWatch() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        const CTamView* view = GetMainView();
        if (event.GetEventType() == wxEVT_PAINT && view && view->GetList() &&
            event.GetEventObject() == view->GetList()->GetBodyWindow() && view->GetList()->GetCount() > 0)
            ++paints;
        return Event_Skip;
    }
    int paints = 0;
};

// A program folder of its own in portable mode, with its settings written before the start.
class StartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetProgramDirOverride(dir.Path());
        CSettingsStore::Get().Configure(true, dir.File(wxS("settings.ini")));
        RecordingHost::Messages().clear();
    }
    void TearDown() override
    {
        HideSplashScreen();
        EXPECT_TRUE(CloseMainFrame(false));
        PumpUntilSettled();
        EndPortable();
    }
    bool Start(std::vector<wxString> args = {})
    {
        args.insert(args.begin(), wxS("-portable"));
        return App().StartUp(args, dir.Path());
    }
    static void SetSetting(const wxChar* key, int value) { WriteSettingInt(wxS("Settings"), key, value); }

    TempDir dir;
};

// Chooses a kind in the new-collection dialog and confirms it, without showing it.
class ChooseKind : public wxExpectModalBase<CNewCollectionDlg, ChooseKind>
{
public:
    explicit ChooseKind(uint8_t kind, bool* splashWasHidden = nullptr) : m_kind(kind), m_splashWasHidden(splashWasHidden) {}

protected:
    int OnInvoked(CNewCollectionDlg* dlg) const override
    {
        if (m_splashWasHidden)
            *m_splashWasHidden = GetSplashScreen() == nullptr;
        Click(dlg->GetKindButton(m_kind));
        return wxID_OK;
    }

private:
    uint8_t m_kind;
    bool* m_splashWasHidden;
};

class CancelFileDialog : public wxExpectModalBase<wxFileDialog, CancelFileDialog>
{
protected:
    int OnInvoked(wxFileDialog*) const override { return wxID_CANCEL; }
};

// Types a password into the password dialog and confirms it.
class TypePassword : public wxExpectModalBase<CPasswordDlg, TypePassword>
{
public:
    TypePassword(const wxString& password, const wxString& expectedField)
        : m_password(password), m_expectedField(expectedField)
    {
    }

protected:
    int OnInvoked(CPasswordDlg* dlg) const override
    {
        EXPECT_EQ(dlg->GetTitle(), wxS("Open Collection"));
        EXPECT_EQ(dlg->GetPassword(), m_expectedField);
        EXPECT_TRUE(dlg->GetPasswordCtrl()->HasFlag(wxTE_PASSWORD));
        dlg->SetPassword(m_password);
        return wxID_OK;
    }

private:
    wxString m_password;
    wxString m_expectedField;
};

// Cancels the collection's options sheet, noting the tab it opened on.
class CancelOptionsSheet : public wxExpectModalBase<CPropertySheetOptionDlg, CancelOptionsSheet>
{
public:
    explicit CancelOptionsSheet(int* activeTab) : m_activeTab(activeTab) {}

protected:
    int OnInvoked(CPropertySheetOptionDlg* sheet) const override
    {
        *m_activeTab = sheet->GetActiveTab();
        return wxID_CANCEL;
    }

private:
    int* m_activeTab;
};

// Runs `act` once a modal dialog of type D is on the screen, from a timer (which runs inside
// the dialog's loop wherever that was started); `ran` is set once it has run.
template <class D>
class WhenModal : public wxTimer
{
public:
    WhenModal(std::function<void(D&)> act, bool* ran) : m_act(std::move(act)), m_ran(ran) { Start(50); }
    void Notify() override
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<D*>(window); dialog && dialog->IsModal() && dialog->IsShownOnScreen()) {
                Stop();
                m_act(*dialog);
                *m_ran = true;
                return;
            }
    }

private:
    std::function<void(D&)> m_act;
    bool* m_ran;
};

// Runs an event loop of the test's own until the condition holds or the time is up, as the
// program's main loop runs after its start-up: what the start-up leaves for later (a sheet, the
// first idle's question) comes from it as in the program, not from inside a yield of the test.
bool RunLoopUntil(const std::function<bool()>& done, int timeoutMs)
{
    wxGUIEventLoop loop;
    wxTimer check;
    const wxLongLong end = wxGetLocalTimeMillis() + timeoutMs;
    bool met = false;
    check.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        met = done();
        if (!met && wxGetLocalTimeMillis() < end)
            return;
        // a modal window still open ends first: the loop to leave is the innermost one then
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal()) {
                dialog->EndModal(wxID_ABORT);
                return;
            }
        check.Stop();
        loop.Exit();
    });
    check.Start(50);
    loop.Run();
    return met;
}

} // namespace

TEST_F(StartupTest, AnEmptyCustomCollectionAtStartupAsksForItsFieldsOnce)
{
    // A new one, the kind chosen at start-up: the kind, then the sheet on Fields once the
    // window is on the screen, and nothing more.
    SetSetting(wxS("SNDASU"), 0);
    bool started = false;
    int activeTab = -1;
    auto startAndWaitForTheSheet = [&](const std::vector<wxString>& args) {
        started = Start(args);
        PumpUntil([&] { return activeTab != -1; });
    };
    wxTEST_DIALOG(startAndWaitForTheSheet({wxS("-nosplash")}), ChooseKind(kKindCustom), CancelOptionsSheet(&activeTab));
    ASSERT_TRUE(started);
    EXPECT_EQ(activeTab, kOptionsFieldsPage);
    {
        CancelDialogs later;
        PumpUntilSettled();
        EXPECT_EQ(later.count, 0);
    }
    const wxString path = dir.File(wxS("empty.tam"));
    App().GetDocument()->Modify(true);
    ASSERT_TRUE(App().GetDocument()->OnSaveDocument(path));
    ASSERT_TRUE(CloseMainFrame(false));
    PumpUntilSettled();

    // The same file given on the command line.
    SetSetting(wxS("SNDASU"), 1);
    activeTab = -1;
    wxTEST_DIALOG((startAndWaitForTheSheet({wxS("-nosplash"), path})), CancelOptionsSheet(&activeTab));
    ASSERT_TRUE(started);
    EXPECT_EQ(App().GetDocument()->GetCore().GetCollection().GetCollectionKind(), kKindCustom);
    EXPECT_EQ(activeTab, kOptionsFieldsPage);
    CancelDialogs later;
    PumpUntilSettled();
    EXPECT_EQ(later.count, 0);
}

TEST_F(StartupTest, TheFieldsSheetAtStartupOpensAboveTheMainWindow)
{
    // Under a window manager the sheet came before the manager had shown the main window, which
    // then covered it: the program looked frozen. Three starts, as the fault showed in each.
    WindowManager manager;
    if (!manager.Running())
        GTEST_SKIP() << "openbox could not be started on the display";
    const wxString path = dir.File(wxS("fields.tam"));
    {
        CTamDocCore core;
        core.GetCollection().SetCollectionKind(kKindCustom);
        core.DeleteContents();
        ASSERT_TRUE(core.SaveFile(path));
    }
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        bool ran = false;
        long frameAt = -1;
        long sheetAt = -1;
        bool closedByEscape = false;
        const WhenModal<CPropertySheetOptionDlg> whenShown(
            [&](CPropertySheetOptionDlg& sheet) {
                const unsigned long frameWindow = XWindowOf(GetMainFrame());
                const unsigned long sheetWindow = XWindowOf(&sheet);
                auto place = [](const std::vector<unsigned long>& stack, unsigned long window) {
                    const auto found = std::find(stack.begin(), stack.end(), window);
                    return found == stack.end() ? -1L : static_cast<long>(found - stack.begin());
                };
                // both on the screen, and stacked by the manager as it settles
                PumpUntil([&] {
                    const std::vector<unsigned long> stack = ClientStacking();
                    return IsXWindowViewable(frameWindow) && IsXWindowViewable(sheetWindow) &&
                           place(stack, frameWindow) >= 0 && place(stack, sheetWindow) >= 0;
                });
                PumpUntilPlaced(&sheet);
                const std::vector<unsigned long> stack = ClientStacking();
                frameAt = place(stack, frameWindow);
                sheetAt = place(stack, sheetWindow);
                EXPECT_EQ(sheet.GetActiveTab(), kOptionsFieldsPage);
                if (start == 1)
                    EXPECT_TRUE(vrtest::SaveScreenshot(CaptureScreen(ScreenRectOf(sheetWindow)),
                                                       wxS("startup-fields-sheet.png")));
                // the user answers it as it stands in front
                Press(WXK_ESCAPE);
                closedByEscape = PumpUntil([&] { return !sheet.IsModal(); }, 2000);
                if (!closedByEscape)
                    sheet.EndModal(wxID_CANCEL);
            },
            &ran);
        // the sheet comes once the window is on the screen, after the start-up has returned
        ASSERT_TRUE(Start({wxS("-nosplash"), path}));
        EXPECT_TRUE(RunLoopUntil([&] { return ran; }, 15000));
        EXPECT_GE(frameAt, 0);
        EXPECT_GT(sheetAt, frameAt);
        EXPECT_TRUE(closedByEscape);
        ASSERT_TRUE(CloseMainFrame(false));
        PumpUntilSettled();
    }
}

TEST_F(StartupTest, TheScheduledUpdateQuestionIsCentredOnTheMainWindow)
{
    WindowManager manager;
    if (!manager.Running())
        GTEST_SKIP() << "openbox could not be started on the display";
    LoopbackHttpServer server({{.body = "No update!"}});
    ASSERT_TRUE(server.Started());
    WriteSettingString(wxS("Update"), wxS("Server"), wxString::FromUTF8(server.Url()));
    WriteSettingInt(wxS("Update"), wxS("Frequency"), 1);
    WriteSettingInt(wxS("Update"), wxS("LastCheck"), 1);
    WriteSettingInt(wxS("Update"), wxS("Prompt"), 1);
    // the program's own boxes, as GTK shows them
    App().makeHost = [] { return std::make_unique<CAppHost>(); };
    wxRect box;
    wxRect mainWindow;
    unsigned long question = 0;
    bool answered = false;
    bool looking = false;
    int others = 0;
    wxTimer watch;
    watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        // the look below runs the loop, in which this timer fires again
        if (looking)
            return;
        for (unsigned long shown : MessageBoxWindows()) {
            if (!IsXWindowViewable(shown))
                continue;
            if (question == 0)
                question = shown;
            if (shown != question) {
                ++others;
                DismissMessageBox(shown);
            } else if (!answered) {
                // where the question stands once the manager has placed it: a round trip
                // through the manager that moves it no more
                looking = true;
                for (int round = 0; round < 5; ++round) {
                    const wxRect before = ScreenRectOf(question);
                    const bool synced = SyncWithWindowManager();
                    PumpUntilSettled();
                    if (synced && round > 0 && ScreenRectOf(question) == before)
                        break;
                }
                box = ScreenRectOf(question);
                mainWindow = ScreenRectOf(XWindowOf(GetMainFrame()));
                answered = true;
                looking = false;
                wxUIActionSimulator().Char(WXK_ESCAPE);
            }
        }
    });
    watch.Start(100);
    ASSERT_TRUE(Start({wxS("-nosplash")}));
    EXPECT_TRUE(RunLoopUntil([&] { return answered && MessageBoxWindows().empty(); }, 15000));
    watch.Stop();
    App().makeHost = nullptr;
    EXPECT_EQ(others, 0); // Escape is no "Yes": no check followed
    ASSERT_FALSE(box.IsEmpty());
    ASSERT_FALSE(mainWindow.IsEmpty());
    EXPECT_NEAR(box.x + box.width / 2, mainWindow.x + mainWindow.width / 2, 30)
        << box.x << "," << box.y << " over " << mainWindow.x << "," << mainWindow.y;
    EXPECT_NEAR(box.y + box.height / 2, mainWindow.y + mainWindow.height / 2, 30)
        << box.x << "," << box.y << " over " << mainWindow.x << "," << mainWindow.y;
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(StartupTest, ADamagedFileOnTheCommandLineIsNamedWithWhyAsFileOpenNamesIt)
{
    const wxString good = dir.File(wxS("good.tam"));
    {
        CTamDocCore core;
        core.DeleteContents();
        auto* coin = new CCoin;
        coin->SetTitleText(wxS("Thaler"));
        core.GetCollection().GetRootContainer()->AddItem(coin);
        core.GetCollection().RebuildAllItems();
        ASSERT_TRUE(core.SaveFile(good));
    }
    const std::string bytes = ReadFile(good);
    ASSERT_GT(bytes.size(), 100u);
    // A header that cannot be read is refused before the open with the sentence of its own; a
    // file that fails further on gets the load box, with the file and where the reader stopped.
    struct Case
    {
        const char* name;
        std::string bytes;
        bool header;
        wxString why;
    };
    const Case cases[] = {
        {"cut short in its collectibles", bytes.substr(0, 60), false, wxS("cut short at byte 60")},
        {"cut short in its header", bytes.substr(0, 3), true,
         wxS("The file ends inside its header: it is cut short or damaged.")},
        {"of a version to come", std::string(1, '\x0e') + bytes.substr(1), true,
         wxS("It is not a collection file, or one of a version this program does not know.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = dir.File(wxString::FromUTF8(c.name) + wxS(".tam"));
        ASSERT_TRUE(WriteFile(path, c.bytes));
        const wxString expected = c.header ? GetUnopenedFileText(path, c.why) : GetLoadSaveFailureText(path, c.why);
        RecordingHost::Messages().clear();
        // the program goes on with a new collection
        ASSERT_TRUE(Start({wxS("-nosplash"), path}));
        ASSERT_EQ(RecordingHost::Messages().size(), 1u);
        EXPECT_EQ(RecordingHost::Messages()[0].utf8_string(), expected.utf8_string());
        EXPECT_FALSE(App().GetDocument()->GetDocumentSaved());
        EXPECT_EQ(App().GetDocument()->GetCollection().GetAllItems()->GetCount(), 0u);
        // File > Open of the same file says the same
        RecordingHost::Messages().clear();
        EXPECT_EQ(App().GetDocManager()->CreateDocument(path, wxDOC_SILENT), nullptr);
        ASSERT_EQ(RecordingHost::Messages().size(), 1u);
        EXPECT_EQ(RecordingHost::Messages()[0].utf8_string(), expected.utf8_string());
        ASSERT_TRUE(CloseMainFrame(false));
        PumpUntilSettled();
    }
}

TEST_F(StartupTest, NewCollectionDialogOffersEveryKindAndReturnsTheChosenOne)
{
    SetSetting(wxS("DefaultTypeForNewCollection"), 3);
    wxFrame owner(nullptr, wxID_ANY, wxS("owner"), wxPoint(100, 100), wxSize(600, 400));
    owner.Show();

    CNewCollectionRequest request;
    bool checked = false;
    // The dialog runs for real; a timer makes the checks inside its modal loop once it is on screen.
    wxTimer timer;
    int ticks = 0;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        CNewCollectionDlg* dlg = nullptr;
        for (wxWindow* w : wxTopLevelWindows)
            if (auto* d = dynamic_cast<CNewCollectionDlg*>(w); d && d->IsShownOnScreen())
                dlg = d;
        if (!dlg)
            return;
        ++ticks;
        if (ticks >= 20) {
            // The chosen kind has been painted by now.
            timer.Stop();
            SaveScreenshot(dlg, wxS("new-collection.png"), true);
            Click(dlg->FindWindow(wxID_OK));
            return;
        }
        if (ticks != 10)
            return;
        EXPECT_EQ(dlg->GetTitle(), wxS("Vandrel"));
        // One button per kind, in the dialog's order, with the texts of the kinds.
        const std::vector<std::pair<uint8_t, const char*>> buttons = {
            {1, "&Banknotes"}, {4, "&Books"},  {0, "&Coins"},   {5, "&Discs"}, {7, "&Medals"},
            {6, "&Movies"},    {2, "&Posters"}, {3, "&Stamps"}, {8, "<<< custom collectible >>>"}};
        EXPECT_EQ(CNewCollectionDlg::ButtonKinds().size(), buttons.size());
        for (const auto& [kind, text] : buttons) {
            wxRadioButton* button = dlg->GetKindButton(kind);
            if (!button) {
                ADD_FAILURE() << "no button for kind " << int(kind);
                continue;
            }
            EXPECT_EQ(button->GetLabel(), wxString::FromAscii(text));
            // The stored default is checked.
            EXPECT_EQ(button->GetValue(), kind == 3) << int(kind);
        }
        EXPECT_EQ(dlg->GetKindButton(9), nullptr);
        EXPECT_EQ(dlg->GetSelectedKind(), 3);

        Click(dlg->GetKindButton(7));
        EXPECT_EQ(dlg->GetSelectedKind(), 7);
        checked = true;
    });
    timer.Start(50);
    request = AskNewCollection(&owner);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(request.accepted);
    EXPECT_EQ(request.kind, 7);
    EXPECT_TRUE(request.fileToOpen.empty());
    // The kind becomes the next default.
    EXPECT_EQ(GetSettingInt(wxS("Settings"), wxS("DefaultTypeForNewCollection"), -1), 7);
}

TEST_F(StartupTest, NewCollectionDialogDoubleClickOpenExistingAndCancel)
{
    SetSetting(wxS("DefaultTypeForNewCollection"), 12);
    {
        CNewCollectionDlg dlg(nullptr);
        // A stored default outside the kinds starts on coins.
        EXPECT_EQ(dlg.GetSelectedKind(), 0);
        EXPECT_TRUE(dlg.GetKindButton(0)->GetValue());
        dlg.Show();
        // Open... cancelled: the dialog stays, the kind unchanged.
        wxTEST_DIALOG(Click(dlg.GetOpenButton()), CancelFileDialog());
        EXPECT_TRUE(dlg.IsShown());
        EXPECT_EQ(dlg.GetSelectedKind(), 0);
        EXPECT_TRUE(dlg.GetFileToOpen().empty());
    }
    {
        // A file chosen: the dialog ends with OK and that file.
        struct Chooser : CNewCollectionDlg
        {
            using CNewCollectionDlg::CNewCollectionDlg;
            bool PromptFileName(wxString& path) override
            {
                path = wxS("/collections/old.tam");
                return true;
            }
        } dlg(nullptr);
        dlg.Show();
        Click(dlg.GetOpenButton());
        EXPECT_FALSE(dlg.IsShown());
        EXPECT_EQ(dlg.GetReturnCode(), wxID_OK);
        EXPECT_EQ(dlg.GetFileToOpen(), wxS("/collections/old.tam"));
    }
    {
        // A double click on a kind chooses it and ends the dialog with OK.
        CNewCollectionDlg dlg(nullptr);
        dlg.Show();
        wxRadioButton* discs = dlg.GetKindButton(5);
        wxMouseEvent dclick(wxEVT_LEFT_DCLICK);
        dclick.SetEventObject(discs);
        discs->ProcessWindowEvent(dclick);
        EXPECT_EQ(dlg.GetSelectedKind(), 5);
        EXPECT_EQ(dlg.GetReturnCode(), wxID_OK);
        EXPECT_FALSE(dlg.IsShown());
    }
    // Cancel: nothing chosen, nothing stored.
    CNewCollectionRequest request;
    wxTEST_DIALOG(request = AskNewCollection(nullptr), wxExpectDismissableModal<CNewCollectionDlg>(wxID_CANCEL));
    EXPECT_FALSE(request.accepted);
    EXPECT_EQ(GetSettingInt(wxS("Settings"), wxS("DefaultTypeForNewCollection"), -1), 12);
}

TEST_F(StartupTest, SplashShowsOverItsOwnerAndHides)
{
    wxFrame owner(nullptr, wxID_ANY, wxS("owner"), wxPoint(200, 150), wxSize(900, 700));
    owner.Show();
    PumpUntilShown(&owner);

    EXPECT_TRUE(ShowSplashScreen(&owner));
    wxWindow* splash = GetSplashScreen();
    ASSERT_TRUE(splash);
    // Only one at a time.
    EXPECT_FALSE(ShowSplashScreen(&owner));
    EXPECT_EQ(GetSplashScreen(), splash);
    EXPECT_TRUE(PumpUntilShown(splash));
    EXPECT_EQ(splash->GetClientSize(), wxSize(kSplashWidth, kSplashHeight));
    const wxRect ownerRect = owner.GetScreenRect();
    const wxRect splashRect = splash->GetScreenRect();
    EXPECT_NEAR(splashRect.GetX() + splashRect.GetWidth() / 2, ownerRect.GetX() + ownerRect.GetWidth() / 2, 20);
    EXPECT_NEAR(splashRect.GetY() + splashRect.GetHeight() / 2, ownerRect.GetY() + ownerRect.GetHeight() / 2, 40);
    SaveScreenshot(splash, wxS("splash.png"));

    HideSplashScreen();
    EXPECT_EQ(GetSplashScreen(), nullptr);
    HideSplashScreen();   // nothing left to hide
    PumpUntilSettled();

    // Destroyed with its owner, it leaves nothing behind.
    auto* other = new wxFrame(nullptr, wxID_ANY, wxS("other"));
    other->Show();
    EXPECT_TRUE(ShowSplashScreen(other));
    other->Destroy();
    EXPECT_TRUE(PumpUntil([] { return GetSplashScreen() == nullptr; }));
    EXPECT_TRUE(ShowSplashScreen(&owner));
    HideSplashScreen();
}

TEST_F(StartupTest, StartupShowsTheSplashUntilItEnds)
{
    SplashWatch watch;
    ASSERT_TRUE(Start());
    EXPECT_EQ(watch.shown, 1);
    EXPECT_EQ(GetSplashScreen(), nullptr);
    // The settings chose a coin collection without asking.
    EXPECT_EQ(App().GetDocument()->GetCore().GetCollection().GetCollectionKind(), 0);
}

TEST_F(StartupTest, AFileOpenedInTheShownWindowHasItsRowsPaintedOnce)
{
    // The views and bars that paint at once as the open's hint reaches them painted the rows
    // again each time. (The emptied list is painted with the load's progress before.)
    ASSERT_TRUE(Start({wxS("-NOSPLASH")}));
    CTamDoc* doc = App().GetDocument();
    ASSERT_TRUE(doc);
    CCollectionData& collection = doc->GetCollection();
    for (const char* title : {"one", "two"}) {
        auto* coin = new CCoin;
        coin->SetTitleText(wxString::FromUTF8(title));
        collection.GetRootContainer()->AddItem(coin);
    }
    collection.RebuildAllItems();
    const wxString path = dir.File(wxS("coins.tam"));
    ASSERT_TRUE(doc->OnSaveDocument(path));
    ASSERT_TRUE(PumpUntilShown(GetMainFrame()));
    PumpUntilSettled();

    RowPaintWatch watch;
    ASSERT_EQ(App().GetDocManager()->CreateDocument(path, wxDOC_SILENT), doc);
    ASSERT_TRUE(PumpUntil([&watch] { return watch.paints > 0; }));
    PumpUntilSettled();
    EXPECT_EQ(watch.paints, 1);
    EXPECT_EQ(doc->GetCollection().GetAllItems()->GetCount(), 2u);
}

TEST_F(StartupTest, NoSplashWhenSwitchedOff)
{
    for (const bool byCommandLine : {true, false}) {
        SplashWatch watch;
        if (!byCommandLine)
            SetSetting(wxS("ShowSplashScreen"), 0);
        ASSERT_TRUE(Start(byCommandLine ? std::vector<wxString>{wxS("-NOSPLASH")} : std::vector<wxString>{}));
        EXPECT_EQ(watch.shown, 0) << byCommandLine;
        App().GetMainFrame()->Close();
        EXPECT_TRUE(PumpUntil([] { return App().GetMainFrame() == nullptr; }));
    }
}

TEST_F(StartupTest, StartupAsksForTheKindWithTheSplashOutOfTheWay)
{
    SetSetting(wxS("SNDASU"), 0);
    SplashWatch watch;
    bool splashWasHidden = false;
    bool started = false;
    // Also with "nosplash": the splash comes back after the dialog.
    wxTEST_DIALOG(started = Start({wxS("-nosplash")}), ChooseKind(6, &splashWasHidden));
    ASSERT_TRUE(started);
    EXPECT_TRUE(splashWasHidden);
    EXPECT_EQ(watch.shown, 1);
    EXPECT_EQ(GetSplashScreen(), nullptr);
    EXPECT_EQ(App().GetDocument()->GetCore().GetCollection().GetCollectionKind(), 6);
    EXPECT_EQ(GetSettingInt(wxS("Settings"), wxS("DefaultTypeForNewCollection"), -1), 6);

    // File > New after start-up asks whatever the settings say.
    SetSetting(wxS("SNDASU"), 1);
    CTamDocManager* manager = App().GetDocManager();
    wxDocument* doc = nullptr;
    wxTEST_DIALOG(doc = manager->CreateDocument(wxString(), wxDOC_NEW), ChooseKind(4));
    EXPECT_EQ(doc, App().GetDocument());
    EXPECT_EQ(App().GetDocument()->GetCore().GetCollection().GetCollectionKind(), 4);
    // Cancelled, the collection stays as it was.
    wxTEST_DIALOG(doc = manager->CreateDocument(wxString(), wxDOC_NEW),
                  wxExpectDismissableModal<CNewCollectionDlg>(wxID_CANCEL));
    EXPECT_EQ(doc, nullptr);
    EXPECT_EQ(App().GetDocument()->GetCore().GetCollection().GetCollectionKind(), 4);
}

TEST_F(StartupTest, CancellingTheKindAtStartupEndsTheProgram)
{
    SetSetting(wxS("SNDASU"), 0);
    bool started = true;
    wxTEST_DIALOG(started = Start(), wxExpectDismissableModal<CNewCollectionDlg>(wxID_CANCEL));
    EXPECT_FALSE(started);
    EXPECT_EQ(App().GetMainFrame(), nullptr);
    EXPECT_EQ(GetSplashScreen(), nullptr);
}

TEST_F(StartupTest, StartupSettingsCreateTheKindTheyName)
{
    // The Settings page stores the kind's position in its list: 2 is posters.
    SetSetting(wxS("SNDASUID"), 2);
    ASSERT_TRUE(Start());
    EXPECT_EQ(App().GetDocument()->GetCore().GetCollection().GetCollectionKind(), 2);
}

TEST_F(StartupTest, StartupLoadsTheStatusListOfTheInterfaceLanguage)
{
    struct Case
    {
        const char* folder;     // of the test data: Lng and Statuses
        const wxChar* language; // the stored interface language
        const wxChar* defaultTitle;
        const wxChar* cancel; // wx's word on its buttons
    };
    const Case cases[] = {
        {"statuses/english_only", wxS(""), wxS("In the collection"), wxS("Cancel")},
        {"statuses/german", wxS("German"), wxS("In Sammlung"), wxS("Abbrechen")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        {
            // nothing loaded before the start (another folder, since the list keeps its file)
            TempDir none;
            SetProgramDirOverride(none.Path());
            GetStatusList().Load();
            SetProgramDirOverride(dir.Path());
            ASSERT_TRUE(GetStatusList().GetDefaultTitle().empty());
        }
        const wxString from = TestDataDir() + wxString::FromAscii(c.folder) + wxS("/");
        wxArrayString files;
        wxDir::GetAllFiles(from, &files);
        for (const wxString& file : files) {
            const wxFileName target(dir.Path() + file.Mid(from.length()));
            ASSERT_TRUE(target.Mkdir(wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL) || target.DirExists());
            ASSERT_TRUE(wxCopyFile(file, target.GetFullPath()));
        }
        WriteSettingString(wxS("Language"), wxS("Language"), c.language);
        ASSERT_TRUE(Start());
        EXPECT_EQ(GetInterfaceLanguage(), c.language);
        EXPECT_EQ(GetStatusList().GetDefaultTitle(), c.defaultTitle);
        // wx's own texts start in the language too
        EXPECT_EQ(wxGetTranslation(wxS("Cancel")), c.cancel);
        App().GetMainFrame()->Close();
        EXPECT_TRUE(PumpUntil([] { return App().GetMainFrame() == nullptr; }));
        SetInterfaceLanguage(wxString());
        UseToolkitLanguage(wxString());
    }
}

TEST_F(StartupTest, PasswordDialogGatesTheCollection)
{
    const wxString stored = EncodePasswordText(wxS("Secret1"));
    bool opens = false;
    wxTEST_DIALOG(opens = AskCollectionPassword(nullptr, stored, wxS("Coins"), wxS("Me")),
                  TypePassword(wxS("Secret1"), wxString()));
    EXPECT_TRUE(opens);

    // A wrong one, Retry, then the right one: the field still holds the wrong one when it opens again.
    wxTEST_DIALOG(opens = AskCollectionPassword(nullptr, stored, wxS("Coins"), wxS("Me")),
                  TypePassword(wxS("secret1"), wxString()), wxExpectModal<wxMessageDialog>(wxID_OK),
                  TypePassword(wxS("Secret1"), wxS("secret1")));
    EXPECT_TRUE(opens);

    // Three wrong ones refuse, Retry or not.
    wxTEST_DIALOG(opens = AskCollectionPassword(nullptr, stored, wxS("Coins"), wxS("Me")),
                  TypePassword(wxS("a"), wxString()), wxExpectModal<wxMessageDialog>(wxID_OK),
                  TypePassword(wxS("b"), wxS("a")), wxExpectModal<wxMessageDialog>(wxID_OK),
                  TypePassword(wxS("c"), wxS("b")), wxExpectModal<wxMessageDialog>(wxID_OK));
    EXPECT_FALSE(opens);

    // The dialog itself shows the collection and its owner, and never the stored text.
    CPasswordDlg dlg(nullptr, wxS("Open Collection"), wxS("Enter password to open Vandrel Document."),
                     wxS("Coins"), wxS("Me"));
    dlg.Show();
    PumpUntilShown(&dlg);
    std::vector<wxString> texts;
    for (wxWindow* child : dlg.GetChildren()) {
        if (auto* text = dynamic_cast<wxTextCtrl*>(child))
            texts.push_back(text->GetValue());
        else if (auto* label = dynamic_cast<wxStaticText*>(child))
            texts.push_back(label->GetLabel());
    }
    EXPECT_EQ(texts, (std::vector<wxString>{wxS("Enter password to open Vandrel Document."), wxS("Collection title:"),
                                            wxS("Coins"), wxS("Owner:"), wxS("Me"), wxS("&Password:"), wxString()}));
    SaveScreenshot(&dlg, wxS("password.png"));
}

TEST_F(StartupTest, SoundsPageListsTheFolderAndWritesOnApply)
{
    wxFileName::Mkdir(dir.Path() + wxS("Sounds"), 0700);
    for (const char* name : {"doc loaded.wav", "EXIT.wav", "chime.long.wav", "readme.txt"})
        ASSERT_TRUE(WriteFile(dir.Path() + wxS("Sounds/") + wxString::FromAscii(name), "RIFF"));
    WriteSettingString(wxS("Sounds"), wxS("ChangeView"), wxS("missing"));

    wxFrame frame(nullptr, wxID_ANY, wxS("Sounds"), wxDefaultPosition, wxSize(500, 400));
    auto* page = new CSettingsPageSounds(&frame);
    frame.Show();
    PumpUntilShown(&frame);

    EXPECT_TRUE(page->GetUseCheckBox()->GetValue());
    EXPECT_EQ(page->GetLabel(0)->GetLabel(), wxS("&Load doc:"));
    EXPECT_EQ(page->GetLabel(7)->GetLabel(), wxS("E&xit:"));
    wxChoice* load = page->GetChoice(0);
    std::vector<wxString> entries;
    for (const wxString& entry : load->GetStrings())
        entries.push_back(entry);
    EXPECT_EQ(entries, (std::vector<wxString>{wxString(), wxS("Chime.long"), wxS("Doc loaded"), wxS("EXIT")}));
    // Defaults find their files whatever the case; missing or unset ones show the empty entry.
    const std::vector<wxString> shown = {wxS("Doc loaded"), wxString(), wxString(), wxString(),
                                         wxString(),        wxString(), wxString(), wxS("EXIT")};
    for (int i = 0; i < kEventSoundCount; ++i) {
        EXPECT_EQ(page->GetChoice(i)->GetStringSelection(), shown[i]) << i;
        EXPECT_EQ(page->GetPlayButton(i)->IsEnabled(), !shown[i].empty()) << i;
    }

    // The master switch off greys every row.
    page->GetUseCheckBox()->SetValue(false);
    page->UpdateControls();
    for (int i = 0; i < kEventSoundCount; ++i) {
        EXPECT_FALSE(page->GetChoice(i)->IsEnabled()) << i;
        EXPECT_FALSE(page->GetPlayButton(i)->IsEnabled()) << i;
    }
    page->GetUseCheckBox()->SetValue(true);
    page->UpdateControls();

    // Nothing is written before Apply.
    page->GetChoice(6)->SetStringSelection(wxS("Chime.long"));
    EXPECT_EQ(EventSoundName(wxS("ItemClose")), wxString());
    bool colours = false, menu = false;
    page->Apply(colours, menu);
    EXPECT_FALSE(colours);
    EXPECT_FALSE(menu);
    EXPECT_EQ(GetSettingInt(wxS("Sounds"), wxS("Use"), -1), 1);
    EXPECT_EQ(EventSoundName(wxS("ItemClose")), wxS("Chime.long"));
    EXPECT_EQ(EventSoundName(wxS("ChangeView")), wxString());
    EXPECT_EQ(EventSoundName(wxS("Exit")), wxS("EXIT"));
    SaveScreenshot(&frame, wxS("sounds-page.png"));
}

TEST(StartupPictures, EveryKindHasItsPicture)
{
    wxBitmap sheet(9 * kKindPictureSize, kKindPictureSize);
    {
        wxMemoryDC dc(sheet);
        for (int kind = 0; kind < 9; ++kind) {
            const wxBitmap picture = DrawCollectionKindPicture(kind);
            ASSERT_TRUE(picture.IsOk()) << kind;
            EXPECT_EQ(picture.GetSize(), wxSize(kKindPictureSize, kKindPictureSize));
            dc.DrawBitmap(picture, kind * kKindPictureSize, 0);
        }
    }
    EXPECT_FALSE(DrawCollectionKindPicture(9).IsOk());
    EXPECT_FALSE(DrawCollectionKindPicture(-1).IsOk());
    EXPECT_TRUE(SaveScreenshot(sheet.ConvertToImage(), wxS("kind-pictures.png")));
}
