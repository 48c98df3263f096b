// The plain-text reader and the HTML converter of rich-comment RTF.
#include "base/RtfConverter.h"

#include "base/FileIO.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <thread>
#include <vector>

using vrtest::U8;

namespace {

wxString PlainOf(const wxString& rtf)
{
    wxString out = wxS("stale");
    EXPECT_TRUE(vr::RtfToPlainText(rtf, out)) << rtf;
    return out;
}

wxString HtmlOf(const wxString& rtf)
{
    vr::CRtfHtmlConverter converter(0);
    converter.SetRtf(rtf);
    return converter.GetHtml();
}

wxString Nested(int depth, const wxString& inner)
{
    wxString s;
    for (int i = 0; i < depth; ++i)
        s += wxS("{\\x");
    s += inner;
    for (int i = 0; i < depth; ++i)
        s += wxS("}");
    return s;
}

// Font tag as the converter writes it.
const char* const kFont10 = R"(<font style="font-size: 10pt; font-family:Arial;" color="#000000">)";

// What the whole conversion says: visible text unless it reads and gives only blanks.
bool WholeTextShows(const std::string& rtf)
{
    wxString plain;
    const bool read = vr::RtfToPlainText(U8(rtf.c_str()), plain);
    return !read || plain.find_first_not_of(wxS("\r\n\t ")) != wxString::npos;
}

} // namespace

// A rich comment as the editor saves it: font table with nested groups, colour table, a generator
// group, Windows-1252 escapes, Unicode characters with their stand-ins, paragraphs and a picture.
TEST(RtfFixture, ConvertsToPlainTextAndHtml)
{
    std::string bytes;
    ASSERT_TRUE(vr::ReadWholeFile(vrtest::TestDataDir() + wxS("rtf/comment.rtf"), bytes));
    const wxString rtf = wxString::FromUTF8(bytes);

    wxString plain;
    ASSERT_TRUE(vr::RtfToPlainText(rtf, plain));
    EXPECT_EQ(plain, U8("Café & <Bar> \"quoted\"\n"
                        "Bold and italic Д語😀€ done\n"
                        "\n"
                        "Red\n"));

    vr::CRtfHtmlConverter converter(0);
    converter.SetFirstOption(0);
    converter.SetRtf(rtf);
    EXPECT_EQ(converter.GetHtml(),
              U8("\n\n"
                 R"(<font style="font-size: 10pt; font-family:Arial;" color="#000000"></font>)"
                 R"(<font style="font-size: 10pt; font-family:Arial;" color="#000000">)"
                 "Café &amp; &lt;Bar&gt; &quot;quoted&quot;"
                 R"(<p align="center">)"
                 "\n"
                 R"(</font><font style="font-size: 10pt; font-family:Arial;" color="#000000">)"
                 "<b>Bold</b> and <i>italic</i> Д語😀€ done</p><p>"
                 "\n&nbsp;</p><p>"
                 "\n"
                 R"(</font><font style="font-size: 10pt; font-family:Arial;" color="#FF0000">)"
                 R"(</font><font style="font-size: 10pt; font-family:Times New Roman;" color="#FF0000">)"
                 R"(</font><font style="font-size: 12pt; font-family:Times New Roman;" color="#FF0000">)"
                 "Red"
                 R"(</font><font style="font-size: 12pt; font-family:Times New Roman;" color="#000000">)"
                 "</p><p>\n"));

    EXPECT_EQ(converter.GetCodePage(), wxS("1252"));
    const std::map<wxString, wxString> fonts{{wxS("f0"), wxS("Arial")}, {wxS("f1"), wxS("Times New Roman")}};
    EXPECT_EQ(converter.GetFontMap(), fonts);
    EXPECT_EQ(converter.GetColorTable(), (std::vector<uint32_t>{0x000000, 0x0000FF, 0x800000, 0x000000}));
}

struct PlainCase
{
    const char* what;
    const char* rtf; // UTF-8
    const char* plain;
};

TEST(RtfToPlainText, ExtractsTheNormalText)
{
    const PlainCase cases[] = {
        {"font table, blank after a control word", R"({\rtf1{\fonttbl{\f0 Arial;}}\f0 Hello\par World})", "Hello\nWorld"},
        {"second blank is text", R"({\rtf1 a\par  b})", "a\n b"},
        {"line breaks of the file are no text", "{\\rtf1 a\r\nb\nc\r}", "abc"},
        {"hexadecimal escape", R"({\rtf1 Caf\'e9})", "Café"},
        {"hexadecimal escape, upper case and 0x80-0x9F", R"({\rtf1 \'93x\'94\'80\'C9})", "“x”€É"},
        {"tab and quotes", R"({\rtf1 a\tab b\ldblquote c\rdblquote})", "a\tb\"c\""},
        {"escaped braces and backslash", R"({\rtf1 \{C:\\temp\}})", "{C:\\temp}"},
        {"optional group of an unknown keyword", R"({\rtf1 a{\*\unknown skipped}b})", "ab"},
        {"optional group of a known keyword", R"({\rtf1 a{\*\b kept}b})", "akeptb"},
        {"destinations", R"({\rtf1{\info{\title T}{\author A}}{\stylesheet{\s0 Normal;}}{\header H}x})", "x"},
        {"picture with binary data", "{\\rtf1 a{\\pict\\bin3 }{\\}b}", "ab"},
        {"unknown control words", R"({\rtf1\lang1033\noproof x\fs-20 y})", "xy"},
        {"long keyword and number", R"({\rtf1\aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa123456789012345678901234 x})", "x"},
        {"unicode with stand-in", R"({\rtf1 \u1044?\u-30050?x})", "Д語x"},
        {"unicode after uc0 keeps the next character", R"({\rtf1\uc0 \u1044 x})", "Дx"},
        {"uc2 drops two escapes", R"({\rtf1\uc2\u8364\'80\'80 x})", "€ x"},
        {"a control word ends the stand-in", R"({\rtf1 \u1044\par x})", "Д\nx"},
        {"uc belongs to its group", R"({\rtf1 {\uc0\u1044 a}\u1044?b})", "ДaДb"},
        {"surrogate pair", R"({\rtf1 \u-10179?\u-8704?})", "😀"},
        {"lone surrogates", R"({\rtf1 \u-10179?x\u-8704?})", "\xEF\xBF\xBDx\xEF\xBF\xBD"},
        {"lone high surrogate at the end", R"({\rtf1 \u55357?})", "\xEF\xBF\xBD"},
        {"out of range and zero", R"({\rtf1 \u70000?\u0?x})", "\xEF\xBF\xBDx"},
        {"unicode in a skipped destination", R"({\rtf1 {\*\foo \u1044?}x})", "x"},
        {"bin of no bytes", R"({\rtf1 \bin0 x\bin-3 y})", "xy"},
        {"hexadecimal escape ended by a group", R"({\rtf1 abc \'{\'e9}5000dd tail})", "abc é5000dd tail"},
        {"hexadecimal escape ended by a closing brace", R"({\rtf1 a{\'}5000dd})", "a5000dd"},
        {"hexadecimal escape ended by a control word", R"({\rtf1 a\'\par 41})", "a\n41"},
        {"one hexadecimal digit gives its byte", R"({\rtf1 a\'4{b}})", "a\x04" "b"},
        {"line breaks inside a hexadecimal escape", "{\\rtf1 \\'e\r\n9}", "é"},
        {"a hexadecimal escape takes two digits", R"({\rtf1 \'4142})", "A42"},
        {"shown text of a hyperlink field",
         R"({\rtf1 see {\field{\*\fldinst{HYPERLINK "http://example.com/"}}{\fldrslt{\ul\cf1 the site}}} here})",
         "see the site here"},
    };
    for (const PlainCase& c : cases)
        EXPECT_EQ(PlainOf(U8(c.rtf)), U8(c.plain)) << c.what;
}

TEST(RtfToPlainText, ParseErrorsGiveFalseAndEmptyText)
{
    const PlainCase cases[] = {
        {"one more opening brace", R"({\rtf1 {a})", ""},
        {"one more closing brace", R"({\rtf1 a}})", ""},
        {"invalid hexadecimal digit", R"({\rtf1 \'zz})", ""},
        {"backslash at the end", "{\\rtf1 a\\", ""},
        {"minus at the end", "{\\rtf1 \\li-", ""},
        {"0xFF after a backslash", "{\\rtf1 \\\xC3\xBF}", ""},
        {"0xFF after a minus", "{\\rtf1 \\li-\xC3\xBF}", ""},
    };
    for (const PlainCase& c : cases) {
        wxString out = wxS("stale");
        EXPECT_FALSE(vr::RtfToPlainText(U8(c.rtf), out)) << c.what;
        EXPECT_TRUE(out.empty()) << c.what;
    }
}

TEST(RtfToPlainText, NestingIsLimited)
{
    wxString out;
    EXPECT_TRUE(vr::RtfToPlainText(Nested(vr::kMaxRtfGroupDepth, wxS(" x")), out));
    EXPECT_EQ(out, wxS("x"));
    EXPECT_FALSE(vr::RtfToPlainText(Nested(vr::kMaxRtfGroupDepth + 1, wxS(" x")), out));
    EXPECT_TRUE(out.empty());
}

// A word processor's header (tables, a starred destination, control words that set
// properties) is passed over without the reader; whatever follows it, the answer is the one the
// whole text gives.
TEST(RtfHasVisibleText, AWordProcessorsHeaderGivesTheWholeTextsAnswer)
{
    const char* const header = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
                               "{\\f1\\froman Times \\{New\\} Roman;}}\r\n{\\colortbl ;\\red128\\green0\\blue0;}\r\n"
                               "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1\\pard\\f0\\fs20 ";
    const char* const tails[] = {
        "Gold coin\\par\r\n}",              // visible at once
        "\\par \\tab \\par\r\n}",               // blank only
        "\\emdash\\par }",                     // a character the table writes
        "\\~\\par }",                          // a non-breaking space
        "\\u8212?}",                            // a Unicode character
        "\\'e9\\par}",                         // a hexadecimal escape
        "{\\*\\b shown}\\par }",                // a starred word the reader knows: its text shows
        "{\\*\\unknown hidden}\\par }",         // a starred word it does not know: skipped
        "{\\info{\\title hidden}}\\par }",      // a destination of its table
        "{\\*\\bin2 }}}\\par }",                 // binary bytes holding braces
        "{\\fonttbl{\\f2 Arial;}\\par }",       // a table never closed
        "\\li-\\par }",                        // a minus without digits
        "\\fs-20 \\cf1\\b0 x}",                 // negative numbers
        "\\ansicpg1251\\'e9}",                  // another code page
        "}",                                  // nothing after the header
        "}}\\par x}",                          // a closing brace too many
        "\\",                                  // cut at a backslash
        "\xC3\xA9t\xC3\xA9\\par }",                 // a letter of two bytes
        "{\\*\\x \\li-\xC3\xBF}}\\par }",          // a minus before the reader's end mark
        "{\\*\\x \\\xC3\xBF}}\\par }",             // a backslash before it
        "\\par }  \r\n",                       // blanks after the closing brace
        "\\par } x",                           // text after it
    };
    for (const char* tail : tails) {
        const std::string rtf = std::string(header) + tail;
        EXPECT_EQ(vr::RtfHasVisibleText(rtf), WholeTextShows(rtf)) << rtf;
    }
}

// The quick look reads a beginning of a long text first; wherever that beginning ends, before a
// control word, a hexadecimal escape, a Unicode character or an error, the answer is the whole
// text's: the conversion fails or gives a character other than a blank.
TEST(RtfHasVisibleText, AgreesWithTheWholeTextWhereverTheBeginningEnds)
{
    const char* const tails[] = {
        "\\par \\tab }",                  // blank only
        "\\par x}",                         // visible
        "\\u8212?}",                        // a Unicode character and its stand-in
        "\\uc0\\u-3913 }",                // a negative unit
        "\\'e9\\par}",                    // a hexadecimal escape
        "\\'e}",                            // a cut one
        "{\\*\\unknown hidden}\\par }", // a skipped destination
        "{\\fonttbl{\\f0 Arial;}} }",      // a destination's text only
        "\\par {a}",                        // one opening brace too many, after the text
        "\\par {}",                         // the same, blank
        "\\par }}",                         // a closing brace too many
        "\\li-",                            // cut after a minus
        "\\bin3 abc\\par }",              // bytes of a binary run
        "\\~\\par }",                     // a non-breaking space
    };
    for (size_t pad = 240; pad <= 290; ++pad) {
        for (const char* tail : tails) {
            // a header of control words, blanks and groups as a word processor writes it
            std::string rtf = "{\\rtf1\\ansi{\\colortbl;\\red0\\green0\\blue0;}";
            while (rtf.size() < pad)
                rtf += rtf.size() % 3 ? "\\pard " : "\r\n{\\f1 }";
            rtf += tail;
            EXPECT_EQ(vr::RtfHasVisibleText(rtf), WholeTextShows(rtf)) << rtf;
        }
    }
}

// The look goes on from where it stood in the text before over the same bytes: a text that
// agrees with the one before it up to the middle of a control word, its number or a group gets
// the answer it gets alone, in either order.
TEST(RtfHasVisibleText, ATextAfterOneWithTheSameBeginningGetsItsOwnAnswer)
{
    const std::string header = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\viewkind4\\uc1\\pard\\f0\\fs20";
    struct Case
    {
        const char* one;
        const char* other;
    };
    const Case cases[] = {
        {" Gold}", "5 \\par }"},                      // the number goes on
        {" \\par }", "x}"},                           // a letter right after the number
        {"x}", "5 \\par }"},                          // that letter's place, a digit there
        {"\\b Gold}", "\\bin2 }}\\par }"},          // a word that grows into another
        {"\\b Gold}", "\\b\\par }"},                // the same word, then something else
        {"{\\*\\x a}\\par x}", "{\\*\\x a\\par }"}, // a group that is not closed
        {"{\\*\\x a}\\par }", "{\\*\\x a} x}"},     // the same group, then text
        {" \\par }", "-5 \\par x}"},                 // a minus where the number ended
        {"\\par }", "\\par }}"},                     // a closing brace too many
        {" x", ""},                                  // the header alone
    };
    for (const Case& c : cases) {
        const std::string one = header + c.one;
        const std::string other = header + c.other;
        for (const auto& [first, second] : {std::pair(one, other), std::pair(other, one)}) {
            SCOPED_TRACE(first + " then " + second);
            // a thread of its own: no text looked at before but these two
            std::thread([&, first = first, second = second] {
                EXPECT_EQ(vr::RtfHasVisibleText(first), WholeTextShows(first));
                EXPECT_EQ(vr::RtfHasVisibleText(second), WholeTextShows(second));
            }).join();
        }
    }
}

// Each call keeps its own state: calls on several threads give the same results.
TEST(RtfToPlainText, CallsOnSeveralThreadsDoNotMeet)
{
    const wxString good = wxS("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 Hello\\par World}");
    const wxString bad = wxS("{\\rtf1 {\\b Hello}");
    std::vector<std::thread> threads;
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 300; ++i) {
                wxString out;
                const bool useGood = (i + t) % 2 == 0;
                const bool ok = vr::RtfToPlainText(useGood ? good : bad, out);
                if (ok != useGood || out != (useGood ? wxS("Hello\nWorld") : wxString()))
                    ++failures[t];
                vr::CRtfHtmlConverter converter(0);
                converter.SetRtf(good);
                if (converter.GetHtml() != wxString(kFont10) + wxS("Hello<p>World"))
                    ++failures[t];
            }
        });
    }
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

struct HtmlCase
{
    const char* what;
    const char* rtf; // UTF-8
    std::string html;
};

TEST(RtfHtmlConverter, ConvertsTheBody)
{
    const std::string f10 = kFont10;
    const HtmlCase cases[] = {
        {"red from the colour table", R"({\rtf1{\colortbl ;\red255\green0\blue0;}\cf1 Red})",
         R"(<font style="font-size: 10pt; font-family:Arial;" color="#FF0000">Red)"},
        {"colour of every channel, each in two upper-case digits",
         R"({\rtf1{\colortbl ;\red1\green171\blue205;}\cf1 x})",
         R"(<font style="font-size: 10pt; font-family:Arial;" color="#01ABCD">x)"},
        {"colour index outside the table", R"({\rtf1{\colortbl ;\red255\green0\blue0;}\cf3 x\cf-1 y})",
         f10 + "x</font>" + f10 + "y"},
        {"alignment right after par", R"({\rtf1 a\par\qc b})", "a<p align=\"center\">" + f10 + "b"},
        {"alignment without a paragraph", R"({\rtf1\qr b})", f10 + "b"},
        {"font size in half points", R"({\rtf1\fs24 x})",
         R"(<font style="font-size: 12pt; font-family:Arial;" color="#000000">x)"},
        {"font from the font table", R"({\rtf1{\fonttbl{\f0\fnil Courier New;}}\f0 x\f7 y})",
         R"(<font style="font-size: 10pt; font-family:Courier New;" color="#000000">x</font>)"
         R"(<font style="font-size: 10pt; font-family:Courier New;" color="#000000">y)"},
        {"unknown control word", R"({\rtf1\lang1033 x})", "x"},
        {"character formats", R"({\rtf1\b a\b0\i b\i0\ul c\ulnone\emdash})", "<b>a</b><i>b</i><u>c</u>-"},
        {"nested groups give no body text", R"({\rtf1 a{\i b}c})", "ac"},
        {"empty paragraphs", "{\\rtf1 a\\par\r\n\\par\r\n\\par x}", "a<p>\r\n&nbsp;</p><p>\r\n&nbsp;</p><p>x"},
        {"text is escaped", R"({\rtf1 <script>&'"</script>})", "&lt;script&gt;&amp;&#39;&quot;&lt;/script&gt;"},
        {"escaped characters", R"({\rtf1 a\{b\}c\\d\'3c})", "a{b}c\\d&lt;"},
        {"line feeds after control words", "{\\rtf1 one\\par\ntwo\\b\nthree}", "one<p>\ntwo<b>\nthree"},
        {"hexadecimal escape", R"({\rtf1 Caf\'e9\'93})", "Café“"},
        {"unicode", R"({\rtf1\uc0 \u1044\u-30050 x\uc1\u-10179?\u-8704?})", "Д語x😀"},
        {"unicode stand-in ended by a control word", R"({\rtf1 \u1044\b x})", "Д<b>x"},
        {"trailing line breaks", "{\\rtf1 x}\r\n\n", "x"},
        {"stray closing brace", R"({\rtf1 a}b})", "ab"},
        {"face names are escaped", R"({\rtf1{\fonttbl{\f0 Evil" x="<y>;}}\f0 t})",
         R"(<font style="font-size: 10pt; font-family:Evil&quot; x=&quot;&lt;y&gt;;" color="#000000">t)"},
        {"hexadecimal escape ended by a group", R"({\rtf1 abc \'{\'e9}5000dd tail})", "abc 5000dd tail"},
        {"hexadecimal escape ended by a closing brace", R"({\rtf1 a{\'}\'4142})", "aA42"},
        {"one hexadecimal digit before a group", R"({\rtf1 \'4{x}1})", "\x04" "1"},
        {"hexadecimal escape ended by a letter", R"({\rtf1 \'zz\'e})", "zz\x0E"},
        {"font size far below zero", R"({\rtf1\fs-4294967296 x})",
         R"(<font style="font-size: 1pt; font-family:Arial;" color="#000000">x)"},
        {"font size of zero", R"({\rtf1\fs0 x})",
         R"(<font style="font-size: 1pt; font-family:Arial;" color="#000000">x)"},
        {"font size far too large", R"({\rtf1\fs2147483647 x})",
         R"(<font style="font-size: 1638pt; font-family:Arial;" color="#000000">x)"},
        {"shown text of a hyperlink field",
         R"({\rtf1 see {\field{\*\fldinst{HYPERLINK "http://example.com/"}}{\fldrslt{\ul\cf1 the <site>}}} here})",
         "see the &lt;site&gt; here"},
        {"field text ends a control word and keeps the formatting around it",
         R"({\rtf1\ul{\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}\ulnone\u1044{\field{\fldrslt ?a}}})",
         "<u>link</u>Д?a"},
        {"a field result inside another group is no body text",
         R"({\rtf1 a{\b{\field{\fldrslt hidden}}}b})", "ab"},
    };
    for (const HtmlCase& c : cases)
        EXPECT_EQ(HtmlOf(U8(c.rtf)), U8(c.html.c_str())) << c.what;
}

TEST(RtfHtmlConverter, ReadsTheHeaderTables)
{
    vr::CRtfHtmlConverter converter(0);
    converter.SetRtf(wxS("{\\rtf1\\ansi\\ansicpg1250{\\colortbl ;\\red255\\green0\\blue0;}x}"));
    EXPECT_EQ(converter.GetCodePage(), wxS("1250"));
    EXPECT_EQ(converter.GetColorTable(), (std::vector<uint32_t>{0x000000, 0x0000FF, 0x000000}));

    // Values beyond a byte keep their low byte, as packed colours do.
    converter.SetRtf(wxS("{\\rtf1{\\colortbl\\red256\\green511\\blue-1;}\\cf0 x}"));
    EXPECT_EQ(converter.GetColorTable(), (std::vector<uint32_t>{0xFFFF00, 0x000000}));
    EXPECT_EQ(converter.GetCodePage(), wxS("1252"));
}

TEST(RtfHtmlConverter, LeavesOtherTextsUnconverted)
{
    for (const char* text : {"", "plain text", "{\\rtf1}", "{\\rtf1 x", "{\\RTF1 x}", "{\\rtf2 x}", " {\\rtf1 x}"})
        EXPECT_TRUE(HtmlOf(wxString::FromUTF8(text)).empty()) << text;

    vr::CRtfHtmlConverter converter(1);
    converter.SetRtf(wxS("{\\rtf1 x}"));
    EXPECT_TRUE(converter.GetHtml().empty());

    // A new text that is not RTF clears the HTML of the last one.
    vr::CRtfHtmlConverter reused(0);
    reused.SetRtf(wxS("{\\rtf1 x}"));
    EXPECT_EQ(reused.GetHtml(), wxS("x"));
    reused.SetRtf(wxS("x"));
    EXPECT_TRUE(reused.GetHtml().empty());
}

TEST(RtfHtmlConverter, FirstOptionStartsAtOneAndKeepsTheResult)
{
    const wxString rtf = wxS("{\\rtf1\\b x\\par}");
    vr::CRtfHtmlConverter converter(0);
    EXPECT_EQ(converter.GetFirstOption(), 1);
    EXPECT_EQ(converter.GetMode(), 0);
    converter.SetFirstOption(0);
    converter.SetRtf(rtf);
    EXPECT_EQ(converter.GetHtml(), HtmlOf(rtf));
    EXPECT_EQ(converter.GetHtml(), wxS("<b>x<p>"));
}

TEST(RtfHtmlConverter, NestingIsLimited)
{
    // The document's own group counts as the first level.
    EXPECT_EQ(HtmlOf(wxS("{\\rtf1 a") + Nested(vr::kMaxRtfGroupDepth - 1, wxS(" x")) + wxS("b}")), wxS("ab"));
    EXPECT_TRUE(HtmlOf(wxS("{\\rtf1 a") + Nested(vr::kMaxRtfGroupDepth, wxS(" x")) + wxS("b}")).empty());
}

TEST(RtfHelpers, NumbersAndParts)
{
    EXPECT_EQ(vr::IntToDecimalText(-5), wxS("-5"));
    EXPECT_EQ(vr::IntToDecimalText(1234), wxS("1234"));

    EXPECT_EQ(vr::DecimalTextToInt(wxS(" 42abc")), 42);
    EXPECT_EQ(vr::DecimalTextToInt(wxS("-7")), -7);
    EXPECT_EQ(vr::DecimalTextToInt(wxS("x1")), 0);
    EXPECT_EQ(vr::DecimalTextToInt(wxS("")), 0);
    EXPECT_EQ(vr::DecimalTextToInt(wxS("99999999999999999999")), INT_MAX);
    EXPECT_EQ(vr::DecimalTextToInt(wxS("-99999999999999999999")), INT_MIN);

    const wxArrayString parts = vr::SplitAtSemicolons(wxS("a;b;"));
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0], wxS("a"));
    EXPECT_EQ(parts[1], wxS("b"));
    EXPECT_EQ(parts[2], wxS(""));
    EXPECT_EQ(vr::SplitAtSemicolons(wxS("")).size(), 1u);
    EXPECT_EQ(vr::SplitAtSemicolons(wxS(";")).size(), 2u);
}

// Damaged and hostile texts: no crash, no overrun (the sanitizer build runs this), one answer.
TEST(RtfMalformed, NeitherConverterCrashes)
{
    struct Case
    {
        const char* what;
        wxString rtf;
        bool plainOk;
    };
    const wxString longWord(L'a', 5000);
    const wxString longNumber(L'9', 5000);
    const Case cases[] = {
        {"empty", wxS(""), true},
        {"one brace", wxS("{"), false},
        {"closing brace", wxS("}"), false},
        {"header only", wxS("{\\rtf1"), false},
        {"backslash at the end", wxS("{\\rtf1 \\"), false},
        {"quote at the end", wxS("{\\rtf1 \\'"), false},
        {"one hex digit at the end", wxS("{\\rtf1 \\'4"), false},
        {"one hex digit before the brace", wxS("{\\rtf1 \\'4}"), true},
        {"u at the end", wxS("{\\rtf1 \\u"), false},
        {"u with a lone minus", wxS("{\\rtf1 \\u-}"), true},
        {"huge bin count", wxS("{\\rtf1 \\bin999999999 ab}"), false},
        {"many closing braces", wxS("{\\rtf1 }}}}"), false},
        {"many opening braces", wxS("{\\rtf1 {{{{ }"), false},
        {"empty groups", wxS("{\\rtf1{}{\\}{\\\\}x}"), false},
        {"deep nesting", wxString(L'{', 100000) + wxS("\\rtf1 x") + wxString(L'}', 100000), false},
        {"deep nesting inside the document", wxS("{\\rtf1 ") + wxString(L'{', 100000) + wxS("x}"), false},
        {"long keyword", wxS("{\\rtf1 \\") + longWord + wxS(" x}"), true},
        {"long number", wxS("{\\rtf1 \\fs") + longNumber + wxS(" \\cf") + longNumber + wxS(" \\u") + longNumber + wxS(" x}"), true},
        {"long negative number", wxS("{\\rtf1 \\u-") + longNumber + wxS(" \\fs-") + longNumber + wxS(" x}"), true},
        {"huge uc", wxS("{\\rtf1\\uc2147483647 \\u65 abc\\par d}"), true},
        {"odd colour table", wxS("{\\rtf1{\\colortbl;\\red-5\\green999;;;\\blue}\\cf1\\cf3\\cf-1\\cf x}"), true},
        {"odd font table", wxS("{\\rtf1{\\fonttbl{\\f0}{x}{\\f}{\\}}\\f0\\f\\f-1 x}"), false},
        {"font table not closed", wxS("{\\rtf1{\\fonttbl{\\f0 Arial;\\f0 x}"), false},
        {"NUL after a backslash", wxString(wxS("{\\rtf1 a\\")) + wxUniChar(0) + wxS("b}"), true},
        {"surrogate halves everywhere", wxS("{\\rtf1 \\u-10179\\u-10179\\'3f\\u-8704\\u-8704?}"), true},
        {"par and alignment storm", wxS("{\\rtf1 ") + [] { wxString s; for (int i = 0; i < 2000; ++i) s += wxS("\\par\\qc\\b\\fs8"); return s; }() + wxS("}"), true},
        {"picture with unbalanced binary", wxS("{\\rtf1 {\\pict\\bin2 {{}x}"), true},
    };
    for (const Case& c : cases) {
        wxString plain = wxS("stale");
        EXPECT_EQ(vr::RtfToPlainText(c.rtf, plain), c.plainOk) << c.what;
        if (!c.plainOk) {
            EXPECT_TRUE(plain.empty()) << c.what;
        }
        vr::CRtfHtmlConverter converter(0);
        converter.SetRtf(c.rtf);
        const wxString html = converter.GetHtml();
        EXPECT_FALSE(html.Contains(wxS("<x"))) << c.what;
    }
    // a NUL after a backslash is the empty control word: a line break
    wxString plain;
    ASSERT_TRUE(vr::RtfToPlainText(wxString(wxS("{\\rtf1 a\\")) + wxUniChar(0) + wxS("b}"), plain));
    EXPECT_EQ(plain, wxS("a\nb"));
}
