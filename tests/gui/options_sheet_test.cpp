// The collection's options sheet in the program: its tabs per collection kind, the tab it
// opens on, Alt+letter, F1 topics, where it opens, and what OK and Cancel tell the document.
#include "app/OptionPageCustom.h"
#include "app/OptionPageFields.h"
#include "app/OptionPageGeneral.h"
#include "app/OptionPageRemote.h"
#include "app/OptionPageSummary.h"
#include "app/PasswordDlg.h"
#include "app/OptionsSheet.h"
#include "app/TamDoc.h"
#include "app/TamDocManager.h"
#include "base/LangString.h"
#include "base/NumberFormat.h"
#include "base/SettingsStore.h"
#include "controls/ImageButton.h"
#include "controls/MenuHyperlink.h"
#include "controls/OptionListCtrl.h"
#include "controls/TreeCtrlEx.h"
#include "document/PasswordText.h"
#include "document/TamDocCore.h"
#include "document/TamFileFormat.h"
#include "kinds/Coin.h"
#include "kinds/CustomCollectible.h"
#include "document/ProgramCommands.h"
#include "controls/WebBrowser2.h"
#include "mainwnd/CollectibleBrowserBar.h"
#include "mainwnd/ColorListCtrl.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/FilteredCollectionList.h"
#include "mainwnd/InfoBar.h"
#include "mainwnd/OptionsPages.h"
#include "mainwnd/SummaryBar.h"
#include "mainwnd/TamView.h"
#include "mainwnd/TamMainFrame.h"
#include "model/CollectionData.h"
#include "model/Container.h"
#include "model/CustomFields.h"
#include "model/FieldDef.h"
#include "model/FieldValue.h"
#include "model/HtmlTemplate.h"
#include "model/ItemImage.h"
#include "model/ModelSettings.h"
#include "tests/common/TestUtil.h"
#include "tests/gui/DialogAnswers.h"
#include "tests/gui/GuiTest.h"
#include "tests/gui/HintRecorder.h"
#include "tests/gui/Pixels.h"
#include "tests/gui/ProgramTest.h"
#include "tests/gui/WindowManager.h"

#include <gtest/gtest.h>
#include <wx/aui/framemanager.h>
#include <wx/bookctrl.h>
#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/settings.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>

using namespace vr;
using namespace vrtest;

namespace {

using SheetDriver = std::function<void(CPropertySheetOptionDlg&)>;

// Runs the real program with a hint recorder attached to its document. Tests drive the sheet
// either through the frame with RunSheet, or by building one on the stack when only its contents
// matter.
class OptionsSheetTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        // The remembered tab is static and outlives each sheet. It is forgotten before and after a
        // test, so that a test's first opening does not depend on which test ran before it.
        CPropertySheetOptionDlg::ForgetRememberedPage();
        // A fatal assertion only leaves the function it stands in. This wrapper makes SetUp stop
        // too, before it uses a document that was not made.
        ASSERT_NO_FATAL_FAILURE(StartProgram({}, wxRect(0, 0, 1000, 700)));
        recorder = new HintRecorder;
        recorder->SetDocument(doc);
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        CPropertySheetOptionDlg::ForgetRememberedPage();
    }

    // A new collection of the kind, as File > New makes it; a custom one asks for its fields,
    // and is answered with Cancel.
    void NewCollection(CollectionKind kind)
    {
        // The kind is set first because OnNewDocument builds the collection for the kind in force.
        doc->SetCollectionKind(kind);
        // Has to live until the pumping below is over, since the sheet of a custom collection
        // comes up only then. Without it that sheet would wait for an answer and block the test.
        CancelDialogs sheets;
        ASSERT_TRUE(doc->OnNewDocument());
        PumpUntilSettled();
        EXPECT_EQ(sheets.count, kind == kKindCustom ? 1 : 0);
        // Making the collection sends hints of its own. Clearing them here means that Hinted
        // reports only what the test did afterwards.
        recorder->hints.clear();
    }

    // Opens the sheet through the frame (Collection > Options as its menu item sends it, or on a
    // start page, or as `open` does it) and drives it once it is on the screen; false when it
    // never showed.
    bool RunSheet(const SheetDriver& drive, int startPage = -1, const std::function<void()>& open = nullptr)
    {
        // The flags are shared pointers because a queued call can still be pending when this
        // function returns. Such a call then reads a flag that still exists instead of a dead
        // local.
        auto state = std::make_shared<bool>(false); // shown
        auto waiting = std::make_shared<bool>(true);
        auto find = std::make_shared<std::function<void()>>();
        *find = [state, waiting, find, drive] {
            // Ends a call left in the queue after the opening returned, so it cannot catch a sheet
            // opened later.
            if (!*waiting)
                return;
            // Only a sheet in its modal loop counts. One that is built but not yet running could
            // not be closed by the driver with Enter, Escape or EndModal.
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* sheet = dynamic_cast<CPropertySheetOptionDlg*>(window); sheet && sheet->IsModal()) {
                    *state = true;
                    *waiting = false;
                    // Keys and clicks need a window that is really on the screen, so the driver
                    // waits for that and for the events of the opening to be worked off.
                    EXPECT_TRUE(PumpUntilShown(sheet));
                    PumpUntilSettled();
                    drive(*sheet);
                    // The driver has to close the sheet itself. If it does not, for example
                    // because an assertion left it early, the sheet is reported and ended here, as
                    // the opening call would otherwise not return.
                    if (sheet->IsModal()) {
                        ADD_FAILURE() << "the sheet is still open";
                        sheet->EndModal(wxID_ABORT);
                    }
                    // Returns without queueing another look, so one call of RunSheet drives one
                    // sheet.
                    return;
                }
            // No sheet yet, so look again on a later turn of the event loop. The modal loop of the
            // sheet handles these calls too, which is how the driver gets to run inside it.
            wxTheApp->CallAfter(*find);
        };
        // Queued before the sheet is opened, because the opening call blocks until the sheet is
        // closed and nothing after it would run in time.
        wxTheApp->CallAfter(*find);
        if (open) {
            open();
        } else if (startPage < 0) {
            // A start page below 0 takes the way of the menu command, where the frame chooses the
            // tab. A page given by the caller goes straight to ShowOptionsSheet below.
            wxCommandEvent event(wxEVT_MENU, cmd::WxIdOf(command::kOptions));
            event.SetEventObject(frame);
            frame->ProcessWindowEvent(event);
        } else {
            frame->ShowOptionsSheet(startPage);
        }
        *waiting = false;
        *find = nullptr;
        // What the closed sheet set off in the views is worked off here, so callers can check
        // hints and windows right away.
        PumpUntilSettled();
        return *state;
    }

    static void PressIn(CPropertySheetOptionDlg& sheet, int key, int modifiers = wxMOD_NONE)
    {
        // The keys go to whichever window has the focus. Focusing the book first keeps Enter,
        // Escape and Alt+letter from landing in an edit box or in the tree.
        EXPECT_TRUE(FocusOn(sheet.GetBookCtrl()));
        Press(key, modifiers);
    }

    // Looks through all hints since the list was last cleared, so a test with several cases clears
    // it before each one.
    bool Hinted(UpdateHint hint) const
    {
        return std::find(recorder->hints.begin(), recorder->hints.end(), hint) != recorder->hints.end();
    }

    // A coin with `images` pictures, `linked` of them links, in the container.
    void AddCoin(CContainer* container, int images = 0, int linked = 0)
    {
        // The first `linked` pictures become links: with 3 pictures and 1 linked, only picture 0
        // is one. The coin is handed to the container by pointer and is not deleted here.
        auto* coin = new CCoin;
        coin->SetTitleText(wxS("coin"));
        for (int i = 0; i < images; ++i) {
            CItemImage picture;
            picture.SetLink(i < linked);
            coin->GetImages().Add(picture);
        }
        container->AddItem(coin);
    }
    void Rebuild()
    {
        // Items put straight into a container do not go through the program's add command, so the
        // list of all items and the list for statistics are rebuilt by hand before anything counts
        // them.
        doc->GetCollection().RebuildAllItems();
        doc->GetCollection().RebuildStatisticsItems();
    }

    HintRecorder* recorder = nullptr;
};

// The password dialog answered with a password and OK, else with Cancel.
ScriptedDialogs::Answer TypePassword(const wxString& password)
{
    // The password is captured by value, as the answer is called long after the function that made
    // it has returned.
    return [password](wxDialog* dialog) {
        auto* box = dynamic_cast<CPasswordDlg*>(dialog);
        EXPECT_TRUE(box) << dialog->GetTitle();
        // A different dialog at this step is reported and cancelled, so a script out of step fails
        // the test instead of leaving the dialog open.
        if (!box)
            return int(wxID_CANCEL);
        box->SetPassword(password);
        return int(wxID_OK);
    };
}

ScriptedDialogs::Answer Answer(int id)
{
    // Ends whatever dialog comes with this id and does not look at its kind. A test that cares
    // which one it was checks the recorded titles.
    return [id](wxDialog*) { return id; };
}

COptionPageGeneral* GeneralOf(CPropertySheetOptionDlg& sheet)
{
    // GetPage gives null for a tab the sheet does not have, and the cast keeps it null. The
    // callers use the result unchecked, so these helpers are for kinds that have the tab.
    return static_cast<COptionPageGeneral*>(sheet.GetPage(OptionsPage::General));
}

COptionPageCustom* CustomOf(CPropertySheetOptionDlg& sheet)
{
    return static_cast<COptionPageCustom*>(sheet.GetPage(OptionsPage::CustomFields));
}

// The field row `field` (0-4) under group row `group` of the custom fields tree.
wxTreeItemId FieldRow(COptionPageCustom& page, size_t group, int field)
{
    // A group that does not exist throws from at(). A field past the last child ends the loop with
    // an invalid item, because the walk stops as soon as a row is not OK.
    CTreeCtrlEx* tree = page.GetTree();
    wxTreeItemIdValue cookie;
    wxTreeItemId row = tree->GetFirstChild(page.GetGroupRows().at(group), cookie);
    for (int i = 0; i < field && row.IsOk(); ++i)
        row = tree->GetNextChild(page.GetGroupRows().at(group), cookie);
    return row;
}

COptionPageFields* FieldsOf(CPropertySheetOptionDlg& sheet)
{
    // Only a custom collection has this tab, so for a coin collection the result is null.
    return static_cast<COptionPageFields*>(sheet.GetPage(OptionsPage::Fields));
}

COptionPageSummary* SummaryOf(CPropertySheetOptionDlg& sheet)
{
    return static_cast<COptionPageSummary*>(sheet.GetPage(OptionsPage::Summary));
}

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
    // Tabs and help topics are listed in the same order, and the loop below uses the tab number as
    // the index into the topics.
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
        // This sheet is built but not shown, which is enough to read its tabs and to switch
        // between them.
        CPropertySheetOptionDlg sheet(frame, *doc, 0, c.webAccount);
        EXPECT_EQ(TabTexts(sheet), c.tabs);
        for (int i = 0; i < sheet.GetTabCount(); ++i) {
            sheet.SelectTab(i);
            EXPECT_EQ(sheet.GetHelpTopic(), c.topics[static_cast<size_t>(i)]) << i;
        }
        // the indexes the openers use are the sheet's
        for (OptionsPage page : {OptionsPage::Summary, OptionsPage::General, OptionsPage::Fields,
                                 OptionsPage::CustomFields, OptionsPage::WebAccount}) {
            // The index depends on the page and the kind alone and knows nothing of the web
            // account, so the check below has to leave that tab out by hand when the sheet was
            // built without it.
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
    // Opened through the frame, a coin collection has three tabs. A fourth would mean that the
    // frame had asked for the web account.
    EXPECT_TRUE(RunSheet([](CPropertySheetOptionDlg& sheet) {
        EXPECT_EQ(sheet.GetTabCount(), 3);
        sheet.EndModal(wxID_CANCEL);
    }));
}

TEST_F(OptionsSheetTest, AnEmptyCustomCollectionAsksForItsFieldsOnceWhenMadeOrOpened)
{
    // A custom collection with collectibles, and an empty one, as files.
    ASSERT_NO_FATAL_FAILURE(NewCollection(kKindCustom));
    // One document makes both files: it is saved empty first, then given a collectible and saved
    // again under the second name.
    const wxString empty = dir.File(wxS("empty.tam"));
    doc->Modify(true);
    ASSERT_TRUE(doc->OnSaveDocument(empty));
    AddCollectibles({wxS("first")});
    const wxString filled = dir.File(wxS("filled.tam"));
    doc->Modify(true);
    ASSERT_TRUE(doc->OnSaveDocument(filled));

    struct Case
    {
        const char* what;
        std::function<bool()> open;
        bool asks;
    };
    // Gives back a function that makes the new collection, so the cases can be listed first and
    // each opened inside its own loop pass.
    const auto newOf = [this](CollectionKind kind) {
        return [this, kind] {
            doc->SetCollectionKind(kind);
            return doc->OnNewDocument();
        };
    };
    const auto fileOf = [this](const wxString& path) {
        // The comparison with `doc` also checks that the file was opened into the document the
        // test holds, and not into a second one.
        return [this, path] { return App().GetDocManager()->CreateDocument(path, wxDOC_SILENT) == doc; };
    };
    const Case cases[] = {
        {"new custom collection", newOf(kKindCustom), true},
        {"new coin collection", newOf(kKindCoin), false},
        {"empty custom file", fileOf(empty), true},
        {"custom file with a collectible", fileOf(filled), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // Puts a fresh collection in place before each case. When the case before was a custom
            // one, this asks for its fields as well, and the pumping makes that sheet come and go
            // here instead of being counted in the case.
            CancelDialogs previous;
            ASSERT_TRUE(doc->OnNewDocument());
            PumpUntilSettled();
        }
        // Stays -1 when no sheet comes up, which cannot be confused with a tab number.
        int activeTab = -1;
        // The tab has to be read while the dialog is up, so the scripted answer does it before it
        // cancels.
        ScriptedDialogs sheets({[&activeTab](wxDialog* dialog) {
            if (auto* sheet = dynamic_cast<CPropertySheetOptionDlg*>(dialog))
                activeTab = sheet->GetActiveTab();
            return wxID_CANCEL;
        }});
        ASSERT_TRUE(c.open());
        // not while the open runs: once it is over
        EXPECT_EQ(sheets.count, 0);
        PumpUntilSettled();
        if (c.asks) {
            // The whole list is compared, so a second sheet or a stray message would fail the case
            // as well.
            EXPECT_EQ(sheets.titles, std::vector<wxString>{wxS("Collection Options")});
            EXPECT_EQ(activeTab, kOptionsFieldsPage);
        } else {
            EXPECT_EQ(sheets.count, 0);
        }
    }

    // Two opens before the first has asked: the sheet shows once, for the one open now.
    CancelDialogs sheets;
    doc->SetCollectionKind(kKindCustom);
    ASSERT_TRUE(doc->OnNewDocument());
    // There is no pumping between the two opens, so the question of the first is still waiting
    // when the second starts.
    ASSERT_EQ(App().GetDocManager()->CreateDocument(empty, wxDOC_SILENT), doc);
    PumpUntilSettled();
    EXPECT_EQ(sheets.count, 1);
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
    // Escape counts as closing too: the tab is remembered although the sheet was cancelled.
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
        // The tab remembered here is 2, so finding tab 1 shows that the caller's start page took
        // precedence.
        EXPECT_EQ(sheet.GetActiveTab(), 1);
        PressIn(sheet, WXK_ESCAPE);
    }, 1));
    EXPECT_EQ(CPropertySheetOptionDlg::RememberedPage(), 1);
    // the last tab of a custom collection is past the end of a coin collection's: Summary
    ASSERT_NO_FATAL_FAILURE(NewCollection(kKindCustom));
    EXPECT_TRUE(RunSheet([](CPropertySheetOptionDlg& sheet) {
        // Custom Fields is tab 3 in a custom collection, because Fields comes before it, and tab 2
        // in a coin collection.
        EXPECT_EQ(sheet.GetActiveTab(), 3);
        PressIn(sheet, WXK_ESCAPE);
    }, OptionsPageIndex(OptionsPage::CustomFields, kKindCustom)));
    ASSERT_NO_FATAL_FAILURE(NewCollection(kKindCoin));
    EXPECT_TRUE(RunSheet([](CPropertySheetOptionDlg& sheet) {
        // The remembered 3 does not fit the coin sheet's tabs 0 to 2, so the sheet falls back to
        // the first tab.
        EXPECT_EQ(sheet.GetActiveTab(), 0);
        PressIn(sheet, WXK_ESCAPE);
    }));
}

TEST_F(OptionsSheetTest, AltAndTheCaptionLetterSwitchTabs)
{
    ASSERT_NO_FATAL_FAILURE(NewCollection(kKindCoin));
    EXPECT_TRUE(RunSheet([](CPropertySheetOptionDlg& sheet) {
        // The steps build on each other: F is pressed while tab 2 is open, so staying put is told
        // apart from jumping back to the first tab. The small c shows that the case of the letter
        // does not matter.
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
    // If making the collection left the document modified, the check at the end would prove
    // nothing.
    ASSERT_FALSE(doc->IsModified());
    EXPECT_TRUE(RunSheet([](CPropertySheetOptionDlg& sheet) {
        // Each tab is shown once before OK, so the pages that apply only after having been shown
        // are covered too.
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
    // The starting values differ from the first case in the password only, so that case shows that
    // a password change alone is enough.
    collection.SetWebUserName(wxS("collector"));
    collection.SetWebPassword(wxS("old"));
    // The cases share one collection and their order matters. The second stores Collector and
    // secret, the third must leave that alone, and the fourth enters the same two texts again and
    // so changes nothing.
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
        // Read before the sheet is built, because these are the texts that the boxes must start
        // with and that must survive when the tab was not shown.
        const wxString userBefore = collection.GetWebUserName();
        const wxString passwordBefore = collection.GetWebPassword();
        CPropertySheetOptionDlg sheet(frame, *doc, 0, true);
        auto* page = static_cast<COptionPageRemote*>(sheet.GetPage(OptionsPage::WebAccount));
        ASSERT_TRUE(page);
        // built with the collection's texts, the password never shown
        EXPECT_EQ(page->GetUserNameCtrl()->GetValue(), userBefore);
        EXPECT_TRUE(page->GetPasswordCtrl()->HasFlag(wxTE_PASSWORD));
        // The boxes are filled in every case, even when the tab stays hidden. That way the third
        // case has something that could wrongly be applied.
        page->GetUserNameCtrl()->ChangeValue(c.user);
        page->GetPasswordCtrl()->ChangeValue(c.password);
        const int answer = RunModal(sheet, [&] {
            if (c.shown)
                sheet.SelectTab(OptionsPageIndex(OptionsPage::WebAccount, kKindCoin));
            PressIn(sheet, WXK_RETURN);
        });
        ASSERT_EQ(answer, wxID_OK);
        // The frame is not involved here, so the test calls Finish itself to turn the answer into
        // an outcome.
        const OptionsOutcome outcome = sheet.Finish(answer);
        EXPECT_EQ(outcome, c.modified ? OptionsOutcome::ModifiedOnly : OptionsOutcome::Unchanged);
        EXPECT_EQ(collection.GetWebUserName(), c.shown ? wxString(c.user) : userBefore);
        EXPECT_EQ(collection.GetWebPassword(), c.shown ? wxString(c.password) : passwordBefore);
    }
    // The name used last comes from the cases that were applied. The name "someone" was entered on
    // a page that was not shown and does not get here.
    EXPECT_EQ(LastWebUserName(), wxS("Collector"));
}

TEST_F(OptionsSheetTest, FrameMarksModifiedWithoutHintForAWebAccountChange)
{
    ASSERT_NO_FATAL_FAILURE(NewCollection(kKindCoin));
    struct Case
    {
        // The cases feed the frame an outcome directly, so this checks its reaction apart from
        // what the pages do.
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
        // Takes the place of the sheet and returns the outcome at once. The start page must be 0,
        // as SetUp forgot the remembered tab.
        App().answerOptions = [&](int startPage) {
            EXPECT_EQ(startPage, 0);
            return c.outcome;
        };
        wxCommandEvent event(wxEVT_MENU, cmd::WxIdOf(command::kOptions));
        frame->ProcessWindowEvent(event);
        EXPECT_EQ(Hinted(UpdateHint::OptionsApplied), c.hint);
        EXPECT_EQ(doc->IsModified(), c.modified);
    }
    // The function refers to local variables of this test, so the application must not keep it
    // after the test ends.
    App().answerOptions = nullptr;
}

TEST_F(OptionsSheetTest, OpensWhereItWasClosedOnADisplayThereIs)
{
    // Moves are carried out by a window manager, so without one the positions below would mean
    // nothing and the test is skipped.
    WindowManager manager;
    if (!manager.Running())
        GTEST_SKIP() << "openbox could not be started on the display";
    ASSERT_NO_FATAL_FAILURE(NewCollection(kKindCoin));
    EXPECT_TRUE(RunSheet([](CPropertySheetOptionDlg& sheet) {
        // With no place stored yet the sheet opens at 200, 200. Positions arrive through events,
        // so each check pumps until the value is there.
        EXPECT_TRUE(PumpUntil([&] { return sheet.GetPosition() == wxPoint(200, 200); }));
        sheet.Move(320, 260);
        EXPECT_TRUE(PumpUntil([&] { return sheet.GetPosition() == wxPoint(320, 260); }));
        PressIn(sheet, WXK_ESCAPE);
    }));
    // The place is read back from the settings, which shows that it was written when the sheet was
    // closed by Escape.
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
        // The whole rectangle has to fit, not just its corner, so a sheet that hangs over the edge
        // of the screen fails.
        EXPECT_TRUE(PumpUntil([&] { return screen.Contains(sheet.GetScreenRect()); }))
            << sheet.GetScreenRect().x << "," << sheet.GetScreenRect().y;
        PressIn(sheet, WXK_ESCAPE);
    }));
}

TEST(OptionPageSummary, CountTexts)
{
    // The same pair feeds two texts with different rules. For collectibles the second number
    // appears only when it differs from the first, so 10 and 10 give "10". For images it appears
    // when it is not 0, so 10 and 10 give "10 (10 linked)".
    struct Case
    {
        size_t a;
        size_t b;
        const wxChar* collectibles;
        const wxChar* images;
    };
    const Case cases[] = {
        {0, 0, wxS("0"), wxS("0")},
        {10, 10, wxS("10"), wxS("10 (10 linked)")},
        {8, 10, wxS("8 (10)"), wxS("8 (10 linked)")},
        {5, 2, wxS("5 (2)"), wxS("5 (2 linked)")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(COptionPageSummary::CollectiblesText(c.a, c.b), c.collectibles);
        EXPECT_EQ(COptionPageSummary::ImagesText(c.a, c.b), c.images);
    }
}

TEST_F(OptionsSheetTest, SummaryShowsTheFileAndTheCollection)
{
    ASSERT_NO_FATAL_FAILURE(NewCollection(kKindCoin));
    struct Expected
    {
        wxString folder;
        wxString name;
        wxString size;
        bool times;
        wxString collectibles;
        wxString images;
    };
    auto check = [&](const Expected& e) {
        // A new sheet is built for each check, so its page is filled from the document as it
        // stands at that moment.
        CPropertySheetOptionDlg sheet(frame, *doc, 0, false);
        COptionPageSummary* page = SummaryOf(sheet);
        EXPECT_EQ(page->GetFolderText(), e.folder);
        // A collection without a file has no folder to open, so the link is hidden instead of
        // being shown empty.
        EXPECT_EQ(page->GetFolderLink()->IsShown(), !e.folder.empty());
        if (!e.folder.empty())
            EXPECT_EQ(page->GetFolderLink()->GetURL(), e.folder);
        EXPECT_EQ(page->GetFileNameCtrl()->GetValue(), e.name);
        EXPECT_EQ(page->GetSizeCtrl()->GetValue(), e.size);
        EXPECT_EQ(page->GetCreatedCtrl()->GetValue().empty(), !e.times);
        EXPECT_EQ(page->GetChangedCtrl()->GetValue().empty(), !e.times);
        EXPECT_EQ(page->GetCollectiblesCtrl()->GetValue(), e.collectibles);
        EXPECT_EQ(page->GetImagesCtrl()->GetValue(), e.images);
        EXPECT_EQ(page->GetTitleCtrl()->GetValue(), doc->GetCollection().GetTitle());
    };
    {
        SCOPED_TRACE("never saved");
        check({wxString(), wxString(), wxS("0  Bytes"), false, wxS("0"), wxS("0")});
    }
    // ten coins, two of them in a container left out of statistics; five pictures, two linked
    CCollectionData& collection = doc->GetCollection();
    // The root container gets 2 + 6 = 8 coins and the one set aside gets 2, which makes "8 (10)".
    // The pictures are 3 + 2 = 5, and one link in each of the two coins makes 2.
    CContainer* root = collection.GetRootContainer();
    CContainer* aside = collection.AddContainer();
    ASSERT_TRUE(aside);
    aside->SetUseInStatistics(false);
    AddCoin(root, 3, 1);
    AddCoin(root, 2, 1);
    for (int i = 0; i < 6; ++i)
        AddCoin(root);
    AddCoin(aside);
    AddCoin(aside);
    // Without this the page would count from lists made before the coins were added.
    Rebuild();
    {
        SCOPED_TRACE("never saved, with collectibles");
        check({wxString(), wxString(), wxS("0  Bytes"), false, wxS("8 (10)"), wxS("5 (2 linked)")});
    }
    const wxString path = dir.File(wxS("summary.tam"));
    ASSERT_TRUE(doc->OnSaveDocument(path));
    const wxFileName file(path);
    {
        SCOPED_TRACE("saved");
        // The size is taken from the file itself and put through the same formatter, so the check
        // does not depend on how many bytes the format writes.
        check({file.GetPath(wxPATH_GET_SEPARATOR), wxS("summary.tam"), FormatFileSize(file.GetSize().GetValue()), true,
               wxS("8 (10)"), wxS("5 (2 linked)")});
    }
    EXPECT_TRUE(RunSheet([](CPropertySheetOptionDlg& sheet) {
        // A sheet that is only built cannot show whether the link is really visible, so this one
        // is opened through the frame.
        EXPECT_TRUE(SummaryOf(sheet)->GetFolderLink()->IsShownOnScreen());
        EXPECT_TRUE(SaveWindowScreenshot(&sheet, wxS("options-summary.png")));
        PressIn(sheet, WXK_ESCAPE);
    }, 0));
    // the times in the time zone of the computer: 12:00 UTC is 14:00 two hours east
    const wxDateTime noon(static_cast<time_t>(1780401600));
    // The modification time is set by hand after saving, so the clock time on the page is known to
    // the second.
    ASSERT_TRUE(wxFileName(path).SetTimes(nullptr, &noon, nullptr));
    const char* zone = std::getenv("TZ");
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::string before = zone ? zone : "";
    // In this notation the sign is turned round: XST-2 is a zone two hours ahead of UTC. The C
    // library takes it over with tzset.
    setenv("TZ", "XST-2", 1);
    tzset();
    {
        CPropertySheetOptionDlg sheet(frame, *doc, 0, false);
        const wxString changed = SummaryOf(sheet)->GetChangedCtrl()->GetValue();
        EXPECT_TRUE(changed.EndsWith(wxS(", 14:00:00"))) << changed;
    }
    // The zone belongs to the whole process, so it is put back for later tests. An empty TZ does
    // not mean the same as none at all, hence the two branches. The check above does not end the
    // test, so this is reached even when it fails.
    if (zone)
        setenv("TZ", before.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(OptionsSheetTest, SummaryChangesReachTheCollectionOnlyAtOk)
{
    ASSERT_NO_FATAL_FAILURE(NewCollection(kKindCoin));
    CCollectionData& collection = doc->GetCollection();
    const wxString title = collection.GetTitle();
    struct Case
    {
        // Each case pairs an edit with a question to the collection. The question must come out
        // true after OK and false after Cancel, so both ways share the checks at the end of the
        // loop.
        const char* what;
        bool ok;
        std::function<void(COptionPageSummary&)> edit;
        std::function<bool()> applied;
    };
    const Case cases[] = {
        {"title, Cancel", false, [](COptionPageSummary& p) { p.GetTitleCtrl()->ChangeValue(wxS("Renamed")); },
         [&] { return collection.GetTitle() == wxS("Renamed"); }},
        {"owner, Cancel", false, [](COptionPageSummary& p) { p.GetOwnerCtrl()->ChangeValue(wxS("Me")); },
         [&] { return collection.GetOwner() == wxS("Me"); }},
        {"title, OK", true, [](COptionPageSummary& p) { p.GetTitleCtrl()->ChangeValue(wxS("Renamed")); },
         [&] { return collection.GetTitle() == wxS("Renamed"); }},
        {"owner and comments, OK", true,
         [](COptionPageSummary& p) {
             p.GetOwnerCtrl()->ChangeValue(wxS("Me"));
             // The line break is part of the test: the comments must come back from the box with
             // both lines.
             p.GetCommentsCtrl()->ChangeValue(wxS("line one\nline two"));
         },
         [&] { return collection.GetOwner() == wxS("Me") && collection.GetComments() == wxS("line one\nline two"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the texts back so that an earlier case cannot make a later one look applied. The
        // title is the name of the root container, so that is where it is reset.
        collection.GetRootContainer()->SetName(title);
        collection.SetOwner(wxString());
        collection.SetComments(wxString());
        doc->Modify(false);
        recorder->hints.clear();
        EXPECT_TRUE(RunSheet([&](CPropertySheetOptionDlg& sheet) {
            c.edit(*SummaryOf(sheet));
            PressIn(sheet, c.ok ? WXK_RETURN : WXK_ESCAPE);
        }, OptionsPageIndex(OptionsPage::Summary, kKindCoin)));
        // All three results follow from the key: OK writes the text, sends the hint and marks the
        // document, and Escape does none of these.
        EXPECT_EQ(c.applied(), c.ok);
        EXPECT_EQ(Hinted(UpdateHint::OptionsApplied), c.ok);
        EXPECT_EQ(doc->IsModified(), c.ok);
    }
}

TEST_F(OptionsSheetTest, PasswordSetAtOkIsAskedForByTheSavedFile)
{
    ASSERT_NO_FATAL_FAILURE(NewCollection(kKindCoin));
    CCollectionData& collection = doc->GetCollection();
    // set, then Cancel: no password
    EXPECT_TRUE(RunSheet([](CPropertySheetOptionDlg& sheet) {
        COptionPageSummary* page = SummaryOf(sheet);
        EXPECT_TRUE(page->GetSetPasswordButton()->IsEnabled());
        // The two buttons mirror the pending state: without a password only Set is enabled, and
        // with one only Remove is.
        EXPECT_FALSE(page->GetRemovePasswordButton()->IsEnabled());
        ScriptedDialogs answers({TypePassword(wxS("secret"))});
        // The click returns after the scripted dialog has been answered, so the results can be
        // checked on the next line without pumping.
        page->GetSetPasswordButton()->Click();
        EXPECT_EQ(answers.count, 1);
        EXPECT_EQ(answers.titles, std::vector<wxString>{wxS("Set password")});
        // Until OK the new password is held by the page alone, already in its encoded form. That
        // is why Escape can drop it without touching the collection.
        EXPECT_EQ(page->GetPasswordText(), EncodePasswordText(wxS("secret")));
        EXPECT_FALSE(page->GetSetPasswordButton()->IsEnabled());
        EXPECT_TRUE(page->GetRemovePasswordButton()->IsEnabled());
        PressIn(sheet, WXK_ESCAPE);
    }, 0));
    EXPECT_TRUE(collection.GetPasswordText().empty());
    EXPECT_FALSE(doc->IsModified());
    // set, then OK: the document is modified and its file asks for the password
    EXPECT_TRUE(RunSheet([](CPropertySheetOptionDlg& sheet) {
        ScriptedDialogs answers({TypePassword(wxS("secret"))});
        // Calls the page directly this time, as the button was covered above.
        SummaryOf(sheet)->SetPassword();
        PressIn(sheet, WXK_RETURN);
    }, 0));
    EXPECT_TRUE(Hinted(UpdateHint::OptionsApplied));
    EXPECT_TRUE(doc->IsModified());
    const wxString path = dir.File(wxS("locked.tam"));
    ASSERT_TRUE(doc->OnSaveDocument(path));
    CDocHeader header;
    // Reading just the header is enough to find the password text, so a file can be checked for a
    // password without loading the collection.
    ASSERT_TRUE(CTamFileFormat::ReadHeaderOnly(path, header));
    EXPECT_TRUE(PasswordMatchesText(wxS("secret"), header.passwordText));
    // A match that ignored case would let this one through.
    EXPECT_FALSE(PasswordMatchesText(wxS("Secret"), header.passwordText));
}

TEST_F(OptionsSheetTest, PasswordRemovalTakesTheRightPasswordAfterWrongOnes)
{
    ASSERT_NO_FATAL_FAILURE(NewCollection(kKindCoin));
    CCollectionData& collection = doc->GetCollection();
    const wxString stored = EncodePasswordText(wxS("secret"));
    struct Case
    {
        const char* what;
        // Answers are used up in order, one for each dialog. The first case needs five: password,
        // message, password, message, password.
        std::vector<ScriptedDialogs::Answer> answers;
        bool removed;
    };
    // the wrong-password message: OK tries again, Cancel gives up
    const Case cases[] = {
        {"two wrong, then right",
         {TypePassword(wxS("wrong")), Answer(wxID_OK), TypePassword(wxS("SECRET")), Answer(wxID_OK),
          TypePassword(wxS("secret"))},
         true},
        {"wrong, then giving up", {TypePassword(wxS("wrong")), Answer(wxID_CANCEL)}, false},
        {"the dialog cancelled", {Answer(wxID_CANCEL)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case removes the password, so it is stored again before each one.
        collection.SetPasswordText(stored);
        doc->Modify(false);
        recorder->hints.clear();
        EXPECT_TRUE(RunSheet([&](CPropertySheetOptionDlg& sheet) {
            COptionPageSummary* page = SummaryOf(sheet);
            EXPECT_FALSE(page->GetSetPasswordButton()->IsEnabled());
            ScriptedDialogs answers(c.answers);
            page->GetRemovePasswordButton()->Click();
            // Equal counts mean that each answer was used and that no further dialog came up.
            EXPECT_EQ(answers.count, static_cast<int>(c.answers.size()));
            EXPECT_EQ(answers.titles.front(), wxS("Remove password"));
            EXPECT_EQ(page->GetPasswordText().empty(), c.removed);
            EXPECT_EQ(page->GetSetPasswordButton()->IsEnabled(), c.removed);
            // OK is pressed in the failed cases too, so the stored password surviving there is due
            // to the wrong answers and not to a cancelled sheet.
            PressIn(sheet, WXK_RETURN);
        }, 0));
        EXPECT_EQ(collection.GetPasswordText().empty(), c.removed);
        EXPECT_EQ(Hinted(UpdateHint::OptionsApplied), c.removed);
    }
}

TEST_F(OptionsSheetTest, GeneralListsTheSeventeenSwitchesOfTheCollection)
{
    ASSERT_NO_FATAL_FAILURE(NewCollection(kKindCoin));
    CCollectionData& collection = doc->GetCollection();
    collection.SetPricesUsed(0);
    // The first number picks the group and the second the row in it. The links group starts at row
    // 9, so entry 3 is row 9 + 1 + 3 = 13.
    collection.SetSwitch(1, 3, 0); // no links in quality grades
    collection.SetSwitch(2, 4, 1); // attachments in contacts
    CPropertySheetOptionDlg sheet(frame, *doc, 0, false);
    COptionListCtrl* list = GeneralOf(sheet)->GetOptionList();
    const wxChar* const groups[] = {wxS("Visualization"), wxS("Images"), wxS("Links"), wxS("Attachments")};
    // The headings sit at these rows, leaving 2, 5, 5 and 5 switches below them. That makes 17
    // switches and 21 rows in all.
    const long groupRows[] = {0, 3, 9, 15};
    ASSERT_EQ(list->GetItemCount(), 21);
    for (size_t g = 0; g < 4; ++g) {
        EXPECT_FALSE(list->IsOption(groupRows[g]));
        EXPECT_EQ(list->GetItemText(groupRows[g]), groups[g]);
    }
    struct Row
    {
        long row;
        const wxChar* text;
        uint32_t value;
    };
    const Row rows[] = {
        {1, wxS("Use collectible status"), collection.GetStatusesUsed()},
        {2, wxS("Use collectible prices"), 0},
        {4, wxS("Allow images in collectible items"), collection.GetSwitch(0, 0)},
        {8, wxS("Allow images in contact items"), collection.GetSwitch(0, 4)},
        {13, wxS("Allow links in quality items"), 0},
        {20, wxS("Allow attachments in contact items"), 1},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(list->GetItemText(r.row), r.text);
        ASSERT_TRUE(list->GetBoundValue(r.row));
        // Only on and off are compared, since any number but 0 counts as ticked.
        EXPECT_EQ(*list->GetBoundValue(r.row) != 0, r.value != 0) << r.row;
    }
}

TEST_F(OptionsSheetTest, GeneralWritesWhatDiffersAtOk)
{
    ASSERT_NO_FATAL_FAILURE(NewCollection(kKindCoin));
    CCollectionData& collection = doc->GetCollection();
    collection.SetItemNoun(wxS("Coin"));
    collection.SetItemNounPlural(wxS("Coins"));
    collection.SetTitleTemplate(wxString());
    // Switched on beforehand so that the cases that toggle row 5 have a known start. The images
    // group begins at row 3, and countries are its entry 1, so the row is 3 + 1 + 1 = 5.
    collection.SetSwitch(0, 1, 1); // images in countries
    collection.SetPricesUsed(1);
    struct Case
    {
        const char* what;
        std::function<void(COptionPageGeneral&)> edit;
        bool changed;
        std::function<bool()> check;
    };
    // The cases run on one collection without a reset, so each begins with what the earlier ones
    // wrote. The plural is still "Coins" when the case with the same plural comes, and only then
    // is it changed to small letters.
    const Case cases[] = {
        {"ticked and unticked again",
         [](COptionPageGeneral& p) {
             // Two toggles bring the switch from 1 to 0 and back to 1. The page compares values at
             // OK and not clicks, so nothing is reported.
             p.GetOptionList()->Toggle(5);
             p.GetOptionList()->Toggle(5);
         },
         false, [&] { return collection.GetSwitch(0, 1) != 0; }},
        {"country images off",
         [](COptionPageGeneral& p) { EXPECT_TRUE(p.GetOptionList()->Toggle(5)); },
         true, [&] { return collection.GetSwitch(0, 1) == 0; }},
        {"prices off", [](COptionPageGeneral& p) { EXPECT_TRUE(p.GetOptionList()->Toggle(2)); }, true,
         [&] { return collection.GetPricesUsed() == 0; }},
        {"the same plural", [](COptionPageGeneral& p) { p.GetPluralCtrl()->ChangeValue(wxS("Coins")); }, false,
         [&] { return collection.GetItemNounPlural() == wxS("Coins"); }},
        {"a plural differing only in case", [](COptionPageGeneral& p) { p.GetPluralCtrl()->ChangeValue(wxS("coins")); },
         true, [&] { return collection.GetItemNounPlural() == wxS("coins"); }},
        {"singular and template",
         [](COptionPageGeneral& p) {
             p.GetSingularCtrl()->ChangeValue(wxS("Piece"));
             p.GetTemplateCtrl()->ChangeValue(wxS("[title] ([year])"));
         },
         true,
         [&] { return collection.GetItemNoun() == wxS("Piece") && collection.GetStoredTitleTemplate() == wxS("[title] ([year])"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc->Modify(false);
        recorder->hints.clear();
        EXPECT_TRUE(RunSheet([&](CPropertySheetOptionDlg& sheet) {
            c.edit(*GeneralOf(sheet));
            PressIn(sheet, WXK_RETURN);
        }, OptionsPageIndex(OptionsPage::General, kKindCoin)));
        // The stored value is checked in the cases without a change too, so a wrong write would
        // show even if no hint was sent.
        EXPECT_TRUE(c.check());
        EXPECT_EQ(Hinted(UpdateHint::OptionsApplied), c.changed);
        EXPECT_EQ(doc->IsModified(), c.changed);
    }
    // shown, changed, and left for another tab before OK: still written
    EXPECT_TRUE(RunSheet([&](CPropertySheetOptionDlg& sheet) {
        GeneralOf(sheet)->GetSingularCtrl()->ChangeValue(wxS("Token"));
        // The page is no longer the open one when Enter is pressed, so OK has to apply the pages
        // that were shown and not just the current one.
        sheet.SelectTab(0);
        PressIn(sheet, WXK_RETURN);
    }, OptionsPageIndex(OptionsPage::General, kKindCoin)));
    EXPECT_EQ(collection.GetItemNoun(), wxS("Token"));
}

TEST_F(OptionsSheetTest, CustomFieldsTreeHasAGroupPerListOfTheKind)
{
    struct Case
    {
        CollectionKind kind;
        std::vector<wxString> groups;
    };
    const Case cases[] = {
        {kKindCoin, {wxS("Coins"), wxS("Countries"), wxS("Currencies"), wxS("Quality Levels"), wxS("Contacts")}},
        {kKindCustom, {wxS("Countries"), wxS("Currencies"), wxS("Quality Levels"), wxS("Contacts")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        ASSERT_NO_FATAL_FAILURE(NewCollection(c.kind));
        CCollectionData& collection = doc->GetCollection();
        // The lists are changed before the sheet is built, because the tree takes its boxes and
        // texts from them.
        collection.GetContacts().SetMasterFlag(false);
        collection.GetCurrencies().SetFieldShown(3, false);
        collection.GetCurrencies().SetField(1, wxS("Mint mark"));
        CPropertySheetOptionDlg sheet(frame, *doc, 0, false);
        COptionPageCustom& page = *CustomOf(sheet);
        CTreeCtrlEx* tree = page.GetTree();
        const std::vector<wxTreeItemId> groups = page.GetGroupRows();
        ASSERT_EQ(groups.size(), c.groups.size());
        for (size_t g = 0; g < groups.size(); ++g) {
            EXPECT_EQ(tree->GetItemText(groups[g]), c.groups[g]);
            EXPECT_TRUE(tree->IsItemBold(groups[g]));
            // Counts direct children only, so each group must have exactly five field rows.
            EXPECT_EQ(tree->GetChildrenCount(groups[g], false), 5u);
            EXPECT_EQ(tree->IsExpanded(groups[g]), g == 0) << g;
        }
        // the boxes and grey texts follow the lists' switches
        const size_t currencies = groups.size() - 3;
        // The groups are counted from the end because a custom collection lacks the first one.
        // Contacts is group 4 of 5 for coins and 3 of 4 for a custom collection, and currencies
        // are two before it.
        const size_t contacts = groups.size() - 1;
        EXPECT_EQ(tree->GetItemState(groups[contacts]), COptionPageCustom::kUnchecked);
        wxColour colour;
        EXPECT_TRUE(tree->GetItemColor(groups[contacts], colour) && colour == wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
        // Only field 3 was hidden, so the ticked box of field 2 on the next line shows that the
        // switch belongs to one field and not to the whole group.
        EXPECT_EQ(tree->GetItemState(FieldRow(page, currencies, 3)), COptionPageCustom::kUnchecked);
        EXPECT_EQ(tree->GetItemState(FieldRow(page, currencies, 2)), COptionPageCustom::kChecked);
        EXPECT_EQ(tree->GetItemText(FieldRow(page, currencies, 1)), wxS("Mint mark"));
    }
}

TEST_F(OptionsSheetTest, CustomFieldsRenamedAndSwitchedAtOkOnly)
{
    ASSERT_NO_FATAL_FAILURE(NewCollection(kKindCoin));
    CCollectionData& collection = doc->GetCollection();
    // The Cancel case runs first and must leave everything as it was, so these two values hold as
    // the starting point for both cases.
    const wxString before = collection.GetCurrencies().GetFieldAt(1);
    const bool contactsBefore = collection.GetContacts().GetMasterFlag();
    struct Case
    {
        const char* what;
        bool ok;
        bool changed;
    };
    const Case cases[] = {{"Cancel", false, false}, {"OK", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc->Modify(false);
        recorder->hints.clear();
        EXPECT_TRUE(RunSheet([&](CPropertySheetOptionDlg& sheet) {
            COptionPageCustom& page = *CustomOf(sheet);
            CTreeCtrlEx* tree = page.GetTree();
            // currency field 2 renamed through F2, typing and Enter
            const wxTreeItemId field = FieldRow(page, 2, 1);
            tree->SelectItem(field);
            EXPECT_TRUE(FocusOn(tree));
            Press(WXK_F2);
            ASSERT_TRUE(PumpUntil([&] { return tree->GetEditControl() != nullptr; }));
            // Selects the old name so that the typed text replaces it instead of being added to
            // it.
            tree->GetEditControl()->SelectAll();
            {
                // The watch is set up before the typing and waits for the last letter of the word,
                // so Enter is not sent while letters are still on their way.
                InputWatch typed;
                wxUIActionSimulator().Text("Mint");
                typed.WaitForKey('t');
            }
            Press(WXK_RETURN);
            EXPECT_TRUE(PumpUntil([&] { return tree->GetEditControl() == nullptr; }));
            // Enter ended the edit in the tree only. Had it reached the sheet as well, the sheet
            // would have closed with OK.
            EXPECT_TRUE(sheet.IsModal());
            EXPECT_EQ(tree->GetItemText(field), wxS("Mint"));
            // the contacts' custom fields switched by a click on the group's box
            const wxTreeItemId contacts = page.GetGroupRows().back();
            const int state = tree->GetItemState(contacts);
            wxRect row;
            ASSERT_TRUE(tree->GetBoundingRect(contacts, row));
            wxPoint box(row.x, row.y + row.height / 2);
            int flags = 0;
            // The place of the box depends on the theme, so it is searched for: the point moves
            // right one pixel at a time until the hit test reports the state icon.
            while (box.x < row.GetRight() && (tree->HitTest(box, flags), !(flags & wxTREE_HITTEST_ONITEMSTATEICON)))
                ++box.x;
            ASSERT_TRUE(flags & wxTREE_HITTEST_ONITEMSTATEICON);
            wxUIActionSimulator click;
            // The point found is the left edge of the box, so the click goes 6 pixels further in.
            click.MouseMove(tree->ClientToScreen(box + wxPoint(6, 0)));
            click.MouseClick();
            EXPECT_TRUE(PumpUntil([&] { return tree->GetItemState(contacts) != state; }));
            if (c.ok)
                EXPECT_TRUE(SaveWindowScreenshot(&sheet, wxS("options-custom.png")));
            PressIn(sheet, c.ok ? WXK_RETURN : WXK_ESCAPE);
        }, OptionsPageIndex(OptionsPage::CustomFields, kKindCoin)));
        EXPECT_EQ(collection.GetCurrencies().GetFieldAt(1), c.ok ? wxString(wxS("Mint")) : before);
        // With Cancel this expects the old flag and with OK its opposite: false != before equals
        // before, and true != before equals its negation.
        EXPECT_EQ(collection.GetContacts().GetMasterFlag(), c.ok != contactsBefore);
        EXPECT_EQ(Hinted(UpdateHint::OptionsApplied), c.changed);
    }
    // looked at and left alone: nothing to write
    doc->Modify(false);
    recorder->hints.clear();
    // Presses OK right after opening, so the page was shown and is asked to apply, yet it has
    // nothing that differs.
    EXPECT_TRUE(RunSheet([&](CPropertySheetOptionDlg& sheet) { PressIn(sheet, WXK_RETURN); },
                         OptionsPageIndex(OptionsPage::CustomFields, kKindCoin)));
    EXPECT_FALSE(Hinted(UpdateHint::OptionsApplied));
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(OptionsSheetTest, CustomFieldsEditOnlyFieldRowsAndEscapeDiscards)
{
    ASSERT_NO_FATAL_FAILURE(NewCollection(kKindCoin));
    CCollectionData& collection = doc->GetCollection();
    const wxString before = collection.GetCountries().GetFieldAt(0);
    EXPECT_TRUE(RunSheet([&](CPropertySheetOptionDlg& sheet) {
        COptionPageCustom& page = *CustomOf(sheet);
        CTreeCtrlEx* tree = page.GetTree();
        // F2 and Edit on a group row start nothing; Edit is greyed there
        tree->SelectItem(page.GetGroupRows()[1]);
        PumpUntilSettled();
        EXPECT_FALSE(page.GetEditButton()->IsEnabled());
        EXPECT_TRUE(FocusOn(tree));
        Press(WXK_F2);
        EXPECT_FALSE(tree->GetEditControl());
        // Called directly because the greyed button cannot be clicked. The page has to refuse a
        // group row by itself as well.
        page.StartEdit();
        EXPECT_FALSE(tree->GetEditControl());
        // Escape in an edit discards it and leaves the sheet open
        const wxTreeItemId field = FieldRow(page, 1, 0);
        tree->SelectItem(field);
        PumpUntilSettled();
        EXPECT_TRUE(page.GetEditButton()->IsEnabled());
        // Starts the edit by the button this time, which gives a second way in besides F2.
        page.GetEditButton()->Click();
        ASSERT_TRUE(PumpUntil([&] { return tree->GetEditControl() != nullptr; }));
        tree->GetEditControl()->SelectAll();
        {
            InputWatch typed;
            wxUIActionSimulator().Text("Lost");
            typed.WaitForKey('t');
        }
        Press(WXK_ESCAPE);
        EXPECT_TRUE(PumpUntil([&] { return tree->GetEditControl() == nullptr; }));
        // The Escape was used up by the edit box, so the sheet is still running.
        EXPECT_TRUE(sheet.IsModal());
        EXPECT_EQ(tree->GetItemText(field), before);
        // Closing with OK matters here: with Escape the old name would have stayed in any case.
        PressIn(sheet, WXK_RETURN);
    }, OptionsPageIndex(OptionsPage::CustomFields, kKindCoin)));
    EXPECT_EQ(collection.GetCountries().GetFieldAt(0), before);
    EXPECT_FALSE(Hinted(UpdateHint::OptionsApplied));
}

namespace {

// A custom collection with its default definitions and two collectibles whose values read
// "a<i>" and "b<i>".
class OptionsFieldsTest : public OptionsSheetTest
{
protected:
    void SetUp() override
    {
        // The program and the recorder have to be there first, since the collection below is made
        // in that program.
        OptionsSheetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(NewCollection(kKindCustom));
        CCollectionData& collection = doc->GetCollection();
        ASSERT_EQ(collection.GetFieldDefs().GetCount(), 5u);
        for (const wxChar* prefix : {wxS("a"), wxS("b")}) {
            auto* item = new CCustomCollectible;
            // Gives the item one value for each definition. The loop after it can only fill values
            // that exist, so this step comes first.
            item->ApplyFieldDefinitions(collection.GetFieldDefs());
            for (size_t i = 0; i < item->GetValues().GetCount(); ++i)
                item->GetValues().ElementAt(i).SetText(wxString::Format(wxS("%s%zu"), prefix, i));
            collection.GetRootContainer()->AddItem(item);
            // These pointers are borrowed, as the collection holds the items. After a structure
            // has been loaded or the file reopened they must not be used any more.
            items.push_back(item);
        }
        Rebuild();
        recorder->hints.clear();
    }
    // Every collectible's values, as text.
    std::vector<std::vector<wxString>> Values() const
    {
        // A full copy, so a snapshot taken before an edit can be compared with the state after it.
        std::vector<std::vector<wxString>> all;
        for (CCustomCollectible* item : items) {
            all.emplace_back();
            for (size_t i = 0; i < item->GetValues().GetCount(); ++i)
                all.back().push_back(item->GetValues().GetAt(i).GetText());
        }
        return all;
    }
    const CFieldDefs& Defs() { return doc->GetCollection().GetFieldDefs(); }

    std::vector<CCustomCollectible*> items;
};

} // namespace

TEST_F(OptionsFieldsTest, AddKeepsEveryCollectibleInStepAndCancelStillTellsTheViews)
{
    EXPECT_TRUE(RunSheet([&](CPropertySheetOptionDlg& sheet) {
        EXPECT_EQ(sheet.GetActiveTab(), kOptionsFieldsPage);
        COptionPageFields* page = FieldsOf(sheet);
        page->GetButton(COptionPageFields::kAddId)->Click();
        // The new field goes behind the five default ones and is selected, so the editor already
        // shows it.
        EXPECT_EQ(page->GetSelected(), 5);
        EXPECT_EQ(page->GetTitleCtrl()->GetValue(), wxS("New Field 6"));
        EXPECT_EQ(page->GetTagCtrl()->GetValue(), wxS("New_Field_6"));
        EXPECT_EQ(page->GetTypeBox()->GetStringSelection(), wxS("String"));
        EXPECT_TRUE(SaveWindowScreenshot(&sheet, wxS("options-fields.png")));
        PressIn(sheet, WXK_ESCAPE);
    }, kOptionsFieldsPage));
    // Field edits go straight to the collection while the sheet is open, so Escape does not take
    // them back. This is why the views are told even after Cancel.
    ASSERT_EQ(Defs().GetCount(), 6u);
    EXPECT_EQ(Defs().GetAt(5).GetTitle(), wxS("New Field 6"));
    EXPECT_EQ(Defs().GetAt(5).GetTag(), wxS("New_Field_6"));
    EXPECT_EQ(Defs().GetAt(5).GetType(), kFieldString);
    for (CCustomCollectible* item : items) {
        // Each collectible gets an empty value at the new place, so values and definitions still
        // match by index.
        ASSERT_EQ(item->GetValues().GetCount(), 6u);
        EXPECT_EQ(item->GetValues().GetAt(5).GetType(), kFieldString);
        EXPECT_TRUE(item->GetValues().GetAt(5).GetText().empty());
    }
    EXPECT_TRUE(Hinted(UpdateHint::OptionsApplied));
}

TEST_F(OptionsFieldsTest, FieldsAddedOverTwoOpeningsGetTagsOfTheirOwnThatFollowTheirTitles)
{
    auto typeInto = [](wxTextCtrl* edit, const char* text) {
        ASSERT_TRUE(FocusOn(edit));
        edit->SelectAll();
        InputWatch typed;
        wxUIActionSimulator().Text(text);
        // An empty text sends no key, so there is nothing to wait for and no last letter to look
        // up.
        if (*text)
            typed.WaitForKey(text[std::strlen(text) - 1]);
    };
    // the first opening: a field added and titled by typing, two more added, the last deleted
    EXPECT_TRUE(RunSheet([&](CPropertySheetOptionDlg& sheet) {
        COptionPageFields* page = FieldsOf(sheet);
        // the titles get the room the type column leaves
        auto* list = dynamic_cast<CColorListCtrl*>(page->FindWindow(1342));
        ASSERT_TRUE(list);
        // The two columns must fill the list exactly, and the loop below checks that each title
        // fits into the first one.
        EXPECT_EQ(list->GetColumnWidth(0) + list->GetColumnWidth(1), list->GetClientSize().x);
        for (size_t i = 0; i < Defs().GetCount(); ++i)
            EXPECT_GT(list->GetColumnWidth(0), list->GetTextExtent(Defs().GetAt(i).GetTitle()).x) << i;

        page->GetButton(COptionPageFields::kAddId)->Click();
        EXPECT_EQ(page->GetTagCtrl()->GetValue(), wxS("New_Field_6"));
        typeInto(page->GetTitleCtrl(), "Mint");
        // Leaving the title box with Tab is what makes the tag follow, from New_Field_6 to Mint.
        Press(WXK_TAB);
        EXPECT_EQ(Defs().GetAt(5).GetTitle(), wxS("Mint"));
        EXPECT_EQ(page->GetTagCtrl()->GetValue(), wxS("Mint"));
        // numbered on from the last field, not two on
        page->GetButton(COptionPageFields::kAddId)->Click();
        EXPECT_EQ(page->GetTitleCtrl()->GetValue(), wxS("New Field 7"));
        EXPECT_EQ(page->GetTagCtrl()->GetValue(), wxS("New_Field_7"));
        // The third addition becomes New Field 8. Deleting index 6, which is New Field 7, then
        // leaves seven fields with the highest number on the last one.
        page->GetButton(COptionPageFields::kAddId)->Click();
        page->SelectField(6, true);
        page->DeleteField();
        PressIn(sheet, WXK_RETURN);
    }, kOptionsFieldsPage));
    ASSERT_EQ(Defs().GetCount(), 7u);
    EXPECT_EQ(Defs().GetAt(6).GetTag(), wxS("New_Field_8"));

    // the second opening counts from seven fields again: the number 8 is passed over; a tag
    // typed as another field's, whatever its case, gets a number when the sheet closes (the
    // typed one, not the other field's)
    const wxString firstTag = Defs().GetAt(0).GetTag();
    EXPECT_TRUE(RunSheet([&](CPropertySheetOptionDlg& sheet) {
        COptionPageFields* page = FieldsOf(sheet);
        page->GetButton(COptionPageFields::kAddId)->Click();
        // Seven fields would make the next number 8, but that tag is taken, so both title and tag
        // move on to 9.
        EXPECT_EQ(page->GetTitleCtrl()->GetValue(), wxS("New Field 9"));
        EXPECT_EQ(page->GetTagCtrl()->GetValue(), wxS("New_Field_9"));
        page->SelectField(0, true);
        typeInto(page->GetTagCtrl(), "mint");
        // While the sheet is open the duplicate stays as typed, although it matches the tag Mint
        // of field 5 but for its case. It is made unique only on closing.
        EXPECT_EQ(Defs().GetAt(0).GetTag(), wxS("mint"));
        Press(WXK_RETURN);
        // Enter is pressed with the focus still in the tag box, so the test waits until the sheet
        // has ended its modal loop.
        EXPECT_TRUE(PumpUntil([&] { return !sheet.IsModal(); }, 3000));
    }, kOptionsFieldsPage));
    ASSERT_EQ(Defs().GetCount(), 8u);
    // Makes sure that the first field did not have this tag before, so the result below comes from
    // the typing.
    EXPECT_NE(firstTag, wxS("mint"));
    EXPECT_EQ(Defs().GetAt(0).GetTag(), wxS("mint_2"));
    EXPECT_EQ(Defs().GetAt(5).GetTag(), wxS("Mint"));
    EXPECT_EQ(Defs().GetAt(7).GetTag(), wxS("New_Field_9"));
    // Compares each pair once and without regard to case, so tags that differ only in capitals
    // count as the same.
    for (size_t i = 0; i < Defs().GetCount(); ++i)
        for (size_t j = i + 1; j < Defs().GetCount(); ++j)
            EXPECT_FALSE(Defs().GetAt(i).GetTag().IsSameAs(Defs().GetAt(j).GetTag(), false))
                << i << " and " << j << ": " << Defs().GetAt(i).GetTag();
    EXPECT_TRUE(Hinted(UpdateHint::OptionsApplied));
}

TEST_F(OptionsFieldsTest, DeleteMovesAndTypesKeepTheValuesInStep)
{
    const auto before = Values();
    EXPECT_TRUE(RunSheet([&](CPropertySheetOptionDlg& sheet) {
        COptionPageFields* page = FieldsOf(sheet);
        // the first row down: every collectible's first two values swap; Up takes the focus
        page->SelectField(0, true);
        page->MoveDown();
        EXPECT_EQ(page->GetSelected(), 1);
        // The first item's values began as a0, a1 and now begin with a1, a0. The second item is
        // checked at the other place, where b0 must now stand.
        EXPECT_EQ(Values()[0][0], before[0][1]);
        EXPECT_EQ(Values()[1][1], before[1][0]);
        page->MoveUp();
        EXPECT_EQ(Values(), before);
        page->SelectField(3, true);
        page->MoveDown();
        // Field 3 has moved to the last place, where moving down is no longer possible, so the
        // focus goes to the button that still works.
        EXPECT_EQ(wxWindow::FindFocus(), page->GetButton(COptionPageFields::kUpId));
        page->MoveUp();
        // GPS brings its two map actions once
        page->SelectField(2, true);
        page->ChooseType(wxS("GPS"));
        EXPECT_EQ(Defs().GetAt(2).GetActions().GetCount(), 2u);
        EXPECT_EQ(page->GetActionsCtrl()->GetValue(), Defs().GetAt(2).GetActionsText());
        // The way over String and back to GPS must not add the map actions a second time, so the
        // count stays at 2.
        page->ChooseType(wxS("String"));
        page->ChooseType(wxS("GPS"));
        EXPECT_EQ(Defs().GetAt(2).GetActions().GetCount(), 2u);
        EXPECT_EQ(items[0]->GetValues().GetAt(2).GetType(), kFieldGps);
        // deleting the last row (after the question) selects the one above
        RecordingHost::Messages().clear();
        page->SelectField(4, true);
        page->DeleteField();
        ASSERT_EQ(RecordingHost::Messages().size(), 1u);
        EXPECT_TRUE(RecordingHost::Messages()[0].StartsWith(wxS("Are you sure to delete ")));
        // With the row at index 4 gone there is none below it, so the selection falls back to
        // index 3.
        EXPECT_EQ(page->GetSelected(), 3);
        EXPECT_EQ(Values()[0].size(), 4u);
        // deleting every row empties the editor; the type box keeps its twelve types
        while (!Defs().IsEmpty())
            page->DeleteField();
        EXPECT_EQ(page->GetSelected(), -1);
        EXPECT_FALSE(page->GetTitleCtrl()->IsEnabled());
        EXPECT_TRUE(page->GetTitleCtrl()->GetValue().empty());
        EXPECT_FALSE(page->GetButton(COptionPageFields::kDeleteId)->IsEnabled());
        EXPECT_EQ(page->GetTypeBox()->GetCount(), 12u);
        EXPECT_TRUE(Values()[1].empty());
        // Adding has to work from an empty list too, with nothing selected, and has to enable the
        // editor again.
        page->AddField();
        EXPECT_TRUE(page->GetTitleCtrl()->IsEnabled());
        EXPECT_EQ(page->GetTypeBox()->GetStringSelection(), wxS("String"));
        PressIn(sheet, WXK_RETURN);
    }, kOptionsFieldsPage));
    EXPECT_EQ(Defs().GetCount(), 1u);
    EXPECT_TRUE(Hinted(UpdateHint::OptionsApplied));
}

TEST_F(OptionsFieldsTest, StructureSavedAndLoadedBackAfterTheQuestion)
{
    CCollectionData& collection = doc->GetCollection();
    collection.SetItemNoun(wxS("Shell"));
    collection.SetItemNounPlural(wxS("Shells"));
    collection.SetTitleTemplate(wxS("[index]: [title]"));
    collection.GetRootContainer()->SetName(wxS("Beach finds"));
    // Taken after the root container was renamed, so this is the title that must survive the load.
    const wxString title = collection.GetTitle();
    const wxString path = dir.File(wxS("shells.tams"));
    const wxString damaged = dir.File(wxS("damaged.tams"));
    {
        // The inner scope closes the file before it is read. The text breaks off inside a tag, so
        // it cannot be parsed.
        wxFFile file(damaged, wxS("wb"));
        file.Write(wxString(wxS("<?xml version=\"1.0\"?><collection><fields><field")));
    }
    std::vector<wxString> titles;
    for (size_t i = 0; i < Defs().GetCount(); ++i)
        titles.push_back(Defs().GetAt(i).GetTitle());
    EXPECT_TRUE(RunSheet([&](CPropertySheetOptionDlg& sheet) {
        COptionPageFields* page = FieldsOf(sheet);
        ASSERT_TRUE(page->SaveStructureTo(path));
        // a file that cannot be created is reported
        RecordingHost::Messages().clear();
        // The folder does not exist, so the file cannot be created. The page must return false and
        // show exactly one message.
        EXPECT_FALSE(page->SaveStructureTo(dir.File(wxS("no/such/folder/x.tams"))));
        EXPECT_EQ(RecordingHost::Messages().size(), 1u);
        // a damaged file changes nothing
        RecordingHost::Messages().clear();
        page->LoadStructureFrom(damaged);
        EXPECT_EQ(RecordingHost::Messages().size(), 1u);
        // The fields and the two collectibles are still there, so the old structure is not given
        // up before the new file has been read.
        EXPECT_EQ(Defs().GetCount(), titles.size());
        EXPECT_EQ(collection.GetAllItems()->GetCount(), 2u);
        // the General tab shown and edited first: the load's texts win
        sheet.SelectTab(OptionsPageIndex(OptionsPage::General, kKindCustom));
        // Leaves an edit waiting on the General page, which is applied at OK as that page has been
        // shown. If the load did not refresh the page, "Stones" would replace the loaded plural.
        GeneralOf(sheet)->GetPluralCtrl()->ChangeValue(wxS("Stones"));
        sheet.SelectTab(kOptionsFieldsPage);
        // Changed behind the sheet so that the proposed file name, Other.tams, shows which noun it
        // is made from.
        collection.SetItemNounPlural(wxS("Other"));
        collection.GetFieldDefs().RemoveAll();
        // Load asks first (the collection has collectibles), then offers the plural noun's file
        RecordingHost::Messages().clear();
        wxString proposed;
        // Only the file dialog is caught by this macro. The question before it goes through the
        // recording host, whose messages are checked next.
        wxTEST_DIALOG(page->LoadStructure(), ExpectFileChoice(path, wxID_OK, &proposed));
        ASSERT_EQ(RecordingHost::Messages().size(), 1u);
        EXPECT_TRUE(RecordingHost::Messages()[0].StartsWith(wxS("Current collection already has several collectibles.")));
        EXPECT_EQ(proposed, wxS("Other.tams"));
        EXPECT_EQ(page->GetSelected(), 0);
        PressIn(sheet, WXK_RETURN);
    }, kOptionsFieldsPage));
    ASSERT_EQ(Defs().GetCount(), titles.size());
    for (size_t i = 0; i < titles.size(); ++i)
        EXPECT_EQ(Defs().GetAt(i).GetTitle(), titles[i]);
    EXPECT_EQ(collection.GetItemNounPlural(), wxS("Shells"));
    EXPECT_EQ(collection.GetItemNoun(), wxS("Shell"));
    EXPECT_EQ(collection.GetStoredTitleTemplate(), wxS("[index]: [title]"));
    // every collectible went; the root container came back under the title from before
    EXPECT_EQ(collection.GetAllItems()->GetCount(), 0u);
    // Checked first because the title is read from the root container, which the load has to make
    // anew.
    ASSERT_TRUE(collection.GetFirstContainer());
    EXPECT_EQ(collection.GetTitle(), title);
    EXPECT_TRUE(Hinted(UpdateHint::OptionsApplied));
}

TEST_F(OptionsFieldsTest, LoadingAStructureEmptiesTheBarsOfTheCollectiblesItTookAway)
{
    const wxString path = dir.File(wxS("fields.tams"));
    CInfoBar* info = frame->GetInformationBar();
    CMainBar* summary = frame->GetMainBar();
    CFilteredCollectionList* list = frame->GetMainView()->GetList();
    ASSERT_TRUE(info && summary && list);
    // wide enough for the summary box between the buttons
    frame->SetSize(wxSize(1250, 760));
    ASSERT_TRUE(PumpUntil([summary] { return summary->GetClientSize().x >= 500; }));
    // the two collectibles, announced as the program announces added ones
    doc->UpdateViews(UpdateHint::ItemAdded);
    // The condition is handed to the pump, so it waits for the list to fill and not only for a
    // quiet moment.
    PumpUntilSettled([list] { return list->GetCount() == 2; });
    ASSERT_EQ(list->GetCount(), 2);
    list->SelectRow(1);
    ASSERT_TRUE(PumpUntil([summary] { return summary->HasInfoLines(); }));
    const wxString noun = doc->GetCollection().GetItemTitle(true, false);
    ASSERT_EQ(info->GetCollectionLines().back(), noun + wxS(": 2"));
    // the summary box, pale blue, between the buttons
    const auto boxPixels = [summary] {
        // Counts the pixels of the exact box colour in a picture of the bar. This shows whether
        // the box is painted, which the stored lines alone would not prove.
        const wxImage shot = CaptureWindow(summary);
        int count = 0;
        for (int y = 0; y < shot.GetHeight(); ++y)
            for (int x = 0; x < shot.GetWidth(); ++x)
                count += shot.GetRed(x, y) == 204 && shot.GetGreen(x, y) == 221 && shot.GetBlue(x, y) == 254;
        return count;
    };
    // A few stray pixels of that colour would not do. The box must really be there before its
    // absence at the end can mean anything.
    ASSERT_GT(boxPixels(), 500);

    EXPECT_TRUE(RunSheet([&](CPropertySheetOptionDlg& sheet) {
        COptionPageFields* page = FieldsOf(sheet);
        // Saves and loads the collection's own structure, so the fields stay alike and only the
        // collectibles disappear.
        ASSERT_TRUE(page->SaveStructureTo(path));
        // the question whether the collectibles may go is answered Yes
        wxTEST_DIALOG(page->LoadStructure(), ExpectFileChoice(path));
        EXPECT_EQ(doc->GetCollection().GetAllItems()->GetCount(), 0u);
        PressIn(sheet, WXK_RETURN);
    }, kOptionsFieldsPage));
    ASSERT_TRUE(Hinted(UpdateHint::OptionsApplied));
    PumpUntilSettled([info, &noun] { return info->GetCollectionLines().back() == noun + wxS(": 0"); });

    // the count the information bar paints, as the status bar says it
    EXPECT_EQ(info->GetCollectionLines().back(), noun + wxS(": 0"));
    // The status bar keeps a count of its own, so it is checked apart from the information bar.
    EXPECT_TRUE(frame->GetStatusBar()->GetStatusText(1).EndsWith(wxS(": 0"))) << frame->GetStatusBar()->GetStatusText(1);
    // no lines of the collectible that went, and no box for them
    EXPECT_FALSE(summary->HasInfoLines());
    EXPECT_EQ(boxPixels(), 0);
    EXPECT_TRUE(SaveWindowScreenshot(frame, wxS("options-structure-loaded.png")));
}

TEST_F(OptionsFieldsTest, LoadingAStructureLeavesTheBrowserBarNoCollectibleItTookAway)
{
    const wxString path = dir.File(wxS("fields.tams"));
    auto* bar = dynamic_cast<CCollectibleBrowserBar*>(frame->GetBrowserBar());
    CFilteredCollectionList* list = frame->GetMainView()->GetList();
    ASSERT_TRUE(bar && list);
    wxAuiPaneInfo& pane = frame->GetDockManager().GetPane(bar);
    ASSERT_TRUE(pane.IsOk() && pane.IsShown());
    // the program's page templates, as it ships them
    CopyFolder(BinDir() + wxS("viewtemplates"), dir.Path() + wxS("viewtemplates"));
    // The templates were copied after the program had started, so the list has to read the folder
    // again before a page can be built.
    CViewTemplateList::Program().Reload();
    doc->UpdateViews(UpdateHint::ItemAdded);
    PumpUntilSettled([list] { return list->GetCount() == 2; });
    ASSERT_EQ(list->GetCount(), 2);
    list->SelectRow(1);
    // the second collectible's page, captioned with its title
    const auto page = [bar] { return bar->GetBrowser()->GetLastHtml(); };
    // "b1" is a value of the second item only, so finding it shows that the page belongs to the
    // selected row.
    ASSERT_TRUE(PumpUntil([&] { return page().Contains(wxS("b1")); })) << page();
    ASSERT_EQ(pane.caption, items[1]->GetDisplayTitle());

    EXPECT_TRUE(RunSheet([&](CPropertySheetOptionDlg& sheet) {
        COptionPageFields* page = FieldsOf(sheet);
        ASSERT_TRUE(page->SaveStructureTo(path));
        // the question whether the collectibles may go is answered Yes
        wxTEST_DIALOG(page->LoadStructure(), ExpectFileChoice(path));
        EXPECT_EQ(doc->GetCollection().GetAllItems()->GetCount(), 0u);
        PressIn(sheet, WXK_RETURN);
    }, kOptionsFieldsPage));
    ASSERT_TRUE(Hinted(UpdateHint::OptionsApplied));
    // the blank page under the bar's own name, not the page of a collectible that went
    EXPECT_TRUE(PumpUntil([&] { return pane.caption == CCollectibleBrowserBar::Title(); })) << pane.caption;
    // Neither item may be left on the page: b1 would be the one that was selected, and a1 a jump
    // to the other one.
    EXPECT_FALSE(page().Contains(wxS("b1"))) << page();
    EXPECT_FALSE(page().Contains(wxS("a1"))) << page();
}

TEST_F(OptionsFieldsTest, LoadingAnotherStructureThroughTheTabLeavesNoOldCountOnTheInformationBar)
{
    // the custom collection read from its file, as the command line opens it, with a container
    // of its own shown
    CContainer* box = doc->GetCollection().AddContainer();
    ASSERT_TRUE(box);
    box->SetName(wxS("Box"));
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen(wxS("custom.tam")));
    // Reopening the file builds new collectibles, so the old pointers must not be used after this.
    items.clear();
    ASSERT_EQ(doc->GetCollection().GetContainerCount(), 2);
    // Shows the added container, not the whole collection, because its node will disappear with
    // the load and the view has to find another one.
    doc->ChangeView(kNodeFirstContainer, true);
    PumpUntilSettled();
    CInfoBar* info = frame->GetInformationBar();
    CFilteredCollectionList* list = frame->GetMainView()->GetList();
    ASSERT_TRUE(info && list);
    const wxString noun = doc->GetCollection().GetItemTitle(true, false);
    ASSERT_EQ(info->GetCollectionLines().back(), noun + wxS(": 2"));
    // a structure of other nouns and fields, written by hand
    const wxString tams = dir.File(wxS("badges.tams"));
    {
        // The scope closes the file, so its whole text is on the disk before the page reads it.
        wxFFile file(tams, wxS("wb"));
        ASSERT_TRUE(file.IsOpened());
        ASSERT_TRUE(file.Write(wxS("<Collectible>\r\n\t<Title>\r\n\t\t<Title>Badge</Title>\r\n\t\t<TitleN>Badges</TitleN>\r\n"
                                   "\t</Title>\r\n\t<Fields>\r\n\t\t<Field>\r\n\t\t\t<Type>Number</Type>\r\n"
                                   "\t\t\t<Title>Weight</Title>\r\n\t\t\t<Tag>Weight</Tag>\r\n\t\t</Field>\r\n"
                                   "\t</Fields>\r\n</Collectible>\r\n")));
    }

    // F9, Alt+F for the Fields tab, a click on Load... (the question answered Yes, the file
    // chosen), then Enter
    ASSERT_TRUE(FocusOn(list));
    wxUIActionSimulator keys;
    // Set by the driver as its first step, so the function that presses the key can tell that the
    // sheet really opened.
    bool driven = false;
    const auto pressF9 = [&keys, &driven] {
        keys.Char(WXK_F9);
        // The key arrives through the event loop, so the sheet opens and is driven inside this
        // wait. It gives up after 15 seconds if F9 opens nothing.
        EXPECT_TRUE(PumpUntil([&driven] { return driven; }, 15000));
    };
    EXPECT_TRUE(RunSheet([&](CPropertySheetOptionDlg& sheet) {
        driven = true;
        PressIn(sheet, 'F', wxMOD_ALT);
        ASSERT_EQ(sheet.GetActiveTab(), kOptionsFieldsPage);
        COptionPageFields* page = FieldsOf(sheet);
        wxWindow* load = page->GetButton(COptionPageFields::kLoadId);
        ASSERT_TRUE(load && load->IsShownOnScreen());
        RecordingHost::Messages().clear();
        // The click is made inside the macro, so the file dialog that the button opens is caught
        // and answered. The wait ends once the five old fields have become the single one from the
        // file.
        wxTEST_DIALOG(
            {
                wxUIActionSimulator click;
                click.MouseMove(load->GetScreenRect().GetPosition() + load->GetSize() / 2);
                click.MouseClick();
                EXPECT_TRUE(PumpUntil([this] { return doc->GetCollection().GetFieldDefs().GetCount() == 1; }));
            },
            ExpectFileChoice(tams));
        ASSERT_FALSE(RecordingHost::Messages().empty());
        EXPECT_EQ(RecordingHost::Messages()[0], CLangString(13716).GetText());
        EXPECT_EQ(doc->GetCollection().GetAllItems()->GetCount(), 0u);
        // behind the sheet the list is empty already, and so is the count above it; the
        // container's node went with it
        EXPECT_EQ(list->GetItemCount(), 0);
        EXPECT_TRUE(PumpUntil([info] { return info->GetCollectionLines().back() == wxS("Badges: 0"); }))
            << info->GetCollectionLines().back();
        // The shown container is gone, so the view falls back to the node of the whole collection,
        // and the information bar must agree with it.
        EXPECT_EQ(doc->GetCore().GetCurrentNodeKind(), kNodeCollection);
        EXPECT_EQ(info->GetNodeKind(), kNodeCollection);
        PressIn(sheet, WXK_RETURN);
    }, -1, pressF9));
    ASSERT_TRUE(Hinted(UpdateHint::OptionsApplied));
    PumpUntilSettled();
    // Checked again after OK, since the hint sent on closing makes the views refresh once more and
    // must not bring an old count back.
    EXPECT_EQ(info->GetItemCount(), 0u);
    EXPECT_EQ(info->GetCollectionLines().back(), wxS("Badges: 0"));
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_TRUE(SaveWindowScreenshot(frame, wxS("options-structure-replaced.png")));
}
