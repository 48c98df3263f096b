#pragma once
// The two data files that turn country names into flag icons and continents: the country-flag
// database (an INI file in "Flags") and the continents database (a text file in "Continents"),
// both beside the program and chosen in the "Database" settings.
#include <wx/string.h>

#include <map>
#include <vector>

namespace vr {

// Flag icons are numbered 0 to kLastFlagIcon; a database listing more icons loads only those.
constexpr int kLastFlagIcon = 273;

// Lower-cased country name -> flag icon index.
using CountryFlagMap = std::map<wxString, int>;
// Lower-cased country name -> continent name, or -> two-letter code.
using CountryTextMap = std::map<wxString, wxString>;

// The country-flag database in use: "Flags/" + "Database"/"Country2Flag" (default
// "EnglishCountryFlags.ini") in the program folder.
wxString GetCountryFlagDatabasePath();
// The continents database in use: "Continents/" + "Database"/"Country2Continent" (default
// "Continents.dat").
wxString GetContinentDatabasePath();

// Adds every name of the flag database to the map (a name listed under two icons keeps the
// first). Always true; a missing or unreadable database adds nothing.
bool LoadCountryFlagMap(CountryFlagMap& map);

// The picture of a flag icon: "Flags/Icons/%03d.png" in the program folder (empty for an index
// outside 0 to kLastFlagIcon). The file may be missing.
wxString GetFlagIconPath(int index);

// Reads the continents database into the two maps (the first line of a name wins); false when
// the file cannot be read, leaving the maps as they were.
bool LoadContinents();
// Each loads the database first while the continent map is empty.
const CountryTextMap& GetContinentMap();
const CountryTextMap& GetCountryCodeMap();
// Empties both maps, so that the next lookup reads the database again.
void ClearContinentMaps();

// The files a data folder offers for a choice, and which one to show.
struct DataFileChoice
{
    // The file names, sorted (letter case second); an empty entry first when none is `stored`.
    std::vector<wxString> entries;
    // The stored name's entry when it is there (letter case counting), else the first file,
    // else the empty entry.
    int selection = 0;
};
// The files "<program folder>/<folder>/*.<extension>" (the extension in any case) offered for
// the stored name.
DataFileChoice ListDataFileChoice(const wxString& folder, const wxString& extension, const wxString& stored);

// "AF" Africa, "AS" Asia, "EU" Europe, "NA" North America, "SA" South America, "OC" Oceania,
// "AN" Antarctica (any letter case); empty for any other code.
wxString GetContinentNameOfCode(const wxString& code);

} // namespace vr
