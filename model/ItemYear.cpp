/*
 * Converts an optional year to and from text and its archive record. Text, comparison and sort
 * value use the number only while the year is set; the record carries number and flag as they
 * stand.
 */
#include "model/ItemYear.h"

#include <cmath>

#include "base/Archive.h"
#include "base/DecimalText.h"
#include "base/NumberFormat.h"
#include "base/Settings.h"

#include <limits>

namespace vr {

namespace {

constexpr uint8_t kYearVersion = 1;

} // namespace

void CItemYear::SetText(const wxString& text)
{
    const wxString emptyYear = EmptyYearText();
    if (text.empty() || CompareText(text, emptyYear, false) == 0) {
        Clear();
        return;
    }
    Set(ParseLeadingInt(text));
}

wxString CItemYear::GetText() const
{
    return FormatYear(m_year, IsSet());
}

bool CItemYear::ContainsText(const wxString& text) const
{
    return IsSet() && IsDecimalText(text, m_year);
}

int CItemYear::Compare(const CItemYear& other) const
{
    if (IsSet() && other.IsSet())
        return m_year > other.m_year ? 1 : (m_year < other.m_year ? -1 : 0);
    if (IsSet())
        return 1;
    return other.IsSet() ? -1 : 0;
}

// Minus infinity lies below every 32-bit number, negative years included, so sorting by this value
// agrees with Compare.
double CItemYear::GetSortNumber() const { return IsSet() ? static_cast<double>(m_year) : -HUGE_VAL; }

bool CItemYear::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteByte(kYearVersion);
        ar.WriteInt(m_year);
        ar.WriteInt(m_set);
        return true;
    }
    if (ar.ReadByte() != kYearVersion)
        return false;
    // Both values are read before either member changes, so a record cut off after the year alters
    // nothing.
    const int32_t year = ar.ReadInt();
    const int32_t set = ar.ReadInt();
    m_year = year;
    m_set = set;
    return true;
}

} // namespace vr
