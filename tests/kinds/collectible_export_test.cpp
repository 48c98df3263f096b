// The base's header and row in every export format, the SQL dump's shared pieces, the item
// document and its reader.
#include "base/TextSink.h"
#include "base/VersionInfo.h"
#include "base/XmlDom.h"
#include "base/XmlWriter.h"
#include "exchange/ItemExport.h"
#include "exchange/ItemRow.h"
#include "model/SqlDump.h"
#include "model/SubmitRecord.h"
#include "tests/common/TestUtil.h"
#include "tests/kinds/RecordBytes.h"
#include "tests/kinds/TestKind.h"

#include <gtest/gtest.h>

#include <zlib.h>

using namespace vr;
using namespace vrtest;

namespace {

// An item with a value in every field, none of them holding a separator of the formats.
void Fill(TestKind& item)
{
    item.SetTitleText(wxS("Dollar"));
    item.SetIndex(7);
    item.SetQuality(wxS("VF"));
    item.SetCountry(wxS("Peru"));
    item.SetCurrency(wxS("Sol"));
    item.SetCatalogPrice(12.5f);
    item.SetPrice(3.0f);
    item.SetYear(1999);
    item.GetCommentsRef().SetText(wxS("Nice"));
    item.SetExternalIndex(wxS("K7"));
    // Months count from 0, so this is 31 January 2020, the date the SQL test expects as
    // "2020-01-31". The income date below is 4 March 2021 by the same rule.
    item.GetCreated() = CItemDate(2020, 0, 31);
    item.SetDuplicates(2);
    item.GetIncomeDate() = CItemDate(2021, 2, 4);
    item.SetStorage(wxS("Box"));
    item.SetDonator(wxS("Ann"));
    item.SetBuyComments(wxS("cash"));
    item.SetBarcode(wxS("0123"));
    // SetField and SetFieldShown count from 0 while the export captions start at CustomField1, so
    // field i gets "cf" with i + 1 and its text carries the number of its caption.
    for (int i = 0; i < kCustomFieldCount; ++i)
        item.SetField(i, wxString::Format(wxS("cf%d"), i + 1));
    item.SetMaker(wxS("Mint"));
    item.SetWeight(7.25f);
    item.GetStatus().SetStatusName(wxS("Loaned"));
    item.GetStatus().SetContact(wxS("Bob"));
    item.GetLinks().Add(CWebLink(wxS("https://example.org/"), wxS("Shop"), wxS("Shops")));
    // A title without picture data is enough for the item to have an image, which makes the XML
    // export write an Images element.
    CItemImage picture;
    picture.SetTitle(wxS("Face"));
    item.GetImages().Add(picture);
}

// The number of cells of each table row.
std::vector<size_t> CellsPerRow(const std::string& html)
{
    // The search stands on the opening tag while the row is cut out and then moves to the closing
    // tag, so the next round finds the next row. If a closing tag is missing, end is npos: the row
    // runs to the end of the text and the next search, starting at npos, ends the loop.
    std::vector<size_t> rows;
    size_t at = 0;
    while ((at = html.find("\t<tr>", at)) != std::string::npos) {
        const size_t end = html.find("\t</tr>", at);
        const std::string row = html.substr(at, end - at);
        // Header cells and data cells are added together so that a header row can be compared with
        // an item row. The tags are matched without their closing bracket, which lets cells with
        // attributes such as nowrap count too.
        rows.push_back(CountOf(row, "\t\t<td") + CountOf(row, "\t\t<th"));
        at = end;
    }
    return rows;
}

// The number of cells of each line of a text or CSV export.
std::vector<size_t> CellsPerLine(const std::string& text, const std::string& separator)
{
    std::vector<size_t> lines;
    size_t at = 0, end;
    while ((end = text.find("\r\n", at)) != std::string::npos) {
        // Separators are counted, not cells: "a;b;c" gives 2. That is enough to compare two lines,
        // but a separator inside a value would count as well, which is why Fill keeps them out of
        // its texts. Text after the last line break is ignored.
        lines.push_back(CountOf(text.substr(at, end - at), separator));
        at = end + 2;
    }
    return lines;
}

// The names of the children of each "ITEM" of an XML export.
std::vector<std::vector<wxString>> ItemElements(const std::string& xml)
{
    // The export is a run of item elements, and an XML document needs exactly one root, so they
    // are wrapped in one before parsing.
    const std::string document = "<Collection>" + xml + "</Collection>";
    CXmlDocument parsed;
    std::vector<std::vector<wxString>> items;
    // Text that does not parse gives an empty list, which the caller's check for two items turns
    // into a failure.
    if (!parsed.Load(document))
        return items;
    for (const CXmlNode* item = parsed.GetRoot()->GetChildren(); item; item = item->GetNext()) {
        items.emplace_back();
        for (const CXmlNode* child = item->GetChildren(); child; child = child->GetNext())
            items.back().push_back(child->GetName());
    }
    return items;
}

} // namespace

// Each setup changes what the collection shows, and header and rows must then drop or keep the
// same columns. A full and an empty item are exported together because an empty value still has to
// write its cell: a skipped one would move the values after it under the wrong captions.
TEST(CollectibleExport, HeaderAndRowsHaveTheSameCells)
{
    const struct
    {
        const char* what;
        std::function<void(TestKindCollection&)> setup;
    } collections[] = {
        {"every field", [](TestKindCollection&) {}},
        {"no prices, custom fields partly shown",
         [](TestKindCollection& c) {
             c.prices = false;
             // Fields count from 0, so 1 and 4 hide the second and the fifth.
             c.rootFields.SetFieldShown(1, false);
             c.rootFields.SetFieldShown(4, false);
         }},
        {"custom kind without quality and year",
         [](TestKindCollection& c) {
             c.SetKind(kKindCustom);
             c.hasQuality = false;
             c.hasYear = false;
         }},
        {"custom fields switched off", [](TestKindCollection& c) { c.rootFields.SetMasterFlag(false); }},
    };
    for (const auto& c : collections) {
        SCOPED_TRACE(c.what);
        TestKindCollection collection;
        c.setup(collection);
        TestKind full, empty;
        collection.Take(full);
        collection.Take(empty);
        Fill(full);
        // A new item has today as its income date, so without this the item would not be empty in
        // that column.
        empty.GetIncomeDate().Clear();
        for (ExportFormat format : {ExportFormat::SpreadsheetHtml, ExportFormat::Html, ExportFormat::HtmlWithPictures}) {
            const std::vector<size_t> rows = CellsPerRow(ExportItems(format, {&full, &empty}));
            // The header, the full item and the empty one. The size is asserted, not just
            // expected, since the lines below would read past the end of a shorter vector.
            ASSERT_EQ(rows.size(), 3u) << int(format);
            EXPECT_EQ(rows[0], rows[1]) << int(format);
            EXPECT_EQ(rows[0], rows[2]) << int(format);
        }
        // This export has one line for each item and no header line, so the two items are compared
        // with each other.
        const std::vector<size_t> csv = CellsPerLine(ExportItems(ExportFormat::Csv, {&full, &empty}), ";");
        ASSERT_EQ(csv.size(), 2u);
        EXPECT_EQ(csv[0], csv[1]);
        const std::vector<size_t> text = CellsPerLine(ExportItems(ExportFormat::Text, {&full, &empty}), ", ");
        ASSERT_EQ(text.size(), 2u);
        EXPECT_EQ(text[0], text[1]);
        // XML with empty elements written: the same elements in each item, but for the lists
        // that write nothing when empty
        std::vector<std::vector<wxString>> items = ItemElements(ExportItems(ExportFormat::Xml, {&full, &empty}));
        ASSERT_EQ(items.size(), 2u);
        // The empty item writes neither list, so the names are taken out of the full item's
        // elements alone. The comparison keeps the order, so an element written in another place
        // fails as well.
        std::erase_if(items[0], [](const wxString& name) { return name == wxS("Links") || name == wxS("Images"); });
        EXPECT_EQ(items[0], items[1]);
    }
}

TEST(CollectibleExport, HeaderCaptionsFollowTheCollection)
{
    TestKindCollection collection;
    TestKind item;
    collection.Take(item);
    Fill(item);
    const std::string all = ExportItems(ExportFormat::Html, {&item});
    for (const char* caption : {"Quality", "Country", "Currency", "CatalogPrice", "Year", "Comments", "Index",
                                "ExternalIndex", "Created", "Duplicates", "Income", "Storage", "Donator", "Price",
                                "BuyComments", "Barcode", "CustomField1", "CustomField5", "Status", "Links",
                                "Maker", "Weight"})
        EXPECT_NE(all.find(std::string("<th nowrap>") + caption + "</th>"), std::string::npos) << caption;
    // the pictures have a column only where they are written
    EXPECT_EQ(all.find("<th nowrap>Images</th>"), std::string::npos);
    EXPECT_NE(ExportItems(ExportFormat::HtmlWithPictures, {&item}).find("<th nowrap>Images</th>"), std::string::npos);

    // The item is not taken into the collection again: the export reads the collection's settings
    // while it writes, so these changes show in the next export of the same item.
    collection.prices = false;
    collection.SetKind(kKindCustom);
    const std::string some = ExportItems(ExportFormat::Html, {&item});
    for (const char* caption : {"CatalogPrice", "Price", "BuyComments", "Country", "Currency"})
        EXPECT_EQ(some.find(std::string("<th nowrap>") + caption + "</th>"), std::string::npos) << caption;
    // and no such cells in the row
    EXPECT_EQ(some.find("<td nowrap>12.50</td>"), std::string::npos);
    EXPECT_EQ(some.find("<td nowrap>cash</td>"), std::string::npos);
    EXPECT_EQ(some.find("<td nowrap>Peru</td>"), std::string::npos);
}

TEST(CollectibleExport, IncludeFlagsLeaveOutHeaderAndCells)
{
    TestKindCollection collection;
    TestKind item;
    collection.Take(item);
    Fill(item);
    CExportOptions options;
    options.format = ExportFormat::Csv;
    CStringSink sink;
    vr::WriteItemExportRow(item, sink, options);
    // Kept as a string of its own, because the sink is cleared and written again before the two
    // exports are compared.
    const std::string all = sink.Bytes();
    EXPECT_NE(all.find(";0123;"), std::string::npos);
    options.SetIncluded(ExportInclude::Barcode, false);
    options.SetIncluded(ExportInclude::Storage, false);
    sink.Clear();
    vr::WriteItemExportRow(item, sink, options);
    EXPECT_EQ(sink.Bytes().find("0123"), std::string::npos);
    EXPECT_EQ(sink.Bytes().find("Box"), std::string::npos);
    // An excluded cell takes its separator along, so two flags remove two semicolons. Cells that
    // were merely emptied would leave the count unchanged.
    EXPECT_EQ(CountOf(all, ";") - CountOf(sink.Bytes(), ";"), 2u);
    // without the full field set: the cells up to the comments, then the links
    options.fullFieldSet = false;
    options.format = ExportFormat::Html;
    sink.Clear();
    vr::WriteItemExportRow(item, sink, options);
    // quality, country, currency, value, year, comments, links, and the kind's maker and weight
    EXPECT_EQ(CountOf(sink.Bytes(), "\t\t<td"), 9u);
}

// The root's custom fields: those the settings show, each under its include flag, whatever the
// master flag says.
TEST(CollectibleExport, CustomFieldCellsOfShownFields)
{
    TestKindCollection collection;
    TestKind item;
    collection.Take(item);
    // Field 2 ("c") is hidden by the settings and field 3 ("d") by its include flag, which leaves
    // a, b;c and e. The second value holds the separator, so it must appear in quotes.
    const char* values[] = {"a", "b;c", "c", "d", "e"};
    for (int i = 0; i < kCustomFieldCount; ++i)
        item.SetField(i, wxString::FromUTF8(values[i]));
    collection.rootFields.SetFieldShown(2, false);
    collection.rootFields.SetMasterFlag(false);
    CExportOptions options(wxS("out.csv"));
    options.SetIncluded(ExportInclude::CustomField4, false);
    CStringSink sink;
    vr::WriteItemExportRow(item, sink, options);
    EXPECT_NE(sink.Bytes().find(";a;\"b;c\";e;"), std::string::npos) << sink.Bytes();
}

TEST(CollectibleExport, ValuesAreEscapedOnceWhereTheyEnter)
{
    TestKindCollection collection;
    TestKind item;
    collection.Take(item);
    item.SetStorage(wxS("a<b>&c"));
    item.GetCommentsRef().SetText(wxS("x < y"));
    // The whole cell is compared, so escaping twice is caught too: a second pass would escape the
    // ampersands the first one wrote.
    const std::string html = ExportItems(ExportFormat::Html, {&item});
    EXPECT_NE(html.find("<td nowrap>a&lt;b&gt;&amp;c</td>"), std::string::npos);
    EXPECT_EQ(html.find("a<b>"), std::string::npos);
    EXPECT_NE(html.find("x &lt; y"), std::string::npos);
    item.SetStorage(wxS("semi;colon \"q\""));
    // The semicolon puts the value in quotes, and the quotes inside it are doubled so that a
    // reader does not take the first of them for the end of the value.
    const std::string csv = ExportItems(ExportFormat::Csv, {&item});
    EXPECT_NE(csv.find(";\"semi;colon \"\"q\"\"\";"), std::string::npos);
}

TEST(CollectibleExport, SqlDumpHeaderAndPictures)
{
    TestKindCollection collection;
    // A # comment ends with its line. Written unchanged, this title would put DROP TABLE x; on a
    // line of its own, as a statement to run. The line break's two characters become two spaces,
    // as the expected text below shows.
    collection.title = wxS("Mine\r\nDROP TABLE x;");
    TestKind& plain = collection.Add(0, wxS("plain"));
    CExportOptions options;
    options.format = ExportFormat::Sql;
    CStringSink sink;
    // The check below uses rfind from position 0, which can match at the very start only, so a
    // result of 0 means that the dump begins with the whole expected text.
    vr::WriteItemExportHeader(plain, sink, options);
    // a line break in the title stays inside the comment
    EXPECT_EQ(sink.Bytes().rfind("# Vandrel " + Utf8(CVersionInfo::Program().GetProductVersion()) +
                                     "\r\n#\r\n# Collection: Mine  DROP TABLE x;\r\n#\r\n\r\n\r\nSET NAMES utf8mb4;\r\n\r\n",
                                 0),
              0u);

    // no picture in the collection: no pictures table, no picture rows
    vr::WriteItemExportRow(plain, sink, options);
    // The sink was not cleared after the header, so this covers the header and the row together.
    EXPECT_EQ(sink.Bytes().find("vr_images"), std::string::npos);

    TestKind& pictured = collection.Add(1, wxS("pictured"));
    pictured.SetIndex(5);
    CItemImage picture;
    picture.SetTitle(wxS("It's"));
    // In hexadecimal 10 is 0a, 255 is ff and 34 is 22, so the row must hold 0x0aff22; the first
    // byte shows that a leading zero is kept.
    picture.SetData({10, 255, 34}, kPicturePng);
    pictured.GetImages().Add(picture);
    sink.Clear();
    vr::WriteItemExportHeader(pictured, sink, options);
    EXPECT_NE(sink.Bytes().find("CREATE TABLE `vr_images`"), std::string::npos);
    sink.Clear();
    vr::WriteItemExportRow(pictured, sink, options);
    const std::string rows = sink.Bytes();
    const size_t image = rows.find("INSERT INTO `vr_images`");
    const size_t own = rows.find("INSERT INTO `vr_tests`");
    ASSERT_NE(image, std::string::npos);
    ASSERT_NE(own, std::string::npos);
    EXPECT_LT(image, own);
    EXPECT_NE(rows.find("0x0aff22"), std::string::npos);
    EXPECT_NE(rows.find("\"It\\'s\""), std::string::npos);
}

TEST(CollectibleExport, SqlTableAndRowNameTheSameColumns)
{
    TestKindCollection collection;
    TestKind item;
    collection.Take(item);
    Fill(item);
    item.GetIncomeDate().Clear();
    // SQL matches values to columns by position, so both lists need the same names in the same
    // order. A column that is switched off stays in the table's list with include false and is
    // skipped below, while the row does not name it at all.
    for (bool storage : {true, false}) {
        CExportOptions options;
        options.format = ExportFormat::Sql;
        options.SetIncluded(ExportInclude::Storage, storage);
        // the kind's own columns first, then the base's, in the table and in the row
        const CItemRow itemRow(item);
        const std::vector<CSqlColumn> columns = itemRow.GetSqlTable(options).columns;
        CSqlRow row;
        itemRow.AppendSqlValues(row, options);
        const wxString names = wxString::FromUTF8(row.columns), values = wxString::FromUTF8(row.values);
        wxString fromTable;
        for (const CSqlColumn& column : columns)
            if (column.include)
                fromTable << (fromTable.empty() ? wxS("") : wxS(",")) << QuoteSqlIdentifier(column.name);
        EXPECT_EQ(Utf8(fromTable), Utf8(names)) << storage;
        // dates as DATE values, NULL for none; numbers as numbers
        EXPECT_NE(values.Find(wxS("\"2020-01-31\",NULL")), wxNOT_FOUND);
        // Read as pairs of a flag and a value: 1,3 is the price, 1,12.50 the catalogue value and
        // 1,1999 the year. The commas at both ends keep parts of longer numbers from matching.
        EXPECT_NE(values.Find(wxS(",1,3,1,12.50,1,1999,")), wxNOT_FOUND);
    }
    CExportOptions options;
    std::vector<CSqlColumn> columns;
    CCollectible::SqlBaseColumns custom;
    custom.country = custom.currency = custom.customFields = false;
    custom.year = CCollectible::SqlBaseColumns::Year::None;
    // Columns switched off through the last argument are missing from the list altogether, so the
    // loop below can join the names without looking at include.
    CCollectible::AddSqlBaseColumns(columns, wxS("VR_"), options, custom);
    wxString names;
    for (const CSqlColumn& column : columns)
        names << column.name << wxS(" ");
    EXPECT_EQ(Utf8(names), "VR_INDEX VR_EXTERNALID VR_QUALITY VR_DONATOR VR_STORAGE VR_CREATED VR_INCOME VR_DUPS "
                           "VR_IS_PRICE VR_PRICE VR_IS_CATALOG_PRICE VR_CATALOG_PRICE VR_COMMENTS ");
}
