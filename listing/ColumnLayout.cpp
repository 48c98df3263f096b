/*
 * Saves and loads the width, position and visibility of list columns, and decides whether a stored
 * layout may replace a column set's defaults. A layout record is a version byte, a count and that
 * many column records, each with a version byte of its own. Loading takes positions as they come;
 * ApplyTo has FitsColumnSet test them against the real columns.
 */
#include "listing/ColumnLayout.h"

#include "base/Archive.h"

namespace vr {

namespace {

constexpr uint8_t kStateVersion = 1;
constexpr uint8_t kLayoutVersion = 1;
constexpr size_t kStateRecordSize = 1 + 4 + 4 + 1;

} // namespace

bool CColumnState::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteByte(kStateVersion);
        ar.WriteInt(width);
        ar.WriteInt(order);
        ar.WriteByte(visible ? 1 : 0);
        return true;
    }
    try {
        if (ar.ReadByte() != kStateVersion)
            return false;
        CColumnState loaded;
        loaded.width = ar.ReadInt();
        loaded.order = ar.ReadInt();
        loaded.visible = ar.ReadByte() != 0;
        *this = loaded;
        return true;
    } catch (const CArchiveException&) {
        return false;
    }
}

bool CColumnLayout::FitsColumnSet(size_t columnCount) const
{
    // With equal sizes, in-range positions without a repeat must cover every position. For three
    // columns, 2, 0, 1 fits; 0, 0, 1 fails at the second 0, and an unset -1 fails at once.
    if (m_states.size() != columnCount)
        return false;
    // the control's order array must name each display position exactly once
    std::vector<bool> taken(columnCount, false);
    for (const CColumnState& state : m_states) {
        if (state.order < 0 || static_cast<size_t>(state.order) >= columnCount || taken[state.order])
            return false;
        taken[state.order] = true;
    }
    return true;
}

bool CColumnLayout::ApplyTo(std::vector<CColumnState>& columns) const
{
    if (!FitsColumnSet(columns.size()))
        return false;
    columns = m_states;
    return true;
}

bool CColumnLayout::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteByte(kLayoutVersion);
        ar.WriteInt(static_cast<int32_t>(m_states.size()));
        for (CColumnState& state : m_states)
            state.Serialize(ar);
        return true;
    }
    try {
        if (ar.ReadByte() != kLayoutVersion)
            return false;
        m_states.clear();
        const int32_t count = ar.ReadInt();
        if (count < 0)
            return false;
        // Tested before resize, so that a damaged count does not lead to a huge allocation.
        ar.CheckCount(static_cast<uint64_t>(count), kStateRecordSize);
        m_states.resize(static_cast<size_t>(count));
        // A failing record keeps its default position -1, so a half-loaded layout does not pass
        // FitsColumnSet later.
        for (CColumnState& state : m_states) {
            if (!state.Serialize(ar))
                return false;
        }
        return true;
    } catch (const CArchiveException&) {
        return false;
    }
}

} // namespace vr
