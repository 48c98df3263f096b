// Styled RTF: the reader on what other programs write, the writer's bytes, and the way there and
// back through the reader and the other converters.
#include "base/RtfConverter.h"
#include "base/RtfStyledText.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <cstdio>
#include <string>
#include <vector>

using vrtest::U8;
using namespace vr;

namespace {

// A short text of the paragraphs for comparing: per paragraph its properties, "|", then the
// runs, an unstyled run as its text and a styled one as "{attributes:text}"; paragraphs on lines
// of their own, a line break inside a paragraph as "<br>" and a tab as "<tab>".
wxString Describe(const CRtfStyledText& text)
{
    wxString out;
    for (size_t p = 0; p < text.paragraphs.size(); ++p) {
        const CRtfParagraph& para = text.paragraphs[p];
        if (p)
            out += wxS("\n");
        wxArrayString props;
        if (para.align != RtfAlign::Left)
            props.Add(para.align == RtfAlign::Center ? wxS("qc") : para.align == RtfAlign::Right ? wxS("qr") : wxS("qj"));
        if (para.leftIndent)
            props.Add(wxString::Format(wxS("li%d"), para.leftIndent));
        if (para.rightIndent)
            props.Add(wxString::Format(wxS("ri%d"), para.rightIndent));
        if (para.firstIndent)
            props.Add(wxString::Format(wxS("fi%d"), para.firstIndent));
        out += wxJoin(props, wxS(' '), 0) + wxS("|");
        for (const CRtfRun& run : para.runs) {
            wxString shown = run.text;
            shown.Replace(wxS("\n"), wxS("<br>"));
            shown.Replace(wxS("\t"), wxS("<tab>"));
            const CRtfCharStyle& s = run.style;
            wxArrayString attrs;
            if (s.bold)
                attrs.Add(wxS("b"));
            if (s.italic)
                attrs.Add(wxS("i"));
            if (s.underline)
                attrs.Add(wxS("u"));
            if (s.strike)
                attrs.Add(wxS("s"));
            if (s.halfPoints)
                attrs.Add(wxString::Format(wxS("fs%d"), s.halfPoints));
            if (!s.face.empty())
                attrs.Add(wxS("f=") + s.face);
            if (s.hasColor)
                attrs.Add(wxString::Format(wxS("c=%02X%02X%02X"), s.color & 0xFF, (s.color >> 8) & 0xFF, (s.color >> 16) & 0xFF));
            out += attrs.empty() ? shown : wxS("{") + wxJoin(attrs, wxS(' '), 0) + wxS(":") + shown + wxS("}");
        }
    }
    return out;
}

wxString Read(const wxString& rtf)
{
    CRtfStyledText text;
    EXPECT_TRUE(RtfToStyledText(rtf, text)) << rtf;
    return Describe(text);
}

CRtfRun TextRun(const char* utf8, CRtfCharStyle style = {}) { return {U8(utf8), style}; }

CRtfCharStyle Style(bool b, bool i, bool u, bool s = false, int halfPoints = 0, const char* face = "", int rgb = -1)
{
    CRtfCharStyle style;
    style.bold = b;
    style.italic = i;
    style.underline = u;
    style.strike = s;
    style.halfPoints = halfPoints;
    style.face = U8(face);
    style.hasColor = rgb >= 0;
    style.color = rgb >= 0 ? static_cast<uint32_t>(rgb) : 0;
    return style;
}

CRtfParagraph Para(std::vector<CRtfRun> runs, RtfAlign align = RtfAlign::Left, int li = 0, int ri = 0, int fi = 0)
{
    CRtfParagraph p;
    p.runs = std::move(runs);
    p.align = align;
    p.leftIndent = li;
    p.rightIndent = ri;
    p.firstIndent = fi;
    return p;
}

constexpr int kRed = 0x0000FF;   // 0x00BBGGRR
constexpr int kGreen = 0x008000;

} // namespace

TEST(RtfStyledReader, ReadsFormattingOfOtherWriters)
{
    struct Case
    {
        const char* rtf;
        const char* expected;
    };
    const Case cases[] = {
        // switches on and off, the forms other writers use included
        {R"({\rtf1 \b Bold\b0  \i it\i0  \ul u\ulnone  \uldb x\ul0  \strike s\strike0 \b1 on\b0 })",
         "|{b:Bold} {i:it} {u:u} {u:x} {s:s}{b:on}"},
        {R"({\rtf1 \b\i\ul\strike x\plain y})", "|{b i u s:x}y"},
        // a group keeps its formatting to itself
        {R"({\rtf1 a{\b b{\i c}d}e})", "|a{b:b}{b i:c}{b:d}e"},
        // sizes, faces and colours; the \deff font is the default face
        {R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1\fmodern Courier New ;}})"
         R"({\colortbl;\red255\green0\blue0;\red0\green128\blue0;}\f1\fs28\cf1 A\f0\cf2 B\cf0 C\fs D})",
         "|{fs28 f=Courier New c=FF0000:A}{fs28 c=008000:B}{fs28:C}{fs24:D}"},
        // without \deff every font is named
        {R"({\rtf1{\fonttbl{\f0 Arial;}}\f0 x})", "|{f=Arial:x}"},
        // a font table without groups, a colour out of the table, a colour of the auto entry
        {R"({\rtf1\deff1{\fonttbl\f0\fnil Times;\f1 Helv;}{\colortbl\red1\green2\blue3;;}\f0 a\cf5 b\cf1 c\cf0 d})",
         "|{f=Times:abcd}"},
        // paragraphs, alignment and indents; \pard resets them
        {R"({\rtf1\pard\qc A\par\pard\qr\li720\ri360\fi-360 B\par\qj C\par\pard D})",
         "qc|A\nqr li720 ri360 fi-360|B\nqj li720 ri360 fi-360|C\n|D"},
        {R"({\rtf1\pard\qc A\par\ql B})", "qc|A\n|B"},
        // a last \par followed by nothing ends the text; one more makes an empty paragraph
        {R"({\rtf1 A\par})", "|A"},
        {"{\\rtf1 A\\par\r\n}", "|A"},
        {R"({\rtf1 A\par\par})", "|A\n|"},
        {R"({\rtf1 A\par\pard})", "|A\n|"},
        {R"({\rtf1 })", "|"},
        // characters made by control words
        {R"({\rtf1 a\line b\tab c\emdash\endash\~\-\_\lquote\rquote\ldblquote\rdblquote\bullet\\\{\}})",
         "|a<br>b<tab>c\u2014\u2013\u00A0\u00AD\u2011\u2018\u2019\u201C\u201D\u2022\\{}"},
        // Unicode with its stand-ins skipped as \uc says, a pair of surrogates as one character
        {R"({\rtf1\uc1 \u1044?\u-10179?\u-8704?x\uc2\u1071\'3f\'3fy\uc0\u1072 z})", "|Д😀xЯyаz"},
        {R"({\rtf1 {\uc2\u1044 ab}c})", "|Дc"},
        // Windows-1252 when no code page is named
        {R"({\rtf1 caf\'e9 \'80})", "|café €"},
        // Cyrillic by the document's code page, by the font's character set, and back to Latin
        {R"({\rtf1\ansi\ansicpg1251\deff0{\fonttbl{\f0\fnil Arial;}}\'cf\'f0\'e8\'e2\'e5\'f2})", "|Привет"},
        {R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil\fcharset0 Arial;}{\f1\fnil\fcharset204 Arial Cyr;}})"
         R"(\f1\'c4\'e0 \f0\'c4\'e0})",
         "|{f=Arial Cyr:Да }Äà"},
        // Japanese: the two bytes of a character read together
        {R"({\rtf1\ansi\ansicpg932 \'93\'fa\'96\'7b})", "|日本"},
        // a code page wx does not know reads as Windows-1252
        {R"({\rtf1\ansi\ansicpg99999 \'e9})", "|é"},
        // a converter that holds characters back for combining marks still gives each in its place
        {R"({\rtf1\ansi\ansicpg1258 \'61\'80\'62})", "|a€b"},
        // destinations with nothing to show
        {R"({\rtf1{\info{\title T}{\author A}}{\stylesheet{\s0 Normal;}}{\*\generator Gen;}{\header H})"
         R"({\footer F}{\*\unknown X}{\pict\wmetafile8 0102}{\*\shppict{\pict 00}}{\nonshppict{\pict 00}})"
         R"(A{\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}{\*\b starred but known}})",
         "|Alink{b:starred but known}"},
        // hidden text and raw bytes
        {R"({\rtf1 a{\v hidden}b\bin2 {}\v0 c})", "|abc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read(U8(c.rtf)), U8(c.expected)) << c.rtf;
}

TEST(RtfStyledReader, RefusesDamagedTextAsThePlainReaderDoes)
{
    wxString deep;
    for (int i = 0; i < kMaxRtfGroupDepth + 5; ++i)
        deep += wxS("{");
    deep += wxS("x");
    for (int i = 0; i < kMaxRtfGroupDepth + 5; ++i)
        deep += wxS("}");
    const wxString cases[] = {
        wxS("{\\rtf1 a"),
        wxS("{\\rtf1 a}}"),
        wxS("{\\rtf1 \\'zz}"),
        wxS("{\\rtf1 a\\"),
        wxS("{\\rtf1 \\bin999999999 abc}"),
        wxS("{\\rtf1 \\bin2147483647 }"),
        wxS("{\\rtf1 \\bin99999999999999999999 }"),
        wxS("{\\rtf1") + deep + wxS("}"),
    };
    for (const wxString& rtf : cases) {
        CRtfStyledText text;
        text.paragraphs.resize(2);
        EXPECT_FALSE(RtfToStyledText(rtf, text)) << rtf;
        EXPECT_TRUE(text.paragraphs.empty()) << rtf;
    }
    // what the plain reader still takes: a cut escape and a raw count with nothing after it
    EXPECT_EQ(Read(wxS("{\\rtf1 a\\'}")), wxS("|a"));
    EXPECT_EQ(Read(wxS("{\\rtf1 a\\'4}")), wxS("|a\x04"));
    EXPECT_EQ(Read(wxS("{\\rtf1 a\\bin-5 b\\bin}")), wxS("|ab"));
}

TEST(RtfStyledReader, PlainTextAsParagraphs)
{
    EXPECT_EQ(Describe(PlainToStyledText(wxS("a\r\nb\rc\n\nd"))), wxS("|a\n|b\n|c\n|\n|d"));
    EXPECT_EQ(Describe(PlainToStyledText(wxString())), wxS("|"));
    EXPECT_EQ(StyledToPlainText(PlainToStyledText(wxS("a\r\nb\n"))), wxS("a\nb\n"));
}

// The bytes of a small document, written out by hand.
TEST(RtfStyledWriter, WritesTheDocumentAsExpected)
{
    CRtfStyledText text;
    text.paragraphs = {
        Para({TextRun("Bold", Style(true, false, false)), TextRun(" & {x}\\")}, RtfAlign::Center),
        Para({TextRun("Café", Style(false, true, false, false, 0, "", kRed)),
              TextRun("Д", Style(false, false, true, false, 28, "Courier New")), TextRun("\t😀\n.")},
             RtfAlign::Left, 720, 0, -360),
        Para({}, RtfAlign::Right),
    };
    EXPECT_EQ(StyledTextToRtf(text),
              wxS("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 ;}"
                  "{\\f1\\fnil\\fcharset0 Courier New;}}{\\colortbl;\\red255\\green0\\blue0;}\\uc1"
                  "\\pard\\qc\\b Bold\\b0  & \\{x\\}\\\\"
                  "\\par\\pard\\li720\\fi-360\\i\\cf1 Caf\\'e9"
                  "\\i0\\ul\\f1\\fs28\\cf0\\u1044\\'3f"
                  "\\plain\\tab\\u-10179\\'3f\\u-8704\\'3f\\line ."
                  "\\par\\pard\\qr}"));

    // no colour table without colours; size back to the default keeps the other switches
    CRtfStyledText small;
    small.paragraphs = {Para({TextRun("a", Style(true, false, false, true, 20)), TextRun("b", Style(true, false, false))})};
    EXPECT_EQ(StyledTextToRtf(small), wxS("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 ;}}\\uc1"
                                          "\\pard\\b\\strike\\fs20 a\\plain\\b b}"));
}

TEST(RtfStyledWriter, ReadsBackTheSameThroughEveryReader)
{
    const CRtfCharStyle plain;
    const std::vector<CRtfStyledText> documents = {
        {},
        {{Para({})}},
        {{Para({TextRun("one line")})}},
        {{Para({TextRun("A")}), Para({})}},
        {{Para({}), Para({}), Para({TextRun("after two empty lines")})}},
        {{Para({TextRun("Bold", Style(true, false, false)), TextRun(" Italic", Style(false, true, false)),
                TextRun(" Under", Style(false, false, true)), TextRun(" Red", Style(false, false, false, false, 0, "", kRed))}),
          Para({TextRun("Привет, мир", Style(true, true, false, false, 32, "DejaVu Serif", kGreen))}, RtfAlign::Center)}},
        {{Para({TextRun("x\ty\nz", Style(false, false, false, true, 21, "Mono")), TextRun(" tail")}, RtfAlign::Justify, 1440, 720, -720),
          Para({TextRun("{\\} \x01\x7f \r", Style(true, false, false))}, RtfAlign::Right, 0, 0, 360)}},
        {{Para({TextRun("Ω€ÿ😀𝄞 ", Style(false, false, false, false, 0, "", 0)),
                TextRun("Ω", Style(false, false, false, false, 0, "", 0xFFFFFF)), TextRun("end")})}},
        {{Para({TextRun("size", Style(false, false, false, false, 48)), TextRun("default"), TextRun("size again", Style(false, false, false, false, 48))})}},
    };
    for (const CRtfStyledText& doc : documents) {
        const wxString rtf = StyledTextToRtf(doc);
        CRtfStyledText back;
        ASSERT_TRUE(RtfToStyledText(rtf, back)) << rtf;
        const CRtfStyledText expected = doc.paragraphs.empty() ? CRtfStyledText{{Para({})}} : doc;
        EXPECT_EQ(Describe(back), Describe(expected)) << rtf;

        wxString plainText;
        ASSERT_TRUE(RtfToPlainText(rtf, plainText)) << rtf;
        EXPECT_EQ(plainText, StyledToPlainText(expected)) << rtf;

        // and once more: the writer's output is stable
        EXPECT_EQ(StyledTextToRtf(back), StyledTextToRtf(expected));
    }
}

TEST(RtfStyledWriter, TheHtmlConverterShowsTheFormatting)
{
    CRtfStyledText doc;
    doc.paragraphs = {
        Para({TextRun("Bold", Style(true, false, false)), TextRun(" it", Style(false, true, false)),
              TextRun(" un", Style(false, false, true)), TextRun(" red", Style(false, false, false, false, 24, "Serif", kRed)),
              TextRun(" back")}),
        Para({TextRun("x\ny"), TextRun(" Д")}, RtfAlign::Center),
    };
    CRtfHtmlConverter converter(0);
    converter.SetRtf(StyledTextToRtf(doc));
    const wxString html = converter.GetHtml();
    EXPECT_NE(html.Find(wxS("<b>Bold</b>")), wxNOT_FOUND) << html;
    EXPECT_NE(html.Find(wxS("<i> it</i>")), wxNOT_FOUND) << html;
    EXPECT_NE(html.Find(wxS("<u> un</u>")), wxNOT_FOUND) << html;
    EXPECT_NE(html.Find(wxS(R"(<font style="font-size: 12pt; font-family:Serif;" color="#FF0000"> red)")), wxNOT_FOUND)
        << html;
    // "\plain" brings the default font back for the rest
    EXPECT_NE(html.Find(wxS(R"(<font style="font-size: 10pt; font-family:Arial;" color="#000000"> back)")), wxNOT_FOUND)
        << html;
    EXPECT_NE(html.Find(wxS(R"(<p align="center">)")), wxNOT_FOUND) << html;
    EXPECT_NE(html.Find(U8("x<br>y Д")), wxNOT_FOUND) << html;
}

// The other readers mended for what other writers put in: code pages, line breaks, "\plain".
TEST(RtfStyledWriter, OtherReadersTakeCodePagesAndBreaks)
{
    const wxString cyrillic = U8(R"({\rtf1\ansi\ansicpg1251\deff0{\fonttbl{\f0\fnil\fcharset204 Arial;}}\'c4\'e0\line\'ed\'e5\emdash\rquote})");
    wxString plain;
    ASSERT_TRUE(RtfToPlainText(cyrillic, plain));
    EXPECT_EQ(plain, U8("Да\nне—’"));
    CRtfHtmlConverter converter(0);
    converter.SetRtf(cyrillic);
    EXPECT_NE(converter.GetHtml().Find(U8("Да<br>не")), wxNOT_FOUND) << converter.GetHtml();

    converter.SetRtf(wxS("{\\rtf1 \\b\\ul\\strike x\\plain y\\b0 z\\tab w}"));
    EXPECT_EQ(converter.GetHtml(),
              wxS("<b><u><s>x</b></u></s>y</b>z\tw"));
    converter.SetRtf(wxS("{\\rtf1 \\fs40 x\\plain y}"));
    EXPECT_EQ(converter.GetHtml(), wxS(R"(<font style="font-size: 20pt; font-family:Arial;" color="#000000">x)"
                                       R"(</font><font style="font-size: 10pt; font-family:Arial;" color="#000000">y)"));
}

// A converter no one here wrote reads the writer's RTF to the same text. Its text output prints
// the stand-in after "\uN" (the "?") instead of the character, so it gets a text setting of its
// own that prints every character beyond ASCII as "&#N;", decoded here.
TEST(RtfStyledWriter, ReadByUnrtf)
{
    const wxString unrtf = wxS("/usr/bin/unrtf");
    const wxString shared = wxS("/usr/share/unrtf");
    if (!wxFileName::FileExists(unrtf) || !wxFileName::FileExists(shared + wxS("/text.conf")))
        GTEST_SKIP() << "unrtf is not installed";
    CRtfStyledText doc;
    doc.paragraphs = {
        Para({TextRun("Bold", Style(true, false, false)), TextRun(" and "), TextRun("italic", Style(false, true, false)),
              TextRun(" and "), TextRun("underlined", Style(false, false, true)), TextRun(" and "),
              TextRun("red", Style(false, false, false, false, 0, "", kRed))}),
        Para({TextRun("Привет, мир", Style(true, false, false)), TextRun(" — café {1}")}, RtfAlign::Center),
    };
    const wxString rtf = StyledTextToRtf(doc);
    vrtest::TempDir dir;
    ASSERT_TRUE(vrtest::WriteFile(dir.File(wxS("comment.rtf")), rtf.utf8_string()));
    ASSERT_TRUE(vrtest::WriteFile(dir.File(wxS("text.conf")),
                                  vrtest::ReadFile(shared + wxS("/text.conf")) + "\nunisymbol_print\n\t&#%;\n"));

    const wxString command = unrtf + wxS(" -P ") + dir.Path() + wxS(":") + shared + wxS(" --text ") +
                             dir.File(wxS("comment.rtf")) + wxS(" 2>/dev/null");
    int status = -1;
    const std::string bytes = vrtest::CommandOutput(command, &status);
    ASSERT_EQ(status, 0) << bytes;

    wxString text;
    for (const wxString& line : wxSplit(wxString::FromUTF8(bytes), wxS('\n'), 0)) {
        if (line.StartsWith(wxS("###")) || line == wxS("-----------------"))
            continue; // its header and the line that opens the body
        if (!text.empty())
            text += wxS("\n");
        text += line;
    }
    // "&#N;" back to the character
    wxString decoded;
    for (size_t i = 0; i < text.length(); ++i) {
        const size_t end = text.find(wxS(';'), i);
        unsigned long code = 0;
        if (text.compare(i, 2, wxS("&#")) == 0 && end != wxString::npos &&
            text.substr(i + 2, end - i - 2).ToULong(&code)) {
            decoded += wxUniChar(static_cast<unsigned>(code));
            i = end;
        } else {
            decoded += text[i];
        }
    }
    decoded.Trim(true).Trim(false);
    EXPECT_EQ(decoded, StyledToPlainText(doc)) << rtf << "\n" << bytes;
}
