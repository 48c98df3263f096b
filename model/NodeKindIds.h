#pragma once
// The node kinds' numbers: one byte naming the selected node of the collection tree, which
// decides what the list shows. Items answer column and grouping texts by it, so the numbers sit
// below the tree and list code that gives them names, places and pictures.
#include <cstdint>

namespace vr {

// 0 the collection, 1 currencies, 2 countries, 3 quality grades, 4 statistics, 20 search
// results, 21 gallery, 24 duplicates, 28 contacts, 43-92 user containers 1-50, the others
// groupings and statistics views.
using NodeKind = uint8_t;

constexpr NodeKind kNodeCollection = 0;
constexpr NodeKind kNodeCurrencies = 1;
constexpr NodeKind kNodeCountries = 2;
constexpr NodeKind kNodeQualities = 3;
constexpr NodeKind kNodeStatistics = 4;
constexpr NodeKind kNodeByCountry = 5;
constexpr NodeKind kNodeByYear = 6;
constexpr NodeKind kNodeByCentury = 10;
constexpr NodeKind kNodeWithoutYear = 12;
constexpr NodeKind kNodeByIncomeYear = 13;
constexpr NodeKind kNodeSearchResults = 20;
constexpr NodeKind kNodeGallery = 21;
constexpr NodeKind kNodeDuplicates = 24;
constexpr NodeKind kNodeContacts = 28;
constexpr NodeKind kNodeCommemorative = 29;
constexpr NodeKind kNodeByContinent = 30;
// The continents under kNodeByContinent, in tree order.
constexpr NodeKind kNodeEurope = 31;
constexpr NodeKind kNodeAfrica = 32;
constexpr NodeKind kNodeSouthAmerica = 33;
constexpr NodeKind kNodeNorthAmerica = 34;
constexpr NodeKind kNodeAsia = 35;
constexpr NodeKind kNodeOceania = 36;
constexpr NodeKind kNodeByField = 37;
// The groupings of the statistics.
constexpr NodeKind kNodeByQuality = 7;
constexpr NodeKind kNodeByFaceValue = 8;
constexpr NodeKind kNodeByCurrencyName = 9;
constexpr NodeKind kNodeByStorage = 11;
constexpr NodeKind kNodeByDonator = 14;
constexpr NodeKind kNodeByAuthor = 15;
constexpr NodeKind kNodeByIllustrator = 16;
constexpr NodeKind kNodeByLanguage = 17;
constexpr NodeKind kNodeByPrinter = 18;
constexpr NodeKind kNodeByPublisher = 19;
constexpr NodeKind kNodeByMaterial = 25;
constexpr NodeKind kNodeByMint = 26;
constexpr NodeKind kNodeByRegion = 27;
constexpr NodeKind kNodeNewCountries = 38;  // new countries per income year
constexpr NodeKind kNodeNewCurrencies = 39; // new currencies per income year
constexpr NodeKind kNodeByPrice = 40;
constexpr NodeKind kNodeSpendPerYear = 41;
constexpr NodeKind kNodeByCatalogValue = 42;
constexpr NodeKind kNodeFirstContainer = 43;   // user container 1
constexpr NodeKind kNodeLastContainer = 92;    // user container 50
// None, in navigation; as a parent, the top level of the tree.
constexpr NodeKind kNodeNone = 255;
// One view-state record and one tree handle per kind 0-92.
constexpr int kNodeKindCount = 93;

} // namespace vr
