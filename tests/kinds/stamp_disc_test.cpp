// Stamps and discs: their records of every version, searches, list columns, views, templates,
// exports, SQL tables and item XML.
#include "exchange/ItemExport.h"
#include "exchange/ItemXml.h"
#include "kinds/Disc.h"
#include "kinds/Stamp.h"
#include "model/HtmlTemplate.h"
#include "model/ItemEditor.h"
#include "tests/kinds/KindFieldSupport.h"
#include "tests/kinds/TestKind.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vr;
using namespace vrtest;
using namespace vrtest::kinds;

// An item editor that records what it was asked and answers as told.
class RecordingEditor : public IItemEditor
{
public:
    // The editor is a global pointer, so constructing this object installs it for the whole
    // program and the destructor clears it. The destructor sets null and does not restore an
    // editor that was there before, so two of these must not overlap in one test.
    RecordingEditor() { SetItemEditor(this); }
    ~RecordingEditor() override { SetItemEditor(nullptr); }
    // The list pointer and the unnamed bool are dropped. Captions pile up over the calls, while
    // edited and flags hold the latest call alone, so a test has to check those two before the
    // next Edit.
    bool EditItem(CCatalogItem& item, const wxString& caption, bool isNew, CItemList*, bool imagesPage, bool,
                  bool commentsPage) override
    {
        edited = &item;
        captions.push_back(caption);
        flags = {isNew, imagesPage, commentsPage};
        return answer;
    }
    CCatalogItem* edited = nullptr;
    std::vector<wxString> captions;
    // In the order isNew, imagesPage, commentsPage.
    std::vector<bool> flags;
    bool answer = true;
};

// --- every kind

TEST(KindEdit, CaptionOfANewItemAndOfAnExistingOne)
{
    TestKindCollection collection;
    RecordingEditor editor;
    CStamp stamp;
    collection.Take(stamp);
    CDisc disc;
    collection.Take(disc);
    stamp.SetIndex(3);
    stamp.SetTitleText(wxS("Zeppelin"));
    // The first, second and fourth arguments of Edit arrive as isNew, imagesPage and commentsPage,
    // which is why true, false, false, true is recorded as {true, false, true}.
    EXPECT_TRUE(stamp.Edit(true, false, false, true, nullptr));
    EXPECT_EQ(editor.edited, &stamp);
    EXPECT_EQ(editor.flags, (std::vector<bool>{true, false, true}));
    // The editor's answer becomes the result of Edit, so a cancelled edit returns false although
    // the editor was reached and its caption recorded.
    editor.answer = false;
    EXPECT_FALSE(stamp.Edit(false, true, false, false, nullptr));
    EXPECT_EQ(editor.flags, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(disc.Edit(true, false, false, false, nullptr));
    // The stamp already had index 3 and a title at the first call, yet a new item is captioned by
    // its kind. The same stamp opened as an existing item shows its index and title instead.
    EXPECT_EQ(editor.captions, (std::vector<wxString>{wxS("New: Test item"), wxS("#3 Zeppelin"), wxS("New: Test item")}));
    // Clears the global early, while the editor object is still alive; its destructor sets null
    // once more at the end of the scope.
    SetItemEditor(nullptr);
    // without an editor nothing is edited
    EXPECT_FALSE(disc.Edit(true, false, false, false, nullptr));
}

// --- stamp

TEST(StampRecord, EveryVersionLoads)
{
    // Version 1 holds a float and the sheet flag, version 2 adds the two texts, and version 3
    // widens the face value to a double. A float 0.1f widened to double is not 0.1, so the first
    // two rows expect the widened float, and the comparison below can be exact.
    const struct
    {
        int version;
        Bytes level;
        double nominal;
        const char* category;
        const char* postmark;
    } cases[] = {
        {1, Concat({{1}, Float(0.1f), DWord(1)}), static_cast<double>(0.1f), "", ""},
        {2, Concat({{2}, Float(0.1f), DWord(1), Str("Air mail"), Str("Berlin")}), static_cast<double>(0.1f),
         "Air mail", "Berlin"},
        {3, Concat({{3}, Double(0.1), DWord(1), Str("Air mail"), Str("Berlin")}), 0.1, "Air mail", "Berlin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        CStamp stamp;
        // a byte of the next record follows
        CArchive in(Concat({BaseRecord(), c.level, {0x77}}));
        ASSERT_TRUE(stamp.Serialize(in));
        // The one byte left is the 0x77. Reading a field too many or too few for the version would
        // change this count, and in a container would shift each record behind it.
        EXPECT_EQ(in.Remaining(), 1u);
        EXPECT_TRUE(HasBaseFields(stamp));
        EXPECT_EQ(stamp.GetNominal(), c.nominal);
        // the float's nearest double shows like the stored 0.1
        EXPECT_EQ(stamp.GetNominalText(), wxS("0.10"));
        EXPECT_EQ(stamp.IsInSouvenirSheet(), 1u);
        EXPECT_EQ(Utf8(stamp.GetCategory()), c.category);
        EXPECT_EQ(Utf8(stamp.GetPostmark()), c.postmark);
    }
}

TEST(StampRecord, StoresVersionThreeWithADouble)
{
    CStamp stamp;
    FillBase(stamp);
    stamp.SetNominal(0.5);
    stamp.SetInSouvenirSheet(1);
    stamp.SetCategory(wxS("Air mail"));
    stamp.SetPostmark(wxS("Berlin"));
    CArchive out;
    ASSERT_TRUE(stamp.Serialize(out));
    // The eight bytes are 0.5 as a little-endian double, 0x3FE0000000000000. A power of two keeps
    // them easy to write by hand, and spelling them out checks the stored form apart from the
    // Double helper.
    const Bytes expected =
        Concat({StoredBaseRecord(), {3}, {0, 0, 0, 0, 0, 0, 0xE0, 0x3F}, DWord(1), Str("Air mail"), Str("Berlin")});
    EXPECT_EQ(Hex(out.Bytes()), Hex(expected));
}

TEST(StampRecord, UnknownVersionsAndTruncationFail)
{
    // 0 and 4 lie just outside the known versions 1 to 3. The bytes after them form a complete
    // version 3 body, so the version byte alone can cause the refusal. The cast to int makes a
    // failure print a number and not a control character.
    for (uint8_t version : {0, 4}) {
        CStamp stamp;
        CArchive in(Concat({BaseRecord(), {version}, Double(1.0), DWord(0), Str(""), Str("")}));
        EXPECT_FALSE(stamp.Serialize(in)) << int(version);
    }
    CStamp stamp;
    // The length byte announces five characters and two follow. Running out of data throws, while
    // an unknown version returns false, so a caller has to handle both ways of failing.
    CArchive in(Concat({BaseRecord(), {3}, Double(1.0), DWord(0), {5}, Ascii("Ai")}));
    EXPECT_THROW(stamp.Serialize(in), CArchiveException);
}

TEST(StampDefaults, NewStamp)
{
    CStamp stamp;
    // The face value starts at 1 and not at 0. The XML cases below depend on it: an ignored
    // element leaves 1.0, while a text that is no number gives 0.0.
    EXPECT_EQ(stamp.GetNominal(), 1.0);
    EXPECT_EQ(stamp.IsInSouvenirSheet(), 0u);
    EXPECT_TRUE(stamp.GetCategory().empty());
    EXPECT_TRUE(stamp.GetPostmark().empty());
}

TEST(StampSearch, FaceValueWholeTextAndTextFields)
{
    // The face value is found only when the search text equals its whole shown text, so "1" misses
    // "10" and "1.50". Category and postmark match on a part, so "Air" finds "Airport".
    const struct
    {
        double nominal;
        const char* category;
        const char* postmark;
        const char* text;
        bool caseSensitive;
        bool found;
    } cases[] = {
        {1.0, "", "", "1", true, true},
        {10.0, "", "", "1", true, false},   // "10"
        {1.5, "", "", "1", true, false},    // "1.50"
        {1.5, "", "", "1.50", true, true},
        {2.0, "Air mail", "", "Air", true, true},
        {2.0, "", "Airport", "Air", true, true},
        {2.0, "air mail", "", "Air", true, false},
        {2.0, "air mail", "", "Air", false, true},
        {2.0, "Zeppelin", "", "Air", false, false},
    };
    for (const auto& c : cases) {
        CStamp stamp;
        // An index of 7 has no digit 1 in it, and a cleared income date cannot bring one, so the
        // rows that search for "1" depend on the face value and not on another field.
        stamp.SetIndex(7);
        stamp.GetIncomeDate().Clear();
        stamp.SetNominal(c.nominal);
        stamp.SetCategory(wxString::FromUTF8(c.category));
        stamp.SetPostmark(wxString::FromUTF8(c.postmark));
        EXPECT_EQ(stamp.ContainsText(wxString::FromUTF8(c.text), c.caseSensitive), c.found)
            << c.nominal << " " << c.category << c.postmark << " / " << c.text;
    }
}

TEST(StampColumns, FaceValueFromTextAndTheOtherColumns)
{
    CStamp stamp;
    // the list takes a plain number, so a half typed as "1/2" reads as 1
    EXPECT_TRUE(stamp.SetColumnText(CStamp::kColumnNominal, wxS("1/2")));
    EXPECT_EQ(stamp.GetNominal(), 1.0);
    // A false answer does not mean the old value was kept: the face value goes from 1.0 to 0.0
    // here.
    EXPECT_FALSE(stamp.SetColumnText(CStamp::kColumnNominal, wxS("abc")));
    EXPECT_EQ(stamp.GetNominal(), 0.0);
    // The number at the start counts and the rest of the text is ignored, so "2.5 DM" is accepted
    // as 2.5.
    EXPECT_TRUE(stamp.SetColumnText(CStamp::kColumnNominal, wxS("2.5 DM")));
    EXPECT_EQ(stamp.GetNominal(), 2.5);
    EXPECT_TRUE(stamp.SetColumnText(CStamp::kColumnPostmark, wxS("Berlin")));
    EXPECT_FALSE(stamp.SetColumnText(CStamp::kColumnCategory, wxString()));
    EXPECT_TRUE(stamp.SetColumnText(CStamp::kColumnCategory, wxS("air")));

    wxString text;
    ASSERT_TRUE(stamp.GetColumnText(CStamp::kColumnNominal, text));
    // A fraction is shown with two decimals, 2.5 as "2.50", while a whole value such as 1.0 is
    // shown as plain "1", as the search cases above need.
    EXPECT_EQ(text, wxS("2.50"));
    ASSERT_TRUE(stamp.GetColumnText(CStamp::kColumnPostmark, text));
    EXPECT_EQ(text, wxS("Berlin"));
    ASSERT_TRUE(stamp.GetColumnText(CStamp::kColumnCategory, text));
    EXPECT_EQ(text, wxS("air"));

    CStamp other;
    other.SetNominal(10.0);
    other.SetPostmark(wxS("berlin"));
    other.SetCategory(wxS("Air"));
    // Compared as numbers, 2.5 comes before 10. Compared as their shown texts, "10" would come
    // before "2.50", and this line would fail.
    EXPECT_EQ(stamp.CompareColumn(other, CStamp::kColumnNominal, true), -1);
    EXPECT_EQ(other.CompareColumn(stamp, CStamp::kColumnNominal, true), 1);
    EXPECT_EQ(stamp.CompareColumn(stamp, CStamp::kColumnNominal, true), 0);
    // The last argument asks for case to matter. "Berlin" and "berlin" are equal without it and
    // differ with it; the test leaves open which of the two comes first.
    EXPECT_EQ(stamp.CompareColumn(other, CStamp::kColumnPostmark, false), 0);
    EXPECT_NE(stamp.CompareColumn(other, CStamp::kColumnPostmark, true), 0);
    EXPECT_EQ(stamp.CompareColumn(other, CStamp::kColumnCategory, false), 0);
    // the base's columns still answer
    stamp.SetIndex(3);
    EXPECT_EQ(stamp.CompareColumn(other, 32836, true), 1);
}

TEST(StampViews, IconGroupingSummaryAndPairs)
{
    TestKindCollection collection;
    CStamp stamp;
    collection.Take(stamp);
    stamp.SetCountry(wxS("No Such Land"));
    // -1 is the answer for no icon, both for a country that is not known and for an empty one
    // below.
    EXPECT_EQ(stamp.GetImageIndex(), -1);
    stamp.SetCountry(wxString());
    EXPECT_EQ(stamp.GetImageIndex(), -1);

    stamp.SetNominal(0.5);
    EXPECT_EQ(stamp.GetGroupingText(CStamp::kNodeByNominal), wxS("0.50"));
    stamp.SetStorage(wxS("Album"));
    EXPECT_EQ(stamp.GetGroupingText(11), wxS("Album"));

    stamp.SetTitleText(wxS("Zeppelin"));
    stamp.SetIndex(5);
    stamp.SetQuality(wxS("Mint"));
    // With the date cleared, the line positions checked below do not depend on the day the test
    // runs.
    stamp.GetIncomeDate().Clear();
    CStringArray lines;
    // The number is how many lines are wanted. Asked for 4, the sheet sentence stands third; asked
    // for 3 further down, it is therefore the last line, which is what lines.back() reads.
    stamp.GetSummaryLines(lines, 4);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], wxS("#5 Zeppelin"));
    EXPECT_EQ(lines[1], wxS("Quality: Mint"));
    EXPECT_EQ(lines[2], wxS("This stamp without souvenir sheet"));
    stamp.SetInSouvenirSheet(1);
    lines.clear();
    stamp.GetSummaryLines(lines, 3);
    EXPECT_EQ(lines.back(), wxS("This stamp is placed in souvenir sheet"));

    CStringArray names, values;
    stamp.SetCategory(wxS("Air"));
    // The last argument decides whether fields with an empty text are listed. The postmark was
    // never set, so with true it takes place 1 and the face value place 2.
    stamp.GetPropertyPairs(names, values, true);
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(names[0], wxS("Category"));
    EXPECT_EQ(values[0], wxS("Air"));
    EXPECT_EQ(names[1], wxS("Postmark"));
    EXPECT_EQ(names[2], wxS("Face Value"));
    EXPECT_EQ(values[2], wxS("0.50"));
    EXPECT_EQ(names[3], wxS("In souvenir sheet"));
    EXPECT_EQ(values[3], wxS("Yes"));
    // Names and values run in parallel by position, so both are emptied together before the next
    // call fills them.
    names.clear();
    values.clear();
    stamp.GetPropertyPairs(names, values, false);
    // With false the empty postmark drops out, and the face value moves up from place 2 to place
    // 1.
    EXPECT_NE(names[0], wxS("Postmark"));
    EXPECT_EQ(names[1], wxS("Face Value"));
}

TEST(StampTemplates, TagsAndTheStopOfTheChain)
{
    TestKindCollection collection;
    CStamp stamp;
    collection.Take(stamp);
    stamp.SetIndex(42);
    stamp.SetNominal(0.5);
    stamp.SetCategory(wxS("Air"));
    CHtmlTemplate view(wxS("[index]: [nominal] [category] [postmark]/[souvenir_sheet]"), CHtmlTemplate::ModeRaw);
    // The answer is false although each tag was replaced, so the outcome has to be read from
    // view.Text(). The unset postmark is replaced by nothing, which leaves "Air /No" with the
    // space in front of the slash.
    EXPECT_FALSE(stamp.ReplaceTags(view, false));
    EXPECT_EQ(view.Text(), wxS("42: 0.50 Air /No"));

    // no placeholder is left after the base's: the answer stays false
    CHtmlTemplate early(wxS("[index] only"), CHtmlTemplate::ModeRaw);
    EXPECT_FALSE(stamp.ReplaceTags(early, false));
    EXPECT_EQ(early.Text(), wxS("42 only"));
    CHtmlTemplate none(wxS("no placeholder"), CHtmlTemplate::ModeRaw);
    EXPECT_FALSE(stamp.ReplaceTags(none, false));

    // The title template belongs to the collection and is set after the stamp was taken, so the
    // title has to be built from the template when it is asked for, not when the stamp joins.
    collection.titleTemplate = wxS("[nominal] [country]");
    stamp.SetCountry(wxS("Peru"));
    EXPECT_EQ(stamp.GetDisplayTitle(), wxS("0.50 Peru"));
}

TEST(StampExport, CaptionsAndCellsOfEveryFormat)
{
    TestKindCollection collection;
    CStamp stamp;
    collection.Take(stamp);
    stamp.SetNominal(12.0);
    // The semicolon is there on purpose: it is the CSV separator, so the CSV cell must be quoted,
    // while the text format, which separates with a comma, leaves the same value bare.
    stamp.SetCategory(wxS("Air; mail"));
    stamp.SetPostmark(wxS("Berlin"));
    // This stamp keeps its defaults, with empty category and postmark. An empty value must still
    // get its cell, or the count of cells per row below would come out too small.
    CStamp second;
    collection.Take(second);
    for (ExportFormat format : {ExportFormat::SpreadsheetHtml, ExportFormat::Html, ExportFormat::HtmlWithPictures}) {
        const std::string text = ExportCompact(format, {&stamp, &second});
        const size_t headerEnd = text.find("</tr>");
        const std::string header = text.substr(0, headerEnd);
        const std::string rows = text.substr(headerEnd);
        // The spreadsheet format writes its captions in td cells, the two other HTML formats in th
        // cells, so the tag to count in the header depends on the format.
        const std::string cell = format == ExportFormat::SpreadsheetHtml ? "<td" : "<th";
        const size_t captions = CountOf(header, cell);
        // Two stamps give two rows, so the cells after the header must be exactly twice the
        // captions. A column added to the header but not to the rows, or the other way round,
        // fails here.
        EXPECT_EQ(CountOf(rows, "<td"), 2 * captions) << int(format);
        for (const char* caption : {"Nominal", "SouvenirSheet", "Category", "Postmark"})
            EXPECT_NE(header.find(caption), std::string::npos) << caption;
        EXPECT_NE(rows.find(">12<"), std::string::npos);
    }
    const std::string csv = ExportCompact(ExportFormat::Csv, {&stamp});
    // The stamp's own cells end the row, and a separator follows the last one too. The whole value
    // 12.0 is written as 12, without decimals.
    EXPECT_NE(csv.find(";12;No;\"Air; mail\";Berlin;\r\n"), std::string::npos) << csv;
    const std::string text = ExportCompact(ExportFormat::Text, {&stamp});
    EXPECT_NE(text.find(", 12, No, Air; mail, Berlin, \r\n"), std::string::npos) << text;
    const std::string xml = ExportCompact(ExportFormat::Xml, {&stamp});
    EXPECT_NE(xml.find("<Nominal>12</Nominal>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<SouvenirSheet>No</SouvenirSheet>"), std::string::npos);
}

TEST(StampXml, ReadsItsElementsInAnyCase)
{
    // The XML reader understands a fraction, so "1/2" gives 0.5, unlike the list column, which
    // reads the same text as 1. Text that is no number gives 0.0, and a "0" for the sheet means
    // no.
    const struct
    {
        const char* elements;
        double nominal;
        uint32_t sheet;
    } cases[] = {
        {"<nominal>1/2</nominal>", 0.5, 0},
        {"<NOMINAL>2.25</NOMINAL><souvenirsheet>yes</souvenirsheet>", 2.25, 1},
        {"<Nominal>abc</Nominal><SouvenirSheet>0</SouvenirSheet>", 0.0, 0},
        {"<Nominal><b>3</b></Nominal>", 1.0, 0}, // a nested element is no value
    };
    for (const auto& c : cases) {
        CStamp stamp;
        ASSERT_TRUE(stamp.LoadFromXml(ItemDocument(c.elements))) << c.elements;
        EXPECT_EQ(stamp.GetNominal(), c.nominal) << c.elements;
        EXPECT_EQ(stamp.IsInSouvenirSheet(), c.sheet) << c.elements;
    }
    CStamp stamp;
    // Blanks around the text are trimmed and the entity is decoded, so " Air &amp; sea " is read
    // as "Air & sea". An element of the base, Country, is read in the same pass.
    ASSERT_TRUE(stamp.LoadFromXml(ItemDocument("<category> Air &amp; sea </category><Postmark>Rome</Postmark>"
                                              "<Country>Italy</Country>")));
    EXPECT_EQ(stamp.GetCategory(), wxS("Air & sea"));
    EXPECT_EQ(stamp.GetPostmark(), wxS("Rome"));
    EXPECT_EQ(stamp.GetCountry(), wxS("Italy"));

    // written and read back
    CStamp written;
    // 0.75 is exact as a double and needs just two decimals, so it can be compared for equality
    // after its way through text.
    written.SetNominal(0.75);
    written.SetInSouvenirSheet(1);
    written.SetCategory(wxS("Air"));
    wxString xml;
    CExportOptions options = CCollectible::MakePluginXmlOptions();
    ASSERT_TRUE(vr::BuildItemXml(written, xml, options, false));
    CStamp read;
    ASSERT_TRUE(read.LoadFromXml(xml));
    EXPECT_EQ(read.GetNominal(), 0.75);
    EXPECT_EQ(read.IsInSouvenirSheet(), 1u);
    EXPECT_EQ(read.GetCategory(), wxS("Air"));
}

TEST(StampXml, FieldDescriptorsComeFirst)
{
    TestKindCollection collection;
    CStamp stamp;
    collection.Take(stamp);
    CStringSink sink;
    CExportOptions options = CompactXmlOptions();
    int counter = 0;
    stamp.WriteStructure(sink, options, counter);
    const std::string text = sink.Bytes();
    const size_t nominal = text.find("<Tag>Nominal</Tag><Type>number</Type><Title>Face value</Title>");
    const size_t sheet = text.find("<Tag>SouvenirSheet</Tag><Type>boolean</Type><Title>In souvenir sheet</Title>");
    const size_t category = text.find("<Tag>Category</Tag><Type>string</Type><Title>Category</Title>");
    const size_t postmark = text.find("<Tag>Postmark</Tag><Type>string</Type><Title>Postmark</Title>");
    const size_t base = text.find("<Tag>Quality</Tag>");
    // A tag that is not found has the position npos, the largest value there is, so a missing one
    // in the middle fails the next comparison. Only the last tag could be missing unnoticed, which
    // is why base is checked against npos separately.
    ASSERT_NE(nominal, std::string::npos) << text;
    EXPECT_LT(nominal, sheet);
    EXPECT_LT(sheet, category);
    EXPECT_LT(category, postmark);
    EXPECT_LT(postmark, base);
    EXPECT_NE(base, std::string::npos);
}

TEST(StampSql, TableAndRowNameTheSameColumns)
{
    TestKindCollection collection;
    CStamp stamp;
    collection.Take(stamp);
    stamp.SetNominal(0.5);
    stamp.SetCategory(wxS("It's"));
    // A negative year makes sure that neither the column type nor the value written loses the
    // sign.
    stamp.SetYear(-50);
    // Leaving out the storage must remove its column from the table and from the row alike; if
    // only one followed the option, the insert would no longer fit its table.
    for (bool storage : {true, false}) {
        CExportOptions options;
        options.format = ExportFormat::Sql;
        options.SetIncluded(ExportInclude::Storage, storage);
        CStringSink sink;
        vr::WriteItemExportHeader(stamp, sink, options);
        vr::WriteItemExportRow(stamp, sink, options);
        const std::string sql = sink.Bytes();
        const std::vector<std::string> created = CreatedColumns(sql, "vr_stamps");
        const std::vector<std::string> expected = {
            "ST_ID", "ST_NOMINAL", "ST_IN_SOUVENIR_SHEET", "ST_CATEGORY", "ST_POSTMARK", "ST_INDEX",
            "ST_EXTERNALID", "ST_COUNTRY", "ST_CURRENCY", "ST_QUALITY", "ST_DONATOR", "ST_STORAGE", "ST_CREATED",
            "ST_INCOME", "ST_DUPS", "ST_IS_PRICE", "ST_PRICE", "ST_IS_CATALOG_PRICE", "ST_CATALOG_PRICE",
            "ST_IS_YEAR", "ST_YEAR", "ST_COMMENTS", "ST_CUSTOM_FIELD1", "ST_CUSTOM_FIELD2", "ST_CUSTOM_FIELD3",
            "ST_CUSTOM_FIELD4", "ST_CUSTOM_FIELD5"};
        std::vector<std::string> wanted = expected;
        if (!storage)
            std::erase(wanted, std::string("ST_STORAGE"));
        EXPECT_EQ(created, wanted);
        const auto inserted = InsertedColumns(sql, "vr_stamps");
        ASSERT_EQ(inserted.size(), 1u);
        // The insert names each column of the table but the first, ST_ID, in the same order.
        EXPECT_EQ(inserted[0], std::vector<std::string>(wanted.begin() + 1, wanted.end()));
        // the face value is a number, the year signed
        const std::string lead = "0.50,0,\"It\\'s\",NULL,1,";
        // The values follow the columns after ST_ID: 0.50 with two decimals, the sheet flag 0, the
        // category with its quote escaped by a backslash, NULL for the empty postmark, then the
        // index 1.
        EXPECT_EQ(InsertedValues(sql, "vr_stamps").substr(0, lead.size()), lead) << sql;
        EXPECT_NE(sql.find("`ST_YEAR` int(11) NOT NULL"), std::string::npos);
        // The year takes two columns, the flag ST_IS_YEAR with 1 and then ST_YEAR with -50.
        EXPECT_NE(sql.find(",1,-50,"), std::string::npos);
        EXPECT_NE(sql.find(") ENGINE=MyISAM"), std::string::npos);
        EXPECT_NE(sql.find("# Dumping data for table 'vr_stamps'"), std::string::npos);
    }
    // a face value that is no number (a damaged record) is no value in its column
    stamp.SetNominal(std::nan(""));
    // Fresh options and a fresh sink, with no header written, so the row's values are the first
    // ones found.
    CExportOptions options;
    options.format = ExportFormat::Sql;
    CStringSink sink;
    vr::WriteItemExportRow(stamp, sink, options);
    // Seven characters are the length of "NULL,0,": the face value and the sheet flag behind it,
    // which shows that the NULL still holds its place in the row.
    EXPECT_EQ(InsertedValues(sink.Bytes(), "vr_stamps").substr(0, 7), "NULL,0,");
}

// --- disc

TEST(DiscRecord, VersionOneKeepsItsTextsAsItems)
{
    // a text repeated later in the list is one item, as a load of the list that replaced it
    // leaves its copies
    const Bytes v1 = Concat({BaseRecord(), {1}, DWord(1), DWord(0), DWord(1), Str("700 MB"), Str("CD-R"), Count(5),
                             Str("Track 1"), Str(""), Str("Track 3"), Str("Track 1"), Str("Track 3")});
    // Version 2 ends with a list record in place of version 1's count and bare texts: a version
    // byte for the list, the number of items, then for each item a version byte and three texts,
    // of which just the first is used here.
    const Bytes v2 = Concat({BaseRecord(), {2}, DWord(0), DWord(1), DWord(0), Str("4.7 GB"), Str("DVD"), {1},
                             DWord(1), {1}, Str("Menu"), Str(""), Str("")});
    // two records one after the other, as a container holds them
    CArchive in(Concat({v1, v2}));
    CDisc first, second;
    ASSERT_TRUE(first.Serialize(in));
    EXPECT_TRUE(HasBaseFields(first));
    EXPECT_EQ(first.IsAudio(), 1u);
    EXPECT_EQ(first.IsVideo(), 0u);
    EXPECT_EQ(first.IsData(), 1u);
    EXPECT_EQ(first.GetCapacity(), wxS("700 MB"));
    EXPECT_EQ(first.GetType(), wxS("CD-R"));
    // an empty text is no item
    EXPECT_EQ(first.GetItemsText(), wxS("Track 1\r\nTrack 3"));
    // The second record can load only if the first consumed exactly its own bytes. All five stored
    // texts have to be read, although just two of them became items.
    ASSERT_TRUE(second.Serialize(in));
    EXPECT_TRUE(in.AtEnd());
    EXPECT_TRUE(HasBaseFields(second));
    EXPECT_EQ(second.IsVideo(), 1u);
    EXPECT_EQ(second.GetType(), wxS("DVD"));
    EXPECT_EQ(second.GetItemsText(), wxS("Menu"));

    // written back as the list of this version
    CArchive out;
    ASSERT_TRUE(first.Serialize(out));
    // The count is 2, the items kept, and not the 5 texts once read. Version 1 stored one text per
    // item, so the other two texts of each are written empty.
    const Bytes expected = Concat({StoredBaseRecord(), {2}, DWord(1), DWord(0), DWord(1), Str("700 MB"), Str("CD-R"),
                                   {1}, DWord(2), {1}, Str("Track 1"), Str(""), Str(""), {1}, Str("Track 3"), Str(""),
                                   Str("")});
    EXPECT_EQ(Hex(out.Bytes()), Hex(expected));
    // which loads back as it was and stores the same bytes again
    CArchive reread(out.Bytes());
    CDisc again;
    ASSERT_TRUE(again.Serialize(reread));
    EXPECT_EQ(again.GetItemsText(), wxS("Track 1\r\nTrack 3"));
    CArchive outAgain;
    ASSERT_TRUE(again.Serialize(outAgain));
    EXPECT_EQ(Hex(outAgain.Bytes()), Hex(expected));
}

TEST(DiscRecord, StoredRecordEndsWithTheItemsEvenWhenEmpty)
{
    CDisc disc;
    FillBase(disc);
    CArchive out;
    ASSERT_TRUE(disc.Serialize(out));
    // An empty list still writes its version byte and a count of zero. A record without them would
    // shift whatever is read after it from the same archive.
    EXPECT_EQ(Hex(out.Bytes()),
              Hex(Concat({StoredBaseRecord(), {2}, DWord(0), DWord(0), DWord(0), Str(""), Str(""), {1}, DWord(0)})));
}

TEST(DiscRecord, DamagedRecordsFail)
{
    // The three flags and two texts are laid out alike in both versions; what comes after them
    // differs, so the cases below add their own ending.
    const Bytes flags = Concat({DWord(0), DWord(0), DWord(0), Str(""), Str("")});
    // 0 and 3 lie just outside the known versions 1 and 2, and the list that follows is well
    // formed, so the refusal comes from the version byte.
    for (uint8_t version : {0, 3}) {
        CDisc disc;
        CArchive in(Concat({BaseRecord(), {version}, flags, {1}, DWord(0)}));
        EXPECT_FALSE(disc.Serialize(in)) << int(version);
    }
    {
        // a list record of another version
        CDisc disc;
        CArchive in(Concat({BaseRecord(), {2}, flags, {7}, DWord(0)}));
        EXPECT_FALSE(disc.Serialize(in));
    }
    // a count larger than what is left is refused before anything is read for it
    for (const Bytes& count : {Count(1000), Count(200000000)}) {
        CDisc disc;
        CArchive in(Concat({BaseRecord(), {1}, flags, count, Str("a")}));
        // An impossible count throws, whereas the wrong version bytes above return false, the same
        // split as for the stamp's records.
        EXPECT_THROW(disc.Serialize(in), CArchiveException);
    }
}

TEST(DiscViews, SearchColumnSummaryPairsAndTemplates)
{
    TestKindCollection collection;
    CDisc disc;
    collection.Take(disc);
    disc.GetIncomeDate().Clear();
    disc.SetType(wxS("DVD"));
    disc.SetCapacity(wxS("4.7 GB"));
    // An item of a disc is a link record of which the disc's text uses the first part; the other
    // two stay empty.
    disc.GetItems().Add(CWebLink(wxS("Track 1"), wxString(), wxString()));
    disc.GetItems().Add(CWebLink(wxS("Track 2"), wxString(), wxString()));
    EXPECT_EQ(disc.GetItemsText(), wxS("Track 1\r\nTrack 2"));
    // The last text spans the line break between two items, so it can be found only if the search
    // runs over the joined text and not over one item at a time.
    for (const wxChar* text : {wxS("DVD"), wxS("4.7"), wxS("Track 2"), wxS("1\r\nTrack")})
        EXPECT_TRUE(disc.ContainsText(text, true)) << text;
    EXPECT_TRUE(disc.ContainsText(wxS("dvd"), false));
    EXPECT_FALSE(disc.ContainsText(wxS("dvd"), true));
    EXPECT_FALSE(disc.ContainsText(wxS("Blu-ray"), false));

    wxString text;
    ASSERT_TRUE(disc.GetColumnText(CDisc::kColumnType, text));
    EXPECT_EQ(text, wxS("DVD"));
    EXPECT_TRUE(disc.SetColumnText(CDisc::kColumnType, wxS("CD")));
    EXPECT_FALSE(disc.SetColumnText(CDisc::kColumnType, wxString()));
    // Setting an empty type just before may have cleared it, so it is put back for the comparisons
    // and the later checks.
    disc.SetType(wxS("CD"));
    CDisc other;
    collection.Take(other);
    other.SetType(wxS("dvd"));
    // "CD" comes before "dvd" with case ignored and also with case counted, where capital C has a
    // lower code than small d, so both modes agree on the order.
    EXPECT_LT(disc.CompareColumn(other, CDisc::kColumnType, false), 0);
    EXPECT_GT(other.CompareColumn(disc, CDisc::kColumnType, true), 0);
    // other columns of the disc's fields are the base's: no text
    EXPECT_FALSE(disc.GetColumnText(32838, text));
    EXPECT_EQ(disc.GetImageIndex(), -1);

    CStringArray lines;
    disc.SetTitleText(wxS("Album"));
    disc.GetSummaryLines(lines, 3);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], wxS("Capacity: 4.7 GB"));
    EXPECT_EQ(lines[2], wxS("Type: CD"));

    CStringArray names, values;
    disc.SetAudio(1);
    // Empty texts would be left out with false, but a flag that is off has the text "No" and
    // stays, so Video and Data keep their places.
    disc.GetPropertyPairs(names, values, false);
    ASSERT_GE(names.size(), 5u);
    EXPECT_EQ(std::vector<wxString>(names.begin(), names.begin() + 5),
              (std::vector<wxString>{wxS("Capacity"), wxS("Type"), wxS("Audo"), wxS("Video"), wxS("Data")}));
    EXPECT_EQ(std::vector<wxString>(values.begin() + 2, values.begin() + 5),
              (std::vector<wxString>{wxS("Yes"), wxS("No"), wxS("No")}));

    // In HTML mode the line break between two items becomes a <br> tag, and nothing follows the
    // last item, so the final full stop stands directly behind it.
    CHtmlTemplate page(wxS("[type] [capacity] [is_audio]/[is_video]/[is_data]: [items]."), CHtmlTemplate::ModeHtml);
    EXPECT_FALSE(disc.ReplaceTags(page, true));
    EXPECT_EQ(page.Text(), wxS("CD 4.7 GB Yes/No/No: Track 1<br>Track 2."));
}

TEST(DiscExport, SixCellsOfItsOwn)
{
    TestKindCollection collection;
    CDisc disc;
    collection.Take(disc);
    disc.SetAudio(1);
    disc.SetType(wxS("CD"));
    disc.GetItems().Add(CWebLink(wxS("Track 1"), wxString(), wxString()));
    disc.GetItems().Add(CWebLink(wxS("Track 2"), wxString(), wxString()));
    CDisc second;
    collection.Take(second);
    // The second disc has nothing set, so its row shows that empty values and flags that are off
    // still get cells. The spreadsheet's captions are td cells as well, so one tag serves for both
    // counts.
    const std::string sheet = ExportCompact(ExportFormat::SpreadsheetHtml, {&disc, &second});
    const size_t headerEnd = sheet.find("</tr>");
    EXPECT_EQ(CountOf(sheet.substr(headerEnd), "<td"), 2 * CountOf(sheet.substr(0, headerEnd), "<td"));
    for (const char* caption : {"Is Audio", "Is Video", "Is Data", "Capacity", "Type", "Items"})
        EXPECT_NE(sheet.substr(0, headerEnd).find(std::string(">") + caption + "<"), std::string::npos) << caption;

    // The items go into a single element, with the plain line break between them, and not into one
    // element each.
    const std::string xml = ExportCompact(ExportFormat::Xml, {&disc});
    EXPECT_NE(xml.find("<Audio>Yes</Audio><Video>No</Video><Data>No</Data>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<Type>CD</Type><Items>Track 1\r\nTrack 2</Items>"), std::string::npos) << xml;
    // nothing before the first row in these formats
    for (ExportFormat format : {ExportFormat::Xml, ExportFormat::Text, ExportFormat::Csv}) {
        CStringSink sink;
        CExportOptions options = CompactXmlOptions();
        options.format = format;
        vr::WriteItemExportHeader(disc, sink, options);
        EXPECT_TRUE(sink.Bytes().empty()) << int(format);
    }
}

TEST(DiscXml, FlagsFromYesTextsAndNoItems)
{
    // "0" and "no" switch the flag off, while other texts such as "yes" and even "x" switch it on;
    // the document below adds "1" and "+" to those that do.
    const struct
    {
        const char* elements;
        uint32_t audio;
    } cases[] = {
        {"<audio>yes</audio>", 1},
        {"<AUDIO>x</AUDIO>", 1},
        {"<Audio>0</Audio>", 0},
        {"<audio>no</audio>", 0},
    };
    for (const auto& c : cases) {
        CDisc disc;
        // The flag starts out on, so the rows that expect 0 prove that the element was read and
        // cleared it, which a fresh disc would not show if it were off from the start.
        disc.SetAudio(1);
        ASSERT_TRUE(disc.LoadFromXml(ItemDocument(c.elements)));
        EXPECT_EQ(disc.IsAudio(), c.audio) << c.elements;
    }
    CDisc disc;
    ASSERT_TRUE(disc.LoadFromXml(ItemDocument("<Video>1</Video><data>+</data><type>CD</type><capacity>80 min"
                                             "</capacity><Items>Track 1</Items>")));
    EXPECT_EQ(disc.IsVideo(), 1u);
    EXPECT_EQ(disc.IsData(), 1u);
    EXPECT_EQ(disc.GetType(), wxS("CD"));
    EXPECT_EQ(disc.GetCapacity(), wxS("80 min"));
    // The document has an Items element, but loading does not turn it into items, although the XML
    // export writes one.
    EXPECT_EQ(disc.GetItems().GetCount(), 0u);

    CStringSink sink;
    CExportOptions options = CompactXmlOptions();
    int counter = 0;
    disc.WriteStructure(sink, options, counter);
    const std::string text = sink.Bytes();
    EXPECT_EQ(text.find("<F><Tag>Audio</Tag><Type>boolean</Type><Title>Audo</Title></F>"), 0u) << text;
    // Quality, the first field of the base, follows Type directly, so the structure describes no
    // Items field, in line with the load above that does not read it.
    EXPECT_NE(text.find("<Tag>Type</Tag><Type>string</Type><Title>Type</Title></F><F><Tag>Quality</Tag>"),
              std::string::npos)
        << text;
}

TEST(DiscSql, TableAndRowNameTheSameColumns)
{
    TestKindCollection collection;
    CDisc disc;
    collection.Take(disc);
    disc.SetIndex(42);
    disc.SetAudio(7); // a flag is 0 or 1 in the table whatever the record kept
    disc.GetItems().Add(CWebLink(wxS("Track \"1\""), wxString(), wxString()));
    disc.GetItems().Add(CWebLink(wxS("Track 2"), wxString(), wxString()));
    CExportOptions options;
    options.format = ExportFormat::Sql;
    // Leaving out the year removes two columns, the flag DS_IS_YEAR and the value DS_YEAR, so
    // neither appears in the expected list.
    options.SetIncluded(ExportInclude::Year, false);
    CStringSink sink;
    vr::WriteItemExportHeader(disc, sink, options);
    vr::WriteItemExportRow(disc, sink, options);
    const std::string sql = sink.Bytes();
    const std::vector<std::string> created = CreatedColumns(sql, "vr_discs");
    const std::vector<std::string> expected = {
        "DS_ID", "DS_IS_AUDIO", "DS_IS_VIDEO", "DS_IS_DATA", "DS_CAPACITY", "DS_TYPE", "DS_ITEMS", "DS_INDEX",
        "DS_EXTERNALID", "DS_COUNTRY", "DS_CURRENCY", "DS_QUALITY", "DS_DONATOR", "DS_STORAGE", "DS_CREATED",
        "DS_INCOME", "DS_DUPS", "DS_IS_PRICE", "DS_PRICE", "DS_IS_CATALOG_PRICE", "DS_CATALOG_PRICE", "DS_COMMENTS",
        "DS_CUSTOM_FIELD1", "DS_CUSTOM_FIELD2", "DS_CUSTOM_FIELD3", "DS_CUSTOM_FIELD4", "DS_CUSTOM_FIELD5"};
    EXPECT_EQ(created, expected);
    const auto inserted = InsertedColumns(sql, "vr_discs");
    ASSERT_EQ(inserted.size(), 1u);
    EXPECT_EQ(inserted[0], std::vector<std::string>(expected.begin() + 1, expected.end()));
    const std::string values = InsertedValues(sql, "vr_discs");
    // The three flags come first, the 7 written as 1, then NULL for the empty capacity and type.
    // In the items the quotes are escaped and the line break is written as the characters \r\n, so
    // the row stays on one line; 42 is the index.
    const std::string lead = "1,0,0,NULL,NULL,\"Track \\\"1\\\"\\r\\nTrack 2\",42,";
    EXPECT_EQ(values.substr(0, lead.size()), lead) << sql;
    EXPECT_NE(sql.find("PRIMARY KEY  (`DS_ID`)"), std::string::npos);
}
