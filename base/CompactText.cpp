#include "base/CompactText.h"

#include "base/NumberFormat.h"

namespace vr {

namespace {

bool IsAscii(std::string_view s)
{
    for (const char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

} // namespace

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

void CText::Assign(const wxString& text)
{
    const wchar_t* p = text.wc_str();
    const size_t n = text.length();
    m_utf8.resize(n);
    size_t i = 0;
    for (; i < n && static_cast<uint32_t>(p[i]) < 0x80; ++i)
        m_utf8[i] = static_cast<char>(p[i]);
    if (i == n)
        return;
    m_utf8.resize(i);
    for (; i < n; ++i) {
        char32_t cp = static_cast<uint32_t>(p[i]);
        if constexpr (sizeof(wchar_t) == 2) {
            if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] < 0xE000) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<uint32_t>(p[i + 1]) - 0xDC00);
                ++i;
            }
        }
        AppendUtf8(m_utf8, cp);
    }
}

wxString CText::Str() const
{
    if (m_utf8.empty())
        return wxString();
    if (IsAscii(m_utf8)) {
        std::wstring wide(m_utf8.size(), L'\0');
        for (size_t i = 0; i < m_utf8.size(); ++i)
            wide[i] = static_cast<wchar_t>(m_utf8[i]);
        return wxString(wide);
    }
    return wxString::FromUTF8Unchecked(m_utf8.data(), m_utf8.size());
}

int CText::Cmp(const CText& other) const
{
    const int c = m_utf8.compare(other.m_utf8);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

int CompareText(const CText& a, const CText& b, bool caseSensitive)
{
    if (caseSensitive)
        return a.Cmp(b);
    // the same folding as for wxStrings, over the code points
    const std::string& x = a.Utf8();
    const std::string& y = b.Utf8();
    size_t i = 0, j = 0;
    while (i < x.size() && j < y.size()) {
        const char32_t p = NextUtf8CodePoint(x, i);
        const char32_t q = NextUtf8CodePoint(y, j);
        if (p == q)
            continue;
        const wint_t fp = FoldCase(static_cast<wint_t>(p));
        const wint_t fq = FoldCase(static_cast<wint_t>(q));
        if (fp != fq)
            return fp < fq ? -1 : 1;
    }
    const bool xLeft = i < x.size(), yLeft = j < y.size();
    return xLeft == yLeft ? 0 : yLeft ? -1 : 1;
}

} // namespace vr
