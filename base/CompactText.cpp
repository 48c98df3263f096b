/*
 * Stores, converts and compares the 16-byte texts, and reads and writes single UTF-8 code points.
 * Reserve makes the space for a new value: it frees the old block, chooses between in place and
 * heap, and records the length before the bytes are there. A source that may lie inside the text
 * itself must therefore be dealt with before that call. Reading back and comparing work on the
 * stored UTF-8 and rely on it being well formed.
 */
#include "base/CompactText.h"

#include "base/NumberFormat.h"

#include <stdexcept>

namespace vr {

namespace {

bool IsAscii(std::string_view s)
{
    // The cast matters where char is signed: there a byte from 0x80 up would be negative and pass
    // as ASCII.
    for (const char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

} // namespace

// Needs `i` below the size, as the first byte is read unchecked. The lead byte gives the number of
// bytes to follow, and the mask keeps its payload: E2 82 AC starts with 0x02, becomes 0x82, then
// 0x20AC. The loop also ends with the text, so a sequence cut short is not read past its end.
char32_t NextUtf8CodePoint(std::string_view utf8, size_t& i)
{
    const unsigned char c = static_cast<unsigned char>(utf8[i++]);
    if (c < 0x80)
        return c;
    int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
    char32_t cp = c & (0x3F >> more);
    while (more-- > 0 && i < utf8.size())
        cp = (cp << 6) | (static_cast<unsigned char>(utf8[i++]) & 0x3F);
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp)
{
    if ((cp >= 0xD800 && cp < 0xE000) || cp > 0x10FFFF)
        cp = 0xFFFD;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

char* CText::Reserve(size_t size)
{
    FreeHeap();
    if (size <= kLocalMax) {
        SetLocalSize(size);
        return m_bytes;
    }
    if (size > UINT32_MAX)
        throw std::length_error("text too long");
    char* block = static_cast<char*>(::operator new(size));
    const auto length = static_cast<uint32_t>(size);
    // The address and length are copied bytewise because m_bytes is a plain char array with no
    // alignment for them; HeapData and HeapSize read them back the same way.
    std::memcpy(m_bytes, &block, sizeof block);
    std::memcpy(m_bytes + sizeof block, &length, sizeof length);
    m_bytes[kLocalMax] = static_cast<char>(kHeapTag);
    return block;
}

void CText::AssignUtf8Elsewhere(std::string_view utf8)
{
    // the bytes may be this text's own: they are copied before its block goes
    const size_t n = utf8.size();
    if (n <= kLocalMax) {
        // The text is on the heap when AssignUtf8 sends a short value here, and the source may be
        // part of that block, which Reserve frees. Hence the stop on the stack.
        char local[kLocalMax];
        if (n)
            std::memcpy(local, utf8.data(), n);
        std::memcpy(Reserve(n), local, n);
        return;
    }
    // Compared as integers, since ordering pointers into unrelated blocks has no defined result. A
    // long piece of this text's own bytes is built in a second text, whose block the move then
    // takes over.
    const auto from = reinterpret_cast<uintptr_t>(utf8.data());
    const auto own = reinterpret_cast<uintptr_t>(Data());
    if (from >= own && from < own + Size()) {
        CText copy;
        std::memcpy(copy.Reserve(n), utf8.data(), n);
        *this = std::move(copy);
        return;
    }
    std::memcpy(Reserve(n), utf8.data(), n);
}

void CText::Assign(const wxString& text)
{
    const wchar_t* p = text.wc_str();
    const size_t n = text.length();
    // the UTF-8 length first, so the bytes go straight to their place
    size_t bytes = 0;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t c = static_cast<uint32_t>(p[i]);
        // Lone surrogates and values above 0x10FFFF count 3, the length of the U+FFFD that
        // AppendUtf8 puts for them. With a 2-byte wchar_t a surrogate pair counts 6 though it
        // takes 4, which only makes the reserve below larger.
        bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 || c > 0x10FFFF ? 3 : 4;
    }
    // Each character takes at least one byte, so equal totals mean that all are ASCII and can be
    // narrowed one by one.
    if (bytes == n) {
        char* out = Reserve(n);
        for (size_t i = 0; i < n; ++i)
            out[i] = static_cast<char>(p[i]);
        return;
    }
    std::string utf8;
    utf8.reserve(bytes);
    for (size_t i = 0; i < n; ++i) {
        char32_t cp = static_cast<uint32_t>(p[i]);
        if constexpr (sizeof(wchar_t) == 2) {
            if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] < 0xE000) {
                // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<uint32_t>(p[i + 1]) - 0xDC00);
                ++i;
            }
        }
        AppendUtf8(utf8, cp);
    }
    AssignUtf8(std::string_view(utf8));
}

wxString CText::Str() const
{
    const std::string_view utf8 = Utf8();
    if (utf8.empty())
        return wxString();
    if (IsAscii(utf8)) {
        std::wstring wide(utf8.size(), L'\0');
        for (size_t i = 0; i < utf8.size(); ++i)
            wide[i] = static_cast<wchar_t>(utf8[i]);
        return wxString(wide);
    }
    return wxString::FromUTF8Unchecked(utf8.data(), utf8.size());
}

int CText::Cmp(const CText& other) const
{
    // The bytes compare as unsigned, and UTF-8 keeps code-point order under such a comparison, so
    // nothing needs decoding.
    const int c = Utf8().compare(other.Utf8());
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

int CompareText(const CText& a, const CText& b, bool caseSensitive)
{
    if (caseSensitive)
        return a.Cmp(b);
    // the same folding as for wxStrings, over the code points
    const std::string_view x = a.Utf8();
    const std::string_view y = b.Utf8();
    size_t i = 0, j = 0;
    while (i < x.size() && j < y.size()) {
        const char32_t p = NextUtf8CodePoint(x, i);
        const char32_t q = NextUtf8CodePoint(y, j);
        // Equal code points skip the folding, which is needed only where the texts differ.
        if (p == q)
            continue;
        const wint_t fp = FoldCase(static_cast<wint_t>(p));
        const wint_t fq = FoldCase(static_cast<wint_t>(q));
        if (fp != fq)
            return fp < fq ? -1 : 1;
    }
    // At least one text is used up here. If both are, they are equal; otherwise the one with
    // characters left is greater, so "ab" against "abc" gives -1.
    const bool xLeft = i < x.size(), yLeft = j < y.size();
    return xLeft == yLeft ? 0 : yLeft ? -1 : 1;
}

} // namespace vr
