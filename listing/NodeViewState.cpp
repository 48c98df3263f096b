/*
 * Writes and reads one remembered list view, compares two of them, and lays one over a live column
 * set. A record starts with a version byte, then come the reserved fields and the sort, the
 * inherited conditions and last the columns. Both directions have to keep that order, since
 * nothing in the record names its fields.
 */
#include "listing/NodeViewState.h"

#include "base/Archive.h"

namespace vr {

namespace {

constexpr uint8_t kViewStateVersion = 2;

} // namespace

void CNodeViewState::Reset()
{
    CFilterConditionSet::Reset();
    m_columns.Clear();
    m_reservedValue = 0;
    m_sortColumn = -1;
    m_ascending = true;
    m_reservedFlag1 = false;
    m_reservedFlag2 = false;
}

bool CNodeViewState::ApplyTo(std::vector<CColumnState>& columns, int32_t& sortColumn, bool& ascending) const
{
    if (!m_columns.ApplyTo(columns))
        return false;
    // a damaged or outdated record may name a column the set does not have
    if (m_sortColumn >= -1 && m_sortColumn < static_cast<int64_t>(columns.size())) {
        sortColumn = m_sortColumn;
        ascending = m_ascending;
    }
    return true;
}

bool CNodeViewState::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteByte(kViewStateVersion);
        ar.WriteByte(m_reservedFlag1 ? 1 : 0);
        ar.WriteByte(m_reservedFlag2 ? 1 : 0);
        ar.WriteInt(m_reservedValue);
        ar.WriteInt(m_sortColumn);
        ar.WriteByte(m_ascending ? 1 : 0);
        return CFilterConditionSet::Serialize(ar) && m_columns.Serialize(ar);
    }
    switch (ar.ReadByte()) {
    case 1:
        // Version 1 held each flag as a DWord, not a byte; reading the wrong width would shift
        // everything after it.
        m_reservedFlag1 = ar.ReadDWord() != 0;
        m_reservedFlag2 = ar.ReadDWord() != 0;
        m_reservedValue = ar.ReadInt();
        // A version 1 record carries no sort, so it is set here; otherwise the values held before
        // loading would survive.
        m_sortColumn = -1;
        m_ascending = true;
        break;
    case 2:
        m_reservedFlag1 = ar.ReadByte() != 0;
        m_reservedFlag2 = ar.ReadByte() != 0;
        m_reservedValue = ar.ReadInt();
        m_sortColumn = ar.ReadInt();
        m_ascending = ar.ReadByte() != 0;
        break;
    default:
        return false;
    }
    return CFilterConditionSet::Serialize(ar) && m_columns.Serialize(ar);
}

// There is no version byte here, so the caller must know which form it faces. The sort and
// reserved fields keep their present values.
bool CNodeViewState::SerializeOld(CArchive& ar)
{
    return CFilterConditionSet::Serialize(ar) && m_columns.Serialize(ar);
}

bool CNodeViewState::operator==(const CNodeViewState& other) const
{
    // Equal counts keep GetAt(i) within range for both sets in the loop below.
    if (GetCount() != other.GetCount())
        return false;
    for (size_t i = 0; i < GetCount(); ++i)
        if (!(GetAt(i) == other.GetAt(i)))
            return false;
    return m_columns == other.m_columns && m_reservedValue == other.m_reservedValue &&
           m_sortColumn == other.m_sortColumn && m_ascending == other.m_ascending &&
           m_reservedFlag1 == other.m_reservedFlag1 && m_reservedFlag2 == other.m_reservedFlag2;
}

} // namespace vr
