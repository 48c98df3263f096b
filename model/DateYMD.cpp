#include "model/DateYMD.h"

#include <ctime>
#include <cwchar>

namespace vr {

namespace {

constexpr size_t kFormatBuffer = 200;

// Days since 1970-01-01 of a proleptic Gregorian date (month 1-12).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

} // namespace

int CDateYMD::GetDayOfWeek() const
{
    if (year < 1 || year > 9999 || month < 0 || month > 11 || day < 1 || day > 31)
        return 0;
    // day 1 of the month plus the days after it, so that 31 February rolls into March
    const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month + 1), 1) + (day - 1);
    const int64_t wd = (days + 4) % 7; // 1970-01-01 was a Thursday
    return static_cast<int>(wd < 0 ? wd + 7 : wd);
}

wxString CDateYMD::Format(const wxString& pattern) const
{
    if (IsEmpty())
        return wxString();
    std::tm tm{};
    tm.tm_year = year - 1900;
    // month and weekday names exist for 0-11 and 0-6 only
    tm.tm_mon = month < 0 ? 0 : month > 11 ? 11 : month;
    tm.tm_mday = day;
    tm.tm_wday = GetDayOfWeek();
    const wxString effective = pattern.empty() ? wxString(wxS("%x")) : pattern;
    wchar_t buffer[kFormatBuffer];
    const size_t n = std::wcsftime(buffer, kFormatBuffer, effective.wc_str(), &tm);
    if (n == 0)
        return wxString();
    return wxString(buffer, n);
}

wxString GetCenturyName(int century)
{
    static const wchar_t* const kOnes[] = {L"", L"I", L"II", L"III", L"IV", L"V", L"VI", L"VII",
                                           L"VIII", L"IX"};
    const bool bc = century < 0;
    const long long magnitude = bc ? -static_cast<long long>(century) : century;
    if (magnitude >= 1 && magnitude <= 29) {
        wxString name(wxUniChar('X'), static_cast<size_t>(magnitude / 10));
        name += kOnes[magnitude % 10];
        if (bc)
            name += wxS(" B.C.");
        return name;
    }
    if (century > 0)
        return wxString::Format(wxS("%d"), century);
    return wxString::Format(wxS("%lld B.C."), magnitude);
}

int GetCenturyOfYear(int32_t year)
{
    if (year > 0)
        return year / 100 + 1;
    // year 0 is the year before 1, so it belongs to the first century before it
    return -static_cast<int>(-static_cast<int64_t>(year) / 100 + 1);
}

} // namespace vr
