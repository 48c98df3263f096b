// The collection's options sheet in the program: its tabs per collection kind, the tab it
// opens on, Alt+letter, F1 topics, where it opens, and what OK and Cancel tell the document.
#include "app/OptionPageRemote.h"
#include "app/OptionsSheet.h"
#include "app/TamDoc.h"
#include "base/SettingsStore.h"
#include "doc/ProgramCommands.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/OptionsPages.h"
#include "mainwnd/TamMainFrame.h"
#include "model/CollectionData.h"
#include "model/ModelSettings.h"
#include "tests/gui/DialogAnswers.h"
#include "tests/gui/GuiTest.h"
#include "tests/gui/HintRecorder.h"
#include "tests/gui/ProgramTest.h"
#include "tests/gui/WindowManager.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/display.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace vr;
using namespace vrtest;

namespace {

using SheetDriver = std::function<void(CPropertySheetOptionDlg&)>;

class OptionsSheetTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        CPropertySheetOptionDlg::ForgetRememberedPage();
        ASSERT_NO_FATAL_FAILURE(StartProgram({}, wxRect(0, 0, 1000, 700)));
        recorder = new HintRecorder;
        recorder->SetDocument(doc);
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        CPropertySheetOptionDlg::ForgetRememberedPage();
    }

    // A new collection of the kind, as File > New makes it.
    void NewCollection(CollectionKind kind)
    {
        doc->SetCollectionKind(kind);
        ASSERT_TRUE(doc->OnNewDocument());
        Pump(50);
        recorder->hints.clear();
    }

    // Opens the sheet through the frame (Collection > Options as its menu item sends it, or on a
    // start page) and drives it once it is on the screen; false when it never showed.
    bool RunSheet(const SheetDriver& drive, int startPage = -1)
    {
        auto state = std::make_shared<bool>(false); // shown
        auto waiting = std::make_shared<bool>(true);
        auto find = std::make_shared<std::function<void()>>();
        *find = [state, waiting, find, drive] {
            if (!*waiting)
                return;
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* sheet = dynamic_cast<CPropertySheetOptionDlg*>(window); sheet && sheet->IsModal()) {
                    *state = true;
                    *waiting = false;
                    EXPECT_TRUE(PumpUntilShown(sheet));
                    Pump(100);
                    drive(*sheet);
                    if (sheet->IsModal()) {
                        ADD_FAILURE() << "the sheet is still open";
                        sheet->EndModal(wxID_ABORT);
                    }
                    return;
                }
            wxTheApp->CallAfter(*find);
        };
        wxTheApp->CallAfter(*find);
        if (startPage < 0) {
            wxCommandEvent event(wxEVT_MENU, cmd::WxIdOf(command::kOptions));
            event.SetEventObject(frame);
            frame->ProcessWindowEvent(event);
        } else {
            frame->ShowOptionsSheet(startPage);
        }
        *waiting = false;
        *find = nullptr;
        Pump(50);
        return *state;
    }

    static void PressIn(CPropertySheetOptionDlg& sheet, int key, int modifiers = wxMOD_NONE)
    {
        EXPECT_TRUE(FocusOn(sheet.GetBookCtrl()));
        Press(key, modifiers);
    }

    bool Hinted(UpdateHint hint) const
    {
        return std::find(recorder->hints.begin(), recorder->hints.end(), hint) != recorder->hints.end();
    }

    HintRecorder* recorder = nullptr;
};

// The tab texts as the sheet shows them: GTK draws no mnemonics.
std::vector<wxString> TabTexts(const CPropertySheetOptionDlg& sheet)
{
    std::vector<wxString> texts;
    for (size_t i = 0; i < sheet.GetBookCtrl()->GetPageCount(); ++i)
        texts.push_back(sheet.GetBookCtrl()->GetPageText(i));
    return texts;
}

} // namespace

TEST_F(OptionsSheetTest, TabsTopicsAndIndexesFollowTheCollectionKind)
{
    struct Case
    {
        CollectionKind kind;
        bool webAccount;
        std::vector<wxString> tabs;
        std::vector<wxString> topics;
    };
    const wxString summary = wxS("tam_document_options_summary.htm");
    const wxString general = wxS("tam_document_options_general.htm");
    const wxString fields = wxS("tam_document_options_fields.htm");
    const wxString custom = wxS("tam_document_options_custom_fields.htm");
    const wxString remote = wxS("tam_document_options_remote.htm");
    const Case cases[] = {
        {kKindCoin, false, {wxS("Summary"), wxS("General"), wxS("Custom Fields")}, {summary, general, custom}},
        {kKindCustom, false, {wxS("Summary"), wxS("General"), wxS("Fields"), wxS("Custom Fields")},
         {summary, general, fields, custom}},
        {kKindStamp, true, {wxS("Summary"), wxS("General"), wxS("Custom Fields"), wxS("Web account")},
         {summary, general, custom, remote}},
        {kKindCustom, true, {wxS("Summary"), wxS("General"), wxS("Fields"), wxS("Custom Fields"), wxS("Web account")},
         {summary, general, fields, custom, remote}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << (c.webAccount ? " with" : " without") << " web account");
        ASSERT_NO_FATAL_FAILURE(NewCollection(c.kind));
        CPropertySheetOptionDlg sheet(frame, *doc, 0, c.webAccount);
        EXPECT_EQ(TabTexts(sheet), c.tabs);
        for (int i = 0; i < sheet.GetTabCount(); ++i) {
            sheet.SelectTab(i);
            EXPECT_EQ(sheet.GetHelpTopic(), c.topics[static_cast<size_t>(i)]) << i;
        }
        // the indexes the openers use are the sheet's
        for (OptionsPage page : {OptionsPage::Summary, OptionsPage::General, OptionsPage::Fields,
                                 OptionsPage::CustomFields, OptionsPage::WebAccount}) {
            const int index = OptionsPageIndex(page, c.kind);
            COptionPage* expected = sheet.GetPage(page);
            if (index < 0 || (page == OptionsPage::WebAccount && !c.webAccount))
                EXPECT_FALSE(expected) << int(page);
            else
                EXPECT_EQ(sheet.GetBookCtrl()->GetPage(static_cast<size_t>(index)), expected) << int(page);
        }
    }
    // the program keeps the web account off
    ASSERT_NO_FATAL_FAILURE(NewCollection(kKindCoin));
    EXPECT_TRUE(RunSheet([](CPropertySheetOptionDlg& sheet) {
        EXPECT_EQ(sheet.GetTabCount(), 3);
        sheet.EndModal(wxID_CANCEL);
    }));
}

TEST_F(OptionsSheetTest, OpensOnTheTabShownWhenItLastClosed)
{
    ASSERT_NO_FATAL_FAILURE(NewCollection(kKindCoin));
    // first opening of the run: Summary; closed by Escape on General
    EXPECT_TRUE(RunSheet([](CPropertySheetOptionDlg& sheet) {
        EXPECT_EQ(sheet.GetActiveTab(), 0);
        sheet.SelectTab(1);
        PressIn(sheet, WXK_ESCAPE);
    }));
    EXPECT_EQ(CPropertySheetOptionDlg::RememberedPage(), 1);
    // General again; Enter (OK) on Custom Fields
    EXPECT_TRUE(RunSheet([](CPropertySheetOptionDlg& sheet) {
        EXPECT_EQ(sheet.GetActiveTab(), 1);
        sheet.SelectTab(2);
        PressIn(sheet, WXK_RETURN);
    }));
    EXPECT_EQ(CPropertySheetOptionDlg::RememberedPage(), 2);
    // a start page wins, and is the one remembered
    EXPECT_TRUE(RunSheet([](CPropertySheetOptionDlg& sheet) {
        EXPECT_EQ(sheet.GetActiveTab(), 1);
        PressIn(sheet, WXK_ESCAPE);
    }, 1));
    EXPECT_EQ(CPropertySheetOptionDlg::RememberedPage(), 1);
    // the last tab of a custom collection is past the end of a coin collection's: Summary
    ASSERT_NO_FATAL_FAILURE(NewCollection(kKindCustom));
    EXPECT_TRUE(RunSheet([](CPropertySheetOptionDlg& sheet) {
        EXPECT_EQ(sheet.GetActiveTab(), 3);
        PressIn(sheet, WXK_ESCAPE);
    }, OptionsPageIndex(OptionsPage::CustomFields, kKindCustom)));
    ASSERT_NO_FATAL_FAILURE(NewCollection(kKindCoin));
    EXPECT_TRUE(RunSheet([](CPropertySheetOptionDlg& sheet) {
        EXPECT_EQ(sheet.GetActiveTab(), 0);
        PressIn(sheet, WXK_ESCAPE);
    }));
}

TEST_F(OptionsSheetTest, AltAndTheCaptionLetterSwitchTabs)
{
    ASSERT_NO_FATAL_FAILURE(NewCollection(kKindCoin));
    EXPECT_TRUE(RunSheet([](CPropertySheetOptionDlg& sheet) {
        struct Step
        {
            int key;
            int tab;
        };
        // F names no tab of a coin collection: the tab stays
        const Step steps[] = {{'G', 1}, {'c', 2}, {'F', 2}, {'S', 0}};
        for (const Step& step : steps) {
            PressIn(sheet, step.key, wxMOD_ALT);
            EXPECT_EQ(sheet.GetActiveTab(), step.tab) << char(step.key);
        }
        sheet.EndModal(wxID_CANCEL);
    }));
}

TEST_F(OptionsSheetTest, OkWithoutChangesTellsNobody)
{
    ASSERT_NO_FATAL_FAILURE(NewCollection(kKindCoin));
    ASSERT_FALSE(doc->IsModified());
    EXPECT_TRUE(RunSheet([](CPropertySheetOptionDlg& sheet) {
        for (int i = 0; i < sheet.GetTabCount(); ++i)
            sheet.SelectTab(i);
        PressIn(sheet, WXK_RETURN);
    }));
    EXPECT_FALSE(Hinted(UpdateHint::OptionsApplied));
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(OptionsSheetTest, WebAccountChangesOnlyMarkTheDocumentModified)
{
    ASSERT_NO_FATAL_FAILURE(NewCollection(kKindCoin));
    CCollectionData& collection = doc->GetCollection();
    collection.SetWebUserName(wxS("collector"));
    collection.SetWebPassword(wxS("old"));
    struct Case
    {
        const wxChar* user;
        const wxChar* password;
        bool shown; // the tab was looked at before OK
        bool modified;
    };
    const Case cases[] = {
        {wxS("collector"), wxS("secret"), true, true},
        {wxS("Collector"), wxS("secret"), true, true}, // case counts
        {wxS("someone"), wxS("other"), false, false}, // never shown: never applied
        {wxS("Collector"), wxS("secret"), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.user << " " << c.password);
        doc->Modify(false);
        recorder->hints.clear();
        CPropertySheetOptionDlg::ForgetRememberedPage();
        const wxString userBefore = collection.GetWebUserName();
        const wxString passwordBefore = collection.GetWebPassword();
        CPropertySheetOptionDlg sheet(frame, *doc, 0, true);
        auto* page = static_cast<COptionPageRemote*>(sheet.GetPage(OptionsPage::WebAccount));
        ASSERT_TRUE(page);
        // built with the collection's texts, the password never shown
        EXPECT_EQ(page->GetUserNameCtrl()->GetValue(), userBefore);
        EXPECT_TRUE(page->GetPasswordCtrl()->HasFlag(wxTE_PASSWORD));
        page->GetUserNameCtrl()->ChangeValue(c.user);
        page->GetPasswordCtrl()->ChangeValue(c.password);
        const int answer = RunModal(sheet, [&] {
            if (c.shown)
                sheet.SelectTab(OptionsPageIndex(OptionsPage::WebAccount, kKindCoin));
            PressIn(sheet, WXK_RETURN);
        });
        ASSERT_EQ(answer, wxID_OK);
        const OptionsOutcome outcome = sheet.Finish(answer);
        EXPECT_EQ(outcome, c.modified ? OptionsOutcome::ModifiedOnly : OptionsOutcome::Unchanged);
        EXPECT_EQ(collection.GetWebUserName(), c.shown ? wxString(c.user) : userBefore);
        EXPECT_EQ(collection.GetWebPassword(), c.shown ? wxString(c.password) : passwordBefore);
    }
    EXPECT_EQ(LastWebUserName(), wxS("Collector"));
}

TEST_F(OptionsSheetTest, FrameMarksModifiedWithoutHintForAWebAccountChange)
{
    ASSERT_NO_FATAL_FAILURE(NewCollection(kKindCoin));
    struct Case
    {
        OptionsOutcome outcome;
        bool hint;
        bool modified;
    };
    const Case cases[] = {
        {OptionsOutcome::Unchanged, false, false},
        {OptionsOutcome::ModifiedOnly, false, true},
        {OptionsOutcome::Changed, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.outcome));
        doc->Modify(false);
        recorder->hints.clear();
        App().answerOptions = [&](int startPage) {
            EXPECT_EQ(startPage, 0);
            return c.outcome;
        };
        wxCommandEvent event(wxEVT_MENU, cmd::WxIdOf(command::kOptions));
        frame->ProcessWindowEvent(event);
        EXPECT_EQ(Hinted(UpdateHint::OptionsApplied), c.hint);
        EXPECT_EQ(doc->IsModified(), c.modified);
    }
    App().answerOptions = nullptr;
}

TEST_F(OptionsSheetTest, OpensWhereItWasClosedOnADisplayThereIs)
{
    WindowManager manager;
    if (!manager.Running())
        GTEST_SKIP() << "openbox could not be started on the display";
    ASSERT_NO_FATAL_FAILURE(NewCollection(kKindCoin));
    EXPECT_TRUE(RunSheet([](CPropertySheetOptionDlg& sheet) {
        EXPECT_TRUE(PumpUntil([&] { return sheet.GetPosition() == wxPoint(200, 200); }));
        sheet.Move(320, 260);
        EXPECT_TRUE(PumpUntil([&] { return sheet.GetPosition() == wxPoint(320, 260); }));
        PressIn(sheet, WXK_ESCAPE);
    }));
    EXPECT_EQ(GetSettingInt(wxS("DlgOptions"), wxS("x"), 0), 320);
    EXPECT_EQ(GetSettingInt(wxS("DlgOptions"), wxS("y"), 0), 260);
    // shown a second time in the run, where it was closed
    EXPECT_TRUE(RunSheet([](CPropertySheetOptionDlg& sheet) {
        EXPECT_TRUE(PumpUntil([&] { return sheet.GetPosition() == wxPoint(320, 260); }));
        PressIn(sheet, WXK_ESCAPE);
    }));
    // a place on a display that is gone comes back onto the screen
    WriteSettingInt(wxS("DlgOptions"), wxS("x"), 5000);
    WriteSettingInt(wxS("DlgOptions"), wxS("y"), 4000);
    EXPECT_TRUE(RunSheet([](CPropertySheetOptionDlg& sheet) {
        const wxRect screen = wxDisplay(0u).GetGeometry();
        EXPECT_TRUE(PumpUntil([&] { return screen.Contains(sheet.GetScreenRect()); }))
            << sheet.GetScreenRect().x << "," << sheet.GetScreenRect().y;
        PressIn(sheet, WXK_ESCAPE);
    }));
}
