// The filter strip above the list in the program, over a file of twenty coins named on the
// command line: its links build a condition and apply it to the list, clear shows every row
// again; the value pop-up offers the values of all rows; the conditions of each node kind;
// View > List Filter and the kinds without a filter row; Enter in the strip edits the row.
#include "app/TamDoc.h"
#include "document/TamDocCore.h"
#include "base/ProgramDir.h"
#include "controls/ThinSplitterWnd.h"
#include "controls/WebBrowser2.h"
#include "kinds/Coin.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/FilteredCollectionList.h"
#include "mainwnd/MainStatusBar.h"
#include "mainwnd/TamMainFrame.h"
#include "mainwnd/TamView.h"
#include "mainwnd/TamViewFilter.h"
#include "model/ColumnIds.h"
#include "model/Container.h"
#include "model/DocumentAccess.h"
#include "listing/FilterCondition.h"
#include "model/ItemEditor.h"
#include "tests/common/RecordingItemEditor.h"
#include "tests/common/TestUtil.h"
#include "tests/gui/GuiTest.h"
#include "tests/gui/ProgramTest.h"
#include "tests/gui/WindowManager.h"

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include <set>

using namespace vr;
using namespace vrtest;

namespace {

const wxChar* const kCountries[] = {wxS("Egypt"), wxS("Austria"), wxS("Canada"), wxS("Belgium"), wxS("Denmark")};

// Twenty coins, four of each country, written without the program.
bool WriteTwentyCoins(const wxString& path)
{
    CTamDocCore core;
    core.DeleteContents();
    core.GetCollection().GetRootContainer()->SetName(wxS("Twenty coins"));
    for (int i = 0; i < 20; ++i) {
        auto* coin = new CCoin;
        coin->SetIndex(static_cast<uint32_t>(i + 1));
        coin->SetTitleText(wxString::Format(wxS("Coin %d"), i + 1));
        coin->SetCountry(kCountries[i % 5]);
        coin->SetYear(1900 + i * 5);
        core.GetCollection().GetRootContainer()->AddItem(coin);
    }
    core.GetCollection().RebuildAllItems();
    core.GetCollection().RebuildStatisticsItems();
    const bool saved = core.SaveFile(path);
    return saved;
}

// A pop-up menu as the chooser saw it: its items' ids and texts, separators as id 0.
struct ShownMenu
{
    std::vector<int> ids;
    std::vector<wxString> texts;
};

ShownMenu Read(wxMenu& menu)
{
    ShownMenu shown;
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        shown.ids.push_back(item->IsSeparator() ? 0 : item->GetId());
        shown.texts.push_back(item->IsSeparator() ? wxString() : item->GetItemLabelText());
    }
    return shown;
}

// Pixels painted green, as the apply and add links are.
size_t GreenPixels(const wxImage& image)
{
    size_t count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetGreen(x, y) > image.GetRed(x, y) + 40 && image.GetGreen(x, y) > image.GetBlue(x, y) + 40)
                ++count;
    return count;
}

int IdOfText(wxMenu& menu, const wxString& text)
{
    for (const wxMenuItem* item : menu.GetMenuItems())
        if (!item->IsSeparator() && item->GetItemLabelText() == text)
            return item->GetId();
    return wxID_NONE;
}

class FilterStripTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        SetProgramDirOverride(dir.Path());
        const wxString path = dir.File(wxS("twenty.tam"));
        ASSERT_TRUE(WriteTwentyCoins(path));
        ASSERT_NO_FATAL_FAILURE(StartProgram({path}, wxRect(0, 0, 1200, 900)));
        PumpUntilSettled();
        ASSERT_EQ(doc->GetFilename(), path);
        strip = dynamic_cast<CTamViewFilter*>(frame->GetFilterView());
        ASSERT_TRUE(strip);
        view = frame->GetMainView();
        ASSERT_TRUE(view);
        list = view->GetList();
        ASSERT_TRUE(list);
        ASSERT_EQ(list->GetVirtualCount(), 20);
        ASSERT_TRUE(PumpUntil([this] { return !Page().empty(); }));
        strip->SetMenuChooser([this](wxMenu& menu) {
            menus.push_back(Read(menu));
            return answer ? answer(menu) : wxID_NONE;
        });
    }
    void TearDown() override
    {
        if (strip)
            strip->SetMenuChooser(nullptr);
        ProgramTest::TearDown();
    }

    const wxString& Page() const { return strip->GetBrowser()->GetLastHtml(); }
    // The strip's text as the window shows it.
    wxString Shown() const { return strip->GetBrowser()->ToText(); }
    bool ShowsApplied() const { return Shown().Find(wxS("applied")) != wxNOT_FOUND; }
    // The rows the list shows, by country.
    std::vector<wxString> ShownCountries() const
    {
        std::vector<wxString> countries;
        for (long row = 0; row < list->GetVirtualCount(); ++row)
            countries.push_back(Cell(row, kColumnCountry));
        return countries;
    }
    CFilterConditionSet& Conditions() const { return *strip->GetConditions(); }
    // The command through the frame, as its menu item sends it.
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
        PumpUntilSettled();
    }
    bool IsEnabled(int id) { return frame->IsCommandEnabled(id); }
    // A click on a link the page shows; the strip acts once the click is over.
    void Follow(const wxString& address)
    {
        ASSERT_NE(Page().Find(wxS("href=\"") + address + wxS("\"")), wxNOT_FOUND) << address << "\n" << Page();
        strip->GetBrowser()->FollowLink(address);
        PumpUntilSettled();
    }
    // A change link answered by choosing the item with this text.
    void Choose(const wxString& address, const wxString& text)
    {
        answer = [text](wxMenu& menu) { return IdOfText(menu, text); };
        const size_t before = menus.size();
        Follow(address);
        ASSERT_EQ(menus.size(), before + 1) << address;
        answer = nullptr;
    }
    wxString Cell(long row, unsigned column) const
    {
        wxString text;
        if (CCatalogItem* item = list->GetItem(row))
            item->GetColumnText(column, text);
        return text;
    }
    wxString CountryTitle() const
    {
        const int column = list->GetLayout().FindColumn(kColumnCountry);
        return column >= 0 ? list->GetLayout().GetColumns()[static_cast<size_t>(column)].title : wxString();
    }
    // Country = value through the strip's links, applied.
    void FilterByCountry(const wxString& country)
    {
        Choose(wxS("vr:change_column_1"), CountryTitle());
        Choose(wxS("vr:change_operator_1"), GetFilterOperatorMenuText(kFilterEqual));
        Choose(wxS("vr:change_value_1"), country);
        Follow(wxS("vr:command_apply"));
    }

    CTamViewFilter* strip = nullptr;
    CTamView* view = nullptr;
    CFilteredCollectionList* list = nullptr;
    std::vector<ShownMenu> menus;
    std::function<int(wxMenu&)> answer;
};

} // namespace

TEST_F(FilterStripTest, LinksBuildAConditionThatFiltersTheListAndClearShowsEveryRow)
{
    Command(cmd::kViewListFilter);
    ASSERT_TRUE(PumpUntil([this] { return frame->GetSplitter()->GetUpperRowHeight() > 0; }));
    EXPECT_TRUE(strip->GetBrowser()->IsShownOnScreen());
    // a fresh set: one condition, apply and add but no clear
    EXPECT_EQ(Conditions().GetCount(), 1u);
    EXPECT_EQ(Page().Find(wxS("vr:command_clear")), wxNOT_FOUND);

    Follow(wxS("vr:command_add"));
    EXPECT_EQ(Conditions().GetCount(), 2u);
    EXPECT_NE(Page().Find(wxS("vr:change_column_2")), wxNOT_FOUND);
    EXPECT_NE(Page().Find(wxS("vr:command_clear")), wxNOT_FOUND);

    // the column pop-up holds the list's columns without "#"
    Choose(wxS("vr:change_column_1"), CountryTitle());
    ASSERT_FALSE(CountryTitle().empty());
    const ShownMenu& columns = menus.back();
    const wxString indexTitle = list->GetLayout().GetColumns()[static_cast<size_t>(
        std::max(0, list->GetLayout().FindColumn(kColumnIndex)))].title;
    EXPECT_GT(columns.texts.size(), 3u);
    EXPECT_EQ(std::count(columns.texts.begin(), columns.texts.end(), indexTitle), 0) << indexTitle;
    EXPECT_EQ(Conditions()[0].GetColumnId(), static_cast<int>(kColumnCountry));
    EXPECT_EQ(Conditions()[0].GetColumnTitle(), CountryTitle());

    // the operators in pairs, their ids 1025 on
    Choose(wxS("vr:change_operator_1"), GetFilterOperatorMenuText(kFilterEqual));
    const std::vector<int> operatorIds = {1025, 1026, 0, 1027, 1028, 0, 1029, 1030, 0, 1031, 1032};
    EXPECT_EQ(menus.back().ids, operatorIds);
    for (size_t i = 0; i < operatorIds.size(); ++i)
        if (operatorIds[i])
            EXPECT_EQ(menus.back().texts[i], GetFilterOperatorMenuText(operatorIds[i] - 1024)) << i;
    EXPECT_TRUE(Conditions()[0].NeedsValue());
    EXPECT_NE(Page().Find(wxS("vr:change_value_1")), wxNOT_FOUND);

    // the values of the column, each once in byte order
    Choose(wxS("vr:change_value_1"), wxS("Canada"));
    const std::vector<wxString> values = {wxS("Austria"), wxS("Belgium"), wxS("Canada"), wxS("Denmark"), wxS("Egypt")};
    EXPECT_EQ(menus.back().texts, values);
    EXPECT_EQ(Conditions()[0].GetValue(), wxS("Canada"));
    EXPECT_NE(Page().Find(wxS("Canada")), wxNOT_FOUND);

    Follow(wxS("vr:command_apply"));
    ASSERT_TRUE(PumpUntil([this] { return list->IsFiltered(); }));
    EXPECT_EQ(list->GetVirtualCount(), 4);
    for (long row = 0; row < 4; ++row)
        EXPECT_EQ(Cell(row, kColumnCountry), wxS("Canada")) << row;
    EXPECT_EQ(list->GetFirstSelected(), 0);
    // a condition is part of the view, not a change of the collection
    EXPECT_FALSE(doc->IsModified());

    PumpUntilSettled();
    const wxImage strip_ = CaptureWindow(strip->GetBrowser());
    EXPECT_EQ(BlankPictureReason(strip_), wxString());
    EXPECT_TRUE(SaveWindowScreenshot(frame, wxS("filter-strip.png")));

    // another narrower set, then one that every row passes: all rows again
    Conditions()[1].SetColumnId(static_cast<int>(kColumnCountry));
    Conditions()[0].SetOperator(kFilterNoOperator);
    Follow(wxS("vr:command_apply"));
    EXPECT_EQ(list->GetVirtualCount(), 20);

    list->SelectRow(7);
    Follow(wxS("vr:command_clear"));
    ASSERT_TRUE(PumpUntil([this] { return !list->IsFiltered() && Page().Find(wxS("vr:command_clear")) == wxNOT_FOUND; }));
    EXPECT_EQ(list->GetVirtualCount(), 20);
    EXPECT_EQ(list->GetFirstSelected(), 0);
    // the status bar counts the rows without the filter's figure
    PumpUntilSettled();
    EXPECT_EQ(frame->GetMainStatusBar()->GetStatusText(CMainStatusBar::kItemCountPane), wxS(" Coins: 20"));
    EXPECT_EQ(Conditions().GetCount(), 1u);
    EXPECT_TRUE(Conditions()[0].IsBlank());
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(FilterStripTest, LinksTheStripDoesNotKnowDoNothing)
{
    const wxString page = Page();
    for (const wxChar* address : {wxS("vr:Command_apply"), wxS("vr:change_value_7"), wxS("vr:change_column_0"),
                                  wxS("vr:change_operator_x"), wxS("vr:")}) {
        strip->GetBrowser()->FollowLink(address);
        PumpUntilSettled();
        EXPECT_TRUE(menus.empty()) << address;
        EXPECT_EQ(Conditions().GetCount(), 1u) << address;
        EXPECT_EQ(Page(), page) << address;
    }
    // the scheme in any case
    strip->GetBrowser()->FollowLink(wxS("VR:command_add"));
    PumpUntilSettled();
    EXPECT_EQ(Conditions().GetCount(), 2u);
    // a pop-up closed without a choice changes nothing
    Follow(wxS("vr:change_operator_2"));
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_TRUE(Conditions()[1].IsBlank());
    // a column without a value (a blank condition) offers no value pop-up
    strip->GetBrowser()->FollowLink(wxS("vr:change_value_2"));
    PumpUntilSettled();
    EXPECT_EQ(menus.size(), 1u);
}

TEST_F(FilterStripTest, ValuesComeFromAllRowsAndAnAddedItemShowsEveryRowWithTheConditionsKept)
{
    FilterByCountry(wxS("Belgium"));
    ASSERT_EQ(list->GetVirtualCount(), 4);

    // while four rows show, the pop-up offers the values of all twenty
    Follow(wxS("vr:change_value_1"));
    const std::vector<wxString> values = {wxS("Austria"), wxS("Belgium"), wxS("Canada"), wxS("Denmark"), wxS("Egypt")};
    EXPECT_EQ(menus.back().texts, values);
    EXPECT_EQ(Conditions()[0].GetValue(), wxS("Belgium"));

    // a new coin: every row shows, the condition stays on the page
    RecordingItemEditor editor(true);
    Command(cmd::kNewCollectibleIds[0]);
    ASSERT_EQ(editor.edited.size(), 1u);
    ASSERT_TRUE(PumpUntil([this] { return list->GetVirtualCount() == 21; }));
    EXPECT_FALSE(list->IsFiltered());
    EXPECT_EQ(Conditions().GetCount(), 1u);
    EXPECT_EQ(Conditions()[0].GetValue(), wxS("Belgium"));
    EXPECT_NE(Page().Find(wxS("Belgium")), wxNOT_FOUND);
}

TEST_F(FilterStripTest, EachNodeKindKeepsItsConditions)
{
    Choose(wxS("vr:change_column_1"), CountryTitle());
    Choose(wxS("vr:change_operator_1"), GetFilterOperatorMenuText(kFilterEqual));
    Choose(wxS("vr:change_value_1"), wxS("Egypt"));
    const CFilterConditionSet coins = Conditions();
    const wxString coinsPage = Page();

    // the countries list: its own set, fresh
    doc->ChangeView(kNodeCountries);
    PumpUntilSettled();
    EXPECT_EQ(strip->GetNodeKind(), kNodeCountries);
    EXPECT_EQ(Page().Find(wxS("Egypt")), wxNOT_FOUND);
    EXPECT_EQ(Page().Find(wxS("vr:command_clear")), wxNOT_FOUND);
    Follow(wxS("vr:command_add"));
    EXPECT_EQ(Conditions().GetCount(), 2u);

    // back: the first set as it was
    doc->ChangeView(kNodeCollection);
    PumpUntilSettled();
    EXPECT_TRUE(Conditions().GetCount() == coins.GetCount() && Conditions()[0] == coins[0]);
    EXPECT_EQ(Page(), coinsPage);
    doc->ChangeView(kNodeCountries);
    PumpUntilSettled();
    EXPECT_EQ(Conditions().GetCount(), 2u);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(FilterStripTest, NextAndPreviousPaneMoveTheFocusBetweenTheStripAndTheList)
{
    const int next = cmd::WxIdOf(command::kNextPane);
    const int previous = cmd::WxIdOf(command::kPreviousPane);
    // one row only: nothing to move to
    EXPECT_FALSE(IsEnabled(next));
    EXPECT_FALSE(IsEnabled(previous));

    Command(cmd::kViewListFilter);
    ASSERT_TRUE(PumpUntil([this] { return frame->GetSplitter()->GetUpperRowHeight() > 0; }));
    ASSERT_TRUE(IsEnabled(next));
    EXPECT_TRUE(IsEnabled(previous));
    // the generic list's focus is on its inner window
    const auto within = [](wxWindow* window) {
        return [window] {
            wxWindow* focus = wxWindow::FindFocus();
            return focus && (focus == window || window->IsDescendant(focus));
        };
    };
    const auto inList = within(list);
    const auto inStrip = within(strip->GetBrowser());
    list->SetFocus();
    ASSERT_TRUE(PumpUntil(inList));

    Command(next);
    EXPECT_TRUE(PumpUntil(inStrip));
    Command(next);
    EXPECT_TRUE(PumpUntil(inList));
    Command(previous);
    EXPECT_TRUE(PumpUntil(inStrip));
    Command(previous);
    EXPECT_TRUE(PumpUntil(inList));

    Command(cmd::kViewListFilter);
    ASSERT_TRUE(PumpUntil([this] { return frame->GetSplitter()->GetUpperRowHeight() == 0; }));
    EXPECT_FALSE(IsEnabled(next));
}

TEST_F(FilterStripTest, ListFilterOpensAndClosesTheRowOfEachKind)
{
    CThinSplitterWnd* splitter = frame->GetSplitter();
    auto& flags = view->GetFilterRowFlags();
    auto checked = [this] {
        wxUpdateUIEvent probe(cmd::kViewListFilter);
        probe.SetEventObject(frame);
        frame->ProcessWindowEvent(probe);
        return probe.GetChecked();
    };
    // closed without a stored flag
    EXPECT_EQ(splitter->GetUpperRowHeight(), 0);
    EXPECT_EQ(flags[kNodeCollection], 0);
    EXPECT_TRUE(IsEnabled(cmd::kViewListFilter));
    EXPECT_FALSE(checked());

    Command(cmd::kViewListFilter);
    ASSERT_TRUE(PumpUntil([&] { return splitter->GetUpperRowHeight() == CTamMainFrame::kFilterRowHeight; }));
    EXPECT_EQ(flags[kNodeCollection], 1);
    EXPECT_TRUE(checked());
    EXPECT_TRUE(splitter->SashHitTest(100, splitter->GetSashPosition() + splitter->GetSashSize() / 2));

    // another kind keeps its own (closed) row; back again the row opens
    doc->ChangeView(kNodeCountries);
    PumpUntilSettled();
    EXPECT_EQ(splitter->GetUpperRowHeight(), 0);
    EXPECT_EQ(flags[kNodeCountries], 0);
    EXPECT_EQ(flags[kNodeCollection], 1);

    // statistics and the gallery have no row and no command
    for (NodeKind kind : {kNodeStatistics, kNodeGallery}) {
        flags[kind] = 1;
        doc->ChangeView(kNodeCollection);
        PumpUntilSettled();
        EXPECT_GT(splitter->GetUpperRowHeight(), 0) << int(kind);
        doc->ChangeView(kind);
        PumpUntilSettled();
        EXPECT_EQ(splitter->GetUpperRowHeight(), 0) << int(kind);
        EXPECT_EQ(flags[kind], 0) << int(kind);
        EXPECT_FALSE(IsEnabled(cmd::kViewListFilter)) << int(kind);
        EXPECT_FALSE(checked()) << int(kind);
    }

    doc->ChangeView(kNodeCollection);
    PumpUntilSettled();
    EXPECT_EQ(splitter->GetUpperRowHeight(), CTamMainFrame::kFilterRowHeight);
    Command(cmd::kViewListFilter);
    PumpUntilSettled();
    EXPECT_EQ(splitter->GetUpperRowHeight(), 0);
    EXPECT_EQ(flags[kNodeCollection], 0);
    EXPECT_FALSE(checked());
}

TEST_F(FilterStripTest, EnterInTheStripEditsTheSelectedRow)
{
    RecordingItemEditor editor(true);
    Command(cmd::kViewListFilter);
    ASSERT_TRUE(PumpUntil([this] { return strip->GetBrowser()->IsShownOnScreen(); }));
    list->SelectRow(3);
    CCatalogItem* selected = list->GetItem(3);
    frame->Raise();
    strip->GetBrowser()->SetFocus();
    ASSERT_TRUE(PumpUntilKeysReach(strip->GetBrowser()));
    wxUIActionSimulator keys;
    keys.Char(WXK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return !editor.edited.empty(); }));
    EXPECT_EQ(editor.edited[0], selected);
    EXPECT_FALSE(editor.news[0]);

    // the strip's own edit command, and none in the gallery
    wxCommandEvent edit(wxEVT_MENU, cmd::kEdit);
    strip->ProcessEvent(edit);
    ASSERT_EQ(editor.edited.size(), 2u);
    EXPECT_EQ(editor.edited[1], selected);
    doc->ChangeView(kNodeGallery);
    PumpUntilSettled();
    wxUpdateUIEvent probe(cmd::kEdit);
    strip->ProcessEvent(probe);
    EXPECT_FALSE(probe.GetEnabled());
    strip->ProcessEvent(edit);
    EXPECT_EQ(editor.edited.size(), 2u);
}

TEST_F(FilterStripTest, ANewCollectionAndADeletedContainerShowTheCurrentConditions)
{
    FilterByCountry(wxS("Denmark"));
    ASSERT_NE(Page().Find(wxS("Denmark")), wxNOT_FOUND);

    // a container deleted: the page of the node kind shown now, at once
    Conditions()[0].SetValue(wxS("Egypt"));
    doc->UpdateViews(UpdateHint::ContainerDeleted);
    EXPECT_NE(Page().Find(wxS("Egypt")), wxNOT_FOUND);

    // a new collection: its own fresh set on the page, every row of it shown
    doc->Modify(false);
    ASSERT_TRUE(doc->OnNewDocument());
    ASSERT_TRUE(PumpUntil([this] { return Page().Find(wxS("Egypt")) == wxNOT_FOUND; }));
    EXPECT_EQ(Page().Find(wxS("vr:command_clear")), wxNOT_FOUND);
    EXPECT_NE(Page().Find(wxS("vr:command_apply")), wxNOT_FOUND);
    EXPECT_FALSE(list->IsFiltered());
}

// The apply link says whether the list shows what the conditions let through: "apply" while it
// does not, "applied" (grey, with a check mark) while it does; an edited condition is no longer
// applied. A filter applied stays applied when the list builds its rows again: a refresh of the
// node, another node and back.
TEST_F(FilterStripTest, TheApplyLinkSaysWhetherTheFilterIsAppliedAndARefreshKeepsIt)
{
    Command(cmd::kViewListFilter);
    ASSERT_TRUE(PumpUntil([this] { return strip->GetBrowser()->IsShownOnScreen(); }));
    EXPECT_NE(Shown().Find(wxS("apply")), wxNOT_FOUND) << Shown();
    EXPECT_FALSE(ShowsApplied()) << Shown();
    PumpUntilSettled();
    const wxImage before = CaptureWindow(strip->GetBrowser());
    EXPECT_EQ(BlankPictureReason(before), wxString());

    FilterByCountry(wxS("Canada"));
    ASSERT_TRUE(PumpUntil([this] { return ShowsApplied(); })) << Shown();
    EXPECT_EQ(ShownCountries(), std::vector<wxString>(4, wxS("Canada")));
    PumpUntilSettled();
    // the link looks otherwise too: the strip is not painted as before
    const wxImage applied = CaptureWindow(strip->GetBrowser());
    EXPECT_EQ(BlankPictureReason(applied), wxString());
    // only "add" is green now; "applied" is grey
    ASSERT_GT(GreenPixels(before), 0u);
    EXPECT_LT(GreenPixels(applied) * 4, GreenPixels(before) * 3) << GreenPixels(applied) << " " << GreenPixels(before);
    EXPECT_TRUE(SaveWindowScreenshot(frame, wxS("filter-strip-applied.png")));

    // another value chosen: the list still shows Canada, and the link offers to apply again
    Choose(wxS("vr:change_value_1"), wxS("Egypt"));
    EXPECT_FALSE(ShowsApplied()) << Shown();
    EXPECT_EQ(ShownCountries(), std::vector<wxString>(4, wxS("Canada")));
    // rows built again keep what was applied, not the edit
    doc->UpdateViews(UpdateHint::NodeChanged);
    PumpUntilSettled();
    EXPECT_EQ(ShownCountries(), std::vector<wxString>(4, wxS("Canada")));
    EXPECT_FALSE(ShowsApplied()) << Shown();

    Follow(wxS("vr:command_apply"));
    ASSERT_TRUE(PumpUntil([this] { return ShowsApplied(); })) << Shown();
    EXPECT_EQ(ShownCountries(), std::vector<wxString>(4, wxS("Egypt")));
    list->SelectRow(2);
    CCatalogItem* selected = list->GetItem(2);

    for (const char* refresh : {"the node refreshed", "another node and back"}) {
        SCOPED_TRACE(refresh);
        if (std::string(refresh) == "the node refreshed") {
            doc->UpdateViews(UpdateHint::NodeChanged);
        } else {
            doc->ChangeView(kNodeCountries);
            PumpUntilSettled();
            EXPECT_FALSE(ShowsApplied()) << Shown();
            doc->ChangeView(kNodeCollection);
        }
        PumpUntilSettled();
        EXPECT_TRUE(list->IsFiltered());
        EXPECT_EQ(ShownCountries(), std::vector<wxString>(4, wxS("Egypt")));
        EXPECT_TRUE(ShowsApplied()) << Shown();
        EXPECT_EQ(frame->GetMainStatusBar()->GetStatusText(CMainStatusBar::kItemCountPane), wxS(" Coins: 4 (20)"));
    }
    // the row selected stays selected when it passes
    EXPECT_EQ(list->GetItem(list->GetFirstSelected()), selected);

    Follow(wxS("vr:command_clear"));
    ASSERT_TRUE(PumpUntil([this] { return !list->IsFiltered(); }));
    EXPECT_FALSE(ShowsApplied()) << Shown();
    doc->UpdateViews(UpdateHint::NodeChanged);
    PumpUntilSettled();
    EXPECT_EQ(list->GetVirtualCount(), 20);
}

// A collection opened again shows every row with the conditions read from its file: the strip
// shows them with "apply", not "applied", until the user applies them.
TEST_F(FilterStripTest, ConditionsReadFromTheFileAreShownAsNotApplied)
{
    Command(cmd::kViewListFilter);
    FilterByCountry(wxS("Belgium"));
    ASSERT_TRUE(PumpUntil([this] { return ShowsApplied(); })) << Shown();

    ASSERT_NO_FATAL_FAILURE(SaveAndReopen(wxS("again.tam")));
    ASSERT_TRUE(PumpUntil([this] { return !list->IsFiltered() && !ShowsApplied(); })) << Shown();
    EXPECT_EQ(list->GetVirtualCount(), 20);
    EXPECT_NE(Shown().Find(wxS("Belgium")), wxNOT_FOUND) << Shown();
    EXPECT_NE(Shown().Find(wxS("apply")), wxNOT_FOUND) << Shown();

    Follow(wxS("vr:command_apply"));
    ASSERT_TRUE(PumpUntil([this] { return ShowsApplied(); })) << Shown();
    EXPECT_EQ(ShownCountries(), std::vector<wxString>(4, wxS("Belgium")));
}
