#pragma once
// A plain calendar date (year, month 0-11, day) with strftime-style formatting, and the names of
// centuries.
#include <wx/string.h>

#include <cstdint>

namespace vr {

class CDateYMD
{
public:
    CDateYMD() = default;
    CDateYMD(int32_t year, int32_t month, int32_t day) : year(year), month(month), day(day) {}

    // No year or no day.
    bool IsEmpty() const { return year == 0 || day == 0; }

    // The date through a strftime pattern (year, month, day and day of the week are set, every
    // other field is 0); an empty pattern gives the short date of the current C library locale
    // ("%x" of LC_TIME). An empty date, a failing pattern or a result of 200 characters or more
    // gives an empty text.
    wxString Format(const wxString& pattern = wxString()) const;

    // Day of the week, 0 (Sunday) to 6; a day past the month's end rolls into the next month.
    // 0 for dates outside the years 1 to 9999, months 0-11 or days 1-31.
    int GetDayOfWeek() const;

    bool operator==(const CDateYMD&) const = default;

    int32_t year = 0;
    int32_t month = 0; // 0 = January
    int32_t day = 0;
};

// "I" to "XXIX" for 1 to 29, the same with " B.C." for -1 to -29; any other number as "%d",
// with " B.C." (of its magnitude) for 0 and below -29.
wxString GetCenturyName(int century);
// The century of a year: 0-99 the first (1), 1999 the 20th, 2000 the 21st; years before 1
// count backwards from -1 ("I B.C." for -50, "II B.C." for -150), so no year is in century 0.
int GetCenturyOfYear(int32_t year);

} // namespace vr
