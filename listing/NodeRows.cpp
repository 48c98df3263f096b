#include "listing/NodeRows.h"

#include "base/LangString.h"
#include "base/NumberFormat.h"
#include "model/ColumnIds.h"
#include "model/CollectibleAccess.h"
#include "model/CollectionLists.h"
#include "model/CollectionKind.h"
#include "model/DateYMD.h"
#include "model/DocumentAccess.h"
#include "model/ItemDate.h"
#include "model/ItemEditor.h"
#include "model/ItemList.h"
#include "model/ItemPrices.h"
#include "listing/NodeKinds.h"
#include "model/ReferenceEntries.h"
#include "model/ReferenceLists.h"
#include "listing/StatsItems.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

// Every grouping walks the collectibles once and files each into its row, where a walk per
// distinct value would give the same rows: the sums are still added in the order of the
// collectibles, so they come out as the same floats.

namespace vr {

namespace {

using Source = ICollectibleAccess;

const Source* SourceOf(const CCatalogItem* item) { return AsCollectible(item); }

wxString ReferenceTextOf(const CCatalogItem* item, ReferenceField field)
{
    const IReferenceTexts* texts = AsReferenceTexts(item);
    return texts ? texts->GetReferenceText(field) : wxString();
}

using RowList = std::unique_ptr<CItemList>;

RowList NewOwningList() { return std::make_unique<CItemList>(true); }

RowList NewReferringList(const CNodeRowSources& sources)
{
    return RowList(sources.makeRowList ? sources.makeRowList() : new CItemList(false));
}

// Appends a new row to the owning list at once, so the list destroys it whatever follows.
template <class Row>
Row* AddRow(CItemList& list, NodeKind kind, const wxString& title)
{
    auto row = std::make_unique<Row>(kind);
    row->SetTitleText(title);
    list.Add(row.get());
    return row.release();
}

CStatsItemBase& RowAt(const CItemList& rows, size_t i) { return static_cast<CStatsItemBase&>(*rows.GetAt(i)); }

float PercentOf(int32_t count, size_t total)
{
    return total == 0 ? 0.0f : static_cast<float>(count * 100.0 / static_cast<double>(total));
}

void SetPercents(const CItemList& rows, size_t total)
{
    for (size_t i = 0; i < rows.GetCount(); ++i)
        RowAt(rows, i).SetPercent(PercentOf(RowAt(rows, i).GetCount(), total));
}

// Each row's total is its count plus the total of the row before; returns the last total.
int32_t SetRunningTotals(const CItemList& rows)
{
    int32_t total = 0;
    for (size_t i = 0; i < rows.GetCount(); ++i) {
        total += RowAt(rows, i).GetCount();
        RowAt(rows, i).SetRunningTotal(total);
    }
    return total;
}

// Texts as keys of hash maps: exactly, or folded first when compared ignoring case.
struct TextHash
{
    size_t operator()(const wxString& text) const
    {
        return std::hash<std::wstring_view>()(std::wstring_view(text.wc_str(), text.length()));
    }
};
template <class Value>
using TextMap = std::unordered_map<wxString, Value, TextHash>;
using TextSet = std::unordered_set<wxString, TextHash>;

size_t StatisticsCount(const CNodeRowSources& sources)
{
    return sources.statistics ? sources.statistics->GetCount() : 0;
}

// --- groupings by year, century and income year

// A collectible and the value it is grouped by.
struct Keyed
{
    int32_t key;
    const Source* source;
};

int32_t IncomeYearOf(const Source& s) { return s.GetIncomeDate().GetYear(); }

// The values that get a row, ascending: every value from the smallest to the largest in use,
// or only those in use when the range would make more than kMaxFilledSpanRows rows. Century 0
// does not exist (`skipZero`). Income dates without a year (`zeroApart`) get a row of their own
// rather than stretching the range down to year 0.
std::vector<int32_t> SpanRowKeys(std::vector<int32_t> used, bool skipZero, bool zeroApart)
{
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    bool zeroRow = false;
    if (zeroApart) {
        const auto zero = std::lower_bound(used.begin(), used.end(), 0);
        if (zero != used.end() && *zero == 0) {
            used.erase(zero);
            zeroRow = true;
        }
    }
    std::vector<int32_t> keys;
    if (!used.empty()) {
        const int64_t lo = used.front();
        const int64_t hi = used.back();
        const int64_t rows = hi - lo + 1 - (skipZero && lo <= 0 && hi >= 0 ? 1 : 0);
        if (rows > kMaxFilledSpanRows) {
            keys = std::move(used);
        } else {
            keys.reserve(static_cast<size_t>(rows) + 1);
            for (int64_t k = lo; k <= hi; ++k)
                if (!(skipZero && k == 0))
                    keys.push_back(static_cast<int32_t>(k));
        }
    }
    if (zeroRow) {
        const auto at = std::lower_bound(keys.begin(), keys.end(), 0);
        if (at == keys.end() || *at != 0)
            keys.insert(at, 0);
    }
    return keys;
}

size_t KeyIndex(const std::vector<int32_t>& keys, int32_t key)
{
    return static_cast<size_t>(std::lower_bound(keys.begin(), keys.end(), key) - keys.begin());
}

enum class SpanKind
{
    Year,
    Century,
    IncomeYear,
};

// The collectibles that have a value of the kind, with that value.
std::vector<Keyed> KeyedItems(const CItemList& statistics, SpanKind kind)
{
    std::vector<Keyed> keyed;
    keyed.reserve(statistics.GetCount());
    for (const CCatalogItem* item : statistics) {
        const Source* s = SourceOf(item);
        if (!s)
            continue;
        switch (kind) {
        case SpanKind::Year:
            if (s->IsYearSet())
                keyed.push_back({s->GetYearValue(), s});
            break;
        case SpanKind::Century:
            if (s->IsYearSet())
                keyed.push_back({GetCenturyOfYear(s->GetYearValue()), s});
            break;
        case SpanKind::IncomeYear:
            keyed.push_back({IncomeYearOf(*s), s});
            break;
        }
    }
    return keyed;
}

std::vector<int32_t> RowKeysOf(const std::vector<Keyed>& keyed, SpanKind kind)
{
    std::vector<int32_t> used;
    used.reserve(keyed.size());
    for (const Keyed& k : keyed)
        used.push_back(k.key);
    return SpanRowKeys(std::move(used), kind == SpanKind::Century, kind == SpanKind::IncomeYear);
}

wxString SpanTitle(SpanKind kind, int32_t key)
{
    return kind == SpanKind::Century ? GetCenturyName(key) : wxString::Format(wxS("%d"), key);
}

// By Year, By Century, By Income Year and Spend per year: a row per value with its count (and
// the sums of `CStatsItem` rows), the share and the running total.
template <class Row>
RowList BuildSpanRows(const CNodeRowSources& sources, NodeKind nodeKind, SpanKind kind)
{
    const std::vector<Keyed> keyed = KeyedItems(*sources.statistics, kind);
    const std::vector<int32_t> keys = RowKeysOf(keyed, kind);
    if (keys.empty())
        return nullptr;
    RowList list = NewOwningList();
    std::vector<Row*> rows;
    rows.reserve(keys.size());
    for (int32_t key : keys) {
        Row* row = AddRow<Row>(*list, nodeKind, SpanTitle(kind, key));
        row->SetGroupValue(key);
        rows.push_back(row);
    }
    for (const Keyed& k : keyed) {
        Row* row = rows[KeyIndex(keys, k.key)];
        row->AddToCount(1);
        if constexpr (std::is_base_of_v<CStatsItem, Row>)
            row->AddPrices(k.source->GetPrice(), k.source->GetCatalogPrice());
    }
    SetPercents(*list, StatisticsCount(sources));
    SetRunningTotals(*list);
    return list;
}

// --- new countries and new currencies per income year

// For each name (ignoring case) of the kind's grouping text, the first income year it appears
// in; collectibles with an empty name have none.
TextMap<int32_t> FirstYearOfNames(const CItemList& statistics, NodeKind nodeKind)
{
    TextMap<int32_t> first;
    for (const CCatalogItem* item : statistics) {
        const Source* s = SourceOf(item);
        if (!s)
            continue;
        const wxString name = s->GetGroupingText(nodeKind);
        if (name.empty())
            continue;
        const int32_t year = IncomeYearOf(*s);
        const auto [it, added] = first.emplace(FoldCaseText(name), year);
        if (!added && year < it->second)
            it->second = year;
    }
    return first;
}

RowList BuildNewNameRows(const CNodeRowSources& sources, NodeKind nodeKind)
{
    const std::vector<Keyed> keyed = KeyedItems(*sources.statistics, SpanKind::IncomeYear);
    const std::vector<int32_t> keys = RowKeysOf(keyed, SpanKind::IncomeYear);
    if (keys.empty())
        return nullptr;
    RowList list = NewOwningList();
    for (int32_t key : keys)
        AddRow<CStatsItemBase>(*list, nodeKind, SpanTitle(SpanKind::IncomeYear, key))->SetGroupValue(key);
    // a name is new in the first year it appears in
    for (const auto& [name, year] : FirstYearOfNames(*sources.statistics, nodeKind))
        RowAt(*list, KeyIndex(keys, year)).AddToCount(1);
    const int32_t names = SetRunningTotals(*list);
    if (names != 0)
        SetPercents(*list, static_cast<size_t>(names));
    return list;
}

// --- groupings by face value, price and catalogue value

enum class ValueKind
{
    FaceValue,
    Price,
    CatalogValue,
};

// Face values are compared as 4-byte floats, like the prices.
float ValueOf(const Source& s, ValueKind kind)
{
    switch (kind) {
    case ValueKind::FaceValue:
        return static_cast<float>(s.GetNominal());
    case ValueKind::Price:
        return s.GetPrice();
    case ValueKind::CatalogValue:
        return s.GetCatalogPrice();
    }
    return 0.0f;
}

struct Valued
{
    float value;
    const Source* source;
};

// A row per distinct value, ascending. The walk from the smallest value upwards stops at -1,
// which also marks "no further value"; a value that is no number never equals anything and
// gets no row.
template <class Row>
RowList BuildValueRows(const CNodeRowSources& sources, NodeKind nodeKind, ValueKind kind)
{
    std::vector<Valued> valued;
    valued.reserve(sources.statistics->GetCount());
    for (const CCatalogItem* item : *sources.statistics)
        if (const Source* s = SourceOf(item)) {
            const float v = ValueOf(*s, kind);
            if (!std::isnan(v))
                valued.push_back({v, s});
        }
    std::vector<float> values;
    values.reserve(valued.size());
    for (const Valued& v : valued)
        values.push_back(v.value);
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    values.erase(std::find(values.begin(), values.end(), -1.0f), values.end());
    if (values.empty())
        return nullptr;

    RowList list = NewOwningList();
    std::vector<Row*> rows;
    rows.reserve(values.size());
    const wxString emptyPrice = kind == ValueKind::FaceValue ? wxString() : GetEmptyPriceText();
    for (float v : values) {
        const wxString title = kind == ValueKind::FaceValue ? FormatFloat(v, 2) : FormatPrice(v, emptyPrice, 4);
        Row* row = AddRow<Row>(*list, nodeKind, title);
        row->SetGroupValue(v);
        rows.push_back(row);
    }
    for (const Valued& v : valued) {
        const auto at = std::lower_bound(values.begin(), values.end(), v.value);
        if (at == values.end() || *at != v.value)
            continue; // past the -1 that ended the walk
        Row* row = rows[static_cast<size_t>(at - values.begin())];
        row->AddToCount(1);
        if constexpr (std::is_base_of_v<CStatsItem, Row>)
            row->AddPrices(v.source->GetPrice(), v.source->GetCatalogPrice());
    }
    SetPercents(*list, StatisticsCount(sources));
    return list;
}

// --- by continent

// A collectible counts on the continent of its country only when the country list has an entry
// of exactly that name: a continent's node lists those entries, so what a continent counts is
// what its countries show. A country the list lacks is counted apart, like one without a
// continent. The answer depends on the country name alone, so it is looked up once per name.
class ContinentCache
{
public:
    explicit ContinentCache(const CCountryList* countries) : m_countries(countries) {}

    int Of(const CCatalogItem* item, const Source& s)
    {
        const IReferenceTexts* texts = AsReferenceTexts(item);
        if (!texts || !m_countries)
            return kNoContinent;
        const wxString country = texts->GetReferenceText(ReferenceField::Country);
        const auto [it, added] = m_byCountry.emplace(country, kNoContinent);
        if (added && m_countries->FindByName(country))
            it->second = s.GetContinent();
        return it->second;
    }

private:
    const CCountryList* m_countries;
    TextMap<int> m_byCountry;
};

RowList BuildContinentRows(const CNodeRowSources& sources)
{
    constexpr int kContinents = 7;
    RowList list = NewOwningList();
    CStatsItem* rows[kContinents];
    for (int c = 0; c < kContinents; ++c) {
        rows[c] = AddRow<CStatsItem>(*list, kNodeByContinent, GetContinentName(c));
        rows[c]->SetContinent(c);
    }
    if (sources.statistics) {
        ContinentCache continents(sources.countries);
        for (const CCatalogItem* item : *sources.statistics) {
            const Source* s = SourceOf(item);
            const int c = s ? continents.Of(item, *s) : kNoContinent;
            // a country without an entry or without a continent counts nowhere
            if (c < 0 || c >= kContinents)
                continue;
            rows[c]->AddToCount(1);
            rows[c]->AddPrices(s->GetPrice(), s->GetCatalogPrice());
        }
    }
    SetPercents(*list, StatisticsCount(sources));
    return list;
}

// --- groupings by a field's text

RowList BuildTextRows(const CNodeRowSources& sources, NodeKind nodeKind)
{
    const bool weights = nodeKind == kNodeByMaterial && sources.collectionKind == kKindCoin;
    std::vector<std::unique_ptr<CStatsItem>> rows;
    TextMap<CStatsItem*> byName;
    for (const CCatalogItem* item : *sources.statistics) {
        const Source* s = SourceOf(item);
        if (!s)
            continue;
        const wxString text = s->GetGroupingText(nodeKind);
        CStatsItem*& row = byName[FoldCaseText(text)];
        // the first text met titles the group
        if (!row) {
            rows.push_back(weights ? std::make_unique<CStatsWeightItem>(nodeKind)
                                   : std::make_unique<CStatsItem>(nodeKind));
            row = rows.back().get();
            row->SetTitleText(text);
        }
        row->AddToCount(1);
        row->AddPrices(s->GetPrice(), s->GetCatalogPrice());
        // the weight is read as the coin's list column orders it
        double weight = 0.0;
        if (weights && (item->GetSortNumber(kColumnWeight, weight), true))
            static_cast<CStatsWeightItem*>(row)->AddWeight(weight);
    }
    if (rows.empty())
        return nullptr;
    // ascending by title, compared exactly as the rows compare their titles; no two groups
    // have equal titles, so the order is the list sort's
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return a->GetTitle().Cmp(b->GetTitle()) < 0;
    });
    RowList list = NewOwningList();
    for (auto& row : rows) {
        list->Add(row.get());
        row.release();
    }
    SetPercents(*list, StatisticsCount(sources));
    SetRunningTotals(*list);
    return list;
}

// --- nodes that list existing objects

template <class Predicate>
RowList CollectibleRows(const CNodeRowSources& sources, Predicate keep)
{
    RowList list = NewReferringList(sources);
    for (CCatalogItem* item : *sources.statistics)
        if (const Source* s = SourceOf(item); s && keep(*s))
            list->Add(item);
    return list;
}

// The entries of a reference list whose name some collectible in statistics carries, exactly.
template <class List>
RowList UsedEntryRows(const CNodeRowSources& sources, const List* entries, ReferenceField field)
{
    if (!entries)
        return nullptr;
    TextSet used;
    for (const CCatalogItem* item : *sources.statistics)
        if (SourceOf(item))
            used.insert(ReferenceTextOf(item, field));
    RowList list = NewReferringList(sources);
    for (auto* entry : *entries)
        if (entry && used.contains(entry->GetTitle()))
            list->Add(entry);
    return list;
}

RowList ContinentCountryRows(const CNodeRowSources& sources, NodeKind nodeKind)
{
    if (!sources.countries)
        return nullptr;
    const int continent = GetNodeKindContinent(nodeKind);
    RowList list = NewReferringList(sources);
    for (CCountryEntry* entry : *sources.countries)
        if (entry && entry->GetContinent() == continent)
            list->Add(entry);
    return list;
}

RowList BuildRows(const CNodeRowSources& sources, int nodeKind)
{
    if (nodeKind < 0 || nodeKind >= kNodeFirstContainer)
        return nullptr;
    if (nodeKind == kNodeByContinent)
        return BuildContinentRows(sources);
    if (IsContinentKind(static_cast<NodeKind>(nodeKind)))
        return ContinentCountryRows(sources, static_cast<NodeKind>(nodeKind));
    // everything else is about the collectibles in statistics
    if (!sources.statistics || sources.statistics->IsEmpty())
        return nullptr;
    const auto kind = static_cast<NodeKind>(nodeKind);
    if (IsTextGroupingKind(kind))
        return BuildTextRows(sources, kind);
    switch (nodeKind) {
    case kNodeByCountry:
        return UsedEntryRows(sources, sources.countries, ReferenceField::Country);
    case kNodeByQuality:
        return UsedEntryRows(sources, sources.qualities, ReferenceField::Quality);
    case kNodeByCurrencyName:
        return UsedEntryRows(sources, sources.currencies, ReferenceField::Currency);
    case kNodeByYear:
        return BuildSpanRows<CStatsItem>(sources, kind, SpanKind::Year);
    case kNodeByCentury:
        return BuildSpanRows<CStatsItem>(sources, kind, SpanKind::Century);
    case kNodeByIncomeYear:
        return BuildSpanRows<CStatsItemBase>(sources, kind, SpanKind::IncomeYear);
    case kNodeSpendPerYear:
        return BuildSpanRows<CStatsItem>(sources, kind, SpanKind::IncomeYear);
    case kNodeNewCountries:
    case kNodeNewCurrencies:
        return BuildNewNameRows(sources, kind);
    case kNodeByFaceValue:
        return BuildValueRows<CStatsItem>(sources, kind, ValueKind::FaceValue);
    case kNodeByPrice:
        return BuildValueRows<CStatsItemBase>(sources, kind, ValueKind::Price);
    case kNodeByCatalogValue:
        return BuildValueRows<CStatsItemBase>(sources, kind, ValueKind::CatalogValue);
    case kNodeWithoutYear:
        return CollectibleRows(sources, [](const Source& s) { return !s.IsYearSet(); });
    case kNodeDuplicates:
        return CollectibleRows(sources, [](const Source& s) { return s.GetDuplicates() != 0; });
    case kNodeCommemorative:
        if (sources.collectionKind != kKindCoin)
            return nullptr;
        return CollectibleRows(sources, [](const Source& s) { return s.GetCoinType() == 1; });
    default:
        return nullptr;
    }
}

// --- what a row counted

template <class Predicate>
bool CollectWhere(const CItemList& statistics, CItemList& out, Predicate take)
{
    bool any = false;
    for (CCatalogItem* item : statistics)
        if (const Source* s = SourceOf(item); s && take(*s)) {
            out.Add(item);
            any = true;
        }
    return any;
}

bool CollectNewNames(const CItemList& statistics, NodeKind nodeKind, double year, CItemList& out)
{
    const auto first = FirstYearOfNames(statistics, nodeKind);
    return CollectWhere(statistics, out, [&](const Source& s) {
        if (IncomeYearOf(s) != year)
            return false;
        const wxString name = s.GetGroupingText(nodeKind);
        if (name.empty())
            return false;
        const auto it = first.find(FoldCaseText(name));
        return it != first.end() && it->second == year;
    });
}

} // namespace

CItemList* BuildStatisticsRows(const CNodeRowSources& sources, int nodeKind)
{
    return BuildRows(sources, nodeKind).release();
}

bool CollectByText(const CItemList& statistics, const wxString& text, NodeKind nodeKind, CItemList& out)
{
    const wxString key = FoldCaseText(text);
    return CollectWhere(statistics, out, [&](const Source& s) {
        return FoldCaseText(s.GetGroupingText(nodeKind)) == key;
    });
}

bool CollectByNumber(const CItemList& statistics, const CCountryList* countries, int continent, CItemList& out)
{
    ContinentCache continents(countries);
    bool any = false;
    for (CCatalogItem* item : statistics)
        if (const Source* s = SourceOf(item); s && continents.Of(item, *s) == continent) {
            out.Add(item);
            any = true;
        }
    return any;
}

bool CollectRowItems(const CItemList& statistics, const CCountryList* countries, const CStatsItemBase& row,
                     CItemList& out)
{
    const NodeKind kind = row.GetNodeKind();
    const double value = row.GetGroupValue();
    const auto asFloat = static_cast<float>(value);
    switch (kind) {
    case kNodeByContinent:
        return CollectByNumber(statistics, countries, row.GetContinent(), out);
    case kNodeByYear:
        return CollectWhere(statistics, out,
                            [&](const Source& s) { return s.IsYearSet() && s.GetYearValue() == value; });
    case kNodeByCentury:
        return CollectWhere(statistics, out, [&](const Source& s) {
            return s.IsYearSet() && GetCenturyOfYear(s.GetYearValue()) == value;
        });
    case kNodeByIncomeYear:
    case kNodeSpendPerYear:
        return CollectWhere(statistics, out, [&](const Source& s) { return IncomeYearOf(s) == value; });
    case kNodeNewCountries:
    case kNodeNewCurrencies:
        return CollectNewNames(statistics, kind, value, out);
    case kNodeByFaceValue:
        return CollectWhere(statistics, out,
                            [&](const Source& s) { return ValueOf(s, ValueKind::FaceValue) == asFloat; });
    case kNodeByPrice:
        return CollectWhere(statistics, out, [&](const Source& s) { return s.GetPrice() == asFloat; });
    case kNodeByCatalogValue:
        return CollectWhere(statistics, out, [&](const Source& s) { return s.GetCatalogPrice() == asFloat; });
    default:
        return CollectByText(statistics, row.GetTitle(), kind, out);
    }
}

// A statistics row opens the collectibles it counts, collected the way the rows were built.
bool CStatsItemBase::Edit(bool isNew, bool, bool, bool, CItemList*)
{
    ICollectionAccess* doc = isNew ? nullptr : GetDocument();
    const CItemList* statistics = doc ? doc->GetStatisticsItems() : nullptr;
    if (!statistics)
        return false;
    CItemList collectibles;
    if (!CollectRowItems(*statistics, doc->GetCountryList(), *this, collectibles))
        return false;
    // a whole collection answers the tree's questions (the "By Field" title)
    const auto* collection = dynamic_cast<const CCollectionLists*>(doc);
    wxString caption = collection ? GetNodeKindTitle(CCollectionTreeSource(*collection), m_nodeKind)
                                  : GetNodeKindTitle(GetEmptyTreeSource(), m_nodeKind);
    if (!GetTitle().empty())
        caption += wxS(", ") + GetTitle();
    if (IItemEditor* editor = GetItemEditor())
        editor->ShowCollectibles(*this, caption, collectibles);
    // nothing of the row changes
    return false;
}

} // namespace vr
