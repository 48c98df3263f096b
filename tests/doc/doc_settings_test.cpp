/*
 * Checks a table of settings accessors against the section and key each one reads. A row gives the
 * section, the key, a getter turned into text, the text expected with nothing stored, a stored
 * text and the text then expected. Three rows add a setter and the text it has to store.
 * ExpectSettingKeys takes the whole table in one call, so a new accessor needs just a new row.
 */
#include "doc/DocSettings.h"
#include "tests/common/SettingKeys.h"

#include <gtest/gtest.h>

using namespace vr;
using namespace vrtest;

TEST(DocSettings, EachAccessorKeepsItsSectionKeyAndDefault)
{
    // In each row the text read back differs from the default, so a getter that looked under
    // another key would return its default and fail. RecentFile counts from 0 and its keys from 1:
    // index 3 is File4.
    ExpectSettingKeys({
        {"Settings", "NewLoadQuality", [] { return SettingText(LoadQualitiesIntoNewCollection()); }, "1", "0", "0"},
        {"Settings", "NewLoadCountries", [] { return SettingText(LoadCountriesIntoNewCollection()); }, "1", "0", "0"},
        {"Settings", "NewLoadCurrencies", [] { return SettingText(LoadCurrenciesIntoNewCollection()); }, "1", "0",
         "0"},
        {"Settings", "OpenAddCountries", [] { return SettingText(AddCountriesOnOpen()); }, "0", "1", "1"},
        {"Settings", "OpenAddCurrencies", [] { return SettingText(AddCurrenciesOnOpen()); }, "0", "1", "1"},
        {"Settings", "OpenUpdateCountries", [] { return SettingText(UpdateCountriesOnOpen()); }, "1", "0", "0"},
        {"Settings", "OpenUpdateCurrencies", [] { return SettingText(UpdateCurrenciesOnOpen()); }, "1", "0", "0"},
        {"Settings", "OpenAppendContactList", [] { return SettingText(AppendContactsOnOpen()); }, "1", "0", "0"},
        {"Settings", "CreateBackup", [] { return SettingText(CreateBackupOnSave()); }, "0", "1", "1"},
        {"Settings", "DefaultTypeForNewCollection", [] { return SettingText(DefaultKindForNewCollection()); }, "0",
         "12", "12", [] { SetDefaultKindForNewCollection(6); }, "6"},
        // stored as "no dialog at start-up"
        {"Settings", "SNDASU", [] { return SettingText(AskNewCollectionAtStartUp()); }, "0", "0", "1"},
        {"Settings", "SNDASUID", [] { return SettingText(StartUpCollectionChoice()); }, "0", "9", "9"},
        {"Recent File List", "File1", [] { return SettingText(RecentFile(0)); }, "", "/a.tam", "/a.tam",
         [] { SetRecentFile(0, wxS("/b.tam")); }, "/b.tam"},
        {"Recent File List", "File4", [] { return SettingText(RecentFile(3)); }, "", "/d.tam", "/d.tam",
         [] { SetRecentFile(3, wxString()); }, ""},
    });
}
