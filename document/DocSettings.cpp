/*
 * Gives each stored setting a typed getter and, where the program changes it, a setter, over the
 * shared settings store. Nothing is cached here, so a getter asks the store at each call and
 * supplies the default for a missing key. Numbered entries, the recent files and the find
 * keywords, count from 0 in the interface and from 1 in their keys. The keyword history is valid
 * only up to its stored count, which its reader, writer and clearing all go by.
 */
#include "document/DocSettings.h"

#include "base/SettingsStore.h"

#include <algorithm>
#include <set>

namespace vr {

namespace {
const wxChar* const kSettings = wxS("Settings");
const wxChar* const kRecentSection = wxS("Recent File List");
// Index 0 is stored as "File1".
wxString RecentKey(size_t index) { return wxString::Format(wxS("File%zu"), index + 1); }

const wxChar* const kImportSection = wxS("DlgImport");

const wxChar* const kFindSection = wxS("ToolSearch");
// The inverse of KeywordNumber: index 0 gives "Keyword1", which reads back as 1.
wxString KeywordKey(size_t i) { return wxString::Format(wxS("Keyword%zu"), i + 1); }

// n of a key "Keyword<n>" as KeywordKey writes it (1 or more, no leading zero, any letter case as
// the lookup takes it), else 0.
long KeywordNumber(const wxString& key)
{
    const wxString prefix = wxS("keyword");
    // The prefix has 7 characters, so keys of 8 to 17 pass, which is one to ten digits. "Keyword0"
    // and "Keyword07" are refused for their leading zero, so two spellings of one number can't
    // both count.
    if (key.length() <= prefix.length() || key.length() > prefix.length() + 10 ||
        !key.Left(prefix.length()).IsSameAs(prefix, false) || key[prefix.length()] == '0')
        return 0;
    long n = 0;
    for (size_t i = prefix.length(); i < key.length(); ++i) {
        const wxUniChar c = key[i];
        if (c < '0' || c > '9')
            return 0;
        // "Keyword12" gives 1, then 1 * 10 + 2 = 12.
        n = n * 10 + static_cast<long>(c.GetValue() - '0');
    }
    return n;
}

// The key of a find option and the value it has while the key is not stored; reading and writing
// both take the key from here, so they can't drift apart.
struct FindOptionKey
{
    const wxChar* key;
    bool def;
};

FindOptionKey KeyOf(FindOption option)
{
    switch (option) {
    case FindOption::Collection:
        return {wxS("Collection"), true};
    case FindOption::MatchCase:
        return {wxS("Case"), false};
    case FindOption::Contacts:
        return {wxS("Contact"), true};
    case FindOption::Countries:
        return {wxS("Country"), true};
    case FindOption::Currencies:
        return {wxS("Currency"), true};
    case FindOption::Quality:
        return {wxS("Quality"), true};
    case FindOption::Hints:
        break;
    }
    // Hints leaves the switch and ends here, as would a value outside the enum.
    return {wxS("EnableHints"), true};
}
} // namespace

bool LoadQualitiesIntoNewCollection() { return GetSettingBool(kSettings, wxS("NewLoadQuality"), true); }
bool LoadCountriesIntoNewCollection() { return GetSettingBool(kSettings, wxS("NewLoadCountries"), true); }
bool LoadCurrenciesIntoNewCollection() { return GetSettingBool(kSettings, wxS("NewLoadCurrencies"), true); }

// Without stored values the two add settings are off, while the two updates and the contact list
// are on.
bool AddCountriesOnOpen() { return GetSettingBool(kSettings, wxS("OpenAddCountries"), false); }
bool AddCurrenciesOnOpen() { return GetSettingBool(kSettings, wxS("OpenAddCurrencies"), false); }
bool UpdateCountriesOnOpen() { return GetSettingBool(kSettings, wxS("OpenUpdateCountries"), true); }
bool UpdateCurrenciesOnOpen() { return GetSettingBool(kSettings, wxS("OpenUpdateCurrencies"), true); }
bool AppendContactsOnOpen() { return GetSettingBool(kSettings, wxS("OpenAppendContactList"), true); }

bool SelectNewCollectible() { return GetSettingBool(kSettings, wxS("Collectible.AutoOpenOnCreate"), false); }
bool DuplicateWithNextIndex() { return GetSettingBool(kSettings, wxS("Duplicate.AutoCalcIndexID"), false); }
bool SelectDuplicate() { return GetSettingBool(kSettings, wxS("Duplicate.AutoSelect"), true); }
bool OpenDuplicate() { return GetSettingBool(kSettings, wxS("Duplicate.AutoOpen"), true); }

// This key lies in a section of its own, not in kSettings.
bool AutoSelectNewContainer() { return GetSettingBool(wxS("Settings.Container"), wxS("AutoSelectNew"), true); }

bool CreateBackupOnSave() { return GetSettingBool(kSettings, wxS("CreateBackup"), false); }

int DefaultKindForNewCollection() { return GetSettingInt(kSettings, wxS("DefaultTypeForNewCollection"), 0); }

void SetDefaultKindForNewCollection(int kind) { WriteSettingInt(kSettings, wxS("DefaultTypeForNewCollection"), kind); }

// stored as "no dialog at start-up"
bool AskNewCollectionAtStartUp() { return GetSettingInt(kSettings, wxS("SNDASU"), 1) == 0; }

int StartUpCollectionChoice() { return GetSettingInt(kSettings, wxS("SNDASUID"), 0); }

// Inverted on the way in, to match the getter: asking is stored as 0. The getter takes any other
// value, and a missing key, as not asking.
void SetAskNewCollectionAtStartUp(bool ask) { WriteSettingInt(kSettings, wxS("SNDASU"), ask ? 0 : 1); }

void SetStartUpCollectionChoice(int choice) { WriteSettingInt(kSettings, wxS("SNDASUID"), choice); }

int LastImportFilter()
{
    // A stored 0 becomes 1 and a stored 9 becomes 5, so callers get a filter from 1 to
    // kImportFilterCount. The setter stores its value unchecked; the range is kept here alone.
    return std::clamp(GetSettingInt(kImportSection, wxS("LastExtension"), 1), 1, kImportFilterCount);
}

void SetLastImportFilter(int filter) { WriteSettingInt(kImportSection, wxS("LastExtension"), filter); }

int ImportDialogX() { return GetSettingInt(kImportSection, wxS("x"), 200); }

int ImportDialogY() { return GetSettingInt(kImportSection, wxS("y"), 200); }

void SetImportDialogPosition(int x, int y)
{
    WriteSettingInt(kImportSection, wxS("x"), x);
    WriteSettingInt(kImportSection, wxS("y"), y);
}

// Any number other than 0 counts as on.
bool ImportZeroYearAsNotSet() { return GetSettingInt(kImportSection, wxS("ZeroYear"), 1) != 0; }

void SetImportZeroYearAsNotSet(bool set) { WriteSettingInt(kImportSection, wxS("ZeroYear"), set ? 1 : 0); }

wxString RecentFile(size_t index) { return GetSettingString(kRecentSection, RecentKey(index), wxString()); }

void SetRecentFile(size_t index, const wxString& path) { WriteSettingString(kRecentSection, RecentKey(index), path); }

void SetRecentFiles(const std::vector<wxString>& paths)
{
    std::vector<std::pair<wxString, wxString>> entries;
    for (size_t i = 0; i < paths.size(); ++i)
        entries.emplace_back(RecentKey(i), paths[i]);
    // Three paths write File1 to File3; no entry beyond them is addressed here, so a caller with a
    // shorter list has to pass empty paths for the rest.
    CSettingsStore::Get().WriteSettingStrings(kRecentSection, entries);
}

bool FindOptionOn(FindOption option)
{
    const FindOptionKey k = KeyOf(option);
    return GetSettingBool(kFindSection, k.key, k.def);
}

void SetFindOption(FindOption option, bool on) { WriteSettingInt(kFindSection, KeyOf(option).key, on ? 1 : 0); }

std::vector<wxString> FindKeywords()
{
    const int count = GetSettingInt(kFindSection, wxS("Count"), 0);
    // Keyword1 ... Keyword<count> in number order; only the keys the file holds can have a
    // keyword, so a damaged count does not mean a long walk.
    std::set<long> numbers;
    // With a count of 3 and the keys Keyword10, Keyword3 and Keyword1, the set holds 1 and 3. It
    // also sorts by number, where the text order would put 10 before 3, and merges keys that
    // differ only in letter case. A count of 0 or less lets nothing through.
    for (const wxString& key : GetSettingKeys(kFindSection))
        if (const long n = KeywordNumber(key); n >= 1 && n <= count)
            numbers.insert(n);
    std::vector<wxString> keywords;
    // KeywordKey adds 1 to its index, hence n - 1. Gaps and empty texts are skipped, so a
    // keyword's place in the result may differ from its number.
    for (const long n : numbers)
        if (wxString keyword = GetSettingString(kFindSection, KeywordKey(static_cast<size_t>(n - 1)), wxString());
            !keyword.empty())
            keywords.push_back(keyword);
    return keywords;
}

void SetFindKeywords(const std::vector<wxString>& keywords)
{
    std::vector<std::pair<wxString, wxString>> entries;
    for (size_t i = 0; i < keywords.size(); ++i)
        entries.emplace_back(KeywordKey(i), keywords[i]);
    // The count goes in the same write as the keywords. When the history shrinks from 5 to 2, it
    // is the count of 2 that makes FindKeywords pass over Keyword3 to Keyword5.
    entries.emplace_back(wxS("Count"), wxString::Format(wxS("%zu"), keywords.size()));
    CSettingsStore::Get().WriteSettingStrings(kFindSection, entries);
}

void ClearFindKeywords() { WriteSettingInt(kFindSection, wxS("Count"), 0); }

FindDialogCorner FindDialogPosition()
{
    // The 200s repeat the initial values of FindDialogCorner; change both together.
    return {GetSettingInt(kFindSection, wxS("x"), 200), GetSettingInt(kFindSection, wxS("y"), 200)};
}

void SetFindDialogPosition(const FindDialogCorner& corner)
{
    WriteSettingInt(kFindSection, wxS("x"), corner.x);
    WriteSettingInt(kFindSection, wxS("y"), corner.y);
}

} // namespace vr
