/*
 * Keeps the values of one import row by position and links XML names to positions through a name
 * list that the caller passes in for row after row. A row grows only as far as its last stored
 * value, so it may be shorter than the name list, and reading past its end gives an empty text.
 */
#include "exchange/ImportRow.h"

#include "base/XmlDom.h"

namespace vr {

void CImportRow::SetColumnCount(size_t count)
{
    if (m_values.size() < count)
        m_values.resize(count);
}

wxString CImportRow::GetValue(size_t column) const
{
    return column < m_values.size() ? m_values[column] : wxString();
}

bool CImportRow::GetColumnText(unsigned columnId, wxString& text) const
{
    if (columnId < kFirstColumnId || columnId > kLastColumnId)
        return false;
    // Id 31002 gives column 2, the third value.
    text = GetValue(columnId - kFirstColumnId);
    return true;
}

int CImportRow::CompareColumn(const CCatalogItem& other, unsigned column, bool) const
{
    // The kind must be checked before the static_cast, which checks nothing itself.
    if (column == static_cast<unsigned>(-1) || other.GetKind() != kItemImportRow)
        return 0;
    const auto& row = static_cast<const CImportRow&>(other);
    return GetValue(column).Cmp(row.GetValue(column));
}

bool CImportRow::MatchesValueList(int column, const std::vector<wxString>& values) const
{
    if (column < 0 || static_cast<size_t>(column) >= m_values.size())
        return false;
    const wxString& value = m_values[static_cast<size_t>(column)];
    // An empty value matches even when the candidate list is empty.
    if (value.empty())
        return true;
    for (const wxString& v : values)
        if (value.IsSameAs(v, false))
            return true;
    return false;
}

void CImportRow::SetValueByName(const wxString& name, const wxString& value, std::vector<wxString>& names)
{
    size_t index = 0;
    while (index < names.size() && !names[index].IsSameAs(name, false))
        ++index;
    if (index == names.size())
        names.push_back(name);
    // the name's own place, so a row longer than the name list cannot shift the column
    SetColumnCount(index + 1);
    // With names "title" and "year", a first "price" gets index 2 and an empty row grows to three
    // values. A name repeated in one record overwrites the earlier value.
    m_values[index] = value;
}

bool CImportRow::ReadXmlItem(const CXmlNode& record, std::vector<wxString>& names)
{
    for (const CXmlNode* child = record.GetChildren(); child; child = child->GetNext()) {
        wxString value;
        if (!child->IsElement() || !child->GetSingleText(value) || value.empty())
            continue;
        const wxString name = child->GetName().Lower();
        if (!name.empty())
            SetValueByName(name, value, names);
    }
    return true;
}

} // namespace vr
