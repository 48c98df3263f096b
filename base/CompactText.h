#pragma once
// A text kept as UTF-8 in a std::string: short texts live inside the object and long ones take
// about a byte a character. A collection holds a couple of dozen texts for each of up to
// hundreds of thousands of items, where a wxString costs 48 bytes and four bytes a character.
// It converts to and from wxString implicitly, so setters and callers keep speaking wxString.
#include <wx/string.h>

#include <string>
#include <string_view>

namespace vr {

class CText
{
public:
    CText() = default;
    CText(const wxString& text) { Assign(text); }
    CText(const wchar_t* text) { Assign(wxString(text)); }
    CText& operator=(const wxString& text)
    {
        Assign(text);
        return *this;
    }
    CText& operator=(const wchar_t* text)
    {
        Assign(wxString(text));
        return *this;
    }

    operator wxString() const { return Str(); }
    wxString Str() const;

    bool empty() const { return m_utf8.empty(); }
    bool IsEmpty() const { return m_utf8.empty(); }
    void clear() { m_utf8.clear(); }
    void Clear() { m_utf8.clear(); }

    const std::string& Utf8() const { return m_utf8; }
    // `utf8` must be well formed (the archive and Assign make it so).
    void AssignUtf8(std::string_view utf8) { m_utf8.assign(utf8); }
    void AssignUtf8(std::string&& utf8) { m_utf8 = std::move(utf8); }
    void Assign(const wxString& text);

    // Code-point order, as wxString::Cmp: negative, 0 or positive.
    int Cmp(const CText& other) const;

    friend bool operator==(const CText& a, const CText& b) { return a.m_utf8 == b.m_utf8; }
    friend bool operator==(const CText& a, const wxString& b) { return a.Str() == b; }
    friend bool operator==(const CText& a, const wchar_t* b) { return a.Str() == b; }
    friend bool operator==(const CText& a, const char* b) { return a.Str() == b; }

private:
    std::string m_utf8;
};

// wxString's CompareText for stored texts, without building wxStrings for ASCII ones.
int CompareText(const CText& a, const CText& b, bool caseSensitive);

// The next code point of well-formed UTF-8 at `i`, moving `i` past it.
char32_t NextUtf8CodePoint(std::string_view utf8, size_t& i);
// Appends one code point as UTF-8 (a surrogate or a value above U+10FFFF as U+FFFD).
void AppendUtf8(std::string& out, char32_t cp);

} // namespace vr
