// The custom collectible: the factory of the kinds, its record, the fields it finds by type,
// its list columns, bars, templates, item XML and exports.
#include "base/Archive.h"
#include "base/TextSink.h"
#include "exchange/ItemExport.h"
#include "exchange/ItemXml.h"
#include "kinds/Banknote.h"
#include "kinds/Book.h"
#include "kinds/Coin.h"
#include "kinds/CustomCollectible.h"
#include "kinds/Disc.h"
#include "kinds/KindFactory.h"
#include "kinds/Medal.h"
#include "kinds/Movie.h"
#include "kinds/Poster.h"
#include "kinds/Stamp.h"
#include "model/ColumnIds.h"
#include "model/HtmlTemplate.h"
#include "model/ReferenceEntries.h"
#include "tests/common/ArchiveBytes.h"
#include "tests/common/TestUtil.h"
#include "tests/kinds/RecordBytes.h"
#include "tests/model/CollectionTestBytes.h"
#include "tests/kinds/CustomKindSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <string>

using namespace vr;
using namespace vrtest;

namespace {

// A value record of schema 4.
Bytes ValueRecord(uint8_t type, int32_t number, double d, const std::string& text, uint32_t checked,
                  const Bytes& date, const std::string& comment)
{
    // Every slot is written whatever the type is, so a number record still carries an empty text
    // and a date. The cast to uint32_t keeps the bits of a negative number. The month in a date
    // record counts from 0, as DateRecord(2001, 0, 15) stands for 15 January.
    return Concat({{4, type}, DWord(static_cast<uint32_t>(number)), Double(d), Str(text), DWord(checked), date,
                   {1}, Str(comment)});
}

// The collectible base's record of an item titled "T" (created 2001-05-09, price 2.5, no year
// of its own, index 42, income 2010-06-15), as it is stored.
const Bytes kBase = Concat({
    RootRecord("T", kEmptyRtf),       // root
    {1}, DWord(0),                     // no pictures
    {2}, Float(2.5f), Float(0.0f),     // prices
    {1}, DWord(0), DWord(0),           // no year
    {5}, DWord(0), DWord(42), Str(""), Str(""), Str(""), Str(""), Str(""), Str(""), Str(""), // level
    {2}, Str(""), DWord(1),            // web id
    {2}, Str(""), Str(""), DWord(0),   // status
    DateRecord(2010, 5, 15),
});

// Number 12, String "abc", Country "Peru", Year 1999, Date 2001-01-15.
const Bytes kValues = Concat({
    {1}, DWord(5),
    ValueRecord(1, 12, 0.0, "", 0, DateRecord(2020, 0, 1), ""),
    ValueRecord(2, 0, 0.0, "abc", 0, DateRecord(2020, 0, 1), ""),
    ValueRecord(6, 0, 0.0, "Peru", 0, DateRecord(2020, 0, 1), ""),
    ValueRecord(8, 1999, 0.0, "", 0, DateRecord(2020, 0, 1), ""),
    ValueRecord(5, 0, 0.0, "", 0, DateRecord(2001, 0, 15), ""),
});

std::string Text(const CStringSink& sink) { return sink.Bytes(); }

// The back-quoted names of a list such as "`a`,`b`".
std::vector<std::string> QuotedNames(const std::string& list)
{
    // The inner group takes a doubled back-quote as part of the name, and the capture keeps it
    // doubled: a column quoted as `we``ird` comes back as we``ird. Callers must therefore compare
    // with the escaped spelling, not with the field's tag.
    std::vector<std::string> names;
    const std::regex name("`((?:[^`]|``)*)`");
    // The iterator refers to both the string and the regex, so the regex is a named local that
    // outlives the loop. The default-made iterator called end marks the end of the matches.
    for (std::sregex_iterator it(list.begin(), list.end(), name), end; it != end; ++it)
        names.push_back((*it)[1]);
    return names;
}

} // namespace

// --- the factory

TEST_F(CustomKindTest, FactoryMakesTheKindsAndNothingElse)
{
    using Is = bool (*)(CCatalogItem*);
    // dynamic_cast also accepts a class derived from the one it names, so a row proves that the
    // item can serve as that kind, not that it is of no other kind. That is why kind 2 gets a
    // further check below.
    const std::pair<int, Is> table[] = {
        {0, [](CCatalogItem* i) { return dynamic_cast<CCoin*>(i) != nullptr; }},
        {1, [](CCatalogItem* i) { return dynamic_cast<CBanknote*>(i) != nullptr; }},
        {2, [](CCatalogItem* i) { return dynamic_cast<CPoster*>(i) != nullptr; }},
        {3, [](CCatalogItem* i) { return dynamic_cast<CStamp*>(i) != nullptr; }},
        {4, [](CCatalogItem* i) { return dynamic_cast<CBook*>(i) != nullptr; }},
        {5, [](CCatalogItem* i) { return dynamic_cast<CDisc*>(i) != nullptr; }},
        {6, [](CCatalogItem* i) { return dynamic_cast<CMovie*>(i) != nullptr; }},
        {7, [](CCatalogItem* i) { return dynamic_cast<CMedal*>(i) != nullptr; }},
        {8, [](CCatalogItem* i) { return dynamic_cast<CCustomCollectible*>(i) != nullptr; }},
    };
    for (const auto& [kind, is] : table) {
        // The assertion comes first because a null result would be dereferenced by GetKind on the
        // next line.
        CCatalogItem* item = MakeKindCollectible(static_cast<CollectionKind>(kind));
        ASSERT_TRUE(item) << kind;
        EXPECT_EQ(item->GetKind(), kItemCollectible) << kind;
        EXPECT_TRUE(is(item)) << kind;
        // a poster is printed matter, not a book
        if (kind == 2) {
            EXPECT_EQ(dynamic_cast<CBook*>(item), nullptr);
        }
        // MakeKindCollectible hands out a bare pointer that the caller has to dispose of, which is
        // done here through DestroyCatalogItem at the end of each round.
        DestroyCatalogItem(item);
    }
    // Kinds end at 8, so 9 is the first number past them and 255 the largest a byte can hold. Such
    // a number has to give null, not some default kind.
    for (int kind : {9, 10, 200, 255})
        EXPECT_EQ(MakeKindCollectible(static_cast<CollectionKind>(kind)), nullptr) << kind;
    // The same refusal must come through CreateCollectible, even when valid field definitions are
    // passed along with the unknown kind.
    EXPECT_EQ(CreateCollectible(9, &Defs()), nullptr);
    // Comparing the addresses shows that the registered factory is this very function, so the
    // checks above hold for callers that go through the registration too.
    EXPECT_EQ(GetCollectibleFactory(), &MakeKindCollectible);
}

TEST_F(CustomKindTest, FactoryGivesOneTypedValuePerField)
{
    // Three different types are used so that a value made with the wrong type, or in another order
    // than the definitions, is noticed. Values and definitions are matched by index alone.
    Define({CFieldDef(kFieldNumber, wxS("N"), wxS("n")), CFieldDef(kFieldGps, wxS("Where"), wxS("where")),
            CFieldDef(kFieldComments, wxS("Notes"), wxS("notes"))});
    auto item = Make();
    ASSERT_TRUE(item);
    ASSERT_EQ(item->GetValues().GetCount(), 3u);
    EXPECT_EQ(item->GetValues().GetAt(0).GetType(), kFieldNumber);
    EXPECT_EQ(item->GetValues().GetAt(1).GetType(), kFieldGps);
    EXPECT_EQ(item->GetValues().GetAt(2).GetType(), kFieldComments);
    EXPECT_EQ(item->GetUsageCount(), 1);

    // With no definitions the item must still be made, with an empty value list. The item made
    // above stays alive with its own three values.
    Define({});
    auto bare = Make();
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->GetValues().GetCount(), 0u);
}

TEST_F(CustomKindTest, MovingAFieldMovesEveryItemsValue)
{
    Define({CFieldDef(kFieldNumber, wxS("N"), wxS("n")), CFieldDef(kFieldString, wxS("S"), wxS("s"))});
    auto item = Make();
    Set(*item, 0, wxS("12"));
    Set(*item, 1, wxS("text"));
    // release() ends the unique_ptr's ownership before the item goes into the root container, so
    // it is not destroyed a second time when the test ends. The bare pointer is kept for looking
    // at the values.
    CCustomCollectible* held = item.release();
    collection->GetRootContainer()->AddItem(held);
    // The collection's item list is rebuilt after the item is added and before the move, since the
    // move has to change the values of the items as well as the definitions.
    collection->RebuildAllItems();
    // Moving field 0 down swaps it with field 1: the definitions go from n, s to s, n, and the
    // item's values from 12, "text" to "text", 12. If the values stayed behind, the text would be
    // read under the number's definition.
    collection->MoveFieldDown(0);
    EXPECT_EQ(Defs().GetAt(0).GetTag(), wxS("s"));
    EXPECT_EQ(held->GetValues().GetAt(0).GetString(), wxS("text"));
    EXPECT_EQ(held->GetValues().GetAt(1).GetNumber(), 12);
    // an index past the values changes nothing
    held->SwapFieldValues(0, 5);
    EXPECT_EQ(held->GetValues().GetAt(0).GetString(), wxS("text"));
}

// --- the record

TEST_F(CustomKindTest, RecordReadsAndWritesValuesBeforeTheSchemaByte)
{
    // The base's record comes first, then the value list, and the kind's own schema byte stands at
    // the very end, where a reader might expect it at the start.
    const Bytes record = Concat({kBase, kValues, {1}});
    // No field definitions are handed to this item, so its five values and their types have to
    // come from the record.
    CCustomCollectible item;
    CArchive in(record);
    ASSERT_TRUE(item.Serialize(in));
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(item.GetTitle(), wxS("T"));
    EXPECT_EQ(item.GetIndex(), 42u);
    ASSERT_EQ(item.GetValues().GetCount(), 5u);
    EXPECT_EQ(item.GetValues().GetAt(0).GetNumber(), 12);
    EXPECT_EQ(item.GetValues().GetAt(1).GetString(), wxS("abc"));
    // Country and year are not stored apart: they are read from the values of types 6 and 8, which
    // stand at index 2 and 3 of the list.
    EXPECT_EQ(item.GetCountry(), wxS("Peru"));
    EXPECT_EQ(item.GetYearValue(), 1999);
    EXPECT_TRUE(item.GetValues().GetAt(4).GetDate().IsEqual(CItemDate(2001, 0, 15)));

    // The same Serialize writes when the archive was made without bytes. Comparing whole records
    // also covers the slots a type does not use, such as the date 2020-01-01 in the number's
    // record. Hex makes a difference readable in the failure message.
    CArchive out;
    ASSERT_TRUE(item.Serialize(out));
    EXPECT_EQ(Hex(out.Bytes()), Hex(record));
}

// The first three cases are sound up to the last byte, so the reader must go through the whole
// value list before it can fail. The others break inside the list: the one of schema 2 has a count
// of 0, so its schema byte is what is wrong, and the last one promises 1000000 values with a
// single byte left.
TEST_F(CustomKindTest, RecordFailsOnAnotherSchemaOrAFailingValue)
{
    const struct
    {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"schema 0", Concat({kBase, kValues, {0}})},
        {"schema 2", Concat({kBase, kValues, {2}})},
        {"no schema byte", Concat({kBase, kValues})},
        {"value list of schema 2", Concat({kBase, {2}, DWord(0), {1}})},
        {"value of schema 5", Concat({kBase, {1}, DWord(1), {5, 1}, DWord(0), {1}})},
        {"count beyond the bytes", Concat({kBase, {1}, DWord(1000000), {1}})},
    };
    for (const auto& c : cases) {
        // A fresh item for each case keeps what a failed read may have left behind out of the next
        // one.
        CCustomCollectible item;
        CArchive in(c.bytes);
        EXPECT_FALSE(item.Serialize(in)) << c.what;
    }
}

// --- fields found by type

TEST_F(CustomKindTest, WithoutAYearFieldTheYearIsNeverSet)
{
    Define({CFieldDef(kFieldString, wxS("Name"), wxS("name"))});
    auto item = Make();
    // Both setters run without an error and have nowhere to put the year, so the getters below
    // still report none.
    item->SetYear(1999);
    item->SetYearText(wxS("2001"));
    EXPECT_FALSE(item->IsYearSet());
    EXPECT_EQ(item->GetYearText(), wxS("N/A"));
    EXPECT_FALSE(item->SetColumnText(kColumnYear, wxS("1999")));
    // The marker text shows that a refused GetColumnText leaves the caller's string as it was, so
    // a caller has to look at the result before using the string.
    wxString text = wxS("untouched");
    EXPECT_FALSE(item->GetColumnText(kColumnYear, text));
    EXPECT_EQ(text, wxS("untouched"));
}

TEST_F(CustomKindTest, YearFieldHoldsTheYearAndZeroIsNone)
{
    Define({CFieldDef(kFieldYear, wxS("Year"), wxS("Year")), CFieldDef(kFieldYear, wxS("Other"), wxS("other"))});
    auto item = Make();
    EXPECT_FALSE(item->IsYearSet());
    // The order of the rows matters: "N/A" follows 1999, "n/a" follows -44 and "" follows 2001, so
    // each of them has to clear a year that was really set. -44 shows that a negative year counts
    // as set, as 0 alone means none.
    const struct
    {
        const char* text;
        int year;
    } cases[] = {{"1999", 1999}, {"N/A", 0}, {"-44", -44}, {"n/a", 0}, {"2001", 2001}, {"", 0}, {"0", 0}};
    for (const auto& c : cases) {
        item->SetYearText(wxString::FromUTF8(c.text));
        EXPECT_EQ(item->GetYearValue(), c.year) << c.text;
        EXPECT_EQ(item->IsYearSet(), c.year != 0) << c.text;
        EXPECT_EQ(item->GetYearText(), c.year ? wxString::Format(wxS("%d"), c.year) : wxString(wxS("N/A")));
    }
    // The number is its own mark of being set and no flag is kept beside it. SetYearFlag(false)
    // therefore leaves 1850 standing, while ClearYear stores 0.
    item->SetYear(1850);
    item->SetYearFlag(false); // changes nothing here
    EXPECT_EQ(item->GetYearValue(), 1850);
    item->ClearYear();
    EXPECT_EQ(item->GetValues().GetAt(0).GetNumber(), 0);
    // only the first year field is the item's year
    EXPECT_EQ(item->GetValues().GetAt(1).GetNumber(), 0);
}

TEST_F(CustomKindTest, QualityCountryAndCurrencyAreTheFirstFieldsOfTheirTypes)
{
    Define({CFieldDef(kFieldQuality, wxS("Grade"), wxS("grade")), CFieldDef(kFieldCountry, wxS("From"), wxS("from")),
            CFieldDef(kFieldQuality, wxS("Grade 2"), wxS("grade2")), CFieldDef(kFieldCountry, wxS("To"), wxS("to")),
            CFieldDef(kFieldCurrency, wxS("Money"), wxS("money"))});
    auto item = Make();
    // Setting the quality writes both quality fields, at index 0 and 2, although GetQuality reads
    // the first one. The two can still be given different values one by one, as the next step does
    // with XF.
    item->SetQuality(wxS("VF"));
    EXPECT_EQ(item->GetValues().GetAt(0).GetString(), wxS("VF"));
    EXPECT_EQ(item->GetValues().GetAt(2).GetString(), wxS("VF"));
    Set(*item, 2, wxS("XF"));
    EXPECT_EQ(item->GetQuality(), wxS("VF"));
    Set(*item, 1, wxS("Peru"));
    Set(*item, 3, wxS("Chile"));
    Set(*item, 4, wxS("Sol"));
    EXPECT_EQ(item->GetCountry(), wxS("Peru"));
    EXPECT_EQ(item->GetCurrency(), wxS("Sol"));
    EXPECT_EQ(item->GetReferenceText(ReferenceField::Country), wxS("Peru"));

    // renaming an entry rewrites what names it
    item->SetReferenceText(ReferenceField::Country, wxS("Republic of Peru"));
    EXPECT_EQ(item->GetCountry(), wxS("Republic of Peru"));
    EXPECT_EQ(item->GetValues().GetAt(3).GetString(), wxS("Chile"));
    // Quality behaves otherwise than country here: field 2 held XF, not the VF that GetQuality
    // gives, and is still changed to Fine.
    item->SetReferenceText(ReferenceField::Quality, wxS("Fine"));
    EXPECT_EQ(item->GetValues().GetAt(2).GetString(), wxS("Fine"));

    // the built-in country and currency columns are not this kind's; quality is, through its fields
    wxString text;
    // Setting and reading are refused alike, even though the item has fields of both types. The
    // country checked after the loop shows that the refused "x" was not stored.
    for (unsigned column : {kColumnCountry, kColumnCurrency}) {
        EXPECT_FALSE(item->SetColumnText(column, wxS("x"))) << column;
        EXPECT_FALSE(item->GetColumnText(column, text)) << column;
    }
    EXPECT_EQ(item->GetCountry(), wxS("Republic of Peru"));
    EXPECT_TRUE(item->SetColumnText(kColumnQuality, wxS("Good")));
    ASSERT_TRUE(item->GetColumnText(kColumnQuality, text));
    EXPECT_EQ(text, wxS("Good"));
}

TEST_F(CustomKindTest, ListIconIsTheFlagThenTheCurrencySymbol)
{
    Define({CFieldDef(kFieldCountry, wxS("C"), wxS("c")), CFieldDef(kFieldCurrency, wxS("M"), wxS("m"))});
    auto item = Make();
    // With both fields empty there is no picture, which is -1 and not index 0.
    EXPECT_EQ(item->GetImageIndex(), -1);
    Set(*item, 1, wxS("Dollar"));
    EXPECT_EQ(item->GetImageIndex(), GetCurrencySymbolIndex(wxS("Dollar")));
    // The currency is still Dollar when the country is set, so this step shows that the flag goes
    // before the symbol and the symbol is used when no country is given.
    Set(*item, 0, wxS("Canada"));
    EXPECT_EQ(item->GetImageIndex(), static_cast<int16_t>(GetCountryFlagIndex(wxS("Canada"))));
}

// --- columns, search, bars and templates

TEST_F(CustomKindTest, UserFieldColumnsSetShowAndCompare)
{
    Define({CFieldDef(kFieldNumber, wxS("N"), wxS("n")), CFieldDef(kFieldString, wxS("S"), wxS("s")),
            CFieldDef(kFieldDate, wxS("D"), wxS("d"))});
    auto a = Make();
    auto b = Make();
    // The result tells whether the value changed, not just whether the column exists: "0" on a new
    // number field gives false, while "12" in the same column gives true.
    EXPECT_FALSE(a->SetColumnText(kColumnUserFieldBase + 0, wxS("0")));
    EXPECT_TRUE(a->SetColumnText(kColumnUserFieldBase + 0, wxS("12")));
    EXPECT_TRUE(b->SetColumnText(kColumnUserFieldBase + 0, wxS("9")));
    EXPECT_TRUE(a->SetColumnText(kColumnUserFieldBase + 1, wxS("apple")));
    EXPECT_TRUE(b->SetColumnText(kColumnUserFieldBase + 1, wxS("Banana")));
    // Months count from 0, so these are 1 December 2000 and 15 January 2001. The dates are put in
    // directly, without going through the text parser.
    a->GetValues().ElementAt(2).GetDate() = CItemDate(2000, 11, 1);
    b->GetValues().ElementAt(2).GetDate() = CItemDate(2001, 0, 15);
    // a field the collection does not have
    EXPECT_FALSE(a->SetColumnText(kColumnUserFieldBase + 3, wxS("x")));
    wxString text;
    EXPECT_FALSE(a->GetColumnText(kColumnUserFieldBase + 3, text));

    ASSERT_TRUE(a->GetColumnText(kColumnUserFieldBase + 0, text));
    EXPECT_EQ(text, wxS("12"));
    // Numbers compare by value: 12 comes after 9, while as texts "12" would come before "9".
    EXPECT_GT(a->CompareColumn(*b, kColumnUserFieldBase + 0, false), 0);
    // The last argument asks for exact letter case. Without it apple comes before Banana; with it
    // the order turns round, as capital B has a lower code than small a.
    EXPECT_LT(a->CompareColumn(*b, kColumnUserFieldBase + 1, false), 0);
    EXPECT_GT(a->CompareColumn(*b, kColumnUserFieldBase + 1, true), 0); // "a" after "B" exactly
    EXPECT_LT(a->CompareColumn(*b, kColumnUserFieldBase + 2, false), 0);
    EXPECT_EQ(a->CompareColumn(*a, kColumnUserFieldBase + 2, false), 0);

    // Find looks into the values of the user's fields, and its flag works as in CompareColumn:
    // "APP" matches apple until exact case is asked for.
    EXPECT_TRUE(a->ContainsText(wxS("APP"), false));
    EXPECT_FALSE(a->ContainsText(wxS("APP"), true));
    EXPECT_FALSE(a->ContainsText(wxS("cherry"), false));
}

TEST_F(CustomKindTest, SummaryPairsGroupingAndTitle)
{
    Define({CFieldDef(kFieldString, wxS("Name"), wxS("Name")), CFieldDef(kFieldCountry, wxS("Land"), wxS("land")),
            CFieldDef(kFieldNumber, wxS("Count"), wxS("count")), CFieldDef(kFieldGps, wxS("Where"), wxS("where"))});
    // The template names the field as [name] while its tag is Name, so the title also shows that
    // tags are found whatever their letter case.
    collection->SetTitleTemplate(wxS("[name] from [land]"));
    auto item = Make();
    Set(*item, 0, wxS("Tom & Jerry"));
    Set(*item, 1, wxS("Peru"));
    Set(*item, 3, wxS("48.85, 2.35"));
    EXPECT_EQ(item->GetDisplayTitle(), wxS("Tom & Jerry from Peru"));

    // The limit counts the title line too: 3 leaves room for the title and two fields, so Where is
    // cut off here and appears with the larger limit below.
    CStringArray lines;
    item->GetSummaryLines(lines, 3);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], wxS("Tom & Jerry from Peru"));
    EXPECT_EQ(lines[1], wxS("Name: Tom & Jerry"));
    EXPECT_EQ(lines[2], wxS("Land: Peru"));
    lines.clear();
    item->GetSummaryLines(lines, 20);
    // the empty count adds no line; the base's lines follow the fields
    EXPECT_EQ(lines[3], wxS("Where: 48.85, 2.35"));
    EXPECT_GT(lines.size(), 4u);

    // Unlike the summary lines, these values are HTML: the ampersand is escaped, the country
    // becomes a link and the position an anchor. Names and values run in parallel, and the empty
    // Count gives no pair, so Where is at index 2.
    CStringArray names, values;
    item->GetPropertyPairs(names, values, false);
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[0], wxS("Name"));
    EXPECT_EQ(values[0], wxS("Tom &amp; Jerry"));
    EXPECT_EQ(names[1], wxS("Land"));
    EXPECT_EQ(values[1], wxS("<a href=\"vr:open_country:Peru\">Peru</a>"));
    EXPECT_EQ(names[2], wxS("Where"));
    EXPECT_TRUE(values[2].StartsWith(wxS("<a target=\"blank\""))) << Utf8(values[2]);

    // Grouping by field gives the text of the first field here, as plain text without escaping. A
    // collection without fields must give an empty text and not reach for a value that is not
    // there.
    EXPECT_EQ(item->GetGroupingText(kNodeByField), wxS("Tom & Jerry"));
    Define({});
    auto bare = Make();
    EXPECT_EQ(bare->GetGroupingText(kNodeByField), wxString());
}

// --- item XML

TEST_F(CustomKindTest, ItemXmlKeepsEveryFieldWhateverTheLetterCaseOfItsTag)
{
    // The tags mix letter cases and "a b" cannot be an XML element name, so the last field has to
    // be written under a changed name, a_b, and still be found under it when read back.
    Define({CFieldDef(kFieldString, wxS("Maker"), wxS("MakerName")), CFieldDef(kFieldString, wxS("Model"), wxS("model")),
            CFieldDef(kFieldDate, wxS("Bought"), wxS("bought")), CFieldDef(kFieldYear, wxS("Year"), wxS("Year")),
            CFieldDef(kFieldQuality, wxS("Grade"), wxS("grade")), CFieldDef(kFieldCheckbox, wxS("Boxed"), wxS("boxed")),
            CFieldDef(kFieldFloats, wxS("Weight"), wxS("weight")), CFieldDef(kFieldString, wxS("Odd"), wxS("a b"))});
    auto item = Make();
    item->SetTitle(wxS("Car"));
    Set(*item, 0, wxS("Tom & <Co>"));
    Set(*item, 1, wxS("T"));
    item->GetValues().ElementAt(2).GetDate() = CItemDate(2001, 0, 15);
    Set(*item, 3, wxS("1999"));
    Set(*item, 4, wxS("VF"));
    Set(*item, 5, wxS("Yes"));
    Set(*item, 6, wxS("3.5"));
    Set(*item, 7, wxS("odd"));

    CExportOptions options = CCollectible::MakePluginXmlOptions();
    wxString xml;
    ASSERT_TRUE(vr::BuildItemXml(*item, xml, options, false));
    EXPECT_TRUE(xml.Contains(wxS("<MakerName>Tom &amp; &lt;Co&gt;</MakerName>"))) << Utf8(xml);
    EXPECT_TRUE(xml.Contains(wxS("<bought>15.01.2001</bought>"))) << Utf8(xml);
    EXPECT_TRUE(xml.Contains(wxS("<a_b>odd</a_b>"))) << Utf8(xml);

    // The copy is made from the same definitions, so index i means the same field in both items.
    // Comparing with exact case makes a lost capital count as a difference.
    auto copy = Make();
    ASSERT_TRUE(copy->LoadFromXml(xml));
    EXPECT_EQ(copy->GetTitle(), wxS("Car"));
    for (size_t i = 0; i < item->GetValues().GetCount(); ++i)
        EXPECT_EQ(copy->GetValues().GetAt(i).Compare(item->GetValues().GetAt(i), true), 0)
            << i << " " << Utf8(copy->GetValues().GetAt(i).GetText());

    // element names in other letter cases fill the fields their tags name
    auto other = Make();
    ASSERT_TRUE(other->LoadFromXml(wxS("<Collection><ITEM><makername>M</makername><MODEL>X</MODEL>"
                                       "<YEAR>1850</YEAR></ITEM></Collection>")));
    EXPECT_EQ(other->GetValues().GetAt(0).GetString(), wxS("M"));
    EXPECT_EQ(other->GetValues().GetAt(1).GetString(), wxS("X"));
    EXPECT_EQ(other->GetYearValue(), 1850);
}

TEST_F(CustomKindTest, StructureDescribesTheFieldsFirst)
{
    Define({CFieldDef(kFieldDate, wxS("Bought"), wxS("bought"))});
    auto item = Make();
    CStringSink sink;
    CExportOptions options = CCollectible::MakePluginXmlOptions();
    int counter = 0;
    item->WriteStructure(sink, options, counter);
    const std::string text = Text(sink);
    // The position is kept because the test is about order: the user's field has to be described
    // ahead of the built-in Comments.
    const size_t field = text.find("<Tag>bought</Tag>");
    ASSERT_NE(field, std::string::npos) << text;
    EXPECT_NE(text.find("<Type>date</Type>"), std::string::npos);
    EXPECT_LT(field, text.find("<Tag>Comments</Tag>"));
}

// --- exports

TEST_F(CustomKindTest, TableHeaderAndRowsCarryTheFields)
{
    // The markup characters in the caption test the escaping in the header, and the semicolon in
    // the value below tests the quoting in CSV.
    Define({CFieldDef(kFieldString, wxS("Name <1>"), wxS("name")), CFieldDef(kFieldDate, wxS("Bought"), wxS("bought"))});
    auto item = Make();
    Set(*item, 0, wxS("a;b"));
    item->GetValues().ElementAt(1).GetDate() = CItemDate(2001, 0, 15);

    CExportOptions html;
    html.format = ExportFormat::Html;
    html.include.fill(true);
    html.headerRow = true;
    CStringSink header;
    vr::WriteItemExportHeader(*item, header, html);
    const std::string h = Text(header);
    // rfind with position 0 can match at the very start alone, so this reads as "starts with". The
    // next check ends with the closing of the row, which puts the user's fields last, in the order
    // of their definitions.
    EXPECT_EQ(h.rfind("\t<tr>\r\n", 0), 0u) << h;
    EXPECT_NE(h.find("<th nowrap>Name &lt;1&gt;</th>\r\n\t\t<th nowrap>Bought</th>\r\n\t</tr>\r\n"), std::string::npos)
        << h;

    CExportOptions csv;
    csv.format = ExportFormat::Csv;
    csv.include.fill(true);
    CStringSink row;
    vr::WriteItemExportRow(*item, row, csv);
    const std::string r = Text(row);
    // "a;b" is quoted because it holds the separator, the date needs no quotes, and a separator
    // also follows the last field before the line ends.
    EXPECT_NE(r.find(";\"a;b\";15.01.2001;\r\n"), std::string::npos) << r;

    for (ExportFormat format : {ExportFormat::Xml, ExportFormat::Text, ExportFormat::Csv}) {
        CExportOptions o;
        o.format = format;
        CStringSink none;
        vr::WriteItemExportHeader(*item, none, o);
        EXPECT_TRUE(none.Bytes().empty()) << static_cast<int>(format);
    }
}

TEST_F(CustomKindTest, SqlDumpNamesEveryColumnOnceAndWritesValuesByType)
{
    // The tags are chosen to clash: VR_INDEX is the name of a built-in column, a and A differ in
    // letter case alone, one tag is empty, and one holds the back-quote that SQL names are quoted
    // with.
    Define({CFieldDef(kFieldNumber, wxS("Index"), wxS("VR_INDEX")), CFieldDef(kFieldString, wxS("a"), wxS("a")),
            CFieldDef(kFieldString, wxS("A"), wxS("A")), CFieldDef(kFieldDate, wxS("Bought"), wxS("bought")),
            CFieldDef(kFieldFloats, wxS("Weight"), wxS("weight")), CFieldDef(kFieldCheckbox, wxS("Boxed"), wxS("boxed")),
            CFieldDef(kFieldString, wxS("Empty tag"), wxString()), CFieldDef(kFieldDate, wxS("Sold"), wxS("sold")),
            CFieldDef(kFieldYear, wxS("Odd"), wxS("we`ird"))});
    auto item = Make();
    Set(*item, 0, wxS("-5"));
    Set(*item, 1, wxS("it's"));
    item->GetValues().ElementAt(3).GetDate() = CItemDate(2001, 0, 15);
    Set(*item, 4, wxS("3.5"));
    Set(*item, 5, wxS("Yes"));
    // An emptied date must be dumped as NULL, in contrast to Bought, which has one.
    item->GetValues().ElementAt(7).GetDate().Clear();
    Set(*item, 8, wxS("1999"));

    CExportOptions sql;
    sql.format = ExportFormat::Sql;
    sql.include.fill(true);
    // Header and row go into one sink, so the columns of CREATE TABLE can be compared with those
    // of the INSERT further down.
    CStringSink dump;
    vr::WriteItemExportHeader(*item, dump, sql);
    vr::WriteItemExportRow(*item, dump, sql);
    const std::string text = Text(dump);
    EXPECT_NE(text.find("CREATE TABLE `vr_collectibles` (\r\n  `VR_ID` "), std::string::npos) << text;
    EXPECT_NE(text.find(") ENGINE=MyISAM"), std::string::npos);
    EXPECT_NE(text.find("# Dumping data for table 'vr_collectibles'"), std::string::npos);
    EXPECT_NE(text.find("  `bought` date default NULL,\r\n"), std::string::npos);
    EXPECT_NE(text.find("  `VR_INDEX_2` int(11) default NULL,\r\n"), std::string::npos);

    // the columns of the table, in order
    const size_t create = text.find("CREATE TABLE");
    // The search is kept within the CREATE TABLE statement, and a line counts as a column when it
    // opens with two spaces and a quoted name. Names quoted elsewhere in the dump are thus left
    // out.
    const size_t createEnd = text.find(") ENGINE", create);
    std::vector<std::string> tableColumns;
    const std::regex line("\r\n  `((?:[^`]|``)*)` ");
    const std::string body = text.substr(create, createEnd - create);
    for (std::sregex_iterator it(body.begin(), body.end(), line), end; it != end; ++it)
        tableColumns.push_back((*it)[1]);
    // A clash gets _2, the empty tag at index 6 becomes field_7 since the number counts from 1,
    // and the back-quote is doubled.
    const std::vector<std::string> fields = {"VR_INDEX_2", "a", "A_2", "bought", "weight", "boxed", "field_7",
                                             "sold", "we``ird"};
    // The slice below reaches ten names in, the id and nine fields, so a shorter list must stop
    // the test before the iterators run past its end.
    ASSERT_GE(tableColumns.size(), fields.size() + 1);
    EXPECT_EQ(tableColumns[0], "VR_ID");
    EXPECT_EQ(std::vector<std::string>(tableColumns.begin() + 1, tableColumns.begin() + 1 + fields.size()), fields);

    // the INSERT names the table's columns but the id, and gives each field its kind of literal
    const size_t insert = text.find("INSERT INTO `vr_collectibles` (");
    ASSERT_NE(insert, std::string::npos);
    const size_t valuesAt = text.find(") VALUES(", insert);
    // 31 is the length of the text searched for above, from INSERT to the opening bracket, and the
    // 9 used below is that of ") VALUES(". Change these numbers together with the search texts.
    const std::vector<std::string> inserted =
        QuotedNames(text.substr(insert + 31, valuesAt - insert - 31));
    EXPECT_EQ(inserted, std::vector<std::string>(tableColumns.begin() + 1, tableColumns.end()));
    // The nine fields come first: a string is quoted with its apostrophe escaped, the unset A and
    // the untagged field are NULL, a ticked box is 1 and the year a bare number. The 1 after 1999
    // belongs to the first built-in column.
    const std::string values = text.substr(valuesAt + 9);
    EXPECT_EQ(values.rfind("-5,\"it\\'s\",NULL,\"2001-01-15\",3.500000,1,NULL,NULL,1999,1,", 0), 0u) << values;
}

TEST(CustomSqlColumnNames, MadeUniqueAndFitForAServer)
{
    // Names clash regardless of letter case and against those already handed out: X becomes X_2,
    // so the tag x_2 has to become x_2_2, and the last x finds both x and x_2 taken and ends as
    // x_3.
    CFieldDefs defs;
    for (const wxChar* tag : {wxS("x"), wxS("X"), wxS("x_2"), wxS(""), wxS("VR_ID"), wxS("  padded  "),
                              wxS("caf\u00e9"), wxS("x")})
        defs.Add(CFieldDef(kFieldString, wxS("t"), tag));
    defs.Add(CFieldDef(kFieldString, wxS("t"), wxString(wxS('L'), 80)));
    // The second argument lists names that are taken from the start, which is why the tag VR_ID
    // gets a suffix though no other field uses it. Spaces around a tag are dropped, the accented
    // letter becomes an underscore, and 80 letters are cut to 56.
    const std::vector<wxString> names = MakeCustomSqlColumnNames(defs, {wxS("VR_ID"), wxS("VR_INDEX")});
    const std::vector<wxString> expected = {wxS("x"),       wxS("X_2"),    wxS("x_2_2"), wxS("field_4"),
                                            wxS("VR_ID_2"), wxS("padded"), wxS("caf_"),  wxS("x_3"),
                                            wxString(wxS('L'), 56)};
    EXPECT_EQ(names, expected);
}

TEST(CustomFieldElementName, TagsThatAreNoNames)
{
    // An XML name may not begin with a digit, so 1st gets an underscore in front, while digits,
    // hyphens and dots further on stay. The 2 passed below is the index of the field, counted from
    // 0, and gives field_3 for an empty tag.
    const struct
    {
        const wxChar* tag;
        const wxChar* name;
    } cases[] = {{wxS("Maker"), wxS("Maker")}, {wxS("a b"), wxS("a_b")}, {wxS("1st"), wxS("_1st")},
                 {wxS("x<y>"), wxS("x_y_")}, {wxS("_ok-1.2"), wxS("_ok-1.2")}, {wxS(""), wxS("field_3")}};
    for (const auto& c : cases)
        EXPECT_EQ(MakeFieldElementName(c.tag, 2), c.name) << Utf8(c.tag);
}
