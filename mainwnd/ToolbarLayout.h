#pragma once
// Which buttons of the full main toolbar (52 entries) a layout keeps: one collectible group by
// the collection kind, and the reference-entry group of the node kind (for search results, of
// the selected object's kind).
#include <cstddef>
#include <vector>

namespace vr {

struct CToolbarCut
{
    int first;
    int count;
    bool operator==(const CToolbarCut&) const = default;
};

// The deletions that turn the full toolbar into the layout, in the order they are made (each
// from the positions the earlier ones left). `selectedItemKind` is the catalogue-object kind of
// the selection (0 for none) and matters for node kind 20 only.
std::vector<CToolbarCut> ToolbarLayoutCuts(int collectionKind, int nodeKind, int selectedItemKind);

// The layout applied to a list of the full toolbar's entries.
template <typename T>
std::vector<T> ApplyToolbarCuts(std::vector<T> entries, const std::vector<CToolbarCut>& cuts)
{
    for (const CToolbarCut& cut : cuts)
        for (int i = cut.first + cut.count - 1; i >= cut.first; --i)
            if (i >= 0 && static_cast<std::size_t>(i) < entries.size())
                entries.erase(entries.begin() + i);
    return entries;
}

} // namespace vr
