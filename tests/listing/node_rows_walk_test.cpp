// The groupings file every collectible into its row in one pass. These tests build the same
// rows the slow way, one walk over the collectibles per distinct value through the container's
// statistics queries (and a row search per collectible for the texts), and ask for identical
// rows: titles, counts, running totals, group values, and sums equal to the last bit.
#include "tests/model/GroupingTestSupport.h"

#include "base/NumberFormat.h"
#include "model/ColumnIds.h"
#include "model/Container.h"
#include "model/ItemList.h"
#include "model/ItemPrices.h"
#include "listing/NodeKinds.h"
#include "listing/NodeRows.h"
#include "listing/StatsItems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

using namespace vr;
using vrtest::StatsCollectible;

namespace {

// A row as plain values, so two lists compare field by field.
struct RowValues
{
    wxString title;
    int32_t count = 0;
    int32_t runningTotal = 0;
    double groupValue = 0.0;
    float percent = 0.0f;
    float priceSum = 0.0f;
    float catalogSum = 0.0f;
    double weight = 0.0;
    bool hasSums = false;
};

// The reference cast throws std::bad_cast for an item that is no CStatsItemBase, which gtest
// reports as a failure, so no list of other objects can pass as statistics rows.
RowValues ValuesOf(const CCatalogItem* item)
{
    const auto& row = dynamic_cast<const CStatsItemBase&>(*item);
    RowValues v;
    v.title = row.GetTitle();
    v.count = row.GetCount();
    v.runningTotal = row.GetRunningTotal();
    v.groupValue = row.GetGroupValue();
    v.percent = row.GetPercent();
    // The pointer casts give null instead of throwing, so a class without sums or weight leaves
    // the defaults in place. hasSums keeps a row that has no sums apart from one whose sums happen
    // to be 0.
    if (const auto* sums = dynamic_cast<const CStatsItem*>(item)) {
        v.hasSums = true;
        v.priceSum = sums->GetPriceSum();
        v.catalogSum = sums->GetCatalogSum();
    }
    if (const auto* w = dynamic_cast<const CStatsWeightItem*>(item))
        v.weight = w->GetWeight();
    return v;
}

// A null list reads as no rows. The list is only borrowed: in ValuesOf(Build(...).get()) the
// temporary unique_ptr lives until the whole statement ends, which is long enough for the values
// to be copied out.
std::vector<RowValues> ValuesOf(const CItemList* list)
{
    std::vector<RowValues> rows;
    if (list)
        for (const CCatalogItem* item : *list)
            rows.push_back(ValuesOf(item));
    return rows;
}

void ExpectSameRows(const std::vector<RowValues>& actual, const std::vector<RowValues>& expected)
{
    // The loop indexes expected with the size of actual, so unequal sizes must stop here.
    // ASSERT_EQ returns from this helper only; the calling test carries on with its next
    // statement.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i << " " << expected[i].title.utf8_string());
        const RowValues& a = actual[i];
        const RowValues& e = expected[i];
        EXPECT_EQ(a.title, e.title);
        EXPECT_EQ(a.count, e.count);
        EXPECT_EQ(a.runningTotal, e.runningTotal);
        EXPECT_EQ(a.groupValue, e.groupValue);
        // The share may differ by the few units in the last place that EXPECT_FLOAT_EQ allows,
        // while the other numbers are compared exactly.
        EXPECT_FLOAT_EQ(a.percent, e.percent);
        EXPECT_EQ(a.hasSums, e.hasSums);
        // bit for bit: the sums must be added in the same order
        EXPECT_EQ(a.priceSum, e.priceSum);
        EXPECT_EQ(a.catalogSum, e.catalogSum);
        EXPECT_EQ(a.weight, e.weight);
    }
}

// Works in double and narrows once at the end: 3 of 8 gives 300.0 / 8 = 37.5. The total must not
// be 0.
float Percent(int32_t count, size_t total) { return static_cast<float>(count * 100.0 / static_cast<double>(total)); }

// Fills in the two fields that depend on the whole list. The rows must already be in their final
// order, because the running total adds up from the first row: counts 2, 3, 1 give 2, 5, 6. With
// runningTotal false the field keeps its 0, and ExpectSameRows then demands 0 of the built rows
// too.
void SetShares(std::vector<RowValues>& rows, size_t total, bool runningTotal)
{
    int32_t running = 0;
    for (RowValues& row : rows) {
        row.percent = Percent(row.count, total);
        if (runningTotal) {
            running += row.count;
            row.runningTotal = running;
        }
    }
}

// Values chosen so that float sums depend on the order they are added in.
class NodeRowsWalkTest : public ::testing::Test
{
protected:
    NodeRowsWalkTest()
    {
        // 0.1 and 0.1 + 1e-12 are different doubles but round to the same float, and 10000000.5
        // has no exact float. The face value walk steps in float, so the rows have to be keyed by
        // the rounded value as well.
        const double faceValues[] = {0.1, 0.3, 1.0 / 3.0, 2.675, 10000000.5, 0.0, -2.0, 5.0, 0.1 + 1e-12};
        // 16777216 is 2^24, from where neighbouring floats lie 2 apart. Starting there and adding
        // 1 twice stays at 16777216, while 1 + 1 + 16777216 gives 16777218, so a changed order of
        // adding shows in the sums.
        const float prices[] = {0.1f, 0.2f, 0.7f, 1000000.0f, 3.333f, 0.0f, 16777216.0f, 1.0f};
        const wxString texts[] = {wxS("Box"),  wxS("box"), wxS("BOX"), wxS("Attic"), wxS("attic"), wxString(),
                                  wxS("Zed"), wxS("zed"), wxString(L"\u00c4lm"),
                                  wxString(L"\u00e4lm"), wxS("b")};
        // The fixed seed repeats the same collectibles on every run. Each call of pick uses up one
        // random number, so adding, removing or moving a call changes all the data that follows
        // it.
        std::mt19937 random(11);
        const auto pick = [&random](size_t n) { return static_cast<size_t>(random() % n); };
        for (int i = 0; i < 400; ++i) {
            auto c = std::make_unique<StatsCollectible>();
            c->SetTitleText(wxString::Format(wxS("c%d"), i));
            // About one collectible in five gets no year. The others fall between 1890 - 24 + 20 =
            // 1886 and 1890 + 24 + 20 = 1934.
            if (pick(5) != 0)
                c->Year(1890 + static_cast<int>(pick(25)) * (pick(2) ? 1 : -1) + 20);
            c->nominal = faceValues[pick(std::size(faceValues))];
            c->price = prices[pick(std::size(prices))];
            c->catalogPrice = prices[pick(std::size(prices))] * 3.0f;
            c->weight = prices[pick(std::size(prices))] / 7.0f;
            c->Income(1999 + static_cast<int>(pick(6)));
            c->storage = texts[pick(std::size(texts))];
            c->texts[kNodeByMaterial] = texts[pick(std::size(texts))];
            // The container gets the bare pointer, which stays valid when the unique_ptr moves
            // into items. Both receive the collectibles in the same order, and the tests that sum
            // over items rely on it for equal bits.
            container.Add(c.get());
            items.push_back(std::move(c));
        }
    }

    // Takes over the list that BuildStatisticsRows returns as a bare pointer, so the caller need
    // not delete it.
    std::unique_ptr<CItemList> Build(int nodeKind, uint8_t collectionKind = 0)
    {
        CNodeRowSources sources;
        sources.statistics = &container;
        sources.collectionKind = collectionKind;
        return std::unique_ptr<CItemList>(BuildStatisticsRows(sources, nodeKind));
    }

    // Declared before container and therefore destroyed after it, so the container never outlives
    // the collectibles it points to.
    std::vector<std::unique_ptr<StatsCollectible>> items;
    CContainer container{false};
};

TEST_F(NodeRowsWalkTest, FaceValuesAsTheWalkFromValueToValue)
{
    std::vector<RowValues> expected;
    const float max = container.GetMaxNominal();
    // Each step asks for the smallest value above the current one. A -1 also ends the walk, which
    // cuts off no group here because the fixture has no face value of -1.
    for (float v = container.GetMinNominal(); v <= max && v != -1.0f; v = container.GetNextNominalAbove(v)) {
        RowValues row;
        row.title = FormatFloat(v, 2);
        // The float widens to double here, so the built row must carry the rounded value: for 0.1
        // that is the double equal to 0.1f, not 0.1 itself.
        row.groupValue = v;
        row.hasSums = true;
        // Returns the count and fills both sums through its reference parameters.
        row.count = container.GetNominalSums(v, row.priceSum, row.catalogSum);
        expected.push_back(row);
    }
    SetShares(expected, container.GetCount(), false);
    // Without a minimum size, two empty lists would compare equal and the test would prove
    // nothing.
    ASSERT_GT(expected.size(), 3u);
    ExpectSameRows(ValuesOf(Build(kNodeByFaceValue).get()), expected);
}

TEST_F(NodeRowsWalkTest, PricesAndCatalogueValuesAsTheWalkFromValueToValue)
{
    const wxString empty = GetEmptyPriceText();
    std::vector<RowValues> prices;
    const float maxPrice = container.GetMaxPrice();
    for (float v = container.GetMinPrice(); v <= maxPrice && v != -1.0f; v = container.GetNextPriceAbove(v)) {
        // hasSums stays false and the sums stay 0, so the comparison also demands that price rows
        // are of the class without sums.
        RowValues row;
        row.title = FormatPrice(v, empty, 4);
        row.groupValue = v;
        row.count = container.CountWithPrice(v);
        prices.push_back(row);
    }
    SetShares(prices, container.GetCount(), false);
    ExpectSameRows(ValuesOf(Build(kNodeByPrice).get()), prices);

    std::vector<RowValues> catalogue;
    const float maxValue = container.GetMaxCatalogPrice();
    for (float v = container.GetMinCatalogPrice(); v <= maxValue && v != -1.0f;
         v = container.GetNextCatalogPriceAbove(v)) {
        RowValues row;
        row.title = FormatPrice(v, empty, 4);
        row.groupValue = v;
        row.count = container.CountWithCatalogPrice(v);
        catalogue.push_back(row);
    }
    SetShares(catalogue, container.GetCount(), false);
    ExpectSameRows(ValuesOf(Build(kNodeByCatalogValue).get()), catalogue);
}

TEST_F(NodeRowsWalkTest, YearsAndCenturiesAsTheWalkFromOldestToYoungest)
{
    struct Case
    {
        int nodeKind;
        bool century;
    };
    for (const Case c : {Case{kNodeByYear, false}, Case{kNodeByCentury, true}}) {
        SCOPED_TRACE(c.nodeKind);
        // The any flag marks whether lo and hi hold a real key yet, so no start value can be
        // mistaken for a year.
        int lo = 0, hi = 0;
        bool any = false;
        for (const auto& item : items)
            if (item->yearSet) {
                const int key = c.century ? GetCenturyOfYear(item->year) : item->year;
                lo = any ? std::min(lo, key) : key;
                hi = any ? std::max(hi, key) : key;
                any = true;
            }
        ASSERT_TRUE(any);
        std::vector<RowValues> expected;
        // Each key between the oldest and the youngest gets a row, even with nothing counted. Only
        // the century 0 is left out, since the centuries go from -1 straight to 1; as a year, 0
        // would keep its row.
        for (int key = lo; key <= hi; ++key) {
            if (c.century && key == 0)
                continue;
            RowValues row;
            row.title = c.century ? GetCenturyName(key) : wxString::Format(wxS("%d"), key);
            row.groupValue = key;
            row.hasSums = true;
            for (const auto& item : items)
                if (item->yearSet && (c.century ? GetCenturyOfYear(item->year) : item->year) == key) {
                    ++row.count;
                    row.priceSum += item->price;
                    row.catalogSum += item->catalogPrice;
                }
            expected.push_back(row);
        }
        // The shares are taken of all collectibles, including those without a year, so they add up
        // to less than 100 % and the last running total stays below items.size().
        SetShares(expected, items.size(), true);
        ExpectSameRows(ValuesOf(Build(c.nodeKind).get()), expected);
    }
}

TEST_F(NodeRowsWalkTest, SpendPerYearAsTheWalkOverIncomeYears)
{
    std::vector<RowValues> expected;
    // The bounds repeat the fixture's 1999 + pick(6), which gives 1999 to 2004. Change both
    // together.
    for (int year = 1999; year <= 2004; ++year) {
        RowValues row;
        row.title = wxString::Format(wxS("%d"), year);
        row.groupValue = year;
        row.hasSums = true;
        for (const auto& item : items)
            if (item->income.GetYear() == year) {
                ++row.count;
                row.priceSum += item->price;
                row.catalogSum += item->catalogPrice;
            }
        expected.push_back(row);
    }
    SetShares(expected, items.size(), true);
    ExpectSameRows(ValuesOf(Build(kNodeSpendPerYear).get()), expected);
}

// The texts: a row search ignoring case per collectible, then the list's own sort by title.
TEST_F(NodeRowsWalkTest, TextsAsTheRowSearchAndTheListSort)
{
    struct Case
    {
        int nodeKind;
        uint8_t collectionKind;
    };
    for (const Case c : {Case{kNodeByStorage, 0}, Case{kNodeByMaterial, 0}, Case{kNodeByMaterial, 7}}) {
        SCOPED_TRACE(testing::Message() << c.nodeKind << " in kind " << int(c.collectionKind));
        // Only material in collection kind 0 has rows with weights; the same grouping in kind 7
        // must come out without them.
        const bool weights = c.nodeKind == kNodeByMaterial && c.collectionKind == 0;
        CItemList rows(true);
        for (const auto& item : items) {
            const wxString text = item->GetGroupingText(static_cast<NodeKind>(c.nodeKind));
            CStatsItem* row = nullptr;
            // A row is added only when none matches, so the search finds one at most and needs no
            // early exit. The row keeps the spelling met first: if "BOX" comes before "box", both
            // count under "BOX".
            for (CCatalogItem* r : rows)
                if (CompareText(r->GetTitle(), text, false) == 0)
                    row = static_cast<CStatsItem*>(r);
            if (!row) {
                row = weights ? new CStatsWeightItem(static_cast<NodeKind>(c.nodeKind))
                              : new CStatsItem(static_cast<NodeKind>(c.nodeKind));
                row->SetTitleText(text);
                rows.Add(row);
            }
            row->AddToCount(1);
            row->AddPrices(item->price, item->catalogPrice);
            if (weights)
                static_cast<CStatsWeightItem*>(row)->AddWeight(item->weight);
        }
        rows.Sort(kColumnTitle, true);
        std::vector<RowValues> expected = ValuesOf(&rows);
        // Has to follow the sort, because the running totals depend on the order of the rows.
        SetShares(expected, items.size(), true);
        ASSERT_GE(expected.size(), 5u);
        ExpectSameRows(ValuesOf(Build(c.nodeKind, c.collectionKind).get()), expected);
    }
}

} // namespace
