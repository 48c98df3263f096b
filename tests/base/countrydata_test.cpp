/*
 * Checks how country names are mapped to flag icons, continents and country codes, and how data
 * files are offered for choice. Most tests point the program folder at fixture, temporary or
 * shipped data through ProgramDirScope, then load and compare whole maps or single entries. The
 * flag map is filled into a map of the caller's, while the continent and code maps are shared and
 * stay loaded until ClearContinentMaps() is called. A test that changes the folder or the
 * continent file therefore has to clear them before it can see the new data.
 */
#include "base/CountryData.h"
#include "base/ProgramDir.h"
#include "tests/common/TestUtil.h"

#include <wx/filename.h>

#include <gtest/gtest.h>

#include <set>

using namespace vrtest;

namespace {

// Points the program folder at a folder of data files for one test.
class ProgramDirScope
{
public:
    // The continent maps outlive a test, so they are cleared once the new folder is set; otherwise
    // the test could be answered from the data of an earlier one.
    explicit ProgramDirScope(const wxString& dir)
    {
        vr::SetProgramDirOverride(dir);
        vr::ClearContinentMaps();
    }
    // Clears again after taking the override back, so that maps read from this test's folder do
    // not reach the next test.
    ~ProgramDirScope()
    {
        vr::SetProgramDirOverride(wxString());
        vr::ClearContinentMaps();
    }
};

wxString FixtureDir() { return TestDataDir() + wxS("/files/"); }

// May be called repeatedly for one folder, since wxPATH_MKDIR_FULL accepts a folder that exists
// already. ASSERT_TRUE needs a function returning void, and its failure leaves only this helper,
// not the calling test.
void WriteDataFile(const TempDir& dir, const wxString& folder, const wxString& name, const std::string& text)
{
    wxFileName::Mkdir(dir.File(folder), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    ASSERT_TRUE(WriteFile(dir.File(folder + wxS("/") + name), text));
}

} // namespace

TEST(CountryFlags, LoadsNamesLowerCasedAndTheFirstIconWins)
{
    ProgramDirScope scope(FixtureDir());
    vr::CountryFlagMap map;
    EXPECT_TRUE(vr::LoadCountryFlagMap(map));
    // The map leads from name to icon, so several names can share one: both names of Germany give
    // icon 0.
    const vr::CountryFlagMap expected{
        {wxS("germany"), 0},
        {wxS("federal republic of germany"), 0},
        {wxS("france"), 1},
        {U8("côte d'ivoire"), 3},
    };
    EXPECT_EQ(map, expected);
}

TEST(CountryFlags, MissingDatabaseGivesAnEmptyMap)
{
    TempDir dir;
    ProgramDirScope scope(dir.Path());
    vr::CountryFlagMap map;
    // A missing flag database still counts as loaded, unlike a missing continent file, for which
    // LoadContinents() returns false.
    EXPECT_TRUE(vr::LoadCountryFlagMap(map));
    EXPECT_TRUE(map.empty());
}

TEST(CountryFlags, OnlyIcons0To273AreLoaded)
{
    TempDir dir;
    std::string ini = "[Description]\nCount=300\n";
    // Writes sections Icon0 to Icon299 with one name each. Icons 0 to 273 are kept, which makes
    // 274 names.
    for (int i = 0; i < 300; ++i)
        ini += "[Icon" + std::to_string(i) + "]\nCount=1\n1=Land " + std::to_string(i) + "\n";
    WriteDataFile(dir, wxS("Flags"), wxS("EnglishCountryFlags.ini"), ini);
    ProgramDirScope scope(dir.Path());
    vr::CountryFlagMap map;
    vr::LoadCountryFlagMap(map);
    EXPECT_EQ(map.size(), 274u);
    // operator[] would add a missing name with icon 0, so the size is checked before this line and
    // the last test uses count().
    EXPECT_EQ(map[wxS("land 273")], 273);
    EXPECT_EQ(map.count(wxS("land 274")), 0u);
}

TEST(CountryFlags, DamagedCountsDoNotRunAway)
{
    TempDir dir;
    // Icon0 claims 2147483647 names but has only keys 1 and 7. Both must be found despite the gap
    // between them, without counting through the claimed range. The negative count of Icon1 and
    // the count of Icon2 that is no number yield no names, so C and D stay out.
    WriteDataFile(dir, wxS("Flags"), wxS("EnglishCountryFlags.ini"),
                  "[Description]\nCount=2147483647\n[Icon0]\nCount=2147483647\n1=A\n7=B\n"
                  "[Icon1]\nCount=-5\n1=C\n[Icon2]\nCount=x\n1=D\n");
    ProgramDirScope scope(dir.Path());
    vr::CountryFlagMap map;
    vr::LoadCountryFlagMap(map);
    const vr::CountryFlagMap expected{{wxS("a"), 0}, {wxS("b"), 0}};
    EXPECT_EQ(map, expected);
}

TEST(CountryFlags, IconPictures)
{
    ProgramDirScope scope(wxS("/opt/vr/"));
    // The icon number is padded to three digits. The valid range is the one the loader keeps, 0 to
    // 273, and a number outside it gives an empty path.
    EXPECT_EQ(vr::GetFlagIconPath(0), wxS("/opt/vr/Flags/Icons/000.png"));
    EXPECT_EQ(vr::GetFlagIconPath(273), wxS("/opt/vr/Flags/Icons/273.png"));
    EXPECT_TRUE(vr::GetFlagIconPath(274).empty());
    EXPECT_TRUE(vr::GetFlagIconPath(-1).empty());
}

TEST(Continents, ReadsDataLinesAndSkipsTheRest)
{
    ProgramDirScope scope(FixtureDir());
    const vr::CountryTextMap& continents = vr::GetContinentMap();
    // A country can have an entry with an empty continent: "nowhere land" stays in this map and
    // keeps its code "zz" in the other.
    const vr::CountryTextMap expectedContinents{
        {wxS("germany"), wxS("Europe")},
        {wxS("algeria"), wxS("Africa")},
        {wxS("france"), wxS("Europe")},
        {wxS("united states of america"), wxS("North America")},
        {wxS("nowhere land"), wxString()},
        {wxS("antarctica"), wxS("Antarctica")},
    };
    EXPECT_EQ(continents, expectedContinents);
    const vr::CountryTextMap expectedCodes{
        {wxS("germany"), wxS("de")},
        {wxS("algeria"), wxS("dz")},
        {wxS("france"), wxS("fr")},
        {wxS("united states of america"), wxS("us")},
        {wxS("nowhere land"), wxS("zz")},
        {wxS("antarctica"), wxS("aq")},
    };
    EXPECT_EQ(vr::GetCountryCodeMap(), expectedCodes);
}

TEST(Continents, LineEndsAndLongNames)
{
    TempDir dir;
    // The literal is split after \x8C because the "e" that follows is a hexadecimal digit and
    // would be read as part of the escape.
    WriteDataFile(dir, wxS("Continents"), wxS("Continents.dat"),
                  "AS JP JPN 392 Japan\r\nSA BO BOL 068 Bolivia, Plurinational State of\r\n"
                  "EU CZ CZE 203\xC4\x8C" "esko\n"
                  "OC AU AUS 36 Australia\n");
    ProgramDirScope scope(dir.Path());
    const vr::CountryTextMap& continents = vr::GetContinentMap();
    // Each of the four lines gives an entry, even the two with an irregular number. Counting from
    // 0, the name starts at position 14: "AS JP JPN 392 " fills 0 to 13, but after "OC AU AUS 36 "
    // the name already begins at 13.
    EXPECT_EQ(continents.size(), 4u);
    EXPECT_EQ(continents.at(wxS("japan")), wxS("Asia"));
    EXPECT_EQ(continents.at(wxS("bolivia, plurinational state of")), wxS("South America"));
    EXPECT_EQ(vr::GetCountryCodeMap().at(wxS("bolivia, plurinational state of")), wxS("bo"));
    // the name is taken by position, so a number of two digits costs the name its first letter
    EXPECT_EQ(continents.count(wxS("ustralia")), 1u);
    // not five fields: the name is glued to the number
    EXPECT_EQ(continents.count(U8("česko")), 0u);
}

TEST(Continents, MissingFileIsTriedAgainAndClearRereads)
{
    TempDir dir;
    ProgramDirScope scope(dir.Path());
    // A failed load is not remembered, so the file written below is picked up by the next call
    // without a clear.
    EXPECT_FALSE(vr::LoadContinents());
    EXPECT_TRUE(vr::GetContinentMap().empty());
    WriteDataFile(dir, wxS("Continents"), wxS("Continents.dat"), "EU PL POL 616 Poland\n");
    EXPECT_EQ(vr::GetContinentMap().size(), 1u);
    WriteDataFile(dir, wxS("Continents"), wxS("Continents.dat"), "EU PL POL 616 Poland\nEU SK SVK 703 Slovakia\n");
    // After a successful load the map is kept: the file now has two lines, but the size stays 1
    // until the maps are cleared.
    EXPECT_EQ(vr::GetContinentMap().size(), 1u);
    vr::ClearContinentMaps();
    // Asks for the codes instead of the continents, which shows that the clear covers this map too
    // and that either accessor loads the file.
    EXPECT_EQ(vr::GetCountryCodeMap().size(), 2u);
}

TEST(Continents, NamesOfCodes)
{
    // Letter case does not matter, as "eu" shows. An unknown, empty or incomplete code gives an
    // empty name.
    const struct { const char* code; const char* name; } cases[] = {
        {"AF", "Africa"}, {"AS", "Asia"}, {"EU", "Europe"}, {"NA", "North America"},
        {"SA", "South America"}, {"OC", "Oceania"}, {"AN", "Antarctica"}, {"eu", "Europe"},
        {"XX", ""}, {"", ""}, {"E", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vr::GetContinentNameOfCode(wxString::FromAscii(c.code)), wxString::FromAscii(c.name)) << c.code;
}

TEST(CountryData, ShippedDatabasesAgree)
{
    ProgramDirScope scope(BinDir() + wxS("/"));
    vr::CountryFlagMap flags;
    vr::LoadCountryFlagMap(flags);
    EXPECT_EQ(flags.size(), 421u);
    EXPECT_EQ(flags.at(wxS("germany")), 55);
    std::set<int> icons;
    for (const auto& [name, icon] : flags)
        icons.insert(icon);
    // 246 different icons with 245 as the highest leave no gap from 0 on, since loaded icons start
    // at 0. The 421 names share them.
    EXPECT_EQ(icons.size(), 246u);
    EXPECT_EQ(*icons.rbegin(), 245);
    for (int icon : icons)
        EXPECT_TRUE(wxFileName::FileExists(vr::GetFlagIconPath(icon))) << icon;

    const vr::CountryTextMap& continents = vr::GetContinentMap();
    const vr::CountryTextMap& codes = vr::GetCountryCodeMap();
    EXPECT_EQ(continents.size(), 427u);
    EXPECT_EQ(continents.at(wxS("germany")), wxS("Europe"));
    EXPECT_EQ(codes.at(wxS("germany")), wxS("de"));
    EXPECT_EQ(continents.at(wxS("antarctica")), wxS("Antarctica"));
    EXPECT_EQ(continents.at(wxS("brazil")), wxS("South America"));
    EXPECT_EQ(continents.at(wxS("mexico")), wxS("North America"));
    for (const auto& [name, continent] : continents) {
        EXPECT_FALSE(continent.empty()) << name;
        // at() throws when a name has a continent but no code, so this also checks that the code
        // map covers the names of the continent map.
        EXPECT_EQ(codes.at(name).length(), 2u) << name;
    }
    // every flag name but the flags of regions and unions has its continent
    const std::set<wxString> regions{wxS("catalonia"), wxS("england"), wxS("european union"),
                                     wxS("scotland"), wxS("wales")};
    for (const auto& [name, icon] : flags)
        EXPECT_TRUE(continents.count(name) || regions.count(name)) << name;
}

TEST(DataFileChoice, ListsTheFolderSortedAndSelectsTheStoredNameOrTheFirstFile)
{
    TempDir dir;
    ProgramDirScope scope(dir.Path());
    // "beta.INI" counts, as the extension is matched in any case; "ini" has no extension and is
    // left out. Having both "Alpha.ini" and "alpha.ini" takes a file system that tells letter case
    // apart.
    for (const char* name : {"zeta.ini", "Alpha.ini", "alpha.ini", "beta.INI", "notes.txt", "ini"})
        WriteDataFile(dir, wxS("Flags"), wxString::FromUTF8(name), "[Description]\n");
    // A folder whose name ends in ".ini" must not be offered as a file.
    wxFileName::Mkdir(dir.File(wxS("Flags/folder.ini")), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const std::vector<wxString> files = {wxS("Alpha.ini"), wxS("alpha.ini"), wxS("beta.INI"), wxS("zeta.ini")};
    std::vector<wxString> withEmpty = files;
    withEmpty.insert(withEmpty.begin(), wxString());

    struct Case
    {
        const char* folder;
        const char* stored;
        std::vector<wxString> entries;
        int selection;
    };
    // The selection is an index into the entries, so 1 means "alpha.ini" in the plain list, but
    // "Alpha.ini", the first file, once the empty entry stands at 0.
    const Case cases[] = {
        {"Flags", "zeta.ini", files, 3},
        {"Flags", "alpha.ini", files, 1},
        // the stored name's file is gone, or differs in letter case: the first file, after an empty entry
        {"Flags", "gone.ini", withEmpty, 1},
        {"Flags", "ZETA.ini", withEmpty, 1},
        {"Flags", "", withEmpty, 1},
        // no folder: only the empty entry
        {"Continents", "Continents.dat", {wxString()}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        const vr::DataFileChoice choice =
            vr::ListDataFileChoice(wxString::FromUTF8(c.folder), wxS("ini"), wxString::FromUTF8(c.stored));
        EXPECT_EQ(choice.entries, c.entries);
        EXPECT_EQ(choice.selection, c.selection);
    }
}
