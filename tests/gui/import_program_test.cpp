// Tools > Import in the program: a CSV chosen in the file chooser is previewed, a right click on
// a column header gives it the field Country, the first row is marked as the header and the
// import adds the collectibles and the countries they name; Cancel in the preview changes nothing.
#include "app/TamDoc.h"
#include "document/TamDocCore.h"
#include "controls/ImageButton.h"
#include "controls/ReadingProgress.h"
#include "editors/ImportDlg.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/EnhancedListCtrlHeader.h"
#include "mainwnd/FilteredCollectionList.h"
#include "mainwnd/FrameHost.h"
#include "mainwnd/TamMainFrame.h"
#include "mainwnd/TamView.h"
#include "mainwnd/TamViewFilter.h"
#include "controls/WebBrowser2.h"
#include "mainwnd/MainStatusBar.h"
#include "listing/FilterCondition.h"
#include "model/CollectionData.h"
#include "model/ColumnIds.h"
#include "model/Container.h"
#include "model/ReferenceEntries.h"
#include "base/SettingsStore.h"
#include "tests/common/TestUtil.h"
#include "tests/gui/DialogAnswers.h"
#include "tests/gui/GuiTest.h"
#include "tests/gui/PopupMenus.h"
#include "tests/gui/ProgramTest.h"
#include "tests/gui/WindowManager.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/progdlg.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <memory>

using namespace vr;
using namespace vrtest;

namespace {

// Answers the file chooser of the import with a path, keeping what it was shown with.
class AnswerFileChooser
{
public:
    // `choose`: the 0-based filter the user picks, -1 to keep the one offered.
    explicit AnswerFileChooser(const wxString& path, int choose = -1)
    {
        SetImportFileChooser(
            [this, path, choose](const wxString& shownTitle, const wxString&, int& index, wxString& chosen) {
                title = shownTitle;
                filterIndex = index;
                if (choose >= 0)
                    index = choose;
                chosen = path;
                return true;
            });
    }
    ~AnswerFileChooser() { SetImportFileChooser(nullptr); }
    wxString title;
    int filterIndex = -1;
};

// The middle of column `column`'s header on the screen.
wxPoint HeaderPoint(CFilteredCollectionList* list, int column)
{
    int x = 0;
    for (int i = 0; i < column; ++i)
        x += list->GetColumnWidth(i);
    const wxRect header = list->GetHeader()->GetScreenRect();
    return wxPoint(header.x + x + list->GetColumnWidth(column) / 2, header.y + header.height / 2);
}

void ClickOn(wxWindow* window)
{
    EXPECT_TRUE(ClickAt(window->GetScreenRect().GetLeftTop() + wxPoint(8, window->GetSize().y / 2)));
}

// Whether two rectangles share a pixel.
bool Overlap(const wxRect& a, const wxRect& b) { return a.Intersects(b); }

// The progress window of a reading, once it is on the screen.
wxGenericProgressDialog* ShownProgressWindow()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* progress = dynamic_cast<wxGenericProgressDialog*>(window); progress && progress->IsShownOnScreen())
            return progress;
    return nullptr;
}

class ImportProgramTest : public ProgramTest
{
protected:
    void TearDown() override
    {
        SetImportReadingLimits(ImportLimits());
        SetReadingProgressWindowDelay(kReadingProgressWindowDelay);
        ProgramTest::TearDown();
    }
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartProgram({}, wxRect(0, 0, 1000, 700)));
        InstallImportDialog(&GetMainWindow);
        ASSERT_EQ(doc->GetCore().GetCollection().GetCollectionKind(), kKindCoin);
        csv = dir.File(wxS("coins.csv"));
        ASSERT_TRUE(WriteFile(csv, "Name;Land;Year\r\nGold crown;Zembla;1990\r\n\"Silver; penny\";Ruritania;0\r\n"
                                   "Copper cent;Zembla;2001\r\n"));
    }
    void Import()
    {
        wxCommandEvent event(wxEVT_MENU, cmd::kImport);
        event.SetEventObject(frame);
        ASSERT_TRUE(frame->IsCommandEnabled(cmd::kImport));
        frame->ProcessWindowEvent(event);
        PumpUntilSettled();
    }
    CContainer& Root() { return *doc->GetCollection().GetRootContainer(); }

    wxString csv;
};

} // namespace

TEST_F(ImportProgramTest, PreviewAssignImportAndReport)
{
    const size_t countriesBefore = doc->GetCollection().GetCountries().GetCount();
    // the "Semicolon-separated values" filter
    AnswerFileChooser chooser(csv, 2);
    bool ran = false;
    WhenShown<CImportDlg>(
        [](CImportDlg& dialog) {
            CFilteredCollectionList* list = dialog.GetList();
            // three columns and all four rows, the header row among them while the box is off
            ASSERT_EQ(list->GetColumnCount(), 3);
            EXPECT_EQ(list->GetItemCount(), 4);
            EXPECT_EQ(ListCellText(*list, 2, 0), wxS("Silver; penny"));
            EXPECT_GE(dialog.GetSize().x, 300);
            EXPECT_GE(dialog.GetSize().y, 300);
            EXPECT_TRUE(SaveWindowScreenshot(&dialog, wxS("import_preview.png")));

            EXPECT_TRUE(RightClickChoose(list, HeaderPoint(list, 1), wxS("Country")));
            EXPECT_EQ(dialog.GetFieldIds()[1], static_cast<int>(kColumnCountry));
            EXPECT_EQ(list->GetHeader()->GetItemText(1), wxS("Country"));
            EXPECT_TRUE(RightClickChoose(list, HeaderPoint(list, 0), wxS("Title")));

            // the header row leaves the preview; the columns and their fields stay
            ClickOn(dialog.GetHeaderBox());
            EXPECT_TRUE(dialog.GetHeaderBox()->GetValue());
            EXPECT_EQ(list->GetItemCount(), 3);
            EXPECT_EQ(dialog.GetFieldIds()[1], static_cast<int>(kColumnCountry));
            EXPECT_EQ(ListCellText(*list, 0, 0), wxS("Gold crown"));
            // Enter on the box presses Import
            Press(WXK_RETURN);
        },
        &ran);
    Import();
    ASSERT_TRUE(PumpUntil([&ran] { return ran; }, 10000)) << (RecordingHost::Messages().empty() ? wxString() : RecordingHost::Messages().back());
    ASSERT_TRUE(PumpUntil([] { return !RecordingHost::Messages().empty(); }, 10000));
    EXPECT_EQ(chooser.title, wxS("Import into collection, Step 1 of 2: Select file"));
    EXPECT_EQ(chooser.filterIndex, 0);
    // the filter chosen is offered next time, and so is the year choice
    EXPECT_EQ(GetSettingInt(wxS("DlgImport"), wxS("LastExtension"), 0), 3);
    EXPECT_EQ(GetSettingInt(wxS("DlgImport"), wxS("ZeroYear"), 0), 1);

    ASSERT_EQ(Root().GetCount(), 3u);
    std::vector<wxString> titles;
    for (size_t i = 0; i < Root().GetCount(); ++i)
        titles.push_back(Root().GetAt(i)->GetTitle());
    EXPECT_EQ(titles, (std::vector<wxString>{wxS("Gold crown"), wxS("Silver; penny"), wxS("Copper cent")}));
    const CCountryList& countries = doc->GetCollection().GetCountries();
    EXPECT_EQ(countries.GetCount(), countriesBefore + 2);
    EXPECT_TRUE(countries.FindByName(wxS("Zembla")));
    EXPECT_TRUE(countries.FindByName(wxS("Ruritania")));
    EXPECT_TRUE(doc->IsModified());
    const wxString report = RecordingHost::Messages().back();
    EXPECT_TRUE(report.StartsWith(wxS("Import statistics:\n\nCollectibles:\n\tImported:\t3 items.\n\tFailed:\t\t0 items.")))
        << report;
    EXPECT_NE(report.Find(wxS("2 columns were processed from 3;\n66 % of data")), wxNOT_FOUND) << report;
    EXPECT_NE(report.Find(wxS("New items:\n\tCountries: 2.\n")), wxNOT_FOUND) << report;
    EXPECT_TRUE(report.EndsWith(wxS("File:\n\t") + csv)) << report;
    // the list of the collection shows them
    EXPECT_EQ(frame->GetMainView()->GetList()->GetItemCount(), 3);
}

TEST_F(ImportProgramTest, CancelInThePreviewChangesNothing)
{
    doc->Modify(false);
    const size_t countriesBefore = doc->GetCollection().GetCountries().GetCount();
    WriteSettingInt(wxS("DlgImport"), wxS("LastExtension"), 4);
    // where it was closed last time, at its size then
    WriteSettingInt(wxS("DlgImport"), wxS("x"), 321);
    WriteSettingInt(wxS("DlgImport"), wxS("y"), 234);
    WriteSettingInt(wxS("DlgImport"), wxS("cx"), 640);
    WriteSettingInt(wxS("DlgImport"), wxS("cy"), 420);
    AnswerFileChooser chooser(csv);
    bool ran = false;
    WhenShown<CImportDlg>(
        [](CImportDlg& dialog) {
            EXPECT_EQ(dialog.GetScreenPosition(), wxPoint(321, 234));
            EXPECT_EQ(dialog.GetSize(), wxSize(640, 420));
            dialog.Move(wxPoint(150, 160));
            PumpUntilSettled([&dialog] { return dialog.GetScreenPosition() == wxPoint(150, 160); });
            EXPECT_EQ(dialog.GetList()->GetItemCount(), 4);
            EXPECT_EQ(dialog.GetList()->GetColumnCount(), 1);
            ASSERT_TRUE(FocusOn(dialog.GetList()));
            Press(WXK_ESCAPE);
        },
        &ran);
    Import();
    ASSERT_TRUE(PumpUntil([&ran] { return ran; }, 10000));
    PumpUntilSettled([] { return !wxWindow::FindWindowById(CImportDlg::kListId); });
    EXPECT_FALSE(wxWindow::FindWindowById(CImportDlg::kListId));
    EXPECT_EQ(Root().GetCount(), 0u);
    EXPECT_EQ(doc->GetCollection().GetCountries().GetCount(), countriesBefore);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(RecordingHost::Messages().empty());
    // the stored filter was offered: tab-separated text, which reads the file as one column
    EXPECT_EQ(chooser.filterIndex, 3);
    // the place it was closed at is kept
    EXPECT_EQ(GetSettingInt(wxS("DlgImport"), wxS("x"), 0), 150);
    EXPECT_EQ(GetSettingInt(wxS("DlgImport"), wxS("y"), 0), 160);
}

TEST_F(ImportProgramTest, UnderAWindowManagerEachShowingOpensWhereItWasClosed)
{
    WindowManager manager;
    if (!manager.Running())
        GTEST_SKIP() << "openbox could not be started on the display";
    WriteSettingInt(wxS("DlgImport"), wxS("x"), 400);
    WriteSettingInt(wxS("DlgImport"), wxS("y"), 300);
    AnswerFileChooser chooser(csv);
    // GTK once put a dialog shown a second time in a run at the screen's top-left corner
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        wxRect shown;
        bool ran = false;
        WhenShown<CImportDlg>(
            [&shown](CImportDlg& dialog) {
                PumpUntilPlaced(&dialog);
                shown = dialog.GetScreenRect();
                Press(WXK_ESCAPE);
            },
            &ran);
        Import();
        ASSERT_TRUE(PumpUntil([&ran] { return ran; }, 10000));
        // the manager's frame may move the window by its border and title bar
        EXPECT_NEAR(shown.x, 400, 40);
        EXPECT_NEAR(shown.y, 300, 60);
        PumpUntilSettled([] { return !wxWindow::FindWindowById(CImportDlg::kListId); });
    }
    EXPECT_EQ(Root().GetCount(), 0u);
}

// Step 2 opens at its own default size with the two boxes beside the buttons, not under them,
// also once it is made larger; on a bare display and under a window manager, which showed it at
// its minimum with the boxes squeezed under the buttons.
TEST_F(ImportProgramTest, StepTwoOpensAtItsSizeWithTheBoxesBesideTheButtons)
{
    AnswerFileChooser chooser(csv, 2);
    for (const bool managed : {false, true}) {
        SCOPED_TRACE(managed ? "under a window manager" : "on a bare display");
        std::unique_ptr<WindowManager> manager;
        if (managed) {
            manager = std::make_unique<WindowManager>();
            if (!manager->Running())
                GTEST_SKIP() << "openbox could not be started on the display";
        }
        // the size it was closed at is no more
        WriteSettingInt(wxS("DlgImport"), wxS("cx"), 600);
        WriteSettingInt(wxS("DlgImport"), wxS("cy"), 300);
        bool ran = false;
        WhenShown<CImportDlg>(
            [](CImportDlg& dialog) {
                // what the manager does with the window comes after it is mapped
                PumpUntilPlaced(&dialog);
                EXPECT_EQ(dialog.GetSize().y, 300);
                // wider only where the banner's text asks for it
                EXPECT_GE(dialog.GetSize().x, 600);
                EXPECT_LE(dialog.GetSize().x, 900);
                for (const wxSize size : {wxSize(0, 0), wxSize(820, 460)}) {
                    if (size.x) {
                        dialog.SetSize(size);
                        PumpUntilPlaced(&dialog);
                        EXPECT_EQ(dialog.GetSize(), size);
                    }
                    SCOPED_TRACE(dialog.GetSize().x);
                    const wxRect client(dialog.GetClientSize());
                    const std::vector<wxWindow*> buttons = {dialog.GetHelpButton(), dialog.GetOkButton(),
                                                            dialog.GetCancelButton()};
                    for (wxWindow* box : {static_cast<wxWindow*>(dialog.GetHeaderBox()),
                                          static_cast<wxWindow*>(dialog.GetZeroYearBox())}) {
                        EXPECT_TRUE(box->IsShownOnScreen());
                        EXPECT_TRUE(client.Contains(box->GetRect())) << box->GetLabel();
                        // wide enough for its text
                        EXPECT_GE(box->GetSize().x, box->GetBestSize().x) << box->GetLabel();
                        for (wxWindow* button : buttons)
                            EXPECT_FALSE(Overlap(box->GetRect(), button->GetRect()))
                                << box->GetLabel() << " and " << button->GetLabel();
                        EXPECT_FALSE(Overlap(box->GetRect(), dialog.GetList()->GetRect())) << box->GetLabel();
                    }
                    EXPECT_FALSE(Overlap(dialog.GetHeaderBox()->GetRect(), dialog.GetZeroYearBox()->GetRect()));
                    for (wxWindow* button : buttons) {
                        EXPECT_TRUE(client.Contains(button->GetRect())) << button->GetLabel();
                        EXPECT_FALSE(Overlap(button->GetRect(), dialog.GetList()->GetRect())) << button->GetLabel();
                    }
                    // the preview keeps most of the window
                    EXPECT_GT(dialog.GetList()->GetSize().y, client.height / 2);
                }
                EXPECT_TRUE(SaveWindowScreenshot(&dialog, wxS("import_step2.png")));
                Press(WXK_ESCAPE);
            },
            &ran);
        Import();
        ASSERT_TRUE(PumpUntil([&ran] { return ran; }, 10000));
        PumpUntilSettled([] { return !wxWindow::FindWindowById(CImportDlg::kListId); });
    }
    EXPECT_EQ(Root().GetCount(), 0u);
}

// A reading that takes a while shows its progress in a window with a Cancel button; Escape there
// ends the reading: no preview, no message, nothing imported.
TEST_F(ImportProgramTest, AReadingThatTakesAWhileShowsItsProgressAndEscapeCancelsIt)
{
    SetReadingProgressWindowDelay(0);
    std::string text = "Name;Land;Year\n";
    for (int i = 0; i < 20000; ++i)
        text += "Coin " + std::to_string(i) + ";Zembla;" + std::to_string(1900 + i % 100) + "\n";
    const wxString big = dir.File(wxS("big.csv"));
    ASSERT_TRUE(WriteFile(big, text));
    AnswerFileChooser chooser(big, 0);
    // the reading runs inside the command: the check comes from a timer the progress window's
    // updates let run
    wxString shownTitle;
    wxString shownMessage;
    bool pressed = false;
    wxTimer watch;
    watch.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        wxGenericProgressDialog* progress = pressed ? nullptr : ShownProgressWindow();
        if (!progress)
            return;
        pressed = true;
        shownTitle = progress->GetTitle();
        shownMessage = progress->GetMessage();
        wxUIActionSimulator sim;
        sim.MouseMove(progress->GetScreenRect().GetPosition() + wxPoint(20, 20));
        sim.Char(WXK_ESCAPE);
    });
    watch.Start(30);
    CancelDialogs dialogs;
    Import();
    watch.Stop();
    ASSERT_TRUE(pressed);
    EXPECT_EQ(shownTitle, wxS("Import into collection, Step 1 of 2: Select file"));
    EXPECT_EQ(shownMessage, wxS("Reading big.csv ..."));
    PumpUntilSettled([] { return !ShownProgressWindow(); });
    EXPECT_FALSE(ShownProgressWindow());
    EXPECT_EQ(dialogs.count, 0);
    EXPECT_TRUE(RecordingHost::Messages().empty());
    EXPECT_EQ(Root().GetCount(), 0u);
    EXPECT_FALSE(doc->IsModified());
    // the main window takes input again
    EXPECT_TRUE(frame->IsEnabled());
}

// A file past one of the reading's limits: one message that names the limit, nothing read.
TEST_F(ImportProgramTest, AFilePastALimitGivesOneMessageThatNamesIt)
{
    ImportLimits limits;
    limits.fileBytes = 64;
    SetImportReadingLimits(limits);
    AnswerFileChooser chooser(csv, 2);
    CancelDialogs dialogs;
    Import();
    ASSERT_TRUE(PumpUntil([] { return !RecordingHost::Messages().empty(); }));
    EXPECT_EQ(RecordingHost::Messages().back(),
              wxS("Unable to import specified file.\nIt is larger than 64 bytes, the largest file the import reads."
                  "\n\nFile: ") + csv);
    EXPECT_EQ(RecordingHost::Messages().size(), 1u);
    EXPECT_EQ(dialogs.count, 0);
    EXPECT_EQ(Root().GetCount(), 0u);
}

// A filter applied before Tools > Import stays applied: the list shows the imported rows that
// pass it, the strip says "applied", the status bar counts the subset.
TEST_F(ImportProgramTest, AnAppliedFilterStaysAppliedAfterTheImport)
{
    Command(cmd::kViewListFilter);
    auto* strip = dynamic_cast<CTamViewFilter*>(frame->GetFilterView());
    ASSERT_TRUE(strip);
    CFilterCondition& condition = (*strip->GetConditions())[0];
    condition.SetColumnId(static_cast<int>(kColumnCountry));
    condition.SetColumnTitle(wxS("Country"));
    condition.SetOperator(kFilterEqual);
    condition.SetValue(wxS("Zembla"));
    strip->GetBrowser()->FollowLink(wxS("vr:command_apply"));
    CFilteredCollectionList* shown = frame->GetMainView()->GetList();
    const auto applied = [strip] { return strip->GetBrowser()->ToText().Find(wxS("applied")) != wxNOT_FOUND; };
    ASSERT_TRUE(PumpUntil([&] { return shown->IsFiltered() && applied(); }));

    AnswerFileChooser chooser(csv, 2);
    bool ran = false;
    WhenShown<CImportDlg>(
        [](CImportDlg& dialog) {
            CFilteredCollectionList* list = dialog.GetList();
            EXPECT_TRUE(RightClickChoose(list, HeaderPoint(list, 1), wxS("Country")));
            EXPECT_TRUE(RightClickChoose(list, HeaderPoint(list, 0), wxS("Title")));
            ClickOn(dialog.GetHeaderBox());
            Press(WXK_RETURN);
        },
        &ran);
    Import();
    ASSERT_TRUE(PumpUntil([&ran] { return ran; }, 10000));
    ASSERT_TRUE(PumpUntil([] { return !RecordingHost::Messages().empty(); }, 10000));
    ASSERT_EQ(Root().GetCount(), 3u);
    PumpUntilSettled([&] { return shown->IsFiltered() && shown->GetVirtualCount() == 2 && applied(); });
    EXPECT_TRUE(shown->IsFiltered());
    ASSERT_EQ(shown->GetVirtualCount(), 2);
    for (long row = 0; row < 2; ++row) {
        wxString country;
        shown->GetItem(row)->GetColumnText(kColumnCountry, country);
        EXPECT_EQ(country, wxS("Zembla")) << row;
    }
    EXPECT_TRUE(applied()) << strip->GetBrowser()->ToText();
    EXPECT_EQ(frame->GetMainStatusBar()->GetStatusText(CMainStatusBar::kItemCountPane), wxS(" Coins: 2 (3)"));
}
