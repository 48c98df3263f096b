/*
 * Turns numbers, sizes, dates and years into text and reads numbers back, and compares or folds
 * text without regard to case. Decimal output goes through std::to_chars into a stack buffer, and
 * most of the number formatters then widen those bytes with AsciiString, so the locale's decimal
 * sign never enters. FormatDecimalsTo does the trimming for the two- and four-decimal texts;
 * ParseWhole does the strict reading for the editor's fields, while LeadingNumber reads loosely
 * and clamps. The one shared state is the locale handle inside FoldCase, on which both the
 * case-blind comparison and FoldCaseText rest.
 */
#include "base/NumberFormat.h"

#include <algorithm>
#include <climits>

#include "base/DecimalText.h"
#include "base/LangString.h"
#include "base/Settings.h"

#include <charconv>
#include <iterator>
#include <cmath>
#include <string>
#include <system_error>
#include <type_traits>
#include <cwctype>
#include <locale.h>
#include <wx/datetime.h>
#include <wx/intl.h>
#include <wctype.h>

namespace vr {

namespace {

// printf's "%0.Nf" without the locale: to_chars rounds the exact binary value the same way.
std::string Fixed(double value, int decimals)
{
    // Spelled out by hand so that a nan with its sign bit set still reads "nan".
    if (!std::isfinite(value))
        return std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf");
    // The largest double has 309 digits before the point, so sign, point and a few decimals fit
    // with room to spare.
    char buf[512];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string("0");
}

// Compares position by position in folded form, and the first difference decides. When one text is
// the beginning of the other the shorter comes first: "ab" before "ABC".
int CompareNoCase(const wxString& a, const wxString& b)
{
    // over the characters themselves: sorting a list compares millions of texts
    const wxStringCharType* i = a.wx_str();
    const wxStringCharType* j = b.wx_str();
    const size_t m = a.length(), n = b.length();
    const size_t common = m < n ? m : n;
    for (size_t k = 0; k < common; ++k) {
        // Equal characters need no folding, which spares the two calls for most of a shared
        // beginning.
        if (i[k] == j[k])
            continue;
        const wint_t x = FoldCase(static_cast<wint_t>(i[k]));
        const wint_t y = FoldCase(static_cast<wint_t>(j[k]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return m == n ? 0 : m < n ? -1 : 1;
}

} // namespace

// The built-in C.UTF-8 locale knows Unicode's rules; plain towlower in the "C" locale only
// knows ASCII.
wint_t FoldCase(wint_t c)
{
    // ASCII without the locale: list sorting folds millions of characters
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
    // Made once, at the first character beyond ASCII, and kept for the life of the program. Where
    // the system has no such locale the handle is 0 and towlower under the current locale takes
    // over.
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return utf8 ? towlower_l(c, utf8) : std::towlower(c);
}

// Fixed's text, then the zeros after the point dropped, the point too when nothing follows it, and a single
// decimal padded to two: 12.50 -> "12.50", 12.00 -> "12", 12.10 -> "12.10".
void FormatDecimalsTo(CNumberText& out, double value, int decimals)
{
    char* const buf = out.buffer;
    size_t n = 0;
    if (std::isfinite(value)) {
        // one byte kept for the padding zero
        const auto r = std::to_chars(buf, buf + sizeof out.buffer - 1, value, std::chars_format::fixed, decimals);
        // A length of 0 means that nothing usable was written, be it a value that is not finite or
        // more digits than the buffer holds; the next step then puts a word or "0" there.
        n = r.ec == std::errc() ? static_cast<size_t>(r.ptr - buf) : 0;
    }
    if (n == 0) {
        const std::string_view word = !std::isfinite(value) ? (std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf") : "0";
        n = word.copy(buf, word.size());
    }
    // Zeros may go only behind a point: with `decimals` 0 the text "100" has none and must not
    // shrink to "1".
    if (std::string_view(buf, n).find('.') != std::string_view::npos) {
        while (n > 0 && buf[n - 1] == '0')
            --n;
        if (n > 0 && buf[n - 1] == '.')
            --n;
    }
    // A point in the last place but one means a single decimal is left: 5.5 was written "5.50",
    // trimmed to "5.5", and gets its zero back here. "0.123" from four decimals stays as it is.
    if (n > 2 && buf[n - 2] == '.')
        buf[n++] = '0';
    // The view points into `out` itself, so it is good only while that object lives and until the
    // next call with it; a copied CNumberText still views the first one's buffer.
    out.text = std::string_view(buf, n);
}

// Any `decimals` other than 4 counts as 2, so asking for 3 gives two places. Widening to double is
// exact and does not change the rounding.
wxString FormatFloat(float value, int decimals)
{
    CNumberText text;
    FormatDecimalsTo(text, static_cast<double>(value), decimals == 4 ? 4 : 2);
    return AsciiString(text.text);
}

// Rounding works on the stored binary value: 2.675 is held slightly below that and gives "2.67".
wxString FormatDouble(double value)
{
    CNumberText text;
    FormatDecimalsTo(text, value, 2);
    return AsciiString(text.text);
}

// Negative zero equals 0.0 and is empty too, while 0.001 is not zero and shows as "0".
wxString FormatDoubleOrEmpty(double value)
{
    return value == 0.0 ? wxString() : FormatDouble(value);
}

wxString FormatPercent(float value)
{
    return FormatFloat(value, 2) + wxS(" %");
}

// The text must be pure ASCII, as each byte becomes one character. Up to 64 characters are widened
// on the stack; longer ones, such as a huge double written out in full, take the way through
// std::wstring.
wxString AsciiString(std::string_view ascii)
{
    wchar_t wide[64];
    if (ascii.size() > std::size(wide))
        return wxString(std::wstring(ascii.begin(), ascii.end()));
    for (size_t i = 0; i < ascii.size(); ++i)
        wide[i] = static_cast<unsigned char>(ascii[i]);
    return wxString(wide, ascii.size());
}

wxString DecimalText(long long value)
{
    // The longest value, the smallest long long, takes 20 characters with its sign, so the
    // conversion cannot fail.
    char buffer[24];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return AsciiString(std::string_view(buffer, static_cast<size_t>(r.ptr - buffer)));
}

// True when `text` is exactly what DecimalText would give, found without building that string.
// "007" and "+7" are therefore not 7.
bool IsDecimalText(const wxString& text, long long value)
{
    char buffer[24];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    const size_t n = static_cast<size_t>(r.ptr - buffer);
    if (text.length() != n)
        return false;
    const wxStringCharType* const t = text.wx_str();
    for (size_t i = 0; i < n; ++i)
        if (t[i] != static_cast<wxStringCharType>(buffer[i]))
            return false;
    return true;
}

// `isSet` alone decides, not the number: a set year 0 shows as "0".
wxString FormatYear(int year, bool isSet)
{
    if (isSet)
        return DecimalText(year);
    return EmptyYearText();
}

bool IsYesText(const wxString& text)
{
    static const wxChar* const kWords[] = {wxS("+"), wxS("1"), wxS("yes"), wxS("y"), wxS("x")};
    for (const wxChar* word : kWords) {
        if (CompareNoCase(text, word) == 0)
            return true;
    }
    // An empty text is never a yes, even if the interface's word should be empty.
    return !text.empty() && CompareNoCase(text, GetYesText()) == 0;
}

int CompareText(const wxString& a, const wxString& b, bool caseSensitive)
{
    return caseSensitive ? a.Cmp(b) : CompareNoCase(a, b);
}

// Folds one character to one character, so the result has as many characters as the text.
wxString FoldCaseText(const wxString& text)
{
    wxString out;
    out.reserve(text.length());
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
        out += static_cast<wxChar>(FoldCase(static_cast<wint_t>((*it).GetValue())));
    return out;
}

std::optional<int> LeadingNumber(const wxString& text)
{
    wxString::const_iterator it = text.begin();
    // Tab to carriage return are the codes 9 to 13, which with the blank are the white space
    // strtol skips in the "C" locale.
    while (it != text.end() && (*it == ' ' || (*it >= '\t' && *it <= '\r')))
        ++it;
    bool negative = false;
    if (it != text.end() && (*it == '+' || *it == '-')) {
        negative = *it == '-';
        ++it;
    }
    if (it == text.end() || *it < '0' || *it > '9')
        return std::nullopt;
    long long value = 0;
    // One more than INT_MAX, so that "-2147483648" still arrives exactly at INT_MIN. Holding the
    // value at this limit after each digit keeps the next multiplication far inside long long,
    // however many digits follow.
    constexpr long long kLimit = static_cast<long long>(INT_MAX) + 1;
    for (; it != text.end() && *it >= '0' && *it <= '9'; ++it)
        value = std::min(kLimit, value * 10 + static_cast<long long>((*it).GetValue() - '0'));
    if (negative)
        value = -value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Gives 0 both for "0" and for a text without a number; callers that must tell them apart use
// LeadingNumber.
int ParseLeadingInt(const wxString& text) { return LeadingNumber(text).value_or(0); }

wxString FormatFileSize(uint64_t bytes)
{
    constexpr uint64_t kKilo = 1024;
    const wxString count = wxString::Format(wxS("%llu"), static_cast<unsigned long long>(bytes));
    if (bytes <= kKilo)
        return count + wxS("  Bytes");
    // The limits belong to the smaller unit: 1024 is still "1024  Bytes", 1536 gives "1.50  KB
    // (1536 bytes)", and 1048576 gives "1024.00  KB" rather than one MB.
    const bool kilo = bytes <= kKilo * kKilo;
    const double scaled = static_cast<double>(bytes) / static_cast<double>(kilo ? kKilo : kKilo * kKilo);
    return wxString::FromAscii(Fixed(scaled, 2).c_str()) + (kilo ? wxS("  KB   (") : wxS("  MB   (")) +
           count + wxS(" bytes)");
}

wxString FormatFileTime(int64_t seconds)
{
    // The locale may have no format for the date or the time; each then falls back on its own to a
    // fixed pattern.
    wxString date = wxLocale::GetInfo(wxLOCALE_LONG_DATE_FMT, wxLOCALE_CAT_DATE);
    if (date.empty())
        date = wxS("%A, %B %d, %Y");
    wxString time = wxLocale::GetInfo(wxLOCALE_TIME_FMT, wxLOCALE_CAT_DATE);
    if (time.empty())
        time = wxS("%H:%M:%S");
    return wxDateTime(static_cast<time_t>(seconds)).Format(date + wxS(", ") + time);
}

// --- number fields of the editor

namespace {
// Without a precision to_chars gives the fewest digits that read back as the same T, so the type
// matters: 0.1f gives "0.1" as a float, but widened to double it would give "0.10000000149011612".
template <typename T>
wxString FormatShortest(T value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return AsciiString(std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
}
} // namespace

wxString FormatFloatShortest(float value) { return FormatShortest(value); }

wxString FormatDoubleShortest(double value) { return FormatShortest(value); }

wxString FormatDoubleDigits(double value, int digits)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    return AsciiString(std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
}

namespace {
// The text without blanks around it, as ASCII; false when something else is left.
bool NumberChars(const wxString& text, std::string& out)
{
    // Characters beyond ASCII are refused before the conversion, so it cannot lose or replace any
    // of them.
    wxString trimmed = text;
    trimmed.Trim(true).Trim(false);
    if (trimmed.empty() || !trimmed.IsAscii())
        return false;
    out = trimmed.ToStdString();
    return true;
}

// The number must use up all of the trimmed text, so "12a" and "1 2" fail. `value` is written only
// on success and keeps its old content otherwise. An unsigned T refuses a minus sign.
template <typename T>
bool ParseWhole(const wxString& text, T& value)
{
    std::string chars;
    if (!NumberChars(text, chars))
        return false;
    const char* begin = chars.data();
    // from_chars takes no plus sign
    if (*begin == '+' && begin[1] != '-')
        ++begin;
    T parsed{};
    const auto result = std::from_chars(begin, chars.data() + chars.size(), parsed);
    if (result.ec != std::errc() || result.ptr != chars.data() + chars.size())
        return false;
    // from_chars reads "inf" and "nan" as numbers, which no field may hold.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(parsed))
            return false;
    value = parsed;
    return true;
}
} // namespace

bool ParseUnsignedText(const wxString& text, uint32_t& value) { return ParseWhole(text, value); }
bool ParseSignedText(const wxString& text, int32_t& value) { return ParseWhole(text, value); }
bool ParseFloatText(const wxString& text, float& value) { return ParseWhole(text, value); }
bool ParseDoubleText(const wxString& text, double& value) { return ParseWhole(text, value); }

} // namespace vr
