#include "model/RichComment.h"

#include "base/Archive.h"
#include "base/NumberFormat.h"
#include "base/RtfConverter.h"
#include "base/XmlWriter.h"
#include "model/TextSearch.h"

namespace vr {

namespace {

bool IsTrimmable(wxUniChar c) { return c == '\r' || c == '\n' || c == '\t' || c == ' '; }
bool IsTrimmableByte(char c) { return c == '\r' || c == '\n' || c == '\t' || c == ' '; }

void ReplaceSymbols(wxString& s)
{
    s.Replace(wxS("(tm)"), wxS("&#153;"));
    s.Replace(wxS("(TM)"), wxS("&#153;"));
    s.Replace(wxS("(c)"), wxS("&#169;"));
    s.Replace(wxS("(C)"), wxS("&#169;"));
    s.Replace(wxS("(r)"), wxS("&#174;"));
    s.Replace(wxS("(R)"), wxS("&#174;"));
}

void CutSuffix(wxString& s, const wxChar* suffix)
{
    const wxString tail(suffix);
    if (s.EndsWith(tail))
        s.Truncate(s.length() - tail.length());
}

// The reader ends a paragraph with a bare line feed; the comment's plain text breaks its lines
// with "\r\n", as a plain comment does before it is stored as RTF. Without this a comment
// that went through a file would lose its carriage returns and no longer equal what was typed.
wxString WithCrLfBreaks(const wxString& text)
{
    wxString out;
    out.reserve(text.length() + 8);
    wxUniChar previous = 0;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const wxUniChar c = *it;
        if (c == '\n' && previous != '\r')
            out += '\r';
        out += c;
        previous = c;
    }
    return out;
}

// The plain text of a comment's RTF; false when the reader cannot parse it.
bool RtfCommentToPlain(const wxString& rtf, wxString& out)
{
    if (!RtfToPlainText(rtf, out))
        return false;
    out = WithCrLfBreaks(out);
    return true;
}

wxString PlainOf(const wxString& text)
{
    if (!CRichComment::IsRtfText(text))
        return text;
    wxString out;
    return RtfCommentToPlain(text, out) ? out : text;
}

} // namespace

wxString TrimCommentText(const wxString& text)
{
    size_t b = 0, e = text.length();
    while (b < e && IsTrimmable(text[b]))
        ++b;
    while (e > b && IsTrimmable(text[e - 1]))
        --e;
    return text.Mid(b, e - b);
}

bool CRichComment::IsRtfText(const wxString& text)
{
    if (text.length() < 5)
        return false;
    const wchar_t* p = text.wx_str();
    const auto lower = [](wchar_t c) { return c >= 'A' && c <= 'Z' ? static_cast<wchar_t>(c + ('a' - 'A')) : c; };
    return p[0] == '{' && p[1] == '\\' && lower(p[2]) == 'r' && lower(p[3]) == 't' && lower(p[4]) == 'f';
}

namespace {

bool IsRtfBytes(std::string_view bytes)
{
    return bytes.size() >= 5 && bytes[0] == '{' && bytes[1] == '\\' && (bytes[2] | 0x20) == 'r' &&
           (bytes[3] | 0x20) == 't' && (bytes[4] | 0x20) == 'f';
}

} // namespace

bool CRichComment::IsRtf() const { return IsRtfBytes(m_text.Utf8()); }

namespace {

// Whether a trimmed RTF text is one SetText takes as it stands on an empty comment, told from
// its stored bytes: a plain text wrapped by GetRtf whose first character is one the plain text
// keeps (no control word, group, brace or blank), with a second character after it.
bool IsOwnRtfKeptAsItStands(std::string_view bytes)
{
    constexpr size_t start = kOwnRtfStart.size();
    if (bytes.size() <= start + 1 || !bytes.starts_with(kOwnRtfStart))
        return false;
    const unsigned char first = static_cast<unsigned char>(bytes[start]);
    if (first < 0x80 && (first <= ' ' || first == '\\' || first == '{' || first == '}'))
        return false;
    // at least two characters after the start
    size_t characters = 0;
    for (size_t i = start; i < bytes.size() && characters < 2; ++i)
        characters += (static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80;
    return characters >= 2;
}

} // namespace

void CRichComment::LoadText(CArchive& ar)
{
    CText stored;
    ar.ReadString(stored);
    if (!m_text.empty()) {
        SetText(stored.Str());
        return;
    }
    // What SetText keeps on an empty comment, told from the stored bytes: the trimmed text
    // (the blanks trimmed are ASCII), unless that is RTF whose text is blank. The program's own
    // wrapping is told by its bytes; another writer's RTF is read only up to its first
    // visible character.
    std::string_view bytes = stored.Utf8();
    while (!bytes.empty() && IsTrimmableByte(bytes.front()))
        bytes.remove_prefix(1);
    while (!bytes.empty() && IsTrimmableByte(bytes.back()))
        bytes.remove_suffix(1);
    if (bytes.empty())
        return;
    if (IsRtfBytes(bytes) && !IsOwnRtfKeptAsItStands(bytes) && !RtfHasVisibleText(bytes))
        return;
    if (bytes.size() == stored.Size())
        m_text = std::move(stored);
    else
        m_text.AssignUtf8(bytes);
    ForgetPlainText();
}

void CRichComment::StoreText(CArchive& ar) const
{
    if (IsRtf()) {
        ar.WriteString(m_text);
        return;
    }
    std::string rtf;
    RtfUtf8(rtf);
    CText text;
    text.AssignUtf8(std::move(rtf));
    ar.WriteString(text);
}

std::string_view CRichComment::RtfUtf8(std::string& buffer) const
{
    if (IsRtf())
        return m_text.Utf8();
    // GetRtf's wrapping, done in one pass over the UTF-8
    const std::string_view plain = m_text.Utf8();
    buffer.assign(kOwnRtfStart);
    buffer.reserve(buffer.size() + plain.size() + 16);
    for (size_t i = 0; i < plain.size(); ++i) {
        const char c = plain[i];
        if (c == '\\' || c == '{' || c == '}') {
            buffer += '\\';
            buffer += c;
        } else if (c == '\n' || (c == '\r' && i + 1 < plain.size() && plain[i + 1] == '\n')) {
            i += c == '\r';
            buffer += "\\par ";
        } else {
            buffer += c;
        }
    }
    buffer += '}';
    return buffer;
}

bool CRichComment::SetText(const wxString& text)
{
    const wxString trimmed = TrimCommentText(text);
    m_text = TrimCommentText(m_text);
    ForgetPlainText();
    if (GetRtf() == trimmed)
        return false;
    if (GetPlainText().empty() && TrimCommentText(PlainOf(trimmed)).empty())
        return false;
    m_text = trimmed;
    ForgetPlainText();
    return true;
}

CRichComment& CRichComment::operator=(const CRichComment& other)
{
    if (this != &other) {
        m_text = other.m_text;
        ForgetPlainText();
    }
    return *this;
}

CRichComment& CRichComment::operator=(CRichComment&& other) noexcept
{
    if (this != &other) {
        m_text = std::move(other.m_text);
        delete[] m_plain.exchange(other.m_plain.exchange(nullptr), std::memory_order_acq_rel);
    }
    return *this;
}

namespace {

std::string_view TrimBytes(std::string_view s, bool (*trimmed)(char));

// A block holding the text's length and its bytes.
char* MakePlainBlock(std::string_view utf8)
{
    const auto size = static_cast<uint32_t>(utf8.size());
    char* block = new char[sizeof size + utf8.size()];
    std::memcpy(block, &size, sizeof size);
    if (!utf8.empty())
        std::memcpy(block + sizeof size, utf8.data(), utf8.size());
    return block;
}

std::string_view PlainOfBlock(const char* block)
{
    uint32_t size;
    std::memcpy(&size, block, sizeof size);
    return std::string_view(block + sizeof size, size);
}

// The plain text made here, or the one another thread put there first.
std::string_view KeepFirst(std::atomic<char*>& slot, char* made)
{
    char* expected = nullptr;
    if (slot.compare_exchange_strong(expected, made, std::memory_order_acq_rel))
        return PlainOfBlock(made);
    delete[] made;
    return PlainOfBlock(expected);
}

// GetPlainText of an RTF comment: its text trimmed, or the RTF as it stands when unreadable.
wxString PlainOfRtfComment(const wxString& rtf)
{
    wxString out;
    if (!RtfCommentToPlain(rtf, out))
        return rtf;
    return TrimCommentText(out);
}

} // namespace

bool CRichComment::RtfPlainText(std::string_view& utf8) const
{
    if (const char* plain = m_plain.load(std::memory_order_acquire)) {
        utf8 = PlainOfBlock(plain);
        return true;
    }
    // the RTF the program wrote itself is read by the quick reader, as the exports read it
    thread_local std::string read;
    if (OwnRtfToPlainText(m_text.Utf8(), read, "\r\n")) {
        utf8 = TrimBytes(read, IsTrimmableByte);
        return true;
    }
    if (RtfToPlainTextUtf8(m_text.Utf8(), read, true)) {
        utf8 = KeepFirst(m_plain, MakePlainBlock(TrimBytes(read, IsTrimmableByte)));
        return true;
    }
    const wxString out = PlainOfRtfComment(m_text);
    // a stored text holds no surrogate and nothing past U+10FFFF: such a text is made each time
    for (const wxUniChar c : out) {
        const uint32_t v = c.GetValue();
        if ((v >= 0xD800 && v < 0xE000) || v > 0x10FFFF)
            return false;
    }
    utf8 = KeepFirst(m_plain, MakePlainBlock(CText(out).Utf8()));
    return true;
}

wxString CRichComment::GetPlainText() const
{
    if (!IsRtf())
        return m_text;
    std::string_view plain;
    if (RtfPlainText(plain)) {
        CText text;
        text.AssignUtf8(plain);
        return text.Str();
    }
    return PlainOfRtfComment(m_text);
}

bool CRichComment::PlainTextContains(const wxString& part, bool caseSensitive) const
{
    if (!IsRtf())
        return TextContains(m_text, part, caseSensitive);
    std::string_view plain;
    if (RtfPlainText(plain))
        return Utf8TextContains(plain, part, caseSensitive);
    return TextContains(PlainOfRtfComment(m_text), part, caseSensitive);
}

wxString CRichComment::GetRtf() const
{
    if (IsRtf())
        return m_text;
    wxString s = m_text;
    s.Replace(wxS("\\"), wxS("\\\\"));
    s.Replace(wxS("}"), wxS("\\}"));
    s.Replace(wxS("{"), wxS("\\{"));
    s.Replace(wxS("\r\n"), wxS("\\par "));
    s.Replace(wxS("\n"), wxS("\\par "));
    return wxS("{\\rtf1\\deftab708\\pard\\plain ") + s + wxS("}");
}

wxString PlainTextToHtml(const wxString& text)
{
    // plain text is the user's: escaped once, before the program's own markup goes in
    wxString s = MakeSafeXmlString(text);
    s.Replace(wxS("\r\n"), wxS("<br>"));
    s.Replace(wxS("\r"), wxS("<br>"));
    s.Replace(wxS("\n"), wxS("<br>"));
    ReplaceSymbols(s);
    s.Trim(true).Trim(false);
    return s;
}

namespace {

// The converter's HTML before GetHtml's finish.
wxString ConvertedHtml(const wxString& rtf)
{
    CRtfHtmlConverter converter(0);
    converter.SetFirstOption(0);
    converter.SetRtf(rtf);
    return converter.GetHtml();
}

} // namespace

wxString CRichComment::GetHtml() const
{
    if (m_text.empty())
        return wxString();
    if (!IsRtf())
        return PlainTextToHtml(m_text);
    wxString html = ConvertedHtml(GetRtf());
    html.Trim(true).Trim(false);
    ReplaceSymbols(html);
    html.Replace(wxS("\r"), wxString());
    html.Replace(wxS("\n"), wxString());
    CutSuffix(html, wxS("<p>"));
    CutSuffix(html, wxS("<p><br>&nbsp;</p>"));
    CutSuffix(html, wxS("<p>&nbsp;</p>"));
    return html;
}

namespace {

std::string_view TrimBytes(std::string_view s, bool (*trimmed)(char))
{
    while (!s.empty() && trimmed(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && trimmed(s.back()))
        s.remove_suffix(1);
    return s;
}

bool IsAsciiBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Utf8Into(std::string& buffer, const wxString& text)
{
    // encoded here, as wx's conversion cost a tenth of an HTML export; a value UTF-8 cannot
    // carry still goes to wx, which answers for it as it always did
    buffer.clear();
    buffer.reserve(text.length());
    for (const wchar_t c : text.ToStdWstring()) {
        const auto v = static_cast<uint32_t>(c);
        if ((v >= 0xD800 && v < 0xE000) || v > 0x10FFFF) {
            const wxScopedCharBuffer utf8 = text.utf8_str();
            buffer.assign(utf8.data(), utf8.length());
            return buffer;
        }
        if (v < 0x80)
            buffer.push_back(static_cast<char>(v));
        else
            AppendUtf8(buffer, v);
    }
    return buffer;
}

// GetHtml's finish of the converter's HTML, in UTF-8: trimmed, the symbols replaced, line breaks
// removed, the empty paragraphs at the end cut.
void FinishCommentHtml(std::string_view html, std::string& out)
{
    html = TrimBytes(html, IsAsciiBlank);
    out.clear();
    out.reserve(html.size());
    for (size_t i = 0; i < html.size(); ++i) {
        // the bytes up to the next line break or "(" go over at once
        size_t stop = i;
        while (stop < html.size() && html[stop] != '\r' && html[stop] != '\n' && html[stop] != '(')
            ++stop;
        out.append(html.substr(i, stop - i));
        if (stop == html.size())
            break;
        i = stop;
        const char c = html[i];
        if (c == '\r' || c == '\n')
            continue;
        if (c == '(') {
            const std::string_view rest = html.substr(i);
            if (rest.starts_with("(tm)") || rest.starts_with("(TM)")) {
                out += "&#153;";
                i += 3;
                continue;
            }
            if (rest.size() >= 3 && rest[2] == ')') {
                const char s = rest[1];
                const char* entity = s == 'c' || s == 'C' ? "&#169;" : s == 'r' || s == 'R' ? "&#174;" : nullptr;
                if (entity) {
                    out += entity;
                    i += 2;
                    continue;
                }
            }
        }
        out += c;
    }
    for (const std::string_view suffix : {"<p>", "<p><br>&nbsp;</p>", "<p>&nbsp;</p>"})
        if (std::string_view(out).ends_with(suffix))
            out.resize(out.size() - suffix.size());
}

} // namespace

std::string_view CRichComment::PlainTextUtf8(std::string& buffer) const
{
    if (!IsRtf())
        return m_text.Utf8();
    if (const char* plain = m_plain.load(std::memory_order_acquire))
        return PlainOfBlock(plain);
    // the reader's line feeds become "\r\n" as in GetPlainText: it gives no carriage return of its own
    if (OwnRtfToPlainText(m_text.Utf8(), buffer, "\r\n"))
        return TrimBytes(buffer, IsTrimmableByte);
    // another writer's RTF is read in UTF-8 too: through wide strings it cost a fifth of an export
    if (RtfToPlainTextUtf8(m_text.Utf8(), buffer, true))
        return TrimBytes(buffer, IsTrimmableByte);
    return Utf8Into(buffer, GetPlainText());
}

wxString CRichComment::GetPlainTextQuickly() const
{
    std::string buffer;
    const std::string_view plain = PlainTextUtf8(buffer);
    return wxString::FromUTF8(plain.data(), plain.size());
}

std::string_view CRichComment::HtmlUtf8(std::string& buffer) const
{
    thread_local std::string converted;
    if (IsRtf() && OwnRtfToHtml(m_text.Utf8(), converted)) {
        FinishCommentHtml(converted, buffer);
        return buffer;
    }
    // another writer's RTF: GetHtml's finish is made on the UTF-8 bytes
    if (IsRtf()) {
        Utf8Into(converted, ConvertedHtml(GetRtf()));
        FinishCommentHtml(converted, buffer);
        return buffer;
    }
    return Utf8Into(buffer, GetHtml());
}

wxString CRichComment::GetSummary() const
{
    wxString s = GetPlainText();
    if (s.empty())
        return s;
    s.Replace(wxS("\r\n"), wxS(" "));
    s.Replace(wxS("  "), wxS(" "));
    s.Replace(wxS("\n"), wxS(" "));
    s.Replace(wxS("  "), wxS(" "));
    s.Replace(wxS("\t"), wxS(" "));
    s.Replace(wxS("  "), wxS(" "));
    wxString cut = s.Left(100);
    cut.Trim(true).Trim(false);
    if (cut != s)
        cut += wxS("...");
    return cut;
}

bool CRichComment::IsEmpty() const { return m_text.empty() || GetPlainText().empty(); }

int CRichComment::Compare(const CRichComment& other, bool caseSensitive) const
{
    return CompareText(GetPlainText(), other.GetPlainText(), caseSensitive);
}

bool CRichComment::Differs(const wxString& otherText) const
{
    const CRichComment other(otherText);
    if (IsEmpty() && other.IsEmpty())
        return false;
    CRichComment a, b;
    a.SetText(m_text);
    b.SetText(otherText);
    if (a.m_text == b.m_text)
        return false;
    if (a.IsRtf() == b.IsRtf())
        return true;
    const CRichComment& rtf = a.IsRtf() ? a : b;
    const CRichComment& plain = a.IsRtf() ? b : a;
    return rtf.GetPlainText() != plain.m_text;
}

bool CRichComment::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteByte(1);
        ar.WriteString(m_text);
        return true;
    }
    if (ar.ReadByte() != 1)
        return false;
    ar.ReadString(m_text);
    ForgetPlainText();
    return true;
}

} // namespace vr
