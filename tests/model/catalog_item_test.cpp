/*
 * Tests what a catalog item does for storage, lists, search and HTML pages, using TestItem as the
 * concrete class. The record tests put byte sequences together by hand, load them through a
 * CArchive and look at the fields and at the position where reading stopped; storing is compared
 * byte by byte. The later tests use a fixture with an open collection, which supplies the
 * custom-field captions, the statistics total and the settings. An item gets at these only after
 * doc.Take has tied it to the collection.
 */
#include "base/Archive.h"
#include "base/SettingsStore.h"
#include "model/CatalogHelpers.h"
#include "model/CatalogItem.h"
#include "model/ColumnIds.h"
#include "model/HtmlTemplate.h"
#include "tests/common/ArchiveBytes.h"
#include "tests/common/TestUtil.h"
#include "tests/model/CollectionTestBytes.h"
#include "tests/model/CatalogTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

using namespace vr;
using namespace vrtest;

namespace {

// 1971-01-01 00:00 UTC (the tests run in UTC) as the framework's 32-bit time value.
const Bytes kTime1971 = DWord(31536000);
// Four bytes that stand before the title in versions 2 and 3. The loader has to read past them,
// and the value shows up in no expected result.
const Bytes kDropped = DWord(0xDEADBEEF);
// The wrapping an item puts around a plain comment when it is stored. It serves as input for
// version 5 and as expected output for the comment "abc".
const std::string kRtfAbc = "{\\rtf1\\deftab708\\pard\\plain abc}";
// A link list: a leading byte, a 32-bit count, then for each link its own leading byte, address,
// title and category.
const Bytes kOneLink = Concat({{1}, DWord(1), {1}, Str("http://a.example/"), Str("Mint"), Str("Banks")});
// The same list with a count of zero. The leading byte and the count are written even when there
// is nothing to list.
const Bytes kNoLinks = Concat({{1}, DWord(0)});
const Bytes kDate2001 = DateRecord(2001, 4, 9);
const Bytes kOneAttachment = Concat({{1}, DWord(1), {1}, Str("C:\\doc.pdf"), Str("doc"), Str(""), {0}});
const Bytes kNoAttachments = Concat({{1}, DWord(0)});
// Leading byte 1 announces five texts; a single 0 stands for five empty fields. Filling just the
// first and the fifth makes a field that is skipped or read twice visible.
const Bytes kCustom = Concat({{1}, Str("v1"), Str(""), Str(""), Str(""), Str("v5")});

// One stored record and what an item must hold after loading it.
struct RecordCase
{
    int version;
    Bytes bytes;
    std::string title;
    std::string comments;  // plain text after loading
    std::string barcode;
    // The month counts from 0 and the day from 1: 1971-01-01 reads as 1971, 0, 1, so 2001, 4, 9 is
    // the ninth of May.
    int year, month, day;  // created
    size_t links;
    size_t attachments;
};

} // namespace

TEST(CatalogItemRecord, EveryVersionLoads)
{
    // Shows how the layout grew. Versions 2 and 3 begin with four extra bytes; 2 has a plain
    // comment behind the title, while 3 and 4 have none. Version 5 brings the comment back behind
    // the time, 6 adds links and 7 a barcode before them. Version 8 moves the date behind the
    // links and stores it as a date record, and 9 adds attachments after the date. The custom
    // fields close each version.
    const RecordCase cases[] = {
        {2, Concat({{2}, kDropped, Str("T"), Str("  old note \r\n"), kTime1971, kCustom}), "T", "old note",
         "", 1971, 0, 1, 0, 0},
        {3, Concat({{3}, kDropped, Str("T"), kTime1971, kCustom}), "T", "", "", 1971, 0, 1, 0, 0},
        {4, Concat({{4}, Str("T"), kTime1971, kCustom}), "T", "", "", 1971, 0, 1, 0, 0},
        {5, Concat({{5}, Str("T"), kTime1971, Str(kRtfAbc), kCustom}), "T", "abc", "", 1971, 0, 1, 0, 0},
        {6, Concat({{6}, Str("T"), kTime1971, Str("c"), kOneLink, kCustom}), "T", "c", "", 1971, 0, 1, 1, 0},
        {7, Concat({{7}, Str("T"), kTime1971, Str("c"), Str("4006381333931"), kOneLink, kCustom}), "T", "c",
         "4006381333931", 1971, 0, 1, 1, 0},
        {8, Concat({{8}, Str("T"), Str("c"), Str("B"), kOneLink, kDate2001, kCustom}), "T", "c", "B", 2001, 4,
         9, 1, 0},
        {9, Concat({{9}, Str("T"), Str("c"), Str("B"), kNoLinks, kDate2001, kOneAttachment, kCustom}), "T",
         "c", "B", 2001, 4, 9, 0, 1},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.version);
        // A new item for each record, because a field that a version lacks keeps the value it had
        // before loading.
        TestItem item;
        CArchive in(c.bytes);
        ASSERT_TRUE(item.Serialize(in));
        // The loader must consume the record exactly. Bytes left over would be taken for the start
        // of whatever follows in the same archive.
        EXPECT_EQ(in.Remaining(), 0u);
        EXPECT_EQ(item.GetTitle(), wxString::FromUTF8(c.title));
        // The plain text is compared because the stored form differs by version. Version 2's note
        // also loses its outer blanks and line break: "  old note \r\n" becomes "old note".
        EXPECT_EQ(item.GetCommentsRef().GetPlainText(), wxString::FromUTF8(c.comments));
        EXPECT_EQ(item.GetBarcode(), wxString::FromUTF8(c.barcode));
        EXPECT_EQ(item.GetCreated().GetYear(), c.year);
        EXPECT_EQ(item.GetCreated().GetMonth(), c.month);
        EXPECT_EQ(item.GetCreated().GetDay(), c.day);
        EXPECT_EQ(item.GetLinks().GetCount(), c.links);
        EXPECT_EQ(item.GetAttachments().GetCount(), c.attachments);
        EXPECT_EQ(item.GetField1(), wxS("v1"));
        EXPECT_EQ(item.GetField5(), wxS("v5"));
    }
}

// The table of versions checks only the number of links. Here the three strings of a link are told
// apart, so swapping title and category in the loader would be noticed.
TEST(CatalogItemRecord, LinkFieldsComeFromTheirRecord)
{
    TestItem item;
    CArchive in(Concat({{7}, Str("T"), kTime1971, Str(""), Str(""), kOneLink, {0}}));
    ASSERT_TRUE(item.Serialize(in));
    ASSERT_EQ(item.GetLinks().GetCount(), 1u);
    EXPECT_EQ(item.GetLinks().GetUrlAt(0), wxS("http://a.example/"));
    EXPECT_EQ(item.GetLinks().GetAt(0).GetTitle(), wxS("Mint"));
    EXPECT_EQ(item.GetLinks().GetAt(0).GetCategory(), wxS("Banks"));
}

TEST(CatalogItemRecord, UnknownVersionsFailRightAfterTheByte)
{
    // The values next to the supported range 2 to 9 on both sides, and the two ends of a byte.
    for (uint8_t version : {0, 1, 10, 255}) {
        TestItem item;
        CArchive in(Concat({{version}, Str("T"), Str("c"), Str("B"), kNoLinks, kDate2001, kNoAttachments, {0}}));
        EXPECT_FALSE(item.Serialize(in)) << int(version);
        // Only the version byte has been consumed. The rest of the record is well formed for
        // version 9, so a loader that tried to carry on would have moved the position and set the
        // title.
        EXPECT_EQ(in.Position(), 1u) << int(version);
        EXPECT_TRUE(item.GetTitle().empty());
    }
}

TEST(CatalogItemRecord, FailingSubRecordEndsTheLoad)
{
    struct Case
    {
        const char* what;
        Bytes bytes;
        // Archive position expected after the failure: everything before the bad part plus that
        // part's leading byte.
        size_t readUpTo;
    };
    // Version byte, title, comment and barcode, which come before the first sub-record and are
    // valid in each case.
    const Bytes head = Concat({{9}, Str("T"), Str(""), Str("")});
    // Each case spoils the leading byte of one sub-record and keeps those before it intact. The
    // bytes behind it stay plausible, so a load that ignored the failure would read further than
    // readUpTo.
    const Case cases[] = {
        {"links", Concat({head, {2}, DWord(0), kDate2001, kNoAttachments, {0}}), head.size() + 1},
        {"date", Concat({head, kNoLinks, {2}, DWord(0), DWord(0), DWord(0), kNoAttachments, {0}}),
         head.size() + kNoLinks.size() + 1},
        {"attachments", Concat({head, kNoLinks, kDate2001, {3}, DWord(0), {0}}),
         head.size() + kNoLinks.size() + kDate2001.size() + 1},
        {"custom fields", Concat({head, kNoLinks, kDate2001, kNoAttachments, {9}}),
         head.size() + kNoLinks.size() + kDate2001.size() + kNoAttachments.size() + 1},
    };
    for (const Case& c : cases) {
        TestItem item;
        CArchive in(c.bytes);
        EXPECT_FALSE(item.Serialize(in)) << c.what;
        EXPECT_EQ(in.Position(), c.readUpTo) << c.what;
    }
}

TEST(CatalogItemRecord, TruncatedRecordThrows)
{
    const Bytes whole = Concat({{9}, Str("Title"), Str("c"), Str("B"), kNoLinks, kDate2001, kNoAttachments, {0}});
    // Cuts directly after the version byte, inside the title, and just before the final
    // custom-field byte.
    for (size_t cut : {size_t(1), size_t(4), whole.size() - 1}) {
        TestItem item;
        CArchive in(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)));
        // Running out of bytes throws, whereas an unknown version returns false, so code that
        // loads items has to handle both outcomes.
        EXPECT_THROW(item.Serialize(in), CArchiveException) << cut;
    }
}

TEST(CatalogItemRecord, StoresVersionNine)
{
    TestItem item(wxS("Coin"));
    item.GetCommentsRef().SetText(wxS("abc"));
    item.SetBarcode(wxS("B"));
    item.GetCreated() = CItemDate(2001, 4, 9);
    item.SetField5(wxS("v5"));
    item.GetLinks().AddUrl(wxS("http://a.example/"));
    CArchive out;
    ASSERT_TRUE(item.Serialize(out));
    // Saving writes the newest layout. The comment was set as plain text and comes out in its RTF
    // wrapping, a link added by address alone gets an empty title and category, and one filled
    // custom field is enough for all five to be written.
    const Bytes expected = Concat({{9}, Str("Coin"), Str(kRtfAbc), Str("B"),
                                   {1}, DWord(1), {1}, Str("http://a.example/"), Str(""), Str(""),
                                   kDate2001, kNoAttachments,
                                   {1}, Str(""), Str(""), Str(""), Str(""), Str("v5")});
    EXPECT_EQ(Hex(out.Bytes()), Hex(expected));

    // the stored comment comes back as that RTF, whose plain text is the three letters
    CArchive in(out.Bytes());
    TestItem loaded;
    ASSERT_TRUE(loaded.Serialize(in));
    // GetText gives the comment in the form it is held in, which is RTF after a load. Code that
    // wants the words has to ask for GetPlainText.
    EXPECT_EQ(loaded.GetCommentsRef().GetText(), wxString::FromUTF8(kRtfAbc));
    EXPECT_EQ(loaded.GetCommentsRef().GetPlainText(), wxS("abc"));
}

TEST(CatalogItemRecord, CommentWithLineBreaksSurvivesLoadAndStore)
{
    // In the stored RTF a line break is \par and braces are escaped with a backslash. The plain
    // text has \r\n and bare braces, and the conversion has to work both ways without loss.
    const Bytes record = Concat({{9}, Str("T"), Str("{\\rtf1\\deftab708\\pard\\plain multi\\par line \\{1\\}}"),
                                 Str(""), kNoLinks, kDate2001, kNoAttachments, {0}});
    TestItem loaded;
    CArchive in(record);
    ASSERT_TRUE(loaded.Serialize(in));
    EXPECT_EQ(loaded.GetCommentsRef().GetPlainText(), wxS("multi\r\nline {1}"));
    CArchive again;
    ASSERT_TRUE(loaded.Serialize(again));
    // Loading and storing without a change must reproduce the same bytes, or a comment would alter
    // a little with each save.
    EXPECT_EQ(Hex(again.Bytes()), Hex(record));

    // the comment typed gives those bytes, and reading them gives the comment typed
    TestItem typed(wxS("T"));
    typed.GetCommentsRef().SetText(wxS("multi\r\nline {1}"));
    typed.GetCreated() = CItemDate(2001, 4, 9);
    CArchive out;
    ASSERT_TRUE(typed.Serialize(out));
    EXPECT_EQ(Hex(out.Bytes()), Hex(record));
    EXPECT_EQ(loaded.GetCommentsRef().GetPlainText(), typed.GetCommentsRef().GetPlainText());
}

TEST(CatalogItemRecord, EmptyObjectAndLackingFieldsKeepTheirConstructedValues)
{
    TestItem fresh;
    const CItemDate today;
    // A new item starts with the date that a default CItemDate has.
    EXPECT_TRUE(fresh.GetCreated().IsEqual(today));

    // A fixed date, so that the stored bytes can be compared with kDate2001.
    fresh.GetCreated() = CItemDate(2001, 4, 9);
    CArchive out;
    ASSERT_TRUE(fresh.Serialize(out));
    // an empty comment is stored in its RTF wrapping too; empty custom fields as one byte
    const Bytes expected = Concat({{9}, Str(""), Str("{\\rtf1\\deftab708\\pard\\plain }"), Str(""), kNoLinks,
                                   kDate2001, kNoAttachments, {0}});
    EXPECT_EQ(Hex(out.Bytes()), Hex(expected));

    // version 8 has no attachments
    TestItem item;
    // The attachment is added before loading and is still there afterwards: a part that a version
    // lacks is left alone and not cleared. Loading an old record into a used item would therefore
    // mix old and new content.
    item.GetAttachments().AddUnique(CAttachment());
    CArchive in(Concat({{8}, Str("T"), Str(""), Str(""), kNoLinks, kDate2001, {0}}));
    ASSERT_TRUE(item.Serialize(in));
    EXPECT_EQ(item.GetAttachments().GetCount(), 1u);
}

// --- list questions, with a collection open

namespace {

// Gives each test its own collection with named custom fields and a settings file in a temporary
// directory.
class CatalogItemTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CSettingsStore::Get().Configure(true, dir.File(wxS("settings.ini")));
        // The captions carry the awkward parts on purpose: & and a colon, which summary lines
        // strip and property pairs keep, and <b>, which must be escaped in HTML. The fifth field
        // is not named here but still counts as shown.
        doc.root.SetField(0, wxS("&Weight:"));
        doc.root.SetField(1, wxS("Diameter"));
        doc.root.SetField(2, wxS("Edge"));
        doc.root.SetField(3, wxS("Mint <b>"));
    }
    // Runs before the members are destroyed, so the store is switched away from the settings file
    // while its directory still exists.
    void TearDown() override { CSettingsStore::Get().Configure(false, wxString()); }

    // Declared before doc and therefore destroyed after it.
    TempDir dir;
    TestCollection doc;
};

} // namespace

TEST_F(CatalogItemTest, ColumnTexts)
{
    TestItem item(wxS("Peso"));
    doc.Take(item);
    // Twenty characters more than a cell shows. The column text is the first 100 followed by three
    // dots.
    item.GetCommentsRef().SetText(wxString(wxUniChar('a'), 120));
    item.SetField(2, wxS("reeded"));
    item.GetImages().Add(CItemImage());
    item.GetImages().Add(CItemImage());
    // Divisor of the percent column: a usage of 1 gives 33.33 % and a usage of 3 gives 100 %,
    // without decimals.
    doc.statisticsItems = 3;

    struct Case
    {
        unsigned column;
        int usage;
        // No value means that the item does not answer for the column. An empty text is an answer,
        // and leads to a blank cell.
        std::optional<wxString> text;
    };
    // A usage of 0 gives an empty cell in both number columns, not "0" or "0 %".
    const Case cases[] = {
        {kColumnTitle, 0, wxS("Peso")},
        {kColumnComments, 0, wxString(wxUniChar('a'), 100) + wxS("...")},
        {kColumnUsageCount, 0, wxString()},
        {kColumnUsageCount, 7, wxS("7")},
        {kColumnPercent, 0, wxString()},
        {kColumnPercent, 1, wxS("33.33 %")},
        {kColumnPercent, 3, wxS("100 %")},
        {kColumnImages, 0, wxS("2")},
        {kColumnCustomField1 + 2, 0, wxS("reeded")},
        {kColumnCustomField1, 0, wxString()},
        {kColumnIndex, 0, std::nullopt},
        {kColumnUrl, 0, std::nullopt},
        {kColumnUserFieldBase + 1, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        item.usage = c.usage;
        // Preset so that the test can tell an untouched output from one that was cleared. For a
        // column it does not answer, the item must leave the string as it was.
        wxString out = wxS("untouched");
        const bool answered = item.GetColumnText(c.column, out);
        EXPECT_EQ(answered, c.text.has_value()) << c.column;
        EXPECT_EQ(out, c.text.value_or(wxS("untouched"))) << c.column;
    }
    // no picture: an empty cell
    TestItem bare;
    doc.Take(bare);
    wxString out;
    EXPECT_TRUE(bare.GetColumnText(kColumnImages, out));
    EXPECT_TRUE(out.empty());
}

TEST_F(CatalogItemTest, PercentWithoutStatisticsItemsIsEmpty)
{
    TestItem item;
    doc.Take(item);
    item.usage = 2;
    // With a total of 0 the share cannot be computed. The column still counts as answered and
    // gives an empty text, where a plain division of 2 by 0 would not be defined.
    doc.statisticsItems = 0;
    wxString out = wxS("x");
    EXPECT_TRUE(item.GetColumnText(kColumnPercent, out));
    EXPECT_TRUE(out.empty());
}

TEST_F(CatalogItemTest, FilterReadsColumnTextsThroughTheObject)
{
    TestItem item(wxS("Peso"));
    doc.Take(item);
    // The call goes through a const reference to the interface, so it must reach the item's own
    // override and must not need a modifiable object.
    const IColumnTextSource& source = item;
    wxString out;
    EXPECT_TRUE(source.GetColumnText(kColumnTitle, out));
    EXPECT_EQ(out, wxS("Peso"));
}

TEST_F(CatalogItemTest, SetColumnText)
{
    TestItem item;
    doc.Take(item);
    EXPECT_TRUE(item.SetColumnText(kColumnTitle, wxS("Thaler")));
    EXPECT_EQ(item.GetTitle(), wxS("Thaler"));
    // The comment is trimmed on the way in, so " rare " is held as "rare".
    EXPECT_TRUE(item.SetColumnText(kColumnComments, wxS(" rare ")));
    EXPECT_EQ(item.GetCommentsRef().GetText(), wxS("rare"));
    // its own stored form is no change
    EXPECT_FALSE(item.SetColumnText(kColumnComments, item.GetCommentsRef().GetRtf()));
    EXPECT_TRUE(item.SetColumnText(kColumnCustomField5, wxS("v")));
    EXPECT_EQ(item.GetField5(), wxS("v"));

    // the URL column adds a link and never replaces one
    EXPECT_TRUE(item.SetColumnText(kColumnUrl, wxS("http://a/")));
    EXPECT_TRUE(item.SetColumnText(kColumnUrl, wxS("http://b/")));
    EXPECT_EQ(item.GetLinks().GetCount(), 2u);
    EXPECT_EQ(item.GetLinks().GetUrlAt(0), wxS("http://a/"));
    // An empty address adds no link, and the result false reports that nothing was taken.
    EXPECT_FALSE(item.SetColumnText(kColumnUrl, wxString()));
    EXPECT_EQ(item.GetLinks().GetCount(), 2u);

    // Columns that cannot be written. Besides the result, the test checks that the text has not
    // ended up in the title or in a custom field.
    for (unsigned other : {kColumnIndex, kColumnUsageCount, kColumnImages, 32842u}) {
        TestItem before;
        doc.Take(before);
        EXPECT_FALSE(before.SetColumnText(other, wxS("x"))) << other;
        EXPECT_TRUE(before.GetTitle().empty());
        EXPECT_TRUE(before.AreAllEmpty());
    }
}

namespace {

// A title setter that renames elsewhere, as reference entries do.
class RenamingItem : public TestItem
{
public:
    void SetTitle(const wxString& title) override
    {
        // Counts calls that arrive at the override; the base class then stores the title as usual.
        ++renames;
        TestItem::SetTitle(title);
    }
    int renames = 0;
};

} // namespace

TEST_F(CatalogItemTest, TitleColumnGoesThroughTheVirtualSetter)
{
    RenamingItem item;
    item.SetColumnText(kColumnTitle, wxS("Peru"));
    item.SetTitleText(wxS("Chile"));
    // Two titles were set but one call was counted. SetColumnText goes through the virtual
    // SetTitle, while SetTitleText stores the text directly and so bypasses what a derived class
    // does on renaming.
    EXPECT_EQ(item.renames, 1);
    EXPECT_EQ(item.GetTitle(), wxS("Chile"));
}

TEST_F(CatalogItemTest, CompareColumn)
{
    // The first two titles differ in case alone, so they are equal or not depending on the last
    // argument of CompareColumn.
    TestItem a(wxS("alpha")), b(wxS("ALPHA")), c(wxS("beta"));
    doc.Take(a);
    doc.Take(b);
    doc.Take(c);
    EXPECT_EQ(a.CompareColumn(b, kColumnTitle, false), 0);
    EXPECT_NE(a.CompareColumn(b, kColumnTitle, true), 0);
    EXPECT_LT(a.CompareColumn(c, kColumnTitle, false), 0);
    EXPECT_GT(c.CompareColumn(a, kColumnTitle, false), 0);

    // Custom fields are compared as text: "10" comes before "9" because the character 1 precedes
    // 9. A numeric comparison would give the opposite sign.
    a.SetField(1, wxS("10")), c.SetField(1, wxS("9"));
    EXPECT_LT(a.CompareColumn(c, kColumnCustomField1 + 1, false), 0);

    a.GetCommentsRef().SetText(wxS("abc"));
    // Comments are compared by their plain text. One side is bare text and the other RTF, and they
    // still count as equal when case is ignored.
    b.GetCommentsRef().SetText(wxS("{\\rtf1 ABC}"));
    EXPECT_EQ(a.CompareColumn(b, kColumnComments, false), 0);

    a.usage = 5, b.usage = 2, c.usage = 5;
    // Counts are compared as numbers, and the result is exactly 1, 0 or -1, not the difference of
    // 3.
    EXPECT_EQ(a.CompareColumn(b, kColumnUsageCount, false), 1);
    EXPECT_EQ(b.CompareColumn(a, kColumnUsageCount, false), -1);
    EXPECT_EQ(a.CompareColumn(c, kColumnUsageCount, false), 0);

    b.GetImages().Add(CItemImage());
    EXPECT_EQ(a.CompareColumn(b, kColumnImages, false), -1);
    EXPECT_EQ(b.CompareColumn(a, kColumnImages, false), 1);

    // These columns have no order of their own. The result 0 means that sorting by them finds no
    // difference between two items.
    for (unsigned other : {kColumnIndex, kColumnPercent, kColumnUrl, 32842u})
        EXPECT_EQ(a.CompareColumn(c, other, false), 0) << other;
}

TEST_F(CatalogItemTest, ContainsText)
{
    struct Case
    {
        const char* where;
        // Puts the word into a single place of the item. As this is a plain function pointer, the
        // lambdas below cannot capture anything.
        void (*fill)(TestItem&);
    };
    // Covers each part that the search has to visit, in varying case. The comment is RTF with
    // formatting marks around the word, so it has to be found in the plain text.
    const Case cases[] = {
        {"custom field", [](TestItem& i) { i.SetField(3, wxS("xNeedlex")); }},
        {"link", [](TestItem& i) { i.GetLinks().AddUrl(wxS("http://needle/")); }},
        {"attachment", [](TestItem& i) {
             CAttachment a;
             a.SetCategory(wxS("needles"));
             i.GetAttachments().AddUnique(a);
         }},
        {"title", [](TestItem& i) { i.SetTitleText(wxS("The Needle")); }},
        {"comment", [](TestItem& i) { i.GetCommentsRef().SetText(wxS("{\\rtf1 a \\b needle\\b0}")); }},
        {"barcode", [](TestItem& i) { i.SetBarcode(wxS("NEEDLE")); }},
    };
    for (const Case& c : cases) {
        TestItem item;
        doc.Take(item);
        // Asked before filling, to show that the later hit comes from the part under test.
        EXPECT_FALSE(item.ContainsText(wxS("needle"), false)) << c.where;
        c.fill(item);
        EXPECT_TRUE(item.ContainsText(wxS("needle"), false)) << c.where;
        EXPECT_TRUE(item.ContainsText(wxS("NEEDLE"), false)) << c.where;
    }
    TestItem item(wxS("The Needle"));
    doc.Take(item);
    EXPECT_FALSE(item.ContainsText(wxS("needle"), true));
    EXPECT_TRUE(item.ContainsText(wxS("Needle"), true));
}

TEST(TextContains, FoldsCaseOneCharacterAtATime)
{
    struct Case
    {
        const char* text;
        const char* part;
        bool caseSensitive;
        bool found;
    };
    // Folding replaces one character by one character, so ß does not match SS. In "aab" the search
    // for "ab" must start again at the second a after a partial match. An empty part is found in
    // any text, even an empty one, and accents count: ö is not o. A part longer than the text is
    // never found.
    const Case cases[] = {
        {"Café Noir", "CAFÉ", false, true},   {"ÄÖÜ", "äöü", false, true},     {"Straße", "STRASSE", false, false},
        {"aab", "ab", false, true},            {"xyz", "Z", false, true},       {"ab", "abc", false, false},
        {"abc", "", false, true},              {"", "", false, true},           {"", "a", false, false},
        {"Needle", "needle", true, false},     {"Needle", "Needle", true, true}, {"a-b", "A-B", false, true},
        // signs of several bytes that fold to ASCII letters: KELVIN SIGN, I WITH DOT ABOVE
        {"5 \u212A", "5 k", false, true},    {"\u0130stanbul", "istanbul", false, true},
        {"5 \u212A", "5 K", true, false},    {"K\u00f6ln 1", "Ln 1", false, true},
        {"K\u00f6ln", "\u00d6L", false, true}, {"K\u00f6ln", "\u00f6l", true, true}, {"K\u00f6ln", "oln", false, false},
        {"a\u00e9b", "b", true, true},        {"\u00e9", "\u00e9\u00e9", false, false},
    };
    for (const Case& c : cases) {
        const wxString text = wxString::FromUTF8(c.text), part = wxString::FromUTF8(c.part);
        EXPECT_EQ(vr::TextContains(text, part, c.caseSensitive), c.found) << c.text << " / " << c.part;
        // a stored text is searched in place, with the same answers
        EXPECT_EQ(vr::TextContains(vr::CText(text), part, c.caseSensitive), c.found) << "stored: " << c.text << " / " << c.part;
    }
}

TEST_F(CatalogItemTest, SummaryLines)
{
    TestItem item;
    doc.Take(item);
    for (int i = 0; i < 4; ++i)
        item.SetField(i, wxString::Format(wxS("v%d"), i + 1));
    CStringArray lines;
    item.GetSummaryLines(lines, 3);
    // Four fields have values but the limit of 3 cuts the list. The captions have lost their & and
    // trailing colon, and the line adds a colon and a blank of its own.
    EXPECT_EQ(lines, (CStringArray{wxS("Weight: v1"), wxS("Diameter: v2"), wxS("Edge: v3")}));

    // hidden fields are left out; then the pictures and the first link
    doc.root.SetFieldShown(1, false);
    doc.root.SetFieldShown(2, false);
    doc.root.SetFieldShown(3, false);
    item.GetImages().Add(CItemImage());
    item.GetImages().Add(CItemImage());
    item.GetLinks().AddUrl(wxS("http://first/"));
    item.GetLinks().AddUrl(wxS("http://second/"));
    lines.clear();
    item.GetSummaryLines(lines, 3);
    // The order is custom fields, picture count, link. The fifth field is shown but empty and
    // gives no line, and of the two links just the first is named.
    EXPECT_EQ(lines, (CStringArray{wxS("Weight: v1"), wxS("Number of images: 2"), wxS("URL: http://first/")}));

    // the lines already there count
    lines.assign(2, wxS("x"));
    // Two lines are present and the limit is 3, so there is room for one more. The limit applies
    // to the whole list and not to the lines that this call adds.
    item.GetSummaryLines(lines, 3);
    EXPECT_EQ(lines.back(), wxS("Weight: v1"));
    EXPECT_EQ(lines.size(), 3u);

    // without a document there are no settings: only pictures and links
    item.SetCollection(nullptr);
    lines.clear();
    item.GetSummaryLines(lines, 3);
    EXPECT_EQ(lines, (CStringArray{wxS("Number of images: 2"), wxS("URL: http://first/")}));
    item.SetCollection(&doc);
}

TEST(SummaryLine, Rules)
{
    struct Case
    {
        wxString caption;
        wxString value;
        // No value means that no line may be added.
        std::optional<wxString> line;
    };
    // A pair of blanks becomes one and the result is not shortened again, so four blanks come out
    // as two, while two line breaks come out as a single blank. Blanks, & and trailing colons are
    // removed from the caption. Without a caption the value stands alone, and an empty value gives
    // no line at all.
    const Case cases[] = {
        {wxS("&Note:"), wxS("one\r\n\r\ntwo"), wxS("Note: one two")},
        {wxS("Note"), wxS("one    two"), wxS("Note: one  two")},
        {wxString(), wxS("\tvalue\n"), wxS("value")},
        {wxS(" &Title:: "), wxS("x"), wxS("Title: x")},
        {wxS("Empty"), wxString(), std::nullopt},
    };
    for (const Case& c : cases) {
        CStringArray lines;
        AddSummaryLine(lines, 3, c.caption, c.value);
        if (c.line) {
            ASSERT_EQ(lines.size(), 1u) << c.value;
            EXPECT_EQ(lines[0], *c.line);
        } else {
            EXPECT_TRUE(lines.empty());
        }
    }
    // The list is already at its limit of 2, so both helpers must leave it as it is.
    CStringArray full{wxS("a"), wxS("b")};
    AddSummaryLine(full, 2, wxS("c"), wxS("d"));
    AddSummaryLineById(full, 2, kIdsNumberOfImages, wxS("1"));
    EXPECT_EQ(full.size(), 2u);
}

TEST_F(CatalogItemTest, PropertyPairs)
{
    TestItem item;
    doc.Take(item);
    item.SetField(0, wxS("5 < 6 & \"7\""));
    // N/A is treated like an empty value. The second field is therefore missing from the pairs,
    // and four remain: weight, comment, barcode and links.
    item.SetField(1, wxS("N/A"));
    item.GetCommentsRef().SetText(wxS("line one\r\nline <two>"));
    item.SetBarcode(wxS("123"));
    item.GetLinks().AddUrl(wxS("http://a.example/"));

    CStringArray names, values;
    item.GetPropertyPairs(names, values, false);
    ASSERT_EQ(names.size(), values.size());
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[0], wxS("&amp;Weight:"));
    // Names and values come out ready for HTML, so whoever writes them into a page must not escape
    // them again.
    EXPECT_EQ(values[0], wxS("5 &lt; 6 &amp; &quot;7&quot;"));
    EXPECT_EQ(names[1], wxS("Comments"));
    // The line break turns into a br tag, while the brackets typed by the user are escaped.
    // Escaping has to come before the tag is put in, or the tag itself would be escaped.
    EXPECT_EQ(values[1], wxS("line one<br>line &lt;two&gt;"));
    EXPECT_EQ(names[2], wxS("Barcode"));
    EXPECT_EQ(values[2], wxS("123"));
    EXPECT_EQ(names[3], wxS("URL"));
    EXPECT_NE(values[3].Find(wxS("<a href=\"http://a.example/\"")), wxNOT_FOUND) << values[3];

    // with empty values: every shown field, the comment, the barcode and the links
    TestItem bare;
    doc.Take(bare);
    names.clear(), values.clear();
    bare.GetPropertyPairs(names, values, true);
    // Five custom fields plus comment, barcode and links. With the last argument true a pair is
    // listed even if its value is empty.
    EXPECT_EQ(names.size(), 5u + 3u);
    EXPECT_EQ(names[3], wxS("Mint &lt;b&gt;"));
    names.clear(), values.clear();
    bare.GetPropertyPairs(names, values, false);
    EXPECT_TRUE(names.empty());
}

TEST(PropertyPair, Helpers)
{
    CStringArray names, values;
    // The three calls add nothing: n/a is recognised in any case, and an empty text and the number
    // 0 count as no value too.
    AddPropertyPair(names, values, false, wxS("a"), wxS("n/A"));
    AddPropertyPair(names, values, false, wxS("b"), wxString());
    AddPropertyPairNumber(names, values, false, wxS("c"), 0);
    EXPECT_TRUE(names.empty());
    AddPropertyPair(names, values, true, wxS("a"), wxS("n/a"));
    AddPropertyPairNumber(names, values, false, wxS("c"), -12);
    // This helper takes the value as finished HTML and does not escape it, so escaping user text
    // is up to the caller.
    AddPropertyHtmlPair(names, values, false, wxS("d"), wxS("<b>x</b>"));
    EXPECT_EQ(values, (CStringArray{wxS("n/a"), wxS("-12"), wxS("<b>x</b>")}));

    names.clear(), values.clear();
    CCatalogItem::AddPropertyLinkPair(names, values, false, wxS("Costa Rica & <x>"), wxS("open_country"),
                                      wxS("Country"));
    ASSERT_EQ(values.size(), 1u);
    // The name appears twice with different treatment. Inside the address its blanks become %20
    // and it is then escaped for HTML; the visible text is escaped only. The address has the form
    // vr, command, name, separated by colons.
    EXPECT_EQ(values[0], wxS("<a href=\"vr:open_country:Costa%20Rica%20&amp;%20&lt;x&gt;\">"
                             "Costa Rica &amp; &lt;x&gt;</a>"));
    CCatalogItem::AddPropertyLinkPair(names, values, false, wxString(), wxS("open_country"), wxS("Country"));
    EXPECT_EQ(values.size(), 1u);
    CCatalogItem::AddPropertyLinkPair(names, values, true, wxString(), wxS("open_country"), wxS("Country"));
    // When empty values are wanted, an empty name gives an empty value and not a link that leads
    // nowhere.
    EXPECT_EQ(values.back(), wxString());
}

TEST(PropertyPair, SortByName)
{
    CStringArray names{wxS("b"), wxS("B"), wxS("a")};
    CStringArray values{wxS("1"), wxS("2"), wxS("3")};
    // The two lists belong together by index, so each exchange has to be made in both. Otherwise
    // values would end up under the wrong names.
    SortPropertyPairsByName(names, values);
    // exact comparison: capitals first
    EXPECT_EQ(names, (CStringArray{wxS("B"), wxS("a"), wxS("b")}));
    EXPECT_EQ(values, (CStringArray{wxS("2"), wxS("3"), wxS("1")}));

    // the exchange sort moves the first of two equal names behind its twin
    names = {wxS("b"), wxS("b"), wxS("a")};
    values = {wxS("1"), wxS("2"), wxS("3")};
    // The first b is compared with the second and stays, then changes places with a. That gives a,
    // b, b with the values 3, 2, 1, so the order of equal names is not kept.
    SortPropertyPairsByName(names, values);
    EXPECT_EQ(values, (CStringArray{wxS("3"), wxS("2"), wxS("1")}));
}

TEST_F(CatalogItemTest, CustomFieldSettingsByKind)
{
    // Gives countries and contacts a list of settings of their own before the table below takes
    // the addresses. Currencies and statistics get none, so they must answer with nullptr.
    doc.lists[kItemCountry];
    doc.lists[kItemContact];
    struct Case
    {
        int kind;
        CCustomFieldSettings* settings;
    };
    // Collectibles and import rows share the settings at the root of the collection, so a caption
    // changed there applies to both.
    const Case cases[] = {
        {kItemCollectible, &doc.root},   {kItemImportRow, &doc.root},
        {kItemCountry, &doc.lists[kItemCountry]}, {kItemContact, &doc.lists[kItemContact]},
        {kItemCurrency, nullptr},        {kItemStatistics, nullptr},
    };
    for (const Case& c : cases) {
        TestItem item(wxString(), c.kind);
        EXPECT_EQ(doc.Take(item).GetCustomFieldSettings(), c.settings) << c.kind;
    }
}

TEST_F(CatalogItemTest, CanHaveImagesByKind)
{
    // Answers while no setting has been written yet.
    const std::pair<int, bool> defaults[] = {
        {kItemCollectible, true}, {kItemImportRow, true}, {kItemCountry, false}, {kItemCurrency, false},
        {kItemQuality, false},    {kItemContact, true},   {kItemStatistics, false},
    };
    for (const auto& [kind, can] : defaults)
        EXPECT_EQ(TestItem(wxString(), kind).CanHaveImages(), can) << kind;
    WriteSettingBool(wxS("ItemImages"), wxS("Country"), true);
    // Import rows have no setting of their own and follow the one for collectibles, so switching
    // that off must also change the answer for the import row.
    WriteSettingBool(wxS("ItemImages"), wxS("Collectibles"), false);
    EXPECT_TRUE(TestItem(wxString(), kItemCountry).CanHaveImages());
    EXPECT_FALSE(TestItem(wxString(), kItemImportRow).CanHaveImages());
    EXPECT_FALSE(TestItem(wxString(), kItemStatistics).IsNotStatsItem());
    EXPECT_TRUE(TestItem(wxString(), kItemCountry).IsNotStatsItem());
}

TEST_F(CatalogItemTest, ReplaceTags)
{
    TestItem item(wxS("Peso & Real"));
    doc.Take(item);
    item.GetCreated() = CItemDate(2001, 4, 9);
    item.GetCommentsRef().SetText(wxS("a\nb"));
    item.SetBarcode(wxS("<123>"));
    item.GetImages().Add(CItemImage());
    item.GetLinks().AddUrl(wxS("http://a/"));
    item.SetField(0, wxS("12 g"));
    const wxString text = wxS("[full_title]|[title]|[comments]|[created]|[barcode]|[images]|[images_linked]|"
                              "[images_inserted]|[links]|[attaches]|[attaches_linked]|[attaches_inserted]|"
                              "[customfield1]|[customfieldname1]|[other]");
    // Expected text behind the first tag. One picture without a link counts as inserted and not as
    // linked, giving 1, 0, 1; then come one link and three zeros for the attachments. A tag that
    // the item does not know stays in place.
    const wxString filled = wxS("|Peso &amp; Real|a<br>b|") + item.GetCreated().FormatHtml() +
                            wxS("|&lt;123&gt;|1|0|1|1|0|0|0|12 g|&amp;Weight:|[other]");

    CHtmlTemplate full(text, CHtmlTemplate::ModeHtml);
    // The result true tells that tags are left to fill, here [other]. With the second argument
    // true the full title is filled in as well, with the item's number in front.
    EXPECT_TRUE(item.ReplaceTags(full, true));
    EXPECT_EQ(full.Text(), wxS("#1 Peso &amp; Real") + filled);

    CHtmlTemplate part(text, CHtmlTemplate::ModeHtml);
    // With false the tag [full_title] is left for someone else to fill, and the rest comes out the
    // same.
    EXPECT_TRUE(item.ReplaceTags(part, false));
    EXPECT_EQ(part.Text(), wxS("[full_title]") + filled);

    // no settings, no custom-field tags
    item.SetCollection(nullptr);
    CHtmlTemplate alone(wxS("[customfield1] [title]"), CHtmlTemplate::ModeHtml);
    EXPECT_TRUE(item.ReplaceTags(alone, false));
    EXPECT_EQ(alone.Text(), wxS("[customfield1] Peso &amp; Real"));
    item.SetCollection(&doc);

    // the fill stops once nothing is left to fill
    CHtmlTemplate done(wxS("<p>[title]</p>"), CHtmlTemplate::ModeHtml);
    EXPECT_FALSE(item.ReplaceTags(done, true));
    EXPECT_EQ(done.Text(), wxS("<p>Peso &amp; Real</p>"));
}

TEST_F(CatalogItemTest, RenderView)
{
    TestItem item(wxS("Thaler"));
    doc.Take(item);
    item.SetField(0, wxS("28 g"));
    item.SetBarcode(wxS("<9>"));
    // The first picture marker lacks its closing bracket and must be passed through as ordinary
    // text. The well-formed block after it disappears because the item has no pictures.
    const wxString page =
        wxS("<h1>[full_title]</h1>"
            "<!--<vr_images-->x<!--</vr_images-->"
            "<!--<vr_images>--><div><!--<vr_image>--><img src=\"[pathfilename.src]\"><!--</vr_image>--></div><!--</vr_images>-->"
            "<table><!--<vr_field_all>--><tr><td>[field_name]</td><td>[field_value]</td></tr><!--</vr_field_all>--></table>"
            "<ul><!--<vr_field_all_no_empty>--><li>[field_name]=[field_value]</li><!--</vr_field_all_no_empty>--></ul>");

    CHtmlTemplate view(page, CHtmlTemplate::ModeHtml);
    std::vector<wxString> files;
    EXPECT_TRUE(item.RenderView(view, files));
    EXPECT_TRUE(files.empty());
    const wxString html = view.Text();
    EXPECT_TRUE(html.StartsWith(wxS("<h1>#1 Thaler</h1><!--<vr_images-->x<!--</vr_images--><table>"))) << html;
    // all pairs, sorted by name; then only those with values
    EXPECT_NE(html.Find(wxS("<tr><td>&amp;Weight:</td><td>28 g</td></tr><tr><td>Barcode</td><td>&lt;9&gt;</td></tr>"
                            "<tr><td>Comments</td><td></td></tr>")),
              wxNOT_FOUND)
        << html;
    // Both lists are sorted by name, and &amp;Weight: comes first because & precedes the letters.
    // The empty comment is in the table above but not in this list.
    EXPECT_TRUE(html.EndsWith(wxS("<ul><li>&amp;Weight:=28 g</li><li>Barcode=&lt;9&gt;</li></ul>"))) << html;

    // in the order of the pairs when the setting says so
    WriteSettingBool(wxS("ViewUsing"), wxS("SortFieldsByName"), false);
    CHtmlTemplate unsorted(wxS("<!--<vr_field_all_no_empty>-->[field_name];<!--</vr_field_all_no_empty>-->"),
                           CHtmlTemplate::ModeHtml);
    item.RenderView(unsorted, files);
    EXPECT_EQ(unsorted.Text(), wxS("&amp;Weight:;Barcode;"));
}

// A title of megabytes (a plug-in's reply, a damaged file) is shown cut on the program's own
// pages, its pairs included; an export's page and the object keep it whole.
TEST_F(CatalogItemTest, RenderViewCutsVeryLongValuesOnShownPagesOnly)
{
    // The closing <end> lies far behind the cut. A page that shows the short form never contains
    // it, while a page with the whole value has to escape it.
    const wxString longTitle = wxString(wxUniChar('x'), 2 * 1024 * 1024) + wxS("<end>");
    TestItem item(longTitle);
    doc.Take(item);
    item.SetField(0, longTitle);
    const wxString page = wxS("<h1>[title]</h1><!--<vr_field_all_no_empty>-->[field_name]=[field_value];"
                              "<!--</vr_field_all_no_empty>-->");
    const wxString cut = wxString(wxUniChar('x'), kShownValueLength) + wxS("\u2026");
    std::vector<wxString> files;

    // ModeHtmlAlt marks a page shown by the program itself, where values are cut. The export below
    // uses ModeHtml and gets them whole.
    CHtmlTemplate shown(page, CHtmlTemplate::ModeHtmlAlt);
    ASSERT_TRUE(item.RenderView(shown, files));
    EXPECT_EQ(shown.Text(), wxS("<h1>") + cut + wxS("</h1>&amp;Weight:=") + cut + wxS(";"));

    CHtmlTemplate exported(wxS("<h1>[title]</h1>"), CHtmlTemplate::ModeHtml);
    ASSERT_TRUE(item.RenderView(exported, files));
    // The h1 tags add 9 characters. Escaping turns < and > into four characters each, which adds
    // another 6.
    EXPECT_EQ(exported.Text().length(), longTitle.length() + 9 + 6) << "escaped whole";
    EXPECT_EQ(item.GetTitle(), longTitle);

    // a value of exactly the length shown whole stays as it is
    EXPECT_EQ(ShownValue(cut.Left(kShownValueLength)), cut.Left(kShownValueLength));
    EXPECT_EQ(ShownValue(wxString()), wxString());
}

TEST_F(CatalogItemTest, RenderViewPictureBlock)
{
    // The brackets and the full stop show what is left of the block: "." when it was removed
    // whole, "[]." when it was kept but got no rows.
    const wxString page = wxS("<!--<vr_images>-->[<!--<vr_image>-->[description]<!--</vr_image>-->]<!--</vr_images>-->.");
    std::vector<wxString> files;
    TestItem none;
    doc.Take(none);
    CHtmlTemplate empty(page, CHtmlTemplate::ModeHtml);
    none.RenderView(empty, files);
    EXPECT_EQ(empty.Text(), wxS("."));

    // pictures without bytes give no temporary file and no row
    TestItem item;
    doc.Take(item);
    item.GetImages().Add(CItemImage());
    CHtmlTemplate view(page, CHtmlTemplate::ModeHtml);
    item.RenderView(view, files);
    EXPECT_EQ(view.Text(), wxS("[].")) << view.Text();
    EXPECT_TRUE(files.empty());

    // a block without its row template is emptied
    CHtmlTemplate noRow(wxS("<!--<vr_images>-->only<!--</vr_images>-->."), CHtmlTemplate::ModeHtml);
    item.RenderView(noRow, files);
    EXPECT_EQ(noRow.Text(), wxS("."));
}

TEST(TagSource, PictureCountsAndCaptions)
{
    TestItem item(wxS("Peru"), kItemCountry);
    CHtmlTemplate none(wxS("[images] [images_linked] [images_inserted] [x]"), CHtmlTemplate::ModeHtml);
    // The qualified name calls the base version without virtual dispatch, so this tests the
    // picture tags alone. Tags it does not know are left standing.
    EXPECT_TRUE(item.CTagSource::ReplaceTags(none, false));
    EXPECT_EQ(none.Text(), wxS("0 0 0 [x]"));

    CItemImage map;
    map.SetTitle(wxS("Map"));
    item.GetImages().Add(map);
    item.GetImages().Add(CItemImage());
    // The index counts from 0 but the caption from 1, so index 0 is shown as Image 1.
    EXPECT_EQ(item.GetImageCaption(0), wxS("#1 Peru, Image 1: Map"));
    // An index behind the last picture gives a placeholder text and does not read past the list.
    EXPECT_EQ(item.GetImageCaption(5), wxS("n/a"));
    EXPECT_EQ(item.GetImageTitle(0), wxS("Map"));

    // an object is destroyed through its picture interface
    int destroyed = 0;
    auto* doomed = new TestItem;
    doomed->destroyed = &destroyed;
    // Deleting through the base pointer needs a virtual destructor. Without one the behaviour is
    // undefined, and the item's own destructor, which reports to the counter, might not run.
    delete static_cast<CTagSource*>(doomed);
    EXPECT_EQ(destroyed, 1);
}
