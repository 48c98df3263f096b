// Plain text of an RTF document: a one-pass reader over groups, control words and characters.
#include "base/RtfConverter.h"

#include "base/CompactText.h"
#include "base/Cp1252.h"
#include "base/RtfDetail.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vr {

namespace {

using rtf::IsDigit;
using rtf::IsLetter;

enum class Kwd { Char, Dest, Prop, Special };

// Slots of the character, paragraph, section and document properties. They are kept as the
// keywords set them but nothing here prints them.
enum Prop {
    PropBold, PropUnderline, PropItalic,
    PropLeftIndent, PropRightIndent, PropFirstIndent, PropJust,
    PropCols, PropSectionBreak, PropPgnX, PropPgnY, PropPgnFormat,
    PropPaperW, PropPaperH, PropMargL, PropMargR, PropMargT, PropMargB,
    PropPgnStart, PropFacing, PropLandscape,
    PropCount
};

enum Special { SpecialBin, SpecialSkipDest, SpecialHex, SpecialUnicode, SpecialUnicodeSkip, SpecialCodePage };

// Values of the switch-like properties.
enum { SbkNone, SbkCol, SbkEven, SbkOdd, SbkPage };
enum { PgDec, PgURom, PgLRom, PgULtr, PgLLtr };
enum { JustL, JustR, JustC, JustF };

struct Keyword
{
    std::wstring_view word;
    int dflt;
    bool passDefault; // the default wins over a given parameter
    Kwd kind;
    int index;
};

// The keywords of the classic sample RTF reader, with "u", "uc", "ansicpg" and the characters other
// writers use ("line", dashes, quotes, bullets, the non-breaking space) added.
constexpr Keyword kKeywords[] = {
    {L"b", 1, false, Kwd::Prop, PropBold},
    {L"u", 1, false, Kwd::Prop, PropUnderline},
    {L"i", 1, false, Kwd::Prop, PropItalic},
    {L"li", 0, false, Kwd::Prop, PropLeftIndent},
    {L"ri", 0, false, Kwd::Prop, PropRightIndent},
    {L"fi", 0, false, Kwd::Prop, PropFirstIndent},
    {L"cols", 1, false, Kwd::Prop, PropCols},
    {L"sbknone", SbkNone, true, Kwd::Prop, PropSectionBreak},
    {L"sbkcol", SbkCol, true, Kwd::Prop, PropSectionBreak},
    {L"sbkeven", SbkEven, true, Kwd::Prop, PropSectionBreak},
    {L"sbkodd", SbkOdd, true, Kwd::Prop, PropSectionBreak},
    {L"sbkpage", SbkPage, true, Kwd::Prop, PropSectionBreak},
    {L"pgnx", 0, false, Kwd::Prop, PropPgnX},
    {L"pgny", 0, false, Kwd::Prop, PropPgnY},
    {L"pgndec", PgDec, true, Kwd::Prop, PropPgnFormat},
    {L"pgnucrm", PgURom, true, Kwd::Prop, PropPgnFormat},
    {L"pgnlcrm", PgLRom, true, Kwd::Prop, PropPgnFormat},
    {L"pgnucltr", PgULtr, true, Kwd::Prop, PropPgnFormat},
    {L"pgnlcltr", PgLLtr, true, Kwd::Prop, PropPgnFormat},
    {L"qc", JustC, true, Kwd::Prop, PropJust},
    {L"ql", JustL, true, Kwd::Prop, PropJust},
    {L"qr", JustR, true, Kwd::Prop, PropJust},
    {L"qj", JustF, true, Kwd::Prop, PropJust},
    {L"paperw", 12240, false, Kwd::Prop, PropPaperW},
    {L"paperh", 15480, false, Kwd::Prop, PropPaperH},
    {L"margl", 1800, false, Kwd::Prop, PropMargL},
    {L"margr", 1800, false, Kwd::Prop, PropMargR},
    {L"margt", 1440, false, Kwd::Prop, PropMargT},
    {L"margb", 1440, false, Kwd::Prop, PropMargB},
    {L"pgnstart", 1, true, Kwd::Prop, PropPgnStart},
    {L"facingp", 1, true, Kwd::Prop, PropFacing},
    {L"landscape", 1, true, Kwd::Prop, PropLandscape},
    {L"par", 0, false, Kwd::Char, L'\n'},
    {L"", 0, false, Kwd::Char, L'\n'},
    {L"", 0, false, Kwd::Char, L'\n'},
    {L"tab", 0, false, Kwd::Char, L'\t'},
    {L"line", 0, false, Kwd::Char, L'\n'},
    {L"emdash", 0, false, Kwd::Char, L'\u2014'},
    {L"endash", 0, false, Kwd::Char, L'\u2013'},
    {L"bullet", 0, false, Kwd::Char, L'\u2022'},
    {L"lquote", 0, false, Kwd::Char, L'\u2018'},
    {L"rquote", 0, false, Kwd::Char, L'\u2019'},
    {L"~", 0, false, Kwd::Char, L'\u00A0'},
    {L"ldblquote", 0, false, Kwd::Char, L'"'},
    {L"rdblquote", 0, false, Kwd::Char, L'"'},
    {L"bin", 0, false, Kwd::Special, SpecialBin},
    {L"*", 0, false, Kwd::Special, SpecialSkipDest},
    {L"'", 0, false, Kwd::Special, SpecialHex},
    {L"u", 0, false, Kwd::Special, SpecialUnicode},
    {L"uc", 1, false, Kwd::Special, SpecialUnicodeSkip},
    {L"ansicpg", 1252, false, Kwd::Special, SpecialCodePage},
    {L"author", 0, false, Kwd::Dest, 0},
    {L"buptim", 0, false, Kwd::Dest, 0},
    {L"colortbl", 0, false, Kwd::Dest, 0},
    {L"comment", 0, false, Kwd::Dest, 0},
    {L"creatim", 0, false, Kwd::Dest, 0},
    {L"doccomm", 0, false, Kwd::Dest, 0},
    {L"fonttbl", 0, false, Kwd::Dest, 0},
    {L"footer", 0, false, Kwd::Dest, 0},
    {L"footerf", 0, false, Kwd::Dest, 0},
    {L"footerl", 0, false, Kwd::Dest, 0},
    {L"footerr", 0, false, Kwd::Dest, 0},
    {L"footnote", 0, false, Kwd::Dest, 0},
    {L"ftncn", 0, false, Kwd::Dest, 0},
    {L"ftnsep", 0, false, Kwd::Dest, 0},
    {L"ftnsepc", 0, false, Kwd::Dest, 0},
    {L"header", 0, false, Kwd::Dest, 0},
    {L"headerf", 0, false, Kwd::Dest, 0},
    {L"headerl", 0, false, Kwd::Dest, 0},
    {L"headerr", 0, false, Kwd::Dest, 0},
    {L"info", 0, false, Kwd::Dest, 0},
    {L"keywords", 0, false, Kwd::Dest, 0},
    {L"operator", 0, false, Kwd::Dest, 0},
    {L"pict", 0, false, Kwd::Dest, 0},
    {L"printim", 0, false, Kwd::Dest, 0},
    {L"private1", 0, false, Kwd::Dest, 0},
    {L"revtim", 0, false, Kwd::Dest, 0},
    {L"rxe", 0, false, Kwd::Dest, 0},
    {L"stylesheet", 0, false, Kwd::Dest, 0},
    {L"subject", 0, false, Kwd::Dest, 0},
    {L"tc", 0, false, Kwd::Dest, 0},
    {L"title", 0, false, Kwd::Dest, 0},
    {L"txe", 0, false, Kwd::Dest, 0},
    {L"xe", 0, false, Kwd::Dest, 0},
    {L"{", 0, false, Kwd::Char, L'{'},
    {L"}", 0, false, Kwd::Char, L'}'},
    {L"\\", 0, false, Kwd::Char, L'\\'},
};

const Keyword* FindKeyword(std::wstring_view word)
{
    // The keywords by their first letter, in table order; "u" is both the sample's underline
    // property and "\uN", the Unicode character, and writers mean the character.
    static const std::array<std::vector<const Keyword*>, 128> byLetter = [] {
        std::array<std::vector<const Keyword*>, 128> index;
        for (const Keyword& k : kKeywords)
            if (!k.word.empty() && k.word[0] < 128 && !(k.kind == Kwd::Prop && k.word == L"u"))
                index[static_cast<size_t>(k.word[0])].push_back(&k);
        return index;
    }();
    // the empty word is the NUL symbol's
    static const Keyword* const empty = [] {
        for (const Keyword& k : kKeywords)
            if (k.word.empty())
                return &k;
        return static_cast<const Keyword*>(nullptr);
    }();
    if (word.empty())
        return empty;
    if (word[0] >= 128 || word[0] < 0)
        return nullptr;
    for (const Keyword* k : byLetter[static_cast<size_t>(word[0])])
        if (k->word == word)
            return k;
    return nullptr;
}

enum class Dest { Normal, Skip };
enum class Internal { Normal, Bin, Hex };

// Error codes of the reader.
enum Ec {
    EcOk = 0,
    EcStackUnderflow = 1,
    EcStackOverflow = 2, // no room for another group: out of memory or nested too deep
    EcUnmatchedBrace = 3,
    EcInvalidHex = 4,
    EcBadTable = 5,
    EcAssertion = 6,
    EcEndOfFile = 7,
    EcTextFound = 8, // not an error: the reader was told to stop at the first visible character
};

struct State
{
    std::array<int, PropCount> props{};
    Dest dest = Dest::Normal;
    Internal internal = Internal::Normal;
    int unicodeSkip = 1; // "\ucN": fallback characters after each "\uN"
};

class PlainTextReader
{
public:
    // `stopAtText`: Parse ends with EcTextFound at the first character of the output other
    // than a line break, tab or blank.
    explicit PlainTextReader(std::wstring_view text, bool stopAtText = false) : m_text(text), m_stopAtText(stopAtText) {}

    int Parse();
    std::wstring& Output() { return m_out; }
    // Whether the output holds a character other than a line break, tab or blank.
    bool FoundText();

private:
    int ParseKeyword();
    int TranslateKeyword(std::wstring_view word, int param, bool hasParam);
    int ParseChar(wchar_t c);
    int EndHexEscape();
    int PushState();
    int PopState();
    bool AtEnd() const { return m_pos >= m_text.size(); }

    std::wstring_view m_text;
    bool m_stopAtText = false;
    size_t m_checked = 0; // the part of the output FoundText has looked at
    size_t m_pos = 0;
    std::wstring m_out;
    State m_state;
    std::vector<State> m_stack;
    int m_depth = 0;
    bool m_skipDestIfUnknown = false;
    long long m_binLeft = 0;
    int m_hexDigitsLeft = 0;
    int m_hexValue = 0;
    int m_fallbackLeft = 0; // fallback characters of the last "\uN" still to drop
    rtf::CodeUnitJoiner m_joiner;
    int m_codePage = 1252; // "\ansicpgN": the code page of "\'hh"
    rtf::ByteDecoder m_decoder;
};

// The characters Parse does not hand to ParseChar in the normal state.
bool IsStructural(wchar_t c) { return c == L'{' || c == L'}' || c == L'\\' || c == L'\r' || c == L'\n'; }

int PlainTextReader::Parse()
{
    while (!AtEnd()) {
        const wchar_t c = m_text[m_pos++];
        if (m_depth < 0)
            return EcStackUnderflow;
        if (m_state.internal == Internal::Bin) {
            if (const int ec = ParseChar(c))
                return ec;
            continue;
        }
        int ec = EcOk;
        // A group or a control word ends a hexadecimal escape: its state must never be saved
        // with a group, or the digits after the group would run on without end.
        if (m_state.internal == Internal::Hex && (c == L'{' || c == L'}' || c == L'\\'))
            ec = EndHexEscape();
        if (ec != EcOk)
            return ec;
        switch (c) {
        case L'{':
            m_fallbackLeft = 0;
            ec = PushState();
            break;
        case L'}':
            m_fallbackLeft = 0;
            ec = PopState();
            break;
        case L'\\':
            ec = ParseKeyword();
            break;
        case L'\r':
        case L'\n':
            break;
        default:
            if (m_state.internal == Internal::Normal && m_fallbackLeft == 0) {
                // the characters up to the next group, control word or line end in one piece:
                // each would be written, or each dropped, as ParseChar does it
                size_t end = m_pos;
                while (end < m_text.size() && !IsStructural(m_text[end]))
                    ++end;
                if (m_state.dest != Dest::Skip) {
                    m_joiner.Flush(m_out);
                    m_out.append(m_text.substr(m_pos - 1, end - (m_pos - 1)));
                }
                m_pos = end;
            } else if (m_state.internal == Internal::Normal) {
                ec = ParseChar(c);
            } else if (m_state.internal == Internal::Hex) {
                const int digit = rtf::HexDigitValue(c);
                if (digit < 0)
                    return EcInvalidHex;
                m_hexValue = m_hexValue * 16 + digit;
                if (--m_hexDigitsLeft == 0)
                    ec = EndHexEscape();
            } else {
                return EcAssertion;
            }
        }
        if (ec != EcOk)
            return ec;
        if (m_stopAtText && FoundText())
            return EcTextFound;
    }
    if (m_state.internal == Internal::Hex) {
        if (const int ec = EndHexEscape())
            return ec;
    }
    if (m_depth < 0)
        return EcStackUnderflow;
    if (m_depth > 0)
        return EcUnmatchedBrace;
    m_joiner.Flush(m_out);
    return EcOk;
}

bool PlainTextReader::FoundText()
{
    for (; m_checked < m_out.size(); ++m_checked) {
        const wchar_t c = m_out[m_checked];
        if (c != L'\r' && c != L'\n' && c != L'\t' && c != L' ')
            return true;
    }
    return false;
}

// The byte of the digits read so far (at most two); an escape without digits gives nothing.
int PlainTextReader::EndHexEscape()
{
    m_state.internal = Internal::Normal;
    if (m_hexDigitsLeft >= 2)
        return EcOk;
    std::wstring decoded;
    const char byte = static_cast<char>(m_hexValue);
    m_decoder.Decode(m_codePage, std::string_view(&byte, 1), decoded);
    return ParseChar(decoded.empty() ? Cp1252ToUnicode(static_cast<unsigned char>(byte)) : decoded[0]);
}

int PlainTextReader::PushState()
{
    if (m_depth >= kMaxRtfGroupDepth)
        return EcStackOverflow;
    m_stack.push_back(m_state);
    m_state.internal = Internal::Normal;
    ++m_depth;
    return EcOk;
}

int PlainTextReader::PopState()
{
    if (m_stack.empty())
        return EcStackUnderflow;
    m_state = m_stack.back();
    m_stack.pop_back();
    --m_depth;
    return EcOk;
}

// After a backslash: a control symbol, or letters with an optional signed number; one blank
// after the word belongs to it.
int PlainTextReader::ParseKeyword()
{
    // The end of the text, or 0xFF (the end-of-file mark of byte readers), ends the control word.
    auto atEof = [this] { return AtEnd() || m_text[m_pos] == L'\xFF'; };
    if (atEof())
        return EcEndOfFile;
    wchar_t c = m_text[m_pos];
    if (!IsLetter(c)) {
        ++m_pos;
        // A NUL symbol finds the two empty entries of the table.
        return TranslateKeyword(c == L'\0' ? std::wstring_view() : m_text.substr(m_pos - 1, 1), 0, false);
    }
    const rtf::LetterWord w = rtf::ReadLetterWord(m_text, m_pos);
    if (w.cutAfterSign)
        return EcEndOfFile;
    return TranslateKeyword(w.word, w.param, w.hasParam);
}

int PlainTextReader::TranslateKeyword(std::wstring_view word, int param, bool hasParam)
{
    const Keyword* k = FindKeyword(word);
    if (!(k && k->kind == Kwd::Special && k->index == SpecialHex))
        m_fallbackLeft = 0; // any other control word ends the fallback of a "\uN"
    if (!k) {
        if (m_skipDestIfUnknown)
            m_state.dest = Dest::Skip;
        m_skipDestIfUnknown = false;
        return EcOk;
    }
    m_skipDestIfUnknown = false;
    switch (k->kind) {
    case Kwd::Prop:
        if (m_state.dest == Dest::Skip)
            return EcOk;
        m_state.props[k->index] = (k->passDefault || !hasParam) ? k->dflt : param;
        return EcOk;
    case Kwd::Char:
        return ParseChar(static_cast<wchar_t>(k->index));
    case Kwd::Dest:
        m_state.dest = Dest::Skip;
        return EcOk;
    case Kwd::Special:
        if (m_state.dest == Dest::Skip && k->index != SpecialBin)
            return EcOk;
        switch (k->index) {
        case SpecialBin:
            // A count of 0 or less has no bytes to pass over.
            if (hasParam && param > 0) {
                m_state.internal = Internal::Bin;
                m_binLeft = param;
            }
            return EcOk;
        case SpecialSkipDest:
            m_skipDestIfUnknown = true;
            return EcOk;
        case SpecialHex:
            m_state.internal = Internal::Hex;
            m_hexDigitsLeft = 2;
            m_hexValue = 0;
            return EcOk;
        case SpecialUnicode:
            if (!hasParam)
                return EcOk;
            m_joiner.Add(param, m_out);
            m_fallbackLeft = m_state.unicodeSkip;
            return EcOk;
        case SpecialUnicodeSkip:
            if (hasParam && param >= 0)
                m_state.unicodeSkip = param;
            return EcOk;
        case SpecialCodePage:
            if (hasParam && param > 0)
                m_codePage = param;
            return EcOk;
        default:
            return EcBadTable;
        }
    }
    return EcBadTable;
}

int PlainTextReader::ParseChar(wchar_t c)
{
    if (m_state.internal == Internal::Bin) {
        if (--m_binLeft <= 0)
            m_state.internal = Internal::Normal;
    } else if (m_fallbackLeft > 0) {
        --m_fallbackLeft; // the stand-in of a "\uN" character already written
        return EcOk;
    }
    if (m_state.dest == Dest::Skip)
        return EcOk;
    m_joiner.Flush(m_out);
    m_out.push_back(c);
    return EcOk;
}

} // namespace

bool RtfToPlainText(const wxString& rtf, wxString& out)
{
    PlainTextReader reader(std::wstring_view(rtf.wx_str(), rtf.length()));
    if (reader.Parse() != EcOk) {
        out.clear();
        return false;
    }
    out.assign(reader.Output().data(), reader.Output().size());
    return true;
}

namespace {

// The code points of well-formed UTF-8, in place of what `text` held.
void DecodeUtf8(std::string_view utf8, std::wstring& text)
{
    text.resize(utf8.size());
    size_t n = 0;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            text[n++] = static_cast<wchar_t>(c);
            ++i;
        } else {
            text[n++] = static_cast<wchar_t>(NextUtf8CodePoint(utf8, i));
        }
    }
    text.resize(n);
}

} // namespace

namespace {

// A control word of the bytes at `pos` (its first letter): the word, with its number and the
// blank after it passed over. False for a word the reader would have to be asked about.
bool ReadByteWord(std::string_view rtf, size_t& pos, wchar_t (&word)[16], size_t& length)
{
    length = 0;
    while (pos < rtf.size() && rtf::IsLetter(static_cast<unsigned char>(rtf[pos]))) {
        if (length == std::size(word))
            return false;
        word[length++] = static_cast<wchar_t>(rtf[pos++]);
    }
    if (pos < rtf.size() && rtf[pos] == '-') {
        ++pos;
        if (pos >= rtf.size() || !rtf::IsDigit(static_cast<unsigned char>(rtf[pos])))
            return false;
    }
    while (pos < rtf.size() && rtf::IsDigit(static_cast<unsigned char>(rtf[pos])))
        ++pos;
    if (pos < rtf.size() && rtf[pos] == ' ')
        ++pos;
    return true;
}

// Past a character of more than one byte as the reader's decoding takes it; false where that
// could hand the reader an ASCII character (an overlong form) or swallow the byte after it.
bool PassMultiByte(std::string_view rtf, size_t& pos)
{
    const unsigned char lead = static_cast<unsigned char>(rtf[pos]);
    const size_t size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (rtf.size() - pos < size)
        return false;
    for (size_t k = 1; k < size; ++k)
        if ((static_cast<unsigned char>(rtf[pos + k]) & 0xC0) != 0x80)
            return false;
    size_t next = pos;
    if (NextUtf8CodePoint(rtf, next) < 0x80)
        return false;
    pos = next;
    return true;
}

// Past a group the reader skips whole (a font or colour table, a "\*" destination), from its
// opening brace; false when the group may show text or cannot be told from its bytes.
bool SkipHiddenGroup(std::string_view rtf, size_t& pos)
{
    size_t i = pos + 1;
    const bool starred = rtf.substr(i, 2) == "\\*";
    if (starred)
        i += 2;
    if (i + 1 >= rtf.size() || rtf[i] != '\\' || !rtf::IsLetter(static_cast<unsigned char>(rtf[i + 1])))
        return false;
    ++i;
    wchar_t buffer[16];
    size_t length = 0;
    if (!ReadByteWord(rtf, i, buffer, length))
        return false;
    const Keyword* k = FindKeyword(std::wstring_view(buffer, length));
    if (!(k ? k->kind == Kwd::Dest : starred))
        return false;
    for (int depth = 1; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            if (!PassMultiByte(rtf, i))
                return false;
            --i;
        } else if (c == '\\') {
            // binary bytes may hold braces
            if (rtf.substr(i + 1, 3) == "bin")
                return false;
            // an escaped brace or backslash is no group's
            if (++i < rtf.size() && static_cast<unsigned char>(rtf[i]) >= 0x80)
                return false;
        } else if (c == '-' && i + 1 < rtf.size() && static_cast<unsigned char>(rtf[i + 1]) >= 0x80) {
            return false; // a word's minus before what may be the reader's end mark
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth == 0) {
            pos = i + 1;
            return true;
        }
    }
    return false;
}

// The common shape of a word processor's text, told from its bytes without the reader:
// control words that only set properties (as the reader's table has them), groups it skips
// whole, then a character it writes out (visible text) or the closing brace with nothing but
// blanks after it (none). Anything else: nothing, and the reader tells. The look goes from
// place `from` on (1 at the start); each place it stands at is added to `steps`.
std::optional<bool> QuickVisibleTextFrom(std::string_view rtf, size_t from, std::vector<size_t>& steps)
{
    wchar_t buffer[16];
    size_t length = 0;
    for (size_t i = from; i < rtf.size();) {
        if (steps.empty() || steps.back() != i)
            steps.push_back(i);
        switch (rtf[i]) {
        case '\r':
        case '\n':
        case ' ':
        case '\t':
            ++i;
            break;
        case '{':
            if (!SkipHiddenGroup(rtf, i))
                return std::nullopt;
            break;
        case '}':
            if (rtf.find_first_not_of(" \r\n\t", i + 1) == std::string_view::npos)
                return false;
            return std::nullopt;
        case '\\': {
            ++i;
            // escapes, "\*", "\'hh" and the other symbols: the reader
            if (i >= rtf.size() || !rtf::IsLetter(static_cast<unsigned char>(rtf[i])))
                return std::nullopt;
            if (!ReadByteWord(rtf, i, buffer, length))
                return std::nullopt;
            const std::wstring_view word(buffer, length);
            const Keyword* k = FindKeyword(word);
            if (!k || k->kind == Kwd::Prop)
                break;
            if (k->kind == Kwd::Char) {
                const auto c = static_cast<wchar_t>(k->index);
                if (c != L'\r' && c != L'\n' && c != L'\t' && c != L' ')
                    return true;
                break;
            }
            if (k->kind == Kwd::Special && (k->index == SpecialCodePage || k->index == SpecialUnicodeSkip))
                break;
            return std::nullopt;
        }
        default:
            // a character the reader writes out; one of more bytes is never a blank
            return static_cast<unsigned char>(rtf[i]) < 0x80 || PassMultiByte(rtf, i) ? std::optional<bool>(true)
                                                                                      : std::nullopt;
        }
    }
    return std::nullopt;
}

// How many bytes from the start two texts share, eight at a time.
size_t CommonPrefixLength(std::string_view a, std::string_view b)
{
    const size_t size = std::min(a.size(), b.size());
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t x, y;
        std::memcpy(&x, a.data() + i, 8);
        std::memcpy(&y, b.data() + i, 8);
        if (x != y) {
            const int bit = std::endian::native == std::endian::little ? std::countr_zero(x ^ y) : std::countl_zero(x ^ y);
            return i + static_cast<size_t>(bit) / 8;
        }
    }
    while (i < size && a[i] == b[i])
        ++i;
    return i;
}

// Texts of one writer mostly share their header, and a collection holds the texts of a few
// writers: the look goes on from the furthest place it reached over the same bytes in one of
// the last few texts. The look's state is its place alone, and what it did before a place
// depends on the bytes up to and including the one there, so wherever two texts agree up to
// and including that byte the look stands at that place the same in both.
std::optional<bool> QuickVisibleText(std::string_view rtf)
{
    if (!rtf.starts_with("{\\rtf"))
        return std::nullopt;
    struct Memo
    {
        std::string text;          // the beginning of a text looked at
        std::vector<size_t> steps; // the places the look stood at in it, in order
    };
    thread_local std::array<Memo, 4> memos;
    thread_local size_t oldest = 0;
    Memo* best = nullptr;
    size_t from = 1;
    for (Memo& m : memos) {
        // the last place whose byte the two texts share
        const auto after = std::lower_bound(m.steps.begin(), m.steps.end(), CommonPrefixLength(rtf, m.text));
        if (after != m.steps.begin() && *std::prev(after) > from) {
            from = *std::prev(after);
            best = &m;
        }
    }
    // A text that goes as far as the last text of its memo but for the place it found its answer
    // at takes that memo's place; another one (another writer's header) takes the place of the
    // memo used longest ago, so the headers of a few writers are kept side by side.
    Memo* memo = best;
    const size_t shared = best ? static_cast<size_t>(std::upper_bound(best->steps.begin(), best->steps.end(), from) -
                                                     best->steps.begin())
                               : 0;
    if (!best || shared + 1 < best->steps.size()) {
        if (&memos[oldest] == best)
            oldest = (oldest + 1) % memos.size();
        memo = &memos[oldest];
        oldest = (oldest + 1) % memos.size();
        if (best)
            memo->steps.assign(best->steps.begin(), best->steps.begin() + static_cast<std::ptrdiff_t>(shared));
        else
            memo->steps.clear();
    } else {
        memo->steps.resize(shared);
    }
    const std::optional<bool> answer = QuickVisibleTextFrom(rtf, from, memo->steps);
    const size_t kept = memo->steps.empty() ? 0 : std::min(rtf.size(), memo->steps.back() + 1);
    memo->text.assign(rtf.data(), kept);
    return answer;
}

} // namespace

bool RtfToPlainTextUtf8(std::string_view rtf, std::string& out, bool crLf)
{
    out.clear();
    // the exports read every comment: the decoded text's room is kept from one to the next
    thread_local std::wstring text;
    DecodeUtf8(rtf, text);
    PlainTextReader reader(text);
    if (reader.Parse() != EcOk)
        return false;
    const std::wstring& plain = reader.Output();
    out.reserve(plain.size() + plain.size() / 8);
    wchar_t previous = 0;
    for (const wchar_t c : plain) {
        const auto v = static_cast<uint32_t>(c);
        if (v < 0x80) {
            if (c == L'\n' && crLf && previous != L'\r')
                out += '\r';
            out += static_cast<char>(c);
        } else {
            if ((v >= 0xD800 && v < 0xE000) || v > 0x10FFFF) {
                out.clear();
                return false;
            }
            AppendUtf8(out, v);
        }
        previous = c;
    }
    return true;
}

bool RtfHasVisibleText(std::string_view utf8)
{
    if (const std::optional<bool> quick = QuickVisibleText(utf8))
        return *quick;
    // Visible text mostly follows a short header, so growing beginnings of the text are read
    // first, each cut before a backslash or brace: no control word in it is cut short, and the
    // reader reads it as it reads the same characters of the whole text, so a visible
    // character found there is the answer. Anything else is told by the whole text.
    std::wstring text;
    for (size_t size = 256; size < utf8.size(); size *= 4) {
        const size_t cut = utf8.find_last_of("\\{}", size);
        if (cut == std::string_view::npos || cut == 0)
            continue;
        DecodeUtf8(utf8.substr(0, cut), text);
        PlainTextReader reader(text, true);
        if (reader.Parse() == EcTextFound)
            return true;
    }
    DecodeUtf8(utf8, text);
    PlainTextReader reader(text, true);
    const int ec = reader.Parse();
    // the end of the text adds what the last "\uN" left open
    return ec != EcOk || reader.FoundText();
}

} // namespace vr
