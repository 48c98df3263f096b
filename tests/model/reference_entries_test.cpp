/*
 * Tests the four kinds of reference entries, quality, country, currency and contact, from their
 * stored records to what lists, searches, summaries and the property view show. Record tests join
 * byte helpers into whole records and check storing and loading, old versions included.
 * Collectibles name an entry by its title text, so a rename has to rewrite that text and a usage
 * count has to compare it; RefCollection plays the document that holds them, and Take joins an
 * entry to it. Flag and continent maps, settings store and item editor are shared state, which
 * scope classes set up and reset in their destructors.
 */
#include "base/Archive.h"
#include "base/CountryData.h"
#include "base/ProgramDir.h"
#include "base/SettingsStore.h"
#include "model/ColumnIds.h"
#include "model/ItemEditor.h"
#include "tests/model/ReferenceTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace vr;
using namespace reftest;
using vrtest::Hex;
using vrtest::TempDir;

namespace {

// Creates an entry with a title and a fixed creation date, so its stored bytes do not depend on
// the day of the run and can be compared with StoredRoot.
template <class Entry>
std::unique_ptr<Entry> Made(const char* title)
{
    auto entry = std::make_unique<Entry>();
    entry->SetTitleText(wxString::FromUTF8(title));
    entry->GetCreated() = CItemDate(2001, 4, 9);
    return entry;
}

// Stores the entry and loads the bytes back into a fresh one.
template <class Entry>
std::unique_ptr<Entry> RoundTrip(Entry& entry, Bytes* stored = nullptr)
{
    CArchive out;
    EXPECT_TRUE(entry.Serialize(out));
    if (stored)
        *stored = out.Bytes();
    auto loaded = std::make_unique<Entry>();
    CArchive in(out.Bytes());
    EXPECT_TRUE(loaded->Serialize(in));
    EXPECT_EQ(in.Remaining(), 0u);
    return loaded;
}

// In the order of CContactAddress::Field, since a test casts the index to that type, and in the
// order of the stored strings.
const std::string kAddress[7] = {"1 Main St", "Flat 2", "Springfield", "IL", "62701", "U.S.A.",
                                 "http://home.example/"};

// Builds a stored address: version byte 1, then the seven strings. The parameter is a reference to
// an array of exactly seven, so an array of another length does not compile.
Bytes AddressRecord(const std::string (&fields)[7])
{
    Bytes b{1};
    for (const std::string& s : fields)
        b = Concat({b, Str(s)});
    return b;
}

// An unused address is not left out of a contact's record; it is stored as version 1 with seven
// empty strings, which AddressRecord makes from this array.
const std::string kNoAddress[7] = {};

} // namespace

// --- records

TEST(ReferenceRecords, EachKindStoresItsNewestVersion)
{
    struct Case
    {
        const char* what;
        std::function<std::unique_ptr<CCatalogItem>()> make;
        Bytes expected;
    };
    // The version byte tells which optional parts follow. Quality takes 1 without pictures, while
    // a country takes 6 even then. A currency starts at 1, plus 1 for an origin and plus 2 for
    // pictures, so Gulden with an origin alone gets 2.
    const Case cases[] = {
        {"quality grade without pictures: version 1 and the points",
         [] {
             auto q = Made<CQualityEntry>("Uncirculated");
             q->SetPoints(5);
             return std::unique_ptr<CCatalogItem>(std::move(q));
         },
         Concat({StoredRoot("Uncirculated"), {1}, Int(5)})},
        {"country: always version 6 with the pictures record",
         [] {
             auto c = Made<CCountryEntry>("Czechoslovakia");
             c->SetExists(false);
             c->SetFromYear(1918);
             c->SetToYear(1992);
             return std::unique_ptr<CCatalogItem>(std::move(c));
         },
         Concat({StoredRoot("Czechoslovakia"), {6}, DWord(0), Int(1918), Int(1992), kNoPictures})},
        {"currency without origin and pictures: the single byte 1",
         [] { return std::unique_ptr<CCatalogItem>(Made<CCurrencyEntry>("Rouble")); },
         Concat({StoredRoot("Rouble"), {1}})},
        {"currency with origin: version 2 and the origin",
         [] {
             auto c = Made<CCurrencyEntry>("Gulden");
             c->SetNameOrigin(wxS("Dutch: Golden"));
             return std::unique_ptr<CCatalogItem>(std::move(c));
         },
         Concat({StoredRoot("Gulden"), {2}, Str("Dutch: Golden")})},
        {"contact: pictures, the address, an empty second address, seven strings",
         [] {
             auto c = Made<CContactEntry>("Tom");
             // Listed in the order in which the record ends with these strings, so values[i] must
             // turn up as string i after the two addresses.
             const CContactEntry::Field fields[] = {CContactEntry::Email, CContactEntry::WebSite,
                                                    CContactEntry::PhoneWork, CContactEntry::PhoneHome,
                                                    CContactEntry::Fax, CContactEntry::Pager,
                                                    CContactEntry::PhoneMobile};
             const char* values[] = {"tom@example.org", "http://tom.example/", "1", "2", "3", "4", "5"};
             for (int i = 0; i < 7; ++i)
                 c->Set(fields[i], wxString::FromUTF8(values[i]));
             for (int i = 0; i < 7; ++i)
                 c->GetAddress().Set(static_cast<CContactAddress::Field>(i), wxString::FromUTF8(kAddress[i]));
             return std::unique_ptr<CCatalogItem>(std::move(c));
         },
         Concat({StoredRoot("Tom"), {1}, kNoPictures, AddressRecord(kAddress), AddressRecord(kNoAddress),
                 Str("tom@example.org"), Str("http://tom.example/"), Str("1"), Str("2"), Str("3"), Str("4"),
                 Str("5")})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CCatalogItem> entry = c.make();
        CArchive out;
        ASSERT_TRUE(entry->Serialize(out));
        EXPECT_EQ(Hex(out.Bytes()), Hex(c.expected));
    }
}

// Loads a record with one picture, finds the picture through the entry's search, then stores the
// entry again. The result must equal the input byte for byte, so the entry has to choose the
// version that has room for pictures by itself.
TEST(ReferenceRecords, PicturesGoIntoTheRecordAndTheSearch)
{
    // a linked picture
    const Bytes onePicture = Concat({{1}, DWord(1), {4}, Str("Face"), Str("http://pic.example/face.jpg"),
                                     Str(""), Str(""), Str(""), DWord(0), DWord(0)});
    const Bytes noAddress = AddressRecord(kNoAddress);
    struct Case
    {
        const char* what;
        std::function<std::unique_ptr<CCatalogItem>()> make;
        Bytes tail;
    };
    // With pictures a grade moves from version 1 to 2 and a currency to 3, or to 4 when it also
    // has an origin. Country and contact keep their version, because their record has a picture
    // part even when it is empty.
    const Case cases[] = {
        {"quality grade: version 2", [] { return std::unique_ptr<CCatalogItem>(new CQualityEntry); },
         Concat({{2}, Int(5), onePicture})},
        {"country", [] { return std::unique_ptr<CCatalogItem>(new CCountryEntry); },
         Concat({{6}, DWord(1), Int(kNoYear), Int(kNoYear), onePicture})},
        {"currency without origin: version 3", [] { return std::unique_ptr<CCatalogItem>(new CCurrencyEntry); },
         Concat({{3}, onePicture})},
        {"currency with origin: version 4", [] { return std::unique_ptr<CCatalogItem>(new CCurrencyEntry); },
         Concat({{4}, Str("Latin"), onePicture})},
        {"contact", [] { return std::unique_ptr<CCatalogItem>(new CContactEntry); },
         Concat({{1}, onePicture, noAddress, noAddress, Str(""), Str(""), Str(""), Str(""), Str(""), Str(""),
                 Str("")})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes record = Concat({StoredRoot("X"), c.tail});
        std::unique_ptr<CCatalogItem> entry = c.make();
        CArchive in(record);
        ASSERT_TRUE(entry->Serialize(in));
        EXPECT_EQ(in.Remaining(), 0u);
        EXPECT_EQ(entry->GetImages().GetCount(), 1u);
        // The last argument asks for matching letter case; with false the upper-case text finds
        // face.jpg in the picture's address.
        EXPECT_TRUE(entry->ContainsText(wxS("FACE.JPG"), false));
        CArchive out;
        ASSERT_TRUE(entry->Serialize(out));
        EXPECT_EQ(Hex(out.Bytes()), Hex(record));
    }
}

TEST(ReferenceRecords, QualityVersionsLoad)
{
    struct Case
    {
        Bytes tail;
        bool ok;
        int32_t points;
    };
    // Versions 1 and 2 load, 2 with a picture record after the points; the numbers next to them, 0
    // and 3, must be refused although the points that follow are well formed.
    const Case cases[] = {
        {Concat({{1}, Int(5)}), true, 5},
        {Concat({{2}, Int(-3), kNoPictures}), true, -3},
        {Concat({{0}, Int(5)}), false, 0},
        {Concat({{3}, Int(5)}), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Hex(c.tail));
        CQualityEntry q;
        CArchive in(Concat({OldRoot("Fine"), c.tail}));
        EXPECT_EQ(q.Serialize(in), c.ok);
        if (!c.ok)
            continue;
        EXPECT_EQ(in.Remaining(), 0u);
        EXPECT_EQ(q.GetPoints(), c.points);
        // the list text is rebuilt from the loaded points and title
        EXPECT_EQ(q.GetDisplayTitle(), wxString::Format(wxS("%d, Fine"), c.points));
    }
}

TEST(ReferenceRecords, CountryVersionsLoad)
{
    const Bytes bank = Concat({Str("http://bank.example/"), Str("Bank of X")});
    // Two empty strings mean no bank, and loading must not make a link of them.
    const Bytes noBank = Concat({Str(""), Str("")});
    struct Case
    {
        const char* what;
        Bytes tail;
        bool ok;
        bool exists;
        int32_t from, to;
        bool bankLink;
    };
    // Versions 2 and 5 hold the bank as two strings, which loading turns into an ordinary web
    // link; version 6 has no such part. Versions 3 and 4 store neither existence nor years, so the
    // defaults stay: the country exists, with kNoYear at both ends.
    const Case cases[] = {
        {"2: years and the bank", Concat({{2}, DWord(0), Int(1867), Int(1918), bank}), true, false, 1867, 1918, true},
        {"2: no bank", Concat({{2}, DWord(1), Int(843), Int(kNoYear), noBank}), true, true, 843, kNoYear, false},
        {"3: nothing more", Bytes{3}, true, true, kNoYear, kNoYear, false},
        {"4: pictures only", Concat({{4}, kNoPictures}), true, true, kNoYear, kNoYear, false},
        {"5: as 2 with pictures", Concat({{5}, DWord(1), Int(1991), Int(kNoYear), bank, kNoPictures}), true,
         true, 1991, kNoYear, true},
        {"6", Concat({{6}, DWord(0), Int(1922), Int(1991), kNoPictures}), true, false, 1922, 1991, false},
        {"1 fails", Concat({{1}, DWord(0), Int(1), Int(2)}), false, true, kNoYear, kNoYear, false},
        {"7 fails", Concat({{7}, DWord(0), Int(1), Int(2), kNoPictures}), false, true, kNoYear, kNoYear, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCountryEntry country;
        CArchive in(Concat({OldRoot("Land"), c.tail}));
        EXPECT_EQ(country.Serialize(in), c.ok);
        if (!c.ok)
            continue;
        EXPECT_EQ(in.Remaining(), 0u);
        EXPECT_EQ(country.GetExists(), c.exists);
        EXPECT_EQ(country.GetFromYear(), c.from);
        EXPECT_EQ(country.GetToYear(), c.to);
        ASSERT_EQ(country.GetLinks().GetCount(), c.bankLink ? 1u : 0u);
        if (c.bankLink) {
            EXPECT_EQ(country.GetNationalBankUrl(), wxS("http://bank.example/"));
            EXPECT_EQ(country.GetNationalBankName(), wxS("Bank of X"));
            EXPECT_EQ(country.GetLinks().GetAt(0).GetCategory(), wxS("National Bank"));
        }
    }
}

TEST(ReferenceRecords, CurrencyVersionsLoad)
{
    struct Case
    {
        Bytes tail;
        bool ok;
        const char* origin;
    };
    // Here the version alone says which parts follow: 1 none, 2 the origin, 3 pictures, 4 the
    // origin and then the pictures.
    const Case cases[] = {
        {Bytes{1}, true, ""},
        {Concat({{2}, Str("Latin: libra")}), true, "Latin: libra"},
        {Concat({{3}, kNoPictures}), true, ""},
        {Concat({{4}, Str("Latin: libra"), kNoPictures}), true, "Latin: libra"},
        {Bytes{0}, false, ""},
        {Concat({{5}, Str("x")}), false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Hex(c.tail));
        CCurrencyEntry currency;
        CArchive in(Concat({OldRoot("Lira"), c.tail}));
        EXPECT_EQ(currency.Serialize(in), c.ok);
        if (c.ok) {
            EXPECT_EQ(in.Remaining(), 0u);
            EXPECT_EQ(currency.GetNameOrigin(), wxString::FromUTF8(c.origin));
        }
    }
}

// A stored contact has room for two addresses but CContactEntry keeps one. The second is read, so
// that the strings after it are found, then dropped, and storing writes an empty one in its place.
TEST(ReferenceRecords, ContactDropsTheSecondAddressAndKnowsOnlyVersionOne)
{
    const std::string second[7] = {"Elsewhere", "", "Paris", "", "75001", "France", ""};
    const Bytes strings = Concat({Str("e"), Str("w"), Str("1"), Str("2"), Str("3"), Str("4"), Str("5")});
    {
        CContactEntry contact;
        CArchive in(Concat({OldRoot("Ann"), {1}, kNoPictures, AddressRecord(kAddress), AddressRecord(second),
                            strings}));
        ASSERT_TRUE(contact.Serialize(in));
        EXPECT_EQ(in.Remaining(), 0u);
        EXPECT_EQ(contact.GetAddress().Get(CContactAddress::City), wxS("Springfield"));
        EXPECT_EQ(contact.Get(CContactEntry::Email), wxS("e"));
        EXPECT_EQ(contact.Get(CContactEntry::PhoneMobile), wxS("5"));
        // the second address is gone: storing writes it empty
        Bytes stored;
        RoundTrip(contact, &stored);
        const Bytes tail = Concat({AddressRecord(kAddress), AddressRecord(kNoAddress), strings});
        // Without this check a record that is too short would move the start iterator below before
        // the beginning of the vector.
        ASSERT_GE(stored.size(), tail.size());
        EXPECT_EQ(Hex(Bytes(stored.end() - static_cast<std::ptrdiff_t>(tail.size()), stored.end())), Hex(tail));
    }
    // Has the right number of strings behind an unknown version, so only the version byte can make
    // it fail.
    const Bytes badAddress = Concat({{2}, Str(""), Str(""), Str(""), Str(""), Str(""), Str(""), Str("")});
    // One wrong version at each place: the contact, the first address, the second. The last shows
    // that the second address is checked even though it is thrown away.
    const Bytes failing[] = {
        Concat({OldRoot("Ann"), {2}, kNoPictures, AddressRecord(kAddress), AddressRecord(second), strings}),
        Concat({OldRoot("Ann"), {1}, kNoPictures, badAddress, AddressRecord(second), strings}),
        Concat({OldRoot("Ann"), {1}, kNoPictures, AddressRecord(kAddress), badAddress, strings}),
    };
    for (const Bytes& bytes : failing) {
        CContactEntry contact;
        CArchive in(bytes);
        EXPECT_FALSE(contact.Serialize(in));
    }
}

TEST(ReferenceRecords, FailingRootPartFailsTheEntry)
{
    CCurrencyEntry currency;
    // The root part begins with 10 and is refused; the entry must pass that failure on although
    // its own version byte 1 is valid.
    CArchive in(Concat({{10}, Str("X"), {1}}));
    EXPECT_FALSE(currency.Serialize(in));
    CCountryEntry country;
    // The record ends after the existence value, where the two years should follow. Reading past
    // the end raises an exception instead of giving a false result, so callers must expect both.
    CArchive truncated(Concat({OldRoot("X"), {6}, DWord(0)}));
    EXPECT_THROW(country.Serialize(truncated), CArchiveException);
}

// --- lookups

TEST(ReferenceLookups, CurrencyFamilies)
{
    struct Case
    {
        const char* name;
        int family;
    };
    // Names match as a whole and in any letter case, but blanks are not trimmed: " euro" and
    // "dollar " find nothing. Several names may share a family, such as Kroner and kroons with 17
    // or USD and Bolivianos with 10. Only known spellings count: sheqel gives 6, Shekel -1.
    const Case cases[] = {
        {"Euro", 0},           {"euros", 0},          {"New Lira", 1},       {"lire", 1},
        {"Yuan Renminbi", 2},  {"renminbi yuan", 2},  {"Pound Sterling", 3}, {"punts", 3},
        {"u.s.a. cent", 4},    {"Francs", 5},         {"sheqel", 6},         {"Dong", 7},
        {"pesetas", 9},        {"U.S. Dollars", 10},  {"USD", 10},           {"Bolivianos", 10},
        {"baht", 11},          {"Florin", 12},        {"reals", 13},         {"Cruzado", 14},
        {"cruzeiros", 14},     {"Peso", 15},          {"colons", 16},        {"Kroner", 17},
        {"kroons", 17},        {"Rupee", 18},         {"won", 19},           {"Tugrik", 20},
        {"nairas", 21},        {"Rouble", -1},        {"", -1},              {" euro", -1},
        {"dollar ", -1},       {"us dollar s", -1},   {"Shekel", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetCurrencySymbolIndex(wxString::FromUTF8(c.name)), c.family) << c.name;

    CCurrencyEntry currency;
    currency.SetTitleText(wxS("U.S. Dollars"));
    EXPECT_EQ(currency.GetImageIndex(), 10);
    EXPECT_EQ(GetQualityIconIndex(wxS("Fine")), 0);
}

namespace {

// Points the program folder at the test data files, with fresh flag and continent lookups.
class DataFilesScope
{
public:
    // The maps keep what they loaded earlier, so both are dropped once the folder is set; the next
    // lookup then reads from dir.
    explicit DataFilesScope(const wxString& dir)
    {
        SetProgramDirOverride(dir);
        ResetCountryFlagMap();
        ClearContinentMaps();
    }
    // Drops the maps again, or a later test would get answers from this folder although the
    // override is gone.
    ~DataFilesScope()
    {
        SetProgramDirOverride(wxString());
        ResetCountryFlagMap();
        ClearContinentMaps();
    }
};

wxString FixtureDir() { return vrtest::TestDataDir() + wxS("/files/"); }

} // namespace

TEST(ReferenceLookups, FlagIndexes)
{
    DataFilesScope scope(FixtureDir());
    struct Case
    {
        const char* name;
        uint16_t flag;
    };
    // The lookup trims blanks, ignores letter case and knows longer names: Federal Republic of
    // Germany gives the same 0 as Germany. Names without a flag, N/A and blank ones included, give
    // kNoFlag.
    const Case cases[] = {
        {"Germany", 0},  {"  FRANCE ", 1}, {"Federal Republic of Germany", 0}, {"N/A", kNoFlag},
        {"n/a", kNoFlag}, {"", kNoFlag},   {"   ", kNoFlag},                   {"Atlantis", kNoFlag},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetCountryFlagIndex(wxString::FromUTF8(c.name)), c.flag) << c.name;
    EXPECT_EQ(GetCountryFlagIndex(vrtest::U8("Côte d'Ivoire")), 3);

    // a country resolves its flag on load and on rename; "N/A" has none
    CCountryEntry country;
    CArchive in(Concat({OldRoot("France"), {3}}));
    ASSERT_TRUE(country.Serialize(in));
    EXPECT_EQ(country.GetImageIndex(), 1);
    country.SetTitle(wxS("Germany"));
    EXPECT_EQ(country.GetFlagIndex(), 0);
    // The lookup answers kNoFlag, an unsigned 16-bit value, but the entry reports a missing flag
    // as -1.
    country.SetTitle(wxS("N/A"));
    EXPECT_EQ(country.GetFlagIndex(), -1);
}

TEST(ReferenceLookups, FlagMapIsReadAgainAfterAReset)
{
    TempDir empty;
    {
        DataFilesScope scope(empty.Path());
        // Finding no flag data is not an error: the lookup gives kNoFlag, and that empty result
        // counts as loaded and is kept.
        EXPECT_EQ(GetCountryFlagIndex(wxS("France")), kNoFlag);
        // the program folder changes, but the loaded map stays until it is reset
        SetProgramDirOverride(FixtureDir());
        EXPECT_EQ(GetCountryFlagIndex(wxS("France")), kNoFlag);
        // The title is set while the empty map is in use. After the reset ResolveFlagIndex looks
        // the same title up again and finds France at 1.
        CCountryEntry country;
        country.SetTitleText(wxS("France"));
        ResetCountryFlagMap();
        EXPECT_EQ(country.ResolveFlagIndex(), 1);
    }
}

TEST(ReferenceLookups, ContinentsAndCodes)
{
    DataFilesScope scope(FixtureDir());
    struct Case
    {
        const char* lowerName;
        int continent;
    };
    // GetContinentOfCountry expects a lower-case name and does not convert it: germany gives 2 but
    // Germany gives 8, the answer for unknown names. CCountryEntry copes with capitals, so the
    // title Germany below gives 2.
    const Case cases[] = {{"germany", 2}, {"algeria", 0}, {"united states of america", 3},
                          {"antarctica", 6}, {"nowhere land", 8}, {"atlantis", 8}, {"Germany", 8}};
    for (const Case& c : cases)
        EXPECT_EQ(GetContinentOfCountry(wxString::FromUTF8(c.lowerName)), c.continent) << c.lowerName;

    CCountryEntry country;
    country.SetTitleText(wxS("Germany"));
    EXPECT_EQ(country.GetContinent(), 2);
    EXPECT_EQ(country.GetCountryCode(), wxS("de"));
    country.SetTitleText(wxS("Atlantis"));
    EXPECT_EQ(country.GetContinent(), 8);
    EXPECT_TRUE(country.GetCountryCode().empty());
}

TEST(ReferenceLookups, ExistenceText)
{
    struct Case
    {
        bool exists;
        int32_t from, to;
        const char* text;
    };
    // A missing year shows as three dots, and the range is left out when both are missing. Year 0
    // is a real year, not a sign of a missing one, so kNoYear must be used for that.
    const Case cases[] = {
        {false, 1918, 1992, "No, 1918 - 1992"},
        {true, 843, kNoYear, "Yes, 843 - ..."},
        {false, kNoYear, 1963, "No, ... - 1963"},
        {true, kNoYear, kNoYear, "Yes"},
        {true, -500, 0, "Yes, -500 - 0"},
    };
    for (const Case& c : cases) {
        CCountryEntry country;
        country.SetExists(c.exists);
        country.SetFromYear(c.from);
        country.SetToYear(c.to);
        EXPECT_EQ(country.GetExistenceText(), wxString::FromUTF8(c.text));
    }
}

namespace {

// Keeps the shared settings store on a file of its own while a test runs, so the quality tests can
// change HigherMarkIsBest without touching other settings.
class SettingsScope
{
public:
    SettingsScope() { CSettingsStore::Get().Configure(true, dir.File(wxS("settings.ini"))); }
    // The destructor body runs before dir is destroyed, so the store leaves the file while its
    // folder still exists.
    ~SettingsScope() { CSettingsStore::Get().Configure(false, wxString()); }

private:
    TempDir dir;
};

} // namespace

TEST(ReferenceLookups, QualityLevels)
{
    SettingsScope settings;
    struct Case
    {
        bool higherIsBest;
        int32_t points, min, max;
        int level;
    };
    // The levels run from 0, the best, to 7. The rows fit the distance from the best mark times 7,
    // divided by max - min and rounded down: mark 4 in 1-8 is 4 steps from 8 and gives 4, but 3
    // steps from 1 and gives 3. Mark 2 in 1-3 gives 7 / 2 = 3 both ways. A mark outside the range,
    // or a range of one mark, gives -1. In the last row max - min does not fit into a signed
    // 32-bit integer, so the difference needs a wider type.
    const Case cases[] = {
        {true, 8, 1, 8, 0},   {true, 1, 1, 8, 7},   {true, 4, 1, 8, 4},   {false, 8, 1, 8, 7},
        {false, 1, 1, 8, 0},  {false, 4, 1, 8, 3},  {true, 0, 1, 8, -1},  {true, 9, 1, 8, -1},
        {true, 5, 5, 5, -1},  {false, 2, 1, 3, 3},  {true, 2, 1, 3, 3},
        // marks at both ends of the integer range
        {false, 2147483647, -2147483647 - 1, 2147483647, 7},
    };
    for (const Case& c : cases) {
        WriteSettingBool(wxS("Settings.Quality"), wxS("HigherMarkIsBest"), c.higherIsBest);
        CQualityEntry grade;
        grade.SetPoints(c.points);
        EXPECT_EQ(grade.GetLevelIndex(c.min, c.max), c.level)
            << c.higherIsBest << " " << c.points << " in " << c.min << "-" << c.max;
    }
}

TEST(ReferenceLookups, QualityIconsFollowTheDocumentsMarks)
{
    SettingsScope settings;
    RefCollection doc;
    // The grade goes into the document's list, because its icon is worked out from the lowest and
    // highest mark found there.
    auto add = [&](const char* title, int32_t points) {
        auto* grade = new CQualityEntry;
        grade->SetTitleText(wxString::FromUTF8(title));
        grade->SetPoints(points);
        doc.qualities.Add(grade);
        return grade;
    };
    CQualityEntry* only = add("Fine", 3);
    EXPECT_EQ(only->GetImageIndex(), -1); // one grade: no level icon
    CQualityEntry* best = add("Proof", 10);
    CQualityEntry* worst = add("Poor", 3);
    EXPECT_EQ(best->GetImageIndex(), 0);
    EXPECT_EQ(worst->GetImageIndex(), 7);
    // The direction is not remembered by the grades: after this write the marks 10 and 3 swap
    // their icons at once.
    WriteSettingBool(wxS("Settings.Quality"), wxS("HigherMarkIsBest"), false);
    EXPECT_EQ(best->GetImageIndex(), 7);
    EXPECT_EQ(worst->GetImageIndex(), 0);
    best->SetPoints(3);
    EXPECT_EQ(best->GetImageIndex(), -1); // all marks equal
}

TEST(ReferenceLookups, InstitutionLinks)
{
    CWebLinks links;
    EXPECT_TRUE(AddMintLink(links, wxS("http://mint.example/"), wxS("Mint X")));
    // A second link with the same address, name and category is refused.
    EXPECT_FALSE(AddMintLink(links, wxS("http://mint.example/"), wxS("Mint X")));
    // the same address in another category is another link
    EXPECT_TRUE(AddPrinterLink(links, wxS("http://mint.example/"), wxS("Mint X")));
    EXPECT_TRUE(AddPostOfficeLink(links, wxS("http://post.example/"), wxString()));
    EXPECT_FALSE(AddPostOfficeLink(links, wxString(), wxString()));
    ASSERT_EQ(links.GetCount(), 3u);
    EXPECT_EQ(links.GetAt(0).GetCategory(), wxS("Mint"));
    EXPECT_EQ(links.GetAt(1).GetCategory(), wxS("Printer"));
    EXPECT_EQ(links.GetAt(2).GetCategory(), wxS("Post Office"));

    CCountryEntry country;
    country.AddNationalBankLink(wxString(), wxString());
    EXPECT_EQ(country.GetLinks().GetCount(), 0u);
    // Stands before the bank link, so the getters must look for the category and cannot just take
    // the first link.
    country.GetLinks().Add(CWebLink(wxS("http://other.example/"), wxS("Other"), wxS("Museum")));
    country.GetLinks().Add(CWebLink(wxS("http://bank.example/"), wxS("Bank"), wxS("national bank")));
    country.AddNationalBankLink(wxS("http://bank2.example/"), wxS("Bank 2"));
    // the first link of the category, in any letter case
    EXPECT_EQ(country.GetNationalBankUrl(), wxS("http://bank.example/"));
    EXPECT_EQ(country.GetNationalBankName(), wxS("Bank"));
}

// --- renames and usage

TEST(ReferenceRename, RewritesExactlyEqualTextsInEveryCollectible)
{
    RefCollection doc;
    TestCollectible* a = doc.AddCollectible(wxS("Fine"), wxS("France"), wxS("Franc"), wxS("Tom"));
    // Differs from the other two in letter case, and its currency text is a country name, to show
    // that a rename goes by exact text and by field.
    TestCollectible* b = doc.AddCollectible(wxS("fine"), wxS("france"), wxS("France"), wxS("tom"), false);
    TestCollectible* c = doc.AddCollectible(wxS("Fine"), wxS("France"), wxS("Franc"), wxS("Tom"), false);

    struct Case
    {
        const char* what;
        std::function<CCatalogItem*()> make;
        ReferenceField field;
        const char* newTitle;
    };
    const Case cases[] = {
        {"quality", [] { return new CQualityEntry; }, ReferenceField::Quality, "Very Fine"},
        {"country", [] { return new CCountryEntry; }, ReferenceField::Country, "French Republic"},
        {"currency", [] { return new CCurrencyEntry; }, ReferenceField::Currency, "Euro"},
        {"contact", [] { return new CContactEntry; }, ReferenceField::Donator, "Thomas"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::unique_ptr<CCatalogItem> entry(k.make());
        // Take must come before the rename, since the entry reaches the collectibles through its
        // document.
        doc.Take(*entry);
        const wxString oldTitle = a->GetReferenceText(k.field);
        const wxString otherCase = b->GetReferenceText(k.field);
        // SetTitleText just sets the text; SetTitle is the rename that also rewrites the
        // collectibles. The entry first needs their text as its old title, or the rename would
        // match nothing.
        entry->SetTitleText(oldTitle);
        entry->SetTitle(wxString::FromUTF8(k.newTitle));
        EXPECT_EQ(entry->GetTitle(), wxString::FromUTF8(k.newTitle));
        // every collectible, not only those in statistics
        EXPECT_EQ(a->GetReferenceText(k.field), wxString::FromUTF8(k.newTitle));
        EXPECT_EQ(c->GetReferenceText(k.field), wxString::FromUTF8(k.newTitle));
        // other letter case stays
        EXPECT_EQ(b->GetReferenceText(k.field), otherCase);
    }
    // the currency "France" of b is not a country
    EXPECT_EQ(b->GetReferenceText(ReferenceField::Currency), wxS("France"));
}

TEST(ReferenceRename, SameOrEmptyOldTitleChangesNoCollectible)
{
    RefCollection doc;
    TestCollectible* item = doc.AddCollectible(wxString(), wxS("France"), wxString(), wxString());
    CCountryEntry country;
    doc.Take(country);
    country.SetTitle(wxS("Germany")); // no old title: the empty country text stays
    EXPECT_EQ(country.GetTitle(), wxS("Germany"));
    EXPECT_EQ(item->GetReferenceText(ReferenceField::Country), wxS("France"));
    EXPECT_TRUE(item->GetReferenceText(ReferenceField::Quality).empty());

    CCountryEntry france;
    doc.Take(france);
    france.SetTitleText(wxS("France"));
    france.SetTitle(wxS("France"));
    EXPECT_EQ(item->GetReferenceText(ReferenceField::Country), wxS("France"));

    // other catalogue objects in the flat list are passed over
    doc.all.Add(new vrtest::TestItem(wxS("France")));
    // The flat list now holds an object that is not a collectible but has the old title. The
    // rename must step over it and still reach the collectible.
    france.SetTitle(wxS("Gaul"));
    EXPECT_EQ(item->GetReferenceText(ReferenceField::Country), wxS("Gaul"));
}

TEST(ReferenceRename, AnEmptiedTitleKeepsTheEntryAndEveryCollectiblesText)
{
    RefCollection doc;
    TestCollectible* item = doc.AddCollectible(wxS("Fine"), wxS("France"), wxS("Franc"), wxS("Tom"));
    const struct
    {
        const char* what;
        std::function<CCatalogItem*()> make;
        ReferenceField field;
    } cases[] = {
        {"quality", [] { return new CQualityEntry; }, ReferenceField::Quality},
        {"country", [] { return new CCountryEntry; }, ReferenceField::Country},
        {"currency", [] { return new CCurrencyEntry; }, ReferenceField::Currency},
        {"contact", [] { return new CContactEntry; }, ReferenceField::Donator},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CCatalogItem> entry(c.make());
        doc.Take(*entry);
        const wxString name = item->GetReferenceText(c.field);
        entry->SetTitleText(name);
        // An empty title is refused for an entry that has one. Otherwise the collectible would go
        // on naming an entry that no longer has that title.
        entry->SetTitle(wxString());
        EXPECT_EQ(entry->GetTitle(), name);
        EXPECT_EQ(item->GetReferenceText(c.field), name);
        // a new entry without a name may stay without one
        std::unique_ptr<CCatalogItem> fresh(c.make());
        doc.Take(*fresh);
        fresh->SetTitle(wxString());
        EXPECT_TRUE(fresh->GetTitle().empty());
        EXPECT_EQ(item->GetReferenceText(c.field), name);
    }
}

TEST(ReferenceRename, QualityRebuildsItsListTextAndWorksWithoutDocument)
{
    CQualityEntry grade;
    // Points and title are both part of the list text, so SetPoints and SetTitle each have to
    // rebuild it: 5 and then 6 in front, later UNC behind it. No document is joined, so SetTitle
    // must also cope without collectibles.
    grade.SetPoints(5);
    grade.SetTitle(wxS("Uncirculated"));
    EXPECT_EQ(grade.GetDisplayTitle(), wxS("5, Uncirculated"));
    grade.SetPoints(6);
    EXPECT_EQ(grade.GetListText(), wxS("6, Uncirculated"));
    grade.SetTitle(wxS("UNC"));
    EXPECT_EQ(grade.GetListText(), wxS("6, UNC"));
}

TEST(ReferenceUsage, CountsTheCollectiblesInStatisticsThatNameTheEntry)
{
    RefCollection doc;
    // The percent cell divides by this number, not by the collectibles added below: France is used
    // twice, and 2 of 4 gives 50 %.
    doc.statisticsItems = 4;
    // France counts the first two only: the third is outside statistics and the fourth writes
    // FRANCE in another letter case. Tom counts the first and the fourth.
    doc.AddCollectible(wxS("Fine"), wxS("France"), wxS("Franc"), wxS("Tom"));
    doc.AddCollectible(wxS("Fine"), wxS("France"), wxS("Euro"), wxString());
    doc.AddCollectible(wxS("Fine"), wxS("France"), wxS("Franc"), wxS("Tom"), false);
    doc.AddCollectible(wxString(), wxS("FRANCE"), wxString(), wxS("Tom"));

    CCountryEntry france;
    france.SetTitleText(wxS("France"));
    CCurrencyEntry franc;
    franc.SetTitleText(wxS("Franc"));
    CQualityEntry fine;
    fine.SetTitleText(wxS("Fine"));
    CContactEntry tom;
    tom.SetTitleText(wxS("Tom"));
    CCountryEntry spain;
    spain.SetTitleText(wxS("Spain"));
    for (CCatalogItem* entry : std::initializer_list<CCatalogItem*>{&france, &franc, &fine, &tom, &spain})
        doc.Take(*entry);
    EXPECT_EQ(france.GetUsageCount(), 2);
    EXPECT_EQ(franc.GetUsageCount(), 1);
    EXPECT_EQ(fine.GetUsageCount(), 2);
    EXPECT_EQ(tom.GetUsageCount(), 2);
    EXPECT_EQ(spain.GetUsageCount(), 0);

    // the usage cells of a country
    wxString text;
    ASSERT_TRUE(france.GetColumnText(kColumnUsageCount, text));
    EXPECT_EQ(text, wxS("2"));
    ASSERT_TRUE(france.GetColumnText(kColumnPercent, text));
    EXPECT_EQ(text, wxS("50 %"));
    // No use is still an answered cell, but with an empty text instead of 0.
    ASSERT_TRUE(spain.GetColumnText(kColumnUsageCount, text));
    EXPECT_TRUE(text.empty());
    ASSERT_TRUE(spain.GetColumnText(kColumnPercent, text));
    EXPECT_TRUE(text.empty());
    EXPECT_GT(france.CompareColumn(spain, kColumnUsageCount, false), 0);
    EXPECT_LT(spain.CompareColumn(france, kColumnPercent, false), 0);
}

// --- list questions

TEST(ReferenceColumns, CellTextsByKind)
{
    CQualityEntry grade;
    grade.SetTitleText(wxS("Fine"));
    grade.SetPoints(12);
    CCountryEntry country;
    country.SetTitleText(wxS("Germany"));
    country.SetFromYear(1949);
    // The URL column of a country shows its bank link, so without this call that cell would have
    // no address.
    country.AddNationalBankLink(wxS("http://bank.example/"), wxS("Bank"));
    CCurrencyEntry currency;
    currency.SetTitleText(wxS("Mark"));
    CContactEntry contact;
    contact.SetTitleText(wxS("Ann"));
    contact.GetAddress().Set(CContactAddress::Country, wxS("Norway"));
    const CContactEntry::Field fields[] = {CContactEntry::Email, CContactEntry::WebSite,
                                           CContactEntry::PhoneWork, CContactEntry::PhoneHome,
                                           CContactEntry::Fax, CContactEntry::Pager,
                                           CContactEntry::PhoneMobile};
    const char* values[] = {"ann@example.org", "http://ann.example/", "w", "h", "f", "p", "m"};
    for (int i = 0; i < 7; ++i)
        contact.Set(fields[i], wxString::FromUTF8(values[i]));

    struct Case
    {
        const CCatalogItem* entry;
        unsigned column;
        bool answered;
        const char* text;
    };
    // A column that a kind does not know gives false and leaves the text alone. Country has two
    // sources: a country answers with its title, a contact with the country of its address. The
    // five bare column numbers give work phone, home phone, fax, pager and mobile, as the letters
    // w, h, f, p and m show.
    const Case cases[] = {
        {&grade, kColumnTitle, true, "Fine"},       {&grade, kColumnQuality, true, "Fine"},
        {&grade, kColumnMark, true, "12"},          {&grade, kColumnCountry, false, ""},
        {&country, kColumnCountry, true, "Germany"}, {&country, kColumnExistence, true, "Yes, 1949 - ..."},
        {&country, kColumnUrl, true, "http://bank.example/"},
        {&country, kColumnCurrency, false, ""},
        {&currency, kColumnCurrency, true, "Mark"}, {&currency, kColumnTitle, true, "Mark"},
        {&currency, kColumnCountry, false, ""},
        {&contact, kColumnCountry, true, "Norway"}, {&contact, kColumnDonator, true, "Ann"},
        {&contact, kColumnName, true, "Ann"},       {&contact, kColumnUrl, true, "http://ann.example/"},
        {&contact, kColumnEmail, true, "ann@example.org"},
        {&contact, 32876, true, "w"},               {&contact, 32877, true, "h"},
        {&contact, 32878, true, "f"},               {&contact, 32879, true, "p"},
        {&contact, 32880, true, "m"},               {&contact, kColumnCurrency, false, ""},
    };
    for (const Case& c : cases) {
        // A preset text, so a call that answers false but still writes to its argument is noticed.
        wxString text = wxS("untouched");
        EXPECT_EQ(c.entry->GetColumnText(c.column, text), c.answered) << c.column;
        EXPECT_EQ(text, c.answered ? wxString::FromUTF8(c.text) : wxString(wxS("untouched"))) << c.column;
    }
    EXPECT_EQ(contact.GetImageIndex(), 11);
}

TEST(ReferenceColumns, Comparisons)
{
    auto grade = [](const char* title, int32_t points) {
        auto g = std::make_unique<CQualityEntry>();
        g->SetTitleText(wxString::FromUTF8(title));
        g->SetPoints(points);
        return g;
    };
    auto low = grade("a", 10), high = grade("B", 2);
    // Marks compare as numbers: 10 is above 2, while as text "10" would come before "2".
    EXPECT_GT(low->CompareColumn(*high, kColumnMark, false), 0);
    EXPECT_LT(low->CompareColumn(*high, kColumnQuality, false), 0);
    EXPECT_GT(low->CompareColumn(*high, kColumnQuality, true), 0); // "a" after "B" only by case
    EXPECT_EQ(low->CompareColumn(*high, kColumnCountry, false), 0);

    CCountryEntry east, west;
    east.SetExists(false);
    east.SetTitleText(wxS("East"));
    west.SetTitleText(wxS("West"));
    // East has no link, so its empty address must come before the one set here.
    west.AddNationalBankLink(wxS("http://b/"), wxString());
    EXPECT_LT(east.CompareColumn(west, kColumnExistence, false), 0); // "No" before "Yes"
    EXPECT_LT(east.CompareColumn(west, kColumnUrl, false), 0);
    EXPECT_LT(east.CompareColumn(west, kColumnCountry, false), 0);

    CContactEntry ann, bob;
    ann.SetTitleText(wxS("Ann"));
    bob.SetTitleText(wxS("Bob"));
    ann.Set(CContactEntry::Fax, wxS("9"));
    bob.Set(CContactEntry::Fax, wxS("1"));
    EXPECT_GT(ann.CompareColumn(bob, 32878, false), 0);
    EXPECT_LT(ann.CompareColumn(bob, kColumnName, false), 0);
    EXPECT_EQ(ann.CompareColumn(bob, kColumnDonator, false), 0); // shown, not compared
}

TEST(ReferenceSearch, EachKindFindsItsOwnFields)
{
    CQualityEntry grade;
    grade.SetTitleText(wxS("Fine"));
    grade.SetPoints(42);
    // The search covers the list text "42, Fine", so a text that spans points and title is found;
    // true as the second argument makes letter case count.
    EXPECT_TRUE(grade.ContainsText(wxS("42, f"), false));
    EXPECT_FALSE(grade.ContainsText(wxS("42, f"), true));

    CCountryEntry country;
    country.SetExists(false);
    country.SetToYear(1963);
    EXPECT_TRUE(country.ContainsText(wxS("... - 1963"), true));

    CCurrencyEntry currency;
    currency.SetNameOrigin(wxS("Latin: libra"));
    EXPECT_TRUE(currency.ContainsText(wxS("LIBRA"), false));
    EXPECT_FALSE(currency.ContainsText(wxS("LIBRA"), true));

    CContactEntry contact;
    // Address fields and the contact's own strings are both searched, and a part is enough: 6270
    // finds 62701.
    contact.GetAddress().Set(CContactAddress::Zip, wxS("62701"));
    contact.Set(CContactEntry::Pager, wxS("555-0100"));
    EXPECT_TRUE(contact.ContainsText(wxS("6270"), true));
    EXPECT_TRUE(contact.ContainsText(wxS("0100"), true));
    EXPECT_FALSE(contact.ContainsText(wxS("Springfield"), true));
}

TEST(ReferenceSummary, LinesByKind)
{
    RefCollection doc;
    // Names one entry of each kind, so each of them gets a usage line with 1.
    doc.AddCollectible(wxS("Fine"), wxS("Chile"), wxS("Peso"), wxS("Ann"));

    CQualityEntry grade;
    doc.Take(grade);
    grade.SetTitleText(wxS("Fine"));
    grade.SetPoints(5);
    // A summary line must stay on one line, so the line break turns into one blank.
    grade.GetCommentsRef().SetText(wxS("well\r\nkept"));
    CCountryEntry country;
    doc.Take(country);
    country.SetTitleText(wxS("Chile"));
    CCurrencyEntry currency;
    doc.Take(currency);
    currency.SetTitleText(wxS("Peso"));
    currency.SetNameOrigin(wxS("Spanish: weight"));
    CContactEntry contact;
    doc.Take(contact);
    contact.SetTitleText(wxS("Ann"));

    struct Case
    {
        const CCatalogItem* entry;
        std::vector<wxString> lines;
    };
    // The usage line has no fixed place: a country puts its existence after it, a currency its
    // origin before it. The contact's first line is the bare title without a caption.
    const Case cases[] = {
        {&grade, {wxS("Quality Level: Fine, 5 points"), wxS("Comments: well kept"), wxS("Coins: 1")}},
        {&country, {wxS("Country: Chile"), wxS("Coins: 1"), wxS("Country existence: Yes")}},
        {&currency, {wxS("Currency: Peso"), wxS("Origin of name: Spanish: weight"), wxS("Coins: 1")}},
        {&contact, {wxS("Ann"), wxS("Coins: 1")}},
    };
    for (const Case& c : cases) {
        CStringArray lines;
        c.entry->GetSummaryLines(lines, 3);
        EXPECT_EQ(lines, c.lines) << c.entry->GetTitle();
    }
    // a grade nobody uses has no usage line
    CQualityEntry unused;
    doc.Take(unused);
    unused.SetTitleText(wxS("Poor"));
    CStringArray lines;
    unused.GetSummaryLines(lines, 3);
    EXPECT_EQ(lines, CStringArray{wxS("Quality Level: Poor, 0 points")});
}

TEST(ReferenceView, PropertyPairsEscapeNamesAndAddresses)
{
    RefCollection doc;
    doc.AddCollectible(wxString(), wxString(), wxString(), wxS("Tom & <Jerry>"));
    CContactEntry contact;
    doc.Take(contact);
    contact.SetTitleText(wxS("Tom & <Jerry>"));
    contact.Set(CContactEntry::Email, wxS("t&j@example.org"));
    contact.Set(CContactEntry::WebSite, wxS("http://example.org/?a=1&b=\"2\""));
    contact.Set(CContactEntry::Fax, wxS("<none>"));

    CStringArray names, values;
    contact.GetPropertyPairs(names, values, false);
    const CStringArray expectedNames = {wxS("Title"), wxS("Coins"), wxS("E-mail"), wxS("Web site"), wxS("Fax")};
    EXPECT_EQ(names, expectedNames);
    ASSERT_EQ(values.size(), expectedNames.size());
    // Blanks are percent-encoded for the link target, and the characters special to HTML are then
    // escaped. The visible text is only escaped, so it keeps its blanks.
    EXPECT_EQ(values[0], wxS("<a href=\"vr:open_contact:Tom%20&amp;%20&lt;Jerry&gt;\">Tom &amp; &lt;Jerry&gt;</a>"));
    EXPECT_EQ(values[1], wxS("1"));
    EXPECT_EQ(values[2], wxS("<a href=\"mailto:t&amp;j@example.org\" title=\"click to write an e-mail\">"
                             "t&amp;j@example.org</a>"));
    EXPECT_EQ(values[3], wxS("<a href=\"http://example.org/?a=1&amp;b=&quot;2&quot;\">"
                             "http://example.org/?a=1&amp;b=&quot;2&quot;</a>"));
    EXPECT_EQ(values[4], wxS("&lt;none&gt;"));

    // a web site of another scheme is text
    contact.Set(CContactEntry::WebSite, wxS("javascript:alert(1)"));
    names.clear();
    values.clear();
    contact.GetPropertyPairs(names, values, false);
    ASSERT_EQ(values.size(), expectedNames.size());
    EXPECT_EQ(values[3], wxS("javascript:alert(1)"));

    // with the show-empty flag every caption is there, empty addresses give empty values
    CContactEntry bare;
    doc.Take(bare);
    names.clear();
    values.clear();
    bare.GetPropertyPairs(names, values, true);
    // The general captions come first, then the usage line, then the contact's own fields in the
    // order of their stored strings.
    const CStringArray allNames = {wxS("Title"), wxS("Comments"), wxS("Barcode"), wxS("URL"), wxS("Coins"),
                                   wxS("E-mail"), wxS("Web site"), wxS("Work"), wxS("Home"), wxS("Fax"),
                                   wxS("Pager"), wxS("Mobile")};
    EXPECT_EQ(names, allNames);
}

TEST(ReferenceView, PropertyPairsOfTheOtherKinds)
{
    struct Case
    {
        std::function<std::unique_ptr<CCatalogItem>()> make;
        CStringArray names, values;
    };
    // These entries belong to no document, so there is no usage line. Points of 0 are still shown
    // as a mark, since 0 is a value and not an empty field. Apostrophes and quotes are escaped in
    // the visible text too, not just in the link.
    const Case cases[] = {
        {[] {
             auto g = std::make_unique<CQualityEntry>();
             g->SetTitleText(wxS("Fine"));
             g->SetPoints(0);
             return std::unique_ptr<CCatalogItem>(std::move(g));
         },
         {wxS("Title"), wxS("Mark")},
         {wxS("<a href=\"vr:open_quality:Fine\">Fine</a>"), wxS("0")}},
        {[] {
             auto c = std::make_unique<CCountryEntry>();
             c->SetTitleText(wxS("Cote d'Ivoire"));
             return std::unique_ptr<CCatalogItem>(std::move(c));
         },
         {wxS("Title"), wxS("Existence")},
         {wxS("<a href=\"vr:open_country:Cote%20d&#39;Ivoire\">Cote d&#39;Ivoire</a>"), wxS("Yes")}},
        {[] {
             auto c = std::make_unique<CCurrencyEntry>();
             c->SetTitleText(wxS("Peso"));
             c->SetNameOrigin(wxS("Spanish: \"weight\""));
             return std::unique_ptr<CCatalogItem>(std::move(c));
         },
         {wxS("Title"), wxS("Origin of name")},
         {wxS("<a href=\"vr:open_currency:Peso\">Peso</a>"), wxS("Spanish: &quot;weight&quot;")}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CCatalogItem> entry = c.make();
        CStringArray names, values;
        entry->GetPropertyPairs(names, values, false);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(values, c.values);
    }
}

namespace {

// Takes the place of an edit dialog. It registers itself as the item editor for as long as it
// lives, notes caption and isNew of each EditItem call and, when confirm is true, changes the
// title as a user would.
class RecordingEditor : public IItemEditor
{
public:
    RecordingEditor() { SetItemEditor(this); }
    // The registered pointer must be cleared here, or a later Edit would call a destroyed object.
    ~RecordingEditor() override { SetItemEditor(nullptr); }
    bool EditItem(CCatalogItem& item, const wxString& caption, bool isNew, CItemList*, bool, bool,
                  bool) override
    {
        captions.push_back(caption);
        news.push_back(isNew);
        if (confirm)
            item.SetTitleText(wxS("Edited"));
        return confirm;
    }
    // Result of each EditItem call; false leaves the item as it is, like a cancelled dialog.
    bool confirm = true;
    std::vector<wxString> captions;
    std::vector<bool> news;
};

} // namespace

TEST(ReferenceEdit, CaptionsOfNewAndExistingEntries)
{
    CQualityEntry grade;
    EXPECT_FALSE(grade.Edit(true, false, false, false, nullptr)); // no editor: nothing edited

    RecordingEditor editor;
    CCountryEntry country;
    CCurrencyEntry currency;
    CContactEntry contact;
    grade.SetTitleText(wxS("Fine"));
    grade.SetPoints(3);
    EXPECT_TRUE(grade.Edit(true, false, false, false, nullptr));
    EXPECT_TRUE(country.Edit(true, false, false, false, nullptr));
    EXPECT_TRUE(currency.Edit(true, false, false, false, nullptr));
    EXPECT_TRUE(contact.Edit(true, false, false, false, nullptr));
    // The first Edit changed the title to Edited, so it is set back for the caption of an existing
    // entry, which is the list text "3, Fine". A new entry gets a caption made from its kind
    // instead, even if it already has a title.
    grade.SetTitleText(wxS("Fine"));
    EXPECT_TRUE(grade.Edit(false, false, false, false, nullptr));
    const std::vector<wxString> expected = {wxS("New Quality"), wxS("New Country"), wxS("New Currency"),
                                            wxS("New Contact"), wxS("3, Fine")};
    EXPECT_EQ(editor.captions, expected);
}
