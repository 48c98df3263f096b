#include "exchange/ExportFormat.h"
#include "base/FileUtil.h"
#include "model/SqlDump.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

using namespace vr;
using vrtest::U8;

namespace {

constexpr ExportFormat kAll[] = {
    ExportFormat::Xml, ExportFormat::SpreadsheetHtml, ExportFormat::Text, ExportFormat::Csv,     ExportFormat::Rtf,
    ExportFormat::Html, ExportFormat::HtmlWithPictures, ExportFormat::Sql, ExportFormat::Unknown,
};
constexpr size_t kCount = std::size(kAll);

CExportOptions Options(ExportFormat format, bool headerRow = false)
{
    CExportOptions o;
    o.format = format;
    o.headerRow = headerRow;
    return o;
}

using Writer = std::function<void(const IExportFormat&, CTextSink&, CExportOptions&)>;

std::string Written(ExportFormat format, const Writer& write, bool headerRow = false)
{
    CExportOptions o = Options(format, headerRow);
    CStringSink sink;
    write(GetExportFormat(format), sink, o);
    return sink.Bytes();
}

// Expected output of one writer, in the order of kAll.
struct Case
{
    const char* name;
    Writer write;
    const char* expected[kCount];
};

void Check(const Case& c, bool headerRow = false)
{
    for (size_t i = 0; i < kCount; ++i) {
        SCOPED_TRACE(testing::Message() << c.name << ", format " << static_cast<int>(kAll[i]));
        EXPECT_EQ(Written(kAll[i], c.write, headerRow), c.expected[i]);
    }
}

Writer Cell(const char* value)
{
    return [value](const IExportFormat& f, CTextSink& s, CExportOptions& o) { f.WriteCell(s, o, wxS("v"), U8(value)); };
}

} // namespace

// A row that notes what the format asks of it.
class ProbeRow : public IExportRow
{
public:
    void WriteCaptions(CTextSink&, CExportOptions&, const IExportFormat&) const override { asked += "captions "; }
    void WriteCells(CTextSink&, CExportOptions&, const IExportFormat&) const override { asked += "cells "; }
    CSqlTable GetSqlTable(const CExportOptions&) const override;
    wxString GetSqlTableName() const override { return wxString(); }
    void AppendSqlValues(CSqlRow&, const CExportOptions&) const override {}
    CCatalogItem& GetItem() const override { throw std::logic_error("no item"); }
    uint32_t GetIndex() const override { return 0; }

    mutable std::string asked;
};

CSqlTable ProbeRow::GetSqlTable(const CExportOptions&) const { throw std::logic_error("no table"); }

TEST(ExportFormat, WhatEachFormatCarries)
{
    struct Row
    {
        ExportFormat id;
        bool exportsItems;
        // what the header and an item's row ask of the item
        const char* header;
        const char* row;
        bool pictureFolder;
    };
    const Row rows[] = {
        {ExportFormat::Xml, true, "", "cells ", false},
        {ExportFormat::SpreadsheetHtml, true, "captions ", "cells ", false},
        {ExportFormat::Text, true, "", "cells ", false},
        {ExportFormat::Csv, true, "", "cells ", false},
        {ExportFormat::Rtf, false, "", "", false},
        {ExportFormat::Html, true, "captions ", "cells ", false},
        {ExportFormat::HtmlWithPictures, true, "captions ", "cells ", true},
        {ExportFormat::Unknown, false, "", "", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.id));
        const IExportFormat& f = GetExportFormat(r.id);
        EXPECT_EQ(f.GetId(), r.id);
        EXPECT_EQ(f.ExportsItems(), r.exportsItems);
        CExportOptions o = Options(r.id, true);
        CStringSink sink;
        ProbeRow header;
        f.WriteHeader(sink, o, header);
        EXPECT_EQ(header.asked, r.header);
        o.headerRow = false;
        ProbeRow row;
        f.WriteRow(sink, o, row);
        EXPECT_EQ(row.asked, r.row);
        EXPECT_EQ(f.MakePictureFolder(wxS("/tmp/x.html")) != nullptr, r.pictureFolder);
        // the same object whichever way it is asked for
        EXPECT_EQ(&GetExportFormat(Options(r.id)), &f);
    }
    // the SQL dump asks for the kind's table and the item's values instead of cells
    const IExportFormat& sql = GetExportFormat(ExportFormat::Sql);
    EXPECT_TRUE(sql.ExportsItems());
    EXPECT_EQ(sql.MakePictureFolder(wxS("/tmp/x.sql")), nullptr);
    // an id outside the known ones is no format
    EXPECT_EQ(GetExportFormat(static_cast<ExportFormat>(4)).GetId(), ExportFormat::Unknown);
}

// Each format escapes a plain value once, its own way: XML encodes and trims, HTML escapes and
// keeps blanks, CSV quotes, text takes it as it is but for a line break, which is a blank there.
TEST(ExportFormat, PlainValueCells)
{
    const Case cases[] = {
        {"markup characters", Cell("<&\"'"),
         {"<v>&lt;&amp;&quot;&#39;</v>\r\n", "\t\t<td x:str>&lt;&amp;&quot;&#39;</td>\r\n", "<&\"', ", "\"<&\"\"'\";",
          "", "\t\t<td nowrap>&lt;&amp;&quot;&#39;</td>\r\n", "\t\t<td nowrap>&lt;&amp;&quot;&#39;</td>\r\n", "", ""}},
        {"separator", Cell("a;b, c"),
         {"<v>a;b, c</v>\r\n", "\t\t<td x:str>a;b, c</td>\r\n", "a;b, c, ", "\"a;b, c\";", "",
          "\t\t<td nowrap>a;b, c</td>\r\n", "\t\t<td nowrap>a;b, c</td>\r\n", "", ""}},
        {"line break", Cell("l1\r\nl2"),
         {"<v>l1\r\nl2</v>\r\n", "\t\t<td x:str>l1\r\nl2</td>\r\n", "l1 l2, ", "\"l1\r\nl2\";", "",
          "\t\t<td nowrap>l1\r\nl2</td>\r\n", "\t\t<td nowrap>l1\r\nl2</td>\r\n", "", ""}},
        {"lone LF", Cell("a\nb"),
         {"<v>a\nb</v>\r\n", "\t\t<td x:str>a\nb</td>\r\n", "a b, ", "\"a\nb\";", "", "\t\t<td nowrap>a\nb</td>\r\n",
          "\t\t<td nowrap>a\nb</td>\r\n", "", ""}},
        {"quotes", Cell("say \"hi\""),
         {"<v>say &quot;hi&quot;</v>\r\n", "\t\t<td x:str>say &quot;hi&quot;</td>\r\n", "say \"hi\", ",
          "\"say \"\"hi\"\"\";", "", "\t\t<td nowrap>say &quot;hi&quot;</td>\r\n",
          "\t\t<td nowrap>say &quot;hi&quot;</td>\r\n", "", ""}},
        {"blanks", Cell(" x "),
         {"<v>x</v>\r\n", "\t\t<td x:str> x </td>\r\n", " x , ", " x ;", "", "\t\t<td nowrap> x </td>\r\n",
          "\t\t<td nowrap> x </td>\r\n", "", ""}},
        {"empty", Cell(""),
         {"<v />\r\n", "\t\t<td x:str></td>\r\n", ", ", ";", "", "\t\t<td nowrap></td>\r\n", "\t\t<td nowrap></td>\r\n",
          "", ""}},
        // a NUL goes nowhere, and what follows it is the value's start
        {"NUL",
         [](const IExportFormat& f, CTextSink& s, CExportOptions& o) {
             f.WriteCell(s, o, wxS("v"), wxString(wxUniChar(0)) + wxS("=1+1") + wxString(wxUniChar(0)));
         },
         {"<v>=1+1</v>\r\n", "\t\t<td x:str>=1+1</td>\r\n", "'=1+1, ", "'=1+1;", "", "\t\t<td nowrap>=1+1</td>\r\n",
          "\t\t<td nowrap>=1+1</td>\r\n", "", ""}},
    };
    for (const Case& c : cases)
        Check(c);
}

// On the caption row the HTML formats write "th"; the spreadsheet and the others do not change.
TEST(ExportFormat, HeaderRowCells)
{
    const Case cases[] = {
        {"caption", Cell("A&B"),
         {"<v>A&amp;B</v>\r\n", "\t\t<td x:str>A&amp;B</td>\r\n", "A&B, ", "A&B;", "", "\t\t<th nowrap>A&amp;B</th>\r\n",
          "\t\t<th nowrap>A&amp;B</th>\r\n", "", ""}},
        {"rich text",
         [](const IExportFormat& f, CTextSink& s, CExportOptions& o) {
             f.WriteRichTextCell(s, o, wxS("c"), wxS("<i>c</i>"), wxS("c"));
         },
         {"<c>c</c>\r\n", "\t\t<td x:str>c</td>\r\n", "c, ", "c;", "", "\t\t<th><i>c</i></th>\r\n",
          "\t\t<th><i>c</i></th>\r\n", "", ""}},
    };
    for (const Case& c : cases)
        Check(c, true);
}

// Markup the program made passes into the HTML formats as it is and is a plain value elsewhere;
// a rich comment is its HTML (wrapping) in the HTML pages and its plain text elsewhere.
TEST(ExportFormat, MarkupAndRichTextCells)
{
    const Case cases[] = {
        {"markup",
         [](const IExportFormat& f, CTextSink& s, CExportOptions& o) {
             f.WriteMarkupCell(s, o, wxS("m"), wxS("<a href=\"x\">a;b</a>"));
         },
         {"<m>&lt;a href=&quot;x&quot;&gt;a;b&lt;/a&gt;</m>\r\n", "\t\t<td x:str><a href=\"x\">a;b</a></td>\r\n",
          "<a href=\"x\">a;b</a>, ", "\"<a href=\"\"x\"\">a;b</a>\";", "", "\t\t<td nowrap><a href=\"x\">a;b</a></td>\r\n",
          "\t\t<td nowrap><a href=\"x\">a;b</a></td>\r\n", "", ""}},
        {"rich text",
         [](const IExportFormat& f, CTextSink& s, CExportOptions& o) {
             f.WriteRichTextCell(s, o, wxS("c"), wxS("<b>x</b> &amp; y"), wxS("x & y; z"));
         },
         {"<c>x &amp; y; z</c>\r\n", "\t\t<td x:str>x &amp; y; z</td>\r\n", "x & y; z, ", "\"x & y; z\";", "",
          "\t\t<td><b>x</b> &amp; y</td>\r\n", "\t\t<td><b>x</b> &amp; y</td>\r\n", "", ""}},
        {"rich text with a NUL",
         [](const IExportFormat& f, CTextSink& s, CExportOptions& o) {
             const wxString nul(wxUniChar(0));
             f.WriteRichTextCell(s, o, wxS("c"), wxS("<b>x</b>") + nul + wxS("y"), wxS("x") + nul + wxS("y"));
         },
         {"<c>xy</c>\r\n", "\t\t<td x:str>xy</td>\r\n", "xy, ", "xy;", "", "\t\t<td><b>x</b>y</td>\r\n",
          "\t\t<td><b>x</b>y</td>\r\n", "", ""}},
    };
    for (const Case& c : cases)
        Check(c);
}

// Only the spreadsheet types its cells: "x:num" for a typed number, "x:str" otherwise.
TEST(ExportFormat, NumberCells)
{
    const auto number = [](bool typed) {
        return [typed](const IExportFormat& f, CTextSink& s, CExportOptions& o) {
            f.WriteNumberCell(s, o, wxS("n"), wxS("12.50"), typed);
        };
    };
    const Case cases[] = {
        {"typed", number(true),
         {"<n>12.50</n>\r\n", "\t\t<td x:num>12.50</td>\r\n", "12.50, ", "12.50;", "", "\t\t<td nowrap>12.50</td>\r\n",
          "\t\t<td nowrap>12.50</td>\r\n", "", ""}},
        {"as text", number(false),
         {"<n>12.50</n>\r\n", "\t\t<td x:str>12.50</td>\r\n", "12.50, ", "12.50;", "", "\t\t<td nowrap>12.50</td>\r\n",
          "\t\t<td nowrap>12.50</td>\r\n", "", ""}},
    };
    for (const Case& c : cases)
        Check(c);
}

// A row of two cells, framed; XML opens and closes its element one level deeper.
TEST(ExportFormat, RowFraming)
{
    const Case row = {"row",
                      [](const IExportFormat& f, CTextSink& s, CExportOptions& o) {
                          o.depth = 1;
                          f.WriteRowStart(s, o);
                          EXPECT_EQ(o.depth, f.GetId() == ExportFormat::Xml ? 2 : 1);
                          f.WriteCell(s, o, wxS("a"), wxS("1"));
                          f.WriteCell(s, o, wxS("b"), wxS("2"));
                          f.WriteRowEnd(s, o);
                          EXPECT_EQ(o.depth, 1);
                      },
                      {"\t<ITEM>\r\n\t\t<a>1</a>\r\n\t\t<b>2</b>\r\n\t</ITEM>\r\n",
                       "\t<tr>\r\n\t\t<td x:str>1</td>\r\n\t\t<td x:str>2</td>\r\n\t</tr>\r\n", "1, 2, \r\n", "1;2;\r\n",
                       "\r\n", "\t<tr>\r\n\t\t<td nowrap>1</td>\r\n\t\t<td nowrap>2</td>\r\n\t</tr>\r\n",
                       "\t<tr>\r\n\t\t<td nowrap>1</td>\r\n\t\t<td nowrap>2</td>\r\n\t</tr>\r\n", "\r\n", ""}};
    Check(row);
}

// The file around the rows: XML's root element, the HTML pages' head and table; the others none.
TEST(ExportFormat, FileFraming)
{
    const auto framed = [](ExportFormat id, const char* title) {
        CExportOptions o = Options(id);
        CStringSink start, end;
        GetExportFormat(id).WriteFileStart(start, o, U8(title));
        GetExportFormat(id).WriteFileEnd(end, o);
        EXPECT_EQ(o.depth, 0);
        return std::make_pair(start.TakeBytes(), end.TakeBytes());
    };
    for (const ExportFormat id : {ExportFormat::Text, ExportFormat::Csv, ExportFormat::Rtf, ExportFormat::Sql,
                                  ExportFormat::Unknown}) {
        const auto [start, end] = framed(id, "T");
        EXPECT_EQ(start + end, "") << static_cast<int>(id);
    }
    const auto [xmlStart, xmlEnd] = framed(ExportFormat::Xml, "T");
    EXPECT_EQ(xmlEnd, "</Collection>\r\n");
    EXPECT_TRUE(xmlStart.ends_with("<Collection>\r\n"));
    EXPECT_TRUE(xmlStart.starts_with("<?xml"));

    // the collection's title is a plain value in the HTML page
    for (const ExportFormat id : {ExportFormat::Html, ExportFormat::HtmlWithPictures}) {
        const auto [start, end] = framed(id, "Coins <old> & \"new\"");
        EXPECT_TRUE(start.starts_with("<html>\r\n"));
        EXPECT_NE(start.find("\t<title>Coins &lt;old&gt; &amp; &quot;new&quot;</title>\r\n"), std::string::npos);
        EXPECT_NE(start.find("<h1>Coins &lt;old&gt; &amp; &quot;new&quot;</h1>\r\n"), std::string::npos);
        EXPECT_TRUE(start.ends_with("<table cellspacing=1>\r\n"));
        EXPECT_TRUE(end.starts_with("</table>\r\n"));
        EXPECT_TRUE(end.ends_with("Vandrel</a>.</center>\r\n</body>\r\n</html>\r\n"));
    }
    const auto [sheetStart, sheetEnd] = framed(ExportFormat::SpreadsheetHtml, "T");
    EXPECT_NE(sheetStart.find("xmlns:x=\"urn:schemas-microsoft-com:office:excel\""), std::string::npos);
    EXPECT_EQ(sheetEnd, "</table>\r\n</div>\r\n</body>\r\n</html>\r\n");
}
