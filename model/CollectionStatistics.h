#pragma once
// The statistics of a collection: the statistics page's figures, read from a collection that
// stays as it is.
#include <cstdint>

namespace vr {

class CCatalogItem;
class CCollectionLists;
class CItemList;

// The statistics page's figures over the collectibles used in statistics, gathered in one pass.
// The chosen collectibles are the first of equal prices, values and years; null when none.
struct CStatisticsFigures
{
    int count = 0; // the statistics list's size (N)
    int priced = 0;
    int unpriced = 0;
    int valued = 0;
    int unvalued = 0;
    float priceSum = 0.0f;
    float valueSum = 0.0f;
    CCatalogItem* dearest = nullptr;
    CCatalogItem* mostValued = nullptr;
    int commemorative = 0;  // coin type 1
    int nonCirculating = 0; // coin type 2
    int inCirculation = 0;  // in-circulation flag set
    int withoutYear = 0;
    int withYear = 0;
    int64_t yearSum = 0;
    CCatalogItem* oldest = nullptr;
    CCatalogItem* youngest = nullptr;
};

// How many entries of each reference list some collectible carries.
struct CUsedEntryCounts
{
    int countries = 0;
    int currencies = 0;
    int qualities = 0;
    int contacts = 0;
};

// Lives no longer than the collection it reads; every answer is computed when asked.
class CCollectionStatistics
{
public:
    explicit CCollectionStatistics(const CCollectionLists& collection) : m_collection(collection) {}

    // --- figures of the statistics page (over the statistics list)

    CStatisticsFigures GetStatisticsFigures() const;

    // Collectibles without a year are counted; the oldest and youngest (first among equals)
    // start from what is passed. The span is set when both exist, the average (integer) when
    // any collectible has a year.
    void GetYearStatistics(int& withoutYear, int& averageYear, int& yearSpan, CCatalogItem*& oldest,
                           CCatalogItem*& youngest) const;
    // Counters and sums are added to what is passed; the dearest and most valued are the first
    // of the highest price and catalogue value.
    void GetPriceStatistics(int& priced, int& unpriced, int& valued, int& unvalued, float& priceSum,
                            float& valueSum, CCatalogItem*& dearest, CCatalogItem*& mostValued) const;
    // Collectibles of coin type 1 (commemorative) and 2 (non-circulating).
    void GetCoinTypeCounts(int& commemorative, int& nonCirculating) const;
    // Entries whose name some collectible of the root container carries: all four lists in one
    // pass, or one list.
    CUsedEntryCounts CountUsedEntries() const;
    int CountUsedCountries() const;
    int CountUsedCurrencies() const;
    int CountUsedQuality() const;
    int CountUsedContacts() const;
    // The collectibles in statistics with the smallest and the largest income year (the first
    // of equals); both stay as passed when there is none.
    void FindIncomeYearRange(CCatalogItem*& oldest, CCatalogItem*& newest) const;

private:
    const CCollectionLists& m_collection;
};

} // namespace vr
