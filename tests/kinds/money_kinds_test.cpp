// Coins and banknotes: their records of every version, the face value's texts, the money and
// kind columns, views, item XML and the rows of every export.
#include "base/LangString.h"
#include "base/SettingsStore.h"
#include "exchange/ItemXml.h"
#include "kinds/Banknote.h"
#include "kinds/Coin.h"
#include "model/ColumnIds.h"
#include "model/HtmlTemplate.h"
#include "model/ReferenceEntries.h"
#include "tests/kinds/KindTestSupport.h"
#include "tests/kinds/TestKind.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace vr;
using namespace vrtest;

namespace {

// Settings in a file of the test's own, so the fraction switch starts at its default.
class MoneyKinds : public ::testing::Test
{
protected:
    // The store is one object reached through Get(), so a switch written by one test would outlive
    // that test. Pointing it at a file in the fixture's own directory keeps the tests independent
    // of their order.
    void SetUp() override { CSettingsStore::Get().Configure(true, m_dir.File(wxS("settings.ini"))); }
    // Moves the store off settings.ini while m_dir still exists: gtest runs TearDown before it
    // destroys the fixture's members.
    void TearDown() override { CSettingsStore::Get().Configure(true, m_dir.File(wxS("other.ini"))); }

    // Must spell the section and key that ConvertFractionalFaceValues() reads. With another
    // spelling the switch would keep its default, and the cases below that turn it off would fail.
    static void SetFraction(bool on) { WriteSettingBool(wxS("Settings.View"), wxS("ConvertFractionalFaceValues"), on); }

    // One directory per test, since gtest builds a new fixture object for each TEST_F.
    TempDir m_dir;
};

// The pieces of the money records, each holding a value other than the default.
const Bytes kRegional = Concat({Int(1), Str("Bavaria"), Str("Munich")});
// In record order: herd type, diameter, thickness, revers rotation, weight. The numbers are exact
// in binary, so the tests can compare floats with EXPECT_EQ.
const Bytes kCoinMeasures = Concat({Str("Ribbed"), Float(20.5f), Float(1.5f), Float(180.0f), Float(7.5f)});

} // namespace

// --- records

TEST_F(MoneyKinds, CoinReadsEveryVersion)
{
    // Each pass builds the record as that version laid it out. Later coin versions only append
    // fields, except version 7, which widens the face value in place; a version 2 record is thus
    // the head plus kRegional and nothing more.
    for (uint8_t version = 1; version <= CCoin::kVersion; ++version) {
        SCOPED_TRACE(static_cast<int>(version));
        // The head of the money level: version byte, in-use flag, face value. The flag is 0
        // because a new coin starts in use, so a reader that skipped it would be noticed. 0.1 has
        // no exact binary form, which makes the float and double versions load as different
        // numbers.
        Bytes level = Concat({{version}, Int(0), version >= 7 ? Double(0.1) : Float(0.1f)});
        if (version >= 2)
            level = Concat({level, kRegional});
        if (version >= 3)
            level = Concat({level, Str("Silver")});
        if (version >= 4)
            level = Concat({level, kCoinMeasures});
        if (version >= 5)
            level = Concat({level, Int(2)});
        if (version >= 6)
            level = Concat({level, Str("KM# 12")});
        CCoin coin;
        // The base's record comes first and the kind's level follows it, the order in which
        // Serialize must read them.
        CArchive in(Concat({BaseRecord(), level}));
        ASSERT_TRUE(coin.Serialize(in));
        // Nothing may be left over: a field this version has but the reader skips would show up
        // here even if the getters below still matched.
        EXPECT_TRUE(in.AtEnd());
        // 42 is the index held by BaseRecord(); finding it shows that the base part was read
        // before the money level.
        EXPECT_EQ(coin.GetIndex(), 42u);
        EXPECT_FALSE(coin.GetInUse());
        // before version 7 the face value was a float: the double nearest that float
        EXPECT_EQ(coin.GetNominal(), version >= 7 ? 0.1 : static_cast<double>(0.1f));
        // From here on each field is expected from the version that added it; in older records it
        // must keep the default of a new coin, such as an empty text, 0 or false.
        EXPECT_EQ(coin.IsRegional(), version >= 2);
        EXPECT_EQ(coin.GetRegion(), version >= 2 ? wxS("Bavaria") : wxS(""));
        EXPECT_EQ(coin.GetMint(), version >= 2 ? wxS("Munich") : wxS(""));
        EXPECT_EQ(coin.GetMaterial(), version >= 3 ? wxS("Silver") : wxS(""));
        EXPECT_EQ(coin.GetHerdType(), version >= 4 ? wxS("Ribbed") : wxS(""));
        EXPECT_EQ(coin.GetDiameter(), version >= 4 ? 20.5f : 0.0f);
        EXPECT_EQ(coin.GetThickness(), version >= 4 ? 1.5f : 0.0f);
        EXPECT_EQ(coin.GetReversRotation(), version >= 4 ? 180.0f : 0.0f);
        EXPECT_EQ(coin.GetWeight(), version >= 4 ? 7.5f : 0.0f);
        EXPECT_EQ(coin.GetCoinType(), version >= 5 ? 2 : 0);
        EXPECT_EQ(coin.GetKrause(), version >= 6 ? wxS("KM# 12") : wxS(""));
    }
}

// Pins the exact bytes written, so a reordered or resized field fails even if reader and writer
// were changed together.
TEST_F(MoneyKinds, CoinStoresVersionSeven)
{
    CCoin coin;
    // Gives the base fields the values that BaseRecord() encodes, so the expected bytes can start
    // with that record.
    FillBase(coin);
    coin.SetInUse(false);
    coin.SetNominal(0.5);
    coin.SetRegional(true);
    coin.SetRegion(wxS("Bavaria"));
    coin.SetMint(wxS("Munich"));
    coin.SetMaterial(wxS("Silver"));
    coin.SetHerdType(wxS("Ribbed"));
    coin.SetDiameter(20.5f);
    coin.SetThickness(1.5f);
    coin.SetReversRotation(180.0f);
    coin.SetWeight(7.5f);
    coin.SetCoinType(1);
    coin.SetKrause(wxS("KM# 12"));
    const Bytes expected = Concat({BaseRecord(), {7}, Int(0), Double(0.5), kRegional, Str("Silver"), kCoinMeasures,
                                   Int(1), Str("KM# 12")});
    EXPECT_EQ(Hex(Stored(coin)), Hex(expected));

    // Loading the expected bytes and storing them again must give the same bytes, which shows that
    // reading loses no field that writing needs.
    CCoin back;
    CArchive in(expected);
    ASSERT_TRUE(back.Serialize(in));
    EXPECT_EQ(Hex(Stored(back)), Hex(expected));
}

TEST_F(MoneyKinds, BanknoteReadsEveryVersion)
{
    // Two steps add no field and so have no branch of their own: version 6 changes the meaning of
    // the orientation number and version 7 widens the face value. Version 8 appends the Krause
    // text.
    for (uint8_t version = 1; version <= CBanknote::kVersion; ++version) {
        SCOPED_TRACE(static_cast<int>(version));
        Bytes level = Concat({{version}, Int(0), version >= 7 ? Double(0.1) : Float(0.1f)});
        if (version >= 2)
            level = Concat({level, kRegional});
        if (version >= 3)
            // versions 3 to 5 keep a portrait flag (set: portrait), 6 on the orientation code
            level = Concat({level, Str("Paper"), Int(version >= 6 ? 3 : 1), Float(120.0f), Float(60.5f)});
        if (version >= 4)
            level = Concat({level, Str("AB123")});
        if (version >= 5)
            level = Concat({level, Str("Smith")});
        if (version >= 8)
            level = Concat({level, Str("P-12")});
        CBanknote note;
        CArchive in(Concat({BaseRecord(), level}));
        ASSERT_TRUE(note.Serialize(in));
        EXPECT_TRUE(in.AtEnd());
        EXPECT_FALSE(note.GetInUse());
        EXPECT_EQ(note.GetNominal(), version >= 7 ? 0.1 : static_cast<double>(0.1f));
        EXPECT_EQ(note.GetMint(), version >= 2 ? wxS("Munich") : wxS(""));
        EXPECT_EQ(note.GetMaterial(), version >= 3 ? wxS("Paper") : wxS(""));
        // Three outcomes: versions 1 and 2 hold no orientation and keep the default, 1
        // (landscape); in versions 3 to 5 the flag 1 means portrait, which is code 0; from version
        // 6 the stored 3 is taken as it is.
        EXPECT_EQ(note.GetOrientation(), version >= 6 ? 3 : version >= 3 ? 0 : 1);
        EXPECT_EQ(note.GetWidth(), version >= 3 ? 120.0f : 0.0f);
        EXPECT_EQ(note.GetHeight(), version >= 3 ? 60.5f : 0.0f);
        EXPECT_EQ(note.GetSerialNumber(), version >= 4 ? wxS("AB123") : wxS(""));
        EXPECT_EQ(note.GetSignatory(), version >= 5 ? wxS("Smith") : wxS(""));
        EXPECT_EQ(note.GetKrause(), version >= 8 ? wxS("P-12") : wxS(""));
    }
}

TEST_F(MoneyKinds, BanknotePortraitFlagBecomesAnOrientation)
{
    // Flag and code run opposite ways: a set flag becomes code 0 and a clear one code 1, so
    // copying the number across would swap the two. Any value but 0 counts as set, as -7 shows.
    const struct
    {
        int32_t flag;
        int32_t orientation;
    } cases[] = {{1, kOrientationPortrait}, {0, kOrientationLandscape}, {-7, kOrientationPortrait}};
    for (const auto& c : cases) {
        CBanknote note;
        // Version 5 is the last one with the flag. Its record still has a float face value and
        // ends with the signatory, without a Krause text.
        CArchive in(Concat({BaseRecord(), {5}, Int(1), Float(1.0f), kRegional, Str("Paper"), Int(c.flag), Float(0),
                            Float(0), Str(""), Str("")}));
        ASSERT_TRUE(note.Serialize(in));
        EXPECT_EQ(note.GetOrientation(), c.orientation) << c.flag;
    }
}

TEST_F(MoneyKinds, BanknoteStoresVersionEight)
{
    CBanknote note;
    FillBase(note);
    note.SetNominal(0.5);
    note.SetRegional(true);
    note.SetRegion(wxS("Bavaria"));
    note.SetMint(wxS("Munich"));
    note.SetMaterial(wxS("Paper"));
    // 7 is none of the four known codes. The setter keeps it and the record stores it unchanged,
    // so an unknown code survives loading and saving.
    note.SetOrientation(7);
    note.SetWidth(120.0f);
    note.SetHeight(60.5f);
    note.SetSerialNumber(wxS("AB123"));
    note.SetSignatory(wxS("Smith"));
    note.SetKrause(wxS("P-12"));
    // The in-use flag is 1 here because the test leaves the default alone, unlike the coin test,
    // which clears it.
    const Bytes expected = Concat({BaseRecord(), {8}, Int(1), Double(0.5), kRegional, Str("Paper"), Int(7),
                                   Float(120.0f), Float(60.5f), Str("AB123"), Str("Smith"), Str("P-12")});
    EXPECT_EQ(Hex(Stored(note)), Hex(expected));
}

TEST_F(MoneyKinds, UnknownVersionsAndCutRecordsFail)
{
    // The values just outside the range 1 to 7. An unknown version makes Serialize return false;
    // it does not throw, as a short record does.
    for (uint8_t version : {0, 8}) {
        CCoin coin;
        CArchive in(Concat({BaseRecord(), {version}, Int(1), Double(1.0)}));
        EXPECT_FALSE(coin.Serialize(in)) << static_cast<int>(version);
    }
    // Banknotes go one version further than coins, so 8 is valid here and 9 is the first unknown
    // number.
    for (uint8_t version : {0, 9}) {
        CBanknote note;
        CArchive in(Concat({BaseRecord(), {version}, Int(1), Double(1.0)}));
        EXPECT_FALSE(note.Serialize(in)) << static_cast<int>(version);
    }
    // a record cut inside the money level throws, as every short record does
    const Bytes whole = Concat({BaseRecord(), {7}, Int(0), Double(0.5), kRegional, Str("Silver"), kCoinMeasures,
                                Int(1), Str("KM# 12")});
    CCoin coin;
    // The last three bytes belong to the Krause text, so every earlier field is complete and the
    // reader runs out inside the final string.
    CArchive in(Bytes(whole.begin(), whole.end() - 3));
    EXPECT_THROW(coin.Serialize(in), CArchiveException);
}

TEST_F(MoneyKinds, Defaults)
{
    // Older records rely on these defaults for the fields they do not hold, so a change here also
    // changes how old files load.
    CCoin coin;
    EXPECT_EQ(coin.GetNominal(), 0.0);
    EXPECT_TRUE(coin.GetInUse());
    EXPECT_FALSE(coin.IsRegional());
    EXPECT_EQ(coin.GetCoinType(), 0);
    CBanknote note;
    EXPECT_EQ(note.GetOrientation(), kOrientationLandscape);
    EXPECT_EQ(note.GetWidth(), 0.0f);
}

// --- the face value

TEST_F(MoneyKinds, FaceValueTexts)
{
    CCoin coin;
    // With the switch on, 0.5 becomes "1/2" but 0.25 stays a decimal. Whole numbers lose their
    // decimals, so 2.0 gives "2"; other numbers show two, so 0.5 with the switch off gives "0.50".
    const struct
    {
        double value;
        bool fraction;
        const char* text;
    } cases[] = {
        {0.5, true, "1/2"}, {0.5, false, "0.50"}, {0.25, true, "0.25"}, {2.0, true, "2"}, {0.0, true, "0"},
    };
    for (const auto& c : cases) {
        SetFraction(c.fraction);
        coin.SetNominal(c.value);
        EXPECT_EQ(coin.GetNominalText(), wxString::FromUTF8(c.text)) << c.value;
        wxString cell;
        // The list cell and the grouping by face value must show the same text as
        // GetNominalText(), or a node of the tree and its rows would name one value in two ways.
        EXPECT_TRUE(coin.GetColumnText(kColumnNominal, cell));
        EXPECT_EQ(cell, wxString::FromUTF8(c.text));
        EXPECT_EQ(coin.GetGroupingText(kNodeByFaceValue), wxString::FromUTF8(c.text));
    }
}

TEST_F(MoneyKinds, FaceValueFromText)
{
    // SetNominalText understands the fraction and otherwise takes the leading number: "2.5 Mark"
    // gives 2.5. A text without a number gives 0 and does not keep the old value.
    CCoin coin;
    coin.SetNominalText(wxS("1/2"));
    EXPECT_EQ(coin.GetNominal(), 0.5);
    coin.SetNominalText(wxS("2.5 Mark"));
    EXPECT_EQ(coin.GetNominal(), 2.5);
    coin.SetNominalText(wxS("half"));
    EXPECT_EQ(coin.GetNominal(), 0.0);

    // the list reads a plain number: "1/2" is 1
    EXPECT_TRUE(coin.SetColumnText(kColumnNominal, wxS("1/2")));
    EXPECT_EQ(coin.GetNominal(), 1.0);
    // The false result does not mean that nothing changed: the text is no number, and the face
    // value still goes from 1 to 0.
    EXPECT_FALSE(coin.SetColumnText(kColumnNominal, wxS("abc")));
    EXPECT_EQ(coin.GetNominal(), 0.0);

    // The item document goes by the rule of SetNominalText, not by that of the list column, so
    // "1/2" is a half here.
    coin.ReadXmlItem(Item({{"nominal", "1/2"}}).get());
    EXPECT_EQ(coin.GetNominal(), 0.5);
}

TEST_F(MoneyKinds, FaceValueIsSearchedAsAWholeText)
{
    CCoin coin;
    // nothing else of the coin holds a 1
    coin.SetIndex(7);
    // The text of the income date could hold a 1 and match by itself.
    coin.GetIncomeDate().Clear();
    coin.SetNominal(1.0);
    EXPECT_TRUE(coin.ContainsText(wxS("1"), true));
    // "10" and "1.50" both contain a 1, yet neither matches, because the search text must equal
    // the whole face value text.
    for (double other : {10.0, 1.5}) {
        coin.SetNominal(other);
        EXPECT_FALSE(coin.ContainsText(wxS("1"), true)) << other;
    }
    coin.SetNominal(0.5);
    EXPECT_TRUE(coin.ContainsText(wxS("1/2"), true));
    // The coin is not touched after this, so the search must build its text from the switch at the
    // moment of the call; a text kept from SetNominal would still match "1/2".
    SetFraction(false);
    EXPECT_FALSE(coin.ContainsText(wxS("1/2"), true));
}

// --- money columns, pairs, groupings and tags

TEST_F(MoneyKinds, MoneyColumns)
{
    CBanknote note;
    // The region column drives two fields: a text sets the regional flag along with the region,
    // and an empty text clears the flag and returns false.
    EXPECT_TRUE(note.SetColumnText(kColumnRegion, wxS("Bavaria")));
    EXPECT_TRUE(note.IsRegional());
    EXPECT_FALSE(note.SetColumnText(kColumnRegion, wxString()));
    EXPECT_FALSE(note.IsRegional());

    wxString text;
    EXPECT_TRUE(note.GetColumnText(kColumnInUse, text));
    EXPECT_EQ(text, GetYesText());
    // The result is true although the flag is now off, so it cannot be read as the new state of
    // the flag.
    EXPECT_TRUE(note.SetColumnText(kColumnInUse, wxS("no")));
    EXPECT_FALSE(note.GetInUse());
    EXPECT_TRUE(note.GetColumnText(kColumnInUse, text));
    EXPECT_EQ(text, GetNoText());
    for (const char* yes : {"x", "+"}) {
        // Cleared before each spelling, so that the yes left by the previous one cannot hide a
        // spelling that is not understood.
        note.SetInUse(false);
        EXPECT_TRUE(note.SetColumnText(kColumnInUse, wxString::FromUTF8(yes)));
        EXPECT_TRUE(note.GetInUse()) << yes;
    }

    // Pairs each column with the getter of its field, which shows that the text reached the right
    // field and not just that the column returns what it was given.
    const struct
    {
        unsigned column;
        wxString (CMoneyCollectible::*get)() const;
    } texts[] = {{kColumnMint, &CMoneyCollectible::GetMint},
                 {kColumnMaterial, &CMoneyCollectible::GetMaterial},
                 {kColumnKrause, &CMoneyCollectible::GetKrause}};
    for (const auto& c : texts) {
        EXPECT_TRUE(note.SetColumnText(c.column, wxS("Value")));
        EXPECT_EQ((note.*c.get)(), wxS("Value"));
        EXPECT_TRUE(note.GetColumnText(c.column, text));
        EXPECT_EQ(text, wxS("Value"));
        // An empty text returns false in each of these columns, as it does in the region column.
        EXPECT_FALSE(note.SetColumnText(c.column, wxString()));
    }

    CBanknote other;
    // 2 and 10 tell a comparison of numbers from one of texts: as texts "10" would sort before
    // "2".
    note.SetNominal(2.0);
    other.SetNominal(10.0);
    EXPECT_EQ(note.CompareColumn(other, kColumnNominal, true), -1);
    EXPECT_EQ(other.CompareColumn(note, kColumnNominal, true), 1);
    note.SetMint(wxS("berlin"));
    other.SetMint(wxS("Berlin"));
    // The last argument is the case switch; with false, "berlin" and "Berlin" compare as equal.
    EXPECT_EQ(note.CompareColumn(other, kColumnMint, false), 0);
    // a column of the base still answers
    note.SetStorage(wxS("Box"));
    EXPECT_TRUE(note.GetColumnText(kColumnStorage, text));
    EXPECT_EQ(text, wxS("Box"));
}

TEST_F(MoneyKinds, RegionPairFollowsTheRegionalFlag)
{
    CCoin coin;
    // Unlike the list column, SetRegion leaves the regional flag off, so this coin holds a region
    // that it must not show.
    coin.SetRegion(wxS("Bavaria"));
    for (bool showEmpty : {false, true}) {
        CStringArray names, values;
        coin.GetPropertyPairs(names, values, showEmpty);
        const auto at = std::find(names.begin(), names.end(), wxS("Region"));
        ASSERT_EQ(at != names.end(), showEmpty);
        // With empty pairs asked for, the caption appears, but its value is empty even though
        // "Bavaria" is stored: the flag decides, not the text.
        if (showEmpty) {
            EXPECT_EQ(values[static_cast<size_t>(at - names.begin())], wxS(""));
        }
    }
    // Once the flag is on, the stored region appears even when empty pairs are left out.
    coin.SetRegional(true);
    CStringArray names, values;
    coin.GetPropertyPairs(names, values, false);
    const auto at = std::find(names.begin(), names.end(), wxS("Region"));
    ASSERT_NE(at, names.end());
    EXPECT_EQ(values[static_cast<size_t>(at - names.begin())], wxS("Bavaria"));
}

TEST_F(MoneyKinds, GroupingsAndSummary)
{
    CCoin coin;
    coin.SetMaterial(wxS("Silver"));
    coin.SetMint(wxS("Munich"));
    // The regional flag stays off, and the grouping still returns the region below. Groupings go
    // by the stored text, property pairs by the flag.
    coin.SetRegion(wxS("Bavaria"));
    coin.SetStorage(wxS("Box"));
    EXPECT_EQ(coin.GetGroupingText(kNodeByMaterial), wxS("Silver"));
    EXPECT_EQ(coin.GetGroupingText(kNodeByMint), wxS("Munich"));
    EXPECT_EQ(coin.GetGroupingText(kNodeByRegion), wxS("Bavaria"));
    EXPECT_EQ(coin.GetGroupingText(11), wxS("Box"));

    coin.SetQuality(wxS("VF"));
    coin.SetKrause(wxS("KM# 12"));
    CStringArray lines;
    coin.GetSummaryLines(lines, 3);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], wxS("Quality: VF"));
    EXPECT_EQ(lines[2], wxS("Krause #: KM# 12"));
}

TEST_F(MoneyKinds, TemplateTags)
{
    CCoin coin;
    coin.SetNominal(0.5);
    coin.SetRegional(true);
    coin.SetRegion(wxS("Bavaria"));
    coin.SetMint(wxS("Munich"));
    coin.SetKrause(wxS("KM# 12"));
    coin.SetHerdType(wxS("Ribbed"));
    coin.SetWeight(7.5f);
    CHtmlTemplate view(wxS("[nominal]|[in_use]|[regional]|[region]|[mint]|[krause]|[herdtype]|[diameter]|"
                           "[weight]|[cointype]|[index]"),
                       CHtmlTemplate::ModeRaw);
    coin.ReplaceTags(view, false);
    // The fraction switch is on by default, hence "1/2". A diameter of 0 is written as "0", not
    // left blank as in the property pairs, and 7.5 gets two decimals. The index of a new coin is
    // 1.
    EXPECT_EQ(view.GetText(), wxS("1/2|Yes|Yes|Bavaria|Munich|KM# 12|Ribbed|0|7.50|Regular issue coinage|1"));

    CBanknote note;
    // A code without a name leaves its tag empty, which is why the expected text starts with the
    // bar.
    note.SetOrientation(7);
    note.SetWidth(120.5f);
    CHtmlTemplate noteView(wxS("[orientation]|[width]|[height]|[nominal]"), CHtmlTemplate::ModeRaw);
    note.ReplaceTags(noteView, false);
    EXPECT_EQ(noteView.GetText(), wxS("|120.50|0|0"));
}

// --- coin fields

TEST_F(MoneyKinds, CoinTypes)
{
    CCoin coin;
    // Where a text is known, the type before differs from the one after, so ignoring the element
    // would fail. Case does not matter, and the unknown "xyz" keeps the type the coin had, 1.
    const struct
    {
        const char* text;
        int before;
        int after;
    } cases[] = {
        {"NON CIRCULATING LEGAL TENDER (NCLT)", 0, 2},
        {"circulating commemoratives", 0, 1},
        {"Regular issue coinage", 2, 0},
        {"xyz", 1, 1},
    };
    for (const auto& c : cases) {
        coin.SetCoinType(c.before);
        coin.ReadXmlItem(Item({{"cointype", c.text}}).get());
        EXPECT_EQ(coin.GetCoinType(), c.after) << c.text;
    }
    // The setter turns a type outside 0 to 2 into 0, so the odd type tested next can only come
    // from a record.
    coin.SetCoinType(5);
    EXPECT_EQ(coin.GetCoinType(), 0);

    // a stored type outside 0-2 reads as a regular issue but sorts by its number
    CCoin odd;
    CArchive in(Concat({BaseRecord(), {5}, Int(1), Float(1.0f), kRegional, Str(""), kCoinMeasures, Int(5)}));
    ASSERT_TRUE(odd.Serialize(in));
    EXPECT_EQ(odd.GetCoinTypeText(), wxS("Regular issue coinage"));
    wxString cell;
    EXPECT_TRUE(odd.GetColumnText(kColumnCoinType, cell));
    EXPECT_EQ(cell, wxS("Regular issue coinage"));
    CCoin nclt;
    nclt.SetCoinType(2);
    // 5 against 2 gives 1. Had the stored 5 been turned into 0 on loading, the order would be
    // reversed.
    EXPECT_EQ(odd.CompareColumn(nclt, kColumnCoinType, true), 1);
    EXPECT_NE(ExportItems(ExportFormat::Csv, {&odd}).find("Regular issue coinage;"), std::string::npos);
}

TEST_F(MoneyKinds, CoinWeightAndMeasures)
{
    CCoin coin;
    // The cell starts with a text to show that a weight of 0 empties it; the call still returns
    // true.
    wxString cell = wxS("untouched");
    EXPECT_TRUE(coin.GetColumnText(kColumnWeight, cell));
    EXPECT_EQ(cell, wxS(""));
    EXPECT_TRUE(coin.SetColumnText(kColumnWeight, wxS("7.5")));
    EXPECT_EQ(coin.GetWeight(), 7.5f);
    // For the weight column 0 counts as no value, so it returns false just as an empty text does
    // in other columns.
    EXPECT_FALSE(coin.SetColumnText(kColumnWeight, wxS("0")));
    CCoin heavy;
    heavy.SetWeight(8.0f);
    EXPECT_EQ(coin.CompareColumn(heavy, kColumnWeight, true), -1);

    coin.SetDiameter(20.5f);
    CStringArray names, values;
    coin.GetPropertyPairs(names, values, true);
    const auto value = [&](const wxString& name) {
        const auto at = std::find(names.begin(), names.end(), name);
        return at == names.end() ? wxString(wxS("<none>")) : values[static_cast<size_t>(at - names.begin())];
    };
    EXPECT_EQ(value(wxS("Diameter")), wxS("20.50"));
    // Measures of 0 count as unknown and show no value, whereas a face value of 0 shows "0" below.
    EXPECT_EQ(value(wxS("Thickness")), wxS(""));
    EXPECT_EQ(value(wxS("Type of Herd")), wxS(""));
    EXPECT_EQ(value(wxS("Coin Type")), wxS("Regular issue coinage"));
    EXPECT_EQ(value(wxS("Face Value")), wxS("0"));

    // Measures are searched by part of their text: "20.5" is found within "20.50". The face value
    // needs the whole text.
    EXPECT_TRUE(coin.ContainsText(wxS("20.5"), true));
    coin.SetHerdType(wxS("Ribbed edge"));
    EXPECT_TRUE(coin.ContainsText(wxS("ribbed"), false));
    EXPECT_FALSE(coin.ContainsText(wxS("ribbed"), true));
}

TEST_F(MoneyKinds, CoinReadsItsElements)
{
    CCoin coin;
    // Element names match in any case. Measures take the leading number, so "21.25mm" gives 21.25
    // and "x" gives 0.
    coin.ReadXmlItem(Item({{"HERDTYPE", "Milled"},
                           {"Diameter", "21.25mm"},
                           {"thickness", "2"},
                           {"ReversRotation", "90"},
                           {"weight", "x"},
                           {"InUse", "No"},
                           {"Regional", "yes"},
                           {"Region", "Saxony"},
                           {"Krause", "KM 5"},
                           {"Index", "9"}})
                         .get());
    EXPECT_EQ(coin.GetHerdType(), wxS("Milled"));
    EXPECT_EQ(coin.GetDiameter(), 21.25f);
    EXPECT_EQ(coin.GetThickness(), 2.0f);
    EXPECT_EQ(coin.GetReversRotation(), 90.0f);
    EXPECT_EQ(coin.GetWeight(), 0.0f);
    EXPECT_FALSE(coin.GetInUse());
    EXPECT_TRUE(coin.IsRegional());
    EXPECT_EQ(coin.GetRegion(), wxS("Saxony"));
    EXPECT_EQ(coin.GetKrause(), wxS("KM 5"));
    EXPECT_EQ(coin.GetIndex(), 9u);
}

// --- banknote orientation

TEST_F(MoneyKinds, OrientationFromText)
{
    // A name must match in full apart from case and the blanks around the slash: "Portrait/"
    // starts like two of the names but changes nothing.
    const struct
    {
        const char* text;
        int32_t expected;
    } cases[] = {
        {"Landscape/Portrait", kOrientationLandscapePortrait},
        {"portrait", kOrientationPortrait},
        // the text the export writes, blanks around the slash
        {"Portrait / Landscape", kOrientationPortraitLandscape},
        {"LANDSCAPE / PORTRAIT", kOrientationLandscapePortrait},
        {"sideways", 5},
        {"Portrait/", 5},
    };
    for (const auto& c : cases) {
        CBanknote note;
        // 5 stands for none of the names, so finding it afterwards proves that an unknown text
        // left the code alone.
        note.SetOrientation(5);
        note.ReadXmlItem(Item({{"orientation", c.text}}).get());
        EXPECT_EQ(note.GetOrientation(), c.expected) << c.text;
    }
}

TEST_F(MoneyKinds, OrientationSurvivesTheItemDocument)
{
    for (int32_t code = 0; code < 4; ++code) {
        CBanknote note;
        note.SetOrientation(code);
        note.SetSerialNumber(wxS("AB 1"));
        // The ampersand has to be escaped in the document and turned back on reading; otherwise
        // the XML would not load or the name would change.
        note.SetSignatory(wxS("Smith & Co"));
        note.SetWidth(120.5f);
        note.SetNominal(0.5);
        CExportOptions options = CCollectible::MakePluginXmlOptions();
        wxString xml;
        ASSERT_TRUE(vr::BuildItemXml(note, xml, options, false));
        EXPECT_NE(xml.Find(wxS("<Orientation>") + note.GetOrientationText() + wxS("</Orientation>")), wxNOT_FOUND);
        CBanknote back;
        // The reading note starts with a code other than the expected one. Without this, code 1,
        // the default of a new note, would pass even if the element were never read.
        back.SetOrientation(code == 1 ? 0 : 1);
        ASSERT_TRUE(back.LoadFromXml(xml));
        EXPECT_EQ(back.GetOrientation(), code);
        EXPECT_EQ(back.GetSerialNumber(), wxS("AB 1"));
        EXPECT_EQ(back.GetSignatory(), wxS("Smith & Co"));
        EXPECT_EQ(back.GetWidth(), 120.5f);
        EXPECT_EQ(back.GetNominal(), 0.5);
    }
}

TEST_F(MoneyKinds, BanknoteColumnsAndPairs)
{
    CBanknote note;
    EXPECT_TRUE(note.SetColumnText(kColumnSerialNumber, wxS("AB123")));
    EXPECT_FALSE(note.SetColumnText(kColumnSignatory, wxString()));
    wxString cell;
    EXPECT_TRUE(note.GetColumnText(kColumnSerialNumber, cell));
    EXPECT_EQ(cell, wxS("AB123"));
    CBanknote other;
    other.SetSerialNumber(wxS("ab124"));
    // With case ignored the texts differ only in the last digit, 3 against 4, so the first note
    // sorts before the second.
    EXPECT_LT(note.CompareColumn(other, kColumnSerialNumber, false), 0);

    // The unknown code keeps its caption in the list of pairs but has no text, just like a width
    // of 0.
    note.SetOrientation(7);
    CStringArray names, values;
    note.GetPropertyPairs(names, values, true);
    ASSERT_GE(names.size(), 5u);
    EXPECT_EQ(names[0], wxS("Serial Number"));
    EXPECT_EQ(names[2], wxS("Orientation"));
    EXPECT_EQ(values[2], wxS(""));
    EXPECT_EQ(names[3], wxS("Width"));
    EXPECT_EQ(values[3], wxS(""));
    EXPECT_TRUE(note.ContainsText(wxS("0"), true));
}

// --- exports

TEST_F(MoneyKinds, HeaderCaptionsMatchTheRowCells)
{
    TestKindCollection collection;
    CCoin coin;
    collection.Take(coin);
    CBanknote note;
    collection.Take(note);
    // The casts give the braced list a single element type; CCoin* and CBanknote* together would
    // not deduce one.
    for (CCollectible* item : {static_cast<CCollectible*>(&coin), static_cast<CCollectible*>(&note)}) {
        const std::string html = ExportItems(ExportFormat::Html, {item, item});
        // The item is exported twice, so the page holds two rows of cells, and half of the cells
        // must equal the number of captions. A column added to the rows but not to the header
        // breaks this.
        EXPECT_EQ(CountOf(html, "<th"), CountOf(html, "<td") / 2);
        EXPECT_EQ(CountOf(html, "<tr>"), 3u);
    }
    const std::string coinHtml = ExportItems(ExportFormat::Html, {&coin});
    EXPECT_NE(coinHtml.find("<th nowrap>Krause</th>\r\n\t\t<th nowrap>HerdType</th>"), std::string::npos);
    EXPECT_NE(ExportItems(ExportFormat::Html, {&note}).find("<th nowrap>Serial Number</th>"), std::string::npos);
    // CSV has no caption line, so the caption must not turn up in it.
    EXPECT_EQ(ExportItems(ExportFormat::Csv, {&coin}).find("Nominal"), std::string::npos);
}

TEST_F(MoneyKinds, ItemDocumentElements)
{
    CCoin coin;
    coin.SetNominal(0.5);
    coin.SetWeight(7.25f);
    const std::string xml = ExportItems(ExportFormat::Xml, {&coin});
    // The document writes the face value as "0.50" even while the fraction switch is on. Empty
    // texts become closed empty elements, but a diameter of 0 is still written as a number.
    for (const char* element : {"<Nominal>0.50</Nominal>", "<InUse>Yes</InUse>", "<Regional>No</Regional>",
                                "<Region />", "<Krause />", "<HerdType />", "<Diameter>0</Diameter>",
                                "<Weight>7.25</Weight>", "<CoinType>Regular issue coinage</CoinType>"})
        EXPECT_NE(xml.find(element), std::string::npos) << element;
}

TEST_F(MoneyKinds, StructureDescriptors)
{
    CExportOptions options;
    options.format = ExportFormat::Xml;
    options.indent = false;
    options.oneTagPerLine = false;
    CStringSink sink;
    int counter = 0;
    CCoin coin;
    coin.WriteStructure(sink, options, counter);
    const std::string coinText = sink.Bytes();
    // Offset 0 means that the coin's own fields come first. The checks below continue the order:
    // coin type before the money fields, and those before the comments.
    EXPECT_EQ(coinText.find("<F><Tag>HerdType</Tag><Type>string</Type><Title>Type of Herd</Title></F>"), 0u);
    for (const char* part : {"<Tag>InUse</Tag><Type>boolean</Type><Title>In circulation</Title>",
                             "<Tag>Krause</Tag><Type>string</Type><Title>Krause #</Title>",
                             "<Tag>Nominal</Tag><Type>number</Type><Title>Face Value</Title>"})
        EXPECT_NE(coinText.find(part), std::string::npos) << part;
    EXPECT_LT(coinText.find("<Tag>CoinType</Tag>"), coinText.find("<Tag>Nominal</Tag>"));
    EXPECT_LT(coinText.find("<Tag>Krause</Tag>"), coinText.find("<Tag>Comments</Tag>"));

    // The banknote check also expects its text at offset 0, so the coin's output must go first.
    sink.Clear();
    CBanknote note;
    note.WriteStructure(sink, options, counter);
    EXPECT_EQ(sink.Bytes().find("<F><Tag>Width</Tag><Type>number</Type><Title>Width</Title></F>"), 0u);
    EXPECT_NE(sink.Bytes().find("<Tag>SerialNumber</Tag><Type>string</Type><Title>Serial Number</Title>"),
              std::string::npos);
}

TEST_F(MoneyKinds, SqlTablesAndRowsNameTheSameColumns)
{
    TestKindCollection collection;
    CCoin coin;
    collection.Take(coin);
    FillBase(coin);
    coin.SetNominal(0.5);
    coin.SetCoinType(2);
    // A year before our era, which the year column can hold only if it is signed.
    coin.SetYear(-50);
    CBanknote note;
    collection.Take(note);
    FillBase(note);
    note.SetNominal(0.5);
    note.SetWidth(120.5f);
    // Each values text is the start of a row. In the coin's row 2 is the coin type, 0.50 the face
    // value and 42 the index; empty texts are written as NULL and measures of 0 as numbers.
    const struct
    {
        CCollectible* item;
        const char* table;
        const char* first;
        const char* values;
    } cases[] = {
        {&coin, "vr_coins", "VR_HERD_TYPE", "NULL,0,0,0,0,2,NULL,0.50,0,NULL,NULL,NULL,1,42,\"K-12\",\"Peru\","},
        {&note, "vr_banknotes", "BS_WIDTH", "120.50,0,1,NULL,0.50,0,NULL,NULL,NULL,NULL,NULL,1,42,\"K-12\","},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const std::string sql = ExportItems(ExportFormat::Sql, {c.item, c.item});
        std::vector<std::string> table = CreateColumns(sql, c.table);
        ASSERT_FALSE(table.empty());
        // The table's first column has no counterpart in the inserted rows; the rest must match
        // them name by name and in the same order.
        table.erase(table.begin());
        EXPECT_EQ(table.front(), c.first);
        const std::vector<InsertRow> rows = Inserts(sql, c.table);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].columns, table);
        // a half goes into the numeric column as a number, never as "1/2"
        EXPECT_EQ(rows[0].values.find(c.values), 0u) << rows[0].values;
        EXPECT_EQ(sql.find("1/2"), std::string::npos);
        // MySQL servers take the table engine from ENGINE=; the older spelling TYPE= was dropped,
        // and a script using it would not run.
        EXPECT_NE(sql.find(") ENGINE=MyISAM"), std::string::npos);
        EXPECT_EQ(sql.find(" TYPE="), std::string::npos);
        EXPECT_EQ(sql.find("unsigned NOT NULL default '0',\r\n  `VR_YEAR`"), std::string::npos);
        EXPECT_NE(sql.find("_YEAR` int(11) NOT NULL"), std::string::npos);
        EXPECT_NE(sql.find("_CREATED` date"), std::string::npos);
    }
    // The negative year must reach the row with its sign, to match the signed column checked
    // above.
    EXPECT_NE(ExportItems(ExportFormat::Sql, {&coin}).find(",1,-50,"), std::string::npos);
}

TEST_F(MoneyKinds, ImageIndexIsTheCountryFlag)
{
    CCoin coin;
    // -1 stands for no flag and is the answer for an empty country as well as for one that is not
    // known.
    EXPECT_EQ(coin.GetImageIndex(), -1);
    CBanknote note;
    note.SetCountry(wxS("no such land"));
    EXPECT_EQ(note.GetImageIndex(), -1);
}
