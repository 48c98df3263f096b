#pragma once
// The collection-tree node selected in a document, which decides what the list shows.
#include "model/NodeKindIds.h"

namespace vr {

class CCurrentNodeKind
{
public:
    virtual ~CCurrentNodeKind() = default;
    NodeKind GetKind() const { return m_kind; }
    NodeKind Set(NodeKind kind) { return m_kind = kind; }
    void Reset() { m_kind = kNodeCollection; }

private:
    NodeKind m_kind = kNodeCollection;
};

} // namespace vr
