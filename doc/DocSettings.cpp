/*
 * Turns named settings into typed answers for creating, opening, saving and duplicating. Nothing
 * is cached in this code: a getter asks the store when called and passes along the default to use
 * while the key has no value, so that default is part of the program's behaviour. A setter writes
 * under the section and key its getter reads, so the two must change together.
 */
#include "doc/DocSettings.h"

#include "base/SettingsStore.h"

namespace vr {

namespace {
const wxChar* const kSettings = wxS("Settings");
const wxChar* const kRecentSection = wxS("Recent File List");
// Keys count from 1 while callers count from 0: index 0 is stored as File1, index 3 as File4.
wxString RecentKey(size_t index) { return wxString::Format(wxS("File%zu"), index + 1); }
} // namespace

bool LoadQualitiesIntoNewCollection() { return GetSettingBool(kSettings, wxS("NewLoadQuality"), true); }
bool LoadCountriesIntoNewCollection() { return GetSettingBool(kSettings, wxS("NewLoadCountries"), true); }
bool LoadCurrenciesIntoNewCollection() { return GetSettingBool(kSettings, wxS("NewLoadCurrencies"), true); }

bool AddCountriesOnOpen() { return GetSettingBool(kSettings, wxS("OpenAddCountries"), false); }
bool AddCurrenciesOnOpen() { return GetSettingBool(kSettings, wxS("OpenAddCurrencies"), false); }
bool UpdateCountriesOnOpen() { return GetSettingBool(kSettings, wxS("OpenUpdateCountries"), true); }
bool UpdateCurrenciesOnOpen() { return GetSettingBool(kSettings, wxS("OpenUpdateCurrencies"), true); }
bool AppendContactsOnOpen() { return GetSettingBool(kSettings, wxS("OpenAppendContactList"), true); }

bool SelectNewCollectible() { return GetSettingBool(kSettings, wxS("Collectible.AutoOpenOnCreate"), false); }
bool DuplicateWithNextIndex() { return GetSettingBool(kSettings, wxS("Duplicate.AutoCalcIndexID"), false); }
bool SelectDuplicate() { return GetSettingBool(kSettings, wxS("Duplicate.AutoSelect"), true); }
bool OpenDuplicate() { return GetSettingBool(kSettings, wxS("Duplicate.AutoOpen"), true); }

bool AutoSelectNewContainer() { return GetSettingBool(wxS("Settings.Container"), wxS("AutoSelectNew"), true); }

bool CreateBackupOnSave() { return GetSettingBool(kSettings, wxS("CreateBackup"), false); }

int DefaultKindForNewCollection() { return GetSettingInt(kSettings, wxS("DefaultTypeForNewCollection"), 0); }

void SetDefaultKindForNewCollection(int kind) { WriteSettingInt(kSettings, wxS("DefaultTypeForNewCollection"), kind); }

// The stored number is inverted: 0 means ask, and the default 1 means do not ask.
bool AskNewCollectionAtStartUp() { return GetSettingInt(kSettings, wxS("SNDASU"), 1) == 0; }

int StartUpCollectionChoice() { return GetSettingInt(kSettings, wxS("SNDASUID"), 0); }

wxString RecentFile(size_t index) { return GetSettingString(kRecentSection, RecentKey(index), wxString()); }

void SetRecentFile(size_t index, const wxString& path) { WriteSettingString(kRecentSection, RecentKey(index), path); }

// Gathers the pairs first, so the list goes to the store in one call instead of one write per
// file; the vector's order gives the key numbers.
void SetRecentFiles(const std::vector<wxString>& paths)
{
    std::vector<std::pair<wxString, wxString>> entries;
    for (size_t i = 0; i < paths.size(); ++i)
        entries.emplace_back(RecentKey(i), paths[i]);
    CSettingsStore::Get().WriteSettingStrings(kRecentSection, entries);
}

} // namespace vr
