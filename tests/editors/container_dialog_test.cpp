// The container dialog: texts of a new container and of an existing one, the kinds and their
// default titles, the statistics box, OK and the hidden web part.
#include "tests/common/DesktopFakes.h"
#include "tests/editors/EditorTest.h"
#include "tests/editors/FreshSettings.h"

#include "controls/ImageButton.h"
#include "controls/WindowHost.h"
#include "controls/SideBanner.h"
#include "editors/ContainerDlg.h"
#include "model/Container.h"
#include "model/WebId.h"
#include "base/AppContext.h"
#include "base/SettingsStore.h"
#include "base/UrlLauncher.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

using namespace vr;
using namespace vrtest;

namespace {

// Fields not passed here keep the defaults of ContainerValues. The web folder is one of them, so
// tests that need a folder type it into the dialog.
ContainerValues Values(const wxString& name, int kind, bool statistics)
{
    ContainerValues values;
    values.name = name;
    values.kind = kind;
    values.useInStatistics = statistics;
    return values;
}

// The dialog on the screen, not modal.
std::unique_ptr<CContainerDlg> Shown(const ContainerValues& values, bool isNew)
{
    // The dialog has no parent window that would delete it, so the returned unique_ptr is its only
    // owner and destroys it when the test drops it.
    auto dialog = std::make_unique<CContainerDlg>(nullptr, values, isNew);
    dialog->Show();
    // This is EXPECT and not ASSERT because a fatal gtest assertion can only be used in a function
    // returning void. A dialog that never shows is reported, and the caller still gets its
    // pointer.
    EXPECT_TRUE(PumpUntilShown(dialog.get()));
    return dialog;
}

} // namespace

TEST(ContainerDialog, NewContainerTexts)
{
    // Default values together with isNew must give a form that is already complete: a title, a
    // kind, a ticked statistics box and an OK button without the disabled look.
    auto dialog = Shown(ContainerValues(), true);
    EXPECT_EQ(dialog->GetTitle(), wxS("New container"));
    EXPECT_EQ(dialog->GetBanner()->GetTitle(), wxS("New container"));
    EXPECT_EQ(dialog->GetBanner()->GetCaption(), wxS("Set properties for the new container"));
    EXPECT_EQ(dialog->GetTitleEdit()->GetValue(), wxS("Common container"));
    EXPECT_TRUE(dialog->GetKindButton(kContainerCommon)->GetValue());
    EXPECT_TRUE(dialog->GetStatisticsBox()->GetValue());
    EXPECT_TRUE(dialog->GetStatisticsBox()->IsEnabled());
    EXPECT_FALSE(dialog->GetOkButton()->HasDisabledLook());
    EXPECT_EQ(dialog->GetKindButton(kContainerWishList)->GetLabel(), wxS("&Wish list"));
    // the remote database is off: none of the web part shows
    for (int id : {CContainerDlg::kWebGroupId, CContainerDlg::kFolderLabelId, CContainerDlg::kFolderId,
                   CContainerDlg::kWebButtonId, CContainerDlg::kVisibleId, CContainerDlg::kIconLabelId,
                   CContainerDlg::kSelectId}) {
        // Passing the dialog as parent limits the search to its own children. The controls must
        // exist even while hidden, and the ASSERT ends the test before a null pointer is used
        // below.
        wxWindow* control = wxWindow::FindWindowById(id, dialog.get());
        ASSERT_NE(control, nullptr) << id;
        EXPECT_FALSE(control->IsShownOnScreen()) << id;
    }
    EXPECT_TRUE(SaveWindowScreenshot(dialog.get(), wxS("container-dialog.png")));
    // Nothing has been edited, so the values read back must be the defaults the controls showed.
    const ContainerValues values = dialog->GetValues();
    EXPECT_EQ(values.name, wxS("Common container"));
    EXPECT_EQ(values.kind, kContainerCommon);
    EXPECT_TRUE(values.useInStatistics);
}

TEST(ContainerDialog, KindsReplaceTheirDefaultTitlesAndKeepATypedOne)
{
    struct Step
    {
        int kind;
        const char* title;
        bool statisticsEnabled;
    };
    struct Case
    {
        const char* name;
        // Null and "" differ: null skips SetValue, while "" really empties the field before the
        // first kind is chosen.
        const char* typed; // null: the default title stays
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"default titles follow the kind",
         nullptr,
         {{kContainerWishList, "Wish list", false},
          {kContainerCommon, "Common container", true},
          {kContainerRecycleBin, "Recycle bin", false},
          {kContainerWishList, "Wish list", false}}},
        {"a typed title survives",
         "Rare ones",
         {{kContainerWishList, "Rare ones", false},
          {kContainerRecycleBin, "Rare ones", false},
          {kContainerCommon, "Rare ones", true}}},
        {"an emptied title takes the kind's",
         "",
         {{kContainerRecycleBin, "Recycle bin", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new dialog, so a title typed in one case can't reach the next.
        auto dialog = Shown(ContainerValues(), true);
        if (c.typed)
            dialog->GetTitleEdit()->SetValue(wxString::FromUTF8(c.typed));
        // The steps of a case run on the same dialog, each starting from what the previous one
        // left. In the first case "Wish list" must give way to "Common container", so a default
        // title set by a kind still counts as a default.
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.kind);
            SelectRadio(dialog->GetKindButton(step.kind));
            EXPECT_EQ(dialog->GetTitleEdit()->GetValue(), wxString::FromUTF8(step.title));
            EXPECT_EQ(dialog->GetStatisticsBox()->IsEnabled(), step.statisticsEnabled);
            // cleared by a wish list or a recycle bin, and left clear by the common kind
            EXPECT_FALSE(dialog->GetStatisticsBox()->GetValue() && step.kind != kContainerCommon);
            EXPECT_EQ(dialog->GetValues().kind, step.kind);
        }
    }
}

TEST(ContainerDialog, BackToCommonLeavesStatisticsClear)
{
    auto dialog = Shown(ContainerValues(), true);
    // The box starts ticked for a new container, so this detour through the wish list is what
    // clears it. Returning to common enables the box again without restoring the tick.
    SelectRadio(dialog->GetKindButton(kContainerWishList));
    SelectRadio(dialog->GetKindButton(kContainerCommon));
    EXPECT_TRUE(dialog->GetStatisticsBox()->IsEnabled());
    EXPECT_FALSE(dialog->GetStatisticsBox()->GetValue());
}

TEST(ContainerDialog, EmptyTitleDisablesOk)
{
    auto dialog = Shown(Values(wxS("Box"), kContainerCommon, true), false);
    EXPECT_FALSE(dialog->GetOkButton()->HasDisabledLook());
    // In wxWidgets SetValue sends a text event, as typing does, so the dialog can react at once.
    // ChangeValue sends none and would not stand in for typing here.
    dialog->GetTitleEdit()->SetValue(wxString());
    EXPECT_TRUE(dialog->GetOkButton()->HasDisabledLook());
    dialog->GetTitleEdit()->SetValue(wxS("B"));
    EXPECT_FALSE(dialog->GetOkButton()->HasDisabledLook());
}

TEST(ContainerDialog, ExistingContainersOpenAsStored)
{
    struct Case
    {
        const char* name;
        ContainerValues stored;
        bool statistics;
        bool statisticsEnabled;
    };
    // The stored flag counts only for the common kind: a recycle bin or wish list stored with true
    // opens clear and disabled. A common container stored with false opens clear but can still be
    // ticked.
    const Case cases[] = {
        {"a recycle bin that claimed to count", Values(wxS("Trash"), kContainerRecycleBin, true), false, false},
        {"a wish list", Values(wxS("Wanted"), kContainerWishList, true), false, false},
        {"a common container left out", Values(wxS("Doubles"), kContainerCommon, false), false, true},
        {"an unknown kind is common", Values(wxS("Odd"), 7, true), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dialog = Shown(c.stored, false);
        EXPECT_EQ(dialog->GetTitle(), wxS("Container: ") + c.stored.name);
        EXPECT_EQ(dialog->GetBanner()->GetCaption(), wxS("View/change properties of the selected container"));
        EXPECT_EQ(dialog->GetTitleEdit()->GetValue(), c.stored.name);
        // The button is looked up by the stored kind as it is, so for kind 7 GetKindButton must
        // still return a button, and that button must be the checked one.
        EXPECT_TRUE(dialog->GetKindButton(c.stored.kind)->GetValue());
        EXPECT_EQ(dialog->GetStatisticsBox()->GetValue(), c.statistics);
        EXPECT_EQ(dialog->GetStatisticsBox()->IsEnabled(), c.statisticsEnabled);
    }
}

TEST(ContainerDialog, FolderIsShownNormalisedWhenLeft)
{
    ContainerValues values = Values(wxS("Box"), kContainerCommon, true);
    // The fourth argument turns on the web part, which the dialogs made by Shown leave hidden.
    CContainerDlg dialog(nullptr, values, false, true);
    dialog.Show();
    ASSERT_TRUE(PumpUntilShown(&dialog));
    EXPECT_TRUE(dialog.GetFolderEdit()->IsShownOnScreen());
    EXPECT_TRUE(dialog.GetWebButton()->HasDisabledLook());
    const wxString typed = wxS(" my coins/2020 . gold ");
    dialog.GetFolderEdit()->SetValue(typed);
    // The expected folder comes from MakeWebId itself, so this test checks that the dialog agrees
    // with that function and not what the function produces.
    EXPECT_EQ(dialog.GetWebFolder(), MakeWebId(typed));
    // While the user types, the field keeps the raw text although GetWebFolder already gives the
    // normalised form. Rewriting it at this point would change the text under the cursor.
    EXPECT_EQ(dialog.GetFolderEdit()->GetValue(), typed);
    EXPECT_FALSE(dialog.GetWebButton()->HasDisabledLook());
    // Called directly in place of a real focus change, this is the step that writes the normalised
    // folder back into the field.
    dialog.FolderLeft();
    EXPECT_EQ(dialog.GetFolderEdit()->GetValue(), MakeWebId(typed));
    EXPECT_EQ(dialog.GetValues().webFolder, MakeWebId(typed));
}

// The web button: the offer to set up the account until there is one, then the folder's page.
TEST(ContainerDialog, WebButtonOffersTheAccountUntilSetThenOpensTheFolder)
{
    // answers OK to the first `oks` questions, Cancel after
    struct Host : IWindowHost
    {
        int ShowMessage(const wxString& text, long) override
        {
            messages.push_back(text);
            // The message is stored before the comparison, so the size includes the current
            // question. With oks = 1 the first gives 1 <= 1 and OK, the second 2 <= 1 and Cancel.
            return static_cast<int>(messages.size()) <= oks ? wxOK : wxCANCEL;
        }
        int oks = 0;
        std::vector<wxString> messages;
    };
    struct Case
    {
        const char* name;
        int oks;
        int optionsRunsUntilSet; // the options give the account on this run (0: never)
        const char* server;
        int questions, optionsRuns;
        const char* opened; // empty: nothing
    };
    // In "refused the second time" the first question gets OK, options run once without setting
    // the account, and the second question gets Cancel: two questions, one run, nothing opened.
    // The server appears with and without a trailing slash, and both must open the same address.
    const Case cases[] = {
        {"an account already", 0, 0, "https://rdb.example/", 0, 0, "https://rdb.example/users/me/collections/my_box/"},
        {"set up at the first offer", 5, 1, "https://rdb.example", 1, 1, "https://rdb.example/users/me/collections/my_box/"},
        {"asked again until set", 5, 2, "https://rdb.example", 2, 2, "https://rdb.example/users/me/collections/my_box/"},
        {"the offer refused", 0, 1, "https://rdb.example", 1, 0, ""},
        {"refused the second time", 1, 3, "https://rdb.example", 2, 1, ""},
        {"no server", 0, 0, "", 0, 0, ""},
    };
    FreshSettings settings;
    // The current host and launcher are kept so they can be put back after the loop, since the
    // fakes set below live for one case only.
    IAppHost* hostBefore = &AppHost();
    IUrlLauncher* launcherBefore = &UrlLauncher();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The server is written for every case, even when empty, so the value from the case before
        // doesn't carry over.
        WriteSettingString(wxS("FreeDB"), wxS("RemoteServer"), wxString::FromUTF8(c.server));
        Host host;
        host.oks = c.oks;
        SetAppHost(&host);
        RecordingLauncher launcher;
        SetUrlLauncher(&launcher);
        // without a run of the options that sets it, the account is there from the start
        wxString user = c.optionsRunsUntilSet == 0 ? wxS("me") : wxString();
        int optionsRuns = 0;
        // The dialog is declared after the host, launcher, user and optionsRuns, so it is
        // destroyed before them. The callbacks below hold references to the last two and depend on
        // this order.
        CContainerDlg dialog(nullptr, Values(wxS("Box"), kContainerCommon, true), false, true);
        dialog.SetWebAccount([&] { return user; },
                             [&] {
                                 // The count goes up before the comparison. With
                                 // optionsRunsUntilSet = 2 the first run leaves the user empty and
                                 // the second sets it; with 0 the comparison never matches.
                                 if (++optionsRuns == c.optionsRunsUntilSet)
                                     user = wxS("me");
                             });
        dialog.GetFolderEdit()->SetValue(wxS("my box"));
        // An empty expected address means OpenWebFolder must return false, whether the offer was
        // refused or there is no server.
        EXPECT_EQ(dialog.OpenWebFolder(), *c.opened != 0);
        EXPECT_EQ(optionsRuns, c.optionsRuns);
        int questions = 0;
        // Only messages that begin with the account offer are counted. Any other message is
        // recorded too and uses up one of the OK answers.
        for (const wxString& message : host.messages)
            if (message.StartsWith(wxS("You should configure your www.vandrel.org web account in \"Options\" window.")))
                ++questions;
        EXPECT_EQ(questions, c.questions);
        // Comparing whole vectors also requires exactly one launch, so opening the right page
        // twice would fail.
        if (*c.opened)
            EXPECT_EQ(launcher.opened, std::vector<wxString>{wxString::FromUTF8(c.opened)});
        else
            EXPECT_TRUE(launcher.opened.empty());
    }
    // The fakes of the last case are already destroyed here, so the earlier host and launcher must
    // be set again before other code uses them.
    SetAppHost(hostBefore);
    SetUrlLauncher(launcherBefore);
}
