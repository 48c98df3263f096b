#pragma once
// The stored layout of a node kind's list columns (width, display position, visibility), kept in
// the node kind's view state and written with the collection file. It knows nothing of windows:
// the list lays it over its column set when both agree.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vr {

class CArchive;

class CColumnState
{
public:
    int32_t width = 100;
    int32_t order = -1;   // display position; -1 = none yet
    bool visible = false;

    void Assign(const CColumnState& other) { *this = other; }

    // Stores or loads one column record. A load that fails (unknown version, data that ends
    // early) returns false and leaves the state as it was.
    bool Serialize(CArchive& ar);

    bool operator==(const CColumnState&) const = default;
};

class CColumnLayout
{
public:
    size_t GetCount() const { return m_states.size(); }
    bool IsEmpty() const { return m_states.empty(); }
    CColumnState& operator[](size_t i) { return m_states[i]; }
    const CColumnState& operator[](size_t i) const { return m_states[i]; }
    const std::vector<CColumnState>& GetStates() const { return m_states; }
    // New states are 100 pixels wide, without a position and hidden.
    void SetCount(size_t count) { m_states.resize(count); }
    void Clear() { m_states.clear(); }

    // Whether the stored states can stand for a column set of `columnCount` columns: one state
    // per column, and display positions that name every position 0 .. columnCount - 1 once.
    // Anything else (columns added or removed since, a damaged file) leaves the set's defaults.
    bool FitsColumnSet(size_t columnCount) const;
    // Lays the stored width, position and visibility over the set's default states, by index;
    // false, with the defaults untouched, when the layout does not fit them.
    bool ApplyTo(std::vector<CColumnState>& columns) const;

    // Stores the layout record, or loads one in place of the states held. On load: an unknown
    // version returns false with the layout unchanged; otherwise the states are replaced by
    // `count` default states that are read in turn. A count the data left cannot hold, a
    // negative count, a column record that fails or data that ends early return false.
    bool Serialize(CArchive& ar);

    bool operator==(const CColumnLayout&) const = default;

private:
    std::vector<CColumnState> m_states;
};

} // namespace vr
