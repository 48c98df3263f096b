/*
 * Turns country names into flag icon numbers, continent names and two-letter codes, using two data
 * files below the program folder. Both files are decoded by DecodeTextFile, and names become
 * lower-case keys, so a lookup must lower-case its name too. The flag map belongs to the caller,
 * while the continent and code maps are kept here, filled on the first request. After the settings
 * name another continents file, the getters keep returning the old data until ClearContinentMaps
 * is called. ListDataFileChoice lists the files of a data folder to choose from.
 */
#include "base/CountryData.h"

#include "base/Cp1252.h"
#include "base/FileIO.h"
#include "base/ProgramDir.h"
#include "base/Settings.h"

#include <wx/dir.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/sstream.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace vr {

namespace {

constexpr size_t kMaxFlagName = 999;
// The four fields before the name fill exactly this many characters ("EU DE DEU 276 ").
constexpr size_t kContinentNameOffset = 14;

// Both maps get the same keys in LoadContinents and are cleared together, so an empty g_continents
// stands for both being unloaded.
CountryTextMap g_continents;
CountryTextMap g_countryCodes;

wxString DataFilePath(const wxString& folder, const wxString& fileName)
{
    wxFileName path(GetProgramDir(), fileName);
    path.AppendDir(folder);
    return path.GetFullPath();
}

// The five blank-separated fields that "%s %s %s %d %s" reads: three words, a number and a
// word. Returns false unless all five are there; `code` gets the second word.
bool ScanContinentLine(const std::string& line, std::string& code)
{
    size_t pos = 0;
    auto skipBlanks = [&] {
        while (pos < line.size() && std::isspace(static_cast<unsigned char>(line[pos])))
            ++pos;
    };
    auto word = [&](std::string* out) {
        skipBlanks();
        const size_t start = pos;
        while (pos < line.size() && !std::isspace(static_cast<unsigned char>(line[pos])))
            ++pos;
        if (out)
            out->assign(line, start, pos - start);
        return pos > start;
    };
    // The order of the calls matters, as each one moves `pos` on: in "EU DE DEU 276 Germany" the
    // second call puts "DE" in `code`. `code` may be set even when a later field turns out to be
    // missing.
    if (!word(nullptr) || !word(&code) || !word(nullptr))
        return false;
    skipBlanks();
    // A sign needs a digit after it, as with %d: "-5" passes, "-" alone fails.
    if (pos < line.size() && (line[pos] == '+' || line[pos] == '-'))
        ++pos;
    const size_t digits = pos;
    while (pos < line.size() && std::isdigit(static_cast<unsigned char>(line[pos])))
        ++pos;
    if (pos == digits)
        return false;
    return word(nullptr);
}

} // namespace

DataFileChoice ListDataFileChoice(const wxString& folder, const wxString& extension, const wxString& stored)
{
    DataFileChoice choice;
    wxDir dir;
    // Joined as plain text, so GetProgramDir has to end with a separator.
    const wxString path = GetProgramDir() + folder;
    if (wxDir::Exists(path)) {
        wxLogNull quiet; // an unreadable folder offers nothing
        if (dir.Open(path)) {
            wxString name;
            // GetExt gives the extension without its dot, so `extension` must be "dat" and not
            // ".dat".
            for (bool more = dir.GetFirst(&name, wxString(), wxDIR_FILES); more; more = dir.GetNext(&name))
                if (wxFileName(name).GetExt().IsSameAs(extension, false))
                    choice.entries.push_back(name);
        }
    }
    // Names that differ only in case are compared exactly, so the result does not depend on the
    // order in which the folder lists them. The sort comes before the search because `selection`
    // is an index into the sorted list.
    std::sort(choice.entries.begin(), choice.entries.end(), [](const wxString& a, const wxString& b) {
        const int folded = a.CmpNoCase(b);
        return folded != 0 ? folded < 0 : a < b;
    });
    const auto found = std::find(choice.entries.begin(), choice.entries.end(), stored);
    if (found != choice.entries.end()) {
        choice.selection = static_cast<int>(found - choice.entries.begin());
    } else {
        // With "a.dat" and "b.dat" in the folder and "c.dat" stored, the entries become "",
        // "a.dat", "b.dat" and index 1 is selected. Without files the blank entry at 0 is
        // selected.
        choice.entries.insert(choice.entries.begin(), wxString());
        choice.selection = choice.entries.size() > 1 ? 1 : 0;
    }
    return choice;
}

wxString GetCountryFlagDatabasePath()
{
    return DataFilePath(wxS("Flags"), CountryFlagFileName());
}

wxString GetContinentDatabasePath()
{
    return DataFilePath(wxS("Continents"), ContinentFileName());
}

bool LoadCountryFlagMap(CountryFlagMap& map)
{
    std::string bytes;
    if (!ReadWholeFile(GetCountryFlagDatabasePath(), bytes))
        return true;
    wxLogNull quiet; // a damaged line is skipped, not reported
    // wxStringInputStream hands out the text as UTF-8, so the config must read it as UTF-8
    // whatever the file's own encoding was.
    wxStringInputStream in(DecodeTextFile(bytes));
    wxFileConfig ini(in, wxConvUTF8);
    // Otherwise a name containing something like $NAME would be replaced from the environment.
    ini.SetExpandEnvVars(false);

    const long count = ini.ReadLong(wxS("/Description/Count"), 0);
    for (long icon = 0; icon < count && icon <= kLastFlagIcon; ++icon) {
        const wxString group = wxString::Format(wxS("/Icon%ld"), icon);
        // SetPath would create a missing group, so gaps in the numbering are passed over first.
        if (!ini.HasGroup(group))
            continue;
        ini.SetPath(group);
        const long names = ini.ReadLong(wxS("Count"), 0);
        // the names are keys 1 to Count; walking the keys that are there keeps a damaged
        // count from running long
        wxString key;
        long cookie = 0;
        for (bool more = ini.GetFirstEntry(key, cookie); more; more = ini.GetNextEntry(key, cookie)) {
            unsigned long n = 0;
            // The entry "Count" is itself among the keys and drops out here because it is no
            // number. A negative count becomes 0, since the cast would turn it into a huge limit.
            if (!key.ToCULong(&n) || n < 1 || n > static_cast<unsigned long>(names < 0 ? 0 : names))
                continue;
            // trimmed on both sides, as INI readers do
            wxString name = ini.Read(key, wxString()).Strip(wxString::both);
            if (name.length() > kMaxFlagName)
                name.Truncate(kMaxFlagName);
            if (!name.empty())
                map.emplace(name.Lower(), static_cast<int>(icon));
        }
        ini.SetPath(wxS("/"));
    }
    return true;
}

wxString GetFlagIconPath(int index)
{
    if (index < 0 || index > kLastFlagIcon)
        return wxString();
    wxFileName path(GetProgramDir(), wxString::Format(wxS("%03d.png"), index));
    path.AppendDir(wxS("Flags"));
    path.AppendDir(wxS("Icons"));
    return path.GetFullPath();
}

bool LoadContinents()
{
    std::string bytes;
    if (!ReadWholeFile(GetContinentDatabasePath(), bytes))
        return false;
    const wxString text = DecodeTextFile(bytes);
    size_t start = 0;
    while (start < text.length()) {
        size_t end = text.find('\n', start);
        if (end == wxString::npos)
            end = text.length();
        wxString line = text.substr(start, end - start);
        // Moved on before the checks below, so that a skipped line cannot hold the loop in the
        // same place.
        start = end + 1;
        line.Replace(wxS("\r"), wxString());
        if (line.empty() || line[0] == '#')
            continue;
        std::string code;
        if (!ScanContinentLine(ToUtf8(line), code))
            continue;
        // the name may hold blanks, so it is taken by position; a short line has none
        const wxString key = line.Mid(kContinentNameOffset).Lower();
        if (key.empty() || g_continents.count(key))
            continue;
        // "EU DE DEU 276 Germany" gives "germany" -> "Europe" here and "germany" -> "de" below. An
        // unknown continent code still stores the name, with an empty continent.
        g_continents.emplace(key, GetContinentNameOfCode(line.Left(2)));
        g_countryCodes.emplace(key, wxString::FromUTF8(code.substr(0, 2)).Lower());
    }
    return true;
}

const CountryTextMap& GetContinentMap()
{
    // A load that fails or finds no names leaves the map empty, so the next call reads the file
    // again.
    if (g_continents.empty())
        LoadContinents();
    return g_continents;
}

const CountryTextMap& GetCountryCodeMap()
{
    if (g_continents.empty())
        LoadContinents();
    return g_countryCodes;
}

void ClearContinentMaps()
{
    g_continents.clear();
    g_countryCodes.clear();
}

wxString GetContinentNameOfCode(const wxString& code)
{
    static const struct { const char* code; const char* name; } kContinents[] = {
        {"AF", "Africa"},        {"AS", "Asia"},          {"EU", "Europe"},
        {"NA", "North America"}, {"SA", "South America"}, {"OC", "Oceania"},
        {"AN", "Antarctica"},
    };
    // The first two characters decide: "eur" is cut to "EU" and gives Europe.
    const wxString upper = code.Left(2).Upper();
    for (const auto& c : kContinents)
        if (upper == wxString::FromAscii(c.code))
            return wxString::FromAscii(c.name);
    return wxString();
}

} // namespace vr
