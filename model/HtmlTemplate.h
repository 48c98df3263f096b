#pragma once
// Text templates with placeholders written as a key in square brackets ("[title]") and named
// blocks marked "<!--<name>-->" ... "<!--</name>-->".
#include "base/CompactText.h"

#include <wx/string.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vr {

class CFieldValue;
class CItemDate;
class CRichComment;

// A placeholder key as the fills take it: a view of a literal or of a string, never a copy (a
// title is filled with some sixty keys for each picture of the gallery). What the fills ask of
// its shape is worked out once, for a literal when the program is compiled: a search fills the
// title of every item with all of its keys.
class CTemplateKey
{
public:
    // KeySpanBit of a key that has none: it may be any span of a text.
    static constexpr uint64_t kAnySpan = ~uint64_t{0};

    template <size_t N>
    consteval CTemplateKey(const wchar_t (&key)[N]) : CTemplateKey(std::wstring_view(key, N - 1), Shape{})
    {
    }
    template <class Text>
        requires std::is_same_v<Text, const wchar_t*> || std::is_same_v<Text, wchar_t*>
    CTemplateKey(Text key) : CTemplateKey(std::wstring_view(key), Shape{})
    {
    }
    CTemplateKey(const wxString& key) : CTemplateKey(std::wstring_view(key.ToStdWstring()), Shape{})
    {
        // a view of the string's own characters, never of a temporary copy
        static_assert(std::is_reference_v<decltype(key.ToStdWstring())>);
    }
    std::wstring_view View() const { return m_key; }
    // "[", characters other than "]", and "]": it then matches a "[...]" of the text, brackets
    // included, as a whole or not at all.
    bool IsBracket() const { return m_bracket; }
    // KeySpanBit of a bracket key whose characters after "[" and before "]" are ASCII, else
    // kAnySpan.
    uint64_t Bit() const { return m_bit; }
    // Whether every character is ASCII and no letter is in upper case: the key's lower-case form
    // is then the key itself.
    bool IsLowerAscii() const { return m_lowerAscii; }

    // The bit of a bracketed span "[...]" of `length` characters (brackets included) by the
    // characters after its "[" and before its "]", ASCII letters folded: a key matches a span
    // of the text, in lower or in upper case, only when both have the same bit.
    static constexpr uint64_t KeySpanBit(size_t length, wchar_t first, wchar_t last)
    {
        const uint32_t h = static_cast<uint32_t>(length) * 31u + Fold(first) * 7u + Fold(last);
        return uint64_t{1} << (h % 64);
    }

private:
    struct Shape
    {
    };
    static constexpr uint32_t Fold(wchar_t c)
    {
        return static_cast<uint32_t>(c >= L'A' && c <= L'Z' ? c + (L'a' - L'A') : c);
    }
    constexpr CTemplateKey(std::wstring_view key, Shape) : m_key(key)
    {
        const size_t n = key.length();
        m_bracket = n >= 2 && key.front() == L'[' && key.back() == L']';
        for (size_t i = 0; i < n; ++i) {
            const wchar_t c = key[i];
            m_lowerAscii = m_lowerAscii && static_cast<uint32_t>(c) < 0x80 && !(c >= L'A' && c <= L'Z');
            if (c == L']' && i + 1 < n)
                m_bracket = false;
        }
        if (m_bracket && static_cast<uint32_t>(key[1]) < 0x80 && static_cast<uint32_t>(key[n - 2]) < 0x80)
            m_bit = KeySpanBit(n, key[1], key[n - 2]);
    }

    std::wstring_view m_key;
    uint64_t m_bit = kAnySpan;
    bool m_bracket = false;
    bool m_lowerAscii = true;
};

// The longest value the pages of the program's own windows show whole; a longer one ends in an
// ellipsis there while the document keeps it whole. Laying out megabytes of text in a title would
// hold the window for minutes.
constexpr size_t kShownValueLength = 4000;
wxString ShownValue(const wxString& text);

// A template text split once at its keys ("[...]"), for a text filled many times over: a search
// builds the display title of every item it reads from the same pattern. A text whose keys
// nest, or that holds more than kMaxKeys of them, is filled as a text.
class CCompiledTemplate
{
public:
    static constexpr size_t kMaxKeys = 8;
    explicit CCompiledTemplate(const wxString& text);
    const wxString& Text() const { return m_text; }
    // Whether the template fills it by its keys.
    bool Split() const { return m_split; }

private:
    friend class CHtmlTemplate;
    struct Key
    {
        size_t at;
        size_t length; // brackets included
        uint64_t bit;  // KeySpanBit: a fill key of another bit is not this key
    };
    wxString m_text;
    std::vector<Key> m_keys; // in text order
    uint64_t m_keyBits = 0;  // the keys' bits, as the filled text keeps them for its keys
    bool m_openBracket = false; // a "[" with no "]" after it, which no fill takes away
    bool m_split = false;
};

class CHtmlTemplate
{
public:
    // How values are prepared: HTML (0 and 1: escaped, line breaks and symbols converted) or raw
    // (2). Mode 1 fills the pages the program's windows show, which cut long values (ShownValue).
    enum Mode { ModeHtml = 0, ModeHtmlAlt = 1, ModeRaw = 2 };

    explicit CHtmlTemplate(int mode = ModeHtml) : m_mode(mode) {}
    CHtmlTemplate(const wxString& text, int mode) : m_text(text), m_mode(mode) {}
    // Filled as the text of `compiled` is, with the same results, in fewer steps.
    CHtmlTemplate(std::shared_ptr<const CCompiledTemplate> compiled, int mode);

    void Append(const CHtmlTemplate& other);
    // Splits at the block's markers; false (outputs untouched but for their mode) when either
    // marker is missing.
    bool CutBlock(const wxString& name, CHtmlTemplate& before, CHtmlTemplate& inner,
                  CHtmlTemplate& after) const;
    wxString GetText(bool tidy = false);
    const wxString& Text() const
    {
        Join();
        return m_text;
    }
    void SetText(const wxString& text)
    {
        Join();
        m_text = text;
        m_spansKnown = false;
    }
    void Clear();
    int GetMode() const { return m_mode; }
    void SetMode(int mode) { m_mode = mode; }

    // Fills: true while placeholders may follow. Keys include their brackets and are given in
    // lower case; the lower and the upper-case forms are both filled.
    bool SetValue(CTemplateKey key, const wxString& text);
    // A stored text is decoded only when its key is ahead.
    bool SetValue(CTemplateKey key, const CText& text)
    {
        return SetValueOf(key, [&text] { return text.Str(); });
    }
    bool SetValue(CTemplateKey key, const wchar_t* text) { return SetValue(key, wxString(text)); }
    // SetValue with a value made only when the key is ahead: most keys are not in a title pattern.
    template <class Make>
    bool SetValueOf(CTemplateKey key, Make&& make)
    {
        if (m_mode != ModeHtml && m_mode != ModeHtmlAlt && m_mode != ModeRaw)
            return true;
        return FillWith(key, [&] {
            wxString value = make();
            PrepareInPlace(value);
            return value;
        });
    }
    bool ClearValue(CTemplateKey key);
    // Markup the program made: inserted as it is in every mode.
    bool SetHtml(CTemplateKey key, const wxString& html);
    // An address the program made (a picture's file or data address): prepared like SetValue,
    // but never cut, as a cut address names nothing.
    bool SetAddress(CTemplateKey key, const wxString& address);
    bool SetNumber(CTemplateKey key, unsigned long count);
    bool ReplaceTagNumber(CTemplateKey key, int value);
    bool SetYesNo(CTemplateKey key, bool flag);
    // A user field value's full text, prepared like SetValue.
    bool SetFieldValue(CTemplateKey key, const CFieldValue& value);
    // The date's display text (CItemDate::Format); escaped in the HTML modes, as the display
    // pattern is the user's setting.
    bool SetDate(CTemplateKey key, const CItemDate& date);
    // A rich comment: its HTML in the HTML modes, its one-line summary in the raw mode. The
    // comment is converted only when the key, as given, is still ahead.
    bool SetRichText(CTemplateKey key, const CRichComment& comment);
    // part * 100 / total as a percent text ("33.33 %"); the key emptied when total is 0.
    bool ReplaceTagPercent(CTemplateKey key, double part, double total);
    // a / b with two decimals; the key emptied when b is 0.
    bool ReplaceTagRatio(CTemplateKey key, float a, float b);
    // amount / divisor as a price text ("$ 12.50"), the "Settings"/"EmptyPrice" text for a zero
    // price or a zero divisor. In the HTML modes the text is escaped: the sign and the empty
    // text are the user's settings.
    bool ReplaceTagPrice(CTemplateKey key, float amount, float divisor);
    // Text inserted unprepared (the typed fills of the value classes end here).
    bool FillRaw(CTemplateKey key, const wxString& value);
    // Whether the key, in lower or in upper case, is still ahead (for values dear to make).
    bool Wants(CTemplateKey key) { return Look(key) == Ahead::Present; }
    // Whether the key, as given, occurs at or after the search position.
    bool HasKeyAhead(CTemplateKey key) const;

    // Removes "()", "(-)", "(n/a)", "(N/A)", folds double blanks and the separator an empty
    // value leaves between two others ("a, , b" and "a , b" become "a, b") and the blanks before
    // a comma at either end, takes the comma before a "(", trims blanks and then commas.
    static wxString Tidy(const wxString& text);
    static void TidyInPlace(wxString& text);
    // The HTML preparation of a plain value (escaping, then line breaks and symbols).
    static wxString PrepareHtmlValue(const wxString& text);

private:
    enum class Ahead { Done, Absent, Present };
    // Done: no placeholder is left at all (the fills answer false from then on).
    Ahead Look(CTemplateKey key);
    bool KeyAt(size_t at, CTemplateKey key) const;
    // False only when the key, in lower or in upper case, is nowhere in the text.
    bool MayHold(CTemplateKey key);
    // `value` may be taken (swapped) into the template: a title is filled for every item.
    bool Replace(CTemplateKey key, wxString& value);
    // Whether a "[" is left at or after the search position.
    bool BracketAhead() const;
    // The split form's fills: each key of the pattern holds its value, or still its key.
    Ahead LookSplit(CTemplateKey key);
    // Whether the pattern's key `i`, not yet filled, is the bracket key, in lower or upper case.
    bool IsOpenSplitKey(size_t i, const CTemplateKey& key) const;
    bool ReplaceSplit(CTemplateKey key, wxString& value);
    bool KeysLeft() const;
    // The split form made a text again, for anything but the fills.
    void Join() const;
    bool IsHtml() const { return m_mode == ModeHtml || m_mode == ModeHtmlAlt; }
    void PrepareInPlace(wxString& text) const;
    template <class Make>
    bool FillWith(CTemplateKey key, Make&& make)
    {
        switch (Look(key)) {
        case Ahead::Done:
            return false;
        case Ahead::Absent:
            return true;
        case Ahead::Present:
            break;
        }
        wxString value = make();
        return Replace(key, value);
    }

    // Split templates keep the pattern and the values of its keys, and join them when the text
    // is first asked for: the text and the search position are made then.
    mutable wxString m_text;
    mutable long m_pos = 0; // where the next search for "[" starts; -1 when none is left
    int m_mode;
    mutable std::shared_ptr<const CCompiledTemplate> m_split;
    // while split: m_pos is 0 before the first fill, 1 after it, -1 when no "[" is left
    mutable std::array<wxString, CCompiledTemplate::kMaxKeys> m_values;
    mutable uint32_t m_filled = 0; // a bit for each key of the pattern that holds its value
    // A bit for each "[...]" of the text (KeySpanBit), made when first asked after a change of
    // the text: most keys a fill is asked for are not there, and a clear bit tells so at once.
    uint64_t m_keySpans = 0;
    mutable bool m_spansKnown = false;
};

// The fixed words of a page the program shows: every "[text:N]" becomes the interface text of
// string id N (the list column's title for a column id), escaped for HTML, so one template
// serves every interface language. Anything else in brackets stays.
wxString FillInterfaceTexts(const wxString& page);

// The view templates of "viewtemplates/collectible" in the program folder.
struct CViewTemplate
{
    wxString fileName;
    wxString title;
    wxString description;
};

class CViewTemplateList
{
public:
    static constexpr size_t kMaxEntries = 29;
    bool Load();
    void Reload();
    size_t GetCount() const { return m_entries.size(); }
    const CViewTemplate& GetAt(size_t i) const { return m_entries[i]; }
    // The folder of the templates, with a trailing separator.
    static wxString GetFolder();

    static CViewTemplateList& Program();

private:
    std::vector<CViewTemplate> m_entries;
};

} // namespace vr
