// Books and posters: their records, the printed-matter columns, views, groupings, item XML and
// the rows of every export.
#include "kinds/Book.h"
#include "kinds/Poster.h"
#include "model/ColumnIds.h"
#include "model/HtmlTemplate.h"
#include "tests/kinds/KindTestSupport.h"
#include "tests/kinds/TestKind.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using namespace vr;
using namespace vrtest;

namespace {

// The printed-matter level: the byte 1, author, publisher, illustrator, printer, language, the
// signature flag and the ISBN.
Bytes PrintedLevel(int32_t signature = 1)
{
    // The strings are in stored order, with the publisher straight after the author and the flag
    // before the ISBN. The exports use another order, so don't reorder this to match them. The
    // values are the ones FillPrinted sets and ExpectPrinted checks, and all three must change
    // together.
    return Concat({{1}, Str("Tolkien"), Str("Allen"), Str("Baynes"), Str("Clays"), Str("English"), Int(signature),
                   Str("978-0")});
}

// Takes the shared base class, so one helper serves books and posters. Each text differs from the
// others, so two fields swapped in a record or an export show up as a mismatch.
void FillPrinted(CPrintedCollectible& item)
{
    item.SetAuthor(wxS("Tolkien"));
    item.SetPublisher(wxS("Allen"));
    item.SetIllustrator(wxS("Baynes"));
    item.SetPrinter(wxS("Clays"));
    item.SetLanguage(wxS("English"));
    item.SetAuthorSignature(1);
    item.SetISBN(wxS("978-0"));
}

// Counterpart of FillPrinted for items read back from bytes. It uses EXPECT rather than ASSERT, so
// one run reports each field that differs.
void ExpectPrinted(const CPrintedCollectible& item)
{
    EXPECT_EQ(item.GetAuthor(), wxS("Tolkien"));
    EXPECT_EQ(item.GetPublisher(), wxS("Allen"));
    EXPECT_EQ(item.GetIllustrator(), wxS("Baynes"));
    EXPECT_EQ(item.GetPrinter(), wxS("Clays"));
    EXPECT_EQ(item.GetLanguage(), wxS("English"));
    EXPECT_EQ(item.HasAuthorSignature(), 1);
    EXPECT_EQ(item.GetISBN(), wxS("978-0"));
}

} // namespace

// --- records

TEST(PrintedKinds, BookRecord)
{
    CBook book;
    FillBase(book);
    FillPrinted(book);
    // A book's own byte 1 comes last, after the base record and the printed-matter level. A poster
    // puts its byte before that level instead.
    const Bytes expected = Concat({BaseRecord(), PrintedLevel(), {1}});
    EXPECT_EQ(Hex(Stored(book)), Hex(expected));

    // Reads the hand-built bytes, not the output of the first book, so an error made alike in
    // writing and reading can't cancel itself out. AtEnd then shows that the trailing book byte
    // was consumed too.
    CBook back;
    CArchive in(expected);
    ASSERT_TRUE(back.Serialize(in));
    EXPECT_TRUE(in.AtEnd());
    ExpectPrinted(back);
    EXPECT_EQ(back.GetIndex(), 42u);
}

TEST(PrintedKinds, BookRecordVersionsThatFail)
{
    // Each record is well formed except for one byte, so only that byte can make the load fail.
    // The second case still carries its seven fields and the closing 1 for this reason.
    const struct
    {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"book byte 2", Concat({BaseRecord(), PrintedLevel(), {2}})},
        {"printed-matter byte 2", Concat({BaseRecord(), {2}, Str(""), Str(""), Str(""), Str(""), Str(""), Int(0),
                                          Str(""), {1}})},
    };
    for (const auto& c : cases) {
        CBook book;
        CArchive in(c.bytes);
        EXPECT_FALSE(book.Serialize(in)) << c.what;
    }
}

TEST(PrintedKinds, PosterRecordKeepsItsPrintedFieldsOnlyWhenItHasThem)
{
    // With no printed field set, the poster writes its byte 1 and stops, so the record is just one
    // byte longer than the base record.
    CPoster plain;
    FillBase(plain);
    EXPECT_EQ(Hex(Stored(plain)), Hex(Concat({BaseRecord(), {1}})));

    CPoster printed;
    FillBase(printed);
    FillPrinted(printed);
    // The poster's 2 announces that the printed-matter level follows, and that level opens with
    // its own byte 1. After the base record the bytes therefore run 2, 1, then the author.
    const Bytes expected = Concat({BaseRecord(), {2}, PrintedLevel()});
    EXPECT_EQ(Hex(Stored(printed)), Hex(expected));

    // each field alone is enough, the signature flag too
    const std::vector<std::function<void(CPrintedCollectible&)>> single = {
        [](CPrintedCollectible& p) { p.SetAuthor(wxS("a")); },
        [](CPrintedCollectible& p) { p.SetPublisher(wxS("a")); },
        [](CPrintedCollectible& p) { p.SetIllustrator(wxS("a")); },
        [](CPrintedCollectible& p) { p.SetPrinter(wxS("a")); },
        [](CPrintedCollectible& p) { p.SetLanguage(wxS("a")); },
        [](CPrintedCollectible& p) { p.SetISBN(wxS("a")); },
        [](CPrintedCollectible& p) { p.SetAuthorSignature(1); },
    };
    // A failure prints the position in the list: 0 is the author, 5 the ISBN and 6 the signature
    // flag.
    for (size_t i = 0; i < single.size(); ++i) {
        CPoster poster;
        FillBase(poster);
        single[i](poster);
        const Bytes bytes = Stored(poster);
        // Must stay an ASSERT: the next line indexes the byte just past the base record, which
        // exists only if the poster wrote something after it.
        ASSERT_GT(bytes.size(), BaseRecord().size()) << i;
        EXPECT_EQ(bytes[BaseRecord().size()], 2) << i;
    }
}

TEST(PrintedKinds, PosterReadsBothVersions)
{
    // The byte 1 means no printed-matter level follows, so the author stays empty while the
    // storage still arrives from the base record.
    CPoster plain;
    CArchive first(Concat({BaseRecord(), {1}}));
    ASSERT_TRUE(plain.Serialize(first));
    EXPECT_TRUE(first.AtEnd());
    EXPECT_EQ(plain.GetAuthor(), wxS(""));
    EXPECT_EQ(plain.GetStorage(), wxS("Box"));

    CPoster printed;
    CArchive second(Concat({BaseRecord(), {2}, PrintedLevel()}));
    ASSERT_TRUE(printed.Serialize(second));
    EXPECT_TRUE(second.AtEnd());
    ExpectPrinted(printed);

    // The bytes 3 and 0 lie just outside the accepted 1 and 2. In the third record the poster's
    // byte 2 is valid, but the level after it starts with 2 instead of 1, so the failure has to
    // come up from the nested level.
    for (const Bytes& bad : {Concat({BaseRecord(), {3}}), Concat({BaseRecord(), {0}}),
                             Concat({BaseRecord(), {2}, {2}, Str("x")})}) {
        CPoster poster;
        CArchive in(bad);
        EXPECT_FALSE(poster.Serialize(in));
    }
}

TEST(PrintedKinds, PosterAuthorSurvivesSaveAndLoad)
{
    // Sets only two of the printed fields, so the level is written with the others empty, and the
    // reader must still find the ISBN at its end.
    CPoster poster;
    poster.SetTitleText(wxS("Metropolis"));
    poster.SetAuthor(wxS("Schulz-Neudamm"));
    poster.SetISBN(wxS("none"));
    CArchive out;
    ASSERT_TRUE(poster.Serialize(out));
    CArchive in(out.Bytes());
    CPoster back;
    ASSERT_TRUE(back.Serialize(in));
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(back.GetTitle(), wxS("Metropolis"));
    EXPECT_EQ(back.GetAuthor(), wxS("Schulz-Neudamm"));
    EXPECT_EQ(back.GetISBN(), wxS("none"));
    wxString cell;
    EXPECT_TRUE(back.GetColumnText(kColumnAuthor, cell));
    EXPECT_EQ(cell, wxS("Schulz-Neudamm"));
}

// --- list, views and groupings

TEST(PrintedKinds, Columns)
{
    CBook book;
    const unsigned columns[] = {kColumnAuthor, kColumnIllustrator, kColumnLanguage, kColumnPrinter,
                                kColumnPublisher};
    // The text is built from the column's number, so each column gets its own value, such as
    // v32848 for the author.
    for (unsigned column : columns) {
        EXPECT_TRUE(book.SetColumnText(column, wxString::Format(wxS("v%u"), column)));
        wxString cell;
        EXPECT_TRUE(book.GetColumnText(column, cell));
        EXPECT_EQ(cell, wxString::Format(wxS("v%u"), column));
    }
    // Checked after the loop, when the four later columns have been written: the author was set
    // first and must not have been overwritten. The literals also pin the column numbers 32848 and
    // 32861.
    EXPECT_EQ(book.GetAuthor(), wxS("v32848"));
    EXPECT_EQ(book.GetPublisher(), wxS("v32861"));
    // Empty text makes the call return false, yet the field is still cleared: the language held
    // its text from the loop and is empty afterwards. False here doesn't mean that nothing
    // changed.
    EXPECT_FALSE(book.SetColumnText(kColumnLanguage, wxString()));
    EXPECT_EQ(book.GetLanguage(), wxS(""));

    CBook other;
    other.SetAuthor(wxS("V32848"));
    // The last argument turns on case matching. The two authors are v32848 and V32848, equal
    // without it and different with it.
    EXPECT_EQ(book.CompareColumn(other, kColumnAuthor, false), 0);
    EXPECT_NE(book.CompareColumn(other, kColumnAuthor, true), 0);
    // the base's columns still answer
    book.SetStorage(wxS("Shelf"));
    wxString cell;
    EXPECT_TRUE(book.GetColumnText(kColumnStorage, cell));
    EXPECT_EQ(cell, wxS("Shelf"));
}

TEST(PrintedKinds, Groupings)
{
    CBook book;
    CPoster poster;
    // The casts give both list entries one pointer type; a braced list of a CBook* and a CPoster*
    // would not compile here.
    for (CPrintedCollectible* item : {static_cast<CPrintedCollectible*>(&book), static_cast<CPrintedCollectible*>(&poster)}) {
        FillPrinted(*item);
        item->SetStorage(wxS("Shelf 2"));
        item->SetDonator(wxS("Ann"));
        item->SetYear(1937);
        EXPECT_EQ(item->GetGroupingText(kNodeByAuthor), wxS("Tolkien"));
        EXPECT_EQ(item->GetGroupingText(kNodeByIllustrator), wxS("Baynes"));
        EXPECT_EQ(item->GetGroupingText(kNodeByLanguage), wxS("English"));
        EXPECT_EQ(item->GetGroupingText(kNodeByPrinter), wxS("Clays"));
        EXPECT_EQ(item->GetGroupingText(kNodeByPublisher), wxS("Allen"));
        // storage, donator, year and century as any collectible answers them
        EXPECT_EQ(item->GetGroupingText(11), wxS("Shelf 2"));
        EXPECT_EQ(item->GetGroupingText(14), wxS("Ann"));
        EXPECT_EQ(item->GetGroupingText(6), wxS("1937"));
        // The year 1937 lies in the twentieth century, which is grouped under its Roman numeral.
        EXPECT_EQ(item->GetGroupingText(10), wxS("XX"));
    }
}

TEST(PrintedKinds, SearchPairsAndSummary)
{
    CBook book;
    book.SetISBN(wxS("978-3-16-148410-0"));
    // The search matches part of a field: these digits sit between two hyphens of the ISBN.
    EXPECT_TRUE(book.ContainsText(wxS("148410"), true));
    book.SetPrinter(wxS("Clays Ltd"));
    EXPECT_TRUE(book.ContainsText(wxS("clays"), false));
    EXPECT_FALSE(book.ContainsText(wxS("clays"), true));

    CStringArray names, values;
    book.GetPropertyPairs(names, values, false);
    // Names and values are parallel arrays, so the position of a name is also the index of its
    // value. The flag is listed as No even though it was never set, whereas the empty author gives
    // no pair at all.
    const auto at = std::find(names.begin(), names.end(), wxS("with author signature?"));
    ASSERT_NE(at, names.end());
    EXPECT_EQ(values[static_cast<size_t>(at - names.begin())], wxS("No"));
    EXPECT_NE(std::find(names.begin(), names.end(), wxS("ISBN")), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), wxS("Author")), names.end());

    book.SetPublisher(wxS("Allen"));
    CStringArray lines;
    book.GetSummaryLines(lines, 3);
    ASSERT_EQ(lines.size(), 3u);
    // The publisher precedes the printer although the printer was set first, so the order is the
    // summary's own.
    EXPECT_EQ(lines[1], wxS("Publisher: Allen"));
    EXPECT_EQ(lines[2], wxS("Printer: Clays Ltd"));
}

TEST(PrintedKinds, TemplateTags)
{
    CPoster poster;
    FillPrinted(poster);
    CHtmlTemplate view(wxS("[author]|[illustrator]|[isbn]|[language]|[printer]|[publisher]|[authorsignature]|[index]"),
                       CHtmlTemplate::ModeRaw);
    poster.ReplaceTags(view, false);
    // The flag 1 is shown as Yes. The index is 1, not 42, because this poster is not given the
    // FillBase values.
    EXPECT_EQ(view.GetText(), wxS("Tolkien|Baynes|978-0|English|Clays|Allen|Yes|1"));
}

TEST(PrintedKinds, ReadsItsElements)
{
    CPoster poster;
    // Element names are matched whatever their case, hence the mixed spellings. The object
    // returned by Item lives until the end of the statement, so the pointer from get() is valid
    // during the call but must not be kept.
    poster.ReadXmlItem(Item({{"AUTHORSIGNATURE", "yes"},
                             {"Author", "Mucha"},
                             {"isbn", "none"},
                             {"LANGUAGE", "French"},
                             {"printer", "Champenois"},
                             {"publisher", "Bernhardt"},
                             {"illustrator", "Mucha"},
                             {"Storage", "Tube"}})
                           .get());
    EXPECT_EQ(poster.HasAuthorSignature(), 1);
    EXPECT_EQ(poster.GetAuthor(), wxS("Mucha"));
    EXPECT_EQ(poster.GetISBN(), wxS("none"));
    EXPECT_EQ(poster.GetLanguage(), wxS("French"));
    EXPECT_EQ(poster.GetPrinter(), wxS("Champenois"));
    EXPECT_EQ(poster.GetPublisher(), wxS("Bernhardt"));
    EXPECT_EQ(poster.GetIllustrator(), wxS("Mucha"));
    EXPECT_EQ(poster.GetStorage(), wxS("Tube"));
    // A second read on the same poster shows that "no" resets a flag that is already 1, rather
    // than being skipped.
    poster.ReadXmlItem(Item({{"authorsignature", "no"}}).get());
    EXPECT_EQ(poster.HasAuthorSignature(), 0);
}

// --- exports

TEST(PrintedKinds, RowsAndHeaders)
{
    TestKindCollection collection;
    collection.SetKind(kKindBook);
    CBook book;
    collection.Take(book);
    FillPrinted(book);
    const std::string xml = ExportItems(ExportFormat::Xml, {&book});
    for (const char* element : {"<author>Tolkien</author>", "<illustrator>Baynes</illustrator>", "<isbn>978-0</isbn>",
                                "<language>English</language>", "<printer>Clays</printer>",
                                "<publisher>Allen</publisher>", "<authorsignature>Yes</authorsignature>"})
        EXPECT_NE(xml.find(element), std::string::npos) << element;
    EXPECT_LT(xml.find("<author>"), xml.find("<authorsignature>"));

    CPoster poster;
    collection.Take(poster);
    for (CCollectible* item : {static_cast<CCollectible*>(&book), static_cast<CCollectible*>(&poster)}) {
        // Two items give three rows, the header and one for each item, and all must have the same
        // number of cells. The book is filled and the poster is not, so empty fields must still
        // produce their cells.
        const std::vector<size_t> widths = CellsPerRow(ExportItems(ExportFormat::SpreadsheetHtml, {item, item}));
        ASSERT_EQ(widths.size(), 3u);
        EXPECT_EQ(widths[0], widths[1]);
        EXPECT_EQ(widths[0], widths[2]);
        const std::string html = ExportItems(ExportFormat::Html, {item, item});
        EXPECT_EQ(CountOf(html, "<th"), CountOf(html, "<td") / 2);
        // The closing row tag right after AuthorSignature pins it as the last column.
        EXPECT_NE(html.find("<th nowrap>Publisher</th>\r\n\t\t<th nowrap>AuthorSignature</th>\r\n\t</tr>"),
                  std::string::npos);
    }
    // An unset flag is exported as No, and the last cell also ends with a semicolon before the
    // line break.
    EXPECT_NE(ExportItems(ExportFormat::Csv, {&poster}).find("No;\r\n"), std::string::npos);
    EXPECT_EQ(ExportItems(ExportFormat::Text, {&poster}).find("Author"), std::string::npos);
}

TEST(PrintedKinds, StructureDescriptors)
{
    CExportOptions options;
    options.format = ExportFormat::Xml;
    // Without indenting and line breaks the descriptors run together, so the expected text below
    // can be one unbroken string.
    options.indent = false;
    options.oneTagPerLine = false;
    CStringSink sink;
    int counter = 0;
    CBook book;
    book.WriteStructure(sink, options, counter);
    const std::string text = sink.Bytes();
    // Position 0 means that the printed-matter descriptors open the output, ahead of anything else
    // the book writes.
    EXPECT_EQ(text.find("<F><Tag>author</Tag><Type>string</Type><Title>Author</Title></F>"
                        "<F><Tag>illustrator</Tag><Type>string</Type><Title>Illustrator</Title></F>"
                        "<F><Tag>isbn</Tag><Type>string</Type><Title>ISBN</Title></F>"),
              0u);
    EXPECT_NE(text.find("<Tag>authorsignature</Tag><Type>boolean</Type><Title>with author signature?</Title>"),
              std::string::npos);
}

TEST(PrintedKinds, SqlTablesAndRowsNameTheSameColumns)
{
    TestKindCollection collection;
    // Turned off before the exports so that the currency column drops out, which the count of zero
    // below verifies.
    collection.hasCurrencies = false;
    CBook book;
    collection.Take(book);
    FillBase(book);
    FillPrinted(book);
    CPoster poster;
    collection.Take(poster);
    FillBase(poster);
    // The single and the double quotes must each come out with a backslash in front in the SQL
    // row. The remaining printed texts stay empty and are expected as NULL, while the flag is
    // written as the number 0.
    poster.SetAuthor(wxS("O'Neil \"Jr\""));
    const struct
    {
        CCollectible* item;
        const char* table;
        const char* prefix;
        const char* values;
    } cases[] = {
        {&book, "vr_books", "BS_", "\"Tolkien\",\"Baynes\",\"978-0\",\"English\",\"Clays\",\"Allen\",1,42,"},
        {&poster, "vr_posters", "PS_", "\"O\\'Neil \\\"Jr\\\"\",NULL,NULL,NULL,NULL,NULL,0,42,"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const std::string sql = ExportItems(ExportFormat::Sql, {c.item});
        std::vector<std::string> table = CreateColumns(sql, c.table);
        ASSERT_FALSE(table.empty());
        EXPECT_EQ(table.front(), std::string(c.prefix) + "ID");
        // The table starts with an ID column that the INSERT does not name, so it is removed
        // before the two column lists are compared.
        table.erase(table.begin());
        const std::vector<std::string> printed = {"AUTHOR", "ILLUSTRATOR", "ISBN", "LANGUAGE", "PRINTER",
                                                  "PUBLISHER", "AUTHOR_SIGNATURE", "INDEX", "EXTERNALID", "COUNTRY",
                                                  "QUALITY"};
        for (size_t i = 0; i < printed.size(); ++i)
            EXPECT_EQ(table[i], c.prefix + printed[i]);
        EXPECT_EQ(std::count(table.begin(), table.end(), std::string(c.prefix) + "CURRENCY"), 0);
        const std::vector<InsertRow> rows = Inserts(sql, c.table);
        ASSERT_EQ(rows.size(), 1u);
        // Compares the whole lists, order included, so a column added to the table but not to the
        // rows fails here.
        EXPECT_EQ(rows[0].columns, table);
        // Position 0 ties the values to the leading columns checked above. The comma closing the
        // expected text makes sure the index is exactly 42 and not a longer number such as 420.
        EXPECT_EQ(rows[0].values.find(c.values), 0u) << rows[0].values;
        EXPECT_NE(sql.find("# Dumping data for table '" + std::string(c.table) + "'"), std::string::npos);
        EXPECT_NE(sql.find(") ENGINE=MyISAM"), std::string::npos);
    }
}
