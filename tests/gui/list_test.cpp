// The collection list on a frame of its own, over rows the test makes: columns, sorting by a
// header click, dragging and resizing columns, type-ahead, the filtered subset and its colours,
// and the hints that rebuild it.
#include "mainwnd/EnhancedListCtrlHeader.h"
#include "mainwnd/FilteredCollectionList.h"
#include "model/ItemStatus.h"
#include "tests/gui/GuiTest.h"
#include "tests/listing/ListTestSupport.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/listbase.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <array>
#include <map>
#include <functional>
#include <optional>

using namespace vr;
using namespace vrtest;

namespace {

// Row i takes the name at i % 5, so the twenty rows carry each country four times. The order
// matters: tests expect "Denmark" in row 3.
const wxChar* const kCountries[] = {wxS("Austria"), wxS("Belgium"), wxS("Canada"), wxS("Denmark"), wxS("Egypt")};

// Fixture for the list without the program's frame or document. The list holds plain pointers into
// the fixture (the row source and the remembered rows), so both have to outlive the window. Tests
// steer the list by changing source and then sending a document hint, or by real pointer input
// through Click and Drag.
class ListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        source.AddRows(0, 20);
        for (size_t i = 0; i < 20; ++i) {
            ListRow* row = source.Row(0, i);
            // The numbers are scattered so that sorting has work to do. Years are 1950 + (i * 13)
            // % 60: row 5 gives 1955, row 14 gives 1952, and no two of the twenty are equal.
            // Prices (i * 31) % 97 differ from each other as well, so a sorted order has no ties.
            row->cells[32839] = kCountries[i % 5];
            row->cells[32838] = wxString::Format(wxS("%zu Cents"), (i * 7) % 50 + 1);
            row->cells[32840] = i % 2 ? wxS("Euro") : wxS("Dollar");
            row->cells[32851] = wxString::Format(wxS("%zu"), 1950 + (i * 13) % 60);
            row->cells[32842] = wxString::Format(wxS("%zu"), (i * 31) % 97);
            row->cells[32845] = wxString::Format(wxS("2024-03-%02zu"), i + 1);
        }
        frame = new wxFrame(nullptr, wxID_ANY, wxS("list"), wxPoint(20, 20), wxSize(1000, 560));
        list = new CFilteredCollectionList;
        // A fatal failure here skips the test body, but googletest still runs TearDown. That works
        // because frame is already set at this point.
        ASSERT_TRUE(list->Create(frame, wxID_ANY));
        // The source and the remembered rows have to be in place before the first hint below,
        // since that hint makes the list build its columns and rows from them.
        list->SetSource(&source);
        list->SetRememberedRows(remembered.data());
        list->EnableColumnDrag(true);
        list->EnableGridLines(true);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(list, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Show();
        PumpUntilShown(frame);
        frame->Layout();
        // The list fills itself only in answer to a hint. This one comes after the frame has been
        // shown and laid out, so the list already has its real size when the rows arrive.
        list->OnDocumentHint(UpdateHint::NewOrOpened);
        PumpUntilSettled();
    }
    void TearDown() override
    {
        // Destroying a top-level window is deferred in wxWidgets, so events are pumped until it is
        // really gone. Without the wait the list, a child of the frame, could still exist when
        // source and remembered are destructed.
        frame->Destroy();
        PumpUntilGone(frame);
    }

    // Gives the column's index in the layout set, which stays the same when columns are dragged.
    // Where the column stands on screen is GetColumnPositions()[index].
    int Column(unsigned id) const { return list->GetLayout().FindColumn(id); }
    // An empty string stands for a missing item and for a column the item has no text for alike,
    // so comparing against a real value fails in both cases instead of crashing.
    wxString Cell(long row, unsigned id) const
    {
        const CCatalogItem* item = list->GetItem(row);
        wxString text;
        return item && item->GetColumnText(id, text) ? text : wxString();
    }
    std::vector<wxString> Titles() const
    {
        std::vector<wxString> titles;
        for (long row = 0; row < list->GetCount(); ++row)
            titles.push_back(list->GetItem(row)->GetTitle());
        return titles;
    }
    // The point lies in the middle of the header item, moved by dx. A dx of a quarter of the width
    // reaches the three-quarter mark, which is in the right half where a drop puts the dragged
    // column behind this one.
    wxPoint HeaderPoint(int column, int dx = 0) const
    {
        const wxRect rect = list->GetHeader()->GetItemRect(column);
        return list->GetHeader()->ClientToScreen(wxPoint(rect.x + rect.width / 2 + dx, rect.height / 2));
    }
    // GetRight() is the last pixel inside the column, not the first of the next one. The point has
    // to be asked for again after each resize, because the divider moves with the width.
    wxPoint DividerPoint(int column) const
    {
        const wxRect rect = list->GetHeader()->GetItemRect(column);
        return list->GetHeader()->ClientToScreen(wxPoint(rect.GetRight(), rect.height / 2));
    }
    // Real pointer input arrives through the event queue, so the click waits until the pointer is
    // known to be at the place. The watch is created before the click, so that the button release
    // cannot slip past it.
    void Click(const wxPoint& at)
    {
        wxUIActionSimulator sim;
        sim.MouseMove(at);
        PumpUntilPointerAt(at);
        {
            InputWatch clicked;
            sim.MouseClick();
            clicked.WaitForButtonUp();
        }
    }
    // Presses at one point, moves in steps to another and releases.
    void Drag(const wxPoint& from, const wxPoint& to)
    {
        wxUIActionSimulator sim;
        sim.MouseMove(from);
        PumpUntilPointerAt(from);
        sim.MouseDown();
        PumpUntilSettled();
        // The way is covered in small moves, as a hand would do it, with each one awaited.
        // Multiplying before dividing makes the last step land exactly on the target: for a
        // distance of 700 the first step is 700 * 1 / 12 = 58 and the twelfth is 700.
        const int steps = 12;
        for (int i = 1; i <= steps; ++i) {
            sim.MouseMove(from + (to - from) * i / steps);
            PumpUntilPointerAt(from + (to - from) * i / steps);
        }
        {
            InputWatch clicked;
            sim.MouseUp();
            clicked.WaitForButtonUp();
        }
    }
    // The event goes straight to the handler of the list's body, so neither focus nor the keyboard
    // layout matters, and its effect is complete when ProcessEvent returns.
    void TypeChar(wxChar c)
    {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_uniChar = c;
        key.m_keyCode = c;
        key.SetEventObject(list->GetBodyWindow());
        list->GetBodyWindow()->GetEventHandler()->ProcessEvent(key);
    }
    // The old filter is cleared first, so that the loop runs over the whole list and not over the
    // previous subset. Each row is handed over with its verdict, the failing ones too, and the
    // subset takes effect with CommitFilter.
    void Filter(const std::function<bool(const CCatalogItem&)>& passes)
    {
        list->ClearFilter();
        for (long row = 0; row < list->GetCount(); ++row)
            list->AddFilteredRow(row, list->GetItem(row), passes(*list->GetItem(row)));
        list->CommitFilter();
    }

    TestListSource source;
    // Indexed by node kind: slot 0 is the row to select on the collection. All zero at the start,
    // hence the first row is selected after SetUp.
    std::array<int, 93> remembered{};
    wxFrame* frame = nullptr;
    CFilteredCollectionList* list = nullptr;
};

} // namespace

TEST_F(ListTest, ShowsTheRowsOfTheNodeInTheCoinSet)
{
    EXPECT_EQ(list->GetVirtualCount(), 20);
    EXPECT_EQ(source.shownRows, 20u);
    // The count takes in hidden columns. They keep an index and a position and merely have width
    // 0, as "#" does below.
    EXPECT_EQ(list->GetColumnCount(), 29);
    // "#" hidden at the front, then Nr., Face Value, Currency, Country, Year
    const std::vector<int> positions = list->GetColumnPositions();
    EXPECT_EQ(positions[static_cast<size_t>(Column(32835))], 0);
    EXPECT_EQ(list->GetColumnWidth(Column(32835)), 0);
    EXPECT_EQ(positions[static_cast<size_t>(Column(32836))], 1);
    EXPECT_EQ(positions[static_cast<size_t>(Column(32838))], 2);
    EXPECT_EQ(positions[static_cast<size_t>(Column(32840))], 3);
    EXPECT_EQ(positions[static_cast<size_t>(Column(32839))], 4);
    EXPECT_EQ(positions[static_cast<size_t>(Column(32851))], 5);
    // Rows start out sorted by the hidden "#" column, that is in the order the source made them.
    EXPECT_EQ(list->GetHeader()->GetSortColumn(), Column(32835));
    EXPECT_EQ(list->GetHeader()->GetItemText(Column(32839)), wxS("Country"));
    EXPECT_EQ(Cell(3, 32839), wxS("Denmark"));
    // the first row is selected
    EXPECT_EQ(list->GetFirstSelectedRow(), 0);
    EXPECT_EQ(list->GetSelectedItem(), source.Row(0, 0));
}

TEST_F(ListTest, HeaderClickSortsKeepsTheSelectionAndReverses)
{
    list->SelectRow(5);
    // The item is remembered, not the row number, because sorting moves it. Row 5 has the year
    // 1955, which is third of the twenty, so it goes to row 2 when ascending and to row 17 when
    // descending.
    CCatalogItem* selected = list->GetSelectedItem();
    const int year = Column(32851);
    Click(HeaderPoint(year));
    EXPECT_EQ(list->GetHeader()->GetSortColumn(), year);
    EXPECT_TRUE(list->GetHeader()->IsSortAscending());
    // Comparing the years as text is enough, since all of them have four digits. Starting at row 1
    // gives each comparison a row before it.
    for (long row = 1; row < list->GetCount(); ++row)
        EXPECT_LE(Cell(row - 1, 32851), Cell(row, 32851));
    EXPECT_EQ(list->GetSelectedItem(), selected);

    Click(HeaderPoint(year));
    EXPECT_FALSE(list->GetHeader()->IsSortAscending());
    for (long row = 1; row < list->GetCount(); ++row)
        EXPECT_GE(Cell(row - 1, 32851), Cell(row, 32851));
    EXPECT_EQ(list->GetSelectedItem(), selected);

    // the sort travels with the layout into the node's view state
    list->OnDocumentHint(UpdateHint::Closing);
    // The Closing hint writes the list's sort and columns back into the view state of the node
    // shown, here the source's state 0.
    EXPECT_EQ(source.states[0].GetSortColumn(), year);
    EXPECT_FALSE(source.states[0].IsAscending());
}

TEST_F(ListTest, DraggingAColumnMovesItAndTheLayoutIsStored)
{
    const int face = Column(32838), currency = Column(32840), country = Column(32839), yearCol = Column(32851);
    // Face Value (position 2) dropped on the right half of Country (position 4)
    Drag(HeaderPoint(face), HeaderPoint(country, list->GetHeader()->GetItemRect(country).width / 4));
    // Taking Face Value out of position 2 lets Currency move from 3 to 2 and Country from 4 to 3.
    // Face Value then lands behind Country at 4, and Year at 5 is not touched.
    std::vector<int> positions = list->GetColumnPositions();
    EXPECT_EQ(positions[static_cast<size_t>(currency)], 2);
    EXPECT_EQ(positions[static_cast<size_t>(country)], 3);
    EXPECT_EQ(positions[static_cast<size_t>(face)], 4);
    EXPECT_EQ(positions[static_cast<size_t>(yearCol)], 5);
    EXPECT_EQ(list->GetHeader()->GetSortColumn(), Column(32835)); // a drag is no click

    // dropping a column beside itself changes nothing
    Drag(HeaderPoint(face), HeaderPoint(face, 8));
    // The pointer went down and up over the same header item, 8 pixels apart. That counts as a
    // drop in the old place, so the order stays.
    EXPECT_EQ(list->GetColumnPositions(), positions);

    list->OnDocumentHint(UpdateHint::Closing);
    // The stored record has one entry for each column of the set, in index order, with the screen
    // position in its order field. It can therefore be compared entry by entry with
    // GetColumnPositions().
    const CColumnLayout& stored = source.states[0].GetColumns();
    ASSERT_EQ(stored.GetCount(), 29u);
    for (size_t i = 0; i < stored.GetCount(); ++i)
        EXPECT_EQ(stored[i].order, positions[i]) << i;
    EXPECT_EQ(stored[static_cast<size_t>(face)].width, list->GetColumnWidth(face));
    EXPECT_FALSE(stored[static_cast<size_t>(Column(32835))].visible);

    // another node and back: the stored layout returns
    source.nodeKind = 1;
    // Node kind 1 has a set of its own with 10 columns. The detour replaces the list's 29 columns
    // altogether, so the dragged order found afterwards can only come from the stored state.
    list->OnDocumentHint(UpdateHint::NodeChanged);
    EXPECT_EQ(list->GetColumnCount(), 10);
    source.nodeKind = 0;
    list->OnDocumentHint(UpdateHint::NodeChanged);
    EXPECT_EQ(list->GetColumnPositions(), positions);
}

TEST_F(ListTest, ColumnCallsSwapTwoColumnsAndAWrongStoredOrderFallsBack)
{
    const int face = Column(32838), currency = Column(32840);
    std::vector<int> positions = list->GetColumnPositions();
    std::swap(positions[static_cast<size_t>(face)], positions[static_cast<size_t>(currency)]);
    ASSERT_TRUE(list->SetColumnPositions(positions));
    std::vector<int> broken = positions;
    // Two columns now claim one position, so the vector is no permutation and the call refuses it.
    // The orders 3 and 2 stored below show that the refused call left the swap before it in place.
    broken[0] = broken[1];
    EXPECT_FALSE(list->SetColumnPositions(broken));
    list->OnDocumentHint(UpdateHint::Closing);
    EXPECT_EQ(source.states[0].GetColumns()[static_cast<size_t>(face)].order, 3);
    EXPECT_EQ(source.states[0].GetColumns()[static_cast<size_t>(currency)].order, 2);

    // a record whose positions are no permutation is not laid over the set
    source.states[0].GetColumns()[static_cast<size_t>(face)].order = 2;
    // Both columns now claim position 2 in the stored record. The list drops the stored order and
    // takes the set's own, Face Value at 2 and Currency at 3. If the hint had stored the swapped
    // columns first, Face Value would be at 3.
    list->OnDocumentHint(UpdateHint::NewOrOpened);
    EXPECT_EQ(list->GetColumnPositions()[static_cast<size_t>(face)], 2);
    EXPECT_EQ(list->GetColumnPositions()[static_cast<size_t>(currency)], 3);
}

TEST_F(ListTest, DividersKeepWidthsWithinLimits)
{
    const int nr = Column(32836); // 20 to 500 pixels
    const wxPoint divider = DividerPoint(nr);
    // The drag asks for far more than the column may have, so the width stops at the upper limit.
    // The way back is 600 pixels from a width of 500, which would end below zero, and stops at 20.
    Drag(divider, divider + wxPoint(700, 0));
    EXPECT_EQ(list->GetColumnWidth(nr), 500);
    const wxPoint moved = DividerPoint(nr);
    Drag(moved, moved - wxPoint(600, 0));
    EXPECT_EQ(list->GetColumnWidth(nr), 20);

    // hiding keeps the width for the next show; a hidden column cannot be pulled open
    list->ShowColumn(nr, false);
    EXPECT_EQ(list->GetColumnWidth(nr), 0);
    CColumnLimits limits;
    // Hiding sets the limits to a fixed width, which is what keeps the divider from pulling the
    // column open. An index the header does not have, such as 99, is refused.
    ASSERT_TRUE(list->GetHeader()->GetColumnLimits(nr, limits));
    EXPECT_TRUE(limits.flags & CColumnLimits::kFixedWidth);
    EXPECT_FALSE(list->GetHeader()->SetColumnLimits(99, limits));
    list->ShowColumn(nr, true);
    EXPECT_EQ(list->GetColumnWidth(nr), 20);
}

TEST_F(ListTest, ShowingAColumnKeepsTheDraggedOrder)
{
    // Quality belongs to the set but is hidden at first. Showing it gives it its width of 140
    // pixels and must not renumber positions, or the swap made before would be lost.
    const int face = Column(32838), currency = Column(32840), quality = Column(32841);
    std::vector<int> positions = list->GetColumnPositions();
    std::swap(positions[static_cast<size_t>(face)], positions[static_cast<size_t>(currency)]);
    ASSERT_TRUE(list->SetColumnPositions(positions));
    list->ShowColumn(quality, true);
    EXPECT_EQ(list->GetColumnPositions(), positions);
    EXPECT_EQ(list->GetColumnWidth(quality), 140);
}

TEST_F(ListTest, SaveViewTableFollowsEveryChangeOfTheShownColumns)
{
    // what Save View writes: the shown columns as the header shows them, each cell as the list
    // shows it, in a table made when Save View runs
    std::optional<CLayoutTable> made(list->GetSaveViewTable());
    const auto table = [&]() -> const CLayoutTable& { return *made; };
    // Looks a column up by id among the visible ones only. The result is its place in the table,
    // which differs from its layout index as soon as a column before it is hidden; -1 means it is
    // not shown.
    const auto shownAt = [&](unsigned id) {
        for (size_t n = 0; n < table().GetVisibleColumnCount(); ++n)
            if (table().GetVisibleColumn(n)->id == id)
                return static_cast<long>(n);
        return -1L;
    };
    const size_t shown = table().GetVisibleColumnCount();
    ASSERT_GE(shown, 5u);
    EXPECT_EQ(shownAt(32835), -1);
    ASSERT_GE(shownAt(32839), 0);
    EXPECT_EQ(table().GetVisibleCellText(3, static_cast<size_t>(shownAt(32839))), wxS("Denmark"));
    // The valid places run from 0 to shown - 1, so this asks for one past the end and gets empty
    // text.
    EXPECT_EQ(table().GetVisibleCellText(3, shown), wxString());

    const int face = Column(32838), country = Column(32839);
    // The steps build on each other: each one starts from the columns the last one left, so their
    // order matters. faceAt says only whether Face Value is shown, 0 for yes and -1 for no, and
    // not where it stands.
    const struct
    {
        const char* change;
        std::function<void()> apply;
        size_t expected;
        long faceAt;
    } steps[] = {
        {"hidden by the menu", [&] { list->ShowColumn(face, false); }, shown - 1, -1},
        {"shown again", [&] { list->ShowColumn(face, true); }, shown, 0},
        {"narrowed to nothing and stored", [&] { list->SetColumnWidth(face, 0); list->SaveColumnLayout(); }, shown - 1, -1},
        {"widened and stored", [&] { list->SetColumnWidth(face, 90); list->SaveColumnLayout(); }, shown, 0},
        {"changed in the layout itself", [&] { list->GetLayout().GetColumn(static_cast<size_t>(face)).visible = false; },
         shown - 1, -1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        step.apply();
        // The table is taken anew after each change, because it describes the columns as they were
        // when it was made.
        made.emplace(list->GetSaveViewTable());
        EXPECT_EQ(table().GetVisibleColumnCount(), step.expected);
        // Any place from 0 up is folded to 0 before the comparison, so the check does not depend
        // on which columns stand in front.
        EXPECT_EQ(shownAt(32838) >= 0 ? 0L : -1L, step.faceAt);
        const long at = shownAt(32839);
        ASSERT_GE(at, 0);
        // The addresses are compared: the table points at the layout's own column records and
        // holds no copies of them.
        EXPECT_EQ(table().GetVisibleColumn(static_cast<size_t>(at)), &list->GetLayout().GetColumns()[static_cast<size_t>(country)]);
        EXPECT_EQ(table().GetVisibleCellText(3, static_cast<size_t>(at)), wxS("Denmark"));
    }
}

TEST_F(ListTest, TypeAheadFindsBarcodesFirst)
{
    // All titles begin with "Item", so a search of the titles alone would stop near row 2. Only
    // the barcode can take the selection as far as row 14. The typed letter is small and the
    // barcode's is a capital, so case does not count.
    source.Row(0, 14)->SetBarcode(wxS("I-4711"));
    list->SelectRow(2);
    TypeChar('i');
    // "i" names the barcode of row 14 before any title
    EXPECT_EQ(list->GetFirstSelectedRow(), 14);
    TypeChar('t');
    // "it": no barcode, the titles from the current row on
    EXPECT_EQ(list->GetFirstSelectedRow(), 14);
    // The second letter extends the first to "it". The title search begins with the current row
    // itself and not the one after it, so "Item 15" in row 14 matches at once.
    EXPECT_EQ(list->GetSelectedItem()->GetTitle(), wxS("Item 15"));
}

TEST_F(ListTest, SortingAndDeletingWhileFiltered)
{
    struct Case
    {
        const char* what;
        std::function<bool(const CCatalogItem&)> passes;
        long count;
    };
    const Case cases[] = {
        {"every row", [](const CCatalogItem&) { return true; }, 20},
        {"no row", [](const CCatalogItem&) { return false; }, 0},
        {"Euro rows",
         [](const CCatalogItem& item) {
             // Currency alternates, "Euro" on the odd rows, so 10 of the 20 pass.
             wxString currency;
             return item.GetColumnText(32840, currency) && currency == wxS("Euro");
         },
         10},
    };
    for (const Case& c : cases) {
        list->SetItemCount(list->GetCount()); // back to all rows
        list->SelectRow(7);
        CCatalogItem* selected = list->GetSelectedItem();
        Filter(c.passes);
        EXPECT_TRUE(list->IsFiltered()) << c.what;
        EXPECT_EQ(list->GetCount(), c.count) << c.what;
        EXPECT_EQ(list->GetVirtualCount(), c.count) << c.what;
        // When all rows pass, the selection stays on its item. With a real subset the old row
        // numbers mean nothing any more, and the first row of the subset is selected.
        if (c.count == 20) {
            EXPECT_EQ(list->GetSelectedItem(), selected) << c.what; // nothing changed
        } else if (c.count > 0) {
            EXPECT_EQ(list->GetFirstSelectedRow(), 0) << c.what;
        }
    }

    // sorting while filtered sorts the subset and the whole list alike
    const int price = Column(32842);
    Click(HeaderPoint(price));
    // Prices are compared as numbers because their lengths differ: as text "7" would come after
    // "58". The Euro rows have to come out as 7, 15, 23, 31, 42, 50, 58, 77, 85, 93.
    for (long row = 1; row < list->GetCount(); ++row)
        EXPECT_LE(wxAtoi(Cell(row - 1, 32842)), wxAtoi(Cell(row, 32842)));
    // GetShownItems() is the subset while a filter is on, and GetItems() further down is the whole
    // list. A removed item has to leave both.
    EXPECT_EQ(list->GetShownItems()->GetCount(), 10u);

    // deleting keeps the filter
    CCatalogItem* gone = list->GetItem(3);
    list->RemoveItem(gone);
    EXPECT_TRUE(list->IsFiltered());
    EXPECT_EQ(list->GetCount(), 9);
    EXPECT_EQ(list->IndexOf(gone), -1);
    EXPECT_EQ(list->GetItems()->Find(gone), -1);

    // the filter cleared: every remaining row in the new order
    list->ClearFilter();
    // The filter has to be cleared first, so that GetCount() gives the whole list again. It has 19
    // rows, the twenty less the removed one.
    list->SetItemCount(list->GetCount());
    EXPECT_FALSE(list->IsFiltered());
    ASSERT_EQ(list->GetCount(), 19);
    for (long row = 1; row < list->GetCount(); ++row)
        EXPECT_LE(wxAtoi(Cell(row - 1, 32842)), wxAtoi(Cell(row, 32842)));
}

TEST_F(ListTest, StatusColoursOnOddAndEvenRows)
{
    source.Row(0, 0)->status = wxS("Loaned");
    source.Row(0, 1)->status = wxS("Loaned");
    source.Row(0, 3)->status = wxS("Unheard of");
    list->SetStatusColors(true);
    list->ReloadColors(false);
    // The expected colour comes from the same status table the list uses, so the test holds
    // whatever colour is set for the status.
    const wxColour loaned = ColourFromSetting(static_cast<long>(GetStatusColor(wxS("Loaned"))));
    EXPECT_EQ(list->GetRowColor(1), loaned);
    // Even rows show the status colour with each component cut to nine tenths and rounded down, so
    // 255 becomes 229. Odd rows, such as row 1 above, show it unchanged.
    EXPECT_EQ(list->GetRowColor(0), wxColour(static_cast<unsigned char>(loaned.Red() * 0.9),
                                             static_cast<unsigned char>(loaned.Green() * 0.9),
                                             static_cast<unsigned char>(loaned.Blue() * 0.9)));
    // a status name that only a collectible carries takes its stored colour (white by default);
    // a row without a status the plain alternating colour
    EXPECT_EQ(list->GetRowColor(3), ColourFromSetting(static_cast<long>(GetStatusColor(wxS("Unheard of")))));
    EXPECT_EQ(list->GetRowColor(5), ColourFromSetting(16644858));
    list->SetStatusColors(false);
    // Row 3 still has its status. With status colours off it falls back to the alternating colour
    // that row 5 had.
    EXPECT_EQ(list->GetRowColor(3), ColourFromSetting(16644858));
    EXPECT_EQ(list->GetRowColor(4), ColourFromSetting(16708846));
}

// The colour most of the area's pixels have.
static wxColour MostCommonColour(const wxImage& image, const wxRect& area)
{
    std::map<unsigned long, int> counts;
    for (int y = area.GetTop(); y <= area.GetBottom(); ++y)
        for (int x = area.GetLeft(); x <= area.GetRight(); ++x)
            ++counts[(static_cast<unsigned long>(image.GetRed(x, y)) << 16) | (image.GetGreen(x, y) << 8) |
                     image.GetBlue(x, y)];
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return most == counts.end() ? wxColour()
                                : wxColour((most->first >> 16) & 0xFF, (most->first >> 8) & 0xFF, most->first & 0xFF);
}

TEST_F(ListTest, TheSelectedRowKeepsItsRowColourWhileTheKeysAreElsewhere)
{
    source.Row(0, 1)->status = wxS("Loaned");
    list->SetStatusColors(true);
    list->ReloadColors(true);
    const wxColour loaned = ColourFromSetting(static_cast<long>(GetStatusColor(wxS("Loaned"))));
    ASSERT_EQ(list->GetRowColor(1), loaned);
    // The text box gives the focus somewhere to go inside the same frame. It goes into the sizer
    // below the list, so the list gets lower and the layout has to settle before anything is
    // measured.
    auto* other = new wxTextCtrl(frame, wxID_ANY);
    frame->GetSizer()->Add(other, 0, wxEXPAND);
    frame->Layout();
    PumpUntilSettled([other] { return other->IsShownOnScreen(); });
    wxWindow* body = list->GetBodyWindow();
    const int h = list->GetRowHeight();
    // Beyond the last column there is no row to look at, so the width ends where the columns or
    // the client area end, whichever comes first.
    const int width = std::min(body->GetClientSize().x, list->GetHeader()->GetTotalWidth());
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    // The row's inside, and how many pixels of its top line have the highlight colour (the frame).
    const auto inside = [h, width](long row) { return wxRect(4, static_cast<int>(row) * h + 2, width - 8, h - 4); };
    const auto framed = [h, width, &highlight](const wxImage& shot, long row) {
        int count = 0;
        const int y = static_cast<int>(row) * h;
        for (int x = 0; x < width; ++x)
            count += wxColour(shot.GetRed(x, y), shot.GetGreen(x, y), shot.GetBlue(x, y)) == highlight;
        return count;
    };
    struct Case
    {
        long row;
        const char* colour;
    };
    // an odd row in its status colour, an even and an odd row in the alternating colours
    const Case cases[] = {{1, "Loaned"}, {2, "row colour 2"}, {5, "row colour 1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour);
        // a click on the row: selected, with the keys in the list
        Click(body->ClientToScreen(wxPoint(width / 2, static_cast<int>(c.row) * h + h / 2)));
        // Focus moves through events, so it is awaited before the picture is taken. The fill of
        // the selected row depends on it: highlight colour with focus, its own colour without.
        ASSERT_TRUE(PumpUntil([body] { return wxWindow::FindFocus() == body; }));
        ASSERT_EQ(list->GetFirstSelected(), c.row);
        wxImage shot = CaptureWindow(body, true);
        ASSERT_TRUE(shot.IsOk());
        EXPECT_EQ(MostCommonColour(shot, inside(c.row)), highlight);

        // the keys go to the text box: the row shows its own colour, framed
        Click(other->GetScreenRect().GetPosition() + wxPoint(10, 5));
        ASSERT_TRUE(PumpUntil([other] { return wxWindow::FindFocus() == other; }));
        EXPECT_EQ(list->GetFirstSelected(), c.row);
        shot = CaptureWindow(body, true);
        ASSERT_TRUE(shot.IsOk());
        EXPECT_EQ(MostCommonColour(shot, inside(c.row)), list->GetRowColor(c.row));
        EXPECT_GT(framed(shot, c.row), width * 9 / 10);
        // the row two below is neither highlighted nor framed
        EXPECT_EQ(MostCommonColour(shot, inside(c.row + 2)), list->GetRowColor(c.row + 2));
        EXPECT_EQ(framed(shot, c.row + 2), 0);
    }
    EXPECT_EQ(list->GetRowColor(1), loaned);
    EXPECT_TRUE(SaveScreenshot(CaptureWindow(frame), wxS("list-selected-row-unfocused.png")));
}

TEST_F(ListTest, HintsRebuildKeepTheRowAndResetForStatisticsAndGallery)
{
    list->SelectRow(6);
    const int builds = source.builds;
    // The hint builds the rows anew, which the source counts. The selection is carried over by row
    // number, so row 6 is selected again.
    list->OnDocumentHint(UpdateHint::ItemDeleted);
    EXPECT_EQ(source.builds, builds + 1);
    EXPECT_EQ(list->GetFirstSelectedRow(), 6);

    // These kinds have no list. The list drops its columns and rows and reports no node, and a
    // later hint such as AfterFind must not fill it again.
    for (NodeKind kind : {kNodeStatistics, kNodeGallery}) {
        source.nodeKind = kind;
        list->OnDocumentHint(UpdateHint::NodeChanged);
        EXPECT_EQ(list->GetColumnCount(), 0);
        EXPECT_EQ(list->GetVirtualCount(), 0);
        EXPECT_EQ(list->GetNodeKind(), CCollectionList::kNoNode);
        list->OnDocumentHint(UpdateHint::AfterFind);
        EXPECT_EQ(list->GetColumnCount(), 0);
    }
    // back on the collection the remembered row is selected again
    remembered[0] = 9;
    // Slot 0 was changed while the list showed no node. Row 9 being selected afterwards shows that
    // the list reads the slot on entering the node.
    source.nodeKind = 0;
    list->OnDocumentHint(UpdateHint::NodeChanged);
    EXPECT_EQ(list->GetFirstSelectedRow(), 9);
}

TEST_F(ListTest, DoubleClickEditsTheSelectedRowWithTheShownRows)
{
    list->SelectRow(4);
    list->EnsureVisible(4);
    PumpUntilSettled();
    const wxRect body = list->GetBodyWindow()->GetScreenRect();
    // The row's distance from the top row gives its place in the body, and half a row more hits
    // its middle. With top row 0 and a row height of 20 that is 4 * 20 + 10 = 90 pixels down.
    const wxPoint at(body.x + 60, body.y + (4 - static_cast<int>(list->GetTopRow())) * list->GetRowHeight() +
                                      list->GetRowHeight() / 2);
    wxUIActionSimulator sim;
    sim.MouseMove(at);
    PumpUntilPointerAt(at);
    {
        InputWatch clicked;
        sim.MouseDblClick();
        clicked.WaitForButtonUp();
    }
    ListRow* row = source.Row(0, 4);
    ASSERT_EQ(row->editedWith.size(), 1u);
    // The item gets the list of shown rows itself, compared by address, to move through while
    // editing.
    EXPECT_EQ(row->editedWith[0], list->GetShownItems());
}

TEST_F(ListTest, SelectionEventsAndTheColumnMenu)
{
    std::vector<long> selected;
    list->Bind(wxEVT_LIST_ITEM_SELECTED, [&selected](wxListEvent& e) { selected.push_back(e.GetIndex()); });
    list->SelectRow(3);
    list->SelectRow(3);
    wxKeyEvent down(wxEVT_KEY_DOWN);
    down.m_keyCode = WXK_DOWN;
    list->GetBodyWindow()->GetEventHandler()->ProcessEvent(down);
    // Selecting row 3 a second time changes nothing and sends no event. The Down key then moves to
    // row 4, so two events are expected from three actions.
    EXPECT_EQ(selected, (std::vector<long>{3, 4}));

    // the ids of the columns a menu offers, and which are checked
    auto offered = [this](bool includeIndex, std::vector<unsigned>* checked) {
        wxMenu menu;
        list->BuildColumnMenu(menu, includeIndex);
        std::vector<unsigned> ids;
        for (const wxMenuItem* item : menu.GetMenuItems()) {
            ids.push_back(list->GetColumnIdOfMenuItem(item->GetId()));
            if (checked && item->IsChecked())
                checked->push_back(ids.back());
        }
        return ids;
    };
    auto has = [](const std::vector<unsigned>& ids, unsigned id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    };
    std::vector<unsigned> checked;
    const std::vector<unsigned> all = offered(true, &checked);
    EXPECT_TRUE(has(all, 32835));
    EXPECT_TRUE(has(all, 32866));
    // The checked ids are the visible columns in the menu's order, which is not the header's:
    // Country comes first here and fourth among the shown columns on screen. "#" is offered but
    // not checked.
    EXPECT_EQ(checked, (std::vector<unsigned>{32839, 32836, 32838, 32840, 32851, 32842, 32845}));
    source.prices = false;
    source.root.SetFieldShown(0, false); // a hidden custom field switched off is not offered
    const std::vector<unsigned> some = offered(false, nullptr);
    EXPECT_FALSE(has(some, 32835));
    EXPECT_FALSE(has(some, 32842));
    EXPECT_FALSE(has(some, 32866));
    EXPECT_TRUE(has(some, 32867));
    // An item id that belongs to no column gives 0.
    EXPECT_EQ(list->GetColumnIdOfMenuItem(0), 0u);
}

TEST_F(ListTest, ColumnsWiderThanTheListShowAHorizontalScrollbar)
{
    wxWindow* body = list->GetBodyWindow();
    const int total = list->GetHeader()->GetTotalWidth();
    // What the screen shows below the rows, where the scrollbar lies: the number of pixels dark
    // enough to be its slider.
    auto sliderPixels = [body] {
        const wxImage shot = CaptureWindow(body);
        // ASSERT_TRUE cannot stand here, because it returns without a value and this lambda
        // returns a count.
        EXPECT_TRUE(shot.IsOk());
        int dark = 0;
        // The picture covers the whole window, and rows from the client height down lie outside
        // the client area, where the scrollbar is. The weights 3, 6 and 1 over 10 approximate
        // brightness: white gives 255, a grey of 160 gives 160 and counts as dark.
        for (int y = body->GetClientSize().y; y < shot.GetHeight(); ++y)
            for (int x = 0; x < shot.GetWidth(); ++x)
                dark += (shot.GetRed(x, y) * 3 + shot.GetGreen(x, y) * 6 + shot.GetBlue(x, y)) / 10 < 170;
        return dark;
    };

    frame->SetSize(wxSize(std::max(300, total / 2), 560));
    // The new size reaches the list through events, so the client width is awaited. The picture is
    // meaningful only once the columns no longer fit.
    ASSERT_TRUE(PumpUntil([body, total] { return body->GetClientSize().x < total; }));
    PumpUntilSettled();
    EXPECT_GE(body->GetSize().y - body->GetClientSize().y, 6);
    EXPECT_GT(sliderPixels(), 50);
    EXPECT_TRUE(SaveWindowScreenshot(frame, wxS("list-scrollbar.png")));

    // every column in sight: no scrollbar below the rows
    frame->SetSize(wxSize(std::min(1250, total + 80), 560));
    // Now the client area has to be at least as wide as all columns together. The 80 pixels on top
    // of their width leave room for the frame's borders.
    ASSERT_TRUE(PumpUntil([body, total] { return body->GetClientSize().x >= total; }));
    PumpUntilSettled();
    EXPECT_EQ(sliderPixels(), 0);
}
