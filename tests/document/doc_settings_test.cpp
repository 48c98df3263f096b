/*
 * Pins down how document settings are stored as text in the settings file: section, key, default,
 * and how stored values are read and written. A table drives the single-value accessors through a
 * shared checker, each row pairing a getter with stored text, the expected reading and, for some,
 * a setter with the text it leaves. The other tests create a scoped settings file, then call
 * setters and compare its whole text, or write raw text into it and check what the getter makes of
 * it.
 */
#include "document/DocSettings.h"
#include "tests/common/SettingKeys.h"

#include <gtest/gtest.h>

using namespace vr;
using namespace vrtest;

TEST(DocSettings, EachAccessorKeepsItsSectionKeyAndDefault)
{
    // Column five is the stored text and column six what the getter must return for it, so the two
    // differ where a value is converted. SNDASU is inverted: stored 0 reads as 1, stored 5 reads
    // as 0, and setting true writes 0. LastExtension is held within 1 to 5, so 9 reads as 5 and 0
    // as 1, while negative dialog positions such as -30 pass unchanged. Recent files count from 0
    // in code but from 1 in the keys: RecentFile(3) reads File4.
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
        {"Settings", "SNDASU", [] { return SettingText(AskNewCollectionAtStartUp()); }, "0", "0", "1",
         [] { SetAskNewCollectionAtStartUp(true); }, "0"},
        {"Settings", "SNDASU", [] { return SettingText(AskNewCollectionAtStartUp()); }, "0", "5", "0",
         [] { SetAskNewCollectionAtStartUp(false); }, "1"},
        {"Settings", "SNDASUID", [] { return SettingText(StartUpCollectionChoice()); }, "0", "9", "9",
         [] { SetStartUpCollectionChoice(-1); }, "-1"},
        {"DlgImport", "LastExtension", [] { return SettingText(LastImportFilter()); }, "1", "4", "4",
         [] { SetLastImportFilter(5); }, "5"},
        // brought into the filters there are
        {"DlgImport", "LastExtension", [] { return SettingText(LastImportFilter()); }, "1", "9", "5"},
        {"DlgImport", "LastExtension", [] { return SettingText(LastImportFilter()); }, "1", "0", "1"},
        {"DlgImport", "x", [] { return SettingText(ImportDialogX()); }, "200", "-30", "-30"},
        {"DlgImport", "y", [] { return SettingText(ImportDialogY()); }, "200", "640", "640"},
        {"DlgImport", "ZeroYear", [] { return SettingText(ImportZeroYearAsNotSet()); }, "1", "0", "0",
         [] { SetImportZeroYearAsNotSet(false); }, "0"},
        {"Recent File List", "File1", [] { return SettingText(RecentFile(0)); }, "", "/a.tam", "/a.tam",
         [] { SetRecentFile(0, wxS("/b.tam")); }, "/b.tam"},
        {"Recent File List", "File4", [] { return SettingText(RecentFile(3)); }, "", "/d.tam", "/d.tam",
         [] { SetRecentFile(3, wxString()); }, ""},
        {"ToolSearch", "Collection", [] { return SettingText(FindOptionOn(FindOption::Collection)); }, "1", "0", "0",
         [] { SetFindOption(FindOption::Collection, false); }, "0"},
        {"ToolSearch", "Case", [] { return SettingText(FindOptionOn(FindOption::MatchCase)); }, "0", "1", "1",
         [] { SetFindOption(FindOption::MatchCase, true); }, "1"},
        {"ToolSearch", "Contact", [] { return SettingText(FindOptionOn(FindOption::Contacts)); }, "1", "0", "0"},
        {"ToolSearch", "Country", [] { return SettingText(FindOptionOn(FindOption::Countries)); }, "1", "0", "0"},
        {"ToolSearch", "Currency", [] { return SettingText(FindOptionOn(FindOption::Currencies)); }, "1", "0", "0"},
        {"ToolSearch", "Quality", [] { return SettingText(FindOptionOn(FindOption::Quality)); }, "1", "0", "0"},
        {"ToolSearch", "EnableHints", [] { return SettingText(FindOptionOn(FindOption::Hints)); }, "1", "0", "0"},
        {"ToolSearch", "x", [] { return SettingText(FindDialogPosition().x); }, "200", "-40", "-40"},
        {"ToolSearch", "y", [] { return SettingText(FindDialogPosition().y); }, "200", "910", "910"},
    });
}

TEST(DocSettings, TheImportDialogsCornerIsWrittenAsOnePair)
{
    // The comparison covers the whole file, so an extra key, another section or y written before x
    // would fail as well.
    ScopedSettingsFile file;
    SetImportDialogPosition(15, 25);
    EXPECT_EQ(file.Text(), "[DlgImport]\nx=15\ny=25\n");
}

TEST(DocSettings, FindKeywordsAreWrittenWithTheirCountInOrder)
{
    ScopedSettingsFile file;
    SetFindKeywords({wxS("owl"), wxS("Athens")});
    // Keywords are numbered from 1 and Count comes last, so changing the order of the writes
    // breaks this exact match.
    EXPECT_EQ(file.Text(), "[ToolSearch]\nKeyword1=owl\nKeyword2=Athens\nCount=2\n");
    EXPECT_EQ(FindKeywords(), (std::vector<wxString>{wxS("owl"), wxS("Athens")}));
    // Clearing only sets Count to 0. The old Keyword1 and Keyword2 lines stay in the file, and the
    // count alone keeps them from being read back.
    ClearFindKeywords();
    EXPECT_EQ(file.Text(), "[ToolSearch]\nKeyword1=owl\nKeyword2=Athens\nCount=0\n");
    EXPECT_TRUE(FindKeywords().empty());
}

// A damaged count (as large as an int holds) reads the keywords the file has, in number order,
// at once; keys that only look like keyword keys, or lie past the count, are not keywords.
TEST(DocSettings, FindKeywordsWalkTheKeysThereAre)
{
    // Count is an upper limit on the key number, not on how many keywords are returned: with 4,
    // Keyword1 and Keyword3 qualify and Keyword5 does not. Zero and negative counts give an empty
    // list.
    const struct
    {
        const char* count;
        std::vector<wxString> keywords;
    } cases[] = {
        {"2147483647", {wxS("one"), wxS("three"), wxS("five")}},
        {"4", {wxS("one"), wxS("three")}},
        {"-2147483648", {}},
        {"0", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        ScopedSettingsFile file;
        // The keys stand in the order 5, 3, 1 to show that the result is sorted by number. The
        // lower-case keyword3 still counts, the empty Keyword2 is skipped, and Keyword03,
        // KeywordX, the bare Keyword and the number too large for an int are ignored, as is
        // Keyword4 in another section. A failed write must stop the test, because the cases
        // expecting no keywords could pass without the text.
        ASSERT_TRUE(WriteFile(file.Path(), std::string("[ToolSearch]\nCount=") + c.count +
                                               "\nKeyword5=five\nkeyword3=three\nKeyword1=one\nKeyword2=\n"
                                               "Keyword03=zero three\nKeywordX=x\nKeyword=none\n"
                                               "Keyword99999999999=far\n[Other]\nKeyword4=other\n"));
        EXPECT_EQ(FindKeywords(), c.keywords);
    }
}
