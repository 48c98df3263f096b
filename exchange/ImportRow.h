#pragma once
// One row of an import file held in memory: the raw column values of a delimited text line or of
// one XML record, shown in the import preview list and turned into a collectible on import.
// The catalogue-object operations it answers are here as plain members until the catalogue root
// exists.
#include <wx/string.h>

#include <cstddef>
#include <vector>

namespace vr {

class CImportRow
{
public:
    // Catalogue-object kind of import rows.
    static constexpr int kItemKind = 7;
    // The preview list asks for column kFirstColumnId + the column's position.
    static constexpr unsigned kFirstColumnId = 31000;
    static constexpr unsigned kLastColumnId = 31499;

    CImportRow() = default;

    int GetKind() const { return kItemKind; }
    int GetUsageCount() const { return 1; }
    int GetImageIndex() const { return 0xFFFF; }
    // Import rows have no editor and no summary.
    bool Edit() { return false; }
    bool EditExisting() { return false; }

    // Appends empty values until the row holds at least `count`; never removes one.
    void SetColumnCount(size_t count);
    size_t GetValueCount() const { return m_values.size(); }
    const std::vector<wxString>& GetValues() const { return m_values; }
    // The value at a column, empty past the row's end.
    wxString GetValue(size_t column) const;

    // For ids 31000 to 31499 the value at (id - 31000) (empty past the row's end) and true;
    // false and `text` untouched for any other id.
    bool GetColumnText(unsigned columnId, wxString& text) const;

    // Exact, case-sensitive order of the two rows' values at a column (a missing value counts
    // as empty); 0 for column -1. The case flag is not used.
    int CompareColumn(const CImportRow& other, int column, bool ignoreCase) const;

    // False for column -1 or a column past the row's end; true when the value is empty or equals
    // one of the values without regard to case.
    bool MatchesValueList(int column, const std::vector<wxString>& values) const;

    // Stores a value under a column name of the import's shared name list (compared without
    // regard to case); a new name is appended to the list and gets the next column.
    void SetValueByName(const wxString& name, const wxString& value, std::vector<wxString>& names);

private:
    std::vector<wxString> m_values;
};

} // namespace vr
