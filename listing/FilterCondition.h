#pragma once
// The list filter of a node kind: conditions on list cells, their record in the collection file,
// the texts the filter page shows for them and the rule that accepts or rejects an item.
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vr {

class CArchive;
class IColumnTextSource;

// The test of a condition; one byte in the file, so a loaded value may be any of 0-255.
enum FilterOperator : int
{
    kFilterNoOperator = 0,    // none chosen yet
    kFilterIsEmpty = 1,
    kFilterIsNotEmpty = 2,
    kFilterEqual = 3,
    kFilterNotEqual = 4,
    kFilterLess = 5,
    kFilterLessOrEqual = 6,
    kFilterGreater = 7,
    kFilterGreaterOrEqual = 8,
};

// The word shown between a condition and the next; one byte in the file. Every condition the
// program makes has kFilterAnd.
enum FilterConnective : int
{
    kFilterAnd = 0,
    kFilterOr = 1,
    kFilterAndNot = 2,
    kFilterOrNot = 3,
};

// Interface text ids of the filter page.
constexpr unsigned kIdsFilterOperatorFirst = 14020;   // 14020-14027: operators 1-8 as the menu lists them
constexpr unsigned kIdsFilterNoOperator = 14028;      // "&lt; condition &gt;"
constexpr unsigned kIdsFilterNoValue = 14029;         // "&lt; value &gt;"
constexpr unsigned kIdsFilterNoColumn = 14030;        // "&lt; Column &gt;"
constexpr unsigned kIdsFilterConnectiveFirst = 14037; // 14037-14040: connectives 0-3

// The operator's menu text as it stands (with its dots); empty for 0 and unknown codes.
wxString GetFilterOperatorMenuText(int filterOperator);
// The connective's word; empty for unknown codes.
wxString GetFilterConnectiveText(int connective);

class CFilterCondition
{
public:
    // A blank condition: no column, no operator, empty value and title.
    CFilterCondition() = default;

    int GetColumnId() const { return m_columnId; }
    void SetColumnId(int columnId) { m_columnId = columnId; }
    const wxString& GetValue() const { return m_value; }
    void SetValue(const wxString& value) { m_value = value; }
    int GetOperator() const { return m_operator; }
    void SetOperator(int filterOperator) { m_operator = filterOperator; }
    int GetConnective() const { return m_connective; }
    void SetConnective(int connective) { m_connective = connective; }
    // The column's caption taken when the column was chosen.
    const wxString& GetColumnTitle() const { return m_columnTitle; }
    void SetColumnTitle(const wxString& title) { m_columnTitle = title; }

    // 0 and -1 both mean that no column was chosen.
    bool HasColumn() const { return m_columnId != 0 && m_columnId != -1; }
    bool IsBlank() const;
    // Operators 3-8 compare the cell with the value.
    bool NeedsValue() const;

    // Texts of the filter page: the title or its placeholder, the value or its placeholder, the
    // operator in lower case without dots and "&" (placeholder for 0, empty for unknown codes),
    // and the connective's word (empty for unknown codes).
    wxString GetColumnLinkText() const;
    wxString GetValueLinkText() const;
    wxString GetOperatorText() const;
    wxString GetConnectiveText() const { return GetFilterConnectiveText(m_connective); }

    // Stores or loads one condition record. A load that fails (unknown version, damaged or short
    // data) returns false and leaves the condition as it was.
    bool Serialize(CArchive& ar);

    // True when this condition turns the item away. Blank conditions, conditions without a
    // column, columns the item does not have and unknown operators never do.
    bool Rejects(const IColumnTextSource& item) const;

    bool operator==(const CFilterCondition&) const = default;

private:
    int32_t m_columnId = 0;
    wxString m_value;
    int m_operator = kFilterNoOperator;
    int m_connective = kFilterAnd;
    wxString m_columnTitle;
};

// The conditions of one node kind. The node kind's view state derives from it.
class CFilterConditionSet
{
public:
    // One blank condition.
    CFilterConditionSet();
    CFilterConditionSet(const CFilterConditionSet&) = default;
    CFilterConditionSet& operator=(const CFilterConditionSet&) = default;
    virtual ~CFilterConditionSet() = default;

    // Back to one blank condition.
    virtual void Reset();

    // No condition, or a single blank one (two blank conditions are not empty).
    bool IsEmpty() const;

    size_t GetCount() const { return m_conditions.size(); }
    CFilterCondition& GetAt(size_t i) { return m_conditions.at(i); }
    const CFilterCondition& GetAt(size_t i) const { return m_conditions.at(i); }
    CFilterCondition& operator[](size_t i) { return m_conditions[i]; }
    const CFilterCondition& operator[](size_t i) const { return m_conditions[i]; }
    void Add(const CFilterCondition& condition) { m_conditions.push_back(condition); }
    void RemoveAll() { m_conditions.clear(); }

    // Stores the set record, or loads one in place of the conditions held. On load: an unknown
    // version returns false with the set unchanged; otherwise the set is emptied and refilled,
    // and a condition that fails (or data that ends early or holds an impossible count) stops
    // the load with false, keeping the conditions appended until then.
    bool Serialize(CArchive& ar);

private:
    std::vector<CFilterCondition> m_conditions;
};

// Compares two cell texts: as integers when both are written exactly as an integer prints
// (optional minus, digits, no leading zero, nothing else), else as texts by character code.
// Negative, zero or positive.
int CompareFilterValues(const wxString& a, const wxString& b);

// True when no condition of the set rejects the item. The connectives are shown, not evaluated:
// the conditions are combined by conjunction.
bool MatchesFilter(const CFilterConditionSet& conditions, const IColumnTextSource& item);

} // namespace vr
