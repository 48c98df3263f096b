// Where the program's file choosers open once a collection has been saved: in its folder, not
// in the program's folder the program runs in; then where the user last chose a file with each.
// Export's real chooser shows the folder, and Escape closes it.
#include "app/TamDoc.h"
#include "app/TamDocManager.h"
#include "document/ProgramCommands.h"
#include "mainwnd/TamMainFrame.h"
#include "mainwnd/WindowSettings.h"
#include "listing/NodeKinds.h"
#include "tests/common/TestUtil.h"
#include "tests/gui/DialogAnswers.h"
#include "tests/gui/GuiTest.h"
#include "tests/gui/ProgramTest.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

extern "C" int gtk_widget_get_mapped(void* widget);

using namespace vr;
using namespace vrtest;

namespace {

bool SameFolder(const wxString& a, const wxString& b)
{
    return wxFileName::DirName(a).SameAs(wxFileName::DirName(b));
}

// Notes the file chooser the program runs and lets it show.
class NoteFileChooser : public wxModalDialogHook
{
public:
    NoteFileChooser() { Register(); }
    ~NoteFileChooser() override { Unregister(); }
    wxFileDialog* chooser = nullptr;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* fileDialog = dynamic_cast<wxFileDialog*>(dialog))
            chooser = fileDialog;
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        if (dialog == chooser)
            chooser = nullptr;
    }
};

class ChooserFoldersTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartProgram({}, wxRect(0, 0, 1000, 700)));
        shelf = dir.File(wxS("shelf"));
        ASSERT_TRUE(wxFileName::Mkdir(shelf));
        AddCollectibles({wxS("Coin 1"), wxS("Coin 2")});
        ASSERT_NO_FATAL_FAILURE(SaveAndReopen(wxS("shelf/coins.tam")));
        doc->ChangeView(kNodeCollection, true);
        PumpUntilSettled();
        // the program runs in its own folder
        ASSERT_TRUE(SameFolder(wxGetCwd(), dir.Path()));
    }

    wxString shelf;
};

} // namespace

TEST_F(ChooserFoldersTest, EachChooserOpensInTheCollectionsFolderThenWhereItChoseLast)
{
    const wxString elsewhere = dir.File(wxS("elsewhere"));
    ASSERT_TRUE(wxFileName::Mkdir(elsewhere));
    ASSERT_TRUE(WriteFile(elsewhere + wxS("/rows.csv"), "Title\nCoin 3\n"));
    // GTK's open chooser takes only a file that is there
    ASSERT_TRUE(WriteFile(elsewhere + wxS("/other.tam"), "not opened"));
    struct Chooser
    {
        const char* name;
        int command;
        wxString chosen;
    };
    const Chooser choosers[] = {
        {"export", command::kExport, elsewhere + wxS("/coins.html")},
        {"save view", command::kSaveView, elsewhere + wxS("/view.html")},
        {"import", command::kImport, elsewhere + wxS("/rows.csv")},
        {"open", command::kFileOpen, elsewhere + wxS("/other.tam")},
    };
    for (const Chooser& c : choosers) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(IsEnabled(c.command));
        wxString folder;
        wxTEST_DIALOG(Command(c.command), ExpectFileChoice(c.chosen, wxID_CANCEL, nullptr, &folder));
        EXPECT_TRUE(SameFolder(folder, shelf)) << folder;
    }
    // A choice made is remembered by that chooser alone: Save View's goes where it chose, and
    // Export, never confirmed, still opens beside the collection.
    {
        wxString folder;
        SetOpenSavedViewFile(false);
        wxTEST_DIALOG(Command(command::kSaveView), ExpectFileChoice(elsewhere + wxS("/view.csv"), wxID_OK));
        EXPECT_TRUE(wxFileName::FileExists(elsewhere + wxS("/view.csv")));
        wxTEST_DIALOG(Command(command::kSaveView), ExpectFileChoice(elsewhere + wxS("/view.csv"), wxID_CANCEL, nullptr, &folder));
        EXPECT_TRUE(SameFolder(folder, elsewhere)) << folder;
        wxTEST_DIALOG(Command(command::kExport), ExpectFileChoice(elsewhere + wxS("/coins.html"), wxID_CANCEL, nullptr, &folder));
        EXPECT_TRUE(SameFolder(folder, shelf)) << folder;
    }
    EXPECT_TRUE(RecordingHost::Messages().empty());
}

TEST_F(ChooserFoldersTest, ExportsRealChooserShowsTheCollectionsFolderAndEscapeClosesIt)
{
    NoteFileChooser note;
    wxString shown;
    bool escaped = false, watchdog = false;
    // From inside the chooser's modal loop: once GTK has put it on the screen and it names a
    // folder, notes the folder and presses Escape.
    wxTimer poll;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        wxFileDialog* chooser = note.chooser;
        if (!chooser || !chooser->IsModal() || !gtk_widget_get_mapped(chooser->GetHandle()) ||
            chooser->GetDirectory().empty())
            return;
        poll.Stop();
        shown = chooser->GetDirectory();
        const wxRect rect = chooser->GetScreenRect();
        // without a window manager the keys go to the window under the pointer
        wxUIActionSimulator sim;
        sim.MouseMove(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
        sim.Char(WXK_ESCAPE);
        escaped = true;
    });
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (wxFileDialog* chooser = note.chooser; chooser && chooser->IsModal()) {
            watchdog = true;
            chooser->EndModal(wxID_CANCEL);
        }
    });
    poll.Start(50);
    guard.StartOnce(20000);
    Command(command::kExport);
    poll.Stop();
    guard.Stop();
    EXPECT_TRUE(escaped);
    EXPECT_FALSE(watchdog) << "the chooser did not close on Escape";
    EXPECT_TRUE(SameFolder(shown, shelf)) << shown;
    EXPECT_FALSE(wxFileName::FileExists(shelf + wxS("/coins.html")));
    EXPECT_TRUE(RecordingHost::Messages().empty());
}
