#pragma once
// The text of the status bar's item-count pane: what the rows of the list are, and how many.
#include "listing/NodeKinds.h"

#include <wx/string.h>

#include <cstdint>

namespace vr {

class CCollectionLists;

struct ItemCountFacts
{
    NodeKind node = 0;
    uint8_t collectionKind = 0;
    // Whether the node's rows are collectibles.
    bool listsCollectibles = false;
    // The collectibles' plural noun, first letter upper case.
    wxString pluralNoun;
    // The continent of nodes 31-36; may be empty.
    wxString nodeTitle;
    // The rows shown, and while filtered the node's rows without the filter.
    unsigned long rows = 0;
    bool filtered = false;
    unsigned long unfilteredRows = 0;

    bool operator==(const ItemCountFacts&) const = default;
};

// What the collection says of its current node; the row counts are the caller's.
ItemCountFacts CollectionCountFacts(const CCollectionLists& collection, NodeKind node);

// A blank, then the node's text with the count, then " (n)" while filtered; a single blank
// for the statistics node, which counts nothing.
wxString ItemCountPaneText(const ItemCountFacts& facts);

} // namespace vr
