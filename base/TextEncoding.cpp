/*
 * Converts text to and from UTF-8 and Windows-1252 bytes, and examines raw UTF-8 without decoding
 * it. The decoder and the UTF-8 test size a sequence by the same lead byte ranges but treat a
 * broken one differently: the decoder keeps the text before it, the test answers false.
 */
#include "base/TextEncoding.h"

#include "base/Cp1252.h"

#include <cstdint>

namespace vr {

namespace {

bool IsContinuation(unsigned char b)
{
    return b >= 0x80 && b <= 0xBF;
}

// Continuation bytes that follow a byte with the high bit set.
int ContinuationCount(unsigned char lead)
{
    if (lead >= 0xC0 && lead <= 0xDF)
        return 1;
    if (lead >= 0xF0)
        return 3;
    // What is left is 0xE0 to 0xEF and also 0x80 to 0xBF. Both callers turn away 0xF8 and above
    // beforehand.
    return 2;
}

} // namespace

std::string _StringToUTF8(const wxString& text)
{
    return ToUtf8(text);
}

std::optional<wxString> _UTF8ToString(std::string_view utf8)
{
    // Checked over the whole input first, so such a byte gives no result even behind a point where
    // decoding would stop.
    for (const char c : utf8) {
        if (static_cast<unsigned char>(c) >= 0xF8)
            return std::nullopt;
    }
    std::wstring out;
    out.reserve(utf8.size());
    const size_t n = utf8.size();
    size_t i = 0;
    while (i < n) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out.push_back(static_cast<wchar_t>(lead));
            ++i;
            continue;
        }
        const int more = ContinuationCount(lead);
        // `i` is below `n` here, so the subtraction cannot wrap.
        if (n - i - 1 < static_cast<size_t>(more))
            break;
        // Keeps the lead's payload bits; each continuation byte adds six. E2 82 AC goes 0x2, 0x82,
        // 0x20AC.
        uint32_t c = more == 1 ? (lead & 0x1Fu) : more == 2 ? (lead & 0x0Fu) : (lead & 0x07u);
        bool complete = true;
        for (int k = 1; k <= more; ++k) {
            const auto b = static_cast<unsigned char>(utf8[i + k]);
            if (!IsContinuation(b)) {
                complete = false;
                break;
            }
            c = (c << 6) | (b & 0x3Fu);
        }
        if (!complete)
            break;
        // Surrogates and values past the Unicode range are replaced, and decoding goes on.
        if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
            c = 0xFFFD;
        out.push_back(static_cast<wchar_t>(c));
        i += static_cast<size_t>(more) + 1;
    }
    return wxString(out);
}

bool _IsUTF8String(std::string_view bytes)
{
    size_t i = 0;
    const size_t n = bytes.size();
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        i = 3;
    while (i < n) {
        const auto lead = static_cast<unsigned char>(bytes[i++]);
        if (lead < 0x80)
            continue;
        if (lead >= 0xF8)
            return false;
        for (int k = ContinuationCount(lead); k > 0; --k) {
            // A sequence cut off by the end of the input fails too.
            if (i >= n || !IsContinuation(static_cast<unsigned char>(bytes[i])))
                return false;
            ++i;
        }
    }
    return true;
}

size_t _UTF8NumChars(std::string_view utf8)
{
    size_t count = 0;
    for (const char c : utf8) {
        // Each sequence has one byte that is no continuation: C3 A9 61 counts as 2.
        if (!IsContinuation(static_cast<unsigned char>(c)))
            ++count;
    }
    return count;
}

std::string _StringToAnsi(const wxString& text)
{
    return EncodeCp1252Lossy(text);
}

wxString _StringToUnicode(std::string_view ansi)
{
    return DecodeCp1252(ansi);
}

} // namespace vr
