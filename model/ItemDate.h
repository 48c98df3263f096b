#pragma once
// The calendar date of the catalogue: creation dates, income dates, Date user fields and the
// dates of status changes. No time of day; empty when the year or the day is 0.
#include "model/DateYMD.h"

#include <wx/datetime.h>
#include <wx/string.h>

#include <cstdint>
#include <ctime>

namespace vr {

class CArchive;

class CItemDate
{
public:
    // Today's local date.
    CItemDate();
    // Month 0-11.
    CItemDate(int32_t year, int32_t month, int32_t day);
    CItemDate(const CItemDate&) = default;
    CItemDate& operator=(const CItemDate&) = default;
    ~CItemDate() = default;

    void Assign(const CItemDate& other) { m_date = other.m_date; }
    // The local calendar date of a moment; an instant the C library cannot convert clears it.
    void SetTime(std::time_t moment);
    void SetToday();
    void Clear() { m_date = CDateYMD(); }

    bool IsEmpty() const { return m_date.IsEmpty(); }
    bool IsEqual(const CItemDate& other) const { return m_date == other.m_date; }
    bool IsDifferent(const CItemDate& other) const { return !IsEqual(other); }
    // 1 when this date is later, -1 when earlier, 0 when equal (year, then month, then day).
    int Compare(const CItemDate& other) const;
    // A number in the order of Compare; false for a month or day no number of that order holds.
    bool GetSortNumber(double& out) const;
    bool IsLaterThan(const CItemDate& other) const { return Compare(other) > 0; }

    // For display: the "Settings"/"DateFormat" pattern when "Settings"/"UseDateFormat" is on,
    // else the locale's short date.
    wxString Format() const;
    // The pattern Format uses now (empty for the locale's short date), and Format with a pattern
    // read once for many dates.
    static wxString DisplayPattern();
    // While one lives on a thread, Format there uses the pattern read when it was made: a search
    // formats a date of every item, and the setting does not change in the middle of one.
    class CPatternHold
    {
    public:
        CPatternHold();
        // With a pattern read on another thread: the threads of one search format alike.
        explicit CPatternHold(const wxString& pattern);
        ~CPatternHold();
        CPatternHold(const CPatternHold&) = delete;
        CPatternHold& operator=(const CPatternHold&) = delete;

    private:
        wxString m_pattern;
        const wxString* m_outer;
    };
    wxString FormatWith(const wxString& displayPattern) const { return m_date.Format(displayPattern); }
    // "%d.%m.%Y" (exports, XML elements).
    wxString FormatNumeric() const;
    // "%Y-%m-%d" in double quotes; two double quotes for an empty date.
    wxString FormatSqlValue() const;
    // The display text as it goes into an HTML cell (escaped once).
    wxString FormatHtml() const;

    // Reads a date as users and import files write it; a text that is no date clears it.
    void Parse(const wxString& text);

    // Version 1: year, month, day as 32-bit integers. False for another version; a truncated
    // record throws CArchiveException.
    bool Serialize(CArchive& ar);

    // The value for a date picker: midnight of the date, or an invalid wxDateTime (no date)
    // when the date is no valid calendar date (empty ones included).
    wxDateTime GetPickerValue() const;
    // From a date picker's value: an invalid value (no date) clears the date.
    void SetFromPickerValue(const wxDateTime& value);

    int32_t GetYear() const { return m_date.year; }
    int32_t GetMonth() const { return m_date.month; }
    int32_t GetDay() const { return m_date.day; }

private:
    CDateYMD m_date;
};

} // namespace vr
