#include "listing/CollectionView.h"

#include "base/Archive.h"

namespace vr {

namespace {

constexpr uint8_t kTailVersion = 2;
// Smallest records of the two tail versions: the fixed fields, an empty condition set and an
// empty column layout.
constexpr size_t kMinRecord = 1 + 1 + 1 + 4 + 4 + 1 + 5 + 5;
constexpr size_t kMinOldRecord = 5 + 5;

} // namespace

void CCollectionView::Reset()
{
    for (CNodeViewState& state : m_viewStates)
        state.Reset();
    m_currentNode.Reset();
}

void CCollectionView::OnContainerDeleted(int index, int count)
{
    if (index < count) {
        // the former last container now sits at `index`: its view state follows it
        const int from = kNodeFirstContainer - 1 + count;
        const int to = kNodeFirstContainer - 1 + index;
        if (to <= kNodeLastContainer) {
            if (from <= kNodeLastContainer)
                m_viewStates[static_cast<size_t>(to)] = m_viewStates[static_cast<size_t>(from)];
            else
                m_viewStates[static_cast<size_t>(to)].Reset(); // it had none of its own
        }
    }
    m_currentNode.Set(kNodeCollection);
}

bool CCollectionView::SerializeViewStates(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteByte(kTailVersion);
        ar.WriteByte(kNodeKindCount);
        for (CNodeViewState& state : m_viewStates)
            if (!state.Serialize(ar))
                return false;
        return true;
    }
    try {
        const uint8_t version = ar.ReadByte();
        if (version != 1 && version != 2)
            return false;
        const uint8_t count = ar.ReadByte();
        ar.CheckCount(count, version == 2 ? kMinRecord : kMinOldRecord);
        for (size_t k = 0; k < count; ++k) {
            // read aside, so that a record failing half-way changes no state
            CNodeViewState record;
            if (!(version == 2 ? record.Serialize(ar) : record.SerializeOld(ar)))
                return false;
            if (k >= m_viewStates.size())
                continue; // past the node kinds: read and dropped
            CNodeViewState& state = m_viewStates[k];
            if (version == 2) {
                state = record;
            } else {
                static_cast<CFilterConditionSet&>(state) = record;
                state.GetColumns() = record.GetColumns();
            }
        }
        return true;
    } catch (const CArchiveException&) {
        return false;
    }
}

} // namespace vr
