#pragma once
// Number and word texts shared by list cells, exports and templates. Decimals always use "."
// whatever the locale, as the export files and stored texts expect.
#include <wx/string.h>

#include <optional>
#include <string_view>

#include <cstdint>

namespace vr {

// The value with two decimals (four when `decimals` is 4), trailing zeros and a trailing "."
// removed, a single remaining decimal padded to two: 12.5 -> "12.50", 12.0 -> "12".
wxString FormatFloat(float value, int decimals = 2);
// FormatFloat's and FormatDouble's text written into `buffer` (the exports format millions of
// numbers); the view points into it.
struct CNumberText
{
    char buffer[512];
    std::string_view text;
};
void FormatDecimalsTo(CNumberText& out, double value, int decimals);
// The same with two decimals, for doubles.
wxString FormatDouble(double value);
// Empty for exactly 0.0, else FormatDouble.
wxString FormatDoubleOrEmpty(double value);
// FormatFloat's text followed by " %": 100 -> "100 %".
wxString FormatPercent(float value);
// The year in decimal when set, else the "Settings"/"EmptyYear" text ("N/A" by default).
wxString FormatYear(int year, bool isSet);

// A byte count for information texts: "%u  Bytes" up to 1024 bytes, "x.xx  KB   (%u bytes)" up
// to 1024 KB, else "x.xx  MB   (%u bytes)" (KB and MB of 1024).
wxString FormatFileSize(uint64_t bytes);
// A file's time (seconds since 1970 UTC) as the long date and the time of the user's locale, in
// the local time zone: "Tuesday, June 02, 2026, 14:00:00".
wxString FormatFileTime(int64_t seconds);

// True for "+", "1", "yes", "y", "x" and the interface's Yes word, ignoring case (imported
// data and boolean XML elements).
bool IsYesText(const wxString& text);

// Negative, 0 or positive; exact when `caseSensitive`, else ignoring case (column sorting).
int CompareText(const wxString& a, const wxString& b, bool caseSensitive);

// One character in lower case by Unicode's rules, whatever locale the program runs in.
wint_t FoldCase(wint_t c);

// The text in lower case by Unicode's rules, whatever locale the program runs in.
wxString FoldCaseText(const wxString& text);

// The leading decimal number of a text as atoi and strtol read it: blanks, an optional sign,
// then digits up to the first other character; 0 without digits; clamped to the int range.
int ParseLeadingInt(const wxString& text);
// The same number only when the text begins with one (blanks and a sign, then a digit); a
// text such as "abc0" holds a digit but begins with no number.
std::optional<int> LeadingNumber(const wxString& text);

// The texts of number fields in the editor. A float shows in the shortest text that reads back
// as the same float (12.345678f -> "12.345678", never a rounded "12.3457"); a double with up to
// `digits` significant digits, as "%.*g" gives them.
wxString FormatFloatShortest(float value);
wxString FormatDoubleDigits(double value, int digits = 15);
// The shortest text that reads back as the same double (0.1 -> "0.1").
wxString FormatDoubleShortest(double value);
// The whole text as a number (blanks around it allowed); false for anything else, an empty
// text, or a value out of the type's range.
bool ParseUnsignedText(const wxString& text, uint32_t& value);
bool ParseSignedText(const wxString& text, int32_t& value);
bool ParseFloatText(const wxString& text, float& value);
bool ParseDoubleText(const wxString& text, double& value);

} // namespace vr
