#pragma once
// The rows of the statistics nodes of the collection tree: the groupings by year, century,
// income year, face value, price, continent and by a field's text are statistics rows made on
// the spot; the nodes of used reference entries, items without a year, duplicates,
// commemorative coins and the countries of a continent list existing objects. Also here: which
// collectibles a statistics row counted, for opening it.
#include "listing/CurrentNodeKind.h"

#include <wx/string.h>

#include <cstdint>
#include <functional>

namespace vr {

class CCatalogItem;
class CCountryList;
class CCurrencyList;
class CItemList;
class CQualityList;
class CStatsItemBase;

// A grouping by year, century or income year fills every value between its extremes only while
// that makes at most this many rows; past it, only the values in use get a row, so one mistyped
// year cannot ask for millions of rows.
constexpr int64_t kMaxFilledSpanRows = 5000;

// What the rows are made from: the open collection's lists.
struct CNodeRowSources
{
    // The collectibles of the containers used in statistics.
    const CItemList* statistics = nullptr;
    // 0 coin ... 7 medal, 8 custom.
    uint8_t collectionKind = 0;
    const CCountryList* countries = nullptr;
    const CCurrencyList* currencies = nullptr;
    const CQualityList* qualities = nullptr;
    // A new list that only refers to existing objects (the collection's tracked lists); a plain
    // non-owning list when not set.
    std::function<CItemList*()> makeRowList;
};

// The rows of a statistics node kind (5-19, 24-27, 29-42), owned by the caller; a list of new
// statistics rows owns them, a list of existing objects only refers to them. Null for a kind
// that has no rows here, and for the groupings when there are no collectibles in statistics or
// nothing to group (the groupings by continent excepted: always seven rows).
CItemList* BuildStatisticsRows(const CNodeRowSources& sources, int nodeKind);

// Appends to `out` the collectibles of `statistics` whose grouping text for the node kind
// equals `text`, ignoring case; true when any was appended.
bool CollectByText(const CItemList& statistics, const wxString& text, NodeKind nodeKind, CItemList& out);
// The same for the collectibles whose country lies on the continent (0-6); a collectible's
// country counts only when `countries` has an entry of exactly its name, as for the rows.
bool CollectByNumber(const CItemList& statistics, const CCountryList* countries, int continent, CItemList& out);
// The collectibles a row counted: by the continent, by the year, century, income year, face
// value, price or catalogue value the row stands for (numbers, not their texts), the
// collectibles of the year whose country (currency) was new then, or by the field's text.
bool CollectRowItems(const CItemList& statistics, const CCountryList* countries, const CStatsItemBase& row,
                     CItemList& out);

} // namespace vr
