// The Settings dialog: its page table, opening, page switching, placement, OK and Cancel, and
// what its general pages show and store.
#include "app/SettingsDlg.h"
#include "app/SettingsPageCollectible.h"
#include "app/SettingsPageDocument.h"
#include "app/SettingsPageFilename.h"
#include "app/SettingsPageHistogram.h"
#include "app/SettingsPageList.h"
#include "app/SettingsPageMisc.h"
#include "app/SettingsPageUpdate.h"
#include "app/SettingsPages.h"
#include "base/AppContext.h"
#include "base/ProgramDir.h"
#include "base/SettingsStore.h"
#include "base/VersionInfo.h"
#include "controls/AnimatedPicture.h"
#include "controls/ImageButton.h"
#include "controls/OptionListCtrl.h"
#include "controls/SideBanner.h"
#include "document/ProgramCommands.h"
#include "exchange/UpdateCheck.h"
#include "controls/ChartSettings.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/FilteredCollectionList.h"
#include "mainwnd/FrameHost.h"
#include "mainwnd/TamMainFrame.h"
#include "mainwnd/TamView.h"
#include "tests/common/DesktopFakes.h"
#include "tests/common/LoopbackHttpServer.h"
#include "tests/common/TestUtil.h"
#include "tests/editors/FreshSettings.h"
#include "tests/gui/DialogAnswers.h"
#include "tests/gui/GuiTest.h"
#include "tests/gui/WindowManager.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include <set>

using namespace vr;
using namespace vrtest;

TEST(SettingsPageTable, LabelsDescriptionsParentsAndTopicsInTreeOrder)
{
    struct Expected
    {
        const char* label;
        int parent;
        const char* description;
        const char* topic;
    };
    const Expected expected[kSettingsPageCount] = {
        {"Miscellaneous", -1, "Miscellaneous Settings", "settings_misc.htm"},
        {"Document", -1, "Document Settings", "settings_document.htm"},
        {"Collectible", 1, "Collectibles Settings", "settings_collectible.htm"},
        {"List View", -1, "List View Settings", "settings_list.htm"},
        {"Status / background color", 3, "Background color of the row according to collectible status",
         "settings_list_status.htm"},
        {"Filename Formats", -1, "Filename Formats Settings", "settings_filename.htm"},
        {"Histogram", -1, "Visual Histogram Settings", "settings_histogram.htm"},
        {"Database", -1, "Database files on the local machine", "settings_database.htm"},
        {"Sounds", -1, "Setup Sound for General Vandrel Actions", "settings_sounds.htm"},
        {"File Association", -1, "Manage File Association for local machine", "settings_assoc.htm"},
        {"Web Update", -1, "Setup periodical web updates", "settings_update.htm"},
    };
    const auto& table = GetSettingsPageTable();
    for (int i = 0; i < kSettingsPageCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table[i].index, i);
        EXPECT_EQ(GetSettingsPageLabel(i), wxString::FromUTF8(expected[i].label));
        EXPECT_EQ(table[i].parent, expected[i].parent);
        // a parent comes before its children, so the tree can be filled in table order
        EXPECT_LT(table[i].parent, i);
        EXPECT_EQ(GetSettingsPageDescription(i), wxString::FromUTF8(expected[i].description));
        EXPECT_EQ(wxString(table[i].helpTopic), wxString::FromUTF8(expected[i].topic));
    }
}

namespace {

const wxChar* const kNone = wxS("<not stored>");

wxString Stored(const wxString& key, const wxString& section = wxS("Settings"))
{
    return GetSettingString(section, key, kNone);
}

// The rows of an option list whose switch is on.
std::set<long> TickedRows(const COptionListCtrl* list)
{
    std::set<long> rows;
    for (long row = 0; row < list->GetItemCount(); ++row)
        if (const int* value = list->GetBoundValue(row); value && *value)
            rows.insert(row);
    return rows;
}

// Picks the page in the tree as a click does.
void ChoosePage(CSettingsDlg& dialog, int index)
{
    wxTreeCtrl* tree = dialog.GetTree();
    for (wxTreeItemId item = tree->GetFirstVisibleItem(); item.IsOk(); item = tree->GetNextVisible(item))
        if (tree->GetItemText(item) == GetSettingsPageLabel(index)) {
            tree->SelectItem(item);
            // not until the loop settles: the web update page's spinner keeps it busy while a
            // check runs
            EXPECT_TRUE(PumpUntil([&dialog, index] {
                return dialog.GetShownPage() == index && dialog.GetPage(index)->IsShownOnScreen();
            }));
            return;
        }
    ADD_FAILURE() << "no tree item for page " << index;
}

// Enter with the keyboard focus in the tree: OK.
void PressEnter(CSettingsDlg& dialog)
{
    EXPECT_TRUE(FocusOn(dialog.GetTree()));
    Press(WXK_RETURN);
}

class SettingsDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CSettingsDlg::ForgetRememberedPage();
        parent = new wxFrame(nullptr, wxID_ANY, wxS("Settings opener"), wxPoint(40, 40), wxSize(300, 200));
        parent->Show();
        PumpUntilShown(parent);
        criticalsBefore = GtkCriticalCount();
    }
    void TearDown() override
    {
        // the pages are laid out in the room they need, without GTK complaining
        EXPECT_EQ(GtkCriticalCount(), criticalsBefore);
        parent->Destroy();
        PumpUntilGone(parent);
        CSettingsDlg::ForgetRememberedPage();
    }

    FreshSettings settings;
    wxFrame* parent = nullptr;
    int criticalsBefore = 0;
};

} // namespace

TEST_F(SettingsDialogTest, OpensOnTheRememberedPageWhereItWasClosed)
{
    WindowManager manager;
    if (!manager.Running())
        GTEST_SKIP() << "openbox could not be started on the display";
    {
        // first opening of the run: Miscellaneous, at 200, 200
        CSettingsDlg dialog(parent);
        const int answer = RunModal(dialog, [&] {
            PumpUntilSettled([&] { return dialog.IsShownOnScreen(); });
            EXPECT_EQ(dialog.GetShownPage(), 0);
            EXPECT_TRUE(dialog.GetPage(0)->IsShownOnScreen());
            EXPECT_EQ(dialog.GetBanner()->GetCaption(), wxS("Miscellaneous Settings"));
            EXPECT_EQ(dialog.GetBanner()->GetTitle(), wxS("Vandrel Settings"));
            EXPECT_EQ(dialog.GetPosition(), wxPoint(200, 200));
            ChoosePage(dialog, 5);
            EXPECT_EQ(dialog.GetShownPage(), 5);
            EXPECT_FALSE(dialog.GetPage(0)->IsShown());
            EXPECT_TRUE(dialog.GetPage(5)->IsShownOnScreen());
            EXPECT_EQ(dialog.GetBanner()->GetCaption(), wxS("Filename Formats Settings"));
            PressEnter(dialog);
        });
        EXPECT_EQ(answer, wxID_OK);
    }
    EXPECT_EQ(CSettingsDlg::RememberedPage(), 5);
    {
        // after OK on Filename Formats it opens there; moved, another page chosen, cancelled
        CSettingsDlg dialog(parent);
        const int answer = RunModal(dialog, [&] {
            PumpUntilSettled([&] { return dialog.IsShownOnScreen(); });
            EXPECT_EQ(dialog.GetShownPage(), 5);
            EXPECT_EQ(dialog.GetBanner()->GetCaption(), wxS("Filename Formats Settings"));
            EXPECT_EQ(dialog.GetPosition(), wxPoint(200, 200));
            dialog.Move(320, 260);
            PumpUntil([&] { return dialog.GetPosition() == wxPoint(320, 260); });
            ChoosePage(dialog, 1);
            EXPECT_EQ(dialog.GetShownPage(), 1);
            EXPECT_TRUE(FocusOn(dialog.GetTree()));
            Press(WXK_ESCAPE);
        });
        EXPECT_EQ(answer, wxID_CANCEL);
    }
    // the place is kept after Cancel too, the page only after OK
    EXPECT_EQ(GetSettingInt(wxS("DlgSettings"), wxS("x"), 0), 320);
    EXPECT_EQ(GetSettingInt(wxS("DlgSettings"), wxS("y"), 0), 260);
    EXPECT_EQ(CSettingsDlg::RememberedPage(), 5);
    {
        CSettingsDlg dialog(parent);
        const int answer = RunModal(dialog, [&] {
            PumpUntilSettled([&] { return dialog.IsShownOnScreen(); });
            EXPECT_EQ(dialog.GetShownPage(), 5);
            EXPECT_EQ(dialog.GetPosition(), wxPoint(320, 260));
            Press(WXK_ESCAPE);
        });
        EXPECT_EQ(answer, wxID_CANCEL);
    }
}

TEST_F(SettingsDialogTest, TheTreeShowsEveryLabelWhole)
{
    CSettingsDlg dialog(parent);
    RunModal(dialog, [&] {
        PumpUntilSettled([&] { return dialog.IsShownOnScreen(); });
        wxTreeCtrl* tree = dialog.GetTree();
        const int room = tree->GetClientSize().x;
        bool sawLongest = false;
        for (wxTreeItemId item = tree->GetFirstVisibleItem(); item.IsOk(); item = tree->GetNextVisible(item)) {
            wxRect text;
            ASSERT_TRUE(tree->GetBoundingRect(item, text, true)) << tree->GetItemText(item);
            EXPECT_LE(text.GetRight(), room) << tree->GetItemText(item);
            sawLongest |= tree->GetItemText(item) == wxS("Status / background color");
        }
        EXPECT_TRUE(sawLongest);
        EXPECT_TRUE(SaveWindowScreenshot(&dialog, wxS("settings-tree.png")));
        EXPECT_TRUE(FocusOn(tree));
        Press(WXK_ESCAPE);
    });
}

TEST_F(SettingsDialogTest, AStoredPlaceOffEveryDisplayIsMovedOntoOne)
{
    WindowManager manager;
    if (!manager.Running())
        GTEST_SKIP() << "openbox could not be started on the display";
    const wxRect screen = wxDisplay(0u).GetClientArea();
    const wxPoint cases[] = {{5000, 4000}, {-3000, 300}, {300, -2000}, {screen.GetRight() - 20, 100}};
    for (const wxPoint& stored : cases) {
        SCOPED_TRACE(::testing::Message() << stored.x << "," << stored.y);
        WriteSettingInt(wxS("DlgSettings"), wxS("x"), stored.x);
        WriteSettingInt(wxS("DlgSettings"), wxS("y"), stored.y);
        wxRect shown;
        {
            CSettingsDlg dialog(parent);
            RunModal(dialog, [&] {
                PumpUntilSettled([&] { return dialog.IsShownOnScreen(); });
                shown = dialog.GetScreenRect();
                Press(WXK_ESCAPE);
            });
        }
        EXPECT_TRUE(screen.Contains(shown)) << shown.x << "," << shown.y << " " << shown.width << " x " << shown.height;
        // and the place it was shown at is the one kept
        EXPECT_TRUE(screen.Contains(wxPoint(GetSettingInt(wxS("DlgSettings"), wxS("x"), -9999),
                                            GetSettingInt(wxS("DlgSettings"), wxS("y"), -9999))));
    }
}

TEST_F(SettingsDialogTest, OkWritesEveryValueOfTheGeneralPagesAndCancelNone)
{
    struct Case
    {
        const char* key;
        const char* afterOk;
    };
    {
        // Escape: no page writes, the place is kept
        CSettingsDlg dialog(parent);
        const int answer = RunModal(dialog, [&] {
            auto* misc = dynamic_cast<CSettingsPageMisc*>(dialog.GetPage(0));
            ASSERT_TRUE(misc);
            misc->GetEdit(1016)->ChangeValue(wxS("EUR"));
            EXPECT_TRUE(FocusOn(misc->GetEdit(1016)));
            Press(WXK_ESCAPE);
        });
        EXPECT_EQ(answer, wxID_CANCEL);
    }
    EXPECT_EQ(Stored(wxS("PriceSign")), kNone);
    EXPECT_EQ(Stored(wxS("SavePos")), kNone);
    EXPECT_EQ(Stored(wxS("x"), wxS("DlgSettings")), wxS("200"));
    CSettingsDlg dialog(parent);
    const int answer = RunModal(dialog, [&] {
        auto* misc = dynamic_cast<CSettingsPageMisc*>(dialog.GetPage(0));
        auto* collectible = dynamic_cast<CSettingsPageCollectible*>(dialog.GetPage(2));
        auto* filename = dynamic_cast<CSettingsPageFilename*>(dialog.GetPage(5));
        ASSERT_TRUE(misc && collectible && filename);
        // Miscellaneous: the splash and snap switches off, maximize on, a price sign typed and
        // the empty year cleared
        for (int id : {1400, 1099})
            misc->GetCheck(id)->SetValue(false);
        misc->GetCheck(1127)->SetValue(true);
        misc->GetEdit(1016)->Clear();
        EXPECT_TRUE(FocusOn(misc->GetEdit(1016)));
        wxUIActionSimulator().Text("EUR");
        EXPECT_TRUE(PumpUntil([&] { return misc->GetEdit(1016)->GetValue() == wxS("EUR"); }));
        misc->GetEdit(1029)->Clear();
        // Collectible: three switches flipped as a click does
        ChoosePage(dialog, 2);
        for (long row : {1, 2, 13})
            EXPECT_TRUE(collectible->GetOptionList()->Toggle(row));
        // Filename Formats: one pattern typed, one emptied
        ChoosePage(dialog, 5);
        filename->GetEdit(CSettingsPageFilename::kSaveView)->ChangeValue(wxS("View %Y"));
        filename->GetEdit(CSettingsPageFilename::kCenturyImage)->ChangeValue(wxString());
        PressEnter(dialog);
    });
    ASSERT_EQ(answer, wxID_OK);
    EXPECT_FALSE(dialog.ListColorsChanged());
    EXPECT_FALSE(dialog.MenuChanged());
    const Case cases[] = {
        // Miscellaneous: all eleven, changed or not
        {"ShowSplashScreen", "0"},
        {"MaximizeAtStartUp", "1"},
        {"SavePos", "1"},
        {"SaveSize", "1"},
        {"DlgSnap", "0"},
        {"DlgEnhDrag", "1"},
        {"PriceSign", "EUR"},
        {"EmptyPrice", "Free"},
        {"EmptyYear", ""},
        {"UseDateFormat", "0"},
        {"DateFormat", "%B %d, %Y, %A"},
        // Collectible: all twelve
        {"AutoCalcIndexID", "0"},
        {"Duplicate.AutoCalcIndexID", "1"},
        {"AutoFillCountry", "0"},
        {"AutoFillCurrency", "0"},
        {"AddNewContactOnNewDonator", "1"},
        {"MakeBoldUsedCountry", "1"},
        {"MakeBoldUsedCurrency", "1"},
        {"UseExtendedComments", "1"},
        {"ShowCommentsCountry", "1"},
        {"ShowCommentsCurrency", "1"},
        {"AddDefaultCoinHerdTypes", "0"},
        {"AddDefaultMaterials", "1"},
        // Filename Formats: all three
        {"SaveViewFileFormat", "View %Y"},
        {"SaveIncomeImageFileFormat", "Income into Collection, %B %d, %Y"},
        {"SaveStatisticsByCenturyFileFormat", ""},
        // Document: the eleven written on every OK
        {"NewLoadCountries", "1"},
        {"NewLoadCurrencies", "1"},
        {"OpenAddCountries", "0"},
        {"OpenAddCurrencies", "0"},
        {"OpenUpdateCountries", "1"},
        {"OpenUpdateCurrencies", "1"},
        {"SNDASU", "1"},
        {"SNDASUID", "0"},
        {"NewLoadQuality", "1"},
        {"OpenAppendContactList", "1"},
        {"CreateBackup", "0"},
        // unchanged: the switches that rebuild the menu stay unwritten
        {"UseRemoteDatabase", nullptr},
        {"UseContainers", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Stored(c.key), c.afterOk ? wxString::FromUTF8(c.afterOk) : wxString(kNone));
    }
}

TEST_F(SettingsDialogTest, TheThirdDateFormatLeavesItsCodeInTheFieldAndIsStored)
{
    CSettingsDlg dialog(parent);
    const int answer = RunModal(dialog, [&] {
        auto* misc = dynamic_cast<CSettingsPageMisc*>(dialog.GetPage(0));
        ASSERT_TRUE(misc);
        wxComboBox* combo = misc->GetDateFormatCombo();
        // the check box enables the combo
        EXPECT_FALSE(combo->IsEnabled());
        misc->GetCheck(1364)->SetValue(true);
        wxCommandEvent click(wxEVT_CHECKBOX, 1364);
        click.SetEventObject(misc->GetCheck(1364));
        click.SetInt(1);
        misc->GetCheck(1364)->ProcessWindowEvent(click);
        EXPECT_TRUE(combo->IsEnabled());
        // the list shows examples; choosing one puts its code into the field
        ASSERT_EQ(combo->GetCount(), 8u);
        combo->SetSelection(2);
        wxCommandEvent chosen(wxEVT_COMBOBOX, combo->GetId());
        chosen.SetEventObject(combo);
        chosen.SetInt(2);
        combo->ProcessWindowEvent(chosen);
        EXPECT_TRUE(PumpUntil([combo] { return combo->GetValue() == wxS("%d/%m/%Y"); }));
        EXPECT_EQ(combo->GetCount(), 8u);
        EXPECT_EQ(misc->GetPreview(), misc->FormatPageTime(wxS("%d/%m/%Y")));
        EXPECT_TRUE(SaveWindowScreenshot(&dialog, wxS("settings-misc.png")));
        PressEnter(dialog);
    });
    ASSERT_EQ(answer, wxID_OK);
    EXPECT_EQ(Stored(wxS("DateFormat")), wxS("%d/%m/%Y"));
    EXPECT_EQ(Stored(wxS("UseDateFormat")), wxS("1"));
}

TEST_F(SettingsDialogTest, ACodeTypedIntoTheDateFieldIsStoredByEnterThere)
{
    WriteSettingInt(wxS("Settings"), wxS("UseDateFormat"), 1);
    CSettingsDlg dialog(parent);
    const int answer = RunModal(dialog, [&] {
        auto* misc = dynamic_cast<CSettingsPageMisc*>(dialog.GetPage(0));
        ASSERT_TRUE(misc);
        wxComboBox* combo = misc->GetDateFormatCombo();
        ASSERT_TRUE(combo->IsEnabled());
        ASSERT_TRUE(FocusOn(combo));
        combo->SelectAll();
        wxUIActionSimulator().Text("%Y");
        EXPECT_TRUE(PumpUntil([combo] { return combo->GetValue() == wxS("%Y"); }));
        EXPECT_EQ(misc->GetPreview(), misc->FormatPageTime(wxS("%Y")));
        // Enter in the field is the dialog's OK
        Press(WXK_RETURN);
    });
    ASSERT_EQ(answer, wxID_OK);
    EXPECT_EQ(Stored(wxS("DateFormat")), wxS("%Y"));
}

TEST_F(SettingsDialogTest, TheDateExamplesAndThePreviewFormatThePagesMoment)
{
    // Tuesday, 14 November 2023, 22:13:20 UTC (the tests run in UTC)
    CSettingsPageMisc page(parent, 1700000000);
    const char* const examples[] = {"November 14, 2023", "November 14, 2023, Tuesday", "14/11/2023", "14.11.2023",
                                    "2023.11.14",        "2023-11-14",                 "14 November, 2023",
                                    "14-Nov-2023"};
    wxComboBox* combo = page.GetDateFormatCombo();
    ASSERT_EQ(combo->GetCount(), std::size(examples));
    for (unsigned i = 0; i < combo->GetCount(); ++i)
        EXPECT_EQ(combo->GetString(i), wxString(examples[i])) << i;
    // with nothing stored the field holds the default code and the tip its example
    EXPECT_EQ(combo->GetValue(), wxS("%B %d, %Y, %A"));
    EXPECT_EQ(page.GetPreview(), wxS("November 14, 2023, Tuesday"));
    struct Typed
    {
        const char* code;
        const char* preview;
    };
    // every keystroke changes the preview; an empty code previews nothing
    const Typed typed[] = {{"%Y", "2023"}, {"%H:%M", "22:13"}, {"", ""}, {"year %Y!", "year 2023!"}};
    for (const Typed& t : typed) {
        combo->SetValue(wxString(t.code));
        EXPECT_EQ(page.GetPreview(), wxString(t.preview)) << t.code;
    }
    // an empty code is stored empty
    combo->SetValue(wxString());
    page.TakeData();
    bool listColors = false, menu = false;
    page.Apply(listColors, menu);
    EXPECT_EQ(Stored(wxS("DateFormat")), wxString());
}

TEST_F(SettingsDialogTest, TheDocumentAndCollectiblePagesShowTheirDefaults)
{
    CSettingsDlg dialog(parent);
    const int answer = RunModal(dialog, [&] {
        auto* document = dynamic_cast<CSettingsPageDocument*>(dialog.GetPage(1));
        auto* collectible = dynamic_cast<CSettingsPageCollectible*>(dialog.GetPage(2));
        ASSERT_TRUE(document && collectible);
        // Down in the tree goes from Miscellaneous to Document
        EXPECT_TRUE(FocusOn(dialog.GetTree()));
        Press(WXK_DOWN);
        EXPECT_TRUE(PumpUntil([&] { return dialog.GetShownPage() == 1; }));
        EXPECT_TRUE(document->IsShownOnScreen());
        EXPECT_EQ(dialog.GetBanner()->GetCaption(), wxS("Document Settings"));
        EXPECT_TRUE(document->GetStartupCheck()->GetValue());
        EXPECT_TRUE(document->GetStartupChoice()->IsEnabled());
        EXPECT_EQ(document->GetStartupChoice()->GetStringSelection(), wxS("Auto-create Coins Collection"));
        EXPECT_EQ(document->GetStartupChoice()->GetCount(), 10u);
        const COptionListCtrl* list = document->GetOptionList();
        ASSERT_EQ(list->GetItemCount(), 15);
        EXPECT_EQ(TickedRows(list), (std::set<long>{1, 2, 3, 7, 8, 10, 12}));
        EXPECT_EQ(list->GetItemText(12), wxS("Use containers functionality"));
        EXPECT_EQ(list->GetItemText(13), wxS("On save"));
        EXPECT_FALSE(list->IsOption(13));
        EXPECT_TRUE(SaveWindowScreenshot(&dialog, wxS("settings-document.png")));
        // clearing the start-up box greys the choice, whose selection is still written
        document->GetStartupCheck()->SetValue(false);
        wxCommandEvent click(wxEVT_CHECKBOX, 1086);
        click.SetEventObject(document->GetStartupCheck());
        document->GetStartupCheck()->ProcessWindowEvent(click);
        EXPECT_FALSE(document->GetStartupChoice()->IsEnabled());
        document->GetStartupChoice()->SetSelection(9);

        ChoosePage(dialog, 2);
        const COptionListCtrl* options = collectible->GetOptionList();
        ASSERT_EQ(options->GetItemCount(), 15);
        EXPECT_EQ(TickedRows(options), (std::set<long>{1, 5, 7, 8, 9, 10, 11, 13, 14}));
        EXPECT_EQ(options->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 1);
        EXPECT_EQ(options->GetItemText(9), wxS("Use extended comments"));
        PressEnter(dialog);
    });
    ASSERT_EQ(answer, wxID_OK);
    EXPECT_EQ(Stored(wxS("SNDASU")), wxS("0"));
    EXPECT_EQ(Stored(wxS("SNDASUID")), wxS("9"));
}

TEST_F(SettingsDialogTest, AStartUpChoiceOutsideTheListSelectsNothingAndStoresMinusOne)
{
    for (int stored : {10, -5}) {
        SCOPED_TRACE(stored);
        WriteSettingInt(wxS("Settings"), wxS("SNDASUID"), stored);
        CSettingsDlg dialog(parent);
        const int answer = RunModal(dialog, [&] {
            auto* document = dynamic_cast<CSettingsPageDocument*>(dialog.GetPage(1));
            ASSERT_TRUE(document);
            EXPECT_EQ(document->GetStartupChoice()->GetSelection(), wxNOT_FOUND);
            PressEnter(dialog);
        });
        ASSERT_EQ(answer, wxID_OK);
        EXPECT_EQ(Stored(wxS("SNDASUID")), wxS("-1"));
    }
}

namespace {

// The program with a new coin collection, for what OK makes the main window reload.
class SettingsProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CSettingsDlg::ForgetRememberedPage();
        SetProgramDirOverride(dir.Path());
        RecordingHost::Messages().clear();
        ASSERT_TRUE(StartPortable(dir.Path()));
        frame = ShownMainFrame();
        ASSERT_TRUE(frame);
        PumpUntilSettled();
    }
    void TearDown() override
    {
        App().answerSettings = nullptr;
        EXPECT_TRUE(CloseMainFrame());
        EndPortable();
        CSettingsDlg::ForgetRememberedPage();
    }

    // F12's command with the dialog driven while it is open; false when no dialog came.
    bool RunSettings(const std::function<void(CSettingsDlg&)>& drive)
    {
        bool ran = false;
        frame->CallAfter([&] {
            CSettingsDlg* dialog = nullptr;
            if (!PumpUntil([&] {
                    for (wxWindow* w : wxTopLevelWindows)
                        if ((dialog = dynamic_cast<CSettingsDlg*>(w)) && dialog->IsShownOnScreen())
                            return true;
                    return false;
                }))
                return;
            ran = true;
            drive(*dialog);
        });
        EXPECT_TRUE(frame->IsCommandEnabled(cmd::WxIdOf(command::kSettings)));
        wxCommandEvent event(wxEVT_MENU, cmd::WxIdOf(command::kSettings));
        frame->ProcessWindowEvent(event);
        return ran;
    }

    // Space on the option row of the Document page.
    static void PressSpaceOnRow(CSettingsDlg& dialog, long row)
    {
        ChoosePage(dialog, 1);
        auto* document = dynamic_cast<CSettingsPageDocument*>(dialog.GetPage(1));
        ASSERT_TRUE(document);
        COptionListCtrl* list = document->GetOptionList();
        ASSERT_TRUE(FocusOn(list));
        for (long i = 0; i < list->GetItemCount(); ++i)
            list->SetItemState(i, 0, wxLIST_STATE_SELECTED);
        list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        Press(WXK_SPACE);
    }

    bool HasMenuCommand(int command) const
    {
        return frame->GetMenuBar() && frame->GetMenuBar()->FindItem(cmd::WxIdOf(command));
    }

    TempDir dir;
    CTamMainFrame* frame = nullptr;
};

} // namespace

TEST_F(SettingsProgramTest, TurningContainersOffRebuildsTheMenuAndTurningThemOffAndOnAgainDoesNothing)
{
    ASSERT_TRUE(HasMenuCommand(command::kNewContainer));
    const wxMenuBar* before = frame->GetMenuBar();
    // off and on again: nothing written, the menu bar is the same
    ASSERT_TRUE(RunSettings([&](CSettingsDlg& dialog) {
        auto* document = dynamic_cast<CSettingsPageDocument*>(dialog.GetPage(1));
        ASSERT_TRUE(document);
        const int* useContainers = document->GetOptionList()->GetBoundValue(12);
        ASSERT_TRUE(useContainers);
        PressSpaceOnRow(dialog, 12);
        EXPECT_EQ(*useContainers, 0);
        Press(WXK_SPACE);
        EXPECT_EQ(*useContainers, 1);
        Press(WXK_RETURN);
    }));
    EXPECT_EQ(Stored(wxS("UseContainers")), kNone);
    EXPECT_EQ(frame->GetMenuBar(), before);
    EXPECT_TRUE(HasMenuCommand(command::kNewContainer));

    // off: written as 0, and the menu rebuilt without the container commands
    ASSERT_TRUE(RunSettings([&](CSettingsDlg& dialog) {
        PressSpaceOnRow(dialog, 12);
        Press(WXK_RETURN);
    }));
    EXPECT_EQ(Stored(wxS("UseContainers")), wxS("0"));
    EXPECT_NE(frame->GetMenuBar(), before);
    for (int command : {command::kNewContainer, command::kDeleteContainer, command::kContainerProperties})
        EXPECT_FALSE(HasMenuCommand(command)) << command;
    EXPECT_TRUE(HasMenuCommand(command::kSettings));
}

TEST_F(SettingsProgramTest, AfterOkTheFrameReloadsWhatTheFlagsAsk)
{
    ASSERT_TRUE(frame->GetMainView());
    CFilteredCollectionList* list = frame->GetMainView()->GetList();
    ASSERT_TRUE(list);
    WriteSettingInt(wxS("Settings"), wxS("UseListBkColor"), 1);
    WriteSettingInt(wxS("Settings"), wxS("ListBkColor"), 0x00FF00);
    const wxColour green(0, 255, 0);
    struct Case
    {
        const char* what;
        bool ok, listColors, menu;
    };
    const Case cases[] = {
        {"cancelled", false, true, true},
        {"OK, nothing to reload", true, false, false},
        {"OK, the menu", true, false, true},
        {"OK, the list colours", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        App().answerSettings = [&c](bool& listColors, bool& menu) {
            listColors = c.listColors;
            menu = c.menu;
            return c.ok;
        };
        const wxMenuBar* menuBar = frame->GetMenuBar();
        const wxColour background = list->GetListBackground();
        frame->ProcessCommand(cmd::WxIdOf(command::kSettings));
        PumpUntilSettled();
        EXPECT_EQ(frame->GetMenuBar() != menuBar, c.ok && c.menu);
        EXPECT_EQ(list->GetListBackground(), c.ok && c.listColors ? green : background);
    }
}

TEST_F(SettingsProgramTest, F12OpensTheSettings)
{
    int asked = 0;
    App().answerSettings = [&asked](bool&, bool&) {
        ++asked;
        return false;
    };
    ASSERT_TRUE(frame->GetMainView());
    ASSERT_TRUE(FocusOn(frame->GetMainView()->GetList()));
    Press(WXK_F12);
    EXPECT_TRUE(PumpUntil([&asked] { return asked == 1; }));
}

TEST_F(SettingsProgramTest, RefreshingTheListColoursRepaintsTheMainListFromTheSettings)
{
    ASSERT_TRUE(frame->GetMainView());
    CFilteredCollectionList* list = frame->GetMainView()->GetList();
    ASSERT_TRUE(list);
    const wxColour red(255, 0, 0);
    ASSERT_NE(list->GetListBackground(), red);
    // stored as 0x00BBGGRR
    WriteSettingInt(wxS("Settings"), wxS("UseListBkColor"), 1);
    WriteSettingInt(wxS("Settings"), wxS("ListBkColor"), 0x0000FF);
    PumpUntilSettled();
    // nothing reads the settings until asked
    EXPECT_NE(list->GetListBackground(), red);
    ICollectionDocument* doc = frame->GetCollectionDocument();
    ASSERT_TRUE(doc);
    doc->RefreshListColors();
    EXPECT_EQ(list->GetListBackground(), red);
    // the empty list shows it between its header and its scroll bar
    const wxImage shot = CaptureWindow(list, true);
    ASSERT_TRUE(shot.IsOk());
    const wxPoint spot(shot.GetWidth() / 2, shot.GetHeight() / 2);
    EXPECT_EQ(wxColour(shot.GetRed(spot.x, spot.y), shot.GetGreen(spot.x, spot.y), shot.GetBlue(spot.x, spot.y)), red);
}

TEST_F(SettingsProgramTest, ANewListBackgroundChosenInTheDialogRepaintsTheListOnOk)
{
    CFilteredCollectionList* list = frame->GetMainView()->GetList();
    ASSERT_TRUE(list);
    auto backgroundShown = [list] {
        const wxImage image = CaptureWindow(list->GetBodyWindow(), true);
        if (!image.IsOk())
            return wxColour();
        // below any row
        const int x = image.GetWidth() / 2, y = image.GetHeight() - 4;
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    };
    ASSERT_EQ(backgroundShown(), wxColour(0xF0, 0xF0, 0xF0));
    ASSERT_TRUE(RunSettings([&](CSettingsDlg& dialog) {
        ChoosePage(dialog, 3);
        auto* page = dynamic_cast<CSettingsPageList*>(dialog.GetPage(3));
        ASSERT_TRUE(page);
        wxTEST_DIALOG(page->GetPickButton(CSettingsPageList::Background)->Click(),
                      ExpectColourChoice(wxColour(0x30, 0x80, 0x40)));
        PressEnter(dialog);
    }));
    EXPECT_EQ(Stored(wxS("ListBkColor")), wxS("4227120")); // 0x408030
    EXPECT_EQ(Stored(wxS("UseListRowColors")), kNone);
    EXPECT_EQ(backgroundShown(), wxColour(0x30, 0x80, 0x40));
}

TEST_F(SettingsDialogTest, OkWithAHistogramFieldThatHoldsNoIntegerTellsSoAndStoresTheLastGoodValues)
{
    RecordingHost host;
    IAppHost* before = &AppHost();
    SetAppHost(&host);
    CSettingsDlg dialog(parent);
    const int answer = RunModal(dialog, [&] {
        ChoosePage(dialog, 6);
        auto* page = dynamic_cast<CSettingsPageHistogram*>(dialog.GetPage(6));
        ASSERT_TRUE(page);
        page->GetField(CSettingsPageHistogram::DepthY)->ChangeValue(wxS("12"));
        page->GetField(CSettingsPageHistogram::DepthX)->ChangeValue(wxS("ten"));
        RecordingHost::Messages().clear();
        PressEnter(dialog);
    });
    SetAppHost(before);
    ASSERT_EQ(answer, wxID_OK);
    EXPECT_EQ(RecordingHost::Messages(), std::vector<wxString>{wxS("Please enter an integer.")});
    const CHistogramLook look = HistogramLook(false);
    EXPECT_EQ(look.depthY, 12);
    EXPECT_EQ(look.depthX, 10);
    EXPECT_EQ(Stored(wxS("DepthCX"), wxS("Histogram")), wxS("10"));
    EXPECT_EQ(Stored(wxS("LineSpacing"), wxS("Histogram")), wxS("20"));
}

// A minus sign typed into a histogram field, then Enter: one message, from OK, and the field's last
// good value stored.
TEST_F(SettingsDialogTest, EnterAfterAMinusSignTypedInAHistogramFieldTellsOnce)
{
    RecordingHost host;
    IAppHost* before = &AppHost();
    SetAppHost(&host);
    CSettingsDlg dialog(parent);
    const int answer = RunModal(dialog, [&] {
        ChoosePage(dialog, 6);
        auto* page = dynamic_cast<CSettingsPageHistogram*>(dialog.GetPage(6));
        ASSERT_TRUE(page);
        wxTextCtrl* depthX = page->GetField(CSettingsPageHistogram::DepthX);
        RecordingHost::Messages().clear();
        ASSERT_TRUE(FocusOn(depthX));
        depthX->SelectAll();
        ASSERT_TRUE(Press('-'));
        EXPECT_TRUE(PumpUntil([&] { return depthX->GetValue() == wxS("-"); })) << depthX->GetValue();
        EXPECT_TRUE(RecordingHost::Messages().empty());
        ASSERT_TRUE(Press(WXK_RETURN));
    });
    SetAppHost(before);
    ASSERT_EQ(answer, wxID_OK);
    EXPECT_EQ(RecordingHost::Messages(), std::vector<wxString>{wxS("Please enter an integer.")});
    EXPECT_EQ(Stored(wxS("DepthCX"), wxS("Histogram")), wxS("10"));
}

TEST_F(SettingsProgramTest, CheckNowPlaysTheSpinnerWhileTheServerThinksThenShowsTheResult)
{
    // the server thinks until the test has looked at the page
    LoopbackHttpServer server({{.body = "No update!", .held = true}});
    ASSERT_TRUE(server.Started());
    WriteSettingString(wxS("Update"), wxS("Server"), wxString::FromUTF8(server.Url()));
    WriteSettingInt(wxS("Update"), wxS("Frequency"), 9);
    WriteSettingInt(wxS("Update"), wxS("Prompt"), 0);
    RecordingHost::Messages().clear();
    ASSERT_TRUE(RunSettings([&](CSettingsDlg& dialog) {
        ChoosePage(dialog, 10);
        auto* page = dynamic_cast<CSettingsPageUpdate*>(dialog.GetPage(10));
        ASSERT_TRUE(page);
        ASSERT_TRUE(page->IsShownOnScreen());
        // a stored frequency out of range shows as Monthly
        EXPECT_EQ(page->GetFrequencyChoice()->GetStringSelection(), wxS("Monthly"));
        EXPECT_FALSE(page->GetPromptCheck()->GetValue());
        CImageButton* checkNow = page->GetCheckNowButton();
        CAnimatedPicture* spinner = page->GetAnimation();
        EXPECT_FALSE(spinner->IsShown());

        ASSERT_TRUE(FocusOn(checkNow));
        Press(WXK_SPACE);
        EXPECT_FALSE(checkNow->IsEnabled());
        EXPECT_TRUE(spinner->IsShownOnScreen());
        EXPECT_TRUE(spinner->IsPlaying());
        const unsigned firstFrame = spinner->GetCurrentFrame();
        EXPECT_TRUE(PumpUntil([&] { return spinner->GetCurrentFrame() != firstFrame; }, 3000));
        EXPECT_TRUE(page->IsWatchingCheck());
        EXPECT_FALSE(checkNow->IsEnabled());
        EXPECT_TRUE(RecordingHost::Messages().empty());

        // the result box comes on this thread once the server has answered, then the button
        EXPECT_TRUE(server.Release());
        ASSERT_TRUE(PumpUntil([&] { return checkNow->IsEnabled(); }, 20000));
        EXPECT_FALSE(spinner->IsShown());
        EXPECT_FALSE(page->IsWatchingCheck());
        EXPECT_EQ(RecordingHost::Messages(),
                  std::vector<wxString>{wxS("Update checking is finished.\r\n\r\nThere are no available updates of Vandrel.")});
        EXPECT_TRUE(SaveWindowScreenshot(&dialog, wxS("settings-update.png")));
        Press(WXK_ESCAPE);
        if (dialog.IsModal())
            dialog.EndModal(wxID_CANCEL);
    }));
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].requestLine, "POST /en/get_update_info/ HTTP/1.0");
    EXPECT_FALSE(CUpdateCheck::Get().IsRunning());
}

// Check Now pressed from the keyboard leaves the keys with the dialog: once the check has ended,
// Escape cancels it and Enter answers it with OK, without a click or Tab first; Escape closes it
// while the check still runs too, and the check ends all the same.
TEST_F(SettingsProgramTest, AfterCheckNowEscapeAndEnterCloseTheDialog)
{
    const struct {
        const char* name;
        int press;     // what presses Check Now
        int key;       // what closes the dialog
        bool duringCheck;
    } cases[] = {
        {"Space, then Escape", WXK_SPACE, WXK_ESCAPE, false},
        {"Enter, then Enter", WXK_RETURN, WXK_RETURN, false},
        {"Escape while the check runs", WXK_SPACE, WXK_ESCAPE, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server(std::vector<HttpReply>{HttpReply{.body = "No update!", .held = true}});
        ASSERT_TRUE(server.Started());
        WriteSettingString(wxS("Update"), wxS("Server"), wxString::FromUTF8(server.Url()));
        WriteSettingInt(wxS("Update"), wxS("Frequency"), 3);
        RecordingHost::Messages().clear();
        bool closed = false;
        ASSERT_TRUE(RunSettings([&](CSettingsDlg& dialog) {
            ChoosePage(dialog, 10);
            auto* page = dynamic_cast<CSettingsPageUpdate*>(dialog.GetPage(10));
            ASSERT_TRUE(page);
            // Weekly, which only OK stores
            page->GetFrequencyChoice()->SetSelection(2);
            CImageButton* checkNow = page->GetCheckNowButton();
            ASSERT_TRUE(FocusOn(checkNow));
            Press(c.press);
            EXPECT_FALSE(checkNow->IsEnabled());
            if (!c.duringCheck) {
                EXPECT_TRUE(server.Release());
                ASSERT_TRUE(PumpUntil([&] { return checkNow->IsEnabled(); }, 20000));
                EXPECT_EQ(RecordingHost::Messages().size(), 1u);
            }
            Press(c.key);
            closed = PumpUntil([&] { return !dialog.IsModal(); }, 3000);
            if (c.duringCheck) {
                // closed while the server still holds its answer
                EXPECT_TRUE(CUpdateCheck::Get().IsRunning());
                EXPECT_TRUE(RecordingHost::Messages().empty());
                EXPECT_TRUE(server.Release());
            }
            if (dialog.IsModal())
                dialog.EndModal(wxID_ABORT);
        }));
        EXPECT_TRUE(closed);
        EXPECT_EQ(GetSettingInt(wxS("Update"), wxS("Frequency"), -1), c.key == WXK_RETURN ? 2 : 3);
        EXPECT_TRUE(PumpUntil([] { return !CUpdateCheck::Get().IsRunning(); }, 20000));
        EXPECT_EQ(RecordingHost::Messages().size(), 1u);
        EXPECT_EQ(server.Requests().size(), 1u);
    }
}

TEST_F(SettingsProgramTest, CheckNowAgainstAServerThatNeverEndsItsReplyGivesTheButtonBack)
{
    // two bytes a second, for ever: the check ends with its time-out and says so
    LoopbackHttpServer server({HttpReply{.drip = 0.5}});
    ASSERT_TRUE(server.Started());
    WriteSettingString(wxS("Update"), wxS("Server"), wxString::FromUTF8(server.Url()));
    WriteSettingInt(wxS("Update"), wxS("Prompt"), 0);
    RecordingHost::Messages().clear();
    ASSERT_TRUE(RunSettings([&](CSettingsDlg& dialog) {
        ChoosePage(dialog, 10);
        auto* page = dynamic_cast<CSettingsPageUpdate*>(dialog.GetPage(10));
        ASSERT_TRUE(page);
        CImageButton* checkNow = page->GetCheckNowButton();
        ASSERT_TRUE(FocusOn(checkNow));
        Press(WXK_SPACE);
        EXPECT_FALSE(checkNow->IsEnabled());
        EXPECT_TRUE(page->GetAnimation()->IsPlaying());
        EXPECT_TRUE(PumpUntil([&] { return checkNow->IsEnabled(); }, 15000));
        EXPECT_FALSE(page->GetAnimation()->IsShown());
        ASSERT_EQ(RecordingHost::Messages().size(), 1u);
        EXPECT_TRUE(RecordingHost::Messages()[0].StartsWith(wxS("Update checking is finished with error.\r\n\r\nLog:\r\n")));
        EXPECT_TRUE(RecordingHost::Messages()[0].EndsWith(
            wxS("Error: Unable to send request to server!\r\nThe server's reply did not end within 5 seconds.\r\n")))
            << RecordingHost::Messages()[0];
        // and it can be pressed again
        EXPECT_TRUE(FocusOn(checkNow));
        Press(WXK_SPACE);
        EXPECT_FALSE(checkNow->IsEnabled());
        EXPECT_TRUE(PumpUntil([&] { return checkNow->IsEnabled(); }, 15000));
        EXPECT_EQ(RecordingHost::Messages().size(), 2u);
        Press(WXK_ESCAPE);
        if (dialog.IsModal())
            dialog.EndModal(wxID_CANCEL);
    }));
    EXPECT_EQ(server.Requests().size(), 2u);
    EXPECT_FALSE(CUpdateCheck::Get().IsRunning());
}

TEST_F(SettingsProgramTest, TheWebUpdatePageWritesFrequencyAndPromptOnOk)
{
    ASSERT_TRUE(RunSettings([&](CSettingsDlg& dialog) {
        ChoosePage(dialog, 10);
        auto* page = dynamic_cast<CSettingsPageUpdate*>(dialog.GetPage(10));
        ASSERT_TRUE(page);
        EXPECT_EQ(page->GetFrequencyChoice()->GetStringSelection(), wxS("Monthly"));
        EXPECT_EQ(page->GetFrequencyChoice()->GetCount(), 6u);
        ASSERT_TRUE(page->GetPromptCheck()->GetValue());
        ASSERT_TRUE(FocusOn(page->GetPromptCheck()));
        Press(WXK_SPACE);
        EXPECT_TRUE(PumpUntil([&] { return !page->GetPromptCheck()->GetValue(); }));
        wxChoice* frequency = page->GetFrequencyChoice();
        frequency->SetSelection(2);
        wxCommandEvent chosen(wxEVT_CHOICE, frequency->GetId());
        chosen.SetEventObject(frequency);
        chosen.SetInt(2);
        frequency->ProcessWindowEvent(chosen);
        PressEnter(dialog);
    }));
    EXPECT_EQ(Stored(wxS("Frequency"), wxS("Update")), wxS("2"));
    EXPECT_EQ(Stored(wxS("Prompt"), wxS("Update")), wxS("0"));
    // Check Now without a server says so and starts nothing
    RecordingHost::Messages().clear();
    ASSERT_TRUE(RunSettings([&](CSettingsDlg& dialog) {
        ChoosePage(dialog, 10);
        auto* page = dynamic_cast<CSettingsPageUpdate*>(dialog.GetPage(10));
        ASSERT_TRUE(page);
        EXPECT_EQ(page->GetFrequencyChoice()->GetStringSelection(), wxS("Weekly"));
        ASSERT_TRUE(FocusOn(page->GetCheckNowButton()));
        Press(WXK_SPACE);
        EXPECT_TRUE(page->GetCheckNowButton()->IsEnabled());
        EXPECT_FALSE(page->IsWatchingCheck());
        Press(WXK_ESCAPE);
        if (dialog.IsModal())
            dialog.EndModal(wxID_CANCEL);
    }));
    ASSERT_EQ(RecordingHost::Messages().size(), 1u);
    EXPECT_TRUE(RecordingHost::Messages()[0].StartsWith(wxS("No update server is set")));
}

TEST_F(SettingsProgramTest, YesToAFoundUpdateOpensTheDownloadPage)
{
    LoopbackHttpServer server({{.body = "<xml><update><version>9.1</version><date>2027-03-04</date></update></xml>"}});
    ASSERT_TRUE(server.Started());
    WriteSettingString(wxS("Update"), wxS("Server"), wxString::FromUTF8(server.Url()));
    LauncherInPlace launcher;
    RecordingHost::Messages().clear();
    ASSERT_TRUE(RunSettings([&](CSettingsDlg& dialog) {
        ChoosePage(dialog, 10);
        auto* page = dynamic_cast<CSettingsPageUpdate*>(dialog.GetPage(10));
        ASSERT_TRUE(page);
        ASSERT_TRUE(FocusOn(page->GetCheckNowButton()));
        // the test's host answers the Yes/No box with Yes
        Press(WXK_SPACE);
        EXPECT_TRUE(PumpUntil([&] { return page->GetCheckNowButton()->IsEnabled(); }, 20000));
        EXPECT_TRUE(PumpUntil([&] { return !launcher.opened.empty(); }));
        Press(WXK_ESCAPE);
        if (dialog.IsModal())
            dialog.EndModal(wxID_CANCEL);
    }));
    ASSERT_EQ(RecordingHost::Messages().size(), 1u);
    EXPECT_TRUE(RecordingHost::Messages()[0].Contains(wxS("There is a new Vandrel 9.1 (")));
    EXPECT_TRUE(RecordingHost::Messages()[0].EndsWith(wxS("Would you like to open Vandrel web site for download?\r\n")));
    ASSERT_EQ(launcher.opened.size(), 1u);
    // the product's own site, whichever server answered
    EXPECT_EQ(launcher.opened[0], wxS("https://www.vandrel.org/newversion/") +
                                      CVersionInfo::Program().GetProductVersion() + wxS("/0/"));
    EXPECT_EQ(GetSettingString(wxS("Update"), wxS("LastCheck"), wxString()).empty(), false);
}

TEST_F(SettingsProgramTest, ThePageOpenedDuringACheckWaitsForIt)
{
    // the check lasts until the test has looked at the page
    LoopbackHttpServer server({{.body = "No update!", .held = true}});
    ASSERT_TRUE(server.Started());
    WriteSettingString(wxS("Update"), wxS("Server"), wxString::FromUTF8(server.Url()));
    RecordingHost::Messages().clear();
    ASSERT_TRUE(CUpdateCheck::Get().CheckForUpdates(false));
    ASSERT_TRUE(RunSettings([&](CSettingsDlg& dialog) {
        ChoosePage(dialog, 10);
        auto* page = dynamic_cast<CSettingsPageUpdate*>(dialog.GetPage(10));
        ASSERT_TRUE(page);
        EXPECT_FALSE(page->GetCheckNowButton()->IsEnabled());
        EXPECT_TRUE(page->GetAnimation()->IsPlaying());
        EXPECT_TRUE(server.Release());
        EXPECT_TRUE(PumpUntil([&] { return page->GetCheckNowButton()->IsEnabled(); }, 20000));
        EXPECT_FALSE(page->GetAnimation()->IsShown());
        Press(WXK_ESCAPE);
        if (dialog.IsModal())
            dialog.EndModal(wxID_CANCEL);
    }));
    EXPECT_EQ(RecordingHost::Messages().size(), 1u);
    EXPECT_EQ(server.Requests().size(), 1u);
}
