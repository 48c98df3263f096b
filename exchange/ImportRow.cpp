#include "exchange/ImportRow.h"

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
    text = GetValue(columnId - kFirstColumnId);
    return true;
}

int CImportRow::CompareColumn(const CImportRow& other, int column, bool) const
{
    if (column < 0)
        return 0;
    const size_t index = static_cast<size_t>(column);
    return GetValue(index).Cmp(other.GetValue(index));
}

bool CImportRow::MatchesValueList(int column, const std::vector<wxString>& values) const
{
    if (column < 0 || static_cast<size_t>(column) >= m_values.size())
        return false;
    const wxString& value = m_values[static_cast<size_t>(column)];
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
    m_values[index] = value;
}

} // namespace vr
