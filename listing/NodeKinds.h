#pragma once
// The node kinds of the collection tree (their numbers are in model/NodeKindIds.h): their place in
// the tree, names and titles, pictures, which kinds an open collection offers, the walk over the
// tree order and the kind groups.
#include "listing/CollectionTreeSource.h"
#include "listing/CurrentNodeKind.h"
#include "model/NodeKindIds.h"

#include <wx/string.h>

#include <cstdint>

namespace vr {

// Interface text ids of the names (12700-12733) and titles (12800-12833).
constexpr unsigned kIdsNodeNameFirst = 12700;
constexpr unsigned kIdsNodeTitleFirst = 12800;
constexpr unsigned kIdsByContinentTitle = 12813;
constexpr unsigned kIdsByFieldTitle = 12830;

// Pictures of the tree's image list.
enum NodeImage : int
{
    kNodeImageQuality = 0,
    kNodeImageCountry = 2,
    kNodeImageGrouping = 3,
    kNodeImageCurrency = 6,
    kNodeImageItems = 7,
    kNodeImageSearch = 8,
    kNodeImageGallery = 9,
    kNodeImageStatistics = 10,
    kNodeImageContact = 11,
};

// The children of a parent in table order, ending with kNodeNone; null when the parent has none.
// Under the collection, kNodeFirstContainer stands for all user containers.
const NodeKind* GetChildOrderTable(NodeKind parent);
// Whether a kind is one of the built-in kinds 0-42 (22 and 23 are not assigned).
bool IsBuiltInNodeKind(NodeKind kind);
// The tree picture of a kind; -1 for kinds that are not assigned or lie above 92.
int GetNodeKindImage(NodeKind kind);
// The continent index (0 Africa ... 5 Oceania) of kinds 31-36, else -1.
int GetNodeKindContinent(NodeKind kind);

// The short name (tree, Items pane) and the long title (information bar); both empty for 22,
// 23, containers that do not exist and kinds above 92.
wxString GetNodeKindName(const ICollectionTreeSource& source, NodeKind kind);
wxString GetNodeKindTitle(const ICollectionTreeSource& source, NodeKind kind);
// Whether the collection offers the kind.
bool IsNodeKindVisible(const ICollectionTreeSource& source, NodeKind kind);

// The walk over the tree order: the next kind to place under a parent, or kNodeNone. In
// container-only mode the top level holds only the collection and the collection only its
// user containers.
NodeKind GetFirstChildKind(const ICollectionTreeSource& source, NodeKind parent, bool containerOnly);
NodeKind GetNextSiblingKind(const ICollectionTreeSource& source, NodeKind parent, NodeKind current,
                            bool containerOnly);
NodeKind GetNextTableSibling(const ICollectionTreeSource& source, NodeKind parent, NodeKind current);

// User container i (from 1) has node kind kNodeFirstContainer - 1 + i: the i of a container kind.
int ContainerIndexOf(NodeKind kind);
// Kinds whose rows are collectibles; a container kind only while its container exists.
bool IsCollectibleListKind(const ICollectionTreeSource& source, NodeKind kind);
bool IsCountryKind(NodeKind kind);
bool IsContinentKind(NodeKind kind);
bool IsCurrencyKind(NodeKind kind);
bool IsQualityKind(NodeKind kind);
bool IsContactKind(NodeKind kind);
// In none of the country, currency, quality and contact groups.
bool IsNonReferenceKind(NodeKind kind);
// The statistics groupings by a text the collectibles carry (storage, donator, author,
// illustrator, language, printer, publisher, material, mint, region, the "By Field" field).
bool IsTextGroupingKind(NodeKind kind);
// Whether the lower pane can be shown for the kind.
bool HasLowerPane(const ICollectionTreeSource& source, NodeKind kind);

} // namespace vr
