/*
 * Converts text between wxString and Windows-1252, UTF-8 or UTF-16 bytes, and orders texts by
 * their Windows-1252 bytes. One table covers bytes 0x80 to 0x9F, while the other bytes equal their
 * code points; decoding indexes the table, and UnicodeToCp1252 searches it backwards for encoding
 * and ordering. CompareCp1252Order and AppendCp1252OrderKey both build on Cp1252OrderKey and must
 * keep giving the same order. DecodeTextFile picks between UTF-8 and Windows-1252 through
 * IsValidUtf8; it does not look for UTF-16, so a caller expecting that has to try DecodeUtf16Text
 * itself.
 */
#include "base/Cp1252.h"

#include <wx/strconv.h>

#include <array>
#include <utility>

namespace vr {

namespace {

// 0x80-0x9F; the undefined bytes keep their own value, as Windows' conversion does.
constexpr std::array<wchar_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Reverses the table: U+20AC is entry 0 and gives 0x80, U+0178 is entry 31 and gives 0x9F. U+0081
// is found as 0x81, but U+0080 is not in the table and fails. On failure `byte` is left untouched.
bool UnicodeToCp1252(char32_t c, unsigned char& byte)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        byte = static_cast<unsigned char>(c);
        return true;
    }
    for (size_t i = 0; i < kHigh.size(); ++i) {
        if (static_cast<char32_t>(kHigh[i]) == c) {
            byte = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    }
    return false;
}

} // namespace

bool EncodeCp1252Char(char32_t c, uint8_t& byte) { return UnicodeToCp1252(c, byte); }

namespace {

// The byte of a character, or past every byte when the code page lacks it.
uint32_t Cp1252OrderKey(wchar_t c)
{
    const auto code = static_cast<char32_t>(c);
    if (code < 0x80)
        return code;
    unsigned char byte = 0;
    // The smallest character without a byte is U+0080, whose key 0x180 is already above 0xFF. Such
    // characters therefore never mix with real bytes and keep code point order among themselves.
    return UnicodeToCp1252(code, byte) ? byte : 0x100 + code;
}

} // namespace

void AppendCp1252OrderKey(const wxString& text, std::string& out)
{
    // A byte stands for itself, except 0xFF: followed by 0 it is that byte, followed by 1 and
    // three bytes of code point a character the code page lacks, which thus sorts after all bytes.
    const wchar_t* p = text.wc_str();
    const size_t n = text.length();
    for (size_t i = 0; i < n; ++i) {
        const uint32_t key = Cp1252OrderKey(p[i]);
        if (key < 0xFF) {
            out.push_back(static_cast<char>(key));
            continue;
        }
        out.push_back('\xFF');
        if (key == 0xFF) {
            out.push_back('\0');
            continue;
        }
        // U+0100 has the key 0x200 and is written as FF 01 00 01 00, while U+00FF becomes FF 00.
        // Writing the high byte first makes a byte comparison follow the code points.
        const uint32_t code = key - 0x100;
        out.push_back('\1');
        out.push_back(static_cast<char>(code >> 16));
        out.push_back(static_cast<char>(code >> 8));
        out.push_back(static_cast<char>(code));
    }
}

int CompareCp1252Order(const wxString& a, const wxString& b)
{
    const wchar_t* pa = a.wc_str();
    const wchar_t* pb = b.wc_str();
    const size_t na = a.length();
    const size_t nb = b.length();
    const size_t n = na < nb ? na : nb;
    for (size_t i = 0; i < n; ++i) {
        if (pa[i] == pb[i])
            continue;
        const uint32_t ka = Cp1252OrderKey(pa[i]);
        const uint32_t kb = Cp1252OrderKey(pb[i]);
        // Two different characters never share a key, so there is no equal case to handle here.
        return ka < kb ? -1 : 1;
    }
    // One text is the beginning of the other, and the shorter one comes first.
    return na == nb ? 0 : (na < nb ? -1 : 1);
}

wchar_t Cp1252ToUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return kHigh[byte - 0x80];
    return static_cast<wchar_t>(byte);
}

void DecodeCp1252(const uint8_t* bytes, size_t size, wchar_t* out)
{
    for (size_t i = 0; i < size; ++i) {
        const uint8_t b = bytes[i];
        out[i] = b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : static_cast<wchar_t>(b);
    }
}

wxString DecodeCp1252(std::string_view bytes)
{
    std::wstring w(bytes.size(), L'\0');
    DecodeCp1252(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), w.data());
    // The length is passed along, so zero bytes stay in the text instead of ending it.
    return wxString(w.data(), w.size());
}

bool EncodeCp1252(const wchar_t* text, size_t size, uint8_t* out)
{
    for (size_t i = 0; i < size; ++i) {
        const wchar_t c = text[i];
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out[i] = static_cast<uint8_t>(c);
            continue;
        }
        unsigned char b;
        if (!UnicodeToCp1252(c, b))
            return false;
        out[i] = b;
    }
    return true;
}

bool EncodeCp1252(const wxString& text, std::string& out)
{
    out.clear();
    out.reserve(text.length());
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        unsigned char b;
        if (!UnicodeToCp1252(static_cast<wchar_t>((*it).GetValue()), b))
            return false;
        out.push_back(static_cast<char>(b));
    }
    return true;
}

std::string EncodeCp1252Lossy(const wxString& text)
{
    std::string out;
    out.reserve(text.length());
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        unsigned char b;
        // One '?' for each missing character keeps the output at one byte per character.
        if (!UnicodeToCp1252(static_cast<wchar_t>((*it).GetValue()), b))
            b = '?';
        out.push_back(static_cast<char>(b));
    }
    return out;
}

bool IsValidUtf8(std::string_view s)
{
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t len;
        unsigned cp;
        // C0 and C1 could only begin overlong forms and F5 to FF lie beyond U+10FFFF, so they fail
        // here, as does a continuation byte (80 to BF) in first place. The masks keep the lead
        // byte's share of the code point.
        if (c >= 0xC2 && c <= 0xDF) { len = 2; cp = c & 0x1F; }
        else if (c >= 0xE0 && c <= 0xEF) { len = 3; cp = c & 0x0F; }
        else if (c >= 0xF0 && c <= 0xF4) { len = 4; cp = c & 0x07; }
        else return false;
        // Tested before the loop reads ahead: a sequence cut off by the end of the data is
        // invalid.
        if (i + len > n)
            return false;
        for (size_t k = 1; k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: E2 82 AC grows from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // E0 80 80 has a valid lead byte but comes to 0, which would fit in one byte, so the
        // finished value has to be checked against its length.
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        // ED A0 80 is well formed by its bits but gives 0xD800, a surrogate.
        if (cp >= 0xD800 && cp <= 0xDFFF)
            return false;
        i += len;
    }
    return true;
}

wxString DecodeTextFile(std::string_view bytes, bool* wasUtf8)
{
    // The mark goes before the check, so it is dropped even when the rest turns out to be
    // Windows-1252.
    if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF &&
        static_cast<unsigned char>(bytes[1]) == 0xBB && static_cast<unsigned char>(bytes[2]) == 0xBF)
        bytes.remove_prefix(3);
    // Plain ASCII and empty input count as UTF-8. A Windows-1252 "é" is the single byte E9;
    // without two continuation bytes after it the check fails, and the whole text is decoded with
    // the code page.
    if (IsValidUtf8(bytes)) {
        if (wasUtf8)
            *wasUtf8 = true;
        return wxString::FromUTF8(bytes.data(), bytes.size());
    }
    if (wasUtf8)
        *wasUtf8 = false;
    return DecodeCp1252(bytes);
}

bool HasUtf16Bom(std::string_view bytes)
{
    if (bytes.size() < 2)
        return false;
    const unsigned char a = static_cast<unsigned char>(bytes[0]), b = static_cast<unsigned char>(bytes[1]);
    return (a == 0xFF && b == 0xFE) || (a == 0xFE && b == 0xFF);
}

bool DecodeUtf16Text(std::string_view bytes, wxString& text)
{
    text.clear();
    if (!HasUtf16Bom(bytes) || bytes.size() % 2 != 0)
        return false;
    const bool little = static_cast<unsigned char>(bytes[0]) == 0xFF;
    bytes.remove_prefix(2);
    // A mark with nothing after it is a valid, empty text.
    if (bytes.empty())
        return true;
    wxMBConvUTF16LE le;
    wxMBConvUTF16BE be;
    const wxMBConv& conv = little ? static_cast<const wxMBConv&>(le) : static_cast<const wxMBConv&>(be);
    // the size asked first: a lone surrogate makes the conversion fail
    const size_t length = conv.ToWChar(nullptr, 0, bytes.data(), bytes.size());
    if (length == wxCONV_FAILED)
        return false;
    // Because the source length was given, the converter counts no terminator, and `length` is
    // exactly the number of characters.
    wxWCharBuffer buffer(length);
    if (conv.ToWChar(buffer.data(), length, bytes.data(), bytes.size()) == wxCONV_FAILED)
        return false;
    text.assign(buffer.data(), length);
    return true;
}

std::vector<wxString> SplitTextLines(const wxString& text)
{
    std::vector<wxString> lines;
    size_t start = 0;
    const size_t n = text.length();
    // The step i == n acts as a line break after the last character. "a\r\n\nb\n" gives "a", ""
    // and "b": the empty line in the middle stays, the one after the final break is dropped.
    for (size_t i = 0; i <= n; ++i) {
        if (i < n && text[i] != '\n')
            continue;
        wxString line = text.Mid(start, i - start);
        start = i + 1;
        if (!line.empty() && line.Last() == '\r')
            line.RemoveLast();
        if (i == n && line.empty())
            break;
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string ToUtf8(const wxString& text)
{
    // The buffer's own length is used below, so zero characters inside the text survive.
    const wxScopedCharBuffer buf = text.utf8_str();
    return std::string(buf.data(), buf.length());
}

} // namespace vr
