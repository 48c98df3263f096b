// RTF to HTML: the group tree gives the header tables, the top-level text gives the body.
#include "base/RtfConverter.h"

#include "base/DecimalText.h"
#include "base/NumberFormat.h"

#include "base/RtfDetail.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace vr {

// One group of the RTF text.
struct CRtfGroup
{
    std::wstring name;    // the first control word after "{\", e.g. "colortbl", "f0"
    std::wstring ownText; // the group's text outside its nested groups, control words included
    std::vector<std::shared_ptr<CRtfGroup>> children;
    // The shown texts of fields among the groups (the root's only): where they stand in the own
    // text, and the text.
    std::vector<std::pair<size_t, std::wstring>> fieldTexts;
};

namespace {

using rtf::IsDigit;
using rtf::IsLetter;

bool IsHexDigit(wchar_t c) { return rtf::HexDigitValue(c) >= 0; }

// Font sizes in points that a page can show.
constexpr int kMinFontPoints = 1;
constexpr int kMaxFontPoints = 1638;

struct ControlWord
{
    std::wstring_view word; // without the backslash
    size_t next;            // where the text goes on
};

// The control word whose backslash lies just before `pos`: letters with an optional signed
// number (a blank after it belongs to the word), "'" with two hexadecimal digits, or one symbol.
ControlWord ReadControlWord(std::wstring_view t, size_t pos)
{
    const size_t end = t.size();
    if (pos >= end)
        return {{}, end};
    const wchar_t c = t[pos];
    if (IsLetter(c)) {
        size_t j = pos;
        while (j < end && IsLetter(t[j]))
            ++j;
        if (j + 1 < end && t[j] == L'-' && IsDigit(t[j + 1]))
            ++j;
        while (j < end && IsDigit(t[j]))
            ++j;
        const std::wstring_view word = t.substr(pos, j - pos);
        if (j < end && t[j] == L' ')
            ++j;
        return {word, j};
    }
    if (c == L'\'') {
        // at most two hexadecimal digits; any other character ends the escape
        size_t j = pos + 1;
        while (j < end && j < pos + 3 && IsHexDigit(t[j]))
            ++j;
        return {t.substr(pos, j - pos), j};
    }
    return {t.substr(pos, 1), pos + 1};
}

wxString ToWx(std::wstring_view s) { return wxString(s.data(), s.size()); }

bool StartsWith(std::wstring_view s, std::wstring_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// "u" or "uc" followed by an optional "-" and at least one digit.
bool HasNumberAfter(std::wstring_view word, size_t at)
{
    if (at < word.size() && word[at] == L'-')
        ++at;
    if (at >= word.size())
        return false;
    for (size_t k = at; k < word.size(); ++k) {
        if (!IsDigit(word[k]))
            return false;
    }
    return true;
}

int NumberAfter(std::wstring_view word, size_t at) { return DecimalTextToInt(ToWx(word.substr(at))); }

// The text of a group with every control word (and the blank ending a word of letters) removed.
std::wstring PlainTextOf(std::wstring_view t)
{
    std::wstring out;
    for (size_t i = 0; i < t.size();) {
        if (t[i] == L'\\') {
            i = ReadControlWord(t, i + 1).next;
        } else {
            out.push_back(t[i]);
            ++i;
        }
    }
    return out;
}

// Text copied from the RTF into the page, escaped in a plain wide string: appending to a
// wxString a character at a time cost a fifth of an HTML export.
wxString EscapeHtml(std::wstring_view text)
{
    std::wstring out;
    out.reserve(text.size());
    for (const wchar_t c : text) {
        switch (c) {
        case L'&': out += L"&amp;"; break;
        case L'<': out += L"&lt;"; break;
        case L'>': out += L"&gt;"; break;
        case L'"': out += L"&quot;"; break;
        case L'\'': out += L"&#39;"; break;
        default: out += c;
        }
    }
    return wxString(out.data(), out.size());
}

// A text item that leaves a paragraph empty: nothing but line breaks.
bool IsBlankText(const wxString& text)
{
    for (const wxUniChar c : text) {
        if (c != L'\r' && c != L'\n')
            return false;
    }
    return true;
}

uint32_t PackRgb(int red, int green, int blue)
{
    return static_cast<uint8_t>(red) | (static_cast<uint32_t>(static_cast<uint8_t>(green)) << 8) |
           (static_cast<uint32_t>(static_cast<uint8_t>(blue)) << 16);
}

} // namespace

wxString IntToDecimalText(int value) { return DecimalText(value); }

int DecimalTextToInt(const wxString& text) { return ParseLeadingInt(text); }

wxArrayString SplitAtSemicolons(const wxString& text)
{
    wxArrayString parts;
    size_t start = 0;
    for (size_t i = 0; i < text.length(); ++i) {
        if (text[i] == L';') {
            parts.Add(text.Mid(start, i - start));
            start = i + 1;
        }
    }
    parts.Add(text.Mid(start));
    return parts;
}

// State of one pass over the body.
struct CRtfHtmlConverter::BodyScan
{
    std::wstring text;          // characters gathered since the last item
    int unicodeSkip = 1;        // "\ucN"
    int fallbackLeft = 0;       // stand-in characters of the last "\uN" still to drop
    rtf::CodeUnitJoiner joiner; // "\uN" units to characters
    rtf::ByteDecoder decoder;   // "\'hh" in the code page of "\ansicpgN"
};

CRtfHtmlConverter::CRtfHtmlConverter(int mode) : m_mode(mode)
{
    ResetTables();
    // a comment makes some dozens of items: growing the list copies every text it holds
    m_items.reserve(64);
}

CRtfHtmlConverter::~CRtfHtmlConverter() = default;

void CRtfHtmlConverter::SetRtf(const wxString& rtf)
{
    if (m_mode != 0)
        return;
    m_rtf = rtf;
    Convert();
}

void CRtfHtmlConverter::ResetTables()
{
    m_codePage = wxS("1252");
    m_fontColor = wxS("#000000");
    m_fontFace = wxS("Arial");
    m_fontSize = wxS("10");
    m_styleTagOpen.fill(false);
    m_fontMap.clear();
    m_colors.clear();
    m_items.clear();
    m_lastParaTag = m_lastOpenPara = m_lastFontTag = -1;
}

bool CRtfHtmlConverter::Convert()
{
    m_html.clear();
    while (m_rtf.EndsWith(wxS("\n")))
        m_rtf.RemoveLast();
    while (m_rtf.EndsWith(wxS("\r")))
        m_rtf.RemoveLast();
    if (m_rtf.length() <= 6 || !m_rtf.StartsWith(wxS("{\\rtf1")) || !m_rtf.EndsWith(wxS("}")))
        return false;

    ResetTables();
    if (!BuildGroupTree()) {
        m_root.reset();
        return false;
    }
    ReadHeader();
    ConvertBody();
    WriteItems();
    return true;
}

// One pass over the text with a stack of open groups. Braces escaped by a backslash are text;
// a group not opened by "{\" is left out with everything in it; a "}" without its "{" is dropped
// and groups still open at the end close there.
bool CRtfHtmlConverter::BuildGroupTree()
{
    const std::wstring& text = m_rtf.ToStdWstring();
    const std::wstring_view t(text);
    const size_t end = t.size() - 1; // the root's closing brace
    m_root = std::make_shared<CRtfGroup>();
    m_root->name = ReadControlWord(t.substr(0, end), 2).word;

    std::vector<CRtfGroup*> open{m_root.get()}; // null for a group that is left out
    std::vector<size_t> starts{0};              // where each open group's "{" is
    for (size_t i = 1; i < end;) {
        CRtfGroup* group = open.back();
        const wchar_t c = t[i];
        if (c == L'\\' && i + 1 < end && t[i + 1] == L'\'') {
            // A hexadecimal escape is written with exactly two digits, or left out when it has
            // none, so digits after a group that follows cannot join it.
            size_t j = i + 2;
            while (j < end && j < i + 4 && IsHexDigit(t[j]))
                ++j;
            if (group && j == i + 3)
                group->ownText.append(L"\\'0").push_back(t[i + 2]);
            else if (group && j == i + 4)
                group->ownText.append(t.substr(i, 4));
            i = j;
        } else if (c == L'\\') {
            const size_t len = i + 1 < end ? 2 : 1;
            if (group)
                group->ownText.append(t.substr(i, len));
            i += len;
        } else if (c == L'{') {
            if (open.size() >= static_cast<size_t>(kMaxRtfGroupDepth))
                return false;
            CRtfGroup* child = nullptr;
            if (group && i + 1 < end && t[i + 1] == L'\\') {
                auto node = std::make_shared<CRtfGroup>();
                node->name = ReadControlWord(t.substr(0, end), i + 2).word;
                child = node.get();
                group->children.push_back(std::move(node));
            }
            open.push_back(child);
            starts.push_back(i);
            ++i;
        } else if (c == L'}') {
            if (open.size() > 1) {
                // The shown text of a field in the body (a hyperlink's words) stays in the body.
                wxString shown;
                if (open.size() == 3 && open[1] && open[1]->name == L"field" && open[2] &&
                    open[2]->name == L"fldrslt" &&
                    RtfToPlainText(ToWx(t.substr(starts.back(), i + 1 - starts.back())), shown) &&
                    !shown.empty())
                    m_root->fieldTexts.emplace_back(m_root->ownText.size(), shown.ToStdWstring());
                open.pop_back();
                starts.pop_back();
            }
            ++i;
        } else {
            if (group)
                group->ownText.push_back(c);
            ++i;
        }
    }
    return true;
}

void CRtfHtmlConverter::ReadHeader()
{
    const std::wstring_view own(m_root->ownText);
    for (size_t i = 0; i < own.size();) {
        if (own[i] != L'\\') {
            ++i;
            continue;
        }
        const ControlWord w = ReadControlWord(own, i + 1);
        if (StartsWith(w.word, L"ansicpg"))
            m_codePage = ToWx(w.word.substr(7));
        i = w.next;
    }

    for (const auto& child : m_root->children) {
        if (child->name == L"colortbl") {
            std::wstring_view table(child->ownText);
            if (StartsWith(table, L"\\colortbl"))
                table.remove_prefix(9);
            for (wxString part : SplitAtSemicolons(ToWx(table))) {
                part.Trim(true).Trim(false);
                const std::wstring p = part.ToStdWstring();
                int rgb[3] = {0, 0, 0};
                for (size_t i = 0; i < p.size();) {
                    if (p[i] != L'\\') {
                        ++i;
                        continue;
                    }
                    const ControlWord w = ReadControlWord(p, i + 1);
                    if (StartsWith(w.word, L"red"))
                        rgb[0] = NumberAfter(w.word, 3);
                    else if (StartsWith(w.word, L"green"))
                        rgb[1] = NumberAfter(w.word, 5);
                    else if (StartsWith(w.word, L"blue"))
                        rgb[2] = NumberAfter(w.word, 4);
                    i = w.next;
                }
                m_colors.push_back(PackRgb(rgb[0], rgb[1], rgb[2]));
            }
        } else if (child->name == L"fonttbl") {
            for (const auto& font : child->children) {
                // Only the font's own text: nested groups such as "{\*\panose ...}" are no name.
                wxString face(PlainTextOf(font->ownText));
                face.Trim(true).Trim(false);
                face.Replace(wxS(";"), wxEmptyString);
                m_fontMap[wxString(font->name)] = face;
            }
        }
    }
}

void CRtfHtmlConverter::ConvertBody()
{
    BodyScan scan;
    const std::wstring_view all(m_root->ownText);
    const auto& fields = m_root->fieldTexts;
    size_t i = 0;
    for (size_t f = 0; f <= fields.size(); ++f) {
        // a control word ends where a field stood
        const std::wstring_view own = all.substr(0, f < fields.size() ? fields[f].first : all.size());
        while (i < own.size()) {
            const wchar_t c = own[i];
            if (c == L'\\') {
                const ControlWord w = ReadControlWord(own, i + 1);
                i = w.next;
                ConvertWord(w.word, scan);
                continue;
            }
            ++i;
            if (scan.fallbackLeft > 0 && c != L'\r' && c != L'\n') {
                --scan.fallbackLeft;
                continue;
            }
            scan.joiner.Flush(scan.text);
            scan.text.push_back(c);
        }
        if (f < fields.size()) {
            // the field was a group: it ends the stand-ins of a "\uN" before it
            scan.fallbackLeft = 0;
            scan.joiner.Flush(scan.text);
            scan.text += fields[f].second;
        }
    }
    scan.joiner.Flush(scan.text);
    if (!scan.text.empty())
        AddText(EscapeHtml(scan.text));
}

void CRtfHtmlConverter::ConvertWord(std::wstring_view word, BodyScan& scan)
{
    if (word.empty())
        return; // a backslash at the very end

    // Words that give characters join the gathered text.
    if (word == L"\\" || word == L"{" || word == L"}" || word == L"tab") {
        scan.fallbackLeft = 0;
        scan.joiner.Flush(scan.text);
        scan.text.push_back(word == L"tab" ? L'\t' : word[0]);
        return;
    }
    if (word[0] == L'\'') {
        // Two hexadecimal digits, read as far as they go; Windows-1252.
        int value = 0;
        bool any = false;
        for (size_t k = 1; k < word.size(); ++k) {
            const int digit = rtf::HexDigitValue(word[k]);
            if (digit < 0)
                break;
            value = value * 16 + digit;
            any = true;
        }
        if (scan.fallbackLeft > 0) {
            --scan.fallbackLeft;
            return;
        }
        if (any && value != 0) {
            scan.joiner.Flush(scan.text);
            const char byte = static_cast<char>(value);
            scan.decoder.Decode(DecimalTextToInt(m_codePage), std::string_view(&byte, 1), scan.text);
        }
        return;
    }
    scan.fallbackLeft = 0;
    if (word[0] == L'u' && HasNumberAfter(word, 1)) {
        scan.joiner.Add(NumberAfter(word, 1), scan.text);
        scan.fallbackLeft = scan.unicodeSkip;
        return;
    }
    if (StartsWith(word, L"uc") && HasNumberAfter(word, 2)) {
        const int n = NumberAfter(word, 2);
        if (n >= 0)
            scan.unicodeSkip = n;
        return;
    }

    // Any other word ends the gathered text.
    if (!scan.text.empty()) {
        AddText(EscapeHtml(scan.text));
        scan.text.clear();
    }
    if (word == L"b")
        AddTag(ItemKind::OpenTag, wxS("b"));
    else if (word == L"b0")
        AddTag(ItemKind::CloseTag, wxS("b"));
    else if (word == L"i")
        AddTag(ItemKind::OpenTag, wxS("i"));
    else if (word == L"i0")
        AddTag(ItemKind::CloseTag, wxS("i"));
    else if (word == L"ul")
        AddTag(ItemKind::OpenTag, wxS("u"));
    else if (word == L"ulnone" || word == L"ul0")
        AddTag(ItemKind::CloseTag, wxS("u"));
    else if (word == L"strike")
        AddTag(ItemKind::OpenTag, wxS("s"));
    else if (word == L"strike0")
        AddTag(ItemKind::CloseTag, wxS("s"));
    else if (word == L"line")
        AddText(wxS("<br>"));
    else if (word == L"plain")
        ResetCharacterFormat();
    else if (word == L"emdash")
        AddText(wxS("-"));
    else if (word == L"par")
        AddParagraph();
    else if (word[0] == L'q') {
        const std::wstring_view rest = word.substr(1);
        const wchar_t* align = rest == L"l" ? L"\"left\"" : rest == L"r" ? L"\"right\"" : rest == L"c" ? L"\"center\"" : nullptr;
        if (align && m_lastOpenPara >= 0) {
            auto& attrs = m_items[m_lastOpenPara].attributes;
            attrs.clear();
            attrs.emplace_back(wxS("align"), wxString(align));
        }
        AddFontTag();
    } else if (StartsWith(word, L"cf")) {
        const int index = NumberAfter(word, 2);
        if (index >= 0 && static_cast<size_t>(index) < m_colors.size()) {
            const uint32_t rgb = m_colors[index];
            // "#RRGGBB" in upper-case hexadecimal, without the formatting machinery
            const wchar_t* const hex = L"0123456789ABCDEF";
            wchar_t text[7] = {L'#'};
            for (int k = 0; k < 3; ++k) {
                const uint32_t byte = (rgb >> (8 * k)) & 0xFF;
                text[1 + 2 * k] = hex[byte >> 4];
                text[2 + 2 * k] = hex[byte & 0xF];
            }
            m_fontColor.assign(text, 7);
        }
        AddFontTag();
    } else if (StartsWith(word, L"fs")) {
        m_fontSize = IntToDecimalText(std::clamp(NumberAfter(word, 2) / 2, kMinFontPoints, kMaxFontPoints));
        AddFontTag();
    } else if (word[0] == L'f' && word.size() > 1 && HasNumberAfter(word, 1) && word[1] != L'-') {
        if (const auto it = m_fontMap.find(ToWx(word)); it != m_fontMap.end())
            m_fontFace = it->second;
        AddFontTag();
    }
}

// "\plain": the open b, i, u and s tags close, and a changed font goes back to the defaults.
void CRtfHtmlConverter::ResetCharacterFormat()
{
    for (size_t k = 0; k < std::size(kStyleTags); ++k) {
        if (m_styleTagOpen[k])
            AddTag(ItemKind::CloseTag, kStyleTags[k]);
    }
    // the program's own plain comments begin with "\plain": nothing to close, no tag to add
    if (m_fontColor == wxS("#000000") && m_fontFace == wxS("Arial") && m_fontSize == wxS("10"))
        return;
    m_fontColor = wxS("#000000");
    m_fontFace = wxS("Arial");
    m_fontSize = wxS("10");
    AddFontTag();
}

void CRtfHtmlConverter::AddTag(ItemKind kind, const wxString& name)
{
    const auto index = static_cast<ptrdiff_t>(m_items.size());
    Item& item = m_items.emplace_back();
    item.kind = kind;
    item.text = name;
    for (size_t k = 0; k < std::size(kStyleTags); ++k) {
        if (name == kStyleTags[k])
            m_styleTagOpen[k] = kind == ItemKind::OpenTag;
    }
    if (name == wxS("p")) {
        m_lastParaTag = index;
        if (kind == ItemKind::OpenTag)
            m_lastOpenPara = index;
    } else if (name == wxS("font")) {
        m_lastFontTag = index;
    }
}

void CRtfHtmlConverter::AddText(const wxString& html)
{
    Item& item = m_items.emplace_back();
    item.kind = ItemKind::Text;
    item.text = html;
}

// "\par" closes the open paragraph ("&nbsp;" keeps an empty one visible) and opens the next.
void CRtfHtmlConverter::AddParagraph()
{
    if (m_lastParaTag >= 0 && m_items[m_lastParaTag].kind == ItemKind::OpenTag) {
        bool empty = true;
        for (size_t k = m_lastParaTag + 1; k < m_items.size() && empty; ++k) {
            if (m_items[k].kind == ItemKind::Text && !IsBlankText(m_items[k].text))
                empty = false;
        }
        if (empty)
            AddText(wxS("&nbsp;"));
        AddTag(ItemKind::CloseTag, wxS("p"));
    }
    AddTag(ItemKind::OpenTag, wxS("p"));
}

void CRtfHtmlConverter::AddFontTag()
{
    if (m_lastFontTag >= 0 && m_items[m_lastFontTag].kind == ItemKind::OpenTag)
        AddTag(ItemKind::CloseTag, wxS("font"));
    AddTag(ItemKind::OpenTag, wxS("font"));
    // made in place: a comment changes its font at every style, and each copy costs an allocation
    auto& attributes = m_items.back().attributes;
    attributes.resize(2);
    attributes[0].first = wxS("style");
    wxString& style = attributes[0].second;
    style.reserve(40 + m_fontFace.length());
    style << wxS("\"font-size: ") << m_fontSize << wxS("pt; font-family:") << EscapeHtml(m_fontFace.ToStdWstring())
          << wxS(";\"");
    attributes[1].first = wxS("color");
    attributes[1].second << wxS("\"") << m_fontColor << wxS("\"");
}

void CRtfHtmlConverter::WriteItems()
{
    m_html.clear();
    for (const Item& item : m_items) {
        switch (item.kind) {
        case ItemKind::OpenTag:
            m_html << wxS("<") << item.text;
            for (const auto& [key, value] : item.attributes)
                m_html << wxS(" ") << key << wxS("=") << value;
            m_html << wxS(">");
            break;
        case ItemKind::CloseTag:
            m_html << wxS("</") << item.text << wxS(">");
            break;
        case ItemKind::Text:
            m_html << item.text;
            break;
        case ItemKind::Undecided:
            break;
        }
    }
}

} // namespace vr
