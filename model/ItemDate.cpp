/*
 * Keeps a calendar date as year, month counted from 0 and day, and converts it to and from the
 * clock, text, an archive and a date picker. Parse tries a count of seconds first, then the
 * pattern list, and clears the date when neither fits. Format takes its pattern from the innermost
 * CPatternHold alive on the thread, or from the settings when there is none.
 */
#include "model/ItemDate.h"

#include "base/XmlWriter.h"

#include "base/Archive.h"
#include "model/ModelSettings.h"

#include <algorithm>
#include <array>
#include <ctime>

namespace vr {

namespace {

constexpr uint8_t kDateVersion = 1;

// Tried in this order; the first that matches wins.
const std::array<const char*, 24> kDatePatterns = {
    "yyyy-m-d",   "yyyy-m-dd",  "yyyy-mm-d",  "yyyy-mm-dd", "yyyy.m.d",   "yyyy.m.dd",
    "yyyy.mm.d",  "yyyy.mm.dd", "yyyy/m/d",   "yyyy/m/dd",  "yyyy/mm/d",  "yyyy/mm/dd",
    "d/m/yyyy",   "dd/m/yyyy",  "d/mm/yyyy",  "dd/mm/yyyy", "d-m-yyyy",   "dd-m-yyyy",
    "d-mm-yyyy",  "dd-mm-yyyy", "d.m.yyyy",   "dd.m.yyyy",  "d.mm.yyyy",  "dd.mm.yyyy",
};

bool IsDigit(wxUniChar c) { return c >= '0' && c <= '9'; }

// The text against one pattern: digits where the pattern has d, m or y, the pattern's own
// character elsewhere, and the same length.
bool MatchPattern(const wxString& text, const char* pattern, CDateYMD& out)
{
    // The length must agree exactly, hence a list entry for each mix of one and two digits:
    // "2005-3-17" has nine characters and fits "yyyy-m-dd".
    const size_t length = std::char_traits<char>::length(pattern);
    if (text.length() != length)
        return false;
    int year = 0, month = 0, day = 0;
    size_t i = 0;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it, ++i) {
        const wxUniChar c = *it;
        const char p = pattern[i];
        if (p == 'd' || p == 'm' || p == 'y') {
            if (!IsDigit(c))
                return false;
            int& field = p == 'd' ? day : p == 'm' ? month : year;
            field = field * 10 + static_cast<int>(c.GetValue() - '0');
        } else if (c != static_cast<wxUniChar>(p)) {
            return false;
        }
    }
    // 12/25/2005 read as day/month: the 25 can only be the day
    if (month > 12 && day >= 1 && day <= 12)
        std::swap(month, day);
    // Stored months start at 0, so this follows the swap, which works on months as written:
    // 12/25/2005 is read as day 12, month 25, swapped to day 25, month 12, and stored as month 11.
    month -= 1;
    if (month > 11)
        month = 11;
    if (month < 0) // month digits 00
        month = 0;
    // The length of the month is not checked here, and day 00 stays 0; GetPickerValue turns such
    // dates away.
    if (day > 31)
        day = 31;
    out = CDateYMD(year, month, day);
    return true;
}

// A count of seconds since 1970: only digits, at least nine of them (so that plain years and
// small numbers stay dates or nothing), written without leading zeros.
bool ReadUnixTime(const wxString& text, std::time_t& moment)
{
    // Eighteen digits at most keep the sum below within int64_t. The length is tested first, so
    // text[0] exists.
    if (text.length() < 9 || text.length() > 18 || text[0] == '0')
        return false;
    int64_t value = 0;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        if (!IsDigit(*it))
            return false;
        value = value * 10 + static_cast<int64_t>((*it).GetValue() - '0');
    }
    moment = static_cast<std::time_t>(value);
    return true;
}


} // namespace

CItemDate::CItemDate() { SetToday(); }

CItemDate::CItemDate(int32_t year, int32_t month, int32_t day) : m_date(year, month, day) {}

void CItemDate::SetTime(std::time_t moment)
{
    std::tm local{};
    // Fails when the year does not fit std::tm, which a count of 18 digits can cause; the date is
    // then cleared.
    if (!localtime_r(&moment, &local)) {
        Clear();
        return;
    }
    m_date = CDateYMD(local.tm_year + 1900, local.tm_mon, local.tm_mday);
}

void CItemDate::SetToday()
{
    // Every item is made dated today, so a load makes one per item: the local calendar (time
    // zone rules included) is asked at most once a minute and never across a midnight.
    struct Today
    {
        std::time_t validUntil = 0;
        CDateYMD date;
    };
    // One cache per thread, so no lock is needed.
    thread_local Today today;
    const std::time_t now = std::time(nullptr);
    // The second test catches a clock set back: an entry lasts 60 seconds at most, so an earlier
    // time lies before the entry was made.
    if (now >= today.validUntil || now < today.validUntil - 60) {
        std::tm local{};
        if (!localtime_r(&now, &local)) {
            Clear();
            return;
        }
        today.date = CDateYMD(local.tm_year + 1900, local.tm_mon, local.tm_mday);
        // At 23:59:30 this gives 86400 - 86370 = 30, so the entry ends at midnight instead of
        // after a full minute.
        const std::time_t toMidnight = 86400 - (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
        today.validUntil = now + std::min<std::time_t>(60, toMidnight);
    }
    m_date = today.date;
}

int CItemDate::Compare(const CItemDate& other) const
{
    const CDateYMD& a = m_date;
    const CDateYMD& b = other.m_date;
    if (a.year != b.year)
        return a.year > b.year ? 1 : -1;
    if (a.month != b.month)
        return a.month > b.month ? 1 : -1;
    if (a.day != b.day)
        return a.day > b.day ? 1 : -1;
    return 0;
}

bool CItemDate::GetSortNumber(double& out) const
{
    const CDateYMD& d = m_date;
    // Month and day must each fit in 8 bits, or they would spill into the next field and the
    // numbers would sort differently from Compare. 7 March 2005 gives 2005 * 65536 + 2 * 256 + 7 =
    // 131400199.
    if (d.month < 0 || d.month > 255 || d.day < 0 || d.day > 255)
        return false;
    out = static_cast<double>(d.year) * 65536.0 + d.month * 256 + d.day;
    return true;
}

namespace {
// Points into a living CPatternHold, which owns the string; null when the thread has none.
thread_local const wxString* t_heldPattern = nullptr;
} // namespace

wxString CItemDate::Format() const
{
    // most dates are unset: the pattern, a setting, is not read for them
    if (m_date.IsEmpty())
        return wxString();
    return t_heldPattern ? m_date.Format(*t_heldPattern) : m_date.Format(DisplayPattern());
}

wxString CItemDate::DisplayPattern()
{
    if (t_heldPattern)
        return *t_heldPattern;
    return UseCustomDateFormat() ? CustomDateFormat() : wxString();
}

// DisplayPattern runs before the pointer changes, so a nested hold copies the outer hold's
// pattern.
CItemDate::CPatternHold::CPatternHold() : m_pattern(DisplayPattern()), m_outer(t_heldPattern)
{
    t_heldPattern = &m_pattern;
}

CItemDate::CPatternHold::CPatternHold(const wxString& pattern) : m_pattern(pattern), m_outer(t_heldPattern)
{
    t_heldPattern = &m_pattern;
}

// Holds must end in reverse order on the thread that made them, or the pointer would outlive its
// string.
CItemDate::CPatternHold::~CPatternHold() { t_heldPattern = m_outer; }

wxString CItemDate::FormatNumeric() const { return m_date.Format(wxS("%d.%m.%Y")); }

wxString CItemDate::FormatSqlValue() const
{
    return wxS("\"") + m_date.Format(wxS("%Y-%m-%d")) + wxS("\"");
}

wxString CItemDate::FormatHtml() const { return MakeSafeXmlString(Format()); }

void CItemDate::Parse(const wxString& text)
{
    std::time_t moment;
    if (ReadUnixTime(text, moment)) {
        SetTime(moment);
        return;
    }
    for (const char* pattern : kDatePatterns) {
        CDateYMD date;
        if (MatchPattern(text, pattern, date)) {
            m_date = date;
            return;
        }
    }
    Clear();
}

bool CItemDate::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteByte(kDateVersion);
        ar.WriteInt(m_date.year);
        ar.WriteInt(m_date.month);
        ar.WriteInt(m_date.day);
        return true;
    }
    // On another version the date keeps its old value and only this byte has been read.
    if (ar.ReadByte() != kDateVersion)
        return false;
    const int32_t year = ar.ReadInt();
    int32_t month = ar.ReadInt();
    int32_t day = ar.ReadInt();
    if (month > 11)
        month = 11;
    if (month < 0)
        month = 0;
    if (day > 31)
        day = 31;
    m_date = CDateYMD(year, month, day);
    return true;
}

wxDateTime CItemDate::GetPickerValue() const
{
    const CDateYMD& d = m_date;
    // The month is checked before the cast and the day count below, which need a real month.
    if (d.year < 1 || d.month < 0 || d.month > 11 || d.day < 1)
        return wxDefaultDateTime;
    const auto month = static_cast<wxDateTime::Month>(d.month);
    // 29 February 2005 stops here, as that month has 28 days.
    if (d.day > wxDateTime::GetNumberOfDays(month, d.year))
        return wxDefaultDateTime;
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(d.day), month, d.year);
}

void CItemDate::SetFromPickerValue(const wxDateTime& value)
{
    if (!value.IsValid()) {
        Clear();
        return;
    }
    // wxDateTime also counts months from 0, so no shift is needed.
    m_date = CDateYMD(value.GetYear(), static_cast<int32_t>(value.GetMonth()), value.GetDay());
}

} // namespace vr
