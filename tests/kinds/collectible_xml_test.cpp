// The item document: written byte for byte, read back with names in any letter case, its CRC.
#include "base/TextSink.h"
#include "exchange/ItemXml.h"
#include "model/CollectibleFactory.h"
#include "model/Container.h"
#include "model/SubmitRecord.h"
#include "tests/common/TestUtil.h"
#include "tests/kinds/RecordBytes.h"
#include "tests/kinds/TestKind.h"

#include <gtest/gtest.h>

#include <zlib.h>

using namespace vr;
using namespace vrtest;

namespace {

// Tests the XML form of a collectible item: writing it, reading it back and describing its fields.
// Most writing tests attach a TestKind to a collection, give it the shared sample values set here,
// and build the document or submit record, which is compared with the literal texts below. The
// reading tests start from known old values, so a kept value, an overwritten one and a refused
// document can be told apart. The last test goes through a container, which swaps its item for one
// updated from XML. Changing a sample value here means changing both expected documents too.
void Fill(TestKind& item)
{
    item.SetTitleText(wxS("A & B"));
    item.SetIndex(3);
    item.SetQuality(wxS("VF"));
    item.SetCountry(wxS("Peru"));
    item.SetCurrency(wxS("Sol"));
    item.SetCatalogPrice(2.5f);
    item.SetYear(1999);
    item.GetCommentsRef().SetText(wxS("Nice"));
    // The month counts from 0 and the day from 1: (2020, 0, 31) is written as 31.01.2020, and
    // (2021, 2, 4) below as 04.03.2021.
    item.GetCreated() = CItemDate(2020, 0, 31);
    item.GetIncomeDate() = CItemDate(2021, 2, 4);
    item.GetLinks().Add(CWebLink(wxS("https://example.org/?a=1&b=2"), wxS("Shop"), wxS("Shops")));
    // Neither expected document contains this id; the submit record hands it out separately, as
    // its url.
    item.GetWebId().SetId(wxS("a-b"));
    item.SetMaker(wxS("M"));
}

// Order, tabs, CRLF line ends and the final line break all count, since the comparison is of the
// whole text. Empty texts are written as an element with a blank before the slash, while zero
// numbers are written as 0. A set catalog price has two decimals (2.50), but an unset price is
// plain 0.
const char* const kPluginDocument =
    "<Collection>\r\n"
    "\t<ItemType>Collectible</ItemType>\r\n"
    "\t<ITEM>\r\n"
    "\t\t<Title>A &amp; B</Title>\r\n"
    "\t\t<Quality>VF</Quality>\r\n"
    "\t\t<Country>Peru</Country>\r\n"
    "\t\t<Currency>Sol</Currency>\r\n"
    "\t\t<CatalogPrice>2.50</CatalogPrice>\r\n"
    "\t\t<Year>1999</Year>\r\n"
    "\t\t<Comments>Nice</Comments>\r\n"
    "\t\t<Index>3</Index>\r\n"
    "\t\t<ExternalIndex />\r\n"
    "\t\t<Created>31.01.2020</Created>\r\n"
    "\t\t<Duplicates>0</Duplicates>\r\n"
    "\t\t<Income>04.03.2021</Income>\r\n"
    "\t\t<Storage />\r\n"
    "\t\t<Donator />\r\n"
    "\t\t<Price>0</Price>\r\n"
    "\t\t<BuyComments />\r\n"
    "\t\t<Barcode />\r\n"
    "\t\t<customfield1 />\r\n"
    "\t\t<customfield2 />\r\n"
    "\t\t<customfield3 />\r\n"
    "\t\t<customfield4 />\r\n"
    "\t\t<customfield5 />\r\n"
    "\t\t<ItemStatus>\r\n"
    "\t\t\t<LoanContact />\r\n"
    "\t\t\t<Status />\r\n"
    "\t\t</ItemStatus>\r\n"
    "\t\t<Links>\r\n"
    "\t\t\t<Link>\r\n"
    "\t\t\t\t<Title>Shop</Title>\r\n"
    "\t\t\t\t<URL>https://example.org/?a=1&amp;b=2</URL>\r\n"
    "\t\t\t\t<Category>Shops</Category>\r\n"
    "\t\t\t</Link>\r\n"
    "\t\t</Links>\r\n"
    "\t\t<Maker>M</Maker>\r\n"
    "\t\t<Weight>0</Weight>\r\n"
    "\t</ITEM>\r\n"
    "</Collection>\r\n";

// The web account's form: one line, without links and pictures.
const char* const kWebDocument =
    "<Collection><ItemType>Collectible</ItemType><ITEM><Title>A &amp; B</Title><Quality>VF</Quality>"
    "<Country>Peru</Country><Currency>Sol</Currency><CatalogPrice>2.50</CatalogPrice><Year>1999</Year>"
    "<Comments>Nice</Comments><Index>3</Index><ExternalIndex /><Created>31.01.2020</Created>"
    "<Duplicates>0</Duplicates><Income>04.03.2021</Income><Storage /><Donator /><Price>0</Price>"
    "<BuyComments /><Barcode /><customfield1 /><customfield2 /><customfield3 /><customfield4 />"
    "<customfield5 /><ItemStatus><LoanContact /><Status /></ItemStatus><Maker>M</Maker><Weight>0</Weight>"
    "</ITEM></Collection>";

// Starts zlib's CRC-32 from 0 over the bytes of the string. A literal passed in becomes a
// std::string first, so its terminating zero is not part of the sum.
uint32_t Crc(const std::string& bytes)
{
    return static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

} // namespace

TEST(ItemDocument, PluginFormByteForByte)
{
    TestKindCollection collection;
    TestKind item;
    // The item is tied to the collection before it is filled or written. The collection is
    // declared first, so it outlives the item.
    collection.Take(item);
    Fill(item);
    CExportOptions options = CCollectible::MakePluginXmlOptions();
    wxString xml;
    ASSERT_TRUE(vr::BuildItemXml(item, xml, options, true));
    EXPECT_EQ(Utf8(xml), kPluginDocument);
}

// The record carries the one-line document, its CRC and separate url and title texts. The CRC is
// recomputed here from the expected text, so it must cover exactly the bytes of that document and
// nothing else of the record.
TEST(ItemDocument, SubmitRecordOfTheWebAccount)
{
    TestKindCollection collection;
    TestKind item;
    collection.Take(item);
    Fill(item);
    CSubmitRecord record;
    ASSERT_TRUE(vr::BuildItemSubmitRecord(item, record));
    EXPECT_EQ(Utf8(record.xml), kWebDocument);
    EXPECT_EQ(record.url, wxS("a-b"));
    // The title is plain text made of the index and the item's title, so the ampersand is not
    // escaped as it is in the XML.
    EXPECT_EQ(record.title, wxS("#3 A & B"));
    EXPECT_EQ(record.crc, Crc(kWebDocument));
    EXPECT_EQ(record.needsSubmit, 0);

    // the same item gives the same CRC; one character more in any field changes it
    CSubmitRecord again;
    ASSERT_TRUE(vr::BuildItemSubmitRecord(item, again));
    EXPECT_EQ(again.crc, record.crc);
    // Storage was empty until now, so its element grows from the empty form to one holding x, and
    // the CRC must follow.
    item.SetStorage(wxS("x"));
    ASSERT_TRUE(vr::BuildItemSubmitRecord(item, again));
    EXPECT_NE(again.crc, record.crc);
}

// Goes from item to text to a second item and back to text. The single checks name the field that
// got lost; the final text comparison also covers what they leave out, such as the address and
// title of the link.
TEST(ItemDocument, WrittenAndReadBack)
{
    TestKindCollection collection;
    TestKind item;
    collection.Take(item);
    Fill(item);
    // Holds angle brackets, an ampersand and quotes, so it survives only if escaping and decoding
    // match.
    item.SetBuyComments(wxS("paid <cash> & \"more\""));
    item.SetDuplicates(4);
    item.SetPrice(3.25f);
    item.SetDonator(wxS("Ann"));
    // Field positions count from 0, so this is the element customfield3.
    item.SetField(2, wxS("third"));
    item.SetWeight(1.5f);
    item.GetStatus().SetStatusName(wxS("Sold"));
    CExportOptions options = CCollectible::MakePluginXmlOptions();
    wxString xml;
    ASSERT_TRUE(vr::BuildItemXml(item, xml, options, false));

    TestKind copy;
    collection.Take(copy);
    ASSERT_TRUE(copy.LoadFromXml(xml));
    EXPECT_EQ(copy.GetTitle(), wxS("A & B"));
    EXPECT_EQ(copy.GetBuyComments(), wxS("paid <cash> & \"more\""));
    EXPECT_EQ(copy.GetIndex(), 3u);
    EXPECT_EQ(copy.GetDuplicates(), 4u);
    // 3.25, 2.5 and 1.5 are exact in binary and need at most two decimals, so comparing floats for
    // equality is sound here.
    EXPECT_EQ(copy.GetPrice(), 3.25f);
    EXPECT_EQ(copy.GetCatalogPrice(), 2.5f);
    EXPECT_EQ(copy.GetYearValue(), 1999);
    EXPECT_EQ(copy.GetQuality(), wxS("VF"));
    EXPECT_EQ(copy.GetCountry(), wxS("Peru"));
    EXPECT_EQ(copy.GetCurrency(), wxS("Sol"));
    EXPECT_EQ(copy.GetDonator(), wxS("Ann"));
    EXPECT_EQ(copy.GetFieldAt(2), wxS("third"));
    EXPECT_EQ(copy.GetCommentsRef().GetPlainText(), wxS("Nice"));
    EXPECT_TRUE(copy.GetCreated().IsEqual(CItemDate(2020, 0, 31)));
    EXPECT_TRUE(copy.GetIncomeDate().IsEqual(CItemDate(2021, 2, 4)));
    EXPECT_EQ(copy.GetLinks().GetCount(), 1u);
    EXPECT_EQ(copy.GetStatus().GetStoredStatusName(), wxS("Sold"));
    EXPECT_EQ(copy.GetMaker(), wxS("M"));
    EXPECT_EQ(copy.GetWeight(), 1.5f);

    // the same document written again is the same text
    wxString again;
    CExportOptions options2 = CCollectible::MakePluginXmlOptions();
    ASSERT_TRUE(vr::BuildItemXml(copy, again, options2, false));
    EXPECT_EQ(Utf8(again), Utf8(xml));
}

TEST(ItemDocument, LoadFromXmlCases)
{
    // Each row is a document with the result and the two values expected afterwards. Index 77
    // tells a kept value from one read as 0: an empty Index element leaves 77, while abc stores 0.
    // Rows that expect false also expect both old values, so a refused document must not change
    // the item. In the entity row, &amp;lt; must become &lt; and not go on to a bare bracket.
    const struct
    {
        const char* what;
        const char* xml;
        bool result;
        uint32_t index;        // afterwards (starts at 77)
        const char* storage;   // afterwards (starts at "old")
    } cases[] = {
        {"names in any case", "<collection><Item><INDEX>5</INDEX><sToRaGe>new</sToRaGe></Item></collection>", true, 5,
         "new"},
        {"buy_comments spelling", "<Collection><ITEM><buy_comments>b</buy_comments></ITEM></Collection>", true, 77,
         "old"},
        {"an item under another root", "<Items><ITEM><Index>5</Index></ITEM></Items>", false, 77, "old"},
        {"an item one level deeper", "<Collection><Group><ITEM><Index>5</Index></ITEM></Group></Collection>", false,
         77, "old"},
        {"no XML at all", "Index=5", false, 77, "old"},
        {"unclosed", "<Collection><ITEM><Index>5</Index>", false, 77, "old"},
        {"a nested element is skipped", "<Collection><ITEM><Index><b>5</b></Index></ITEM></Collection>", true, 77,
         "old"},
        {"text beside an element is skipped", "<Collection><ITEM><Index>5<b/></Index></ITEM></Collection>", true,
         77, "old"},
        {"an empty element keeps the value", "<Collection><ITEM><Index /><Storage></Storage></ITEM></Collection>",
         true, 77, "old"},
        {"blanks only keep the value", "<Collection><ITEM><Storage>   </Storage></ITEM></Collection>", true, 77,
         "old"},
        {"the first item is read", "<Collection><ITEM><Index>1</Index></ITEM><ITEM><Index>2</Index></ITEM></Collection>",
         true, 1, "old"},
        {"no number is 0", "<Collection><ITEM><Index>abc</Index></ITEM></Collection>", true, 0, "old"},
        {"a number up to its first other character", "<Collection><ITEM><Index> 12x</Index></ITEM></Collection>",
         true, 12, "old"},
        {"entities decoded once", "<Collection><ITEM><Storage>&amp;lt;</Storage></ITEM></Collection>", true, 77,
         "&lt;"},
        {"CDATA", "<Collection><ITEM><Storage><![CDATA[<x>]]></Storage></ITEM></Collection>", true, 77, "<x>"},
    };
    // A fresh item per row keeps one row's values out of the next, and the row's name is printed
    // with a failure.
    for (const auto& c : cases) {
        TestKind item;
        item.SetIndex(77);
        item.SetStorage(wxS("old"));
        EXPECT_EQ(item.LoadFromXml(wxString::FromUTF8(c.xml)), c.result) << c.what;
        EXPECT_EQ(item.GetIndex(), c.index) << c.what;
        EXPECT_EQ(Utf8(item.GetStorage()), c.storage) << c.what;
    }
    // Covers values the table has no columns for. The unknown elements, CustomField6 among them,
    // must not make the load fail.
    TestKind item;
    ASSERT_TRUE(item.LoadFromXml(wxS("<Collection><ITEM><BUY_COMMENTS>b</BUY_COMMENTS><YEAR>N/A</YEAR>"
                                     "<CustomField5>five</CustomField5><CustomField6>six</CustomField6>"
                                     "<PRICE>1.5e1</PRICE><Unknown>u</Unknown></ITEM></Collection>")));
    EXPECT_EQ(item.GetBuyComments(), wxS("b"));
    // A year that is no number leaves the year unset, unlike an index, which becomes 0.
    EXPECT_FALSE(item.IsYearSet());
    EXPECT_EQ(item.GetFieldAt(4), wxS("five"));
    // Exponents are understood: 1.5e1 is 15.
    EXPECT_EQ(item.GetPrice(), 15.0f);
}

// Elements nested past the reader's limit are no item, however deep (150,000 levels once
// overflowed the stack); a text of megabytes is read whole.
TEST(ItemDocument, DeepNestingIsRefusedAndLongTextsAreReadWhole)
{
    for (const size_t levels : {size_t(300), size_t(150000)}) {
        std::string open, close;
        for (size_t i = 0; i < levels; ++i) {
            open += "<a>";
            close += "</a>";
        }
        // Storage stands before the deep part, so a reader that stored values while still parsing
        // would already have changed the item when it gives up.
        const std::string head = "<Collection><ITEM><Storage>new</Storage>";
        // The first text is cut off inside the nesting. The second is well formed, so only its
        // depth can be the reason for refusing it.
        for (const std::string& xml : {head + open, head + open + "x" + close + "</ITEM></Collection>"}) {
            TestKind item;
            item.SetStorage(wxS("old"));
            EXPECT_FALSE(item.LoadFromXml(wxString::FromUTF8(xml))) << levels;
            EXPECT_EQ(item.GetStorage(), wxS("old")) << levels;
        }
    }

    std::string storage, expected;
    // The size is measured on the escaped text, which is longer than the decoded one: the first
    // line takes 21 bytes escaped and 15 decoded.
    for (int i = 0; storage.size() < 6u * 1024 * 1024; ++i) {
        storage += "Shelf " + std::to_string(i) + " &lt;left&gt;\n";
        expected += "Shelf " + std::to_string(i) + " <left>\n";
    }
    // A last piece without a line break shows whether the end of the text was lost.
    storage += "end";
    expected += "end";
    TestKind item;
    ASSERT_TRUE(item.LoadFromXml(wxString::FromUTF8("<Collection><ITEM><Storage>" + storage +
                                                    "</Storage><Index>9</Index></ITEM></Collection>")));
    // Compared as a bool, so a failure does not print megabytes of text.
    EXPECT_TRUE(Utf8(item.GetStorage()) == expected);
    // Index follows the long text, so the reader must also carry on correctly after it.
    EXPECT_EQ(item.GetIndex(), 9u);
}

TEST(ItemDocument, FieldDescriptors)
{
    TestKindCollection collection;
    // Hides the first four custom fields, positions 0 to 3, so customfield5 is the only one left
    // in the expected tags.
    collection.rootFields.SetFieldShown(0, false);
    collection.rootFields.SetFieldShown(1, false);
    collection.rootFields.SetFieldShown(2, false);
    collection.rootFields.SetFieldShown(3, false);
    TestKind item;
    collection.Take(item);
    CExportOptions options;
    options.format = ExportFormat::Xml;
    options.indent = false;
    options.oneTagPerLine = false;
    CStringSink sink;
    int counter = 0;
    item.WriteStructure(sink, options, counter);
    std::string tags;
    const std::string& text = sink.Bytes();
    // Collects the tag names in order, each followed by a blank. The 5 is the length of the
    // opening tag: for <Tag>Year</Tag> at 0 the closing tag is at 9, and 9 - 0 - 5 gives the 4
    // letters of Year.
    for (size_t at = text.find("<Tag>"); at != std::string::npos; at = text.find("<Tag>", at + 1))
        tags += text.substr(at + 5, text.find("</Tag>", at) - at - 5) + " ";
    // The order differs from the item document: Maker and Weight come first here and last there.
    // Title, Created, Links and the status have no descriptor.
    EXPECT_EQ(tags, "Maker Weight Quality Country Currency CatalogPrice Year Comments Index ExternalIndex "
                    "Duplicates Income Storage Donator Price BuyComments customfield5 ");
    EXPECT_NE(text.find("<F><Tag>BuyComments</Tag><Type>text</Type><Title>Price: Comments</Title></F>"),
              std::string::npos);
    EXPECT_NE(text.find("<F><Tag>Donator</Tag><Type>contact</Type><Title>Donator</Title></F>"), std::string::npos);
    EXPECT_EQ(counter, 0);

    // a custom collection without prices: no country, currency or price descriptors
    collection.SetKind(kKindCustom);
    // The item is not attached again, so it must look up the collection's settings at the time of
    // writing.
    collection.prices = false;
    // Without this the descriptors of the first run would still be found below.
    sink.Clear();
    item.WriteStructure(sink, options, counter);
    // Price is searched for as the start of a tag; the other names must not occur anywhere in the
    // output, titles included.
    for (const char* tag : {"Country", "Currency", "CatalogPrice", "<Tag>Price", "BuyComments"})
        EXPECT_EQ(sink.Bytes().find(tag), std::string::npos) << tag;
}

TEST(ItemDocument, ReadOntoACopyOfTheItemItself)
{
    TestKindCollection collection;
    // The factory is a global setting that decides which class is created for an item. The
    // previous one is kept so that it can be put back after the replacement.
    const CollectibleFactory before =
        SetCollectibleFactory([](CollectionKind) -> CCatalogItem* { return new TestKind; });
    CContainer container(true);
    auto* item = new TestKind(wxS("old"));
    Fill(*item);
    item->GetStatus().AddChange(CStatusHistoryEntry(wxS("Sold"), wxS("Bob"), wxS("c"), CItemDate(2020, 1, 2)));
    CItemImage picture;
    picture.SetTitle(wxS("Face"));
    picture.SetData({1, 2, 3}, kPicturePng);
    item->GetImages().Add(picture);
    CAttachment attachment;
    attachment.SetUrl(wxS("/home/ann/doc.pdf"));
    item->GetAttachments().AddUnique(attachment);
    container.Add(item);

    CExportOptions options = CCollectible::MakePluginXmlOptions();
    wxString xml;
    ASSERT_TRUE(vr::BuildItemXml(*item, xml, options, false));
    // Fill leaves Storage empty, so the document has the empty element to swap. If that spelling
    // changed, nothing would be replaced and the shelf check below would fail.
    xml.Replace(wxS("<Storage />"), wxS("<Storage>shelf</Storage>"));
    // From here on the test uses the returned item and no longer touches the old pointer.
    auto* replaced = dynamic_cast<TestKind*>(container.ReplaceFromXml(item, xml));
    // Restored before the next check, because a failing ASSERT leaves the test at once and later
    // tests would get this factory.
    SetCollectibleFactory(before);
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->GetStorage(), wxS("shelf"));
    // the lists the document carries are not doubled; what it leaves out stays
    EXPECT_EQ(replaced->GetLinks().GetCount(), 1u);
    EXPECT_EQ(replaced->GetStatus().GetHistory().size(), 1u);
    EXPECT_EQ(replaced->GetImages().GetCount(), 1u);
    EXPECT_EQ(replaced->GetAttachments().GetCount(), 1u);
    EXPECT_EQ(replaced->GetWebId().GetId(), wxS("a-b"));
    // The new item takes the old one's place in the container.
    EXPECT_EQ(container.GetAt(0), replaced);

    // a document that is no item document changes nothing
    EXPECT_EQ(container.ReplaceFromXml(replaced, wxS("<Collection/>")), nullptr);
    EXPECT_EQ(container.GetAt(0), replaced);
}
