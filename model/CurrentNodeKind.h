#pragma once
// The collection-tree node selected in a document, which decides what the list shows.
#include <cstdint>

namespace vr {

// One byte: 0 the collection, 1 currencies, 2 countries, 3 quality grades, 4 statistics,
// 20 search results, 21 gallery, 24 duplicates, 28 contacts, 43-92 user containers 1-50, the
// others groupings and statistics views.
using NodeKind = uint8_t;

constexpr NodeKind kNodeCollection = 0;
constexpr NodeKind kNodeGallery = 21;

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
