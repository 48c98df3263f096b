#include "model/HtmlTemplate.h"

#include "base/Cp1252.h"
#include "base/FileIO.h"
#include "base/LangString.h"
#include "base/NumberFormat.h"
#include "base/ProgramDir.h"
#include "base/XmlWriter.h"
#include "model/FieldValue.h"
#include "model/ItemDate.h"
#include "model/ItemPrices.h"
#include "model/RichComment.h"

#include <wx/dir.h>
#include <wx/wxcrt.h>

#include <algorithm>
#include <cwctype>

namespace vr {

namespace {

// Keys are ASCII; the locale's tables are asked only for other letters.
wchar_t LowerOf(wchar_t c)
{
    if (c < 0x80)
        return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + (L'a' - L'A')) : c;
    return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
}

wchar_t UpperOf(wchar_t c)
{
    if (c < 0x80)
        return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - (L'a' - L'A')) : c;
    return static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
}

// The key wholly in lower or wholly in upper case at `at`, compared in place.
bool KeyIn(const std::wstring& text, size_t at, std::wstring_view k)
{
    if (k.empty() || at + k.length() > text.length())
        return false;
    bool lower = true, upper = true;
    for (size_t j = 0; j < k.length() && (lower || upper); ++j) {
        const wchar_t c = text[at + j];
        const wchar_t kc = k[j];
        if (c == kc && kc < 0x80) {
            // the same ASCII character: only a letter's case can rule a form out
            lower = lower && !(kc >= L'A' && kc <= L'Z');
            upper = upper && !(kc >= L'a' && kc <= L'z');
            continue;
        }
        lower = lower && c == LowerOf(kc);
        upper = upper && c == UpperOf(kc);
    }
    return lower || upper;
}

} // namespace

CCompiledTemplate::CCompiledTemplate(const wxString& text) : m_text(text)
{
    const std::wstring& t = m_text.ToStdWstring();
    for (size_t at = t.find(L'['); at != std::wstring::npos; at = t.find(L'[', at + 1)) {
        const size_t close = t.find(L']', at + 1);
        if (close == std::wstring::npos) {
            m_openBracket = true;
            break;
        }
        // a key inside another changes it when filled: such a text is filled as a text
        if (t.find(L'[', at + 1) < close || m_keys.size() == kMaxKeys) {
            m_keys.clear();
            return;
        }
        const uint64_t bit = CTemplateKey::KeySpanBit(close - at + 1, t[at + 1], t[close - 1]);
        m_keys.push_back({at, close - at + 1, bit});
        m_keyBits |= bit;
        at = close;
    }
    m_split = true;
}

CHtmlTemplate::CHtmlTemplate(std::shared_ptr<const CCompiledTemplate> compiled, int mode) : m_mode(mode)
{
    if (compiled && compiled->Split())
        m_split = std::move(compiled);
    else if (compiled)
        m_text = compiled->Text();
}

bool CHtmlTemplate::KeysLeft() const
{
    return m_split->m_openBracket || m_filled != (uint32_t{1} << m_split->m_keys.size()) - 1;
}

void CHtmlTemplate::Join() const
{
    if (!m_split)
        return;
    const std::vector<CCompiledTemplate::Key>& keys = m_split->m_keys;
    const wxString& pattern = m_split->m_text;
    size_t length = pattern.length();
    for (size_t i = 0; i < keys.size(); ++i)
        length += m_values[i].length();
    wxString out;
    out.reserve(length);
    size_t from = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        out.append(pattern, from, keys[i].at - from);
        if (m_filled & (uint32_t{1} << i))
            out += m_values[i];
        else
            out.append(pattern, keys[i].at, keys[i].length);
        from = keys[i].at + keys[i].length;
        m_values[i].clear();
    }
    out.append(pattern, from, wxString::npos);
    m_text.swap(out);
    m_split.reset();
    m_filled = 0;
    m_spansKnown = false;
    // after a fill the search stands at the first "[", as the text's fills leave it
    if (m_pos > 0) {
        const size_t first = m_text.find('[');
        m_pos = first == wxString::npos ? -1 : static_cast<long>(first);
    }
}

CHtmlTemplate::Ahead CHtmlTemplate::LookSplit(CTemplateKey key)
{
    if (m_pos < 0)
        return Ahead::Done;
    if (!KeysLeft()) {
        m_pos = -1;
        return Ahead::Done;
    }
    m_pos = 1;
    if (!key.IsBracket()) {
        Join();
        return Look(key);
    }
    // the pattern's keys of another bit are not this key (KeyIn compares letters folded as the
    // bits fold them)
    if (!(m_split->m_keyBits & key.Bit()))
        return Ahead::Absent;
    for (size_t i = 0; i < m_split->m_keys.size(); ++i)
        if (IsOpenSplitKey(i, key))
            return Ahead::Present;
    return Ahead::Absent;
}

bool CHtmlTemplate::IsOpenSplitKey(size_t i, const CTemplateKey& key) const
{
    const CCompiledTemplate::Key& at = m_split->m_keys[i];
    const std::wstring_view k = key.View();
    if (!(at.bit & key.Bit()) || (m_filled & (uint32_t{1} << i)) || at.length != k.length())
        return false;
    // the pattern mostly holds the key as it is given, in lower case
    const std::wstring& pattern = m_split->m_text.ToStdWstring();
    if (key.IsLowerAscii() && pattern.compare(at.at, at.length, k) == 0)
        return true;
    return KeyIn(pattern, at.at, k);
}

bool CHtmlTemplate::ReplaceSplit(CTemplateKey key, wxString& value)
{
    // a value with a "[" may hold keys later fills take: the text's way does that
    if (value.find('[') != wxString::npos) {
        Join();
        return Replace(key, value);
    }
    const wxString* taken = nullptr;
    for (size_t i = 0; i < m_split->m_keys.size(); ++i)
        if (IsOpenSplitKey(i, key)) {
            // the value is taken by its first key; a key the pattern holds again gets a copy
            if (taken) {
                m_values[i] = *taken;
            } else {
                m_values[i].swap(value);
                taken = &m_values[i];
            }
            m_filled |= uint32_t{1} << i;
        }
    if (!KeysLeft()) {
        m_pos = -1;
        return false;
    }
    return true;
}

bool CHtmlTemplate::BracketAhead() const
{
    if (m_pos < 0)
        return false;
    if (m_split)
        return KeysLeft();
    return m_text.find('[', static_cast<size_t>(m_pos)) != wxString::npos;
}

void CHtmlTemplate::Append(const CHtmlTemplate& other)
{
    Join();
    other.Join();
    m_text += other.m_text;
    m_spansKnown = false;
    m_mode = other.m_mode;
}

bool CHtmlTemplate::CutBlock(const wxString& name, CHtmlTemplate& before, CHtmlTemplate& inner,
                             CHtmlTemplate& after) const
{
    Join();
    const wxString open = wxS("<!--<") + name + wxS(">-->");
    const wxString close = wxS("<!--</") + name + wxS(">-->");
    const int a = m_text.Find(open);
    const int b = m_text.Find(close);
    before.m_mode = inner.m_mode = after.m_mode = m_mode;
    if (a == wxNOT_FOUND || b == wxNOT_FOUND)
        return false;
    const size_t innerStart = a + open.length();
    before.SetText(m_text.Left(a));
    inner.SetText(b >= static_cast<int>(innerStart) ? m_text.Mid(innerStart, b - innerStart) : wxString());
    after.SetText(m_text.Mid(b + close.length()));
    before.m_pos = inner.m_pos = after.m_pos = 0;
    return true;
}

wxString CHtmlTemplate::GetText(bool tidy)
{
    Join();
    if (tidy) {
        TidyInPlace(m_text);
        m_spansKnown = false;
    }
    return m_text;
}

void CHtmlTemplate::Clear()
{
    Join();
    m_text.clear();
    m_spansKnown = false;
    m_pos = 0;
    m_mode = ModeHtml;
}

bool CHtmlTemplate::HasKeyAhead(CTemplateKey key) const
{
    if (m_pos < 0)
        return false;
    const std::wstring_view k = key.View();
    if (m_split) {
        // as given: a bracket key is there only as one of the pattern's keys not yet filled
        if (key.IsBracket()) {
            const std::vector<CCompiledTemplate::Key>& keys = m_split->m_keys;
            const std::wstring& pattern = m_split->m_text.ToStdWstring();
            for (size_t i = 0; i < keys.size(); ++i)
                if (!(m_filled & (uint32_t{1} << i)) && pattern.compare(keys[i].at, keys[i].length, k) == 0)
                    return true;
            return false;
        }
        Join();
    }
    return m_text.ToStdWstring().find(k.data(), static_cast<size_t>(m_pos), k.length()) != std::wstring::npos;
}

bool CHtmlTemplate::KeyAt(size_t at, CTemplateKey key) const { return KeyIn(m_text.ToStdWstring(), at, key.View()); }

bool CHtmlTemplate::MayHold(CTemplateKey key)
{
    // a key of another shape, or with letters the ASCII folding does not cover, is looked for
    if (key.Bit() == CTemplateKey::kAnySpan)
        return true;
    if (!m_spansKnown) {
        // each "[" with the first "]" after it, found from the end so the text is read once
        const std::wstring& text = m_text.ToStdWstring();
        m_keySpans = 0;
        size_t close = std::wstring::npos;
        for (size_t i = text.length(); i-- > 0;) {
            if (text[i] == L']')
                close = i;
            else if (text[i] == L'[' && close != std::wstring::npos)
                m_keySpans |= CTemplateKey::KeySpanBit(close - i + 1, text[i + 1], text[close - 1]);
        }
        m_spansKnown = true;
    }
    return (m_keySpans & key.Bit()) != 0;
}

CHtmlTemplate::Ahead CHtmlTemplate::Look(CTemplateKey key)
{
    if (m_split)
        return LookSplit(key);
    if (m_pos < 0)
        return Ahead::Done;
    const size_t start = m_text.find('[', static_cast<size_t>(m_pos));
    if (start == wxString::npos) {
        m_pos = -1;
        return Ahead::Done;
    }
    m_pos = static_cast<long>(start);
    // Most keys a title pattern or a page is asked for are not in it: their values need not be
    // made at all.
    if (!MayHold(key))
        return Ahead::Absent;
    for (size_t at = start; at != wxString::npos; at = m_text.find('[', at + 1))
        if (KeyAt(at, key))
            return Ahead::Present;
    return Ahead::Absent;
}

bool CHtmlTemplate::FillRaw(CTemplateKey key, const wxString& value)
{
    return FillWith(key, [&value] { return value; });
}

bool CHtmlTemplate::Replace(CTemplateKey key, wxString& value)
{
    if (m_split)
        return ReplaceSplit(key, value);
    const size_t start = static_cast<size_t>(m_pos);
    const size_t length = key.View().length();
    // One pass, left to right: each occurrence is replaced once and the inserted text is never
    // searched again, so a value holding its own key cannot make the text grow.
    wxString out;
    out.reserve(m_text.length() + value.length());
    out.append(m_text, 0, start);
    size_t i = start;
    while (i < m_text.length()) {
        const size_t next = m_text.find('[', i);
        if (next == wxString::npos) {
            out.append(m_text, i, wxString::npos);
            break;
        }
        out.append(m_text, i, next - i);
        if (KeyAt(next, key)) {
            out += value;
            i = next + length;
        } else {
            out += '[';
            i = next + 1;
        }
    }
    m_text.swap(out);
    m_spansKnown = false;
    const size_t again = m_text.find('[', start);
    m_pos = again == wxString::npos ? -1 : static_cast<long>(again);
    return m_pos >= 0;
}

wxString ShownValue(const wxString& text)
{
    if (text.length() <= kShownValueLength)
        return text;
    return text.Left(kShownValueLength) + wxS("\u2026");
}

wxString CHtmlTemplate::PrepareHtmlValue(const wxString& text)
{
    if (text.empty())
        return text;
    wxString v = MakeSafeXmlString(text);
    v.Replace(wxS("\r\n"), wxS("<br>"));
    v.Replace(wxS("\r"), wxS("<br>"));
    v.Replace(wxS("\n"), wxS("<br>"));
    v.Replace(wxS("(tm)"), wxS("&#153;"));
    v.Replace(wxS("(TM)"), wxS("&#153;"));
    v.Replace(wxS("(c)"), wxS("&#169;"));
    v.Replace(wxS("(C)"), wxS("&#169;"));
    v.Replace(wxS("(r)"), wxS("&#174;"));
    v.Replace(wxS("(R)"), wxS("&#174;"));
    return v;
}

bool CHtmlTemplate::SetValue(CTemplateKey key, const wxString& text)
{
    return SetValueOf(key, [&text] { return text; });
}

void CHtmlTemplate::PrepareInPlace(wxString& text) const
{
    if (m_mode == ModeHtmlAlt)
        text = PrepareHtmlValue(ShownValue(text));
    else if (IsHtml())
        text = PrepareHtmlValue(text);
}

bool CHtmlTemplate::ClearValue(CTemplateKey key) { return FillRaw(key, wxString()); }

bool CHtmlTemplate::SetHtml(CTemplateKey key, const wxString& html) { return FillRaw(key, html); }

bool CHtmlTemplate::SetAddress(CTemplateKey key, const wxString& address)
{
    if (!IsHtml() && m_mode != ModeRaw)
        return true;
    return FillWith(key, [this, &address] { return IsHtml() ? PrepareHtmlValue(address) : address; });
}

bool CHtmlTemplate::SetNumber(CTemplateKey key, unsigned long count)
{
    return FillWith(key, [count] { return wxString::Format(wxS("%lu"), count); });
}

bool CHtmlTemplate::ReplaceTagNumber(CTemplateKey key, int value)
{
    return FillWith(key, [value] { return wxString::Format(wxS("%d"), value); });
}

bool CHtmlTemplate::SetYesNo(CTemplateKey key, bool flag)
{
    return FillRaw(key, flag ? GetYesText() : GetNoText());
}

bool CHtmlTemplate::SetFieldValue(CTemplateKey key, const CFieldValue& value)
{
    return SetValueOf(key, [&value] { return value.GetText(); });
}

bool CHtmlTemplate::SetDate(CTemplateKey key, const CItemDate& date)
{
    return FillWith(key, [this, &date] { return IsHtml() ? date.FormatHtml() : date.Format(); });
}

bool CHtmlTemplate::SetRichText(CTemplateKey key, const CRichComment& comment)
{
    if (!BracketAhead()) {
        m_pos = -1;
        return false;
    }
    if (!HasKeyAhead(key))
        return true;
    switch (m_mode) {
    case ModeHtml:
    case ModeHtmlAlt:
        return FillRaw(key, comment.GetHtml());
    case ModeRaw:
        return FillRaw(key, comment.GetSummary());
    default:
        return true;
    }
}

bool CHtmlTemplate::ReplaceTagPercent(CTemplateKey key, double part, double total)
{
    if (total == 0.0)
        return ClearValue(key);
    return FillWith(key, [part, total] { return FormatPercent(static_cast<float>(part * 100.0 / total)); });
}

bool CHtmlTemplate::ReplaceTagRatio(CTemplateKey key, float a, float b)
{
    if (b == 0.0f)
        return ClearValue(key);
    return FillWith(key, [a, b] { return FormatFloat(a / b, 2); });
}

bool CHtmlTemplate::ReplaceTagPrice(CTemplateKey key, float amount, float divisor)
{
    return FillWith(key, [this, amount, divisor] {
        const wxString emptyText = GetEmptyPriceText();
        const wxString text = divisor != 0.0f ? FormatPrice(amount / divisor, emptyText, 2) : emptyText;
        return IsHtml() ? MakeSafeXmlString(text) : text;
    });
}

namespace {

// wxString::Replace, asked only when `from` is there: every display title is tidied, and most
// hold none of the patterns.
void ReplaceWhereFound(wxString& s, std::wstring_view from, const wxChar* to)
{
    if (s.ToStdWstring().find(from) != std::wstring::npos)
        s.Replace(wxString(from.data(), from.size()), to);
}

void TrimCommas(wxString& s)
{
    size_t b = 0, e = s.length();
    while (b < e && s[b] == ',')
        ++b;
    while (e > b && s[e - 1] == ',')
        --e;
    if (b > 0 || e < s.length())
        s = s.Mid(b, e - b);
}

} // namespace

wxString CHtmlTemplate::Tidy(const wxString& text)
{
    wxString s = text;
    TidyInPlace(s);
    return s;
}

namespace {

// Whether one of the pieces Tidy replaces is in the text, read once: most titles hold none, and a
// search tidies the title of every item.
bool HasUntidyPiece(const std::wstring& s)
{
    const size_t n = s.length();
    for (size_t i = 0; i < n; ++i) {
        // the character k places after this one, NUL past the end
        const auto next = [&](size_t k) { return i + k < n ? s[i + k] : L'\0'; };
        switch (s[i]) {
        case L'(': {
            const wchar_t c = next(1);
            if (c == L')' || (c == L'-' && next(2) == L')'))
                return true;
            if (((c == L'n' && next(3) == L'a') || (c == L'N' && next(3) == L'A')) && next(2) == L'/' &&
                next(4) == L')')
                return true;
            break;
        }
        case L' ':
            if (next(1) == L' ' || next(1) == L',')
                return true;
            break;
        case L',':
            if ((next(1) == L' ' && (next(2) == L'(' || next(2) == L',')) || next(1) == L',')
                return true;
            break;
        default:
            break;
        }
    }
    return false;
}

// The separator an empty value leaves between two others: a run of blanks and commas inside the
// text with more than one comma, or with a blank before its comma ("a, , b", "a,, b", "a , b"),
// becomes one comma and a blank. A lone comma with or without its blank ("1,5", "a, b") stays,
// and so do runs at either end, which lose their blanks before a comma after this.
void FoldEmptySeparators(wxString& s)
{
    const std::wstring& text = s.ToStdWstring();
    const size_t n = text.length();
    std::wstring out;
    bool folded = false;
    for (size_t i = 0; i < n;) {
        if (text[i] != L',' && text[i] != L' ') {
            out += text[i++];
            continue;
        }
        size_t end = i;
        int commas = 0;
        bool blankFirst = false;
        for (; end < n && (text[end] == L',' || text[end] == L' '); ++end)
            if (text[end] == L',')
                ++commas;
            else if (commas == 0)
                blankFirst = true;
        if (i > 0 && end < n && (commas > 1 || (commas == 1 && blankFirst))) {
            out += L", ";
            folded = true;
        } else {
            out.append(text, i, end - i);
        }
        i = end;
    }
    if (folded)
        s = wxString(out);
}

} // namespace

void CHtmlTemplate::TidyInPlace(wxString& s)
{
    if (!HasUntidyPiece(s.ToStdWstring())) {
        s.Trim(true).Trim(false);
        TrimCommas(s);
        return;
    }
    ReplaceWhereFound(s, L"()", wxS(""));
    ReplaceWhereFound(s, L"(-)", wxS(""));
    ReplaceWhereFound(s, L"(n/a)", wxS(""));
    ReplaceWhereFound(s, L"(N/A)", wxS(""));
    ReplaceWhereFound(s, L"  ", wxS(" "));
    FoldEmptySeparators(s);
    // left only at the ends now: the trims that follow take the whole run ("Golf, , " is "Golf")
    ReplaceWhereFound(s, L" ,", wxS(","));
    ReplaceWhereFound(s, L", (", wxS(" ("));
    s.Trim(true).Trim(false);
    TrimCommas(s);
}

// --- view templates

wxString FillInterfaceTexts(const wxString& page)
{
    static const wxString kOpen = wxS("[text:");
    if (page.Find(kOpen) == wxNOT_FOUND)
        return page;
    wxString out;
    out.reserve(page.length());
    size_t from = 0;
    for (size_t at = page.find(kOpen); at != wxString::npos; at = page.find(kOpen, from)) {
        size_t end = at + kOpen.length();
        unsigned long id = 0;
        while (end < page.length() && end - at < kOpen.length() + 6 && wxIsdigit(page[end]))
            id = id * 10 + (page[end++].GetValue() - L'0');
        if (end == at + kOpen.length() || end >= page.length() || page[end] != ']') {
            // not one of ours: kept as it stands
            out += page.substr(from, end - from);
            from = end;
            continue;
        }
        out += page.substr(from, at - from);
        wxString text = GetColumnTitle(static_cast<unsigned>(id));
        if (text.empty())
            text = CLangString(static_cast<unsigned>(id)).GetText();
        // escaped, and no "[" of a text taken for a placeholder by the fills that follow
        text = MakeSafeXmlString(text);
        text.Replace(wxS("["), wxS("&#91;"));
        out += text;
        from = end + 1;
    }
    out += page.substr(from);
    return out;
}

CViewTemplateList& CViewTemplateList::Program()
{
    static CViewTemplateList list;
    return list;
}

wxString CViewTemplateList::GetFolder()
{
    return GetProgramDir() + wxS("viewtemplates") + wxFILE_SEP_PATH + wxS("collectible") + wxFILE_SEP_PATH;
}

namespace {

// The "[section]" of a view template file with its "Title" and "Description", read the way
// the profile functions read them (first section of the name, keys and values trimmed).
void ReadTemplateSection(const wxString& path, const wxString& section, wxString& title,
                         wxString& description)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        return;
    const wxString text = DecodeTextFile(bytes);
    bool inSection = false, seen = false, haveTitle = false, haveDescription = false;
    for (wxString line : SplitTextLines(text)) {
        line.Trim(true).Trim(false);
        if (line.StartsWith(wxS("[")) && line.Find(']') != wxNOT_FOUND) {
            if (inSection)
                break;
            const wxString name = line.Mid(1, line.Find(']') - 1).Trim(true).Trim(false);
            inSection = !seen && name.IsSameAs(section, false);
            seen = seen || inSection;
            continue;
        }
        if (!inSection)
            continue;
        const int eq = line.Find('=');
        if (eq == wxNOT_FOUND)
            continue;
        const wxString key = line.Left(eq).Trim(true);
        const wxString value = line.Mid(eq + 1).Trim(false);
        if (!haveTitle && key.IsSameAs(wxS("Title"), false)) {
            title = value.Left(99);
            haveTitle = true;
        } else if (!haveDescription && key.IsSameAs(wxS("Description"), false)) {
            description = value.Left(299);
            haveDescription = true;
        }
    }
}

} // namespace

bool CViewTemplateList::Load()
{
    m_entries.clear();
    const wxString section = IsInterfaceLanguageActive() ? GetInterfaceLanguage() : wxString(wxS("English"));
    const wxString folder = GetFolder();
    if (!wxDir::Exists(folder))
        return true;
    wxDir dir(folder);
    if (!dir.IsOpened())
        return true;
    std::vector<wxString> files;
    wxString name;
    for (bool ok = dir.GetFirst(&name, wxS("*.html"), wxDIR_FILES); ok; ok = dir.GetNext(&name))
        if (name.Find(wxS(".temporary.html")) == wxNOT_FOUND)
            files.push_back(name);
    std::sort(files.begin(), files.end());
    for (const wxString& file : files) {
        if (m_entries.size() >= kMaxEntries)
            break;
        CViewTemplate entry;
        entry.fileName = file;
        ReadTemplateSection(folder + file, section, entry.title, entry.description);
        if (entry.title.empty()) {
            const int dot = file.Find('.');
            entry.title = dot == wxNOT_FOUND ? file : file.Left(dot);
            if (!entry.title.empty())
                entry.title[0] = wxToupper(entry.title[0]);
            entry.title.Replace(wxS("_"), wxS(" "));
            entry.title.Replace(wxS("%20"), wxS(" "));
        }
        m_entries.push_back(entry);
    }
    return true;
}

void CViewTemplateList::Reload()
{
    m_entries.clear();
    Load();
}

} // namespace vr
