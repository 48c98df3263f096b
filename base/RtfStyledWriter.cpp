// Styled paragraphs as RTF. Character formatting is switched on and off in the body rather than
// kept in groups, so the HTML converter, which reads only the body's top level, sees all of it.
#include "base/RtfStyledText.h"

#include "base/Cp1252.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace vr {

namespace {

// Write first collects the faces and colours in use, since both tables precede the body, and then
// goes through the runs, where SwitchTo writes only what differs from m_current and Escaped writes
// the text. The object keeps a reference to the styled text, which must outlive it.
class RtfWriter
{
public:
    explicit RtfWriter(const CRtfStyledText& text) : m_text(text) {}

    wxString Write();

private:
    void CollectTables();
    void Control(const wxString& word); // "\\b", "\\fs24"... a blank follows when text does
    void Literal(wxChar c);
    void Escaped(const wxString& text);
    void SwitchTo(const CRtfCharStyle& style);
    int FontIndex(const wxString& face) const;
    int ColorIndex(uint32_t color) const;

    const CRtfStyledText& m_text;
    wxString m_out;
    // Set after a control word that has not been ended yet. Literal then writes the blank that
    // readers take as part of the word: "\b" and "x" become "\b x". A following backslash or brace
    // ends the word by itself and needs no blank.
    bool m_blankPending = false;
    std::vector<wxString> m_faces;  // f1, f2...
    std::vector<uint32_t> m_colors; // cf1, cf2...
    // The formatting a reader has in force at this point of the output; it must change together
    // with every formatting word written.
    CRtfCharStyle m_current;
};

template <class T>
int IndexIn(const std::vector<T>& list, const T& value)
{
    // Gives the list's size when the value is absent, which CollectTables uses as its test for a
    // new entry.
    return static_cast<int>(std::find(list.begin(), list.end(), value) - list.begin());
}

} // namespace

void RtfWriter::CollectTables()
{
    for (const CRtfParagraph& paragraph : m_text.paragraphs) {
        for (const CRtfRun& run : paragraph.runs) {
            const CRtfCharStyle& s = run.style;
            if (!s.face.empty() && IndexIn(m_faces, s.face) == static_cast<int>(m_faces.size()))
                m_faces.push_back(s.face);
            if (s.hasColor && IndexIn(m_colors, s.color) == static_cast<int>(m_colors.size()))
                m_colors.push_back(s.color);
        }
    }
}

// Number 0 is the nameless default font, so the collected faces start at 1. CollectTables must
// have seen the face before.
int RtfWriter::FontIndex(const wxString& face) const { return face.empty() ? 0 : IndexIn(m_faces, face) + 1; }

int RtfWriter::ColorIndex(uint32_t color) const { return IndexIn(m_colors, color) + 1; }

void RtfWriter::Control(const wxString& word)
{
    m_out << word;
    m_blankPending = true;
}

void RtfWriter::Literal(wxChar c)
{
    // A blank that is itself text still gets this one before it, because the reader takes the
    // first blank away with the word.
    if (m_blankPending)
        m_out << wxS(' ');
    m_blankPending = false;
    m_out << c;
}

// ASCII as it is, control characters and the rest of Windows-1252 as "\'hh", everything else as
// "\uN" with "?" for readers without Unicode.
void RtfWriter::Escaped(const wxString& text)
{
    for (const wxUniChar uc : text) {
        const char32_t c = uc.GetValue();
        uint8_t byte = 0;
        if (c == U'\\' || c == U'{' || c == U'}') {
            m_out << wxS('\\') << static_cast<wxChar>(c);
            m_blankPending = false;
        } else if (c == U'\t') {
            Control(wxS("\\tab"));
        } else if (c == U'\n') {
            Control(wxS("\\line"));
        } else if (c >= 0x20 && c < 0x7F) {
            Literal(static_cast<wxChar>(c));
        } else if (c < 0x80 || EncodeCp1252Char(c, byte)) {
            if (c < 0x80)
                byte = static_cast<uint8_t>(c); // a control character
            m_out << wxString::Format(wxS("\\'%02x"), byte);
            m_blankPending = false;
        } else {
            // signed 16-bit units, a surrogate pair above U+FFFF
            std::vector<int> units;
            if (c > 0xFFFF) {
                const char32_t v = c - 0x10000;
                units = {static_cast<int>(0xD800 + (v >> 10)), static_cast<int>(0xDC00 + (v & 0x3FF))};
            } else {
                units = {static_cast<int>(c)};
            }
            // The stand-in "?" as an escape: some readers take the whole word after "\uN" for
            // the stand-in, and an escape ends it.
            for (const int unit : units) {
                m_out << wxString::Format(wxS("\\u%d\\'3f"), unit > 0x7FFF ? unit - 0x10000 : unit);
                m_blankPending = false;
            }
        }
    }
}

void RtfWriter::SwitchTo(const CRtfCharStyle& style)
{
    if (m_current.halfPoints != 0 && style.halfPoints == 0) {
        // only "\plain" brings back the default size; the rest is switched on again below
        Control(wxS("\\plain"));
        // "\plain" also ended bold, colour, face and the rest, so comparing with an empty style
        // writes again whatever the new style needs.
        m_current = {};
    }
    auto toggle = [this](bool now, bool wanted, const wxChar* on, const wxChar* off) {
        if (now != wanted)
            Control(wanted ? on : off);
    };
    toggle(m_current.bold, style.bold, wxS("\\b"), wxS("\\b0"));
    toggle(m_current.italic, style.italic, wxS("\\i"), wxS("\\i0"));
    toggle(m_current.underline, style.underline, wxS("\\ul"), wxS("\\ulnone"));
    toggle(m_current.strike, style.strike, wxS("\\strike"), wxS("\\strike0"));
    if (m_current.face != style.face)
        Control(wxString::Format(wxS("\\f%d"), FontIndex(style.face)));
    // A change to size 0 was dealt with by "\plain" above, so a size that differs here is never 0;
    // the lower bound only catches negative values.
    if (m_current.halfPoints != style.halfPoints)
        Control(wxString::Format(wxS("\\fs%d"), std::max(style.halfPoints, 1)));
    if (m_current.hasColor != style.hasColor || (style.hasColor && m_current.color != style.color))
        Control(wxString::Format(wxS("\\cf%d"), style.hasColor ? ColorIndex(style.color) : 0));
    m_current = style;
    if (!m_current.hasColor)
        m_current.color = 0;
}

wxString RtfWriter::Write()
{
    CollectTables();
    // Font 0 has an empty name and is the "\deff" font, so "\f0" reads back as the default face.
    m_out = wxS("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 ;}");
    for (size_t i = 0; i < m_faces.size(); ++i) {
        m_out << wxString::Format(wxS("{\\f%d\\fnil\\fcharset0 "), static_cast<int>(i + 1));
        // The text just written already ends in the blank that closes "\fcharset0"; a second one
        // would become part of the name.
        m_blankPending = false;
        Escaped(m_faces[i]);
        m_out << wxS(";}");
        m_blankPending = false;
    }
    m_out << wxS("}");
    if (!m_colors.empty()) {
        // The lone ";" is entry 0, the one without a colour, so the first collected colour is
        // "\cf1".
        m_out << wxS("{\\colortbl;");
        for (const uint32_t c : m_colors)
            m_out << wxString::Format(wxS("\\red%u\\green%u\\blue%u;"), c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        m_out << wxS("}");
    }
    Control(wxS("\\uc1"));
    for (size_t p = 0; p < m_text.paragraphs.size(); ++p) {
        const CRtfParagraph& paragraph = m_text.paragraphs[p];
        // Written between paragraphs and not after the last, so the number of paragraphs stays the
        // same when read back.
        if (p)
            Control(wxS("\\par"));
        // Clears the alignment and indents that would carry over from the paragraph before, which
        // is why only values other than the defaults are written below.
        Control(wxS("\\pard"));
        switch (paragraph.align) {
        case RtfAlign::Left: break;
        case RtfAlign::Center: Control(wxS("\\qc")); break;
        case RtfAlign::Right: Control(wxS("\\qr")); break;
        case RtfAlign::Justify: Control(wxS("\\qj")); break;
        }
        if (paragraph.leftIndent)
            Control(wxString::Format(wxS("\\li%d"), paragraph.leftIndent));
        if (paragraph.rightIndent)
            Control(wxString::Format(wxS("\\ri%d"), paragraph.rightIndent));
        if (paragraph.firstIndent)
            Control(wxString::Format(wxS("\\fi%d"), paragraph.firstIndent));
        for (const CRtfRun& run : paragraph.runs) {
            if (run.text.empty())
                continue;
            // "\pard" leaves character formatting alone, so m_current stays valid from one
            // paragraph to the next.
            SwitchTo(run.style);
            Escaped(run.text);
        }
    }
    m_out << wxS("}");
    return m_out;
}

wxString StyledTextToRtf(const CRtfStyledText& text) { return RtfWriter(text).Write(); }

} // namespace vr
