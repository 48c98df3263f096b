// Under a window manager, the program's placed dialogs and sheets open where the user left them,
// at the second and later openings of a run too, as the X server shows them: the manager once
// put a window shown again at the screen's top-left corner.
#include "app/OptionsSheet.h"
#include "app/SettingsDlg.h"
#include "app/TamDoc.h"
#include "editors/FindDlg.h"
#include "editors/PropertySheetDlg.h"
#include "kinds/Coin.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/FilteredCollectionList.h"
#include "mainwnd/TamMainFrame.h"
#include "mainwnd/TamView.h"
#include "model/CollectionData.h"
#include "model/Container.h"
#include "tests/gui/DialogAnswers.h"
#include "tests/gui/GuiTest.h"
#include "tests/gui/ProgramTest.h"
#include "tests/gui/WindowManager.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/time.h>
#include <wx/uiaction.h>

#include <functional>
#include <iterator>
#include <memory>

using namespace vr;
using namespace vrtest;

namespace {

// Where the X server shows the window: its client area in screen coordinates, the manager's
// frame left out, as the user sees it; empty while it is not on the screen. wx's own idea of the
// place may be one the manager never took.
wxRect ServerClientRect(const wxTopLevelWindow& window)
{
    const unsigned long x = XWindowOf(&window);
    return IsXWindowViewable(x) ? ScreenRectOf(x) : wxRect();
}

// A dialog the program opens by a command of the main window.
struct PlacedDialog
{
    const char* name;
    int command;
    std::function<bool(wxWindow*)> is;
};

template <class D>
std::function<bool(wxWindow*)> IsA()
{
    return [](wxWindow* window) { return dynamic_cast<D*>(window) != nullptr; };
}

class DialogPlacementTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartProgram({}, wxRect(40, 30, 1000, 700)));
        auto* coin = new CCoin;
        coin->SetTitleText(wxS("Thaler"));
        doc->GetCollection().GetRootContainer()->AddItem(coin);
        doc->GetCollection().RebuildAllItems();
        doc->UpdateViews(UpdateHint::ItemAdded);
        PumpUntilSettled([this] { return frame->GetMainView()->GetList()->GetVirtualCount() == 1; });
        CFilteredCollectionList* list = frame->GetMainView()->GetList();
        ASSERT_EQ(list->GetVirtualCount(), 1);
        list->SelectRow(0);
    }

    // The rectangle the server shows once it has stayed put a moment; empty when the window
    // does not come onto the screen.
    static wxRect SettledServerRect(const wxTopLevelWindow& window)
    {
        PumpUntil([&] { return !ServerClientRect(window).IsEmpty(); }, 5000);
        PumpUntilPlaced(&window);
        return ServerClientRect(window);
    }

    // Escape, as the user presses it with the keys in the dialog.
    static void PressEscapeIn(wxDialog& dialog)
    {
        auto inside = [&dialog] {
            wxWindow* focus = wxWindow::FindFocus();
            return focus && wxGetTopLevelParent(focus) == &dialog;
        };
        if (!PumpUntil(inside, 2000)) {
            dialog.SetFocus();
            EXPECT_TRUE(PumpUntil(inside, 2000));
        }
        Press(WXK_ESCAPE);
        PumpUntil([&dialog] { return !dialog.IsModal(); }, 2000);
    }

    // Gives the dialog's command as its menu item does, `act` the dialog once it is on the
    // screen, and waits until it has closed. False when it did not open or did not close.
    bool Open(const PlacedDialog& d, const std::function<void(wxDialog&)>& act)
    {
        bool ran = false;
        auto poll = std::make_shared<std::function<void()>>();
        const wxLongLong deadline = wxGetLocalTimeMillis() + 10000;
        *poll = [&, poll, deadline] {
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* dialog = dynamic_cast<wxDialog*>(window);
                    dialog && d.is(dialog) && dialog->IsModal() && dialog->IsShownOnScreen()) {
                    ran = true;
                    act(*dialog);
                    // a key that did not close it fails instead of hanging
                    if (dialog->IsModal()) {
                        ADD_FAILURE() << d.name << " stayed open";
                        dialog->EndModal(wxID_CANCEL);
                    }
                    return;
                }
            if (wxGetLocalTimeMillis() < deadline)
                wxTheApp->CallAfter(*poll);
        };
        wxTheApp->CallAfter(*poll);
        Command(d.command);
        const bool closed = PumpUntil([&] {
            for (wxWindow* window : wxTopLevelWindows)
                if (d.is(window) && window->IsShown())
                    return false;
            return ran;
        }, 15000);
        *poll = [] {};
        return ran && closed;
    }
};

} // namespace

TEST_F(DialogPlacementTest, EachOpeningOfARunShowsTheDialogWhereTheUserLeftIt)
{
    WindowManager manager;
    if (!manager.Running())
        GTEST_SKIP() << "openbox could not be started on the display";
    const PlacedDialog dialogs[] = {
        {"item editor", command::kEdit, IsA<CPropertySheetDlg>()},
        {"Settings", command::kSettings, IsA<CSettingsDlg>()},
        {"options sheet", command::kOptions, IsA<CPropertySheetOptionDlg>()},
        {"Find", command::kFind, IsA<CFindDlg>()},
    };
    // no part of them gets a size GTK refuses while the manager maps them small
    const int criticals = GtkCriticalCount();
    // the first opening of each: the user takes it elsewhere and closes it with Escape
    wxRect left[std::size(dialogs)];
    for (size_t i = 0; i < std::size(dialogs); ++i) {
        SCOPED_TRACE(dialogs[i].name);
        ASSERT_TRUE(Open(dialogs[i], [&](wxDialog& dialog) {
            const wxRect first = SettledServerRect(dialog);
            ASSERT_FALSE(first.IsEmpty());
            dialog.Move(dialog.GetPosition() + wxPoint(130, 90));
            EXPECT_TRUE(PumpUntil([&] { return ServerClientRect(dialog).GetPosition() != first.GetPosition(); }));
            left[i] = SettledServerRect(dialog);
            EXPECT_EQ(left[i].GetPosition(), first.GetPosition() + wxPoint(130, 90));
            PressEscapeIn(dialog);
        }));
    }
    // later openings of the run, one after the other: there, at the size it had
    for (int opening = 2; opening <= 3; ++opening) {
        for (size_t i = 0; i < std::size(dialogs); ++i) {
            SCOPED_TRACE(dialogs[i].name);
            SCOPED_TRACE(opening);
            wxRect shown;
            wxImage picture;
            ASSERT_TRUE(Open(dialogs[i], [&](wxDialog& dialog) {
                shown = SettledServerRect(dialog);
                picture = CaptureScreen(shown);
                PressEscapeIn(dialog);
            }));
            EXPECT_EQ(shown, left[i]) << "shown at " << shown.x << "," << shown.y << " " << shown.width << " x "
                                      << shown.height << ", left at " << left[i].x << "," << left[i].y << " "
                                      << left[i].width << " x " << left[i].height;
            EXPECT_TRUE(BlankPictureReason(picture).empty()) << "nothing painted where it shows";
        }
    }
    EXPECT_EQ(GtkCriticalCount(), criticals);
}
