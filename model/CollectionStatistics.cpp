/*
 * Works out the figures of the statistics page from a collection it only reads, keeping nothing
 * between calls. GetStatisticsFigures walks the statistics list once, and the year, price and coin
 * type methods each run that whole pass again and hand their share out through reference
 * parameters. The used-entry counts go another way: they gather the names carried by items of the
 * first container into sets, then look up the titles of the reference lists in them.
 * FindIncomeYearRange makes a pass of its own.
 */
#include "model/CollectionStatistics.h"

#include "model/CatalogItem.h"
#include "model/CollectibleAccess.h"
#include "model/CollectionLists.h"
#include "model/ItemDate.h"
#include "model/ReferenceEntries.h"

#include <functional>
#include <unordered_set>

namespace vr {

namespace {

// The names the collectibles of `items` carry in each of the fields, gathered in one pass.
template <size_t N>
std::array<std::unordered_set<wxString>, N> CollectNames(const CItemList* items,
                                                         const std::array<ReferenceField, N>& fields)
{
    // Set i belongs to fields[i], so callers must index the result in the order they passed the
    // fields. A null list gives empty sets and therefore counts of 0.
    std::array<std::unordered_set<wxString>, N> names;
    if (items)
        for (const CCatalogItem* item : *items)
            if (const IReferenceTexts* texts = AsReferenceTexts(item))
                for (size_t i = 0; i < N; ++i)
                    names[i].insert(texts->GetReferenceText(fields[i]));
    return names;
}

// The entries of a list whose name is among `used`.
template <typename List>
int CountUsed(const List& list, const std::unordered_set<wxString>& used)
{
    // Counts entries, not collectibles: three items naming one country add 1, while two entries
    // sharing a used title add 2. The match is exact, case included.
    int n = 0;
    for (const auto* entry : list)
        if (entry && used.contains(entry->GetTitle()))
            ++n;
    return n;
}

template <typename List>
int CountUsed(const List& list, const CItemList* items, ReferenceField field)
{
    return CountUsed(list, CollectNames<1>(items, {field})[0]);
}

// Counts and sums an amount that is set (not 0) and keeps the first item of the highest one;
// false for an amount that is not set.
bool TallyAmount(float amount, CCatalogItem* item, int& count, float& sum, CCatalogItem*& first, float& highest)
{
    // Amounts 5, 0, 8, 8 give a count of 3 and a sum of 21, and `first` is the first of the two
    // 8s; the 0 only returns false, which the caller counts as unset.
    if (amount == 0.0f)
        return false;
    ++count;
    sum += amount;
    // The null test lets the first amount in whatever `highest` starts at; the strict comparison
    // then keeps the earlier item among equals.
    if (!first || amount > highest) {
        first = item;
        highest = amount;
    }
    return true;
}

} // namespace

CStatisticsFigures CCollectionStatistics::GetStatisticsFigures() const
{
    CStatisticsFigures f;
    const CContainer* items = m_collection.GetStatisticsItems();
    // Taken from the list before the filter below, so it can exceed priced plus unpriced, which
    // covers collectibles only.
    f.count = static_cast<int>(items->GetCount());
    int oldestYear = 0, youngestYear = 0;
    float highestPrice = 0.0f, highestValue = 0.0f;
    for (CCatalogItem* item : *items) {
        const ICollectibleAccess* c = AsCollectible(item);
        if (!c)
            continue;
        if (!TallyAmount(c->GetPrice(), item, f.priced, f.priceSum, f.dearest, highestPrice))
            ++f.unpriced;
        if (!TallyAmount(c->GetCatalogPrice(), item, f.valued, f.valueSum, f.mostValued, highestValue))
            ++f.unvalued;
        if (c->GetCoinType() == 1)
            ++f.commemorative;
        else if (c->GetCoinType() == 2)
            ++f.nonCirculating;
        if (c->GetInUse())
            ++f.inCirculation;
        // From here on only items with a year are handled, so a figure that does not depend on the
        // year has to be gathered above this test.
        if (!c->IsYearSet()) {
            ++f.withoutYear;
            continue;
        }
        const int year = c->GetYearValue();
        ++f.withYear;
        f.yearSum += year;
        // The pointer, not the year, tells whether a candidate exists; the starting 0 in
        // oldestYear would otherwise beat real years.
        if (!f.oldest || year < oldestYear) {
            f.oldest = item;
            oldestYear = year;
        }
        if (!f.youngest || year > youngestYear) {
            f.youngest = item;
            youngestYear = year;
        }
    }
    return f;
}

namespace {

// The passed item unless the candidate comes out before it (`before` compares two values).
template <typename Before>
void KeepFirst(CCatalogItem*& kept, CCatalogItem* candidate, float (*valueOf)(const ICollectibleAccess&),
               Before before)
{
    // A kept item that is no collectible gives way to a candidate that is one. With the strict
    // comparisons passed in, a tie leaves the caller's item in place.
    const ICollectibleAccess* k = AsCollectible(kept);
    const ICollectibleAccess* c = AsCollectible(candidate);
    if (c && (!k || before(valueOf(*c), valueOf(*k))))
        kept = candidate;
}

// Years go through float so that one function type serves years and prices; whole numbers of this
// size are exact in a float.
float YearOf(const ICollectibleAccess& c) { return static_cast<float>(c.GetYearValue()); }
float PriceOf(const ICollectibleAccess& c) { return c.GetPrice(); }
float ValueOf(const ICollectibleAccess& c) { return c.GetCatalogPrice(); }

} // namespace

void CCollectionStatistics::GetYearStatistics(int& withoutYear, int& averageYear, int& yearSpan,
                                         CCatalogItem*& oldest, CCatalogItem*& youngest) const
{
    // The passed oldest and youngest take part in the comparison, so they must be null or point to
    // live items.
    const CStatisticsFigures f = GetStatisticsFigures();
    KeepFirst(oldest, f.oldest, YearOf, std::less<float>());
    KeepFirst(youngest, f.youngest, YearOf, std::greater<float>());
    withoutYear = f.withoutYear;
    const ICollectibleAccess* o = AsCollectible(oldest);
    const ICollectibleAccess* y = AsCollectible(youngest);
    // Both end years count: 1950 to 2004 gives 55. The span uses the items kept above, which may
    // be the caller's own, while the average covers this collection alone.
    if (o && y)
        yearSpan = y->GetYearValue() - o->GetYearValue() + 1;
    // Whole-number division drops the fraction: 1999 and 2000 average to 1999. Without a dated
    // item the caller's value stays.
    if (f.withYear > 0)
        averageYear = static_cast<int>(f.yearSum / f.withYear);
}

void CCollectionStatistics::GetPriceStatistics(int& priced, int& unpriced, int& valued, int& unvalued,
                                          float& priceSum, float& valueSum, CCatalogItem*& dearest,
                                          CCatalogItem*& mostValued) const
{
    const CStatisticsFigures f = GetStatisticsFigures();
    // Because these are added, the caller has to set them to zero before the first call; repeating
    // a call with the same variables doubles them.
    priced += f.priced;
    unpriced += f.unpriced;
    valued += f.valued;
    unvalued += f.unvalued;
    priceSum += f.priceSum;
    valueSum += f.valueSum;
    KeepFirst(dearest, f.dearest, PriceOf, std::greater<float>());
    KeepFirst(mostValued, f.mostValued, ValueOf, std::greater<float>());
}

void CCollectionStatistics::GetCoinTypeCounts(int& commemorative, int& nonCirculating) const
{
    const CStatisticsFigures f = GetStatisticsFigures();
    // Assigned, not added as in GetPriceStatistics, so earlier values are lost.
    commemorative = f.commemorative;
    nonCirculating = f.nonCirculating;
}

CUsedEntryCounts CCollectionStatistics::CountUsedEntries() const
{
    // The field order here, the indexes below and the member order of CUsedEntryCounts must change
    // together. A contact counts as used only through the donator field.
    const auto names = CollectNames<4>(m_collection.GetFirstContainer(),
                                       {ReferenceField::Country, ReferenceField::Currency, ReferenceField::Quality,
                                        ReferenceField::Donator});
    return {CountUsed(m_collection.GetCountries(), names[0]), CountUsed(m_collection.GetCurrencies(), names[1]),
            CountUsed(m_collection.GetQualities(), names[2]), CountUsed(m_collection.GetContacts(), names[3])};
}

int CCollectionStatistics::CountUsedCountries() const
{
    return CountUsed(m_collection.GetCountries(), m_collection.GetFirstContainer(), ReferenceField::Country);
}

int CCollectionStatistics::CountUsedCurrencies() const
{
    return CountUsed(m_collection.GetCurrencies(), m_collection.GetFirstContainer(), ReferenceField::Currency);
}

int CCollectionStatistics::CountUsedQuality() const
{
    return CountUsed(m_collection.GetQualities(), m_collection.GetFirstContainer(), ReferenceField::Quality);
}

int CCollectionStatistics::CountUsedContacts() const
{
    return CountUsed(m_collection.GetContacts(), m_collection.GetFirstContainer(), ReferenceField::Donator);
}

void CCollectionStatistics::FindIncomeYearRange(CCatalogItem*& oldest, CCatalogItem*& newest) const
{
    // Yields 0 for a passed item that is no collectible, so such an item competes with year 0.
    const auto incomeYear = [](const CCatalogItem* item) {
        const ICollectibleAccess* c = AsCollectible(item);
        return c ? c->GetIncomeDate().GetYear() : 0;
    };
    for (CCatalogItem* item : *m_collection.GetStatisticsItems()) {
        if (!AsCollectible(item))
            continue;
        const int32_t year = incomeYear(item);
        // The kept item's year is read afresh on each round, which lets an item passed by the
        // caller compete like one from the list.
        if (!oldest || year < incomeYear(oldest))
            oldest = item;
        if (!newest || year > incomeYear(newest))
            newest = item;
    }
}

} // namespace vr
