// The statistics nodes' rows as the collection's list source builds them: from the containers used in
// statistics only, with its reference lists and collection kind, in lists that lose an object
// the collection destroys; and a row opened while the collection is the open document.
#include "base/CountryData.h"
#include "base/ProgramDir.h"
#include "listing/CollectionListSource.h"
#include "listing/CollectionView.h"
#include "model/CollectionData.h"
#include "model/CollectionKind.h"
#include "model/CollectionStatistics.h"
#include "model/DocumentAccess.h"
#include "listing/NodeKinds.h"
#include "model/ReferenceEntries.h"
#include "listing/StatsItems.h"
#include "tests/model/CollectionTestSupport.h"
#include "tests/model/GroupingTestSupport.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vr;
using vrtest::Strings;
using vrtest::TestCollectible;

namespace {

// Sets the year together with yearSet; item "c" does not go through here and so counts as having
// no year.
void SetYearPriceCountry(TestCollectible& item, int year, float price, const wxString& country)
{
    item.yearSet = true;
    item.year = year;
    item.price = price;
    item.country = country;
}

class CollectionNodeRowsTest : public vrtest::CollectionTest
{
protected:
    // Leaves three items for the statistics: a (1990, Peru), b (1992, Chile, duplicates 3) and c
    // (no year, Peru, coin type 1). The rows the tests expect follow from these values.
    void SetUp() override
    {
        CollectionTest::SetUp();
        collection.Reset();
        Fill(*collection.GetRootContainer(), {"a", "b", "c"});
        SetYearPriceCountry(Item(0), 1990, 1.0f, wxS("Peru"));
        SetYearPriceCountry(Item(1), 1992, 2.0f, wxS("Chile"));
        Item(1).duplicates = 3;
        Item(2).country = wxS("Peru");
        Item(2).coinType = 1;
        // a wish list kept out of the statistics
        CContainer* wishes = AddContainer(collection, wxS("Wishes"), {"w"});
        // Has to come before RebuildStatisticsItems below, which gathers the items anew. Were "w"
        // let in, the years would run to 2500, and Bolivia and a second duplicate would turn up.
        wishes->SetUseInStatistics(false);
        auto& w = static_cast<TestCollectible&>(*wishes->GetAt(0));
        w.yearSet = true;
        w.year = 2500;
        w.duplicates = 1;
        w.country = wxS("Bolivia");
        collection.RebuildAllItems();
        collection.RebuildStatisticsItems();
        for (const char* name : {"Bolivia", "Chile", "Peru"}) {
            // Bolivia gets an entry as well, so its absence from the country rows is due to the
            // statistics and not to a missing entry.
            auto* entry = new CCountryEntry;
            entry->SetTitleText(wxString::FromUTF8(name));
            collection.GetCountries().Add(entry);
        }
    }

    TestCollectible& Item(size_t i) { return static_cast<TestCollectible&>(*collection.GetRootContainer()->GetAt(i)); }

    // View and source are gone when this returns, so the list has to stand on its own afterwards.
    // Null is passed on for a node the source does not build.
    std::unique_ptr<CItemList> Build(int kind)
    {
        CCollectionView view(collection);
        return std::unique_ptr<CItemList>(CCollectionListSource(collection, view).BuildNodeItems(kind));
    }

    CCollectionData collection;
};

} // namespace

TEST_F(CollectionNodeRowsTest, StatisticsRowsComeFromTheContainersUsedInStatistics)
{
    // The years run without gaps from the lowest to the highest, so 1991 gets a row although no
    // item has it.
    const auto years = Build(kNodeByYear);
    ASSERT_NE(years, nullptr);
    EXPECT_TRUE(years->IsOwning());
    EXPECT_EQ(Titles(*years), (Strings{wxS("1990"), wxS("1991"), wxS("1992")}));
    // the collectible without a year counts in the share
    EXPECT_EQ(static_cast<const CStatsItemBase&>(*years->GetAt(0)).GetPercent(),
              static_cast<float>(100.0 / 3));

    // used countries of the collection's list, in list order; the wish list's is not used
    EXPECT_EQ(Titles(*Build(kNodeByCountry)), (Strings{wxS("Chile"), wxS("Peru")}));
    EXPECT_EQ(Titles(*Build(kNodeDuplicates)), (Strings{wxS("b")}));
    EXPECT_EQ(Titles(*Build(kNodeWithoutYear)), (Strings{wxS("c")}));
    // Peru and Chile share one continent, so the seven rows include continents without items.
    EXPECT_EQ(Build(kNodeByContinent)->GetCount(), 7u);
}

// Coin type 1 on "c" gives a row in a coin collection; for a medal collection the same node
// returns null and not an empty list.
TEST_F(CollectionNodeRowsTest, CommemorativeCoinsOnlyInCoinCollections)
{
    collection.SetCollectionKind(kKindCoin);
    EXPECT_EQ(Titles(*Build(kNodeCommemorative)), (Strings{wxS("c")}));
    collection.SetCollectionKind(kKindMedal);
    EXPECT_EQ(Build(kNodeCommemorative), nullptr);
}

// The lists are built once and then only shrink. Deleting "b", the only item from Chile, empties
// the duplicates but leaves Chile among the countries, as rows are not worked out again; an entry
// goes when it is itself deleted.
TEST_F(CollectionNodeRowsTest, RowsOfExistingObjectsLoseWhatTheCollectionDestroys)
{
    const auto duplicates = Build(kNodeDuplicates);
    const auto countries = Build(kNodeByCountry);
    ASSERT_EQ(duplicates->GetCount(), 1u);
    EXPECT_TRUE(collection.DeleteCollectible(&Item(1)));
    EXPECT_TRUE(duplicates->IsEmpty());
    CCountryEntry* peru = collection.GetCountries().FindByName(wxS("Peru"));
    ASSERT_NE(peru, nullptr);
    EXPECT_TRUE(collection.DeleteReferenceEntry(peru));
    EXPECT_EQ(Titles(*countries), (Strings{wxS("Chile")}));
}

// The recording editor has to exist before Edit is called, as it catches what would be shown. Row
// 2 is 1992, which counted "b" alone. Edit returns false even when something was shown.
TEST_F(CollectionNodeRowsTest, OpeningARowOfTheOpenCollection)
{
    vrtest::RecordingEditor editor;
    const auto years = Build(kNodeByYear);
    EXPECT_FALSE(years->GetAt(2)->Edit(false, false, false, false, nullptr));
    EXPECT_EQ(editor.shown, 1);
    EXPECT_EQ(editor.shownCaption, wxS("Statistics by Year, 1992"));
    ASSERT_EQ(editor.shownItems.size(), 1u);
    EXPECT_EQ(editor.shownItems[0], &Item(1));
    // 1991 counted nothing: nothing opens
    EXPECT_FALSE(years->GetAt(1)->Edit(false, false, false, false, nullptr));
    EXPECT_EQ(editor.shown, 1);
}

// Opening a continent's row collects what the row counted: collectibles whose country is an
// entry of the collection's country list ("France" has none), by the test's continents file.
TEST_F(CollectionNodeRowsTest, OpeningAContinentOfTheOpenCollection)
{
    // The directory is switched first and the maps are cleared after it, so that the lookup works
    // from the test's file and not from maps loaded earlier.
    SetProgramDirOverride(vrtest::TestDataDir() + wxS("/files/"));
    ClearContinentMaps();
    Item(0).country = wxS("Germany");
    Item(2).country = wxS("France");
    auto* germany = new CCountryEntry;
    germany->SetTitleText(wxS("Germany"));
    collection.GetCountries().Add(germany);
    vrtest::RecordingEditor editor;
    const auto continents = Build(kNodeByContinent);
    ASSERT_NE(continents, nullptr);
    CCatalogItem* europe = continents->GetAt(2);
    // Germany is the one counted: Chile lies elsewhere, and France has no entry in the list.
    EXPECT_EQ(static_cast<const CStatsItemBase*>(europe)->GetCount(), 1);
    EXPECT_EQ(Titles(*Build(31)), (Strings{wxS("Germany")}));
    EXPECT_FALSE(europe->Edit(false, false, false, false, nullptr));
    EXPECT_EQ(editor.shown, 1);
    ASSERT_EQ(editor.shownItems.size(), 1u);
    EXPECT_EQ(editor.shownItems[0], &Item(0));
    // The override and the maps outlive the test object, so both are reset for the tests that
    // follow.
    SetProgramDirOverride(wxString());
    ClearContinentMaps();
}

TEST_F(CollectionNodeRowsTest, IncomeYearRange)
{
    CCatalogItem* oldest = nullptr;
    CCatalogItem* newest = nullptr;
    // Emptying the root and rebuilding leaves no item in the statistics, and both results are
    // null.
    collection.GetRootContainer()->Reset();
    collection.RebuildStatisticsItems();
    CCollectionStatistics(collection).FindIncomeYearRange(oldest, newest);
    EXPECT_EQ(oldest, nullptr);
    EXPECT_EQ(newest, nullptr);

    std::vector<vrtest::StatsCollectible*> items;
    // 2001 and 2009 occur twice, so the results show which of two equal years wins: items[1] over
    // items[3], and items[2] over items[4].
    for (int year : {2005, 2001, 2009, 2001, 2009}) {
        auto* item = new vrtest::StatsCollectible;
        item->Income(year);
        collection.GetRootContainer()->AddItem(item);
        items.push_back(item);
    }
    collection.RebuildStatisticsItems();
    CCollectionStatistics(collection).FindIncomeYearRange(oldest, newest);
    // the first of equals
    EXPECT_EQ(oldest, items[1]);
    EXPECT_EQ(newest, items[2]);
    // 2001 to 2009 inclusive makes nine rows, years without income among them.
    EXPECT_EQ(Titles(*Build(kNodeByIncomeYear)).size(), 9u);
}
