/*
 * Pins, byte for byte, what the export formats write for single cells, row starts and row ends.
 * Small wrappers look up the format object for the given options and call one of its writers,
 * which puts bytes into a string sink that the test then compares. Most tests are tables whose
 * expected columns follow the order of kFormats. Options carry the nesting depth from row start to
 * row end, so a row must use one options object throughout. The tests that change process-wide
 * state, the settings store or the C locale, put it back before they end.
 */
#include "base/SettingsStore.h"
#include "base/XmlWriter.h"
#include "exchange/ExportFormat.h"
#include "model/ItemDate.h"
#include "model/SqlDump.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace vr;
using vrtest::U8;

namespace {

// The order is part of the tests: entry i here belongs to expected[i] in the tables below, so a
// format added or moved means changing each of those tables as well. ExportFormat::Unknown is left
// out and is covered by RowStartAndEnd.
constexpr ExportFormat kFormats[] = {
    ExportFormat::Xml, ExportFormat::SpreadsheetHtml, ExportFormat::Text, ExportFormat::Csv,
    ExportFormat::Rtf, ExportFormat::Html, ExportFormat::HtmlWithPictures, ExportFormat::Sql,
};

// Everything not set here keeps its default. For XML that means depth 0, indented, one tag per
// line and empty tags written, which is why the expected elements start without a tab and end in
// CR LF.
CExportOptions Options(ExportFormat format, bool headerRow = false)
{
    CExportOptions o;
    o.format = format;
    o.headerRow = headerRow;
    return o;
}

using CellWriter = std::function<void(CTextSink&, const CExportOptions&)>;

// Each call gets a new sink, so the result holds the bytes of this one write and nothing from a
// case before it.
std::string Written(const CellWriter& write, const CExportOptions& o)
{
    CStringSink sink;
    write(sink, o);
    return sink.Bytes();
}

// Each typed value handed to the options' format, as the export's walk hands it.
void WriteExportCell(CTextSink& f, const CExportOptions& o, const wxString& e, const wxString& v)
{
    // The name `e` becomes the element name in XML; the other formats write the value without it.
    GetExportFormat(o).WriteCell(f, o, e, v);
}
void WriteExportTextCell(CTextSink& f, const CExportOptions& o, const wxString& e, const wxString& v)
{
    GetExportFormat(o).WriteCell(f, o, e, v);
}
void WriteExportHtmlCell(CTextSink& f, const CExportOptions& o, const wxString& e, const wxString& html)
{
    // `html` is markup already, so the HTML formats and format 1 copy it unescaped, while XML
    // escapes it like any other text. A plain value must go through WriteCell instead, or its "<"
    // and "&" would reach the HTML as they are.
    GetExportFormat(o).WriteMarkupCell(f, o, e, html);
}
void WriteExportRichTextCell(CTextSink& f, const CExportOptions& o, const wxString& e, const wxString& html,
                             const wxString& plain)
{
    // Takes both forms of the same comment and leaves the choice to the format: formats 7 and 8
    // write `html`, while XML, format 1, text and CSV write `plain`.
    GetExportFormat(o).WriteRichTextCell(f, o, e, html, plain);
}
void WriteExportUtf8Cell(CTextSink& f, const CExportOptions& o, std::string_view e, std::string_view v)
{
    // Name and value are UTF-8 bytes here. StoredTextsInEveryFormat holds this path to the same
    // output as the wxString one.
    GetExportFormat(o).WriteCellUtf8(f, o, e, v);
}
void WriteExportFloatCell(CTextSink& f, const CExportOptions& o, std::string_view e, float v)
{
    GetExportFormat(o).WriteFloatCell(f, o, e, v);
}
void WriteExportFloatCell(CTextSink& f, const CExportOptions& o, const wxString& e, float v)
{
    // The CUtf8Name temporary lives until the end of the full expression, so the view into it
    // stays valid for the whole call. Kept in a variable of its own, the view would outlive its
    // text. The other overloads taking a wxString name rely on the same thing.
    WriteExportFloatCell(f, o, CUtf8Name(e).View(), v);
}
void WriteExportDoubleCell(CTextSink& f, const CExportOptions& o, std::string_view e, double v)
{
    GetExportFormat(o).WriteDoubleCell(f, o, e, v);
}
void WriteExportDoubleCell(CTextSink& f, const CExportOptions& o, const wxString& e, double v)
{
    WriteExportDoubleCell(f, o, CUtf8Name(e).View(), v);
}
void WriteExportUnsignedCell(CTextSink& f, const CExportOptions& o, const wxString& e, uint32_t v)
{
    GetExportFormat(o).WriteUnsignedCell(f, o, CUtf8Name(e).View(), v);
}
void WriteExportIntCell(CTextSink& f, const CExportOptions& o, std::string_view e, int32_t v)
{
    GetExportFormat(o).WriteIntCell(f, o, e, v);
}
void WriteExportIntCell(CTextSink& f, const CExportOptions& o, const wxString& e, int32_t v)
{
    WriteExportIntCell(f, o, CUtf8Name(e).View(), v);
}
void WriteExportYesNoCell(CTextSink& f, const CExportOptions& o, const wxString& e, bool v)
{
    GetExportFormat(o).WriteYesNoCell(f, o, CUtf8Name(e).View(), v);
}
void WriteExportDateCell(CTextSink& f, const CExportOptions& o, std::string_view e, const CItemDate& d)
{
    GetExportFormat(o).WriteDateCellUtf8(f, o, e, d);
}
void WriteExportDateCell(CTextSink& f, const CExportOptions& o, const wxString& e, const CItemDate& d)
{
    WriteExportDateCell(f, o, CUtf8Name(e).View(), d);
}
// The options are not const because the row start may raise the depth for the cells inside it: in
// XML at depth 1, the ITEM tag has one tab and its cells two. WriteExportRowEnd has to get the
// same object so that it can lower the depth again.
void WriteExportRowStart(CTextSink& f, CExportOptions& o) { GetExportFormat(o).WriteRowStart(f, o); }
void WriteExportRowEnd(CTextSink& f, CExportOptions& o) { GetExportFormat(o).WriteRowEnd(f, o); }

} // namespace

// Every writer in every format: XML, format 1, text, CSV, RTF, HTML, HTML with pictures, SQL.
TEST(ExportCells, EveryWriterInEveryFormat)
{
    struct Case
    {
        const char* name;
        CellWriter write;
        // One entry for each format in kFormats, in that order. An entry left out at the end would
        // be a null pointer, not an empty string.
        const char* expected[8];
    };
    // Some results are easy to miss. A whole number has no decimals and a fraction has two, so
    // 12.0 gives "12" and 12.5 gives "12.50". Negative zero loses its sign. In format 1 a float or
    // double is x:num when it is zero and x:str otherwise, while integers are x:num. The unsigned
    // 4000000000 lies above the int32_t maximum of 2147483647, so a signed detour would show. RTF
    // and SQL write nothing for a cell, hence their empty strings.
    const Case cases[] = {
        {"text", [](CTextSink& f, const CExportOptions& o) { WriteExportCell(f, o, wxS("Title"), wxS("Thaler")); },
         {"<Title>Thaler</Title>\r\n", "\t\t<td x:str>Thaler</td>\r\n", "Thaler, ", "Thaler;", "",
          "\t\t<td nowrap>Thaler</td>\r\n", "\t\t<td nowrap>Thaler</td>\r\n", ""}},
        {"empty text", [](CTextSink& f, const CExportOptions& o) { WriteExportTextCell(f, o, wxS("Title"), wxString()); },
         {"<Title />\r\n", "\t\t<td x:str></td>\r\n", ", ", ";", "", "\t\t<td nowrap></td>\r\n",
          "\t\t<td nowrap></td>\r\n", ""}},
        {"float 12.0", [](CTextSink& f, const CExportOptions& o) { WriteExportFloatCell(f, o, wxS("Price"), 12.0f); },
         {"<Price>12</Price>\r\n", "\t\t<td x:str>12</td>\r\n", "12, ", "12;", "",
          "\t\t<td nowrap>12</td>\r\n", "\t\t<td nowrap>12</td>\r\n", ""}},
        {"float 0.0", [](CTextSink& f, const CExportOptions& o) { WriteExportFloatCell(f, o, wxS("Price"), 0.0f); },
         {"<Price>0</Price>\r\n", "\t\t<td x:num>0</td>\r\n", "0, ", "0;", "",
          "\t\t<td nowrap>0</td>\r\n", "\t\t<td nowrap>0</td>\r\n", ""}},
        {"float -0.0", [](CTextSink& f, const CExportOptions& o) { WriteExportFloatCell(f, o, wxS("Price"), -0.0f); },
         {"<Price>0</Price>\r\n", "\t\t<td x:num>0</td>\r\n", "0, ", "0;", "",
          "\t\t<td nowrap>0</td>\r\n", "\t\t<td nowrap>0</td>\r\n", ""}},
        {"float 12.5", [](CTextSink& f, const CExportOptions& o) { WriteExportFloatCell(f, o, wxS("Price"), 12.5f); },
         {"<Price>12.50</Price>\r\n", "\t\t<td x:str>12.50</td>\r\n", "12.50, ", "12.50;", "",
          "\t\t<td nowrap>12.50</td>\r\n", "\t\t<td nowrap>12.50</td>\r\n", ""}},
        {"double 12.0", [](CTextSink& f, const CExportOptions& o) { WriteExportDoubleCell(f, o, wxS("Nominal"), 12.0); },
         {"<Nominal>12</Nominal>\r\n", "\t\t<td x:str>12</td>\r\n", "12, ", "12;", "",
          "\t\t<td nowrap>12</td>\r\n", "\t\t<td nowrap>12</td>\r\n", ""}},
        {"double 0.0", [](CTextSink& f, const CExportOptions& o) { WriteExportDoubleCell(f, o, wxS("Nominal"), 0.0); },
         {"<Nominal>0</Nominal>\r\n", "\t\t<td x:num>0</td>\r\n", "0, ", "0;", "",
          "\t\t<td nowrap>0</td>\r\n", "\t\t<td nowrap>0</td>\r\n", ""}},
        {"double 12.5", [](CTextSink& f, const CExportOptions& o) { WriteExportDoubleCell(f, o, wxS("Nominal"), 12.5); },
         {"<Nominal>12.50</Nominal>\r\n", "\t\t<td x:str>12.50</td>\r\n", "12.50, ", "12.50;", "",
          "\t\t<td nowrap>12.50</td>\r\n", "\t\t<td nowrap>12.50</td>\r\n", ""}},
        {"unsigned", [](CTextSink& f, const CExportOptions& o) { WriteExportUnsignedCell(f, o, wxS("Index"), 4000000000u); },
         {"<Index>4000000000</Index>\r\n", "\t\t<td x:num>4000000000</td>\r\n", "4000000000, ",
          "4000000000;", "", "\t\t<td nowrap>4000000000</td>\r\n", "\t\t<td nowrap>4000000000</td>\r\n", ""}},
        {"int", [](CTextSink& f, const CExportOptions& o) { WriteExportIntCell(f, o, wxS("runtime"), -7); },
         {"<runtime>-7</runtime>\r\n", "\t\t<td x:num>-7</td>\r\n", "-7, ", "-7;", "",
          "\t\t<td nowrap>-7</td>\r\n", "\t\t<td nowrap>-7</td>\r\n", ""}},
        {"yes", [](CTextSink& f, const CExportOptions& o) { WriteExportYesNoCell(f, o, wxS("InUse"), true); },
         {"<InUse>Yes</InUse>\r\n", "\t\t<td x:str>Yes</td>\r\n", "Yes, ", "Yes;", "",
          "\t\t<td nowrap>Yes</td>\r\n", "\t\t<td nowrap>Yes</td>\r\n", ""}},
        {"no", [](CTextSink& f, const CExportOptions& o) { WriteExportYesNoCell(f, o, wxS("InUse"), false); },
         {"<InUse>No</InUse>\r\n", "\t\t<td x:str>No</td>\r\n", "No, ", "No;", "",
          "\t\t<td nowrap>No</td>\r\n", "\t\t<td nowrap>No</td>\r\n", ""}},
        {"rich text",
         [](CTextSink& f, const CExportOptions& o) {
             // The two arguments differ in markup and escaping, so the output tells which one was
             // used. The HTML cell also lacks "nowrap", which leaves a long comment free to wrap.
             WriteExportRichTextCell(f, o, wxS("Comments"), wxS("<b>bold</b> &amp; more"), wxS("bold & more"));
         },
         {"<Comments>bold &amp; more</Comments>\r\n", "\t\t<td x:str>bold &amp; more</td>\r\n",
          "bold & more, ", "bold & more;", "", "\t\t<td><b>bold</b> &amp; more</td>\r\n",
          "\t\t<td><b>bold</b> &amp; more</td>\r\n", ""}},
        {"empty rich text",
         [](CTextSink& f, const CExportOptions& o) {
             // With nothing to write, the HTML formats fall back to the ordinary cell, so "nowrap"
             // is back in this case.
             WriteExportRichTextCell(f, o, wxS("Comments"), wxString(), wxString());
         },
         {"<Comments />\r\n", "\t\t<td x:str></td>\r\n", ", ", ";", "", "\t\t<td nowrap></td>\r\n",
          "\t\t<td nowrap></td>\r\n", ""}},
        {"program markup",
         [](CTextSink& f, const CExportOptions& o) {
             // The value holds a semicolon and double quotes so that CSV has to quote it: the
             // whole is wrapped in quotes and each inner quote is doubled. The semicolon inside
             // the quotes then no longer ends the cell.
             WriteExportHtmlCell(f, o, wxS("Links"), wxS("<ul><li><a href=\"x\">a;b</a></li></ul>"));
         },
         {"<Links>&lt;ul&gt;&lt;li&gt;&lt;a href=&quot;x&quot;&gt;a;b&lt;/a&gt;&lt;/li&gt;&lt;/ul&gt;</Links>\r\n",
          "\t\t<td x:str><ul><li><a href=\"x\">a;b</a></li></ul></td>\r\n",
          "<ul><li><a href=\"x\">a;b</a></li></ul>, ",
          "\"<ul><li><a href=\"\"x\"\">a;b</a></li></ul>\";", "",
          "\t\t<td nowrap><ul><li><a href=\"x\">a;b</a></li></ul></td>\r\n",
          "\t\t<td nowrap><ul><li><a href=\"x\">a;b</a></li></ul></td>\r\n", ""}},
    };
    for (const Case& c : cases) {
        // One index walks kFormats and expected together, so both must have the same length.
        for (size_t i = 0; i < std::size(kFormats); ++i) {
            SCOPED_TRACE(testing::Message() << c.name << ", format " << static_cast<int>(kFormats[i]));
            EXPECT_EQ(Written(c.write, Options(kFormats[i])), c.expected[i]);
        }
    }
}

// The header row turns the cells of formats 7 and 8 into "th"; format 1 keeps "td".
TEST(ExportCells, HeaderRowFlag)
{
    // Plain text and program markup share the header rule; "Quality" has nothing to escape, so
    // both writers must give the same bytes. The element name is empty because these formats don't
    // write it.
    const CellWriter writers[] = {
        [](CTextSink& f, const CExportOptions& o) { WriteExportTextCell(f, o, wxString(), wxS("Quality")); },
        [](CTextSink& f, const CExportOptions& o) { WriteExportHtmlCell(f, o, wxString(), wxS("Quality")); },
    };
    for (const CellWriter& w : writers) {
        EXPECT_EQ(Written(w, Options(ExportFormat::Html, true)), "\t\t<th nowrap>Quality</th>\r\n");
        EXPECT_EQ(Written(w, Options(ExportFormat::HtmlWithPictures, true)), "\t\t<th nowrap>Quality</th>\r\n");
        EXPECT_EQ(Written(w, Options(ExportFormat::SpreadsheetHtml, true)), "\t\t<td x:str>Quality</td>\r\n");
    }
    // Rich text has its own cell tag without "nowrap", so the switch from "td" to "th" is checked
    // for it separately.
    const CellWriter rich = [](CTextSink& f, const CExportOptions& o) {
        WriteExportRichTextCell(f, o, wxString(), wxS("<i>c</i>"), wxS("c"));
    };
    EXPECT_EQ(Written(rich, Options(ExportFormat::Html, true)), "\t\t<th><i>c</i></th>\r\n");
    EXPECT_EQ(Written(rich, Options(ExportFormat::Html, false)), "\t\t<td><i>c</i></td>\r\n");
}

TEST(ExportCells, CsvQuoting)
{
    struct Case
    {
        const char* value;
        const char* expected;
    };
    // A value is quoted just for a semicolon, a double quote, CR or LF; commas, tabs, apostrophes
    // and outer blanks stay bare. A lone double quote becomes four: it is doubled and then wrapped
    // in a pair. The formula guard looks at the first character alone, so " =1" and "a=1" pass
    // unchanged. When both rules apply the apostrophe goes in first, so it ends up behind the
    // opening quote.
    const Case cases[] = {
        {"plain", "plain;"},
        {"a;b", "\"a;b\";"},
        {"say \"hi\"", "\"say \"\"hi\"\"\";"},
        {"\"", "\"\"\"\";"},
        {"line1\r\nline2", "\"line1\r\nline2\";"},
        {"only\nLF", "\"only\nLF\";"},
        {"only\rCR", "\"only\rCR\";"},
        // a marker text in a value stays as it is
        {"___VR___QUOTE___", "___VR___QUOTE___;"},
        {"x ___VR___QUOTE___ \"y\"", "\"x ___VR___QUOTE___ \"\"y\"\"\";"},
        {"comma, tab\tand 'apostrophe'", "comma, tab\tand 'apostrophe';"},
        {"  padded  ", "  padded  ;"},
        {"\xE2\x82\xAC 5", "\xE2\x82\xAC 5;"},
        {"", ";"},
        // texts a spreadsheet would run as formulas get an apostrophe, inside the quotes
        {"=1+2", "'=1+2;"},
        {"+33 1 23", "'+33 1 23;"},
        {"-", "'-;"},
        {"@SUM(A1)", "'@SUM(A1);"},
        {"=HYPERLINK(\"x\";\"y\")", "\"'=HYPERLINK(\"\"x\"\";\"\"y\"\")\";"},
        {" =1", " =1;"},
        {"a=1", "a=1;"},
        // a leading tab or carriage return hides the formula behind it from a glance, not from the
        // spreadsheet
        {"\t=1+2", "'\t=1+2;"},
        {"\r=1+2", "\"'\r=1+2\";"},
        {"a\t=1", "a\t=1;"},
    };
    const CExportOptions o = Options(ExportFormat::Csv);
    for (const Case& c : cases) {
        CStringSink sink;
        WriteExportCell(sink, o, wxS("v"), U8(c.value));
        EXPECT_EQ(sink.Bytes(), c.expected) << c.value;
    }
    // numbers and dates are no texts: a minus stays a minus
    CStringSink numbers;
    // The names are spelled as string_view because a bare literal could convert to wxString just
    // as well, and the call would be ambiguous.
    WriteExportIntCell(numbers, o, std::string_view("i"), -7);
    WriteExportFloatCell(numbers, o, std::string_view("f"), -2.5f);
    WriteExportDoubleCell(numbers, o, std::string_view("d"), -0.25);
    // Months count from 0 in CItemDate, so 2 is March and the cell reads 07.03.2012.
    WriteExportDateCell(numbers, o, std::string_view("t"), CItemDate(2012, 2, 7));
    EXPECT_EQ(numbers.Bytes(), "-7;-2.50;-0.25;07.03.2012;");
    // the formats no spreadsheet opens as a table of texts write such texts as they are
    for (const ExportFormat format : {ExportFormat::Xml, ExportFormat::SpreadsheetHtml, ExportFormat::Html}) {
        CStringSink sink;
        WriteExportCell(sink, Options(format), wxS("v"), wxS("=1+2"));
        EXPECT_EQ(sink.Bytes().find('\''), std::string::npos) << static_cast<int>(format);
    }
}

// A spreadsheet opens the text export too: its texts get the CSV export's guard, its numbers and
// dates none.
TEST(ExportCells, TextFormulaGuard)
{
    vrtest::TempDir dir;
    // The store is pointed at a file in the temporary directory before anything is written, so the
    // date settings below don't land in the settings used elsewhere.
    CSettingsStore::Get().Configure(true, dir.File(wxS("settings.ini")));
    WriteSettingBool(wxS("Settings"), wxS("UseDateFormat"), true);
    // The pattern starts with a minus on purpose: 7 March becomes "-07-", which would get an
    // apostrophe if dates went through the guard for texts.
    WriteSettingString(wxS("Settings"), wxS("DateFormat"), wxS("-%d-"));
    const struct
    {
        const char* value;
        const char* expected;
    } texts[] = {
        {"plain", "plain, "},     {"=1+2", "'=1+2, "},     {"+33 1 23", "'+33 1 23, "}, {"-", "'-, "},
        {"@SUM(A1)", "'@SUM(A1), "}, {"\t=1", "'\t=1, "}, {" =1", " =1, "},
        // a line break is a blank, so no value starts a line of its own
        {"\r\n=1", " =1, "}, {"\r=1", " =1, "}, {"a\nb\r\n\rc", "a b  c, "},
        {"a=1", "a=1, "},         {"", ", "},
    };
    const CExportOptions o = Options(ExportFormat::Text);
    for (const auto& c : texts) {
        CStringSink sink;
        WriteExportCell(sink, o, wxS("v"), U8(c.value));
        EXPECT_EQ(sink.Bytes(), c.expected) << c.value;
    }
    CStringSink rich;
    // The guard must judge the text that is written: the plain form starts with "=", though the
    // markup starts with "<".
    WriteExportRichTextCell(rich, o, wxS("c"), wxS("<b>=x</b>"), wxS("=x"));
    EXPECT_EQ(rich.Bytes(), "'=x, ");
    CStringSink numbers;
    WriteExportIntCell(numbers, o, std::string_view("i"), -7);
    WriteExportFloatCell(numbers, o, std::string_view("f"), -2.5f);
    WriteExportDoubleCell(numbers, o, std::string_view("d"), -0.25);
    WriteExportDateCell(numbers, o, std::string_view("t"), CItemDate(2012, 2, 7));
    EXPECT_EQ(numbers.Bytes(), "-7, -2.50, -0.25, -07-, ");
    // The checks above are EXPECTs, which don't leave the test when they fail, so the store is set
    // back in that case too and later tests don't inherit the date pattern.
    CSettingsStore::Get().ConfigureFromContext();
}

// Plain values are escaped once where they enter HTML; markup the program made passes as it is.
TEST(ExportCells, HtmlEscaping)
{
    struct Case
    {
        const char* value;
        const char* escaped;
    };
    // Escaping doesn't look for entities already there: "&amp;" in a stored value is what the user
    // typed, so its ampersand is escaped again and a browser shows the same five characters.
    // Control character 1 is dropped, while blanks and line ends stay.
    const Case cases[] = {
        {"Tom & Jerry", "Tom &amp; Jerry"},
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"\"q\" 'a'", "&quot;q&quot; &#39;a&#39;"},
        {"&amp; already", "&amp;amp; already"},
        {"  blanks kept\r\n", "  blanks kept\r\n"},
        {"nul\x01gone", "nulgone"},
    };
    for (const Case& c : cases) {
        for (const ExportFormat f : {ExportFormat::SpreadsheetHtml, ExportFormat::Html, ExportFormat::HtmlWithPictures}) {
            CStringSink sink;
            WriteExportCell(sink, Options(f), wxS("v"), U8(c.value));
            // The HTML formats share one opening tag and format 1 has its own, so the table needs
            // to hold just the escaped text.
            const std::string open = f == ExportFormat::SpreadsheetHtml ? "\t\t<td x:str>" : "\t\t<td nowrap>";
            EXPECT_EQ(sink.Bytes(), open + c.escaped + "</td>\r\n") << c.value;
        }
    }
    // the plain text of a rich comment in format 1 is a plain value too
    CStringSink sink;
    // The two forms tell the paths apart: "a<b" escaped once gives "a&lt;b", while taking the
    // markup would have brought the "<p>" along.
    WriteExportRichTextCell(sink, Options(ExportFormat::SpreadsheetHtml), wxS("c"), wxS("<p>a&lt;b</p>"), wxS("a<b"));
    EXPECT_EQ(sink.Bytes(), "\t\t<td x:str>a&lt;b</td>\r\n");
}

TEST(ExportCells, RowStartAndEnd)
{
    struct Case
    {
        ExportFormat format;
        const char* start;
        const char* end;
    };
    // RTF and SQL have no cell output but still end the row with a line break. Unknown writes
    // nothing at all, so a format that isn't set gives empty output here.
    const Case cases[] = {
        {ExportFormat::Xml, "<ITEM>\r\n", "</ITEM>\r\n"},
        {ExportFormat::SpreadsheetHtml, "\t<tr>\r\n", "\t</tr>\r\n"},
        {ExportFormat::Text, "", "\r\n"},
        {ExportFormat::Csv, "", "\r\n"},
        {ExportFormat::Rtf, "", "\r\n"},
        {ExportFormat::Html, "\t<tr>\r\n", "\t</tr>\r\n"},
        {ExportFormat::HtmlWithPictures, "\t<tr>\r\n", "\t</tr>\r\n"},
        {ExportFormat::Sql, "", "\r\n"},
        {ExportFormat::Unknown, "", ""},
    };
    for (const Case& c : cases) {
        CExportOptions o = Options(c.format);
        // Two sinks keep the halves apart, but both calls share `o`, so the end sees the depth
        // that the start left behind.
        CStringSink start, end;
        WriteExportRowStart(start, o);
        WriteExportRowEnd(end, o);
        EXPECT_EQ(start.Bytes(), c.start) << static_cast<int>(c.format);
        EXPECT_EQ(end.Bytes(), c.end) << static_cast<int>(c.format);
        // Start and end must balance in each format, or every further row of an export would be
        // indented one level more or less.
        EXPECT_EQ(o.depth, 0);
    }
}

// Whole rows: in text every cell is followed by ", ", in CSV by ";", the last one included.
TEST(ExportCells, Rows)
{
    const auto row = [](ExportFormat format) {
        CExportOptions o = Options(format);
        // Depth 1 stands for a row inside an enclosing element. It moves the XML tags one tab to
        // the right, while the HTML rows have fixed tabs and come out as they do at depth 0.
        o.depth = 1;
        CStringSink sink;
        WriteExportRowStart(sink, o);
        WriteExportCell(sink, o, wxS("Quality"), wxS("VF"));
        WriteExportFloatCell(sink, o, wxS("CatalogPrice"), 12.0f);
        WriteExportIntCell(sink, o, wxS("Year"), 1780);
        // An empty value still writes its separator, which keeps the columns in line: the text row
        // ends in "1780, , " and the CSV row in "1780;;".
        WriteExportCell(sink, o, wxS("Storage"), wxString());
        WriteExportRowEnd(sink, o);
        EXPECT_EQ(o.depth, 1);
        return sink.TakeBytes();
    };
    EXPECT_EQ(row(ExportFormat::Text), "VF, 12, 1780, , \r\n");
    EXPECT_EQ(row(ExportFormat::Csv), "VF;12;1780;;\r\n");
    EXPECT_EQ(row(ExportFormat::Xml),
              "\t<ITEM>\r\n\t\t<Quality>VF</Quality>\r\n\t\t<CatalogPrice>12</CatalogPrice>\r\n"
              "\t\t<Year>1780</Year>\r\n\t\t<Storage />\r\n\t</ITEM>\r\n");
    EXPECT_EQ(row(ExportFormat::Html),
              "\t<tr>\r\n\t\t<td nowrap>VF</td>\r\n\t\t<td nowrap>12</td>\r\n\t\t<td nowrap>1780</td>\r\n"
              "\t\t<td nowrap></td>\r\n\t</tr>\r\n");
    EXPECT_EQ(row(ExportFormat::Rtf), "\r\n");
}

// Exported numbers keep "." whatever the user's locale writes.
TEST(ExportCells, DecimalPointWhateverTheLocale)
{
    // A null locale name just asks for the current one. The answer is copied into a string because
    // a later setlocale call may overwrite the buffer it points to.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = old ? old : "C";
    // A failed setlocale leaves the locale unchanged, so skipping here has nothing to restore. The
    // German locale is used because it writes a decimal comma: 12.5 would come out as "12,50".
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale installed";
    CStringSink sink;
    WriteExportFloatCell(sink, Options(ExportFormat::Csv), wxS("p"), 12.5f);
    WriteExportDoubleCell(sink, Options(ExportFormat::Csv), wxS("p"), 0.25);
    // SQL cells write nothing through the format, so the SQL number is checked through the
    // function that builds the value list.
    wxString columns, values;
    AppendSqlFloat(columns, values, wxS("p"), 7.75f);
    // The old locale is back before the checks run, so their messages and the tests after this one
    // don't see the German one.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(sink.Bytes(), "12.50;0.25;");
    EXPECT_EQ(values, wxS("7.75"));
}

// Date cells by format; the display text follows the user's pattern and is escaped in HTML.
TEST(ExportCells, DateCells)
{
    vrtest::TempDir dir;
    CSettingsStore::Get().Configure(true, dir.File(wxS("settings.ini")));
    WriteSettingBool(wxS("Settings"), wxS("UseDateFormat"), true);
    // The pattern puts the year first, so it can't be mistaken for the numeric form, and it brings
    // "<", ">" and "&" along to show whether the result is escaped.
    WriteSettingString(wxS("Settings"), wxS("DateFormat"), wxS("%Y/%m/%d <%a> & co"));
    struct Case
    {
        CItemDate date;
        const char* expected[8];
    };
    // Text and the two HTML formats show the user's pattern; XML, format 1 and CSV keep the fixed
    // numeric form, so the setting doesn't change them. The date with all parts zero stands for no
    // date: its cell is empty, and the literal "<", ">" and "&" of the pattern don't appear
    // either.
    const Case cases[] = {
        {CItemDate(2012, 2, 7),
         {"<Created>07.03.2012</Created>\r\n", "\t\t<td x:num>07.03.2012</td>\r\n", "2012/03/07 <Wed> & co, ",
          "07.03.2012;", "", "\t\t<td nowrap>2012/03/07 &lt;Wed&gt; &amp; co</td>\r\n",
          "\t\t<td nowrap>2012/03/07 &lt;Wed&gt; &amp; co</td>\r\n", ""}},
        {CItemDate(0, 0, 0),
         {"<Created />\r\n", "\t\t<td x:num></td>\r\n", ", ", ";", "", "\t\t<td nowrap></td>\r\n",
          "\t\t<td nowrap></td>\r\n", ""}},
    };
    for (const Case& c : cases) {
        for (size_t i = 0; i < std::size(kFormats); ++i) {
            SCOPED_TRACE(testing::Message() << c.date.GetYear() << ", format " << static_cast<int>(kFormats[i]));
            CStringSink sink;
            WriteExportDateCell(sink, Options(kFormats[i]), wxS("Created"), c.date);
            EXPECT_EQ(sink.Bytes(), c.expected[i]);
        }
    }
    CSettingsStore::Get().ConfigureFromContext();
}

// Stored texts go in as UTF-8 and are escaped as they are copied: non-ASCII kept byte for byte,
// the markup characters as entities, characters XML cannot carry dropped (XML elements also
// trimmed, with what was dropped at the ends), CSV quoted for ";", double quotes, CR and LF, a
// line break of the text file a blank.
TEST(ExportCells, StoredTextsInEveryFormat)
{
    struct Case
    {
        const char* value;
        const char* expected[8];
    };
    // The values are UTF-8 bytes, and some literals are split, as in "a\x01" "b\x1F", because a
    // hex escape would otherwise take the following "b" as one more digit. In the trimming case
    // XML is left with "x y", HTML drops the forbidden characters but keeps the blanks, and text
    // turns the CR LF into a single blank.
    const Case cases[] = {
        {"M\xC3\xBCnze \xE2\x82\xAC \xF0\x9F\xAA\x99",
         {"<v>M\xC3\xBCnze \xE2\x82\xAC \xF0\x9F\xAA\x99</v>\r\n", "\t\t<td x:str>M\xC3\xBCnze \xE2\x82\xAC \xF0\x9F\xAA\x99</td>\r\n",
          "M\xC3\xBCnze \xE2\x82\xAC \xF0\x9F\xAA\x99, ", "M\xC3\xBCnze \xE2\x82\xAC \xF0\x9F\xAA\x99;", "",
          "\t\t<td nowrap>M\xC3\xBCnze \xE2\x82\xAC \xF0\x9F\xAA\x99</td>\r\n",
          "\t\t<td nowrap>M\xC3\xBCnze \xE2\x82\xAC \xF0\x9F\xAA\x99</td>\r\n", ""}},
        {"<a href='x'>\"R&D\"</a>",
         {"<v>&lt;a href=&#39;x&#39;&gt;&quot;R&amp;D&quot;&lt;/a&gt;</v>\r\n",
          "\t\t<td x:str>&lt;a href=&#39;x&#39;&gt;&quot;R&amp;D&quot;&lt;/a&gt;</td>\r\n",
          "<a href='x'>\"R&D\"</a>, ", "\"<a href='x'>\"\"R&D\"\"</a>\";", "",
          "\t\t<td nowrap>&lt;a href=&#39;x&#39;&gt;&quot;R&amp;D&quot;&lt;/a&gt;</td>\r\n",
          "\t\t<td nowrap>&lt;a href=&#39;x&#39;&gt;&quot;R&amp;D&quot;&lt;/a&gt;</td>\r\n", ""}},
        // control characters, U+FFFE and U+FFFF: dropped where XML and HTML go, kept elsewhere
        {"a\x01" "b\x1F" "c\xEF\xBF\xBE" "d\xEF\xBF\xBF" "e\xEF\xBF\xBD",
         {"<v>abcde\xEF\xBF\xBD</v>\r\n", "\t\t<td x:str>abcde\xEF\xBF\xBD</td>\r\n",
          "a\x01" "b\x1F" "c\xEF\xBF\xBE" "d\xEF\xBF\xBF" "e\xEF\xBF\xBD, ",
          "a\x01" "b\x1F" "c\xEF\xBF\xBE" "d\xEF\xBF\xBF" "e\xEF\xBF\xBD;", "",
          "\t\t<td nowrap>abcde\xEF\xBF\xBD</td>\r\n", "\t\t<td nowrap>abcde\xEF\xBF\xBD</td>\r\n", ""}},
        // the XML element trims blanks, also behind characters it drops; a non-ASCII blank stays
        {"\x02 \t x y \r\n\x0B\xEF\xBF\xBF",
         {"<v>x y</v>\r\n", "\t\t<td x:str> \t x y \r\n</td>\r\n", "\x02 \t x y  \x0B\xEF\xBF\xBF, ",
          "\"\x02 \t x y \r\n\x0B\xEF\xBF\xBF\";", "", "\t\t<td nowrap> \t x y \r\n</td>\r\n",
          "\t\t<td nowrap> \t x y \r\n</td>\r\n", ""}},
        {"\xC2\xA0nbsp\xE3\x80\x80",
         {"<v>\xC2\xA0nbsp\xE3\x80\x80</v>\r\n", "\t\t<td x:str>\xC2\xA0nbsp\xE3\x80\x80</td>\r\n",
          "\xC2\xA0nbsp\xE3\x80\x80, ", "\xC2\xA0nbsp\xE3\x80\x80;", "", "\t\t<td nowrap>\xC2\xA0nbsp\xE3\x80\x80</td>\r\n",
          "\t\t<td nowrap>\xC2\xA0nbsp\xE3\x80\x80</td>\r\n", ""}},
        // nothing left: an empty element
        {" \x01\r\n", {"<v />\r\n", "\t\t<td x:str> \r\n</td>\r\n", " \x01 , ", "\" \x01\r\n\";", "",
                       "\t\t<td nowrap> \r\n</td>\r\n", "\t\t<td nowrap> \r\n</td>\r\n", ""}},
        {"line1\r\nline2;\"q\"",
         {"<v>line1\r\nline2;&quot;q&quot;</v>\r\n", "\t\t<td x:str>line1\r\nline2;&quot;q&quot;</td>\r\n",
          "line1 line2;\"q\", ", "\"line1\r\nline2;\"\"q\"\"\";", "",
          "\t\t<td nowrap>line1\r\nline2;&quot;q&quot;</td>\r\n", "\t\t<td nowrap>line1\r\nline2;&quot;q&quot;</td>\r\n", ""}},
    };
    for (const Case& c : cases) {
        for (size_t i = 0; i < std::size(kFormats); ++i) {
            SCOPED_TRACE(testing::Message() << c.value << ", format " << static_cast<int>(kFormats[i]));
            CStringSink sink;
            // The text goes in without passing through wxString, so this path does its own
            // escaping and quoting on the bytes.
            WriteExportUtf8Cell(sink, Options(kFormats[i]), "v", c.value);
            EXPECT_EQ(sink.Bytes(), c.expected[i]);
            // the wxString writer of the same text writes the same bytes
            CStringSink wide;
            // Comparing both writers with one table keeps them from drifting apart; a rule changed
            // in one has to be changed in the other.
            WriteExportCell(wide, Options(kFormats[i]), wxS("v"), U8(c.value));
            EXPECT_EQ(wide.Bytes(), c.expected[i]);
        }
    }
}

// An XML element of a stored text at a depth, without line ends or empty tags.
TEST(ExportCells, StoredTextXmlLayout)
{
    CExportOptions o = Options(ExportFormat::Xml);
    // A deep level shows that the indentation is one tab for each level, and the accented name
    // that element names are kept byte for byte too.
    o.depth = 20;
    CStringSink deep;
    WriteExportUtf8Cell(deep, o, "Caf\xC3\xA9", "x");
    EXPECT_EQ(deep.Bytes(), std::string(20, '\t') + "<Caf\xC3\xA9>x</Caf\xC3\xA9>\r\n");
    o.depth = 1;
    // With indent off the depth of 1 must leave no trace, and without one tag per line the CR LF
    // after each element goes as well.
    o.indent = false;
    o.oneTagPerLine = false;
    o.writeEmptyTags = false;
    CStringSink flat;
    WriteExportUtf8Cell(flat, o, "a", "1");
    // This value isn't empty as stored: it becomes empty once the control character is dropped and
    // the blanks are trimmed. The test for an empty tag must therefore come after the trimming,
    // and the element is then left out altogether.
    WriteExportUtf8Cell(flat, o, "b", " \x01 ");
    WriteExportUtf8Cell(flat, o, "c", "3");
    EXPECT_EQ(flat.Bytes(), "<a>1</a><c>3</c>");
}

// Numeric dates of every year and day are the formatter's "%d.%m.%Y", also where the cells write
// them without it.
TEST(ExportCells, NumericDatesAsTheFormatterWritesThem)
{
    // Besides ordinary dates, the list has the edges of four-digit years (999, 1000, 9999, 10000),
    // a negative year and year 0, and months and days outside their range. Months count from 0, so
    // 11 is December and 14 is no month.
    const CItemDate dates[] = {
        CItemDate(2012, 2, 7), CItemDate(1000, 0, 1),  CItemDate(9999, 11, 31), CItemDate(999, 0, 1),
        CItemDate(10000, 0, 1), CItemDate(-44, 2, 15), CItemDate(2012, -3, 9),  CItemDate(2012, 14, 9),
        CItemDate(2012, 1, 32), CItemDate(2012, 1, -1), CItemDate(2012, 1, 0),  CItemDate(0, 1, 1),
    };
    for (const CItemDate& date : dates) {
        SCOPED_TRACE(testing::Message() << date.GetYear() << "-" << date.GetMonth() << "-" << date.GetDay());
        CStringSink sink;
        WriteExportDateCell(sink, Options(ExportFormat::Csv), std::string_view("d"), date);
        // The expected text comes from the formatter itself, so this checks that two ways agree,
        // not what they write. The literal form is pinned in CsvQuoting and DateCells, where
        // (2012, 2, 7) gives "07.03.2012".
        EXPECT_EQ(sink.Bytes(), std::string(date.FormatNumeric().utf8_str()) + ";");
    }
}
