// Full screen and the print preview's bar hiding in the program under a window manager: which
// bars go and come back, a bar shown meanwhile, a preview inside full screen, the placement
// closing stores, and the selected row brought into view.
#include "app/TamDoc.h"
#include "base/SettingsStore.h"
#include "controls/ThinSplitterWnd.h"
#include "kinds/Coin.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/FilteredCollectionList.h"
#include "mainwnd/TamMainFrame.h"
#include "mainwnd/TamView.h"
#include "model/CollectionData.h"
#include "model/Container.h"
#include "tests/gui/GuiTest.h"
#include "tests/gui/ProgramTest.h"
#include "tests/gui/WindowManager.h"

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

using namespace vr;
using namespace vrtest;

namespace {

// Drives the main window through full screen and print preview under a real window manager and
// compares bars, geometry, stored settings and list position before and after. SetUp records where
// the window really landed, and that rectangle is the reference for every return to normal size.
// Full screen is toggled by a simulated F11 or by the view command; either way Settle must run
// before sizes are read, because the window manager resizes the window some time after the
// request. The bar vectors are positional: summary, information, tree, browser.
class FullScreenTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        // The skip returns from SetUp before the program starts, and gtest then leaves out the
        // test body.
        if (!manager.Running())
            GTEST_SKIP() << "openbox could not be started on the display";
        // A fatal failure inside StartProgram only leaves that function; the wrapper makes SetUp
        // stop too, so frame is not used after a failed start.
        ASSERT_NO_FATAL_FAILURE(StartProgram({}, kPlaced));
        PumpUntilSettled();
        // Read back after settling instead of copied from kPlaced, since a window manager may
        // adjust the requested rectangle.
        placed = frame->GetRect();
    }

    bool Shown(wxWindow* bar) const
    {
        // For a window the dock manager does not handle, GetPane returns an invalid pane; the
        // window's own shown flag decides then.
        const wxAuiPaneInfo& pane = frame->GetDockManager().GetPane(bar);
        return pane.IsOk() ? pane.IsShown() : bar->IsShown();
    }
    // Which of the summary, information, tree and browser bars show.
    std::vector<bool> BarsShown() const
    {
        return {Shown(frame->GetSummaryBar()), Shown(frame->GetInfoBar()), Shown(frame->GetTreeBar()),
                Shown(frame->GetBrowserBar())};
    }
    // Whether wx's menu bar, toolbar and status bar show.
    std::vector<bool> FrameBarsShown() const
    {
        return {frame->GetMenuBar()->IsShown(), frame->GetToolBar()->IsShown(), frame->GetStatusBar()->IsShown()};
    }
    // F11 as the user presses it, then until the window manager has placed the window.
    void PressF11()
    {
        // Taken before the key is sent, because the wait below looks for a state that differs from
        // it.
        const bool wasFull = frame->IsFullScreenActive();
        wxUIActionSimulator sim;
        // The simulated key goes to whichever window has the keyboard focus, so the frame is
        // raised and focused first.
        frame->Raise();
        PumpUntilPlaced(frame);
        EXPECT_TRUE(PumpUntil([this] { return HasKeyboardFocus(frame); }, 10000)) << "F11 would not reach the window";
        sim.Char(WXK_F11);
        EXPECT_TRUE(PumpUntil([this, wasFull] { return frame->IsFullScreenActive() != wasFull; }));
        Settle(!wasFull);
    }
    void Settle(bool full)
    {
        const wxRect screen = wxDisplay(0u).GetGeometry();
        // Entering compares the client area, leaving the whole frame rectangle. The result of the
        // wait is dropped, so a timeout does not fail here; tests that depend on the placement
        // compare the rectangles themselves.
        PumpUntil([this, full, screen] { return full ? ClientArea() == screen : frame->GetRect() == placed; });
        PumpUntilSettled();
    }
    // Where the window's inside lies on the screen.
    wxRect ClientArea() const { return wxRect(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize()); }
    bool Checked(int id)
    {
        // Check marks are set by update events, so they are sent now rather than waiting for idle
        // time.
        frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        wxMenuItem* item = frame->GetMenuBar()->FindItem(id);
        return item && item->IsChecked();
    }

    static inline const wxRect kPlaced{140, 110, 900, 700};
    WindowManager manager;
    wxRect placed;
};

} // namespace

TEST_F(FullScreenTest, F11HidesTheShownBarsAndF11AgainShowsThoseItHid)
{
    // Hides the tree beforehand, so that showing the hidden bars again can be told apart from
    // showing all four.
    EXPECT_TRUE(frame->ProcessCommand(cmd::kViewCollectionTree));
    EXPECT_EQ(BarsShown(), (std::vector<bool>{true, true, false, true}));
    EXPECT_FALSE(Checked(cmd::kViewFullScreen));

    PressF11();
    EXPECT_TRUE(frame->IsFullScreen());
    EXPECT_EQ(BarsShown(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(FrameBarsShown(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(ClientArea(), wxDisplay(0u).GetGeometry());
    EXPECT_TRUE(Checked(cmd::kViewFullScreen));
    EXPECT_TRUE(frame->IsCommandEnabled(cmd::kViewFullScreen));

    PressF11();
    EXPECT_FALSE(frame->IsFullScreen());
    EXPECT_EQ(BarsShown(), (std::vector<bool>{true, true, false, true}));
    EXPECT_EQ(FrameBarsShown(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(frame->GetRect(), placed);
    EXPECT_FALSE(Checked(cmd::kViewFullScreen));
}

TEST_F(FullScreenTest, ABarShownAgainDuringFullScreenIsHiddenAgainOnLeaving)
{
    EXPECT_TRUE(frame->ProcessCommand(cmd::kViewFullScreen));
    Settle(true);
    // the user brings back the information bar and the tree while in full screen
    EXPECT_TRUE(frame->ProcessCommand(cmd::kViewInfoBar));
    EXPECT_TRUE(frame->ProcessCommand(cmd::kViewCollectionTree));
    EXPECT_EQ(BarsShown(), (std::vector<bool>{false, true, true, false}));

    EXPECT_TRUE(frame->ProcessCommand(cmd::kViewFullScreen));
    Settle(false);
    // All four bars showed on entering. The summary and browser bars, still hidden, come back; the
    // information bar and tree, brought back meanwhile, go away. Each ends opposite to its state
    // in full screen.
    EXPECT_EQ(BarsShown(), (std::vector<bool>{true, false, false, true}));
    EXPECT_EQ(frame->GetRect(), placed);
}

TEST_F(FullScreenTest, APreviewEnteredDuringFullScreenMakesLeavingShowNoBar)
{
    EXPECT_TRUE(frame->ProcessCommand(cmd::kViewFullScreen));
    Settle(true);
    // No bar shows at this point, so the preview has none to hide, and leaving it has none to
    // bring back.
    frame->OnSetPreviewMode(true);
    EXPECT_TRUE(frame->IsInPrintPreview());
    frame->OnSetPreviewMode(false);
    EXPECT_FALSE(frame->IsInPrintPreview());
    EXPECT_EQ(BarsShown(), (std::vector<bool>{false, false, false, false}));

    EXPECT_TRUE(frame->ProcessCommand(cmd::kViewFullScreen));
    Settle(false);
    EXPECT_FALSE(frame->IsFullScreen());
    EXPECT_EQ(BarsShown(), (std::vector<bool>{false, false, false, false}));
    // the menu, tool and status bars are wx's to show again
    EXPECT_EQ(FrameBarsShown(), (std::vector<bool>{true, true, true}));
}

TEST_F(FullScreenTest, ThePreviewHidesAndShowsAgainExactlyTheBarsItHid)
{
    struct Case
    {
        bool summary;
        bool info;
    };
    const Case cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "summary " << c.summary << ", information " << c.info);
        frame->GetSummaryBar()->Show(c.summary);
        frame->GetInfoBar()->Show(c.info);
        // Show alone does not move the neighbours; without this layout the height measured next
        // would belong to the previous case.
        frame->GetInfoBar()->GetParent()->Layout();
        const int splitterHeight = frame->GetSplitter()->GetSize().y;
        frame->OnSetPreviewMode(true);
        EXPECT_TRUE(frame->IsInPrintPreview());
        // Only the summary and information bars give way to the preview; tree and browser stay.
        // With summary on and information off, the splitter grows by kSummaryBarHeight alone; with
        // both off it grows by 0.
        EXPECT_EQ(BarsShown(), (std::vector<bool>{false, false, true, true}));
        // the views take the room of the bars
        EXPECT_EQ(frame->GetSplitter()->GetSize().y - splitterHeight,
                  (c.summary ? CTamMainFrame::kSummaryBarHeight : 0) + (c.info ? CTamMainFrame::kInfoBarHeight : 0));
        frame->OnSetPreviewMode(false);
        EXPECT_FALSE(frame->IsInPrintPreview());
        EXPECT_EQ(BarsShown(), (std::vector<bool>{c.summary, c.info, true, true}));
        EXPECT_EQ(frame->GetSplitter()->GetSize().y, splitterHeight);
    }
}

TEST_F(FullScreenTest, ClosingInFullScreenAndStartingAgainRestoresTheEarlierPlacement)
{
    EXPECT_TRUE(frame->ProcessCommand(cmd::kViewCollectionTree));
    EXPECT_TRUE(frame->ProcessCommand(cmd::kViewFullScreen));
    Settle(true);
    ASSERT_TRUE(CloseMainFrame());
    // The values expected are those from before full screen, not the screen's size. The default of
    // -1 makes a missing Maximized entry differ from the expected 0.
    const std::pair<const wxChar*, int> stored[] = {
        {wxS("PosX"), placed.x}, {wxS("PosY"), placed.y}, {wxS("Width"), placed.width},
        {wxS("Height"), placed.height}, {wxS("Maximized"), 0}};
    for (const auto& [key, value] : stored)
        EXPECT_EQ(GetSettingInt(wxS("Settings"), key, -1), value) << key;

    // No rectangle is passed this time, so the placement has to come from the settings.
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    PumpUntilSettled();
    EXPECT_EQ(frame->GetRect(), placed);
    EXPECT_FALSE(frame->IsFullScreen());
    // The tree stays hidden because the user's command hid it; the three bars hidden by full
    // screen return.
    EXPECT_EQ(BarsShown(), (std::vector<bool>{true, true, false, true}));
}

TEST_F(FullScreenTest, LeavingFullScreenBringsTheSelectedRowIntoView)
{
    CCollectionData& collection = doc->GetCollection();
    for (int i = 1; i <= 300; ++i) {
        auto* coin = new CCoin;
        coin->SetIndex(static_cast<uint32_t>(i));
        coin->SetTitleText(wxString::Format(wxS("Coin %d"), i));
        collection.GetRootContainer()->AddItem(coin);
    }
    // The items were added straight to the root container, so the collection's overall list is
    // rebuilt before the views are told to read it.
    collection.RebuildAllItems();
    doc->UpdateViews(UpdateHint::NewOrOpened);
    PumpUntilSettled();
    CFilteredCollectionList* list = frame->GetMainView()->GetList();
    ASSERT_EQ(list->GetVirtualCount(), 300);
    const long pageBefore = list->GetCountPerPage();
    EXPECT_EQ(list->GetTopRow(), 0);

    EXPECT_TRUE(frame->ProcessCommand(cmd::kViewFullScreen));
    Settle(true);
    // a row seen on the whole screen that the window's list is too short for
    const long row = list->GetCountPerPage() - 1;
    // Rows count from 0, so a page of 25 shows rows 0 to 24. The margin of two keeps the chosen
    // row clear of a partly visible last line in the small window.
    ASSERT_GE(row, pageBefore + 2);
    list->SelectRow(row);
    PumpUntilSettled();
    // Selecting has not scrolled the list, so a later change of the top row comes from leaving
    // full screen.
    EXPECT_EQ(list->GetTopRow(), 0);

    EXPECT_TRUE(frame->ProcessCommand(cmd::kViewFullScreen));
    Settle(false);
    EXPECT_TRUE(PumpUntil([list, row] {
        // With row 39 and a page of 25, a top row from 15 to 39 passes.
        return list->GetTopRow() > 0 && row >= list->GetTopRow() && row < list->GetTopRow() + list->GetCountPerPage();
    })) << "top " << list->GetTopRow() << ", page " << list->GetCountPerPage();
    EXPECT_EQ(list->GetFirstSelectedRow(), row);
}

TEST_F(FullScreenTest, MenusBuiltAgainInFullScreenShowOnlyWhenItEnds)
{
    EXPECT_TRUE(frame->ProcessCommand(cmd::kViewFullScreen));
    Settle(true);
    // a language switched or a file opened meanwhile gives the window a new menu bar
    App().ReloadMainMenu();
    PumpUntilSettled();
    // The replacement menu bar must start hidden, or it would take height from the client area
    // compared next.
    EXPECT_FALSE(frame->GetMenuBar()->IsShown());
    EXPECT_EQ(ClientArea(), wxDisplay(0u).GetGeometry());

    EXPECT_TRUE(frame->ProcessCommand(cmd::kViewFullScreen));
    Settle(false);
    EXPECT_EQ(FrameBarsShown(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(frame->GetRect(), placed);
}
