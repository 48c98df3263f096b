#pragma once
// A year that may be absent (the year of issue, "manufactured from/to").
#include <wx/string.h>

#include <cstdint>

namespace vr {

class CArchive;

class CItemYear
{
public:
    CItemYear() = default;

    void Set(int32_t year)
    {
        m_year = year;
        m_set = 1;
    }
    // Marks the year absent; the number stays but means nothing.
    void Clear() { m_set = 0; }
    bool IsSet() const { return m_set != 0; }
    int32_t GetYear() const { return m_year; }

    // An empty text or the "Settings"/"EmptyYear" text (any case) clears the year; any other
    // text sets the number its leading digits give ("1999abc" -> 1999, "abc" -> 0).
    void SetText(const wxString& text);
    CItemYear& operator=(const wxString& text)
    {
        SetText(text);
        return *this;
    }

    // "%d" when set, else the EmptyYear text ("N/A" by default).
    wxString GetText() const;
    // The whole "%d" text equals `text`; never for an absent year.
    bool ContainsText(const wxString& text) const;
    // 1, 0 or -1; an absent year sorts before every set one.
    int Compare(const CItemYear& other) const;
    // A number in the order of Compare: no year before every year.
    double GetSortNumber() const;

    // Version 1: year and set flag as 32-bit values. False for another version, the value
    // unchanged; a truncated record throws CArchiveException.
    bool Serialize(CArchive& ar);

private:
    int32_t m_year = 0;
    int32_t m_set = 0; // kept as stored, so a record is written back as it was read
};

} // namespace vr
