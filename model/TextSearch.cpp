#include "model/TextSearch.h"

#include "base/NumberFormat.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace vr {

namespace {

// FoldCase without a call for ASCII: a search folds every character of every field.
inline wint_t FoldQuickly(wint_t c)
{
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
    return FoldCase(c);
}

bool IsAsciiText(const wxString& text)
{
    const wxStringCharType* const p = text.wx_str();
    for (size_t i = 0, n = text.length(); i < n; ++i)
        if (static_cast<uint32_t>(p[i]) >= 0x80)
            return false;
    return true;
}

// Where the first byte beyond ASCII at or after `from` is (npos when none), eight bytes at a
// time: comments are long and mostly ASCII.
size_t NextWideByte(std::string_view text, size_t from)
{
    size_t i = from;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + i, sizeof word);
        if (word & 0x8080808080808080ull)
            break;
    }
    for (; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return i;
    return std::string_view::npos;
}

// The code point at `i` folded, `i` moved past it.
inline char32_t NextFolded(std::string_view text, size_t& i)
{
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
        ++i;
        return static_cast<char32_t>(FoldQuickly(c));
    }
    return static_cast<char32_t>(FoldQuickly(static_cast<wint_t>(NextUtf8CodePoint(text, i))));
}

// An ASCII part, folded, in `folded` code points: whether it occurs in the UTF-8 text (well
// formed, so an ASCII byte is always a character of its own).
bool FoldedAsciiInUtf8(std::string_view text, const std::u32string& folded)
{
    const size_t m = folded.size(), n = text.size();
    if (m == 0)
        return true;
    if (m > n)
        return false;
    // A match starts where the first character does, in either case, found by memchr: a comment
    // is long and most of its bytes are not that character. A character of more than one byte
    // may fold to ASCII ("\u212A" to "k"), so each such character is a place to try as well,
    // and the characters are compared folded, one code point at a time.
    const char lower = static_cast<char>(folded[0]);
    const char upper = lower >= 'a' && lower <= 'z' ? static_cast<char>(lower - ('a' - 'A')) : lower;
    const auto next = [&](char c, size_t from) {
        const void* at = from < n ? std::memchr(text.data() + from, c, n - from) : nullptr;
        return at ? static_cast<size_t>(static_cast<const char*>(at) - text.data()) : std::string_view::npos;
    };
    size_t nextLower = next(lower, 0);
    size_t nextUpper = upper == lower ? std::string_view::npos : next(upper, 0);
    size_t nextWide = NextWideByte(text, 0);
    for (;;) {
        const size_t i = std::min({nextLower, nextUpper, nextWide});
        if (i == std::string_view::npos)
            return false;
        size_t j = i;
        if (NextFolded(text, j) == folded[0]) {
            size_t k = 1;
            while (k < m && j < n && NextFolded(text, j) == folded[k])
                ++k;
            if (k == m)
                return true;
        }
        if (i == nextLower)
            nextLower = next(lower, i + 1);
        if (i == nextUpper)
            nextUpper = next(upper, i + 1);
        if (i == nextWide) {
            size_t after = i;
            NextUtf8CodePoint(text, after);
            nextWide = NextWideByte(text, after);
        }
    }
}

} // namespace

bool TextContains(const wxString& text, const wxString& part, bool caseSensitive)
{
    if (caseSensitive)
        return text.find(part) != wxString::npos;
    // folded as compared, character by character: Find asks this of every field of every item,
    // and folded copies of both texts cost more than the search
    const size_t n = text.length(), m = part.length();
    if (m > n)
        return false;
    const wxStringCharType* const t = text.wx_str();
    const wxStringCharType* const p = part.wx_str();
    for (size_t i = 0; i + m <= n; ++i) {
        size_t k = 0;
        while (k < m && FoldQuickly(static_cast<wint_t>(t[i + k])) == FoldQuickly(static_cast<wint_t>(p[k])))
            ++k;
        if (k == m)
            return true;
    }
    return false;
}

bool TextContains(const CText& text, const wxString& part, bool caseSensitive)
{
    return Utf8TextContains(text.Utf8(), part, caseSensitive);
}

bool Utf8TextContains(std::string_view bytes, const wxString& part, bool caseSensitive)
{
    if (part.empty())
        return true;
    if (bytes.empty())
        return false;
    // other parts are rare: they take the way through wxString
    if (!IsAsciiText(part)) {
        CText text;
        text.AssignUtf8(bytes);
        return TextContains(text.Str(), part, caseSensitive);
    }
    // an ASCII byte of UTF-8 is always that character
    if (caseSensitive) {
        thread_local std::string narrow;
        narrow.clear();
        for (const wxUniChar c : part)
            narrow.push_back(static_cast<char>(c.GetValue()));
        return bytes.find(narrow) != std::string_view::npos;
    }
    thread_local std::u32string folded;
    folded.clear();
    for (const wxUniChar c : part)
        folded.push_back(static_cast<char32_t>(FoldQuickly(static_cast<wint_t>(c.GetValue()))));
    return FoldedAsciiInUtf8(bytes, folded);
}

} // namespace vr
