#pragma once
// The collection object, third and last level, the part of the document that holds a
// collection: one view state per tree node kind (filter conditions, column layout, sort) and
// the node kind selected now. The view states are the last piece of the document file.
#include "model/CollectionLists.h"
#include "model/CurrentNodeKind.h"
#include "model/NodeKinds.h"
#include "model/NodeViewState.h"

#include <array>

namespace vr {

class CArchive;

class CCollectionData : public CCollectionLists
{
public:
    CCollectionData() = default;

    // Every view state back to its reset state and the collection selected, then the levels
    // below.
    void Reset() override;
    // The level below, then the view state of the container that moved into the freed index
    // moves with it, and the collection is selected.
    bool DeleteContainer(int index) override;

    CCurrentNodeKind& GetCurrentNode() { return m_currentNode; }
    const CCurrentNodeKind& GetCurrentNode() const override { return m_currentNode; }
    NodeKind GetCurrentNodeKind() const { return m_currentNode.GetKind(); }

    // The view state of node kind 0-92 (std::out_of_range for others).
    CNodeViewState& GetViewState(int nodeKind) { return m_viewStates.at(static_cast<size_t>(nodeKind)); }
    const CNodeViewState& GetViewState(int nodeKind) const
    {
        return m_viewStates.at(static_cast<size_t>(nodeKind));
    }

    // The view state of a node kind, or null for kinds without one (above 92).
    CNodeViewState* FindViewState(int nodeKind)
    {
        return nodeKind >= 0 && nodeKind < kNodeKindCount ? &m_viewStates[static_cast<size_t>(nodeKind)] : nullptr;
    }

    // BYTE 2, BYTE 93 and the 93 records. Reads tail versions 2 and 1 (conditions and columns
    // only); records past the 93rd are read and dropped. False for another version or a record
    // that fails; the states read before keep what was read.
    bool SerializeViewStates(CArchive& ar);

    // The document overrides it to reach its views; a bare collection has none.
    void UpdateViews(UpdateHint hint) override {}

private:
    std::array<CNodeViewState, kNodeKindCount> m_viewStates;
    CCurrentNodeKind m_currentNode;
};

} // namespace vr
