// The main view in the program's frame, over the document's own collection: the list of the
// selected node, the panes by node kind, sorting and moving columns into the collection's view
// states, the column and edit commands, and deletion.
#include "app/TamDoc.h"
#include "mainwnd/UpdateHintObject.h"
#include "base/ProgramDir.h"
#include "base/SettingsStore.h"
#include "controls/SplitPaneStatic.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/EnhancedListCtrlHeader.h"
#include "mainwnd/FilteredCollectionList.h"
#include "mainwnd/TamMainFrame.h"
#include "mainwnd/TamView.h"
#include "document/TamDocCore.h"
#include "model/CollectionData.h"
#include "tests/common/SettingKeys.h"
#include "tests/common/TestUtil.h"
#include "tests/gui/GuiTest.h"
#include "tests/gui/HintRecorder.h"
#include "tests/gui/ProgramTest.h"
#include "tests/model/TestCollectible.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/listbase.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include <map>
#include <vector>
#include <memory>

using namespace vr;
using namespace vrtest;

namespace {

// A collectible with the cells of the coin list.
class CoinRow : public TestCollectible
{
public:
    // Rows are numbered from 1, so row 1 is "Coin 1" from Belgium with the year 1963. Years do not
    // repeat among 1 to 20, which gives sorting by year one possible order. The flag index runs in
    // steps of 11 from 20 to 86.
    CoinRow(int i) : TestCollectible(wxString::Format(wxS("Coin %d"), i))
    {
        static const wxChar* const countries[] = {wxS("Austria"), wxS("Belgium"), wxS("Canada"), wxS("Denmark"),
                                                  wxS("Egypt"), wxS("France"), wxS("Greece")};
        index = static_cast<uint32_t>(i);
        cells[32836] = wxString::Format(wxS("%d"), i);
        cells[32839] = countries[i % 7];
        cells[32838] = wxString::Format(wxS("%d Cents"), (i * 7) % 50 + 1);
        cells[32840] = i % 2 ? wxS("Euro") : wxS("Dollar");
        cells[32851] = wxString::Format(wxS("%d"), 1950 + (i * 13) % 60);
        cells[32842] = wxString::Format(wxS("$%d.50"), (i * 31) % 97);
        cells[32845] = wxString::Format(wxS("March %d, 2024"), i);
        flag = 20 + 11 * (i % 7);
    }
    // The row's own cells come first; a column without one is left to the base class.
    bool GetColumnText(unsigned id, wxString& out) const override
    {
        const auto it = cells.find(id);
        if (it == cells.end())
            return TestCollectible::GetColumnText(id, out);
        out = it->second;
        return true;
    }
    int CompareColumn(const CCatalogItem& other, unsigned id, bool caseSensitive) const override
    {
        // Compares the cell texts exactly and takes no notice of caseSensitive. For years this
        // equals the order in time; dates sort as text, "March 10, 2024" before "March 2, 2024".
        wxString a, b;
        GetColumnText(id, a);
        other.GetColumnText(id, b);
        return a.Cmp(b);
    }
    int GetImageIndex() const override { return flag; }
    bool Edit(bool isNew, bool, bool, bool, CItemList* navigation) override
    {
        // Opens no dialog: it notes the list it was given and reports the edit as confirmed. A
        // test can then count the calls and compare the list by address.
        edits.push_back(navigation);
        return true;
    }

    std::map<unsigned, wxString> cells;
    int flag = -1;
    std::vector<CItemList*> edits;
};

// Starts the whole program on a directory of its own and fills the document's collection with
// twenty rows. Derived fixtures change the start by overriding Settings(), whose text is written
// before the program reads it. The pointers to view, list and rows are borrowed; the fixture
// deletes none of them.
class MainViewTest : public ProgramTest
{
protected:
    // The settings file the program starts with; none by default.
    virtual const char* Settings() const { return nullptr; }

    void SetUp() override
    {
        // The directory override, the settings file and the flag pictures have to be there before
        // StartProgram, because the program looks for them while it starts.
        SetProgramDirOverride(dir.Path());
        if (Settings())
            ASSERT_TRUE(WriteFile(dir.File(wxS("settings.ini")), Settings()));
        CopyFolder(BinDir() + wxS("Flags"), dir.Path() + wxS("Flags"));
        // A fatal assertion leaves only the function it stands in. The macro ends SetUp as well,
        // so that a failed start does not go on to use a missing frame.
        ASSERT_NO_FATAL_FAILURE(StartProgram({}, wxRect(0, 0, 1200, 900)));
        PumpUntilSettled();
        view = frame->GetMainView();
        ASSERT_TRUE(view);
        list = view->GetList();
        ASSERT_TRUE(list);
        CCollectionData& collection = doc->GetCollection();
        for (int i = 1; i <= 20; ++i) {
            auto* row = new CoinRow(i);
            rows.push_back(row);
            collection.GetRootContainer()->AddItem(row);
        }
        // Rows went straight into the root container, so the collection's list of all items is
        // rebuilt before the hint tells the views to read it.
        collection.RebuildAllItems();
        doc->UpdateViews(UpdateHint::NewOrOpened);
        PumpUntilSettled();
    }

    // What the screen shows of the window, which holds the list: the rows are painted with
    // their texts (the first, a middle and the last of the twenty).
    void Screenshot(wxWindow* window, const wxString& name)
    {
        const wxImage shot = CaptureWindow(window);
        ASSERT_TRUE(shot.IsOk());
        // The difference of the two screen positions is where the list's body lies in the picture,
        // whether the window is the list itself or one around it.
        const wxPoint body = list->GetBodyWindow()->GetScreenPosition() - window->GetScreenPosition();
        const int height = list->GetRowHeight();
        const int width = std::min(list->GetBodyWindow()->GetClientSize().x, shot.GetWidth() - body.x);
        for (int row : {0, 9, 19}) {
            // One pixel is left out above and below the row. At a height of 20, row 9 covers 181
            // to 198 below the body's top. Row 19 has to be in sight, so callers hide the image
            // bar first to give the list the full height.
            const wxRect band(body.x, body.y + row * height + 1, width, height - 2);
            ASSERT_TRUE(wxRect(shot.GetSize()).Contains(band)) << row;
            EXPECT_EQ(BlankPictureReason(shot.GetSubImage(band)), wxString()) << "row " << row;
        }
        EXPECT_TRUE(SaveScreenshot(shot, name));
    }
    // The click arrives through the event queue, so the pointer's arrival and the button's release
    // are both awaited. When this returns, the list has been given its header click.
    void ClickHeader(int column)
    {
        const wxRect rect = list->GetHeader()->GetItemRect(column);
        wxUIActionSimulator sim;
        sim.MouseMove(list->GetHeader()->ClientToScreen(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2)));
        PumpUntilPointerAt(list->GetHeader()->ClientToScreen(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2)));
        {
            InputWatch clicked;
            sim.MouseClick();
            clicked.WaitForButtonUp();
        }
    }
    wxString YearAt(long row) const
    {
        wxString year;
        // The row has to exist: the item is used without a check, so callers stay between 0 and
        // GetCount() - 1.
        list->GetItem(row)->GetColumnText(32851, year);
        return year;
    }

    TestFactoryScope factory;
    CTamView* view = nullptr;
    CFilteredCollectionList* list = nullptr;
    std::vector<CoinRow*> rows;
};

} // namespace

TEST(MainViewKinds, EachKindGroupStartsWithItsImageBarFlag)
{
    struct Group
    {
        const char* name;
        std::vector<int> kinds;
        int unstored; // the flag with nothing stored
        int stored;   // ... and with the other flag stored for every kind
    };
    // A group whose two flags differ follows the stored setting. Where they are the same, 1 and 1
    // or 0 and 0, the setting is not consulted and the kind itself decides.
    const Group groups[] = {
        {"collectible lists and charts", {0, 5, 6, 10, 12, 13, 24, 28, 29, 30, 31, 34, 36, 37, 38, 39}, 1, 0},
        {"reference lists and their groupings", {1, 2, 3, 7, 9, 14}, 0, 1},
        {"the pane alone", {4, 21}, 1, 1},
        {"no stored flag", {8, 11, 15, 19, 20, 22, 23, 25, 27, 40, 42, 43, 92}, 0, 0},
    };
    for (const Group& group : groups) {
        SCOPED_TRACE(group.name);
        // One settings file for each turn of the loop, so the flags written for one group are gone
        // when the next reads its values with nothing stored.
        ScopedSettingsFile file;
        for (int kind : group.kinds)
            EXPECT_EQ(InitialImageBarFlag(static_cast<NodeKind>(kind)), group.unstored) << kind;
        // Writes the opposite of the flag just seen. With the same value stored, a kind that
        // ignores the setting could not be told from one that follows it.
        for (int kind : group.kinds)
            CSettingsStore::Get().WriteSettingString(wxS("ViewImageBar"), wxString::Format("%d", kind),
                                                     group.unstored ? wxS("0") : wxS("1"));
        for (int kind : group.kinds)
            EXPECT_EQ(InitialImageBarFlag(static_cast<NodeKind>(kind)), group.stored) << kind;
    }
}

TEST_F(MainViewTest, WithoutALowerPaneTheListTakesTheWholeView)
{
    EXPECT_EQ(list->GetVirtualCount(), 20);
    EXPECT_EQ(doc->GetShownRowCount(), 20u);
    EXPECT_EQ(list->GetItem(0), rows[0]);
    EXPECT_EQ(view->GetSelectedItem(), rows[0]);
    EXPECT_TRUE(list->IsShownOnScreen());
    // The coin list's image bar is on; at first start the list has most of the view, the
    // lower pane no more than a third. Switched off, the list has the whole view.
    EXPECT_TRUE(view->IsLowerPaneShown());
    EXPECT_TRUE(view->GetLowerPane()->IsShown());
    // The limits are relative to the split pane's height. At 600 the lower pane may have 200 at
    // most, and the list needs 400 less the bar's height, since the bar takes its room between the
    // two.
    const int split = view->GetSplitPane()->GetClientSize().y;
    EXPECT_GT(split, 500);
    EXPECT_LE(view->GetLowerPane()->GetSize().y, split / 3);
    EXPECT_GE(list->GetSize().y, split * 2 / 3 - CSplitPaneStatic::kBarSize);
    // nodes whose pane would show nothing leave the list the whole view
    for (NodeKind kind : {NodeKind(8), NodeKind(11), NodeKind(20)}) {
        doc->ChangeView(kind);
        PumpUntilSettled();
        EXPECT_FALSE(view->GetLowerPane()->IsShown()) << static_cast<int>(kind);
        // The full height without the bar's share: with no lower pane the bar goes as well.
        EXPECT_EQ(list->GetSize().y, split) << static_cast<int>(kind);
    }
    doc->ChangeView(kNodeCollection);
    PumpUntilSettled();
    view->HideImageBar();
    PumpUntilSettled();
    EXPECT_FALSE(view->GetLowerPane()->IsShown());
    EXPECT_FALSE(view->GetSplitPane()->GetGrip()->IsShown());
    const int area = view->GetViewWindow()->GetClientSize().y;
    EXPECT_GT(area, 500);
    EXPECT_EQ(list->GetSize().y, area);
    // All twenty rows have to fit on one page, or the picture check for the last row would look
    // outside the list.
    EXPECT_GE(list->GetCountPerPage(), 20);
    Screenshot(view->GetViewWindow(), wxS("list-20.png"));
}

TEST_F(MainViewTest, SortingAndMovingColumnsGoIntoTheViewState)
{
    // the list alone shows all twenty rows
    view->HideImageBar();
    PumpUntilSettled();
    // A reference to the list's own layout, which changes with the node. The column indices and
    // the number of columns are therefore copied before the view moves to another node.
    CListLayout& layout = list->GetLayout();
    const int year = layout.FindColumn(32851), face = layout.FindColumn(32838), country = layout.FindColumn(32839);
    list->SelectRow(4);
    // The item and not the row is kept for comparison. Row 4 is "Coin 5" with the year 1955, and
    // only 1952 comes before that, so sorting moves it to row 1. The remembered row has to follow
    // it there.
    CCatalogItem* selected = list->GetSelectedItem();
    ClickHeader(year);
    for (long row = 1; row < list->GetCount(); ++row)
        EXPECT_LE(YearAt(row - 1), YearAt(row));
    EXPECT_EQ(list->GetSelectedItem(), selected);
    EXPECT_EQ(view->GetRememberedRows()[0], list->GetFirstSelectedRow());
    Screenshot(list, wxS("list-sorted-by-year.png"));

    std::vector<int> positions = list->GetColumnPositions();
    std::swap(positions[static_cast<size_t>(face)], positions[static_cast<size_t>(country)]);
    ASSERT_TRUE(list->SetColumnPositions(positions));
    const size_t coinColumns = static_cast<size_t>(layout.GetColumnCount());
    EXPECT_EQ(coinColumns, 29u);

    // another node stores the layout in the collection's view state of node 0
    doc->ChangeView(kNodeCurrencies);
    PumpUntilSettled();
    // The layout is written when the node is left, so the state is looked at only after the change
    // of view.
    const CNodeViewState& state = doc->GetCore().GetView().GetViewState(0);
    EXPECT_EQ(state.GetSortColumn(), year);
    EXPECT_TRUE(state.IsAscending());
    // every column of the coin set, shown or not
    ASSERT_EQ(state.GetColumns().GetCount(), coinColumns);
    EXPECT_EQ(state.GetColumns()[static_cast<size_t>(face)].order, positions[static_cast<size_t>(face)]);
    EXPECT_EQ(state.GetColumns()[static_cast<size_t>(country)].order, positions[static_cast<size_t>(country)]);
    EXPECT_EQ(list->GetNodeKind(), kNodeCurrencies);

    // and back: columns where they were, rows sorted again, the same row selected
    doc->ChangeView(kNodeCollection);
    PumpUntilSettled();
    EXPECT_EQ(list->GetColumnPositions(), positions);
    EXPECT_EQ(list->GetHeader()->GetSortColumn(), year);
    for (long row = 1; row < list->GetCount(); ++row)
        EXPECT_LE(YearAt(row - 1), YearAt(row));
    EXPECT_EQ(list->GetSelectedItem(), selected);
}

namespace {

class StoredSplitTest : public MainViewTest
{
protected:
    const char* Settings() const override { return "[Settings]\nLowerPaneShare=250\n"; }

    // The list's height that leaves the lower pane its share of the split pane.
    static int ListHeight(const CSplitPaneStatic* split, int perMille)
    {
        // The bar's height is taken off first, and the share is of the rest, in thousandths.
        // Adding 500 rounds the pane's height to the nearest pixel: a room of 803 at 250 gives
        // (200750 + 500) / 1000 = 201 for the pane and 602 for the list.
        const int room = split->GetClientSize().y - CSplitPaneStatic::kBarSize;
        return room - (room * perMille + 500) / 1000;
    }
};

} // namespace

TEST_F(StoredSplitTest, AGivenLowerPaneLiesBelowTheListAtTheStoredShare)
{
    CSplitPaneStatic* split = view->GetSplitPane();
    // The pane is a child of the split pane, which places it. White gives the bar's edges
    // something to stand out from in the picture.
    auto* pane = new wxPanel(split);
    pane->SetBackgroundColour(*wxWHITE);
    view->SetLowerPane(pane);
    PumpUntilSettled();
    ASSERT_EQ(view->GetLowerPane(), pane);
    EXPECT_TRUE(pane->IsShown());
    EXPECT_TRUE(split->GetGrip()->IsShown());
    // the share read at start-up, of the height the window has now
    const int top = ListHeight(split, 250);
    EXPECT_GT(top, 400);
    EXPECT_EQ(list->GetSize().y, top);
    EXPECT_EQ(split->GetGrip()->GetPosition().y, top);
    EXPECT_EQ(pane->GetPosition().y, top + CSplitPaneStatic::kBarSize);
    EXPECT_EQ(pane->GetSize().y, split->GetClientSize().y - top - CSplitPaneStatic::kBarSize);

    // The bar can be seen: its edges stand out from the white pane below it.
    const wxImage shot = CaptureWindow(view->GetViewWindow());
    ASSERT_TRUE(shot.IsOk());
    const wxPoint origin = split->GetScreenPosition() - view->GetViewWindow()->GetScreenPosition();
    const int x = origin.x + shot.GetWidth() / 2;
    // Weighted brightness from 0 to 255. White gives (765 + 1530 + 255) / 10 = 255, so the pane,
    // measured 5 pixels below the bar, has to be exactly that. The bar's first and last pixel rows
    // have to be at least 40 darker.
    auto light = [&shot](int px, int py) {
        return (shot.GetRed(px, py) * 3 + shot.GetGreen(px, py) * 6 + shot.GetBlue(px, py)) / 10;
    };
    const int paneLight = light(x, origin.y + top + CSplitPaneStatic::kBarSize + 5);
    EXPECT_EQ(paneLight, 255);
    EXPECT_GE(paneLight - light(x, origin.y + top), 40);
    EXPECT_GE(paneLight - light(x, origin.y + top + CSplitPaneStatic::kBarSize - 1), 40);
    EXPECT_TRUE(SaveScreenshot(shot, wxS("list-above-lower-pane.png")));

    // Without the image bar the list has the whole height again; with it, the split returns.
    view->HideImageBar();
    PumpUntilSettled();
    EXPECT_FALSE(pane->IsShown());
    EXPECT_EQ(list->GetSize().y, split->GetClientSize().y);
    // The flags are indexed by node kind. The hint after the change makes the view act on the new
    // value, and the split returns at the same height as before.
    view->GetImageBarFlags()[kNodeCollection] = 1;
    doc->UpdateViews(UpdateHint::ImageBarToggled);
    PumpUntilSettled();
    EXPECT_TRUE(pane->IsShown());
    EXPECT_EQ(list->GetSize().y, top);

    // A taller window gives the list three quarters of what it gains.
    const int before = split->GetClientSize().y;
    frame->SetSize(frame->GetSize() + wxSize(0, 100));
    ASSERT_TRUE(PumpUntil([split, before] { return split->GetClientSize().y == before + 100; }));
    PumpUntilSettled();
    EXPECT_EQ(list->GetSize().y, ListHeight(split, 250));
    // The share stays at 250, so of 100 more pixels the pane gets 25 and the list 75.
    EXPECT_NEAR(list->GetSize().y - top, 75, 1);

    // The user drags the bar 100 pixels down: the pane's share shrinks and is kept at the end.
    const wxPoint grip = split->GetGrip()->GetScreenPosition() + wxPoint(split->GetGrip()->GetSize().x / 2, 2);
    wxUIActionSimulator sim;
    sim.MouseMove(grip);
    PumpUntilPointerAt(grip);
    sim.MouseDown();
    PumpUntilSettled();
    for (int step = 1; step <= 4; ++step) {
        sim.MouseMove(grip + wxPoint(0, step * 25));
        PumpUntilPointerAt(grip + wxPoint(0, step * 25));
    }
    {
        InputWatch clicked;
        sim.MouseUp();
        clicked.WaitForButtonUp();
    }
    // Copied now, since the split pane goes with the frame and the value is needed after closing.
    const int dragged = split->GetLowerShare();
    const int room = split->GetClientSize().y - CSplitPaneStatic::kBarSize;
    EXPECT_NEAR(list->GetSize().y, ListHeight(split, 250) + 100, 1);
    // The share is worked out again from the heights on screen. With a room of 800 and the list
    // dragged from 600 to 700, the pane keeps 100 and its share falls from 250 to 125.
    EXPECT_NEAR(dragged, (room - list->GetSize().y) * 1000 / room, 1);
    doc->Modify(false);
    ASSERT_TRUE(CloseMainFrame());
    // The default of -1 can be no share, so a setting that was never written fails the comparison.
    EXPECT_EQ(GetSettingInt(wxS("Settings"), wxS("LowerPaneShare"), -1), dragged);
}

TEST_F(MainViewTest, StatisticsAndGalleryHideTheList)
{
    doc->ChangeView(kNodeStatistics);
    PumpUntilSettled();
    EXPECT_FALSE(view->IsListShown());
    EXPECT_FALSE(list->IsShown());
    // Here the lower pane takes the list's place, the reverse of the nodes where the list stands
    // alone.
    EXPECT_TRUE(view->GetLowerPane()->IsShown());
    EXPECT_EQ(list->GetColumnCount(), 0);
    doc->ChangeView(kNodeCollection);
    PumpUntilSettled();
    EXPECT_TRUE(list->IsShown());
    EXPECT_EQ(list->GetVirtualCount(), 20);

    // without its lower pane the node gives the whole view to the list
    view->HideImageBar();
    PumpUntilSettled();
    EXPECT_FALSE(view->GetLowerPane()->IsShown());
    EXPECT_FALSE(view->GetSplitPane()->GetGrip()->IsShown());
    EXPECT_EQ(list->GetSize().y, view->GetSplitPane()->GetClientSize().y);
}

TEST_F(MainViewTest, ChoosingAFieldRepaintsTheInformationBarAlone)
{
    doc->ChangeView(kNodeByField);
    PumpUntilSettled();
    wxChoice* chooser = view->GetFieldChooser();
    ASSERT_TRUE(chooser && chooser->IsShownOnScreen());
    ASSERT_GT(chooser->GetCount(), 1u);
    wxWindow* bar = frame->GetInfoBar();
    ASSERT_TRUE(bar->IsShownOnScreen());
    // The counter is shared with the handler, which stays bound to the bar when the test body
    // ends. A paint that comes later still finds the counter alive.
    auto paints = std::make_shared<int>(0);
    bar->Bind(wxEVT_PAINT, [bar, paints](wxPaintEvent&) {
        // Handlers bound at run time come before the class's own, and this one does not skip the
        // event, so it stands in for the bar's painting. A paint handler has to create the paint
        // DC, or Windows would keep the area invalid and send paint events without end.
        wxPaintDC dc(bar);
        ++*paints;
    });
    // Paints still waiting from the change of view are let through before the counter goes back to
    // zero, so that only those caused by the choice count.
    PumpUntilSettled();
    *paints = 0;
    doc->Modify(false);

    chooser->SetSelection(1);
    // SetSelection sends no event, so the choice event is made by hand, with the index a user's
    // choice would carry.
    wxCommandEvent choice(wxEVT_CHOICE, chooser->GetId());
    choice.SetEventObject(chooser);
    choice.SetInt(1);
    chooser->ProcessWindowEvent(choice);
    PumpUntilSettled();
    EXPECT_EQ(view->GetChosenField(), 1);
    EXPECT_GT(*paints, 0) << "the information bar names the chosen field";
    // The mark was cleared just before the choice. Picking a field changes what is shown and not
    // the collection, so it has to stay clear.
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(MainViewTest, ColumnCommandsReachTheViewThroughTheFrame)
{
    const int quality = list->GetLayout().FindColumn(32841);
    ASSERT_GE(quality, 0);
    // The column has to start hidden, or the command, which switches it, would hide it and the
    // checks below would mean the opposite.
    EXPECT_FALSE(list->GetLayout().GetColumns()[static_cast<size_t>(quality)].visible);
    wxCommandEvent command(wxEVT_MENU, cmd::WxIdOf(32841));
    command.SetEventObject(frame);
    frame->ProcessWindowEvent(command);
    EXPECT_TRUE(list->GetLayout().GetColumns()[static_cast<size_t>(quality)].visible);
    EXPECT_GT(list->GetColumnWidth(quality), 0);

    // A new update event starts out as not enabled, so a true answer shows that a handler reached
    // through the frame enabled the command.
    wxUpdateUIEvent update(cmd::WxIdOf(32841));
    update.SetEventObject(frame);
    frame->ProcessWindowEvent(update);
    EXPECT_TRUE(update.GetEnabled());
    wxUpdateUIEvent missing(cmd::WxIdOf(32905)); // "Name" is not in the coin set
    frame->ProcessWindowEvent(missing);
    EXPECT_FALSE(missing.GetEnabled());
}

TEST_F(MainViewTest, EnterEditsTheSelectedItemWithTheShownRows)
{
    HintRecorder recorder;
    // The recorder joins before the key is sent and sees all that follows. The comparison further
    // down allows exactly one hint.
    recorder.SetDocument(doc);
    list->SelectRow(2);
    wxKeyEvent enter(wxEVT_KEY_DOWN);
    enter.m_keyCode = WXK_RETURN;
    // The key goes straight to the list's body, without needing the focus.
    list->GetBodyWindow()->GetEventHandler()->ProcessEvent(enter);
    PumpUntilSettled();
    ASSERT_EQ(rows[2]->edits.size(), 1u);
    EXPECT_EQ(rows[2]->edits[0], list->GetShownItems());
    // a confirmed edit tells the views that the item changed
    EXPECT_EQ(recorder.hints, std::vector<UpdateHint>{UpdateHint::ItemChanged});

    wxUpdateUIEvent update(cmd::kEdit);
    frame->ProcessWindowEvent(update);
    EXPECT_TRUE(update.GetEnabled());
}

TEST_F(MainViewTest, DeletingAnItemLeavesNoRowBehind)
{
    list->SelectRow(5);
    CCatalogItem* gone = list->GetSelectedItem();
    // Deletes in the collection only; no hint is sent and the list is not told.
    ASSERT_TRUE(doc->GetCollection().DeleteCollectible(gone));
    // painting before the hint finds no destroyed object
    list->Refresh();
    // Refresh only marks the area; Update paints it at once. The list therefore paints between the
    // deletion and the hint, the moment in which it could still hold the deleted item.
    list->Update();
    PumpUntilSettled();
    EXPECT_EQ(list->GetCount(), 19);
    // The count is 19 already, so the list has let go of the item by itself. Removing it once more
    // must not take another row along.
    list->RemoveItem(gone);
    doc->UpdateViews(UpdateHint::ItemDeleted);
    PumpUntilSettled();
    EXPECT_EQ(list->GetVirtualCount(), 19);
    // The selection stays on the row number: row 5 now shows the item that followed the deleted
    // one.
    EXPECT_EQ(list->GetFirstSelectedRow(), 5);
    EXPECT_EQ(list->IndexOf(gone), -1);
}
