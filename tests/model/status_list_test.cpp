#include "base/LangString.h"
#include "base/ProgramDir.h"
#include "base/SettingsStore.h"
#include "model/StatusList.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>

#include <wx/filename.h>

#include <vector>

using vr::CStatusList;
using namespace vrtest;

namespace {

// Each test picks a program folder and a language; both go back to none afterwards.
class StatusListTest : public testing::Test
{
protected:
    void TearDown() override
    {
        vr::SetInterfaceLanguage(wxString());
        vr::SetProgramDirOverride(wxString());
    }

    static void Use(const wxString& programDir, const wxString& language)
    {
        vr::SetInterfaceLanguage(wxString());
        vr::SetProgramDirOverride(programDir);
        vr::SetInterfaceLanguage(language);
        ASSERT_EQ(vr::GetInterfaceLanguage(), language);
    }

    static wxString Fixture(const char* name) { return TestDataDir() + wxS("statuses/") + name; }

    static std::vector<wxString> Titles(const CStatusList& list)
    {
        std::vector<wxString> titles;
        for (int i = 0; i < list.GetCount(); ++i)
            titles.push_back(list.GetTitle(i));
        return titles;
    }

    static bool EndsWith(const wxString& path, const char* tail)
    {
        return path.EndsWith(wxString::FromUTF8(tail));
    }
};

} // namespace

// German is active but has no status file: the English one is read. The third of five titles
// is missing, so four remain; blanks, "* ", escapes and a trailing comment are removed.
TEST_F(StatusListTest, FallsBackToEnglish)
{
    Use(Fixture("english_only"), wxS("German"));
    CStatusList list;
    list.Load();
    EXPECT_TRUE(EndsWith(list.GetPath(), "Statuses/English.dat"));
    const std::vector<wxString> expected = {wxS("In the collection"), wxS("Lent out"),
                                            wxS("Say \"hi\"\t!"), wxS("Sold off")};
    EXPECT_EQ(Titles(list), expected);
    EXPECT_EQ(list.GetDefaultTitle(), wxS("In the collection"));
    EXPECT_EQ(list.GetTitle(-1), wxString());
    EXPECT_EQ(list.GetTitle(4), wxString());
}

TEST_F(StatusListTest, NoLanguageMeansEnglish)
{
    Use(Fixture("german"), wxString());
    CStatusList list;
    list.Load();
    EXPECT_TRUE(EndsWith(list.GetPath(), "Statuses/English.dat"));
    EXPECT_EQ(Titles(list), std::vector<wxString>{wxS("English fallback")});
}

// The file of the active language wins; a later load under another language reads the other
// file into the same list.
TEST_F(StatusListTest, ActiveLanguageAndSwitch)
{
    Use(Fixture("german"), wxS("German"));
    CStatusList list;
    list.Load();
    EXPECT_TRUE(EndsWith(list.GetPath(), "Statuses/German.dat"));
    EXPECT_EQ(Titles(list), (std::vector<wxString>{wxS("In Sammlung"), wxS("Verliehen")}));
    EXPECT_EQ(list.GetDefaultTitle(), wxS("In Sammlung"));
    EXPECT_EQ(list.GetTitleByName(wxS("Loaned")), wxS("Verliehen"));

    vr::SetInterfaceLanguage(wxString());
    list.Load();
    EXPECT_EQ(Titles(list), std::vector<wxString>{wxS("English fallback")});
    EXPECT_EQ(list.GetTitleByName(wxS("Loaned")), wxS("Loaned"));
}

TEST_F(StatusListTest, TitleByName)
{
    Use(Fixture("english_only"), wxString());
    CStatusList list;
    list.Load();
    struct Case
    {
        const char* name;
        const char* title;
    };
    const Case cases[] = {
        {"Loaned", "Lent out"},   // through Status2, "* " dropped
        {"Lost", "Lost forever"}, // through a key of its own
        {"Sold", "Sold"},         // its key has no title: the name
        {"Private", "Private"},   // not listed: the name
        {"loaned", "loaned"},     // names compare exactly
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.GetTitleByName(wxString::FromUTF8(c.name)), wxString::FromUTF8(c.title))
            << c.name;
}

// "* " goes even when the language files show it.
TEST_F(StatusListTest, AsteriskDroppedWhateverTheSetting)
{
    TempDir settingsDir;
    vr::CSettingsStore::Get().Configure(true, settingsDir.File(wxS("settings.ini")));
    vr::WriteSettingBool(wxS("Language"), wxS("ShowAsteriks"), true);
    Use(Fixture("english_only"), wxString());
    CStatusList list;
    list.Load();
    EXPECT_EQ(list.GetTitle(1), wxS("Lent out"));
    vr::CSettingsStore::Get().ConfigureFromContext();
}

TEST_F(StatusListTest, MissingFilesLeaveTheListEmpty)
{
    TempDir empty;
    Use(empty.Path(), wxString());
    CStatusList list;
    list.Load();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetDefaultTitle(), wxString());
    EXPECT_EQ(list.GetTitleByName(wxS("Loaned")), wxS("Loaned"));
}

// The count as read from its value (first 19 characters, as a decimal prefix); five titles
// exist in the file.
TEST_F(StatusListTest, CountValues)
{
    struct Case
    {
        const char* countLine;
        int titles;
    };
    const Case cases[] = {
        {"Count=3", 3},
        {"Count=0000000000000000003999", 3}, // only "0000000000000000003" counts
        {"Count=99999999999999999999", 5},   // far more than the file has: no endless loop
        {"Count= 4 statuses", 4},
        {"Count=-2", 0},
        {"Count=many", 0},
        {"Counter=5", 0}, // no count at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.countLine);
        TempDir dir;
        ASSERT_TRUE(wxFileName::Mkdir(dir.File(wxS("Statuses"))));
        const std::string text = std::string("[Statuses]\nDefault=Status1\n") + c.countLine +
                                 "\n[Titles]\nStatus1=A\nStatus2=B\nStatus3=C\nStatus4=D\n"
                                 "Status5=E\nStatus05=leading zero\nStatus+6=signed\n";
        ASSERT_TRUE(WriteFile(dir.File(wxS("Statuses/English.dat")), text));
        Use(dir.Path(), wxString());
        CStatusList list;
        list.Load();
        EXPECT_EQ(list.GetCount(), c.titles);
        if (c.titles > 0) {
            EXPECT_EQ(list.GetTitle(c.titles - 1), wxString(wxUniChar('A' + c.titles - 1)));
        }
    }
}

// The status file that ships with the program.
TEST_F(StatusListTest, ShippedEnglishList)
{
    Use(BinDir(), wxString());
    CStatusList list;
    list.Load();
    const std::vector<wxString> names = {wxS("In collection"), wxS("Returned"), wxS("Loaned"),
                                         wxS("Lost"),          wxS("Private"),  wxS("Coming"),
                                         wxS("Unknown"),       wxS("Sold")};
    EXPECT_EQ(Titles(list), names);
    EXPECT_EQ(list.GetDefaultTitle(), wxS("In collection"));
    for (const wxString& name : names)
        EXPECT_EQ(list.GetTitleByName(name), name);
}
