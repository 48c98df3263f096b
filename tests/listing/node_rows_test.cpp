// The rows of the statistics nodes: every grouping over a small collection, the nodes that list
// existing objects, the span limits, centuries before our era, and what opening a row collects.
#include "tests/model/GroupingTestSupport.h"

#include "base/CountryData.h"
#include "base/ProgramDir.h"
#include "model/ItemList.h"
#include "listing/NodeKinds.h"
#include "listing/NodeRows.h"
#include "model/ReferenceEntries.h"
#include "model/ReferenceLists.h"
#include "listing/StatsItems.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace vr;
using vrtest::StatsCollectible;

namespace {

// The two kinds used here differ in their material rows, which carry weights only for coins, and
// in the commemorative node, which only coins have.
constexpr uint8_t kCoins = 0;
constexpr uint8_t kMedals = 7;

// A statistics row as "title=count/running total", followed by " $price/catalogue" for rows
// with sums and " w<weight>" for weight rows; any other object as its title.
std::string Describe(const CCatalogItem* item)
{
    // The casts tell which kind of row was built, so a row of the wrong class shows as a missing
    // or extra part of the text. The item must not be null, since a failed cast leads to its
    // title.
    const auto* row = dynamic_cast<const CStatsItemBase*>(item);
    if (!row)
        return item->GetTitle().utf8_string();
    wxString text = wxString::Format(wxS("%s=%d/%d"), row->GetTitle(), row->GetCount(), row->GetRunningTotal());
    if (const auto* sums = dynamic_cast<const CStatsItem*>(row))
        text += wxString::Format(wxS(" $%g/%g"), sums->GetPriceSum(), sums->GetCatalogSum());
    // Tested apart from the sums, because a weight row has both: "Gold=2/3 $1.25/0 w6.5".
    if (const auto* weight = dynamic_cast<const CStatsWeightItem*>(row))
        text += wxString::Format(wxS(" w%g"), weight->GetWeight());
    return text.utf8_string();
}

std::vector<std::string> Describe(const CItemList* list)
{
    // A null list and an empty one both give an empty vector. Tests that care about the difference
    // check the pointer first.
    std::vector<std::string> rows;
    if (list)
        for (const CCatalogItem* item : *list)
            rows.push_back(Describe(item));
    return rows;
}

template <class Entry, class List>
void AddEntries(List& list, std::initializer_list<const char*> names)
{
    // The entries keep the order of the names given, and the rows by country, quality and currency
    // are expected in that order. Each new entry is handed to the list and not deleted here.
    for (const char* name : names) {
        auto* entry = new Entry;
        entry->SetTitleText(wxString::FromUTF8(name));
        list.Add(entry);
    }
}

// Five collectibles in statistics, two of them from the same country written differently.
class NodeRowsTest : public ::testing::Test
{
protected:
    NodeRowsTest()
    {
        // c1 and c4 cost the same, and c1, c2 and c5 share a face value, so that the groupings by
        // number have something to group.
        StatsCollectible& c1 = Add(wxS("c1"));
        c1.Year(1900).Income(2001, 2, 1);
        c1.nominal = 0.1;
        c1.price = 2.5f;
        c1.catalogPrice = 3.0f;
        c1.country = wxS("France");
        c1.currency = wxS("Franc");
        c1.quality = wxS("VF");
        c1.storage = wxS("Box");
        c1.donator = wxS("Ann");
        c1.weight = 10.0f;
        // Coin type 1 makes c1 and c3 commemorative; c4 has type 2 and is not listed there.
        c1.coinType = 1;
        c1.continent = 2;
        c1.texts = {{kNodeByMaterial, wxS("Silver")}, {kNodeByAuthor, wxS("Zola")}, {kNodeByMint, wxS("Paris")}};

        StatsCollectible& c2 = Add(wxS("c2"));
        c2.Year(1903).Income(2003);
        c2.nominal = 0.1;
        c2.price = 1.25f;
        // Same country as that of c1 when case is ignored, so 2003 brings no new country through
        // c2. An exact comparison with the country list fails, so c2 is not counted in Europe
        // despite its continent.
        c2.country = wxS("FRANCE");
        c2.currency = wxS("Euro");
        c2.quality = wxS("XF");
        c2.storage = wxS("box");
        c2.weight = 5.5f;
        c2.duplicates = 2;
        c2.continent = 2;
        c2.texts = {{kNodeByMaterial, wxS("Gold")}, {kNodeByMint, wxS("Paris")}};

        // c3 has no year. It is missing from the rows by year but still counts in the total that
        // shares are taken from.
        StatsCollectible& c3 = Add(wxS("c3"));
        c3.Income(2001);
        c3.nominal = 0.2;
        c3.catalogPrice = 4.0f;
        c3.country = wxS("Japan");
        c3.currency = wxS("Yen");
        c3.quality = wxS("VF");
        c3.donator = wxS("Bob");
        c3.weight = 2.0f;
        c3.coinType = 1;
        c3.continent = 1;
        c3.texts = {{kNodeByMaterial, wxS("silver")}};

        StatsCollectible& c4 = Add(wxS("c4"));
        c4.Year(1901).Income(2003);
        c4.nominal = 2.0;
        c4.price = 2.5f;
        // Atlantis is in the country list but c4 gets no continent, so it appears by country and
        // not by continent.
        c4.country = wxS("Atlantis");
        c4.currency = wxS("Euro");
        c4.storage = wxS("Box");
        c4.donator = wxS("Ann");
        c4.duplicates = 1;
        c4.coinType = 2;

        // c5 has neither country nor currency, which leaves 2002 with no new names although
        // something was acquired in that year.
        StatsCollectible& c5 = Add(wxS("c5"));
        c5.Year(1903).Income(2002);
        c5.nominal = 0.1;
        c5.quality = wxS("VF");
        c5.storage = wxS("apple");
        c5.weight = 1.0f;
        c5.texts = {{kNodeByMaterial, wxS("Gold")}, {kNodeByLanguage, wxS("fr")}, {kNodeByPublisher, wxS("Seuil")}};
        // Which spelling becomes the title depends on the order in statistics, not on the order of
        // these assignments: c3 comes before c5, so the row is titled "FR" and not "fr".
        c3.texts[kNodeByLanguage] = wxS("FR");
        c2.texts[kNodeByIllustrator] = wxS("Tenniel");
        c1.texts[kNodeByPrinter] = wxS("Mame");
        c4.texts[kNodeByPrinter] = wxS("Didot");
        c4.texts[kNodeByRegion] = wxS("Elsewhere");

        // Germany, Mark and F belong to no collectible, so they must be missing from the rows of
        // existing entries.
        AddEntries<CCountryEntry>(countries, {"France", "Germany", "Japan", "Atlantis"});
        AddEntries<CCurrencyEntry>(currencies, {"Euro", "Franc", "Mark", "Yen"});
        AddEntries<CQualityEntry>(qualities, {"F", "VF", "XF"});
    }

    StatsCollectible& Add(const wxString& title)
    {
        // Each collectible has its own allocation, so the references returned here stay valid
        // while the vector grows. The constructor relies on this when it returns to c1 after
        // adding c5.
        items.push_back(std::make_unique<StatsCollectible>());
        items.back()->SetTitleText(title);
        statistics.Add(items.back().get());
        return *items.back();
    }

    CNodeRowSources Sources(uint8_t collectionKind = kCoins)
    {
        // The sources only point into the fixture, so they must not be used after it is gone.
        // makeRowList is left unset here; one test sets its own.
        CNodeRowSources sources;
        sources.statistics = &statistics;
        sources.collectionKind = collectionKind;
        sources.countries = &countries;
        sources.currencies = &currencies;
        sources.qualities = &qualities;
        return sources;
    }

    std::unique_ptr<CItemList> Build(int nodeKind, uint8_t collectionKind = kCoins)
    {
        // The caller owns the list that comes back, and it is null where a node has no rows.
        return std::unique_ptr<CItemList>(BuildStatisticsRows(Sources(collectionKind), nodeKind));
    }

    // Owns the collectibles; statistics refers to the same objects. Being declared first, it is
    // destroyed last, so the list does not outlive what it points to.
    std::vector<std::unique_ptr<StatsCollectible>> items;
    CItemList statistics;
    CCountryList countries;
    CCurrencyList currencies;
    CQualityList qualities;
};

TEST_F(NodeRowsTest, EveryGroupingOverTheFixture)
{
    struct Case
    {
        int nodeKind;
        uint8_t collectionKind;
        // True where the rows were made for the list, false where it only refers to existing
        // collectibles or entries and must not delete them.
        bool owning;
        std::vector<std::string> rows;
    };
    // The second number runs on from row to row. By year, 1903 counts c2 and c5 on top of the two
    // before them, "2/4", and the total stops at 4 because c3 has no year. By storage, "Box" takes
    // c1, c2 and c4 with 2.5 + 1.25 + 2.5 = 6.25, and stands before "apple" because capitals sort
    // first.
    const Case cases[] = {
        // years in use and the years between them; sums of prices and catalogue values
        {kNodeByYear, kCoins, true, {"1900=1/1 $2.5/3", "1901=1/2 $2.5/0", "1902=0/2 $0/0", "1903=2/4 $1.25/0"}},
        {kNodeByCentury, kCoins, true, {"XX=4/4 $6.25/3"}},
        {kNodeByIncomeYear, kCoins, true, {"2001=2/2", "2002=1/3", "2003=2/5"}},
        {kNodeSpendPerYear, kCoins, true, {"2001=2/2 $2.5/7", "2002=1/3 $0/0", "2003=2/5 $3.75/0"}},
        // a name counts in the first year it turns up, whatever its letter case later
        {kNodeNewCountries, kCoins, true, {"2001=2/2", "2002=0/2", "2003=1/3"}},
        {kNodeNewCurrencies, kCoins, true, {"2001=2/2", "2002=0/2", "2003=1/3"}},
        // distinct values ascending, no running total
        {kNodeByFaceValue, kCoins, true, {"0.10=3/0 $3.75/3", "0.20=1/0 $0/4", "2=1/0 $2.5/0"}},
        {kNodeByPrice, kCoins, true, {"Free=2/0", "$ 1.25=1/0", "$ 2.50=2/0"}},
        {kNodeByCatalogValue, kCoins, true, {"Free=3/0", "$ 3=1/0", "$ 4=1/0"}},
        // texts grouped ignoring case, titled as first met, sorted exactly, the empty text apart
        {kNodeByStorage, kCoins, true, {"=1/1 $0/4", "Box=3/4 $6.25/3", "apple=1/5 $0/0"}},
        {kNodeByDonator, kCoins, true, {"=2/2 $1.25/0", "Ann=2/4 $5/3", "Bob=1/5 $0/4"}},
        {kNodeByMaterial, kCoins, true, {"=1/1 $2.5/0 w0", "Gold=2/3 $1.25/0 w6.5", "Silver=2/5 $2.5/7 w12"}},
        {kNodeByMaterial, kMedals, true, {"=1/1 $2.5/0", "Gold=2/3 $1.25/0", "Silver=2/5 $2.5/7"}},
        {kNodeByAuthor, kCoins, true, {"=4/4 $3.75/4", "Zola=1/5 $2.5/3"}},
        {kNodeByMint, kCoins, true, {"=3/3 $2.5/4", "Paris=2/5 $3.75/3"}},
        {kNodeByIllustrator, kCoins, true, {"=4/4 $5/7", "Tenniel=1/5 $1.25/0"}},
        {kNodeByLanguage, kCoins, true, {"=3/3 $6.25/3", "FR=2/5 $0/4"}},
        {kNodeByPrinter, kCoins, true, {"=3/3 $1.25/4", "Didot=1/4 $2.5/0", "Mame=1/5 $2.5/3"}},
        {kNodeByPublisher, kCoins, true, {"=4/4 $6.25/7", "Seuil=1/5 $0/0"}},
        {kNodeByRegion, kCoins, true, {"=4/4 $3.75/7", "Elsewhere=1/5 $2.5/0"}},
        {kNodeByField, kCoins, true, {"=5/5 $6.25/7"}},
        // every continent, also those without a collectible; countries without a continent, and
        // those the country list lacks ("FRANCE" is not the entry "France"), count nowhere
        {kNodeByContinent, kCoins, true,
         {"Africa=0/0 $0/0", "Asia=1/0 $0/4", "Europe=1/0 $2.5/3", "North America=0/0 $0/0",
          "South America=0/0 $0/0", "Oceania=0/0 $0/0", "Antarctica=0/0 $0/0"}},
        // entries some collectible names exactly, in list order
        {kNodeByCountry, kCoins, false, {"France", "Japan", "Atlantis"}},
        {kNodeByQuality, kCoins, false, {"VF", "XF"}},
        {kNodeByCurrencyName, kCoins, false, {"Euro", "Franc", "Yen"}},
        // collectibles of the statistics list
        {kNodeWithoutYear, kCoins, false, {"c3"}},
        {kNodeDuplicates, kCoins, false, {"c2", "c4"}},
        {kNodeCommemorative, kCoins, false, {"c1", "c3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "node kind " << c.nodeKind << ", collection kind "
                                        << int(c.collectionKind));
        const auto list = Build(c.nodeKind, c.collectionKind);
        // Ends the test before the null list would be read below.
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->IsOwning(), c.owning);
        EXPECT_EQ(Describe(list.get()), c.rows);
    }
}

TEST_F(NodeRowsTest, KindsWithoutRowsHereGiveNoList)
{
    // commemorative coins exist only in coin collections; the rest are no statistics nodes
    EXPECT_EQ(Build(kNodeCommemorative, kMedals), nullptr);
    // The kind is passed as an int and must be checked before it is narrowed: cut to eight bits,
    // 256 + kNodeByYear would become kNodeByYear and give rows.
    for (int kind : {-1, 0, 1, 2, 3, 4, 20, 21, 22, 23, 28, 43, 92, 93, 255, 256 + kNodeByYear})
        EXPECT_EQ(Build(kind), nullptr) << kind;
}

TEST_F(NodeRowsTest, ShareOfTheCollectiblesInStatistics)
{
    // the share counts the collectible without a year in the total
    const auto years = Build(kNodeByYear);
    ASSERT_NE(years, nullptr);
    // The rows are 1900, 1901, 1902 and 1903, so index 3 is 1903. Its share is 2 of 5
    // collectibles, 40 percent; 2 of the 4 with a year would give 50.
    const auto& y1903 = static_cast<const CStatsItemBase&>(*years->GetAt(3));
    EXPECT_FLOAT_EQ(y1903.GetPercent(), 40.0f);
    wxString text;
    y1903.GetColumnText(kStatsColumnPercent, text);
    EXPECT_EQ(text, wxS("40 %"));
    static_cast<const CStatsItemBase&>(*years->GetAt(2)).GetColumnText(kStatsColumnPercent, text);
    EXPECT_EQ(text, wxS("0 %"));

    // new names: the share of the names, not of the collectibles
    const auto countries = Build(kNodeNewCountries);
    ASSERT_NE(countries, nullptr);
    // 2001 brought two of the three country names, France and Japan, and 2 / 3 is shown with two
    // decimals.
    static_cast<const CStatsItemBase&>(*countries->GetAt(0)).GetColumnText(kStatsColumnPercent, text);
    EXPECT_EQ(text, wxS("66.67 %"));

    const auto continents = Build(kNodeByContinent);
    ASSERT_NE(continents, nullptr);
    // Index 2 is Europe, where only c1 counts: 1 of 5 is 20 percent. The row index equals the
    // continent number, which the last test of the continents relies on.
    EXPECT_FLOAT_EQ(static_cast<const CStatsItemBase&>(*continents->GetAt(2)).GetPercent(), 20.0f);
    EXPECT_EQ(static_cast<const CStatsItemBase&>(*continents->GetAt(2)).GetContinent(), 2);
}

TEST_F(NodeRowsTest, EmptyStatisticsGiveNoListButContinentsAndCountries)
{
    // Only the list is emptied. The collectibles stay alive in items, and the reference lists stay
    // filled.
    statistics.RemoveAll();
    for (int kind = 5; kind <= 42; ++kind) {
        const auto list = Build(kind);
        if (kind == kNodeByContinent) {
            ASSERT_NE(list, nullptr);
            ASSERT_EQ(list->GetCount(), 7u);
            for (const CCatalogItem* row : *list) {
                EXPECT_EQ(static_cast<const CStatsItemBase*>(row)->GetCount(), 0);
                // A share of 0 / 0 would be NaN, which compares unequal to 0, so this also checks
                // that an empty total is handled.
                EXPECT_EQ(static_cast<const CStatsItemBase*>(row)->GetPercent(), 0.0f);
            }
        } else if (IsContinentKind(static_cast<NodeKind>(kind))) {
            // The nodes of single continents are built from the country list, so they do not need
            // any collectible.
            EXPECT_NE(list, nullptr) << kind;
        } else {
            EXPECT_EQ(list, nullptr) << kind;
        }
    }
    // no statistics list at all
    CNodeRowSources none;
    EXPECT_EQ(std::unique_ptr<CItemList>(BuildStatisticsRows(none, kNodeByYear)), nullptr);
    // The seven continent rows come without a country list, too.
    EXPECT_EQ(std::unique_ptr<CItemList>(BuildStatisticsRows(none, kNodeByContinent))->GetCount(), 7u);
}

TEST_F(NodeRowsTest, RowsOfExistingObjectsUseTheCollectionsLists)
{
    int made = 0;
    CNodeRowSources sources = Sources();
    // Counts how often the builder asks for a list. The lists made here do not own their rows, as
    // they will hold collectibles and entries that belong to others.
    sources.makeRowList = [&made] {
        ++made;
        return new CItemList(false);
    };
    std::unique_ptr<CItemList>(BuildStatisticsRows(sources, kNodeDuplicates));
    std::unique_ptr<CItemList>(BuildStatisticsRows(sources, kNodeByCountry));
    std::unique_ptr<CItemList>(BuildStatisticsRows(sources, kNodeByYear));
    // Duplicates and countries use the callback; the rows by year are new objects and go into a
    // list of the builder's own, so the count is 2 and not 3.
    EXPECT_EQ(made, 2);
}

TEST_F(NodeRowsTest, CountriesOfAContinent)
{
    // The directory and the maps are shared beyond this fixture, so both are set up here and put
    // back at the end. The directory is switched before the maps are cleared.
    SetProgramDirOverride(vrtest::TestDataDir() + wxS("/files/"));
    ClearContinentMaps();
    // No collectible names any of the three real countries added next. They are listed all the
    // same, because these nodes show the entries of a continent and not the countries in use.
    countries.Reset();
    AddEntries<CCountryEntry>(countries, {"Germany", "Algeria", "United States of America", "Atlantis"});
    struct Case
    {
        NodeKind kind;
        std::vector<std::string> rows;
    };
    // Atlantis has no continent and turns up in no row. A continent without entries gives an empty
    // list, not null.
    const Case cases[] = {
        {31, {"Germany"}}, {32, {"Algeria"}}, {33, {}},
        {34, {"United States of America"}}, {35, {}}, {36, {}},
    };
    for (const Case& c : cases) {
        const auto list = Build(c.kind);
        ASSERT_NE(list, nullptr) << int(c.kind);
        EXPECT_FALSE(list->IsOwning());
        EXPECT_EQ(Describe(list.get()), c.rows) << int(c.kind);
    }
    SetProgramDirOverride(wxString());
    ClearContinentMaps();
}

// --- the span limits and the centuries

class SpanTest : public NodeRowsTest
{
protected:
    // Empties the list that the base class has just filled, so each test starts with its own
    // years. The reference lists remain.
    SpanTest() { statistics.RemoveAll(); }
};

TEST_F(SpanTest, FarApartYearsGiveRowsOnlyForYearsInUse)
{
    // Filling this span would take a million rows, so only the two years in use get one.
    Add(wxS("a")).Year(1);
    Add(wxS("b")).Year(1000000);
    Add(wxS("c")).Year(1000000);
    EXPECT_EQ(Describe(Build(kNodeByYear).get()),
              (std::vector<std::string>{"1=1/1 $0/0", "1000000=2/3 $0/0"}));

    // up to the limit every year between gets its row
    statistics.RemoveAll();
    Add(wxS("d")).Year(1000);
    // From 1000 to 1000 + limit - 1 there are exactly as many years as the limit allows, so all
    // are filled. The next year goes one over, and only the three years in use remain.
    Add(wxS("e")).Year(1000 + kMaxFilledSpanRows - 1);
    EXPECT_EQ(Build(kNodeByYear)->GetCount(), static_cast<size_t>(kMaxFilledSpanRows));
    Add(wxS("f")).Year(1000 + kMaxFilledSpanRows);
    EXPECT_EQ(Build(kNodeByYear)->GetCount(), 3u);

    // the extremes of the number range
    statistics.RemoveAll();
    // The distance between these two does not fit into 32 bits, so a span computed in int would
    // overflow and could pass as a small one.
    Add(wxS("g")).Year(INT32_MIN);
    Add(wxS("h")).Year(INT32_MAX);
    EXPECT_EQ(Build(kNodeByYear)->GetCount(), 2u);
    EXPECT_EQ(Build(kNodeByCentury)->GetCount(), 2u);
}

TEST_F(SpanTest, FarApartIncomeYearsAndCenturies)
{
    Add(wxS("a")).Income(1);
    Add(wxS("b")).Income(200000);
    // No country or currency is set, yet each year in use still gets its row in the nodes of new
    // names.
    for (int kind : {kNodeByIncomeYear, kNodeSpendPerYear, kNodeNewCountries, kNodeNewCurrencies}) {
        const auto list = Build(kind);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetCount(), 2u) << kind;
        EXPECT_EQ(list->GetTitleAt(1), wxS("200000"));
    }
    statistics.RemoveAll();
    Add(wxS("c")).Year(50);
    // 999999999 / 100 + 1 is century 10000000, which is titled in digits, while the first century
    // is titled "I".
    Add(wxS("d")).Year(999999999);
    EXPECT_EQ(Describe(Build(kNodeByCentury).get()),
              (std::vector<std::string>{"I=1/1 $0/0", "10000000=1/2 $0/0"}));
}

TEST_F(SpanTest, IncomeDatesWithoutYearGetARowOfTheirOwn)
{
    // The cleared date counts as year 0. The gap from 0 to 2001 is not filled, though 2002 is, so
    // the undated row stands apart from the span but opens the running total.
    Add(wxS("a")).income.Clear();
    Add(wxS("b")).Income(2001);
    Add(wxS("c")).Income(2003);
    EXPECT_EQ(Describe(Build(kNodeByIncomeYear).get()),
              (std::vector<std::string>{"0=1/1", "2001=1/2", "2002=0/2", "2003=1/3"}));
}

TEST_F(SpanTest, CenturiesBeforeOurEraCountBackwards)
{
    struct Case
    {
        int year;
        int century;
        const char* name;
    };
    // The expected centuries follow from whole-number division that drops the fraction: above zero
    // year / 100 + 1, so 1999 gives 20, otherwise year / 100 - 1, so -99 gives -1 and -150 gives
    // -2. There is no century 0, and year 0 falls into -1.
    const Case cases[] = {
        {1, 1, "I"},       {99, 1, "I"},         {100, 2, "II"},        {1999, 20, "XX"},
        {2000, 21, "XXI"}, {0, -1, "I B.C."},    {-1, -1, "I B.C."},    {-50, -1, "I B.C."},
        {-99, -1, "I B.C."}, {-100, -2, "II B.C."}, {-150, -2, "II B.C."}, {-2899, -29, "XXIX B.C."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetCenturyOfYear(c.year), c.century) << c.year;
        EXPECT_EQ(GetCenturyName(GetCenturyOfYear(c.year)), wxString::FromUTF8(c.name)) << c.year;
    }

    // -50 and 1999: the first century before our era, then the first to the twentieth; no 0
    Add(wxS("a")).Year(-50);
    Add(wxS("b")).Year(1999);
    const auto list = Build(kNodeByCentury);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 21u);
    EXPECT_EQ(Describe(list->GetAt(0)), "I B.C.=1/1 $0/0");
    EXPECT_EQ(Describe(list->GetAt(1)), "I=0/1 $0/0");
    EXPECT_EQ(Describe(list->GetAt(20)), "XX=1/2 $0/0");
    // The group value is the signed century number, which puts older centuries first when sorted.
    EXPECT_EQ(static_cast<const CStatsItemBase&>(*list->GetAt(0)).GetGroupValue(), -1.0);

    statistics.RemoveAll();
    Add(wxS("c")).Year(-150);
    Add(wxS("d")).Year(-50);
    EXPECT_EQ(Describe(Build(kNodeByCentury).get()),
              (std::vector<std::string>{"II B.C.=1/1 $0/0", "I B.C.=1/2 $0/0"}));
}

TEST_F(SpanTest, FaceValuesStopAtMinusOneAndSkipNoNumbers)
{
    StatsCollectible& a = Add(wxS("a"));
    // The rows are built in ascending order. After -3 the next value found is -1, which ends the
    // rows, so 2 gets none.
    a.nominal = -3.0;
    Add(wxS("b")).nominal = -1.0;
    Add(wxS("c")).nominal = 2.0;
    Add(wxS("d")).nominal = std::nan("");
    // -1 also stands for "no further value"
    EXPECT_EQ(Describe(Build(kNodeByFaceValue).get()), (std::vector<std::string>{"-3=1/0 $0/0"}));
    // Now the smallest value is -1 itself, so the end comes before the first row and there is no
    // list. The removed collectible still belongs to items.
    statistics.Remove(&a, false);
    EXPECT_EQ(Build(kNodeByFaceValue), nullptr);
}

TEST_F(SpanTest, FaceValuesCompareAsFloats)
{
    // 0.1 and the float nearest to it are one face value
    Add(wxS("a")).nominal = 0.1;
    // As doubles the two values differ from about the ninth decimal on; narrowed to float they are
    // equal and make one row.
    Add(wxS("b")).nominal = static_cast<double>(0.1f);
    const auto list = Build(kNodeByFaceValue);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Describe(list.get()), (std::vector<std::string>{"0.10=2/0 $0/0"}));
}

// --- what opening a row collects

std::vector<std::string> Titles(const CItemList& list) { return Describe(&list); }

TEST_F(NodeRowsTest, OpeningARowCollectsWhatItCounted)
{
    struct Case
    {
        int nodeKind;
        size_t row;
        std::vector<std::string> items;
    };
    // Row numbers refer to the order in which Build gives the rows: by price, 0 is "Free", 1 is "$
    // 1.25" and 2 is "$ 2.50". For new countries, row 2 is 2003 and leaves out c2, whose country
    // had already come with c1 in 2001.
    const Case cases[] = {
        {kNodeByYear, 3, {"c2", "c5"}},
        {kNodeByYear, 2, {}},
        {kNodeByCentury, 0, {"c1", "c2", "c4", "c5"}},
        {kNodeByIncomeYear, 0, {"c1", "c3"}},
        {kNodeSpendPerYear, 2, {"c2", "c4"}},
        // the collectibles whose country was new that year, not those of the country "2003"
        {kNodeNewCountries, 0, {"c1", "c3"}},
        {kNodeNewCountries, 2, {"c4"}},
        {kNodeNewCurrencies, 2, {"c2", "c4"}},
        // numbers, though the collectibles write their values unlike the titles
        {kNodeByFaceValue, 0, {"c1", "c2", "c5"}},
        {kNodeByPrice, 2, {"c1", "c4"}},
        {kNodeByPrice, 0, {"c3", "c5"}},
        {kNodeByCatalogValue, 1, {"c1"}},
        {kNodeByContinent, 2, {"c1"}},
        {kNodeByContinent, 0, {}},
        // texts ignoring case
        {kNodeByStorage, 1, {"c1", "c2", "c4"}},
        {kNodeByStorage, 0, {"c3"}},
        {kNodeByMaterial, 2, {"c1", "c3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "node kind " << c.nodeKind << ", row " << c.row);
        const auto list = Build(c.nodeKind);
        ASSERT_NE(list, nullptr);
        const auto& row = static_cast<const CStatsItemBase&>(*list->GetAt(c.row));
        CItemList collected;
        // The result tells whether anything was collected, so a row that counted nothing gives
        // false and an empty list.
        EXPECT_EQ(CollectRowItems(statistics, &countries, row, collected), !c.items.empty());
        EXPECT_EQ(Titles(collected), c.items);
        // the collectibles opened are as many as the row counted
        if (c.nodeKind != kNodeNewCountries && c.nodeKind != kNodeNewCurrencies) {
            // Rows of new names count names, not collectibles: in 2003 only the Euro was new, a
            // count of 1, but the row opens both c2 and c4. They are therefore left out of this
            // check.
            EXPECT_EQ(collected.GetCount(), static_cast<size_t>(row.GetCount()));
        }
    }
}

TEST_F(NodeRowsTest, CollectByTextAndByNumber)
{
    CItemList out;
    EXPECT_TRUE(CollectByText(statistics, wxS("BOX"), kNodeByStorage, out));
    EXPECT_EQ(Titles(out), (std::vector<std::string>{"c1", "c2", "c4"}));
    // Emptied so that the next check sees only its own results.
    out.RemoveAll();
    EXPECT_FALSE(CollectByText(statistics, wxS("Attic"), kNodeByStorage, out));
    EXPECT_TRUE(out.IsEmpty());
    // Continent 1 is Asia, where only c3 from Japan counts.
    EXPECT_TRUE(CollectByNumber(statistics, &countries, 1, out));
    EXPECT_EQ(Titles(out), (std::vector<std::string>{"c3"}));
    // without a country list no country has a continent
    out.RemoveAll();
    EXPECT_FALSE(CollectByNumber(statistics, nullptr, 1, out));
}

TEST_F(NodeRowsTest, OpeningARowShowsTheCollectiblesItCounted)
{
    // The document gets the same collectibles in the same order as the fixture's list, so what a
    // row counted over one can be found again in the other.
    vrtest::StatsCollection doc;
    for (const auto& item : items)
        doc.statistics.Add(item.get());
    vrtest::RecordingEditor editor;

    const auto storage = Build(kNodeByStorage);
    doc.Take(*storage);
    CCatalogItem& box = *storage->GetAt(1);
    // Edit returns false although a window was shown, because opening a row changes nothing.
    EXPECT_FALSE(box.Edit(false, false, false, false, nullptr));
    EXPECT_EQ(editor.shown, 1);
    EXPECT_EQ(editor.shownRow, &box);
    EXPECT_EQ(editor.shownCaption, wxS("Statistics by Storage, Box"));
    ASSERT_EQ(editor.shownItems.size(), 3u);
    // The window gets the collectibles themselves, not copies: the first of the three is c1.
    EXPECT_EQ(editor.shownItems[0], items[0].get());

    // the empty text: no ", " in the caption
    EXPECT_FALSE(storage->GetAt(0)->Edit(false, false, false, false, nullptr));
    EXPECT_EQ(editor.shownCaption, wxS("Statistics by Storage"));

    // a row that counted nothing opens nothing
    const auto years = Build(kNodeByYear);
    doc.Take(*years);
    EXPECT_FALSE(years->GetAt(2)->Edit(false, false, false, false, nullptr));
    // Still 2 from the two storage rows opened before, so the empty year showed nothing.
    EXPECT_EQ(editor.shown, 2);
    // rows are never edited
    EXPECT_FALSE(years->GetAt(0)->Edit(false, false, false, false, nullptr));
    EXPECT_TRUE(doc.hints.empty());
}

TEST_F(NodeRowsTest, ManyDistinctValues)
{
    // one of each value: a row per collectible for the texts, a bounded one for the years
    statistics.RemoveAll();
    for (int i = 0; i < 2000; ++i) {
        StatsCollectible& c = Add(wxString::Format(wxS("x%d"), i));
        // Of the numbers 0 to 1999, 667 are divisible by 3 and share the year 1. The other 1333
        // have years of their own, which makes 1334 rows, since the span is too wide to fill. The
        // income years repeat every 30, from 1990 to 2019.
        c.Year(i % 3 == 0 ? 1 : 1000000 + i).Income(1990 + i % 30);
        c.storage = wxString::Format(wxS("S%d"), i);
        // Halves are exact in binary, so no two of these values merge when compared as floats.
        c.nominal = i * 0.5;
        c.price = static_cast<float>(i);
    }
    EXPECT_EQ(Build(kNodeByYear)->GetCount(), 1u + 2000u - 667u);
    EXPECT_EQ(Build(kNodeByStorage)->GetCount(), 2000u);
    EXPECT_EQ(Build(kNodeByFaceValue)->GetCount(), 2000u);
    EXPECT_EQ(Build(kNodeByIncomeYear)->GetCount(), 30u);
}

} // namespace

// A continent's count and its node agree: the collectibles counted on a continent are those whose
// country is one of the entries its node lists, and opening the continent's row collects them.
// Countries are given by name, their continents from the test's continents file.
TEST_F(NodeRowsTest, ContinentCountsAgreeWithTheirCountries)
{
    SetProgramDirOverride(vrtest::TestDataDir() + wxS("/files/"));
    ClearContinentMaps();
    statistics.RemoveAll();
    // "GERMANY" checks that only the exact spelling in the country list counts, and the empty name
    // that a collectible without a country counts nowhere.
    for (const char* country : {"Germany", "Germany", "France", "GERMANY", "Algeria", "United States of America", ""}) {
        StatsCollectible& item = Add(wxString::FromUTF8(country));
        item.country = wxString::FromUTF8(country);
        // Looked up in lower case, so "GERMANY" gets the same continent as "Germany". The
        // difference in the counts comes from the country list alone.
        item.continent = GetContinentOfCountry(item.country.Lower());
    }
    struct Case
    {
        const char* what;
        std::vector<const char*> entries;
        // The position is the continent number. Antarctica has a row as well but no node kind, so
        // it is not checked here.
        std::vector<int> counts; // Africa, Asia, Europe, North America, South America, Oceania
    };
    // With only Germany and Algeria listed, Europe counts the two collectibles spelled "Germany".
    // With all entries it counts 4: two "Germany", one "France" and one "GERMANY".
    const Case cases[] = {
        {"an empty country list", {}, {0, 0, 0, 0, 0, 0}},
        {"some of the countries", {"Germany", "Algeria"}, {1, 0, 2, 0, 0, 0}},
        {"all of them", {"Germany", "France", "GERMANY", "Algeria", "United States of America"}, {1, 0, 4, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        countries.Reset();
        for (const char* name : c.entries) {
            auto* entry = new CCountryEntry;
            entry->SetTitleText(wxString::FromUTF8(name));
            countries.Add(entry);
        }
        const auto rows = Build(kNodeByContinent);
        ASSERT_NE(rows, nullptr);
        for (NodeKind kind = 31; kind <= 36; ++kind) {
            SCOPED_TRACE(int(kind));
            // Kinds and continent numbers are ordered differently: kind 31 is Europe, which is
            // number 2. The number therefore has to be asked for and cannot be had by subtracting
            // 31.
            const int continent = GetNodeKindContinent(kind);
            const auto& row = static_cast<const CStatsItemBase&>(*rows->GetAt(static_cast<size_t>(continent)));
            EXPECT_EQ(row.GetCount(), c.counts[static_cast<size_t>(continent)]);
            // the collectibles named by the entries the continent's node lists
            std::vector<std::string> named;
            const auto node = Build(kind);
            ASSERT_NE(node, nullptr);
            // The statistics list is the outer loop so that the titles come in the order in which
            // collecting finds them; the comparison below depends on order. The entries of a case
            // are all different, so no collectible is added twice.
            for (const CCatalogItem* item : statistics)
                for (const CCatalogItem* entry : *node)
                    if (static_cast<const StatsCollectible*>(item)->country == entry->GetTitle())
                        named.push_back(item->GetTitle().utf8_string());
            EXPECT_EQ(static_cast<size_t>(row.GetCount()), named.size());
            CItemList collected;
            EXPECT_EQ(CollectRowItems(statistics, &countries, row, collected), !named.empty());
            // Each collectible is titled with its country, so equal titles mean the same countries
            // in the same order.
            EXPECT_EQ(Titles(collected), named);
        }
    }
    // Undoes the shared settings, so that later tests do not read the continents used here.
    SetProgramDirOverride(wxString());
    ClearContinentMaps();
}
