#pragma once
// What the collection remembers of the list for one tree node kind: the filter conditions, the
// stored column layout and the sort. The records travel at the end of the document file.
#include "listing/ColumnLayout.h"
#include "listing/FilterCondition.h"

#include <cstdint>
#include <vector>

namespace vr {

class CArchive;

class CNodeViewState : public CFilterConditionSet
{
public:
    // One blank condition, no columns, not sorted, ascending.
    CNodeViewState() = default;
    CNodeViewState(const CNodeViewState&) = default;
    CNodeViewState& operator=(const CNodeViewState&) = default;

    void Reset() override;

    CColumnLayout& GetColumns() { return m_columns; }
    const CColumnLayout& GetColumns() const { return m_columns; }
    // The index of the sorted column in the node kind's column set; -1 = not sorted.
    int32_t GetSortColumn() const { return m_sortColumn; }
    void SetSortColumn(int32_t column) { m_sortColumn = column; }
    bool IsAscending() const { return m_ascending; }
    void SetAscending(bool on) { m_ascending = on; }
    // Kept as read and written back; nothing else uses them.
    int32_t GetReservedValue() const { return m_reservedValue; }
    void SetReservedValue(int32_t value) { m_reservedValue = value; }
    bool GetReservedFlag1() const { return m_reservedFlag1; }
    void SetReservedFlag1(bool on) { m_reservedFlag1 = on; }
    bool GetReservedFlag2() const { return m_reservedFlag2; }
    void SetReservedFlag2(bool on) { m_reservedFlag2 = on; }

    // Lays the stored columns over a column set's defaults and hands over the sort, when the
    // stored layout fits the set. The sort column is taken only when it names one of the set's
    // columns (or none); otherwise the set's own sort stays. False, with everything untouched,
    // when the layout does not fit.
    bool ApplyTo(std::vector<CColumnState>& columns, int32_t& sortColumn, bool& ascending) const;

    // Version 2 written; versions 1 and 2 read. False for another version or a failing
    // condition or column record.
    bool Serialize(CArchive& ar);
    // The older form of the view-state tail: conditions and columns only.
    bool SerializeOld(CArchive& ar);

    bool operator==(const CNodeViewState& other) const;

private:
    CColumnLayout m_columns;
    int32_t m_reservedValue = 0;
    int32_t m_sortColumn = -1;
    bool m_ascending = true;
    bool m_reservedFlag1 = false;
    bool m_reservedFlag2 = false;
};

} // namespace vr
