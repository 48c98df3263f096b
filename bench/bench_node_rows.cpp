// Building the rows of every statistics node over 100,000 collectibles, asked of the collection's
// list source as the list asks each time a node is selected: prints the time per node kind. The values are spread so that the
// groupings have many rows: 50,000 storage places, 20,000 prices, 2,000 face values, years from
// 1500 to 2025 and one mistyped year 1,000,000.
#include "listing/CollectionListSource.h"
#include "listing/CollectionView.h"
#include "model/CollectionData.h"
#include "model/CollectionKind.h"
#include "model/ColumnIds.h"
#include "model/Container.h"
#include "model/DateYMD.h"
#include "model/CollectibleAccess.h"
#include "model/WebId.h"
#include "model/CatalogItem.h"
#include "model/ItemDate.h"
#include "model/ItemList.h"
#include "listing/NodeKinds.h"
#include "model/ReferenceEntries.h"
#include "model/ReferenceLists.h"

#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace {

// Times the building and freeing of each statistics node's rows over generated data. Collectible
// answers its interfaces from public fields, which main fills from a seeded generator. The objects
// go into the root container, and the collection's full list and then its statistics list are
// rebuilt before any timing starts. After that, the same collection and view serve each node kind,
// so the figures differ by the work of the kind and not by the data.
class Collectible : public vr::CCatalogItem, public vr::ICollectibleAccess, public vr::IReferenceTexts
{
public:
    bool Edit(bool, bool, bool, bool, vr::CItemList*) override { return false; }
    int GetKind() const override { return vr::kItemCollectible; }
    int GetUsageCount() const override { return 1; }
    int GetImageIndex() const override { return 0; }
    wxString GetDisplayTitle() const override { return GetTitle(); }
    wxString GetReferenceText(vr::ReferenceField field) const override
    {
        // Three fields have a text of their own; any other field asked for gets the donator.
        switch (field) {
        case vr::ReferenceField::Country:
            return country;
        case vr::ReferenceField::Currency:
            return currency;
        case vr::ReferenceField::Quality:
            return quality;
        default:
            return donator;
        }
    }
    void SetReferenceText(vr::ReferenceField, const wxString&) override {}
    // as the collectible base answers
    wxString GetGroupingText(vr::NodeKind kind) const override
    {
        // Kinds that do not group by one of these five texts get an empty string.
        switch (kind) {
        case vr::kNodeByStorage:
            return storage;
        case vr::kNodeByDonator:
            return donator;
        case vr::kNodeNewCountries:
            return country;
        case vr::kNodeNewCurrencies:
            return currency;
        case vr::kNodeByMaterial:
            return material;
        default:
            return wxString();
        }
    }
    uint32_t GetIndex() const override { return 1; }
    const vr::CWebId& GetWebId() const override { return webId; }
    bool LoadFromXml(const wxString&, vr::CRefusedPictures* = nullptr) override { return false; }
    void WriteStructure(vr::CTextSink&, vr::CExportOptions&, int&) override {}
    double GetNominal() const override { return nominal; }
    float GetPrice() const override { return price; }
    float GetCatalogPrice() const override { return catalogPrice; }
    bool IsYearSet() const override { return yearSet; }
    int GetYearValue() const override { return year; }
    const vr::CItemDate& GetIncomeDate() const override { return income; }
    // as the collectible base answers: the country's continent from the continents database
    int GetContinent() const override { return vr::GetContinentOfCountry(country.Lower()); }
    uint32_t GetDuplicates() const override { return duplicates; }
    int GetCoinType() const override { return coinType; }
    // The weight is the one column with a number here. For the others out is left untouched, so a
    // caller must check the result before reading it.
    bool GetSortNumber(unsigned columnId, double& out) const override
    {
        if (columnId != vr::kColumnWeight)
            return false;
        out = weight;
        return true;
    }

    // main fills all of these but webId, which stays default-constructed and therefore alike in
    // every object.
    bool yearSet = false;
    int year = 0;
    double nominal = 0.0;
    float price = 0.0f, catalogPrice = 0.0f, weight = 0.0f;
    vr::CItemDate income;
    vr::CWebId webId;
    wxString country, currency, quality, donator, storage, material;
    int coinType = 0;
    uint32_t duplicates = 0;
};

} // namespace

int main()
{
    // Declared first so that it is destroyed last: the collection and its wx strings are gone
    // before wx shuts down.
    wxInitializer init;
    constexpr int kItems = 100000;
    constexpr int kRuns = 5;
    // The fixed seed makes each run draw the same sequence of numbers, so figures can be compared
    // between runs.
    std::mt19937 random(7);
    // Gives 0 to n - 1, so pick(10) runs from 0 to 9; n must be above zero, as it is the divisor.
    const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };

    // the rows are asked of the collection's list source, as the list asks for them
    vr::CCollectionData collection;
    collection.Reset();
    vr::CCollectionView view(collection);
    for (int i = 0; i < 200; ++i) {
        auto* country = new vr::CCountryEntry;
        country->SetTitleText(wxString::Format(wxS("Country %d"), i));
        collection.GetCountryList()->Add(country);
        auto* currency = new vr::CCurrencyEntry;
        currency->SetTitleText(wxString::Format(wxS("Currency %d"), i));
        collection.GetCurrencyList()->Add(currency);
    }
    for (int i = 0; i < 10; ++i) {
        auto* quality = new vr::CQualityEntry;
        quality->SetTitleText(wxString::Format(wxS("Q%d"), i));
        collection.GetQualityList()->Add(quality);
    }

    vr::CContainer* root = collection.GetRootContainer();
    for (int i = 0; i < kItems; ++i) {
        auto* c = new Collectible;
        c->SetTitleText(wxString::Format(wxS("Item %d"), i));
        // Nine in ten draws set the flag. The year is filled in either way, so it counts for
        // nothing without IsYearSet.
        c->yearSet = pick(10) != 0;
        // pick(526) gives 0 to 525, hence 1500 to 2025. The first item takes the outlier, which
        // stretches the range of years far beyond the number of distinct ones.
        c->year = i == 0 ? 1000000 : 1500 + pick(526);
        // 0.05 has no exact binary form, but equal draws give the same product, so equal face
        // values still compare equal.
        c->nominal = pick(2000) * 0.05;
        // Quarters are exact in a float: the top draw, 19999, gives 4999.75 without rounding.
        c->price = static_cast<float>(pick(20000)) * 0.25f;
        c->catalogPrice = static_cast<float>(pick(5000));
        c->weight = static_cast<float>(pick(100)) * 0.5f;
        // The last argument stays within 1 to 28, days that every month has.
        c->income = vr::CItemDate(1990 + pick(36), pick(12), 1 + pick(28));
        // The lists above hold entries 0 to 199 while the draws go up to 219, so about one item in
        // eleven names a country without an entry, and likewise for currencies.
        c->country = wxString::Format(wxS("Country %d"), pick(220));
        c->currency = wxString::Format(wxS("Currency %d"), pick(220));
        c->quality = wxString::Format(wxS("Q%d"), pick(10));
        c->donator = wxString::Format(wxS("Donator %d"), pick(1000));
        c->storage = wxString::Format(wxS("Box %d"), pick(50000));
        // The spellings differ in case alone: a grouping that ignores case makes one row of them,
        // an exact one makes two.
        c->material = pick(2) ? wxS("Silver") : wxS("silver");
        c->coinType = pick(3);
        c->duplicates = static_cast<uint32_t>(pick(4));
        root->Add(c);
    }
    // Both rebuilds come after the last Add, since the items were put straight into the container.
    collection.RebuildAllItems();
    collection.RebuildStatisticsItems();

    std::printf("%zu collectibles in statistics\n", collection.GetStatisticsItems()->GetCount());
    std::printf("kind  rows     ms (best of %d)\n", kRuns);
    double slowest = 0.0;
    for (int kind = 5; kind <= 42; ++kind) {
        // search results, gallery and contacts are no statistics
        if ((kind >= 20 && kind <= 23) || kind == 28)
            continue;
        // the best of a few runs, so a busy machine disturbs the figure less; the list is
        // destroyed inside the timing, as the list window drops its rows
        double ms = 0.0;
        // count and any keep the values of the last run; the runs ask the same question of
        // unchanged data.
        size_t count = 0;
        bool any = false;
        for (int run = 0; run < kRuns; ++run) {
            const auto start = std::chrono::steady_clock::now();
            // The source is a temporary that lives until the end of this statement, so making and
            // destroying it is part of the figure. The returned list is owned here.
            std::unique_ptr<vr::CItemList> rows(vr::CCollectionListSource(collection, view).BuildNodeItems(kind));
            any = rows != nullptr;
            count = rows ? rows->GetCount() : 0;
            rows.reset();
            const auto end = std::chrono::steady_clock::now();
            const double t = std::chrono::duration<double, std::milli>(end - start).count();
            // The first run sets the figure, because the initial 0.0 would win every comparison.
            ms = run == 0 ? t : std::min(ms, t);
        }
        // A null result means no line for this kind, whereas an empty list is still printed, with
        // 0 rows.
        if (!any)
            continue;
        slowest = std::max(slowest, ms);
        std::printf("%4d  %6zu  %7.1f  %s\n", kind, count, ms,
                    vr::GetNodeKindName(view, static_cast<vr::NodeKind>(kind)).utf8_string().c_str());
    }
    std::printf("slowest: %.1f ms\n", slowest);
    return 0;
}
