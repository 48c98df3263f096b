/*
 * Compares the built-in country, currency and link tables with expectations typed out again here.
 * The tests read the tables through their accessor functions, and in a few places directly, and
 * change nothing, so they can run in any order. Entries are mostly found by name: a lookup turns a
 * name into its slot, and the slot is then passed to the accessors. Counts, closing slots, years
 * and row order are compared exactly, so an edit to a table needs the matching edit in the arrays
 * and numbers below.
 */
#include "model/BuiltInTables.h"

#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>
#include <vector>

namespace {

using vr::kBuiltInNoYear;

// Gives the UTF-8 bytes, so that names can be compared with the plain literals below and printed
// in a failure message.
std::string Str(const wxString& s)
{
    return s.utf8_string();
}

// A null pointer becomes the empty string, because building a std::string from null is undefined.
// Null and "" look alike after this, which is why the checks for a missing name or title compare
// the pointer itself with nullptr.
std::string Str(const char* s)
{
    return s ? s : "";
}

// Slot of a country name in the table, -1 when absent.
int CountrySlot(const std::string& name)
{
    // Plain scan that returns the first match. It also visits the closing slot, whose name reads
    // as empty, so looking up an empty name gives 279 and not -1.
    for (int i = 0; i < vr::GetBuiltInCountryCount(); ++i)
        if (Str(vr::GetBuiltInCountryName(i)) == name)
            return i;
    // The accessors accept -1 and answer as for the closing record, so a caller that forgets to
    // test the slot sees empty texts and missing years, not a crash.
    return -1;
}

// Same scan as CountrySlot, over the other table. The two tables number their slots separately, so
// the result may be passed to the currency accessors only.
int CurrencySlot(const std::string& name)
{
    for (int i = 0; i < vr::GetBuiltInCurrencyCount(); ++i)
        if (Str(vr::GetBuiltInCurrencyName(i)) == name)
            return i;
    return -1;
}

// One country with the years the table must give for it. kFormer and kFounded share this type;
// which array a row stands in decides whether the country must still exist.
struct YearsCase
{
    const char* name;
    // kBuiltInNoYear where the table has no first year. "Malaya & British Borneo" is such a row:
    // it has the last year 1963 and no first one.
    int32_t from;
    // A real year in kFormer. In kFounded it is kBuiltInNoYear throughout, and the test compares
    // with that constant directly instead of reading this field.
    int32_t to;
};

// Every former country with its years.
const YearsCase kFormer[] = {
    {"Austria-Hungary", 1867, 1918},
    {"Austrian Empire", 1804, 1867},
    {"Belgian Congo", 1908, 1960},
    {"Czechoslovakia", 1918, 1992},
    {"Federal Republic of Germany", 1945, 1990},
    {"French Indochina", 1887, 1953},
    {"German Democratic Republic", 1945, 1990},
    {"German Empire", 1871, 1918},
    {"Grand Duchy of Lithuania", 1009, 1569},
    {"Hong Kong", 1897, 1997},
    {"Malaya & British Borneo", kBuiltInNoYear, 1963},
    {"Nazi Germany", 1933, 1945},
    {"North German Confederation", 1866, 1871},
    {"North Vietnam", 1954, 1976},
    {"Ottoman Empire", 1299, 1922},
    {"Republic of the Congo", 1960, 1965},
    {"Rzeczpospolita", 1569, 1795},
    {"Russian Empire", 1721, 1917},
    {"Serbia and Montenegro", 2003, 2006},
    {"Somaliland Protectorate", 1884, 1960},
    {"South Vietnam", 1955, 1975},
    {"State of Vietnam", 1949, 1955},
    {"Transkei", 1959, 1994},
    {"U.S.S.R.", 1922, 1991},
    {"Weimar Republic", 1918, 1933},
    {"Yugoslavia", 1918, 2003},
    {"Zaire", 1965, 1997},
};

// Every existing country with a first year.
const YearsCase kFounded[] = {
    {"Abkhazia", 1990, kBuiltInNoYear}, {"Afghanistan", 1919, kBuiltInNoYear}, {"Algeria", 1962, kBuiltInNoYear},
    {"Andorra", 1278, kBuiltInNoYear}, {"Angola", 1975, kBuiltInNoYear}, {"Antigua and Barbuda", 1981, kBuiltInNoYear},
    {"Armenia", 1991, kBuiltInNoYear}, {"Azerbaijan", 1991, kBuiltInNoYear}, {"Bahrain", 1971, kBuiltInNoYear},
    {"Bangladesh", 1971, kBuiltInNoYear}, {"Belarus", 1991, kBuiltInNoYear}, {"Belgium", 1830, kBuiltInNoYear},
    {"Benin", 1960, kBuiltInNoYear}, {"Brazil", 1822, kBuiltInNoYear}, {"Bulgaria", 1908, kBuiltInNoYear},
    {"Burkina Faso", 1960, kBuiltInNoYear}, {"Cameroon", 1960, kBuiltInNoYear}, {"Cape Verde Islands", 1975, kBuiltInNoYear},
    {"Chad", 1960, kBuiltInNoYear}, {"Comoros", 1975, kBuiltInNoYear}, {"Cote d'Ivoire (Ivory Coast)", 1960, kBuiltInNoYear},
    {"Czech Republic", 1993, kBuiltInNoYear}, {"Eastern Caribbean States", 1981, kBuiltInNoYear}, {"Eritrea", 1991, kBuiltInNoYear},
    {"East Timor", 1702, kBuiltInNoYear}, {"Estonia", 1991, kBuiltInNoYear}, {"European Union", 1957, kBuiltInNoYear},
    {"France", 843, kBuiltInNoYear}, {"Gambia", 1970, kBuiltInNoYear}, {"Georgia", 1991, kBuiltInNoYear},
    {"Ghana", 1957, kBuiltInNoYear}, {"Guinea", 1958, kBuiltInNoYear}, {"Guinea-Bissau", 1973, kBuiltInNoYear},
    {"Hungary", 1918, kBuiltInNoYear}, {"India", 1947, kBuiltInNoYear}, {"Indonesia", 1945, kBuiltInNoYear},
    {"Jamaica", 1962, kBuiltInNoYear}, {"Kazakhstan", 1991, kBuiltInNoYear}, {"Korea, North", 1919, kBuiltInNoYear},
    {"Korea, South", 1919, kBuiltInNoYear}, {"Kyrgyzstan", 1991, kBuiltInNoYear}, {"Laos", 1949, kBuiltInNoYear},
    {"Latvia", 1991, kBuiltInNoYear}, {"Lebanon", 1943, kBuiltInNoYear}, {"Liberia", 1847, kBuiltInNoYear},
    {"Libya", 1947, kBuiltInNoYear}, {"Lithuania", 1991, kBuiltInNoYear}, {"Luxembourg", 1815, kBuiltInNoYear},
    {"Madeira", 1976, kBuiltInNoYear}, {"Malaysia", 1963, kBuiltInNoYear}, {"Maldives", 1965, kBuiltInNoYear},
    {"Mali", 1960, kBuiltInNoYear}, {"Mauritania", 1960, kBuiltInNoYear}, {"Mexico", 1821, kBuiltInNoYear},
    {"Moldova", 1991, kBuiltInNoYear}, {"Mongolia", 1924, kBuiltInNoYear}, {"Morocco", 1956, kBuiltInNoYear},
    {"Myanmar", 1948, kBuiltInNoYear}, {"Nauru", 1968, kBuiltInNoYear}, {"Nepal", 1768, kBuiltInNoYear},
    {"Nevis", 1983, kBuiltInNoYear}, {"Niger", 1960, kBuiltInNoYear}, {"Nigeria", 1960, kBuiltInNoYear},
    {"Northern Ireland", 1921, kBuiltInNoYear}, {"Pakistan", 1947, kBuiltInNoYear}, {"Poland", 1918, kBuiltInNoYear},
    {"Portugal", 1143, kBuiltInNoYear}, {"Qatar", 1971, kBuiltInNoYear}, {"Russian Federation", 1991, kBuiltInNoYear},
    {"Saint Kitts and Nevis", 1983, kBuiltInNoYear}, {"Samoa", 1962, kBuiltInNoYear}, {"San Marino", 301, kBuiltInNoYear},
    {"Saudi Arabia", 1932, kBuiltInNoYear}, {"Senegal", 1960, kBuiltInNoYear}, {"Serbia", 2006, kBuiltInNoYear},
    {"Sierra Leone", 1961, kBuiltInNoYear}, {"Slovakia", 1993, kBuiltInNoYear}, {"Slovenia", 1991, kBuiltInNoYear},
    {"Somalia", 1960, kBuiltInNoYear}, {"Spain", 1516, kBuiltInNoYear}, {"Sri Lanka", 1948, kBuiltInNoYear},
    {"South Sudan", 2011, kBuiltInNoYear}, {"Sweden", 1523, kBuiltInNoYear}, {"Switzerland", 1848, kBuiltInNoYear},
    {"Taiwan", 1949, kBuiltInNoYear}, {"Tajikistan", 1991, kBuiltInNoYear}, {"Togo", 1960, kBuiltInNoYear},
    {"Transnistria", 1990, kBuiltInNoYear}, {"Tunisia", 1956, kBuiltInNoYear}, {"Turkey", 1923, kBuiltInNoYear},
    {"Turkmenistan", 1991, kBuiltInNoYear}, {"Tuvalu", 1978, kBuiltInNoYear}, {"U.S.A.", 1776, kBuiltInNoYear},
    {"Ukraine", 1991, kBuiltInNoYear}, {"United Arab Emirates", 1971, kBuiltInNoYear}, {"United Nations", 1945, kBuiltInNoYear},
    {"Uruguay", 1825, kBuiltInNoYear}, {"Uzbekistan", 1991, kBuiltInNoYear}, {"Vatican City", 1929, kBuiltInNoYear},
    {"Vietnam", 1975, kBuiltInNoYear},
};

// Currencies whose origin text must be empty. These are 19 of the 90, and the test demands a text
// for the other 71, so a currency that gains an origin has to leave this list and a new one
// without an origin has to join it.
const char* const kWithoutOrigin[] = {
    "Baht", "Birr", "Boliviano", "Cedi", "Dong", "Fil", "Grosz",
    "Krona", "Kwanza", "Kyat", "Lari", "Lat", "Lek", "Litus",
    "Oro", "Paisa", "Pul", "Ringgit", "Tugrik",
};

// Expected country and title of one mint row. The address is left out here; its form is checked
// for the whole list in AddressesAreAbsolute.
struct MintCase
{
    const char* country;
    const char* title;
};

// Rows in table order, compared index by index, so a row added in the middle of the table must be
// added at the same place here. A country appears once per mint, as Germany does with three, and
// the British mint stands under two country names.
const MintCase kMints[] = {
    {"Australia", "Royal Australian Mint"},
    {"Australia", "Perth Mint"},
    {"Austria", "Austrian Mint"},
    {"Bermuda", "Bermuda Monetary Authority"},
    {"Canada", "Royal Canadian Mint"},
    {"Chile", "Casa de Moneda"},
    {"Denmark", "The Royal Mint"},
    {"France", "Monnaie de Paris"},
    {"Finland", "Mint of Finland Ltd (Finnish: Rahapaja Oy, Swedish: Myntverket i Finland Ab)"},
    {"Germany", "Hamburg Mint"},
    {"Germany", "Bavarian Central Mint"},
    {"Germany", "Baden-Wurttemberg State Mint"},
    {"Great Britain", "British Royal Mint"},
    {"United Kingdom", "British Royal Mint"},
    {"Hungary", "Hungarian Mint Ltd."},
    {"Israel", "Israel Government Coins & Medals Corporation"},
    {"Japan", "Japan Mint (English)"},
    {"Japan", "Japan Mint (Japanese)"},
    {"Lithuania", "Lithuanian Mint"},
    {"Netherlands", "Koninklijke Nederlandse Munt (Dutch Royal Mint)"},
    {"Norway", "Norske Myntverket (Royal Norwegian Mint)"},
    {"New Zealand", "The New Zealand Mint"},
    {"Malaysia", "The Royal Mint Of Malaysia"},
    {"Mexico", "Casa de Moneda de Mexico"},
    {"Poland", "Mennica Polska SA (Polish State Mint)"},
    {"Portugal", "Imprensa Nacional - Casa da Moeda SA"},
    {"Philippines", "Security Plant Complex"},
    {"Singapore", "Singapore Mint"},
    {"Spain", "Spanish Mint"},
    {"South Africa", "The South African Mint Company"},
    {"Slovakia", "Mincovna Kremnica"},
    {"Thailand", "Royal Thai Mint"},
    {"Turkey", "Turkish State Mint"},
    {"U.S.A.", "Bureau of Engraving and Printing (BEP)"},
    {"U.S.A.", "Customer Service Center, U.S. Mint"},
    {"U.S.A.", "U. S. Department of the Treasury"},
    {"U.S.A.", "Colorado Mint"},
};

// One name per postal row, in table order. Andorra, Canada and New Caledonia stand twice because
// they have two rows each. The order is not strictly alphabetical (Kyrgyzstan before Korea,
// Falkland Islands before Faeroe Islands), so sorting this array would break the comparison.
const char* const kPostCountries[] = {
    "Algeria", "Andorra", "Andorra", "Angola", "Anguilla",
    "Argentina", "Armenia", "Australia", "Austria", "Azerbaijan",
    "Belarus", "Belgium", "Benin", "Bermuda", "Bhutan",
    "Bolivia", "Bosnia and Herzegovina", "Botswana", "Brazil", "Brunei",
    "Bulgaria", "Cambodia", "Canada", "Canada", "Chile",
    "China", "Christmas Island", "Cocos-Keeling Islands", "Colombia", "Costa Rica",
    "Croatia", "Cuba", "Cyprus", "Czech Republic", "Denmark",
    "Ecuador", "Egypt", "Estonia", "Falkland Islands", "Faeroe Islands",
    "Fiji", "Finland", "France", "French Polynesia", "Gambia",
    "Georgia", "Germany", "Ghana", "Gibraltar", "Great Britain",
    "Greece", "Greenland", "Guernsey Island", "Guinea", "Hong Kong",
    "Hungary", "Iceland", "India", "Indonesia", "Iran",
    "Ireland", "Isle of Man", "Israel", "Italy", "Japan",
    "Jersey Island", "Jordan", "Kazakhstan", "Kenya", "Kiribati",
    "Kyrgyzstan", "Korea, North", "Korea, South", "Latvia", "Lebanon",
    "Liechtenstein", "Lithuania", "Luxembourg", "Madeira", "Malaysia",
    "Mali", "Malta", "Marshall Islands", "Mauritius", "Mayotte Island",
    "Mexico", "Moldova", "Monaco", "Mongolia", "Montserrat",
    "Morocco", "Namibia", "Netherlands Antilles", "Netherlands", "New Caledonia",
    "New Caledonia", "New Zealand", "Nicaragua", "Norway", "Oman",
    "Pakistan", "Panama", "Papua New Guinea", "Paraguay", "Peru",
    "Philippines", "Poland", "Portugal", "Qatar", "Romania",
    "San Marino", "Saudi Arabia", "Singapore", "Slovakia", "Slovenia",
    "South Africa", "Spain", "Sri Lanka", "Saint Helena", "Saint Pierre and Miquelon",
    "Suriname", "Sweden", "Switzerland", "Tanzania", "Thailand",
    "Tonga", "Tunisia", "Turks and Caicos Islands", "Tuvalu", "Ukraine",
    "United Nations", "Uruguay", "U.S.A.", "Uzbekistan", "Vanuatu",
    "Venezuela", "Vietnam", "Wallis and Futuna Islands", "Yugoslavia",
};

} // namespace

// 279 countries and 90 currencies, each table closed by one slot without a name.
TEST(BuiltInTablesTest, CountsIncludeTheClosingRecord)
{
    // The count includes the closing slot: 279 named countries in slots 0 to 278, then slot 279. A
    // wrong count ends the test here, before the fixed indices below are used.
    ASSERT_EQ(vr::GetBuiltInCountryCount(), 280);
    for (int i = 0; i < 279; ++i)
        EXPECT_FALSE(vr::GetBuiltInCountryName(i).empty()) << i;
    // Reads the array itself. The accessor answers an empty text for a slot outside the table too,
    // so it could not show that slot 279 really exists and holds a null name.
    EXPECT_EQ(vr::BuiltInCountryTable[279].name, nullptr);
    EXPECT_TRUE(vr::GetBuiltInCountryName(279).empty());

    ASSERT_EQ(vr::GetBuiltInCurrencyCount(), 91);
    for (int i = 0; i < 90; ++i)
        EXPECT_FALSE(vr::GetBuiltInCurrencyName(i).empty()) << i;
    // With 90 named currencies in slots 0 to 89, the closing record sits at index 90.
    EXPECT_EQ(vr::BuiltInCurrencyTable[90].name, nullptr);
    EXPECT_TRUE(vr::GetBuiltInCurrencyName(90).empty());

    // The link lists have no closing record, so these sizes are the plain numbers of rows: 37 is
    // also the length of kMints and 139 that of kPostCountries.
    EXPECT_EQ(vr::GetBuiltInMintLinks().size(), 37u);
    EXPECT_EQ(vr::GetBuiltInPrinterLinks().size(), 2u);
    EXPECT_EQ(vr::GetBuiltInPostLinks().size(), 139u);
}

// The order is the table's own, not alphabetical in places (Eritrea before East Timor, Western
// Sahara before Weimar Republic, Won after Zloty).
TEST(BuiltInTablesTest, NamesKeepTheirSlots)
{
    // Spot checks at the first and last named slots and around the places where the order leaves
    // the alphabet. A country inserted or moved shifts the slots behind it, and the failure prints
    // the first sampled slot that no longer fits.
    const struct
    {
        int slot;
        const char* name;
    } countries[] = {
        {0, "Abkhazia"}, {14, "Austria-Hungary"}, {53, "Cote d'Ivoire (Ivory Coast)"},
        {72, "Eritrea"}, {73, "East Timor"}, {92, "Germany"}, {145, "Malaya & British Borneo"},
        {202, "Rzeczpospolita"}, {272, "Western Sahara"}, {273, "Weimar Republic"}, {278, "Zimbabwe"},
    };
    for (const auto& c : countries)
        EXPECT_EQ(Str(vr::GetBuiltInCountryName(c.slot)), c.name) << c.slot;

    // Slot 89 is the last named currency, so Won directly precedes the closing record.
    const struct
    {
        int slot;
        const char* name;
    } currencies[] = {
        {0, "Afghani"}, {19, "Dobra"}, {32, "Gulden"}, {63, "Pound Sterling"},
        {87, "Yuan Renminbi"}, {88, "Zloty"}, {89, "Won"},
    };
    for (const auto& c : currencies)
        EXPECT_EQ(Str(vr::GetBuiltInCurrencyName(c.slot)), c.name) << c.slot;
}

// The lookups return the first slot with a name. A second entry of the same name could never be
// reached through them, so names have to be unique within each table.
TEST(BuiltInTablesTest, NoNameTwice)
{
    std::set<std::string> countries;
    // The condition i + 1 < count leaves out the closing slot, so the loop ends at 278. The second
    // member of the insert result is false for a name already in the set, and the index printed is
    // that of the later duplicate.
    for (int i = 0; i + 1 < vr::GetBuiltInCountryCount(); ++i)
        EXPECT_TRUE(countries.insert(Str(vr::GetBuiltInCountryName(i))).second) << i;
    std::set<std::string> currencies;
    for (int i = 0; i + 1 < vr::GetBuiltInCurrencyCount(); ++i)
        EXPECT_TRUE(currencies.insert(Str(vr::GetBuiltInCurrencyName(i))).second) << i;
}

// Former countries carry their years; every other country exists, has no last year, and has a
// first year only when it is listed with one.
TEST(BuiltInTablesTest, ExistenceAndYears)
{
    // Slots covered by either array. The set serves twice: its size shows that no country is
    // listed twice, and the last loop uses it to pick out the countries that are in neither array.
    std::set<int> listed;
    for (const YearsCase& c : kFormer) {
        const int slot = CountrySlot(c.name);
        // Stops at a name the table does not have. Going on with -1 would read the closing record,
        // which also counts as not existing, so the next check would pass for the wrong reason.
        ASSERT_GE(slot, 0) << c.name;
        listed.insert(slot);
        EXPECT_FALSE(vr::GetBuiltInCountryExists(slot)) << c.name;
        EXPECT_EQ(vr::GetBuiltInCountryFromYear(slot), c.from) << c.name;
        EXPECT_EQ(vr::GetBuiltInCountryToYear(slot), c.to) << c.name;
    }
    for (const YearsCase& c : kFounded) {
        const int slot = CountrySlot(c.name);
        ASSERT_GE(slot, 0) << c.name;
        listed.insert(slot);
        EXPECT_TRUE(vr::GetBuiltInCountryExists(slot)) << c.name;
        EXPECT_EQ(vr::GetBuiltInCountryFromYear(slot), c.from) << c.name;
        EXPECT_EQ(vr::GetBuiltInCountryToYear(slot), kBuiltInNoYear) << c.name;
    }
    // 27 former and 100 founded countries must give 127 different slots. A country named twice, or
    // once in each array, would make the set smaller than that sum.
    EXPECT_EQ(listed.size(), std::size(kFormer) + std::size(kFounded));
    // Goes through the remaining 152 of the 279 named slots. A country that is given a year in the
    // table but no row in the arrays above fails here.
    for (int i = 0; i < 279; ++i) {
        if (listed.count(i))
            continue;
        const std::string name = Str(vr::GetBuiltInCountryName(i));
        EXPECT_TRUE(vr::GetBuiltInCountryExists(i)) << name;
        EXPECT_EQ(vr::GetBuiltInCountryFromYear(i), kBuiltInNoYear) << name;
        EXPECT_EQ(vr::GetBuiltInCountryToYear(i), kBuiltInNoYear) << name;
    }
}

// Samples of the longer texts. A name that is no longer in the table gives slot -1 and so an empty
// text, which fails the comparison without a separate check of the slot.
TEST(BuiltInTablesTest, QuotedInstitutionsAndOrigins)
{
    EXPECT_EQ(Str(vr::GetBuiltInCountryBankName(CountrySlot("Albania"))), "Bank of Albania");
    EXPECT_EQ(Str(vr::GetBuiltInCountryBankName(CountrySlot("Germany"))), "Deutsche Bundesbank");
    EXPECT_EQ(Str(vr::GetBuiltInCountryBankName(CountrySlot("European Union"))), "European Central Bank");
    EXPECT_EQ(Str(vr::GetBuiltInCurrencyNameOrigin(CurrencySlot("Dobra"))), "Portuguese: Fold, folding");
    EXPECT_EQ(Str(vr::GetBuiltInCurrencyNameOrigin(CurrencySlot("Gulden"))), "Dutch: Golden");
}

TEST(BuiltInTablesTest, CurrenciesWithoutOrigin)
{
    std::set<int> without;
    for (const char* name : kWithoutOrigin) {
        const int slot = CurrencySlot(name);
        // Without this stop a misspelled name would pass unnoticed, since slot -1 has an empty
        // origin text as well.
        ASSERT_GE(slot, 0) << name;
        without.insert(slot);
        EXPECT_TRUE(vr::GetBuiltInCurrencyNameOrigin(slot).empty()) << name;
    }
    // every other currency tells where its name comes from
    for (int i = 0; i < 90; ++i)
        if (!without.count(i)) {
            EXPECT_FALSE(vr::GetBuiltInCurrencyNameOrigin(i).empty()) << Str(vr::GetBuiltInCurrencyName(i));
        }
}

// A slot outside the table reads as the closing record instead of memory past it.
TEST(BuiltInTablesTest, SlotOutsideReadsAsClosingRecord)
{
    // One index below the table, the first one behind it (slot 279 is still the closing record)
    // and one far outside.
    for (int i : {-1, 280, 100000}) {
        EXPECT_TRUE(vr::GetBuiltInCountryName(i).empty()) << i;
        // The closing record counts as not existing, just as a former country does. Code that
        // needs to tell the two apart has to look at the name, which is empty only for the closing
        // record.
        EXPECT_FALSE(vr::GetBuiltInCountryExists(i)) << i;
        EXPECT_EQ(vr::GetBuiltInCountryFromYear(i), kBuiltInNoYear) << i;
        EXPECT_EQ(vr::GetBuiltInCountryToYear(i), kBuiltInNoYear) << i;
        EXPECT_TRUE(vr::GetBuiltInCountryBankName(i).empty()) << i;
        EXPECT_TRUE(vr::GetBuiltInCountryBankUrl(i).empty()) << i;
    }
    // The currency table has 91 slots, so 91 is its first index outside.
    for (int i : {-1, 91, 100000}) {
        EXPECT_TRUE(vr::GetBuiltInCurrencyName(i).empty()) << i;
        EXPECT_TRUE(vr::GetBuiltInCurrencyNameOrigin(i).empty()) << i;
    }
}

TEST(BuiltInTablesTest, MintRowsInOrder)
{
    const auto mints = vr::GetBuiltInMintLinks();
    // The loop below runs over the table's rows and indexes kMints with the same number, so
    // unequal lengths have to end the test first.
    ASSERT_EQ(mints.size(), std::size(kMints));
    for (size_t i = 0; i < mints.size(); ++i) {
        EXPECT_EQ(Str(mints[i].country), kMints[i].country) << i;
        EXPECT_EQ(Str(mints[i].title), kMints[i].title) << i;
    }
}

TEST(BuiltInTablesTest, PrinterRows)
{
    const auto printers = vr::GetBuiltInPrinterLinks();
    // Guards the fixed indices 0 and 1 used below.
    ASSERT_EQ(printers.size(), 2u);
    EXPECT_EQ(Str(printers[0].country), "Hungary");
    EXPECT_EQ(Str(printers[0].title), "Hungarian Banknote Printing Corp.");
    EXPECT_EQ(Str(printers[1].country), "China");
    EXPECT_EQ(Str(printers[1].title), "China Banknote Printing and Minting Corporation (CBPMC)");
}

// Postal services have no title; a country with two rows has two different addresses.
TEST(BuiltInTablesTest, PostRowsInOrder)
{
    const auto posts = vr::GetBuiltInPostLinks();
    ASSERT_EQ(posts.size(), std::size(kPostCountries));
    for (size_t i = 0; i < posts.size(); ++i) {
        EXPECT_EQ(Str(posts[i].country), kPostCountries[i]) << i;
        // Compares the pointer, because Str would let an empty title pass as a missing one.
        EXPECT_EQ(posts[i].title, nullptr) << i;
    }
    // Pairs of country and address already met. Two rows for Andorra are fine as long as their
    // addresses differ; a copied row is caught because the insert then reports false.
    std::set<std::pair<std::string, std::string>> seen;
    for (const auto& row : posts) {
        // Rows without an address are passed over, so they never count as duplicates of one
        // another.
        if (!Str(row.url).empty()) {
            EXPECT_TRUE(seen.insert({Str(row.country), Str(row.url)}).second) << row.country;
        }
    }
}

// Links reach entries by exact name, so every row names a country of the table; the one
// exception is the mint row for a country the user may have named United Kingdom.
TEST(BuiltInTablesTest, LinkRowsNameTableCountries)
{
    using Rows = std::span<const vr::BuiltInInstitutionLink>;
    for (Rows rows : {vr::GetBuiltInMintLinks(), vr::GetBuiltInPrinterLinks(), vr::GetBuiltInPostLinks()}) {
        for (const auto& row : rows) {
            // The lookup would give -1 for this name, as the table has the country under Great
            // Britain.
            if (Str(row.country) == "United Kingdom")
                continue;
            EXPECT_GE(CountrySlot(row.country), 0) << row.country;
        }
    }
}

// Every address given is an absolute web address.
TEST(BuiltInTablesTest, AddressesAreAbsolute)
{
    auto check = [](const char* url) {
        const std::string s = Str(url);
        // An entry without an address passes. Searching backwards from position 0 can match at the
        // very start only, so a scheme in the middle of the text is not accepted.
        EXPECT_TRUE(s.empty() || s.rfind("https://", 0) == 0 || s.rfind("http://", 0) == 0) << s;
        EXPECT_EQ(s.find(' '), std::string::npos) << s;
    };
    // The accessor is bypassed here and the raw pointer is read, the closing slot included. Str
    // turns a null address into an empty text, which check accepts.
    for (int i = 0; i < vr::GetBuiltInCountryCount(); ++i)
        check(vr::BuiltInCountryTable[i].bankUrl);
    for (const auto& row : vr::GetBuiltInMintLinks())
        check(row.url);
    for (const auto& row : vr::GetBuiltInPrinterLinks())
        check(row.url);
    for (const auto& row : vr::GetBuiltInPostLinks())
        check(row.url);
}
