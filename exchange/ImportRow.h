#pragma once
// One row of an import file held in memory: the raw column values of a delimited text line or of
// one XML record. Rows are catalogue objects so that the import preview list shows and sorts them
// like any other row; they never enter the collection.
#include "model/CatalogItem.h"

#include <wx/string.h>

#include <cstddef>
#include <vector>

namespace vr {

class CXmlNode;

class CImportRow : public CCatalogItem
{
public:
    // The preview list asks for column kFirstColumnId + the column's position.
    static constexpr unsigned kFirstColumnId = 31000;
    static constexpr unsigned kLastColumnId = 31499;

    CImportRow() = default;

    // Import rows have no editor and no summary.
    bool Edit(bool, bool, bool, bool, CItemList*) override { return false; }
    bool EditExisting() { return false; }
    void GetSummaryLines(CStringArray&, size_t) const override {}
    int GetKind() const override { return kItemImportRow; }
    int GetUsageCount() const override { return 1; }
    int GetImageIndex() const override { return 0xFFFF; }
    wxString GetDisplayTitle() const override { return GetTitle(); }

    // For ids 31000 to 31499 the value at (id - 31000) (empty past the row's end) and true;
    // false and `text` untouched for any other id.
    bool GetColumnText(unsigned columnId, wxString& text) const override;

    // The preview passes the column position as `column`: the exact, case-sensitive order of the
    // two rows' values there (a missing value counts as empty); 0 for column -1 or another kind
    // of object. The case flag is not used.
    int CompareColumn(const CCatalogItem& other, unsigned column, bool caseSensitive) const override;

    // Appends empty values until the row holds at least `count`; never removes one.
    void SetColumnCount(size_t count);
    size_t GetValueCount() const { return m_values.size(); }
    const std::vector<wxString>& GetValues() const { return m_values; }
    std::vector<wxString>& GetValues() { return m_values; }
    // The value at a column, empty past the row's end.
    wxString GetValue(size_t column) const;
    void AddValue(const wxString& value) { m_values.push_back(value); }

    // False for column -1 or a column past the row's end; true when the value is empty or equals
    // one of the values without regard to case.
    bool MatchesValueList(int column, const std::vector<wxString>& values) const;

    // Stores a value under a column name of the import's shared name list (compared without
    // regard to case); a new name is appended to the list and gets the next column.
    void SetValueByName(const wxString& name, const wxString& value, std::vector<wxString>& names);

    // One XML record: every child element holding one text, in document order, gives its
    // trimmed text under its lower-cased name. The parser has decoded the entities already, so
    // the text is not decoded again ("&amp;lt;" stays "&lt;"). Always true.
    bool ReadXmlItem(const CXmlNode& record, std::vector<wxString>& names);

    // A blank line or a record with nothing in it: no values, or one empty value.
    bool IsBlank() const { return m_values.empty() || (m_values.size() == 1 && m_values[0].empty()); }

private:
    std::vector<wxString> m_values;
};

} // namespace vr
