// The statistics rows as the list, the information bar and the HTML view see them: cell texts,
// comparisons, icons, summary lines and property pairs, and which columns each row class
// answers for each grouping.
#include "tests/model/GroupingTestSupport.h"

#include "listing/NodeKinds.h"
#include "listing/NodeRows.h"
#include "listing/StatsItems.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

using namespace vr;

namespace {

// The text starts as "untouched", so a column that claims to answer but writes nothing shows up in
// the comparison. EXPECT_TRUE is used because ASSERT_TRUE cannot return from a function that has a
// result.
wxString Cell(const CCatalogItem& item, unsigned column)
{
    wxString text = wxS("untouched");
    EXPECT_TRUE(item.GetColumnText(column, text)) << column;
    return text;
}

// "Gold": 3 collectibles, 37.5 %, running total 7, prices 12.5, no catalogue value, 2.25 g.
std::unique_ptr<CStatsWeightItem> GoldRow(NodeKind kind = kNodeByMaterial)
{
    auto row = std::make_unique<CStatsWeightItem>(kind);
    row->SetTitleText(wxS("Gold"));
    row->SetCount(3);
    row->SetPercent(37.5f);
    row->SetRunningTotal(7);
    // This number appears in none of the expected cells or lines, so a column that printed the
    // group value in place of the title would fail.
    row->SetGroupValue(1900);
    row->SetSums(12.5f, 0.0f);
    row->SetWeight(2.25);
    return row;
}

TEST(StatsItems, CellTexts)
{
    // The row has a catalogue sum of 0, and column 32874 must show it as an empty text, not as an
    // amount or as the title. Columns the row has no value for answer with the title.
    const auto row = GoldRow();
    struct Case
    {
        unsigned column;
        const char* text;
    };
    const Case cases[] = {
        {32837, "Gold"},    {32849, "3"},  {32887, "3"},      {32888, "3"},    {32850, "37.50 %"},
        {32862, "7"},       {32842, "$ 12.50"}, {32874, ""},  {32981, "2.25"},
        // user fields show the group's title
        {32100, "Gold"},    {32105, "Gold"}, {32600, "Gold"},
        // the root's columns, and the title where the root has nothing
        {32844, ""},        {32865, ""},   {32866, ""},       {32838, "Gold"}, {32851, "Gold"},
        {32601, "Gold"},    {32835, "Gold"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Cell(*row, c.column), wxString::FromUTF8(c.text)) << c.column;

    // nothing counted: empty count and total, still a share
    CStatsItemBase empty(kNodeByYear);
    EXPECT_EQ(Cell(empty, 32849), wxS(""));
    EXPECT_EQ(Cell(empty, 32862), wxS(""));
    EXPECT_EQ(Cell(empty, 32850), wxS("0 %"));
}

TEST(StatsItems, ObjectQuestions)
{
    const auto row = GoldRow();
    EXPECT_EQ(row->GetKind(), kItemStatistics);
    EXPECT_FALSE(row->IsNotStatsItem());
    // The usage count is the number of collectibles counted in the row, not the running total of
    // 7.
    EXPECT_EQ(row->GetUsageCount(), 3);
    EXPECT_EQ(row->GetDisplayTitle(), wxS("Gold"));
    EXPECT_FALSE(row->CanHaveImages());
    EXPECT_EQ(row->GetContinent(), kNoContinent);
    // A statistics row has nothing to edit, so the call must report false even without a parent
    // window.
    EXPECT_FALSE(row->Edit(true, true, true, true, nullptr));
}

TEST(StatsItems, Comparisons)
{
    CStatsItemBase a(kNodeByPrice), b(kNodeByPrice);
    a.SetTitleText(wxS("apple"));
    b.SetTitleText(wxS("Box"));
    // As numbers 2.5 comes before 10, while as texts "10" would come before "2.5", so the expected
    // -1 shows a numeric comparison.
    a.SetGroupValue(2.5);
    b.SetGroupValue(10.0);
    a.SetCount(4);
    b.SetCount(4);
    // The running totals go against the group values, so the 1 expected for column 32862 cannot
    // come from the group value.
    a.SetRunningTotal(9);
    b.SetRunningTotal(5);
    struct Case
    {
        unsigned column;
        int expected;
    };
    const Case cases[] = {
        // group values
        {32838, -1}, {32842, -1}, {32851, -1}, {32856, -1}, {32874, -1},
        // counts
        {32849, 0}, {32850, 0},
        {32862, 1},
        // titles exactly: capitals before small letters, whatever the list asks
        {32837, 1}, {32847, 1}, {32100, 1},
    };
    for (const Case& c : cases) {
        // The second call swaps the rows and also flips the last argument. The result must simply
        // change its sign, which shows that the order is symmetric and that the flag has no
        // influence, not even on titles: "apple" stays after "Box".
        EXPECT_EQ(a.CompareColumn(b, c.column, false), c.expected) << c.column;
        EXPECT_EQ(b.CompareColumn(a, c.column, true), -c.expected) << c.column;
    }

    // rows with sums compare the sums in the price columns
    CStatsWeightItem x(kNodeByMaterial), y(kNodeByMaterial);
    // The group values put x first, but its price sum (5 against 3) and weight (1.5 against 1.25)
    // put it last. Each expected 1 therefore proves that the column compares its own figure.
    x.SetGroupValue(1.0);
    y.SetGroupValue(2.0);
    x.SetSums(5.0f, 1.0f);
    // Equal catalogue sums must give 0; falling back to the group values would give -1.
    y.SetSums(3.0f, 1.0f);
    x.SetWeight(1.5);
    y.SetWeight(1.25);
    EXPECT_EQ(x.CompareColumn(y, 32842, false), 1);
    EXPECT_EQ(x.CompareColumn(y, 32874, false), 0);
    EXPECT_EQ(x.CompareColumn(y, 32981, false), 1);
    EXPECT_EQ(x.CompareColumn(y, 32838, false), -1);
    // a row without sums against one with them: the group values
    CStatsItemBase base(kNodeByPrice);
    // 1.5 lies between x's group value of 1 and its price sum of 5. Comparing the group values
    // gives -1, while using x's sum would give 1.
    base.SetGroupValue(1.5);
    EXPECT_EQ(x.CompareColumn(base, 32842, false), -1);
}

TEST(StatsItems, IconsByNodeKind)
{
    struct Case
    {
        NodeKind kind;
        int base;
        int withSums;
    };
    // The icon follows from the node kind, and in this table the class matters only for
    // kNodeSpendPerYear: 3 for the plain row, 12 for rows with sums. Kinds without an icon of
    // their own get 3.
    const Case cases[] = {
        {kNodeByYear, 12, 12},    {kNodeByCentury, 12, 12},    {kNodeByIncomeYear, 12, 12},
        {kNodeNewCountries, 12, 12}, {kNodeNewCurrencies, 12, 12}, {kNodeByStorage, 13, 13},
        {kNodeByDonator, 11, 11}, {kNodeByMaterial, 14, 14},   {kNodeByContinent, 2, 2},
        {kNodeSpendPerYear, 3, 12}, {kNodeByFaceValue, 3, 3},  {kNodeByPrice, 3, 3},
        {kNodeByField, 3, 3},     {kNodeByMint, 3, 3},
    };
    for (const Case& c : cases) {
        // The rows are temporaries with nothing but a kind, so the icon cannot depend on a title,
        // count or sum.
        EXPECT_EQ(CStatsItemBase(c.kind).GetImageIndex(), c.base) << int(c.kind);
        EXPECT_EQ(CStatsItem(c.kind).GetImageIndex(), c.withSums) << int(c.kind);
        EXPECT_EQ(CStatsWeightItem(c.kind).GetImageIndex(), c.withSums) << int(c.kind);
    }
}

TEST(StatsItems, SummaryLines)
{
    // The second argument limits the number of lines: 10 lets all four through, while 3 cuts off
    // the weight. The catalogue sum of 0 takes up no line.
    const auto row = GoldRow();
    CStringArray lines;
    // no document: the default noun
    row->GetSummaryLines(lines, 10);
    EXPECT_EQ(lines, (CStringArray{wxS("Gold"), wxS("Collectibles: 3"), wxS("Price: $ 12.50"),
                                   wxS("Weight: 2.25")}));

    vrtest::StatsCollection doc;
    // With a document set, the count line uses that collection's noun, so "Collectibles" becomes
    // "Coins".
    row->SetCollection(&doc);
    lines.clear();
    row->GetSummaryLines(lines, 3);
    EXPECT_EQ(lines, (CStringArray{wxS("Gold"), wxS("Coins: 3"), wxS("Price: $ 12.50")}));

    // This grouping counts countries rather than collectibles, so its count line has its own label
    // and needs no document for it.
    CStatsItemBase newCountries(kNodeNewCountries);
    newCountries.SetTitleText(wxS("2001"));
    newCountries.SetCount(2);
    lines.clear();
    newCountries.GetSummaryLines(lines, 3);
    EXPECT_EQ(lines, (CStringArray{wxS("2001"), wxS("New countries: 2")}));

    CStatsItem spend(kNodeSpendPerYear);
    spend.SetTitleText(wxS("2003"));
    // Neither a count nor a price sum is set, so both lines drop out and the catalogue line
    // follows the title directly. A whole amount is written without decimals, "$ 4".
    spend.SetSums(0.0f, 4.0f);
    lines.clear();
    spend.GetSummaryLines(lines, 3);
    EXPECT_EQ(lines, (CStringArray{wxS("2003"), wxS("Catalog Price: $ 4")}));
}

TEST(StatsItems, PropertyPairs)
{
    vrtest::StatsCollection doc;
    const auto row = GoldRow();
    row->SetCollection(&doc);
    CStringArray names, values;
    // With false, pairs without a value are skipped, here the catalogue sum of 0. Names and values
    // stay parallel, so a skipped pair must be missing from both arrays.
    row->GetPropertyPairs(names, values, false);
    EXPECT_EQ(names, (CStringArray{wxS("Title"), wxS("Coins"), wxS("Total"), wxS("Price"), wxS("Weight")}));
    EXPECT_EQ(values, (CStringArray{wxS("Gold"), wxS("3"), wxS("7"), wxS("$ 12.50"), wxS("2.25")}));

    // shown empty: the root's pairs and the empty sums too
    names.clear();
    values.clear();
    // This row class has sums but no weight, so even when empty pairs are asked for, no "Weight"
    // may appear.
    CStatsItem empty(kNodeNewCurrencies);
    empty.SetCollection(&doc);
    empty.GetPropertyPairs(names, values, true);
    EXPECT_EQ(names, (CStringArray{wxS("Title"), wxS("Comments"), wxS("Barcode"), wxS("URL"), wxS("New currencies"),
                                   wxS("Total"), wxS("Price"), wxS("Catalog Price")}));
    for (const wxString& v : values)
        EXPECT_TRUE(v.empty());
}

// Which row class each grouping makes, and so which columns carry values: the price sums only
// where rows have sums, the weight only for coins by material.
TEST(StatsItems, ColumnsOfEachGrouping)
{
    std::vector<std::unique_ptr<vrtest::StatsCollectible>> items;
    CItemList statistics;
    // Two equal collectibles make the sums predictable: the price is 2 + 2 = 4 and the weight 3 +
    // 3 = 6. One collectible alone could not tell a sum from a single value.
    for (int i = 0; i < 2; ++i) {
        items.push_back(std::make_unique<vrtest::StatsCollectible>());
        items.back()->Year(1950).Income(2010);
        items.back()->price = 2.0f;
        items.back()->weight = 3.0f;
        items.back()->storage = wxS("Box");
        items.back()->texts[kNodeByMaterial] = wxS("Gold");
        statistics.Add(items.back().get());
    }
    enum RowClass { Base, Sums, Weight };
    struct Case
    {
        NodeKind kind;
        uint8_t collection;
        RowClass rowClass;
    };
    const Case cases[] = {
        {kNodeByYear, 0, Sums},         {kNodeByCentury, 0, Sums},     {kNodeByFaceValue, 0, Sums},
        {kNodeByContinent, 0, Sums},    {kNodeSpendPerYear, 0, Sums},  {kNodeByStorage, 0, Sums},
        {kNodeByField, 8, Sums},        {kNodeByMaterial, 0, Weight},  {kNodeByMaterial, 3, Sums},
        {kNodeByIncomeYear, 0, Base},   {kNodeNewCountries, 0, Base},  {kNodeNewCurrencies, 0, Base},
        {kNodeByPrice, 0, Base},        {kNodeByCatalogValue, 0, Base},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "node kind " << int(c.kind));
        CNodeRowSources sources;
        sources.statistics = &statistics;
        sources.collectionKind = c.collection;
        const std::unique_ptr<CItemList> list(BuildStatisticsRows(sources, c.kind));
        // Has to stop the test here, since the next statement dereferences the list.
        ASSERT_NE(list, nullptr);
        const CCatalogItem& row = *list->GetAt(list->GetCount() - 1);
        // On a reference to a polymorphic object typeid gives the exact class. A dynamic_cast
        // would not do, because a CStatsWeightItem also passes as a CStatsItem.
        const std::type_info& type = typeid(row);
        EXPECT_EQ(type == typeid(CStatsItemBase), c.rowClass == Base);
        EXPECT_EQ(type == typeid(CStatsItem), c.rowClass == Sums);
        EXPECT_EQ(type == typeid(CStatsWeightItem), c.rowClass == Weight);
        const wxString title = row.GetTitle();
        const wxString price = Cell(row, 32842);
        const wxString weight = Cell(row, 32981);
        // A row class without sums answers the price column with its title. By continent the price
        // of the last row is left unchecked; only its class and weight column are compared.
        if (c.rowClass == Base) {
            EXPECT_EQ(price, title);
        } else if (c.kind != kNodeByContinent) {
            EXPECT_EQ(price, wxS("$ 4"));
        }
        EXPECT_EQ(weight, c.rowClass == Weight ? wxString(wxS("6")) : title);
    }
}

} // namespace
