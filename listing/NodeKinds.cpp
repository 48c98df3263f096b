/*
 * Describes the collection tree through constant tables: the child order of each parent, and the
 * text ids, picture and lower-pane flag of each built-in kind. A caller walks the tree by taking
 * GetFirstChildKind and feeding each result back to GetNextSiblingKind as `current` until
 * kNodeNone comes; in the full walk both pass over kinds that IsNodeKindVisible rejects. User
 * containers have no table rows of their own and are reached by counting up from
 * kNodeFirstContainer. Nothing is cached, so each answer follows what the source reports at that
 * moment.
 */
#include "listing/NodeKinds.h"

#include "base/LangString.h"
#include "model/CollectionKind.h"

#include <initializer_list>

namespace vr {

namespace {

// The closing kNodeNone is what stops the walks, which know no length; an order table without it
// would be read past its end.
constexpr NodeKind kTopOrder[] = {0, 21, 4, 20, kNodeNone};
// kNodeFirstContainer has to stay last: once the walk reaches a container it goes on by number and
// does not come back to this table.
constexpr NodeKind kCollectionOrder[] = {24, 1, 2, 3, 28, kNodeFirstContainer, kNodeNone};
constexpr NodeKind kStatisticsOrder[] = {13, 5,  7,  9,  14, 8,  40, 42, 25, 37,
                                         11, 6,  15, 19, 16, 18, 17, 29, kNodeNone};
constexpr NodeKind kByCountryOrder[] = {30, 26, 27, kNodeNone};
constexpr NodeKind kByContinentOrder[] = {31, 32, 33, 34, 35, 36, kNodeNone};
constexpr NodeKind kByYearOrder[] = {10, 12, kNodeNone};
constexpr NodeKind kByIncomeYearOrder[] = {38, 41, 39, kNodeNone};

// Also the last index of kRows, where the kind itself is the row number. Rows therefore cannot be
// reordered, and an unassigned number needs a placeholder row to keep the later ones in place.
constexpr NodeKind kLastBuiltIn = 42;

struct NodeKindRow
{
    uint16_t nameId;   // 0: not an interface string of its own
    uint16_t titleId;
    int8_t image;      // -1: not assigned
    bool lowerPane;
};

// Kinds 0-42; the collection (0) and the continents (31-36) take their texts elsewhere.
constexpr NodeKindRow kRows[kLastBuiltIn + 1] = {
    {0, 0, 7, true},             // 0 the collection
    {12703, 12803, 6, true},     // 1 currencies
    {12704, 12804, 2, true},     // 2 countries
    {12705, 12805, 0, true},     // 3 quality levels
    {12709, 12809, 10, true},    // 4 statistics
    {12710, 12810, 3, true},     // 5 by country
    {12722, 12822, 3, true},     // 6 by year
    {12719, 12819, 3, true},     // 7 by quality
    {12717, 12817, 3, false},    // 8 by face value
    {12714, 12814, 3, true},     // 9 by currency name
    {12723, 12823, 3, true},     // 10 by century
    {12720, 12820, 3, false},    // 11 by storage
    {12724, 12824, 7, true},     // 12 without year
    {12716, 12816, 3, true},     // 13 by income year
    {12715, 12815, 3, true},     // 14 by donator
    {12725, 12825, 3, false},    // 15 by author
    {12727, 12827, 3, false},    // 16 by illustrator
    {12729, 12829, 3, false},    // 17 by language
    {12728, 12828, 3, false},    // 18 by printer
    {12726, 12826, 3, false},    // 19 by publisher
    {12708, 12808, 8, false},    // 20 search results
    {12707, 12807, 9, true},     // 21 gallery
    {0, 0, -1, false},           // 22 not assigned
    {0, 0, -1, false},           // 23 not assigned
    {12700, 12800, 7, true},     // 24 duplicates
    {12718, 12818, 3, false},    // 25 by material
    {12711, 12811, 3, false},    // 26 by mint
    {12712, 12812, 3, false},    // 27 by region
    {12706, 12806, 11, true},    // 28 contacts
    {12721, 12821, 7, true},     // 29 commemorative coins
    {12713, 12813, 3, true},     // 30 by continent
    {0, 0, 3, true},             // 31 Europe
    {0, 0, 3, true},             // 32 Africa
    {0, 0, 3, true},             // 33 South America
    {0, 0, 3, true},             // 34 North America
    {0, 0, 3, true},             // 35 Asia
    {0, 0, 3, true},             // 36 Oceania
    {12730, 12830, 3, true},     // 37 by field
    {12710, 12810, 3, true},     // 38 by country (of income)
    {12714, 12814, 3, true},     // 39 by currency name (of income)
    {12731, 12831, 3, false},    // 40 by price
    {12732, 12832, 3, false},    // 41 spend per year
    {12733, 12833, 3, false},    // 42 by catalogue value
};

// Tests the number range only; whether the open collection has such a container is for
// ContainerExists to say.
bool IsContainerKind(NodeKind kind) { return kind >= kNodeFirstContainer && kind <= kNodeLastContainer; }

// Container 0 is the collection itself and counts too: with a count of 3, only the container kinds
// of index 1 and 2 exist.
bool ContainerExists(const ICollectionTreeSource& source, NodeKind kind)
{
    return IsContainerKind(kind) && ContainerIndexOf(kind) < source.GetContainerCount();
}

bool IsIn(NodeKind kind, std::initializer_list<int> kinds)
{
    for (int k : kinds)
        if (k == kind)
            return true;
    return false;
}

bool IsInRange(NodeKind kind, int first, int last) { return kind >= first && kind <= last; }

// The kinds a collection kind does not offer at all.
bool IsExcludedByCollectionKind(uint8_t collectionKind, NodeKind kind)
{
    // Kinds 15-19 are author, illustrator, language, printer and publisher; 25-27 are material,
    // mint and region. Both groups are contiguous numbers, which the range tests rely on.
    const bool authors = IsInRange(kind, 15, 19);
    const bool materials = IsInRange(kind, 25, 27);
    switch (collectionKind) {
    case kKindCoin: return authors;
    case kKindBanknote: return authors || kind == kNodeCommemorative;
    case kKindPoster: return IsIn(kind, {kNodeByFaceValue, kNodeByCurrencyName, kNodeCommemorative}) || materials;
    case kKindStamp: return authors || materials || kind == kNodeCommemorative;
    case kKindBook:
        return IsIn(kind, {kNodeCurrencies, kNodeByFaceValue, kNodeByCurrencyName, kNodeCommemorative}) || materials;
    case kKindDisc:
    case kKindMovie:
        return IsIn(kind, {kNodeCurrencies, kNodeByFaceValue, kNodeByCurrencyName, kNodeCommemorative}) || authors ||
               materials;
    // Mint and region are named singly instead of using `materials`, because medals keep the
    // grouping by material.
    case kKindMedal:
        return IsIn(kind, {kNodeCurrencies, kNodeByFaceValue, kNodeByCurrencyName, kNodeByMint, kNodeByRegion,
                           kNodeCommemorative}) ||
               authors;
    case kKindCustom: return kind == kNodeByFaceValue || authors || materials || kind == kNodeCommemorative;
    default: return false;
    }
}

wxString CollectionTitle(const ICollectionTreeSource& source)
{
    // The collection's own name is stored as that of container 0; with no containers at all the
    // title is empty.
    return source.GetContainerCount() > 0 ? source.GetContainerName(0) : wxString();
}

} // namespace

const NodeKind* GetChildOrderTable(NodeKind parent)
{
    switch (parent) {
    case kNodeNone: return kTopOrder;
    case kNodeCollection: return kCollectionOrder;
    case kNodeStatistics: return kStatisticsOrder;
    case kNodeByCountry: return kByCountryOrder;
    case kNodeByContinent: return kByContinentOrder;
    case kNodeByYear: return kByYearOrder;
    case kNodeByIncomeYear: return kByIncomeYearOrder;
    default: return nullptr;
    }
}

bool IsBuiltInNodeKind(NodeKind kind) { return kind <= kLastBuiltIn && kind != 22 && kind != 23; }

// Kinds 22 and 23 get their -1 from their placeholder rows; all user containers share the picture
// of the items.
int GetNodeKindImage(NodeKind kind)
{
    if (kind <= kLastBuiltIn)
        return kRows[kind].image;
    return IsContainerKind(kind) ? kNodeImageItems : -1;
}

int GetNodeKindContinent(NodeKind kind)
{
    // Europe, Africa, South America, North America, Asia, Oceania.
    static const int continents[] = {2, 0, 4, 3, 1, 5};
    return IsContinentKind(kind) ? continents[kind - kNodeEurope] : -1;
}

// The collection, the containers and the continents must be settled before the table is read,
// since their text ids there are 0 or they have no row. The order of the tests matters for the
// same reason in GetNodeKindTitle.
wxString GetNodeKindName(const ICollectionTreeSource& source, NodeKind kind)
{
    if (kind == kNodeCollection)
        return CollectionTitle(source);
    if (IsContainerKind(kind))
        return ContainerExists(source, kind) ? source.GetContainerName(ContainerIndexOf(kind)) : wxString();
    if (!IsBuiltInNodeKind(kind))
        return wxString();
    if (IsContinentKind(kind))
        return GetContinentName(GetNodeKindContinent(kind));
    wxString name = CLangString(kRows[kind].nameId).GetText();
    if (kind == kNodeByField) {
        // the text's empty brackets take the chosen field's title; without one they go
        const wxString field = source.GetStatisticsFieldTitle();
        // Only the first pair of brackets is replaced. A text ending in " <>" becomes " <Mint>"
        // for a field titled Mint; without a field the brackets go, and Trim removes the space
        // left at the end.
        if (!field.empty())
            name.Replace(wxS("<>"), wxS("<") + field + wxS(">"), false);
        else if (name.Replace(wxS("<>"), wxString(), false))
            name.Trim();
    }
    return name;
}

wxString GetNodeKindTitle(const ICollectionTreeSource& source, NodeKind kind)
{
    if (kind == kNodeCollection)
        return CollectionTitle(source);
    if (IsContainerKind(kind))
        return ContainerExists(source, kind) ? source.GetContainerDisplayTitle(ContainerIndexOf(kind)) : wxString();
    if (!IsBuiltInNodeKind(kind))
        return wxString();
    // The continents share one title text, followed by a comma and the continent's name.
    if (IsContinentKind(kind))
        return CLangString(kIdsByContinentTitle).GetText() + wxS(", ") +
               GetContinentName(GetNodeKindContinent(kind));
    wxString title = CLangString(kRows[kind].titleId).GetText();
    if (kind == kNodeByField) {
        // The field's title takes the place of the text's "%s"; a translation is never used as a
        // printf format, so a stray "%" in it cannot read arguments that are not there.
        title.Replace(wxS("%s"), source.GetStatisticsFieldTitle(), false);
    }
    return title;
}

// Decides in stages: containers by existence, unassigned numbers never, then the kinds that hang
// on a single question to the source. Those return at once and so never reach the collection-kind
// exclusions; a new kind that needs both checks must not be put in the switch.
bool IsNodeKindVisible(const ICollectionTreeSource& source, NodeKind kind)
{
    if (IsContainerKind(kind))
        return ContainerExists(source, kind);
    if (!IsBuiltInNodeKind(kind))
        return false;
    switch (kind) {
    case kNodeByYear:
    case kNodeByCentury:
    case kNodeWithoutYear: return source.HasYear();
    case kNodeByField:
        // A custom collection groups by its own field definitions, the other collection kinds by
        // the custom fields shown for the root container.
        return source.GetCollectionKind() == kKindCustom ? source.GetFieldDefinitionCount() > 0
                                               : source.HasShownRootCustomFields();
    case kNodeNewCountries: return source.HasCountries();
    case kNodeNewCurrencies: return source.HasCurrencies();
    case kNodeByPrice:
    case kNodeSpendPerYear:
    case kNodeByCatalogValue: return source.UsesPrices();
    default: break;
    }
    // A missing reference list hides its own node and the statistics built on it; without
    // countries the six continents go as well.
    if ((IsCountryKind(kind) && !source.HasCountries()) || (IsCurrencyKind(kind) && !source.HasCurrencies()) ||
        (IsQualityKind(kind) && !source.HasQuality()))
        return false;
    return !IsExcludedByCollectionKind(source.GetCollectionKind(), kind);
}

// In container-only mode the count must exceed 1, as the first container is the collection itself.
// In the full walk a parent without a table skips the loop and yields kNodeNone.
NodeKind GetFirstChildKind(const ICollectionTreeSource& source, NodeKind parent, bool containerOnly)
{
    if (containerOnly) {
        if (parent == kNodeNone)
            return kNodeCollection;
        if (parent == kNodeCollection && source.GetContainerCount() > 1)
            return kNodeFirstContainer;
        return kNodeNone;
    }
    const NodeKind* table = GetChildOrderTable(parent);
    for (const NodeKind* p = table; p && *p != kNodeNone; ++p)
        if (IsNodeKindVisible(source, *p))
            return *p;
    return kNodeNone;
}

NodeKind GetNextTableSibling(const ICollectionTreeSource& source, NodeKind parent, NodeKind current)
{
    // Containers follow each other by number: with a count of 3, index 1 leads to index 2, and
    // after index 2 the walk ends.
    if (parent == kNodeCollection && current >= kNodeFirstContainer) {
        if (ContainerIndexOf(current) + 1 < source.GetContainerCount() && current < kNodeLastContainer)
            return static_cast<NodeKind>(current + 1);
        return kNodeNone;
    }
    const NodeKind* p = GetChildOrderTable(parent);
    if (!p)
        return kNodeNone;
    // Finds the place of `current` first; a kind that is not a child of this parent ends the walk
    // instead of restarting it.
    while (*p != kNodeNone && *p != current)
        ++p;
    if (*p == kNodeNone)
        return kNodeNone;
    // Hidden kinds are passed over, so after 13 under the statistics the walk gives 7 when 5 is
    // not offered.
    for (++p; *p != kNodeNone; ++p) {
        if (!IsNodeKindVisible(source, *p))
            continue;
        if (*p == kNodeFirstContainer && source.GetContainerCount() < 2)
            return kNodeNone;
        return *p;
    }
    return kNodeNone;
}

NodeKind GetNextSiblingKind(const ICollectionTreeSource& source, NodeKind parent, NodeKind current,
                            bool containerOnly)
{
    if (!containerOnly)
        return GetNextTableSibling(source, parent, current);
    // Only containers have siblings in this mode; the collection stands alone at the top level, so
    // asking for its sibling gives kNodeNone.
    if (parent == kNodeCollection && IsContainerKind(current) && current < kNodeLastContainer &&
        ContainerIndexOf(current) + 1 < source.GetContainerCount())
        return static_cast<NodeKind>(current + 1);
    return kNodeNone;
}

bool IsCollectibleListKind(const ICollectionTreeSource& source, NodeKind kind)
{
    // The collection, without year, gallery, duplicates and commemorative coins. Visibility is not
    // asked here, only the existence of a container.
    return IsIn(kind, {0, 12, 21, 24, 29}) || ContainerExists(source, kind);
}

// The continents belong here because their rows are country entries; by continent (30) does not,
// as its rows are statistics.
bool IsCountryKind(NodeKind kind) { return kind == kNodeCountries || kind == kNodeByCountry || IsContinentKind(kind); }

bool IsContinentKind(NodeKind kind) { return IsInRange(kind, kNodeEurope, kNodeOceania); }

bool IsCurrencyKind(NodeKind kind) { return kind == kNodeCurrencies || kind == kNodeByCurrencyName; }

bool IsQualityKind(NodeKind kind) { return kind == kNodeQualities || kind == kNodeByQuality; }

// By donator is in this group and also a text grouping, so IsNonReferenceKind is false for it
// although its rows are built from text.
bool IsContactKind(NodeKind kind) { return kind == kNodeContacts || kind == kNodeByDonator; }

// Does no range check: kinds below kNodeFirstContainer give results below 1, so test with
// IsContainerKind first.
int ContainerIndexOf(NodeKind kind) { return kind - (kNodeFirstContainer - 1); }

// BuildRows asks this before its own switch, so a kind added here gets its rows from
// GetGroupingText and no longer reaches a case there.
bool IsTextGroupingKind(NodeKind kind)
{
    switch (kind) {
    case kNodeByStorage:
    case kNodeByDonator:
    case kNodeByAuthor:
    case kNodeByIllustrator:
    case kNodeByLanguage:
    case kNodeByPrinter:
    case kNodeByPublisher:
    case kNodeByMaterial:
    case kNodeByMint:
    case kNodeByRegion:
    case kNodeByField:
        return true;
    default:
        return false;
    }
}

bool IsNonReferenceKind(NodeKind kind)
{
    return !IsCountryKind(kind) && !IsCurrencyKind(kind) && !IsQualityKind(kind) && !IsContactKind(kind);
}

bool HasLowerPane(const ICollectionTreeSource& source, NodeKind kind)
{
    if (IsContainerKind(kind))
        return ContainerExists(source, kind);
    // The bound test must come first, as it keeps larger kinds from indexing past kRows.
    return kind <= kLastBuiltIn && kRows[kind].lowerPane;
}

} // namespace vr
