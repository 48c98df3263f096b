/*
 * Checks how a list gets its columns, keeps them between views, and fills and searches its rows.
 * BuildColumnSet fills a layout from the collection kind, the node kind and a source of names; a
 * stored state can then be applied to it, or the layout written back to the state. A column has
 * three numbers to keep apart: its id, its index in the layout, which FindColumn looks up and
 * sortColumn holds, and its display position in order. The remaining tests cover moving a header,
 * finding a row by typed text, and the text and image of a row.
 */
#include "listing/ListColumns.h"
#include "listing/ListRows.h"
#include "listing/ListSource.h"
#include "tests/listing/ListTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vr;
using namespace vrtest;

namespace {

using Ids = std::vector<unsigned>;

// The ids in display order.
Ids DisplayOrder(const CListLayout& layout)
{
    // Sorts pointers rather than the columns, so the layout keeps its own order, on which the
    // indexes depend.
    std::vector<const CListColumn*> columns;
    // The loop variable is a reference, so the address taken is that of the column itself and not
    // of a loop copy.
    for (const CListColumn& c : layout.GetColumns())
        columns.push_back(&c);
    std::sort(columns.begin(), columns.end(), [](auto* a, auto* b) { return a->order < b->order; });
    Ids ids;
    for (const CListColumn* c : columns)
        ids.push_back(c->id);
    return ids;
}

// Gives the ids in the order of the layout, not of the display. The expected lists of shown ids
// below therefore begin with 32839 in sets that display 32835 first.
Ids Shown(const CListLayout& layout)
{
    Ids ids;
    for (const CListColumn& c : layout.GetColumns())
        if (c.visible)
            ids.push_back(c.id);
    return ids;
}

// Turns the sort index into an id, which is easier to compare across sets. The result is 0 when
// the layout has no column at that index, as in the empty sets.
unsigned SortId(const CListLayout& layout)
{
    const CListColumn* c = layout.FindColumnAt(layout.sortColumn);
    return c ? c->id : 0;
}

// Starts from a new layout on each call, so no column or sort setting carries over from one set to
// the next.
CListLayout Build(TestListSource& source, uint8_t collectionKind, NodeKind nodeKind)
{
    CListLayout layout;
    BuildColumnSet(layout, collectionKind, nodeKind, source);
    return layout;
}

} // namespace

TEST(ColumnSets, EveryKindsDisplayPositionsAreAPermutation)
{
    TestListSource source;
    source.userFields = {wxS("Grade"), wxS("Mint mark")};
    // Runs through 9 collection kinds and 93 node kinds, 837 sets in all, including combinations
    // that give no columns. An empty set has to pass as a permutation too.
    for (int collection = 0; collection <= 8; ++collection)
        for (int node = 0; node < 93; ++node) {
            const CListLayout layout = Build(source, static_cast<uint8_t>(collection), static_cast<NodeKind>(node));
            // The positions must be 0 to n - 1, each used once. ApplyStoredLayout refuses stored
            // states that break this rule, so a built set has to keep it.
            EXPECT_TRUE(IsOrderPermutation(layout.GetOrderArray())) << "collection " << collection << " node " << node;
            for (const CListColumn& c : layout.GetColumns()) {
                EXPECT_LE(c.minWidth, c.width) << c.id;
                EXPECT_GE(c.maxWidth, c.width) << c.id;
            }
        }
}

TEST(ColumnSets, CollectionKindSetsInDisplayOrder)
{
    struct Case
    {
        // The display order is compared just for its first columns; the count then checks the
        // length of the whole set.
        uint8_t kind;
        Ids firstInOrder;
        Ids shown;
        size_t count;
    };
    // Kind 6 is left to the next test, which compares it with kind 5. Set 0 has 29 columns here
    // with two user fields, the same number the refresh test below finds without them.
    const Case cases[] = {
        {0, {32835, 32836, 32838, 32840, 32839, 32851, 32841},
         {32839, 32836, 32838, 32840, 32851, 32842, 32845}, 29},
        {1, {32835, 32836, 32838, 32840, 32839, 32851, 32841, 32871, 32872, 32873, 32852, 32843, 32885},
         {32839, 32836, 32838, 32840, 32851, 32842, 32845}, 29},
        {2, {32835, 32836, 32837, 32848, 32839, 32851}, {32839, 32836, 32837, 32848, 32851, 32842, 32845}, 22},
        {3, {32835, 32836, 32837, 32838, 32840, 32839, 32851},
         {32839, 32836, 32837, 32838, 32840, 32851, 32842, 32845}, 25},
        {4, {32835, 32836, 32837, 32848, 32839, 32851}, {32839, 32836, 32837, 32848, 32851, 32842, 32845}, 22},
        {5, {32835, 32836, 32837, 32851, 32841, 32839, 32843}, {32839, 32836, 32837, 32851, 32842, 32845}, 21},
        {7, {32835, 32836, 32837, 32851, 32841, 32839, 32843, 32873},
         {32839, 32836, 32837, 32851, 32873, 32842, 32845}, 22},
        {8, {32835, 32836, 32841, 32843}, {32836, 32842, 32845, 32100, 32101}, 15},
    };
    TestListSource source;
    source.userFields = {wxS("Grade"), wxS("Mint mark")};
    for (const Case& c : cases) {
        const CListLayout layout = Build(source, c.kind, 0);
        const Ids order = DisplayOrder(layout);
        // Must hold before the slice below, which would otherwise run past the end of the list.
        ASSERT_GE(order.size(), c.firstInOrder.size());
        EXPECT_EQ(Ids(order.begin(), order.begin() + static_cast<long>(c.firstInOrder.size())), c.firstInOrder)
            << "kind " << int(c.kind);
        EXPECT_EQ(Shown(layout), c.shown) << "kind " << int(c.kind);
        EXPECT_EQ(layout.GetColumnCount(), c.count) << "kind " << int(c.kind);
        // no sort column of their own: the arrow stands on "#"
        EXPECT_EQ(SortId(layout), 32835u);
        EXPECT_TRUE(layout.ascending);
    }
}

TEST(ColumnSets, MovieIsTheDiscSetWithCustomFieldsAt14To18)
{
    TestListSource source;
    source.root.SetField(2, wxS("Label"));
    const CListLayout disc = Build(source, 5, 0);
    const CListLayout movie = Build(source, 6, 0);
    // Stops the test on different lengths, since the loop reads both sets with one index.
    ASSERT_EQ(disc.GetColumnCount(), movie.GetColumnCount());
    for (size_t i = 0; i < disc.GetColumnCount(); ++i) {
        EXPECT_EQ(disc.GetColumns()[i].id, movie.GetColumns()[i].id);
        EXPECT_EQ(disc.GetColumns()[i].order, movie.GetColumns()[i].order);
    }
    // The five custom field columns have the ids 32866 to 32870 and stand at positions 14 to 18.
    // They start hidden and 100 pixels wide.
    for (int i = 0; i < 5; ++i) {
        // FindColumn turns the id into an index and FindColumnAt the index into a pointer, which
        // is null for a column the set lacks.
        const CListColumn* c = movie.FindColumnAt(movie.FindColumn(32866 + static_cast<unsigned>(i)));
        ASSERT_TRUE(c);
        EXPECT_EQ(c->order, 14 + i);
        EXPECT_FALSE(c->visible);
        EXPECT_EQ(c->width, 100);
    }
    // Field numbers count from 0, so the name set as field 2 is the title of the third custom
    // column, 32868.
    EXPECT_EQ(movie.FindColumnAt(movie.FindColumn(32866 + 2))->title, wxS("Label"));
    // Follows the custom block without a gap: 14 + 5 = 19.
    EXPECT_EQ(movie.FindColumnAt(movie.FindColumn(32844))->order, 19);
    EXPECT_EQ(movie.FindColumnAt(movie.FindColumn(32980))->order, 20);
}

TEST(ColumnSets, NodeKindSets)
{
    struct Case
    {
        NodeKind node;
        Ids ids;  // insertion order
        Ids shown;
        unsigned sortId;
    };
    // The first column is the key of the set and in most rows also the sort column; nodes 3, 20,
    // 38 and 39 sort by 32835 instead. Nodes with the same ids can still show different ones: node
    // 1 shows 32844 where node 9 shows 32850. An empty set has no sort column, written as 0.
    const Case cases[] = {
        {1, {32840, 32835, 32849, 32850, 32866, 32867, 32868, 32869, 32870, 32844}, {32840, 32835, 32849, 32844}, 32840},
        {9, {32840, 32835, 32849, 32850, 32866, 32867, 32868, 32869, 32870, 32844}, {32840, 32835, 32849, 32850}, 32840},
        {2, {32839, 32835, 32857, 32849, 32850, 32864, 32866, 32867, 32868, 32869, 32870, 32844},
         {32839, 32835, 32857, 32849, 32864, 32844}, 32839},
        {33, {32839, 32835, 32857, 32849, 32850, 32864, 32866, 32867, 32868, 32869, 32870, 32844},
         {32839, 32835, 32849, 32850}, 32839},
        {3, {32841, 32835, 32853, 32849, 32850, 32866, 32867, 32868, 32869, 32870, 32844},
         {32841, 32835, 32853, 32849, 32844}, 32835},
        {28, {32905, 32835, 32875, 32864, 32839, 32876, 32877, 32878, 32879, 32880, 32865, 32849, 32866, 32867, 32868,
              32869, 32870, 32844},
         {32905, 32835, 32864, 32839, 32849, 32844}, 32905},
        {20, {32837, 32863, 32835, 32844}, {32837, 32863, 32835, 32844}, 32835},
        {14, {32846, 32835, 32849, 32850, 32842, 32874, 32862}, {32846, 32835, 32849, 32850}, 32846},
        {25, {32873, 32835, 32849, 32850, 32842, 32874, 32862, 32981}, {32873, 32835, 32849, 32850}, 32873},
        {37, {32102, 32835, 32849, 32850, 32842, 32874, 32862}, {32102, 32835, 32849, 32850}, 32102},
        {30, {32837, 32835, 32849, 32850, 32842, 32874}, {32837, 32835, 32849, 32850}, 32837},
        {13, {32851, 32835, 32849, 32850, 32862}, {32851, 32835, 32849, 32850, 32862}, 32851},
        {38, {32851, 32835, 32887, 32850, 32862}, {32851, 32835, 32887, 32850, 32862}, 32835},
        {39, {32851, 32835, 32888, 32850, 32862}, {32851, 32835, 32888, 32850, 32862}, 32835},
        {8, {32838, 32835, 32849, 32850, 32842, 32874}, {32838, 32835, 32849, 32850}, 32838},
        {10, {32856, 32835, 32849, 32850, 32862, 32842, 32874}, {32856, 32835, 32849, 32850, 32862}, 32856},
        {42, {32842, 32835, 32849, 32850}, {32842, 32835, 32849, 32850}, 32842},
        {41, {32851, 32835, 32842, 32874, 32849}, {32851, 32835, 32842, 32874, 32849}, 32851},
        {4, {}, {}, 0},
        {23, {}, {}, 0},
        {50, {}, {}, 0}, // a container the collection does not have
    };
    TestListSource source;
    source.statisticsField = 2;
    for (const Case& c : cases) {
        const CListLayout layout = Build(source, 0, c.node);
        Ids ids;
        // Reads the ids straight from the layout, because the table lists them in insertion order
        // and not by display position.
        for (const CListColumn& col : layout.GetColumns())
            ids.push_back(col.id);
        EXPECT_EQ(ids, c.ids) << "node " << int(c.node);
        EXPECT_EQ(Shown(layout), c.shown) << "node " << int(c.node);
        EXPECT_EQ(SortId(layout), c.sortId) << "node " << int(c.node);
    }
}

TEST(ColumnSets, WidthsLimitsTitlesAndTheWideKey)
{
    TestListSource source;
    // The reference lists are indexed by item type less 2. Naming field 0 of the currency list has
    // to title the first custom column of the currency set.
    source.references[kItemCurrency - 2]->SetField(0, wxS("Issuer"));
    const CListLayout currencies = Build(source, 0, 1);
    const CListColumn& key = currencies.GetColumns()[0];
    EXPECT_EQ(key.title, wxS("Currency"));
    EXPECT_EQ(key.width, 200);  // doubled
    // Just the starting width is doubled. The limits are the 50 and 500 that a custom column with
    // the normal width of 100 has as well.
    EXPECT_EQ(key.minWidth, 50);
    EXPECT_EQ(key.maxWidth, 500);
    EXPECT_EQ(key.format, kColumnFormatLeft);
    // The third column of the set, 32849, takes its title from what the collection holds, and is
    // aligned right.
    const CListColumn& usage = currencies.GetColumns()[2];
    EXPECT_EQ(usage.title, wxS("Coins"));
    EXPECT_EQ(usage.format, kColumnFormatRight);
    EXPECT_EQ(currencies.GetColumns()[4].title, wxS("Issuer"));  // custom field 1 of the currency list
    EXPECT_EQ(currencies.GetColumns()[4].order, 4);

    // the comments column's table maximum (1200) holds; 240-pixel user-field keys
    const CListLayout byField = Build(source, 0, 37);
    EXPECT_EQ(byField.GetColumns()[0].width, 240);
    EXPECT_EQ(Build(source, 0, 0).FindColumnAt(Build(source, 0, 0).FindColumn(32844))->maxWidth, 1200);
}

TEST(ColumnSets, CustomFieldColumnsRefreshedWithoutAppending)
{
    TestListSource source;
    CListLayout layout = Build(source, 0, 0);
    // The second custom field column, 32866 + 1, which belongs to field 1 named below. The index
    // is an int and has to be cast for GetColumn.
    const int i = layout.FindColumn(32867);
    // Width and visibility are both changed first, to tell what a refresh resets from what it
    // keeps: the width returns to 100, while the column stays visible.
    layout.GetColumn(static_cast<size_t>(i)).width = 260;
    layout.GetColumn(static_cast<size_t>(i)).visible = true;
    source.root.SetField(1, wxS("Provenance"));
    UpdateCustomFieldColumns(layout, false, 0, source);
    const CListColumn& c = layout.GetColumns()[static_cast<size_t>(i)];
    EXPECT_EQ(c.title, wxS("Provenance"));
    EXPECT_EQ(c.width, 100);
    EXPECT_EQ(c.minWidth, 50);
    EXPECT_EQ(c.maxWidth, 500);
    EXPECT_TRUE(c.visible);
    // The custom columns are already in the set, so the refresh changes them in place and the
    // number of columns stays the same.
    EXPECT_EQ(layout.GetColumnCount(), 29u);
}

TEST(ColumnLayouts, StoredLayoutIsTakenOnlyWhenItFitsTheSet)
{
    struct Case
    {
        const char* what;
        std::vector<CColumnState> stored;
        int32_t storedSort;
        bool applied;
        int expectSort;
    };
    // the currency set has ten columns
    std::vector<CColumnState> good;
    // Widths 70 to 79 with the positions reversed, 9 down to 0. It is a valid permutation, and
    // different enough from the defaults to show whether it was taken.
    for (int i = 0; i < 10; ++i)
        good.push_back({70 + i, 9 - i, true});
    std::vector<CColumnState> shortOne(good.begin(), good.end() - 1);
    std::vector<CColumnState> longer = good;
    // Positions 0 to 10 are a valid permutation in themselves, so it is the length alone that
    // makes this record unfit for ten columns.
    longer.push_back({50, 10, true});
    std::vector<CColumnState> repeated = good;
    // Position 5 now occurs twice and position 6 is missing, while the length still fits.
    repeated[3].order = repeated[4].order;
    std::vector<CColumnState> outOfRange = good;
    // Ten columns have the positions 0 to 9, so 10 is the first one outside.
    outOfRange[0].order = 10;
    // A sort column that does not fit does not spoil the rest: with 10 stored, widths and
    // positions are taken and the sort stays at 0. The value -1 is valid and means no sort column.
    // If the columns themselves do not fit, nothing is taken, not even the valid sort column 3.
    const Case cases[] = {
        {"fits", good, 3, true, 3},
        {"fits, no sort", good, -1, true, -1},
        {"fits, sort column beyond the set", good, 10, true, 0},
        {"one column fewer", shortOne, 3, false, 0},
        {"one column more", longer, 3, false, 0},
        {"a position twice", repeated, 3, false, 0},
        {"a position beyond the set", outOfRange, 3, false, 0},
        {"nothing stored", {}, 3, false, 0},
    };
    TestListSource source;
    for (const Case& c : cases) {
        CListLayout layout = Build(source, 0, 1);
        // Kept before the call, to prove that a refused record leaves the layout as it was.
        const std::vector<CColumnState> defaults = layout.GetStates();
        CNodeViewState state;
        state.GetColumns().SetCount(c.stored.size());
        for (size_t i = 0; i < c.stored.size(); ++i)
            state.GetColumns()[i] = c.stored[i];
        state.SetSortColumn(c.storedSort);
        // The opposite of the default, so the check below can tell whether the direction was
        // taken. It goes together with the sort column: for a stored -1 it is taken, for 10 it is
        // not.
        state.SetAscending(false);
        EXPECT_EQ(ApplyStoredLayout(layout, state), c.applied) << c.what;
        EXPECT_EQ(layout.GetStates(), c.applied ? c.stored : defaults) << c.what;
        EXPECT_EQ(layout.sortColumn, c.expectSort) << c.what;
        EXPECT_EQ(layout.ascending, !(c.applied && c.storedSort <= 9)) << c.what;
    }
}

TEST(ColumnLayouts, StoringReportsChangesAndResizesTheRecord)
{
    TestListSource source;
    CListLayout layout = Build(source, 0, 1);
    CNodeViewState state;
    // The new record holds no columns yet, so storing has to size it first and counts as a change.
    EXPECT_TRUE(StoreLayout(layout, state));
    EXPECT_EQ(state.GetColumns().GetCount(), layout.GetColumnCount());
    EXPECT_EQ(state.GetColumns().GetStates(), layout.GetStates());
    EXPECT_EQ(state.GetSortColumn(), 0);
    EXPECT_FALSE(StoreLayout(layout, state));  // nothing new

    // One difference at a time: first a width, then the sort direction. Each has to be reported by
    // itself.
    layout.GetColumn(0).width = 180;
    EXPECT_TRUE(StoreLayout(layout, state));
    EXPECT_EQ(state.GetColumns()[0].width, 180);
    layout.ascending = false;
    EXPECT_TRUE(StoreLayout(layout, state));
    EXPECT_FALSE(state.IsAscending());

    // a record of another length takes the set's length
    state.GetColumns().SetCount(3);
    EXPECT_TRUE(StoreLayout(layout, state));
    EXPECT_EQ(state.GetColumns().GetCount(), 10u);
}

TEST(HeaderOrder, DropFormula)
{
    // The order lists the columns by position. The header at position from moves to the gap to,
    // counted before the header is taken out.
    struct Case
    {
        std::vector<int> order;
        int from, to;
        std::vector<int> expected;
    };
    // Gap 3 lies before the fourth header, so moving 0 there gives 1, 2, 0, 3, 4. The gap behind
    // the last header is valid, here 5 of 5, but the position from must be an existing one. In the
    // row that starts with 4, 2, position 1 holds column 2, which shows that from is a position
    // and not a column number. Numbers out of range return the order unchanged.
    const Case cases[] = {
        {{0, 1, 2, 3, 4}, 0, 3, {1, 2, 0, 3, 4}},  // O[1], O[2], O[0], O[3], O[4]
        {{0, 1, 2, 3, 4}, 0, 5, {1, 2, 3, 4, 0}},
        {{0, 1, 2, 3, 4}, 4, 0, {4, 0, 1, 2, 3}},
        {{0, 1, 2, 3, 4}, 3, 1, {0, 3, 1, 2, 4}},
        {{0, 1, 2, 3, 4}, 2, 2, {0, 1, 2, 3, 4}},  // its own place, left side
        {{0, 1, 2, 3, 4}, 2, 3, {0, 1, 2, 3, 4}},  // its own place, right side
        {{4, 2, 0, 1, 3}, 1, 4, {4, 0, 1, 2, 3}},
        {{0, 1}, 1, 0, {1, 0}},
        {{0, 1, 2}, 3, 0, {0, 1, 2}},              // no such column
        {{0, 1, 2}, 0, 4, {0, 1, 2}},              // no such position
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComputeDropOrder(c.order, c.from, c.to), c.expected) << c.from << " -> " << c.to;
}

TEST(TypeAhead, BarcodeFirstThenTitlesFromTheStartRow)
{
    std::vector<std::unique_ptr<ListRow>> rows;
    for (const wxChar* title : {wxS("Alpha"), wxS("Beta"), wxS("alpine"), wxS("Gamma"), wxS("Élan")})
        rows.push_back(std::make_unique<ListRow>(title));
    // Both barcodes stand on rows whose titles do not match the typed texts, so a hit by barcode
    // can be told from one by title.
    rows[3]->SetBarcode(wxS("4006381333931"));
    rows[1]->SetBarcode(wxS("AL-77"));
    // The search gets at the rows through this function and a count. It captures the vector by
    // reference, so the vector has to outlive it.
    auto at = [&rows](size_t i) -> const CCatalogItem* { return rows[i].get(); };

    struct Case
    {
        const wxChar* text;
        long start;
        long expected;
    };
    // A match is a beginning of the text with case ignored. Barcodes are tried first over the
    // whole list: "al" from row 2 finds row 1 by its barcode, although row 2 itself is "alpine".
    // Titles are then tried from the start row and round the end: "ALPI" from row 3 passes 3, 4, 0
    // and 1 before it finds 2. Empty text finds nothing.
    const Case cases[] = {
        {wxS("4006"), 4, 3},    // a barcode wins whatever the current row
        {wxS("al"), 2, 1},      // barcode "AL-77" before the titles
        {wxS("alph"), 0, 0},
        {wxS("alp"), 1, 2},     // titles from the start row: "alpine"
        {wxS("ALPI"), 3, 2},    // round past the end
        {wxS("gam"), 99, 3},    // a start beyond the rows starts at 0
        {wxS("élan"), 0, 4},    // case ignored beyond ASCII
        {wxS("zeta"), 0, -1},
        {wxS(""), 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindTypeAheadRow(c.text, c.start, rows.size(), at), c.expected) << c.text;
    // Without a function to fetch the rows there is no result, even for a text that would match
    // row 0.
    EXPECT_EQ(FindTypeAheadRow(wxS("alpha"), 0, rows.size(), nullptr), -1);
    // a row without an object ends the title search there
    auto holed = [&rows](size_t i) -> const CCatalogItem* { return i == 2 ? nullptr : rows[i].get(); };
    // The result is the index of the row without an object, 2, and not -1; "Gamma" in row 3 is not
    // reached.
    EXPECT_EQ(FindTypeAheadRow(wxS("gam"), 1, rows.size(), holed), 2);
}

TEST(CellTexts, SearchResultsIndexColumnsHiddenColumnsAndImportRows)
{
    TestListSource source;
    ListRow coin(wxS("Thaler"));
    coin.SetBarcode(wxString());
    coin.image = 12;
    ListRow country(wxS("Peru"), kItemCountry);
    ListRow contact(wxS("Ann"), kItemContact);
    ListRow stats(wxS("1990"), kItemStatistics);

    // In search results the first three columns are the title, the name of the item's type and the
    // row number. The type name is empty for items without one, such as statistics.
    const CListLayout results = Build(source, 0, kNodeSearchResults);
    EXPECT_EQ(GetRowCellText(coin, 4, 0, results, kNodeSearchResults, &source), wxS("Thaler"));
    EXPECT_EQ(GetRowCellText(coin, 4, 1, results, kNodeSearchResults, &source), wxS("Coin"));
    EXPECT_EQ(GetRowCellText(country, 4, 1, results, kNodeSearchResults, &source), wxS("Country"));
    EXPECT_EQ(GetRowCellText(contact, 4, 1, results, kNodeSearchResults, &source), wxS("Contact"));
    EXPECT_EQ(GetRowCellText(stats, 4, 1, results, kNodeSearchResults, &source), wxString());
    // Rows are numbered from 0 inside and from 1 on the screen, so row 4 shows "5".
    EXPECT_EQ(GetRowCellText(coin, 4, 2, results, kNodeSearchResults, &source), wxS("5"));
    // In search results the image follows the type of the item, with -1 for none. Elsewhere, as in
    // the last of these checks, it is the item's own image, 12.
    EXPECT_EQ(GetRowImage(coin, kNodeSearchResults), 7);
    EXPECT_EQ(GetRowImage(country, kNodeSearchResults), 2);
    EXPECT_EQ(GetRowImage(stats, kNodeSearchResults), -1);
    EXPECT_EQ(GetRowImage(coin, 0), 12);

    CListLayout coins = Build(source, 0, 0);
    coin.cells[32839] = wxS("Austria");
    coin.cells[32841] = wxS("XF");
    // The row number column is hidden in this set, and hidden columns give no text, so it has to
    // be made visible before its text can be checked.
    const int hash = coins.FindColumn(32835);
    coins.GetColumn(static_cast<size_t>(hash)).visible = true;
    EXPECT_EQ(GetRowCellText(coin, 9, hash, coins, 0, &source), wxS("10"));
    EXPECT_EQ(GetRowCellText(coin, 9, coins.FindColumn(32839), coins, 0, &source), wxS("Austria"));
    // The item does have a value for this column, "XF"; the text is empty because the column is
    // hidden.
    EXPECT_EQ(GetRowCellText(coin, 9, coins.FindColumn(32841), coins, 0, &source), wxString());  // hidden
    EXPECT_EQ(GetRowCellText(coin, 9, coins.FindColumn(32851), coins, 0, &source), wxString());  // no value
    // An index beyond the columns gives an empty text, just like a column without a value.
    EXPECT_EQ(GetRowCellText(coin, 9, 99, coins, 0, &source), wxString());

    ListRow imported(wxS("row"), kItemImportRow);
    // For an import row the column index picks the value: index 2 reads the cell kept under 31002,
    // although the layout passed in is that of the coins.
    imported.cells[31002] = wxS("third value");
    EXPECT_EQ(GetRowCellText(imported, 0, 2, coins, 0, &source), wxS("third value"));
}
