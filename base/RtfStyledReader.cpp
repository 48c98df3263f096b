// RTF into styled paragraphs: one pass with a stack of group states, the font and colour tables
// read on the way.
#include "base/RtfStyledText.h"

#include "base/RtfConverter.h"
#include "base/RtfDetail.h"

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vr {

namespace {

using rtf::IsDigit;
using rtf::IsLetter;

// Used until "\ansicpg", "\mac", "\pc" or "\pca" names another page, and for fonts whose table
// entry gives none.
constexpr int kDefaultCodePage = 1252;
constexpr int kMaxHalfPoints = 3276; // 1638 points, the largest size a page shows

enum class Dest { Normal, Skip, FontTable, ColorTable };

struct ParaProps
{
    RtfAlign align = RtfAlign::Left;
    int left = 0;
    int right = 0;
    int first = 0;
};

struct GroupState
{
    Dest dest = Dest::Normal;
    CRtfCharStyle style;
    int font = -1; // the selected font number; -1 for the document's default font
    bool hidden = false;
    ParaProps para;
    int unicodeSkip = 1;
};

struct FontEntry
{
    std::wstring face;
    int codePage = 0; // 0: the document's
    bool nameDone = false;
};

struct Color
{
    int rgb[3] = {0, 0, 0};
    // Stays false for an entry without any component, such as the empty one before the first ";",
    // and "\cf" then reads as no colour.
    bool defined = false;
};

// Destinations whose text is never shown, even without "\*" before them.
bool IsSkippedDestination(std::wstring_view word)
{
    static constexpr std::wstring_view kWords[] = {
        L"author", L"buptim", L"comment", L"creatim", L"doccomm", L"footer", L"footerf", L"footerl",
        L"footerr", L"footnote", L"ftncn", L"ftnsep", L"ftnsepc", L"header", L"headerf", L"headerl",
        L"headerr", L"info", L"keywords", L"operator", L"pict", L"printim", L"private1", L"revtim",
        L"rxe", L"stylesheet", L"subject", L"tc", L"title", L"txe", L"xe", L"nonshppict", L"fldinst",
        L"filetbl", L"revtbl", L"listtable", L"listoverridetable", L"objdata", L"objclass", L"objname",
        L"datafield", L"themedata", L"colorschememapping", L"latentstyles", L"generator",
    };
    return std::find(std::begin(kWords), std::end(kWords), word) != std::end(kWords);
}

// Control words that make one character.
bool SymbolOf(std::wstring_view word, wchar_t& c)
{
    // "\cell" gives a tab while "\row" ends the paragraph in Word, so a table row "a\cell
    // b\cell\row" becomes the one paragraph "a", tab, "b", tab.
    static constexpr std::pair<std::wstring_view, wchar_t> kSymbols[] = {
        {L"tab", L'\t'},          {L"line", L'\n'},         {L"emdash", L'\u2014'},
        {L"endash", L'\u2013'},   {L"emspace", L'\u2003'},  {L"enspace", L'\u2002'},
        {L"qmspace", L'\u2005'},  {L"bullet", L'\u2022'},   {L"lquote", L'\u2018'},
        {L"rquote", L'\u2019'},   {L"ldblquote", L'\u201C'}, {L"rdblquote", L'\u201D'},
        {L"zwj", L'\u200D'},      {L"zwnj", L'\u200C'},     {L"cell", L'\t'},
        {L"~", L'\u00A0'},        {L"-", L'\u00AD'},        {L"_", L'\u2011'},
        {L"\\", L'\\'},           {L"{", L'{'},             {L"}", L'}'},
    };
    for (const auto& [w, ch] : kSymbols) {
        if (w == word) {
            c = ch;
            return true;
        }
    }
    return false;
}

// Control words this reader acts on; a "\*" group led by any other is skipped.
bool IsKnownWord(std::wstring_view word)
{
    // A word newly handled further down takes effect right after "\*" only if it is listed here as
    // well; otherwise its whole group is skipped.
    static constexpr std::wstring_view kWords[] = {
        L"b", L"i", L"ul", L"ulnone", L"strike", L"striked", L"fs", L"f", L"cf", L"plain", L"pard",
        L"ql", L"qc", L"qr", L"qj", L"qd", L"li", L"ri", L"fi", L"par", L"sect", L"page", L"row",
        L"u", L"uc", L"bin", L"v", L"fonttbl", L"colortbl", L"ansicpg", L"deff", L"fcharset",
        L"cpg", L"red", L"green", L"blue", L"ansi", L"mac", L"pc", L"pca", L"'", L"*",
    };
    wchar_t c;
    return SymbolOf(word, c) || IsSkippedDestination(word) ||
           std::find(std::begin(kWords), std::end(kWords), word) != std::end(kWords);
}

// Read goes through the text once. ReadControl passes control words to Word, which changes
// m_state, while visible characters go through Text to AddText, which builds the runs of
// m_paragraph; EndParagraph moves that paragraph to m_out. Fonts and colours are turned into a
// face and an RGB value at the moment "\f" or "\cf" is read, so the tables have to come before the
// text that uses them. An object serves for one Read, as the result is moved out of it.
class StyledReader
{
public:
    explicit StyledReader(std::wstring_view text) : m_text(text) {}

    CRtfStyledText Read();

private:
    bool AtEnd() const { return m_pos >= m_text.size(); }
    void ReadControl();
    void ReadHexEscape();
    void Word(std::wstring_view word, int param, bool hasParam);
    void CharProp(std::wstring_view word, int param, bool hasParam);
    bool ParaProp(std::wstring_view word, int param, bool hasParam);
    void TableWord(std::wstring_view word, int param, bool hasParam);
    void Push();
    void Pop();
    void Text(wchar_t c);
    void FlushBytes();
    void AddText(const std::wstring& text);
    void EndParagraph();
    int CodePage() const;
    wxString FaceOf(int font) const;

    std::wstring_view m_text;
    size_t m_pos = 0;
    GroupState m_state;
    std::vector<GroupState> m_stack;
    bool m_starred = false; // "\*" came just before
    int m_fallbackLeft = 0;
    rtf::CodeUnitJoiner m_joiner;
    rtf::ByteDecoder m_decoder;
    std::string m_bytes; // "\'hh" bytes still to decode, all of m_bytesCodePage
    int m_bytesCodePage = kDefaultCodePage;

    int m_docCodePage = kDefaultCodePage;
    int m_defaultFont = -1;
    std::map<int, FontEntry> m_fonts;
    int m_tableFont = -1; // the font table entry being read
    std::vector<Color> m_colors;
    Color m_color; // the colour table entry being read

    CRtfStyledText m_out;
    CRtfParagraph m_paragraph;
    ParaProps m_lastProps;     // the paragraph properties last seen with the open paragraph
    bool m_paragraphUsed = false; // text or "\pard" since the last "\par"
};

CRtfStyledText StyledReader::Read()
{
    while (!AtEnd()) {
        const wchar_t c = m_text[m_pos++];
        switch (c) {
        case L'{':
            Push();
            break;
        case L'}':
            Pop();
            break;
        case L'\\':
            ReadControl();
            break;
        // Bare line ends only wrap the RTF source and are no text; paragraphs come from "\par" and
        // its like.
        case L'\r':
        case L'\n':
            break;
        default:
            FlushBytes();
            Text(c);
        }
    }
    FlushBytes();
    std::wstring rest;
    m_joiner.Flush(rest);
    AddText(rest);
    // A last "\par" with nothing after it ends the text rather than opening an empty paragraph.
    if (m_paragraphUsed || !m_paragraph.runs.empty() || m_out.paragraphs.empty()) {
        // The braces closed at the end have already restored an outer state, so m_state.para may
        // be the wrong one. In "{\rtf1{\qc Title}}" it is left-aligned again here, while
        // m_lastProps still holds the centring that AddText noted with the text.
        const ParaProps props = m_lastProps;
        m_paragraph.align = props.align;
        m_paragraph.leftIndent = props.left;
        m_paragraph.rightIndent = props.right;
        m_paragraph.firstIndent = props.first;
        m_out.paragraphs.push_back(std::move(m_paragraph));
    }
    return std::move(m_out);
}

void StyledReader::Push()
{
    // The bytes before the brace belong to the state now in force, so they are decoded and added
    // before it is saved or replaced.
    FlushBytes();
    m_fallbackLeft = 0;
    if (m_stack.size() >= static_cast<size_t>(kMaxRtfGroupDepth))
        return; // refused before reading; kept from growing all the same
    m_stack.push_back(m_state);
}

void StyledReader::Pop()
{
    FlushBytes();
    m_fallbackLeft = 0;
    if (m_stack.empty())
        return;
    // Entries may each have a group of their own inside the table, so the current entry is dropped
    // only when the table's own group closes, not at the brace after each font.
    if (m_state.dest == Dest::FontTable && m_stack.back().dest != Dest::FontTable)
        m_tableFont = -1;
    m_state = m_stack.back();
    m_stack.pop_back();
}

void StyledReader::ReadControl()
{
    if (AtEnd())
        return;
    const wchar_t c = m_text[m_pos];
    if (!IsLetter(c)) {
        ++m_pos;
        if (c == L'\'') {
            ReadHexEscape();
            return;
        }
        // For a backslash before "\r\n" the "\r" makes the paragraph mark and Read passes over the
        // "\n", so there is just one.
        if (c == L'\r' || c == L'\n') {
            Word(L"par", 0, false); // a backslash before a line end is a paragraph mark
            return;
        }
        // The word is the character itself, so "\~" arrives as "~" and "\*" as "*", the spellings
        // SymbolOf and Word compare with.
        Word(m_text.substr(m_pos - 1, 1), 0, false);
        return;
    }
    const rtf::LetterWord w = rtf::ReadLetterWord(m_text, m_pos);
    if (w.word == L"bin") {
        // "\bin" never reaches Word, which flushes for the other control words, so the pending
        // bytes are decoded here. The data must be jumped over unread because it may contain
        // braces and backslashes.
        FlushBytes();
        // Raw bytes: passed over, never more than the text still holds.
        if (w.hasParam && w.param > 0)
            m_pos += std::min(static_cast<size_t>(w.param), m_text.size() - m_pos);
        return;
    }
    Word(w.word, w.param, w.hasParam);
}

// At most two hexadecimal digits: a byte of the current code page.
void StyledReader::ReadHexEscape()
{
    int value = 0;
    int digits = 0;
    while (digits < 2 && !AtEnd()) {
        const int v = rtf::HexDigitValue(m_text[m_pos]);
        if (v < 0)
            break;
        value = value * 16 + v;
        ++digits;
        ++m_pos;
    }
    m_starred = false;
    if (digits == 0)
        return;
    if (m_fallbackLeft > 0) {
        --m_fallbackLeft;
        return;
    }
    if (m_state.dest == Dest::Skip || m_state.dest == Dest::ColorTable || m_state.hidden)
        return;
    const int codePage = CodePage();
    // One batch is decoded with a single code page. Bytes are gathered rather than decoded one by
    // one because in some code pages two of them make one character.
    if (!m_bytes.empty() && codePage != m_bytesCodePage)
        FlushBytes();
    m_bytesCodePage = codePage;
    m_bytes.push_back(static_cast<char>(value));
}

int StyledReader::CodePage() const
{
    // Inside the font table the name is decoded by the charset of the entry being read; in the
    // body the selected font decides, or the "\deff" font if none is selected.
    const int font = m_state.dest == Dest::FontTable ? m_tableFont : m_state.font >= 0 ? m_state.font : m_defaultFont;
    if (const auto it = m_fonts.find(font); it != m_fonts.end() && it->second.codePage)
        return it->second.codePage;
    return m_docCodePage;
}

wxString StyledReader::FaceOf(int font) const
{
    // The default font gives an empty face, so text that selects it by number has the same style
    // as text that selects no font, and their runs can join.
    if (font < 0 || font == m_defaultFont)
        return {};
    const auto it = m_fonts.find(font);
    if (it == m_fonts.end())
        return {};
    wxString face(it->second.face);
    face.Trim(true);
    return face;
}

void StyledReader::FlushBytes()
{
    if (m_bytes.empty())
        return;
    std::wstring decoded;
    m_decoder.Decode(m_bytesCodePage, m_bytes, decoded);
    m_bytes.clear();
    for (const wchar_t c : decoded)
        Text(c);
}

void StyledReader::Word(std::wstring_view word, int param, bool hasParam)
{
    // Must come before the word takes effect: in "\'e9\b x" the byte still belongs to the text
    // that is not bold.
    FlushBytes();
    const bool starred = m_starred;
    m_starred = false;
    m_fallbackLeft = 0; // a control word ends the stand-ins of the last "\uN"
    if (word == L"*") {
        m_starred = true;
        return;
    }
    if (m_state.dest == Dest::Skip)
        return;
    // Skip is set on the current group only, and the Pop at its closing brace brings the outer
    // destination back. Until then the check above ignores every word but "\*", and groups opened
    // inside inherit the Skip.
    if ((starred && !IsKnownWord(word)) || IsSkippedDestination(word)) {
        m_state.dest = Dest::Skip;
        return;
    }
    if (word == L"fonttbl") {
        m_state.dest = Dest::FontTable;
        return;
    }
    if (word == L"colortbl") {
        m_state.dest = Dest::ColorTable;
        m_color = {};
        return;
    }
    if (word == L"u") {
        if (hasParam) {
            std::wstring units;
            m_joiner.Add(param, units);
            for (const wchar_t c : units)
                Text(c);
            m_fallbackLeft = m_state.unicodeSkip;
        }
        return;
    }
    if (word == L"uc") {
        if (hasParam && param >= 0)
            m_state.unicodeSkip = param;
        return;
    }
    wchar_t symbol;
    if (m_state.dest == Dest::FontTable && SymbolOf(word, symbol)) {
        Text(symbol); // part of a font's name
        return;
    }
    // Formatting words inside a table must not touch the body's style: "\f1" there begins a font
    // entry and does not select a font.
    if (m_state.dest != Dest::Normal) {
        TableWord(word, param, hasParam);
        return;
    }
    if (SymbolOf(word, symbol)) {
        Text(symbol);
    } else if (word == L"par" || word == L"sect" || word == L"page" || word == L"row") {
        EndParagraph();
    } else if (word == L"ansicpg") {
        if (hasParam && param > 0)
            m_docCodePage = param;
    } else if (word == L"mac") {
        m_docCodePage = 10000;
    } else if (word == L"pc") {
        m_docCodePage = 437;
    } else if (word == L"pca") {
        m_docCodePage = 850;
    } else if (word == L"deff") {
        if (hasParam)
            m_defaultFont = param;
    } else if (!ParaProp(word, param, hasParam)) {
        CharProp(word, param, hasParam);
    }
}

void StyledReader::CharProp(std::wstring_view word, int param, bool hasParam)
{
    CRtfCharStyle& style = m_state.style;
    // A switch without a number turns on and 0 turns off: "\b" and "\b1" start bold, "\b0" ends
    // it.
    const bool on = !hasParam || param != 0;
    if (word == L"b") {
        style.bold = on;
    } else if (word == L"i") {
        style.italic = on;
    } else if (word == L"strike" || word == L"striked") {
        style.strike = on;
    } else if (word == L"ulnone") {
        // Has to be tested before the prefix test below, which would match "ulnone" as well and
        // turn underlining on. "ulc" is left out there because it sets the underline's colour.
        style.underline = false;
    } else if (word.starts_with(L"ul") && word != L"ulc") {
        style.underline = on; // "\ul" and its dotted, double, wavy... kinds
    } else if (word == L"fs") {
        // A bare "\fs" means 24 half points, that is 12 points. The lower bound of 1 keeps 0 free
        // to mean the default size.
        style.halfPoints = !hasParam ? 24 : std::clamp(param, 1, kMaxHalfPoints);
    } else if (word == L"f") {
        if (hasParam) {
            // The number is kept beside the face because CodePage needs it to decode later "\'hh"
            // bytes, even where the face is empty.
            m_state.font = param;
            style.face = FaceOf(param);
        }
    } else if (word == L"cf") {
        // The colour table counts from 0. With "{\colortbl;\red255\green0\blue0;}" the first ";"
        // stores an undefined entry 0, and "\cf1" finds red, stored as 0x000000FF because red
        // takes the lowest byte.
        const bool known = hasParam && param > 0 && static_cast<size_t>(param) < m_colors.size() &&
                           m_colors[param].defined;
        style.hasColor = known;
        style.color = 0;
        if (known) {
            const Color& c = m_colors[param];
            style.color = static_cast<uint32_t>(c.rgb[0]) | (static_cast<uint32_t>(c.rgb[1]) << 8) |
                          (static_cast<uint32_t>(c.rgb[2]) << 16);
        }
    } else if (word == L"v") {
        m_state.hidden = on;
    } else if (word == L"plain") {
        style = {};
        m_state.font = -1;
        m_state.hidden = false;
    }
}

bool StyledReader::ParaProp(std::wstring_view word, int param, bool hasParam)
{
    ParaProps& p = m_state.para;
    if (word == L"pard")
        p = {};
    else if (word == L"ql")
        p.align = RtfAlign::Left;
    else if (word == L"qc")
        p.align = RtfAlign::Center;
    else if (word == L"qr")
        p.align = RtfAlign::Right;
    else if (word == L"qj" || word == L"qd")
        p.align = RtfAlign::Justify;
    else if (word == L"li")
        p.left = hasParam ? param : 0;
    else if (word == L"ri")
        p.right = hasParam ? param : 0;
    else if (word == L"fi")
        p.first = hasParam ? param : 0;
    else
        return false;
    // Noted for the last paragraph, which Read may have to finish after the group holding these
    // words has closed.
    m_lastProps = p;
    // A "\pard" after the last "\par" counts as a paragraph even without text. RtfWriter begins
    // each paragraph with "\pard", so an empty one at the end survives being written and read
    // again.
    if (word == L"pard")
        m_paragraphUsed = true;
    return true;
}

// Words inside the font and colour tables.
void StyledReader::TableWord(std::wstring_view word, int param, bool hasParam)
{
    if (m_state.dest == Dest::ColorTable) {
        const int value = std::clamp(hasParam ? param : 0, 0, 255);
        const int slot = word == L"red" ? 0 : word == L"green" ? 1 : word == L"blue" ? 2 : -1;
        // One component is enough to define the entry; those not named stay 0.
        if (slot >= 0) {
            m_color.rgb[slot] = value;
            m_color.defined = true;
        }
        return;
    }
    // Starts the entry afresh, so a number that occurs twice keeps only its last definition.
    if (word == L"f" && hasParam) {
        m_tableFont = param;
        m_fonts[param] = {};
    } else if (m_tableFont >= 0 && hasParam && word == L"fcharset") {
        // A charset that yields 0 leaves the entry as it was, and CodePage then falls back to the
        // document's page.
        if (const int cp = rtf::CharsetCodePage(param))
            m_fonts[m_tableFont].codePage = cp;
    } else if (m_tableFont >= 0 && hasParam && word == L"cpg" && param > 0) {
        m_fonts[m_tableFont].codePage = param;
    }
}

void StyledReader::Text(wchar_t c)
{
    if (m_fallbackLeft > 0) {
        --m_fallbackLeft; // the stand-in of a "\uN" character already taken
        return;
    }
    m_starred = false;
    switch (m_state.dest) {
    case Dest::Skip:
        return;
    case Dest::ColorTable:
        // The ";" closes an entry, and its place in m_colors is the number "\cf" uses.
        if (c == L';') {
            m_colors.push_back(m_color);
            m_color = {};
        }
        return;
    case Dest::FontTable:
        // Text ahead of the first "\f" has no entry to go to. Within an entry, blanks before the
        // name are dropped, and what follows the ";" is ignored until the next "\f".
        if (m_tableFont >= 0) {
            FontEntry& font = m_fonts[m_tableFont];
            if (c == L';')
                font.nameDone = true;
            else if (!font.nameDone && !(font.face.empty() && c == L' '))
                font.face.push_back(c);
        }
        return;
    case Dest::Normal:
        break;
    }
    if (m_state.hidden)
        return;
    std::wstring text;
    // Whatever the joiner still holds came before this character and so has to go out first.
    m_joiner.Flush(text);
    text.push_back(c);
    AddText(text);
}

void StyledReader::AddText(const std::wstring& text)
{
    if (text.empty())
        return;
    m_paragraphUsed = true;
    m_lastProps = m_state.para;
    std::vector<CRtfRun>& runs = m_paragraph.runs;
    // Comparing whole styles joins text across words and groups that change nothing in the end:
    // "a{\b0 b}c" in plain text is a single run.
    if (!runs.empty() && runs.back().style == m_state.style)
        runs.back().text += wxString(text);
    else
        runs.push_back({wxString(text), m_state.style});
}

void StyledReader::EndParagraph()
{
    std::wstring rest;
    m_joiner.Flush(rest);
    AddText(rest);
    // The properties in force at the "\par" count here, not those noted with the text. They are
    // not reset afterwards: in "\qc a\par b" the second paragraph is centred too, until a "\pard".
    const ParaProps& props = m_state.para;
    m_paragraph.align = props.align;
    m_paragraph.leftIndent = props.left;
    m_paragraph.rightIndent = props.right;
    m_paragraph.firstIndent = props.first;
    m_out.paragraphs.push_back(std::move(m_paragraph));
    m_paragraph = {};
    m_paragraphUsed = false;
    m_lastProps = props;
}

} // namespace

bool RtfToStyledText(const wxString& rtf, CRtfStyledText& out)
{
    // The same texts are refused as by the plain-text reader, so every view of a comment agrees.
    wxString plain;
    // The plain text itself is not used, only the verdict. StyledReader has no error result of its
    // own and simply ignores things such as a surplus closing brace.
    if (!RtfToPlainText(rtf, plain)) {
        out.paragraphs.clear();
        return false;
    }
    const std::wstring& text = rtf.ToStdWstring();
    out = StyledReader(text).Read();
    return true;
}

} // namespace vr
