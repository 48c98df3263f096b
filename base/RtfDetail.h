#pragma once
// Pieces the two RTF converters share; not for use elsewhere.
#include <array>
#include <climits>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class wxMBConv;

namespace vr::rtf {

inline bool IsLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }
inline bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
// The value of a hexadecimal digit; -1 for any other character.
inline int HexDigitValue(wchar_t c)
{
    if (IsDigit(c))
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return -1;
}

// Adds one decimal digit to a magnitude that stops growing at INT_MAX + 1, so long digit runs
// never overflow.
inline long long AddDigit(long long value, wchar_t digit)
{
    value = value * 10 + (digit - L'0');
    return value > static_cast<long long>(INT_MAX) + 1 ? static_cast<long long>(INT_MAX) + 1 : value;
}

inline int SignedParam(long long magnitude, bool negative)
{
    if (negative)
        return magnitude > static_cast<long long>(INT_MAX) + 1 ? INT_MIN : static_cast<int>(-magnitude);
    return magnitude > INT_MAX ? INT_MAX : static_cast<int>(magnitude);
}

// A control word of letters after its backslash: the letters, then an optional "-" and digits as
// its parameter; one blank after it belongs to it. `pos` is moved past it.
struct LetterWord
{
    std::wstring_view word;
    int param = 0;
    bool hasParam = false;
    bool cutAfterSign = false; // the text ends (or 0xFF comes) right after the "-"
};

inline LetterWord ReadLetterWord(std::wstring_view text, size_t& pos)
{
    LetterWord w;
    const size_t start = pos;
    while (pos < text.size() && IsLetter(text[pos]))
        ++pos;
    w.word = text.substr(start, pos - start);
    bool negative = false;
    if (pos < text.size() && text[pos] == L'-') {
        negative = true;
        ++pos;
        if (pos >= text.size() || text[pos] == L'\xFF') {
            w.cutAfterSign = true;
            return w;
        }
    }
    long long magnitude = 0;
    while (pos < text.size() && IsDigit(text[pos])) {
        w.hasParam = true;
        magnitude = AddDigit(magnitude, text[pos++]);
    }
    if (pos < text.size() && text[pos] == L' ')
        ++pos;
    w.param = SignedParam(magnitude, negative);
    return w;
}

// Turns the 16-bit units of "\uN" into characters: N below 0 stands for N + 65536, a surrogate
// pair becomes one character, and a unit that makes no character becomes U+FFFD.
class CodeUnitJoiner
{
public:
    void Add(int param, std::wstring& out)
    {
        const long long unit = param < 0 ? static_cast<long long>(param) + 65536 : param;
        if (unit >= 0xDC00 && unit <= 0xDFFF && m_high) {
            out.push_back(static_cast<wchar_t>(0x10000 + ((m_high - 0xD800) << 10) + (unit - 0xDC00)));
            m_high = 0;
            return;
        }
        Flush(out);
        if (unit == 0)
            return; // "\u0" adds nothing
        if (unit >= 0xD800 && unit <= 0xDBFF)
            m_high = static_cast<int>(unit);
        else if (unit < 0 || unit > 0xFFFF || (unit >= 0xDC00 && unit <= 0xDFFF))
            out.push_back(L'\uFFFD');
        else
            out.push_back(static_cast<wchar_t>(unit));
    }
    // A high surrogate left alone becomes U+FFFD; called before any other character is added.
    void Flush(std::wstring& out)
    {
        if (m_high) {
            out.push_back(L'\uFFFD');
            m_high = 0;
        }
    }

private:
    int m_high = 0;
};

// The Windows code page an "\fcharsetN" names; 0 for the ANSI and default sets, which follow
// the document's code page.
int CharsetCodePage(int charset);

// Decodes the bytes of "\'hh" escapes in the Windows code page the text names, where wx knows
// it; Windows-1252 (the program's own table) otherwise and for bytes the code page leaves
// undefined.
class ByteDecoder
{
public:
    ByteDecoder();
    ~ByteDecoder();
    ByteDecoder(const ByteDecoder&) = delete;
    ByteDecoder& operator=(const ByteDecoder&) = delete;

    void Decode(int codePage, std::string_view bytes, std::wstring& out);

private:
    struct CodePage;
    const CodePage* CodePageOf(int number);

    std::map<int, std::unique_ptr<CodePage>> m_codePages; // null where wx has no conversion
};

} // namespace vr::rtf
