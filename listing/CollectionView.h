#pragma once
// The document's view of its collection: the tree source, the node kind selected now and one
// view state per node kind (filter conditions, column layout, sort). The view states are the
// last piece of the document file.
#include "listing/CollectionTreeSource.h"
#include "listing/CurrentNodeKind.h"
#include "listing/NodeViewState.h"
#include "model/NodeKindIds.h"

#include <array>

namespace vr {

class CArchive;

class CCollectionView : public CCollectionTreeSource
{
public:
    explicit CCollectionView(const CCollectionLists& collection) : CCollectionTreeSource(collection) {}
    CCollectionView(const CCollectionView&) = delete;
    CCollectionView& operator=(const CCollectionView&) = delete;

    // Every view state back to its reset state and the collection selected.
    void Reset();
    // Container `index` was deleted and `count` containers are left: the view state of the
    // container that moved into the freed index moves with it, and the collection is selected.
    void OnContainerDeleted(int index, int count);

    CCurrentNodeKind& GetCurrentNode() { return m_currentNode; }
    const CCurrentNodeKind& GetCurrentNode() const { return m_currentNode; }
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

private:
    std::array<CNodeViewState, kNodeKindCount> m_viewStates;
    CCurrentNodeKind m_currentNode;
};

} // namespace vr
