#pragma once
// The collection object, third and last level: a whole collection that can stand alone. The
// document owns the view of it (the selected node and the per-node view states) beside it.
#include "model/CollectionLists.h"

namespace vr {

class CCollectionData : public CCollectionLists
{
public:
    CCollectionData() = default;

    // The document overrides it to reach its views; a bare collection has none.
    void UpdateViews(UpdateHint hint) override {}
};

} // namespace vr
