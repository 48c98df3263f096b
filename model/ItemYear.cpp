#include "model/ItemYear.h"

#include "base/Archive.h"
#include "base/NumberFormat.h"
#include "base/SettingsStore.h"

#include <limits>

namespace vr {

namespace {

constexpr uint8_t kYearVersion = 1;

bool IsBlank(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Leading blanks, an optional sign, then digits up to the first other character; 0 without
// digits. Saturates instead of overflowing.
int32_t LeadingNumber(const wxString& text)
{
    wxString::const_iterator it = text.begin();
    while (it != text.end() && IsBlank(*it))
        ++it;
    bool negative = false;
    if (it != text.end() && (*it == '+' || *it == '-')) {
        negative = *it == '-';
        ++it;
    }
    int64_t value = 0;
    for (; it != text.end() && *it >= '0' && *it <= '9'; ++it) {
        value = value * 10 + static_cast<int64_t>((*it).GetValue() - '0');
        if (value > std::numeric_limits<int32_t>::max())
            value = static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int32_t>::max())
        value = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

} // namespace

void CItemYear::SetText(const wxString& text)
{
    const wxString emptyYear = GetSettingString(wxS("Settings"), wxS("EmptyYear"), wxS("N/A"));
    if (text.empty() || CompareText(text, emptyYear, false) == 0) {
        Clear();
        return;
    }
    Set(LeadingNumber(text));
}

wxString CItemYear::GetText() const
{
    return FormatYear(m_year, IsSet());
}

bool CItemYear::ContainsText(const wxString& text) const
{
    return IsSet() && wxString::Format(wxS("%d"), m_year) == text;
}

int CItemYear::Compare(const CItemYear& other) const
{
    if (IsSet() && other.IsSet())
        return m_year > other.m_year ? 1 : (m_year < other.m_year ? -1 : 0);
    if (IsSet())
        return 1;
    return other.IsSet() ? -1 : 0;
}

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
    const int32_t year = ar.ReadInt();
    const int32_t set = ar.ReadInt();
    m_year = year;
    m_set = set;
    return true;
}

} // namespace vr
