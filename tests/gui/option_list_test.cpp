// The check list of the settings pages: switches bound to rows, toggled by a click on a row's box
// or text and by the space bar on the selected rows, groups that change nothing, dependent rows,
// the column that fills the list, and a click beside the rows that keeps a row selected.
#include "controls/OptionListCtrl.h"
#include "tests/gui/GuiTest.h"
#include "tests/gui/WindowManager.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/uiaction.h>

#include <array>

using namespace vr;
using namespace vrtest;

namespace {

class OptionListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxS("Options"), wxPoint(40, 40), wxSize(360, 300));
        list = new COptionListCtrl(frame, wxID_ANY);
        frame->Show();
        ASSERT_TRUE(PumpUntilShown(frame));
        list->Init();
        // rows: 0 group, 1-3 options, 4 group, 5 option
        list->AddGroup(wxS("When a collection is opened"));
        list->AddOption(wxS("Show the summary"), &values[0]);
        list->AddOption(wxS("Select the first row"), &values[1]);
        list->AddOption(wxS("Expand the tree"), &values[2]);
        list->AddGroup(wxS("When it is saved"));
        list->AddOption(wxS("Keep a backup copy"), &values[3]);
        PumpUntilSettled();
    }
    void TearDown() override
    {
        frame->Destroy();
        PumpUntilGone(frame);
    }
    int Image(long row) const
    {
        wxListItem item;
        item.SetId(row);
        item.SetMask(wxLIST_MASK_IMAGE);
        list->GetItem(item);
        return item.GetImage();
    }
    void SelectOnly(std::initializer_list<long> rows)
    {
        for (long row = 0; row < list->GetItemCount(); ++row)
            list->SetItemState(row, 0, wxLIST_STATE_SELECTED);
        for (long row : rows)
            list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
    wxPoint RowPoint(long row, int dx) const
    {
        wxRect rect;
        list->GetItemRect(row, rect);
        return list->ClientToScreen(wxPoint(rect.x + dx, rect.y + rect.height / 2));
    }
    void ClickAt(const wxPoint& point)
    {
        wxUIActionSimulator sim;
        sim.MouseMove(point);
        PumpUntilPointerAt(point);
        {
            InputWatch clicked;
            sim.MouseClick();
            clicked.WaitForButtonUp();
        }
    }

    std::array<int, 4> values{5, 0, 1, 0};
    wxFrame* frame = nullptr;
    COptionListCtrl* list = nullptr;
};

} // namespace

TEST_F(OptionListTest, RowsShowTheirSwitches)
{
    ASSERT_EQ(list->GetItemCount(), 6);
    EXPECT_EQ(list->GetColumnCount(), 1);
    EXPECT_EQ(Image(0), COptionListCtrl::kGroupImage);
    // any number but 0 is ticked
    EXPECT_EQ(Image(1), COptionListCtrl::kTickedBoxImage);
    EXPECT_EQ(Image(2), COptionListCtrl::kEmptyBoxImage);
    EXPECT_EQ(Image(3), COptionListCtrl::kTickedBoxImage);
    EXPECT_FALSE(list->IsOption(0));
    EXPECT_EQ(list->GetBoundValue(5), &values[3]);
    // an empty text or no switch adds no row
    EXPECT_EQ(list->AddGroup(wxString()), -1);
    EXPECT_EQ(list->AddOption(wxString(), &values[0]), -1);
    EXPECT_EQ(list->AddOption(wxS("Nothing bound"), nullptr), -1);
    EXPECT_EQ(list->GetItemCount(), 6);
}

TEST_F(OptionListTest, ToggleFlipsTheSwitchAndItsBox)
{
    struct Case
    {
        long row;
        bool flips;
        int after; // the first switch
    };
    const Case cases[] = {
        // a group heading, and rows that are not there, change nothing
        {0, false, 5},
        {4, false, 5},
        {-1, false, 5},
        {6, false, 5},
        // 5 is on: off gives 0, on again gives 1
        {1, true, 0},
        {1, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(list->Toggle(c.row), c.flips);
        EXPECT_EQ(values[0], c.after);
        EXPECT_EQ(Image(1), c.after ? COptionListCtrl::kTickedBoxImage : COptionListCtrl::kEmptyBoxImage);
    }
    EXPECT_EQ(values[1], 0);
    EXPECT_EQ(values[2], 1);
}

TEST_F(OptionListTest, SpaceTogglesEverySelectedRow)
{
    SelectOnly({1, 2, 3});
    list->ToggleSelected();
    EXPECT_EQ(values, (std::array<int, 4>{0, 1, 0, 0}));
    // a selected group among them changes nothing
    SelectOnly({0, 5});
    list->ToggleSelected();
    EXPECT_EQ(values, (std::array<int, 4>{0, 1, 0, 1}));
}

TEST_F(OptionListTest, DependentRowsFollowTheirRow)
{
    int dependent = 0;
    int excluded = 1;
    const long needing = list->AddOption(wxS("Compress the backup"), &dependent, 5, COptionListCtrl::Relation::Requires);
    const long barring = list->AddOption(wxS("Never back up"), &excluded, 5, COptionListCtrl::Relation::Excludes);
    // the backup is off: compressing it cannot change, "never" can
    EXPECT_FALSE(list->IsChangeable(needing));
    EXPECT_FALSE(list->Toggle(needing));
    EXPECT_EQ(dependent, 0);
    EXPECT_TRUE(list->IsChangeable(barring));
    EXPECT_EQ(list->GetItemTextColour(needing), wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    // the backup on: the other way round
    EXPECT_TRUE(list->Toggle(5));
    EXPECT_TRUE(list->Toggle(needing));
    EXPECT_EQ(dependent, 1);
    EXPECT_FALSE(list->Toggle(barring));
    EXPECT_EQ(excluded, 1);
    EXPECT_NE(list->GetItemTextColour(needing), wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
}

TEST_F(OptionListTest, ColumnsFillTheList)
{
    const int client = list->GetClientSize().x;
    list->FitColumn(0);
    EXPECT_EQ(list->GetColumnWidth(0), client);
    // a column out of range changes nothing
    list->FitColumn(3);
    EXPECT_EQ(list->GetColumnWidth(0), client);

    // the two-column form: halves, and the second column's texts
    list->Init(nullptr, true);
    ASSERT_EQ(list->GetColumnCount(), 2);
    EXPECT_EQ(list->GetColumnWidth(0), list->GetColumnWidth(1));
    EXPECT_EQ(list->GetItemCount(), 0);
    const long row = list->AddOption(wxS("Sound"), &values[0]);
    list->SetSecondText(row, wxS("on open"));
    EXPECT_EQ(list->GetItemText(row, 1), wxS("on open"));
    list->FitColumn(1);
    EXPECT_EQ(list->GetColumnWidth(0) + list->GetColumnWidth(1), list->GetClientSize().x);
}

TEST_F(OptionListTest, ClicksAndTheSpaceKeyToggleAtOnce)
{
    list->SetFocus();
    // a click on the box of the first option, then on the text of the second
    ClickAt(RowPoint(1, 24));
    EXPECT_EQ(values[0], 0);
    ClickAt(RowPoint(2, 80));
    EXPECT_EQ(values[1], 1);
    // a click on a group heading
    ClickAt(RowPoint(0, 80));
    EXPECT_EQ(values, (std::array<int, 4>{0, 1, 1, 0}));

    // a click beside the rows leaves a row selected
    wxRect last;
    list->GetItemRect(5, last);
    ClickAt(list->ClientToScreen(wxPoint(40, last.GetBottom() + 30)));
    EXPECT_GT(list->GetSelectedItemCount(), 0);

    // the space bar on three selected rows
    SelectOnly({1, 2, 3});
    // the keys go to the inner window that draws the rows
    list->GetChildren().GetLast()->GetData()->SetFocus();
    ASSERT_TRUE(PumpUntilKeysReach(list));
    wxUIActionSimulator sim;
    {
        InputWatch typed;
        sim.Char(WXK_SPACE);
        typed.WaitForKey(WXK_SPACE);
    }
    EXPECT_EQ(values, (std::array<int, 4>{1, 0, 0, 0}));
    // the list kept its selection: space did not change it
    EXPECT_EQ(list->GetSelectedItemCount(), 3);
    EXPECT_TRUE(SaveWindowScreenshot(frame, wxS("option-list.png")));
}
