#pragma once
// A text kept as UTF-8 in 16 bytes: up to 15 bytes in place, a longer one in a block of its
// exact size on the heap. A collection holds a couple of dozen texts for each of up to a
// million items, most of them short or empty, where a wxString costs 48 bytes and four bytes a
// character and a std::string 32 bytes.
// It converts to and from wxString implicitly, so setters and callers keep speaking wxString.
#include <wx/string.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace vr {

class CText
{
public:
    CText() { SetLocalSize(0); }
    CText(const wxString& text) : CText() { Assign(text); }
    CText(const wchar_t* text) : CText() { Assign(wxString(text)); }
    CText(const CText& other) : CText() { AssignUtf8(other.Utf8()); }
    CText(CText&& other) noexcept
    {
        std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
        other.SetLocalSize(0);
    }
    ~CText() { FreeHeap(); }
    CText& operator=(const CText& other)
    {
        if (this != &other)
            AssignUtf8(other.Utf8());
        return *this;
    }
    CText& operator=(CText&& other) noexcept
    {
        if (this != &other) {
            FreeHeap();
            std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
            other.SetLocalSize(0);
        }
        return *this;
    }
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

    bool empty() const { return Size() == 0; }
    bool IsEmpty() const { return empty(); }
    void clear()
    {
        FreeHeap();
        SetLocalSize(0);
    }
    void Clear() { clear(); }

    // The bytes last until the text changes.
    std::string_view Utf8() const { return std::string_view(Data(), Size()); }
    size_t Size() const { return IsLocal() ? kLocalMax - LocalTag() : HeapSize(); }
    // `utf8` must be well formed (the archive and Assign make it so).
    void AssignUtf8(std::string_view utf8)
    {
        // most texts are short and replace a short one: in place, no call
        const size_t n = utf8.size();
        if (n <= kLocalMax && IsLocal()) {
            CopyShort(utf8.data(), n);
            SetLocalSize(n);
            return;
        }
        AssignUtf8Elsewhere(utf8);
    }
    void AssignUtf8(const std::string& utf8) { AssignUtf8(std::string_view(utf8)); }
    void AssignUtf8(const char* utf8) { AssignUtf8(std::string_view(utf8)); }
    void Assign(const wxString& text);

    // Code-point order, as wxString::Cmp: negative, 0 or positive.
    int Cmp(const CText& other) const;

    friend bool operator==(const CText& a, const CText& b) { return a.Utf8() == b.Utf8(); }
    friend bool operator==(const CText& a, const wxString& b) { return a.Str() == b; }
    friend bool operator==(const CText& a, const wchar_t* b) { return a.Str() == b; }
    friend bool operator==(const CText& a, const char* b) { return a.Str() == b; }

private:
    // In place: the bytes, then in the last byte 15 less the length (0 for 15 bytes). On the
    // heap: the block's address, its length as 32 bits, and kHeapTag in the last byte.
    static constexpr size_t kLocalMax = 15;
    static constexpr unsigned char kHeapTag = 0x80;

    unsigned char LocalTag() const { return static_cast<unsigned char>(m_bytes[kLocalMax]); }
    bool IsLocal() const { return LocalTag() != kHeapTag; }
    void SetLocalSize(size_t size) { m_bytes[kLocalMax] = static_cast<char>(kLocalMax - size); }
    char* HeapData() const
    {
        char* p;
        std::memcpy(&p, m_bytes, sizeof p);
        return p;
    }
    size_t HeapSize() const
    {
        uint32_t n;
        std::memcpy(&n, m_bytes + sizeof(char*), sizeof n);
        return n;
    }
    const char* Data() const { return IsLocal() ? m_bytes : HeapData(); }
    void FreeHeap()
    {
        if (!IsLocal())
            ::operator delete(HeapData());
    }
    // Room for `size` bytes, in place or on the heap, replacing what the text held; the caller
    // writes them.
    char* Reserve(size_t size);
    void AssignUtf8Elsewhere(std::string_view utf8);
    // Up to kLocalMax bytes into place, by two words that may overlap: both are read before
    // either is written, so the bytes may be this text's own.
    void CopyShort(const char* from, size_t n)
    {
        if (n >= 8) {
            uint64_t head, tail;
            std::memcpy(&head, from, 8);
            std::memcpy(&tail, from + n - 8, 8);
            std::memcpy(m_bytes, &head, 8);
            std::memcpy(m_bytes + n - 8, &tail, 8);
        } else if (n >= 4) {
            uint32_t head, tail;
            std::memcpy(&head, from, 4);
            std::memcpy(&tail, from + n - 4, 4);
            std::memcpy(m_bytes, &head, 4);
            std::memcpy(m_bytes + n - 4, &tail, 4);
        } else {
            for (size_t i = 0; i < n; ++i)
                m_bytes[i] = from[i];
        }
    }

    char m_bytes[16];
};

static_assert(sizeof(CText) == 16);

// wxString's CompareText for stored texts, without building wxStrings for ASCII ones.
int CompareText(const CText& a, const CText& b, bool caseSensitive);

// The next code point of well-formed UTF-8 at `i`, moving `i` past it.
char32_t NextUtf8CodePoint(std::string_view utf8, size_t& i);
// Appends one code point as UTF-8 (a surrogate or a value above U+10FFFF as U+FFFD).
void AppendUtf8(std::string& out, char32_t cp);

} // namespace vr
