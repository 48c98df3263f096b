#include "document/StartupOptions.h"
#include "base/AppContext.h"
#include "base/LangString.h"
#include "base/ProgramDir.h"
#include "base/SettingsStore.h"
#include "tests/common/LanguageFolder.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

using namespace vr;
using namespace vrtest;

namespace {

// The words as arguments, and how a trace names them ("[a] [b] ").
std::vector<wxString> Arguments(const std::vector<const char*>& words, std::string& shown)
{
    std::vector<wxString> args;
    wxString text;
    for (const char* word : words) {
        args.push_back(wxString::FromUTF8(word));
        text += wxS("[") + args.back() + wxS("] ");
    }
    shown = text.utf8_string();
    return args;
}

} // namespace

TEST(CommandLine, OptionsAndDocumentPaths)
{
    struct Case
    {
        std::vector<const char*> args;
        bool splash;
        bool portable;
        const char* file;   // expected, relative paths against /start
    };
    const Case cases[] = {
        {{}, true, false, ""},
        {{"-nosplash"}, false, false, ""},
        {{"-NoSplash"}, false, false, ""},
        {{"-  PORTABLE  "}, true, true, ""},
        {{"-xnosplashx", "-portable=1"}, false, true, ""},
        {{"--portable"}, true, true, ""},
        {{"-"}, true, false, ""},
        // A document in a folder whose name holds an option word is only a document.
        {{"/home/portable/nosplash.tam"}, true, false, "/home/portable/nosplash.tam"},
        {{"portable/coins.tam"}, true, false, "/start/portable/coins.tam"},
        // A bare word is a document name, not an option.
        {{"nosplash"}, true, false, "/start/nosplash"},
        {{"coins.tam", "-portable"}, true, true, "/start/coins.tam"},
        {{"-nosplash", "a.tam", "b.tam"}, false, false, "/start/a.tam"},
        {{"../x/./c.tam"}, true, false, "/x/c.tam"},
        {{""}, true, false, ""},
    };
    for (const Case& c : cases) {
        std::string shown;
        const std::vector<wxString> args = Arguments(c.args, shown);
        const auto info = CTamCommandLineInfo::Parse(args, wxS("/start"));
        SCOPED_TRACE(shown);
        EXPECT_EQ(info.splashAllowed, c.splash);
        EXPECT_EQ(info.portable, c.portable);
        EXPECT_EQ(info.fileName, wxString::FromUTF8(c.file));
    }
}

TEST(CommandLine, OptionsEndAndIgnoredArgumentsAreNamed)
{
    struct Case
    {
        std::vector<const char*> args;
        bool splash;
        bool portable;
        const char* file;
        std::vector<const char*> unknown;
        std::vector<const char*> extra;
    };
    const Case cases[] = {
        // "--" ends the options: a file whose name begins with "-" can be opened
        {{"--", "-coins.tam"}, true, false, "/start/-coins.tam", {}, {}},
        {{"-nosplash", "--", "-nosplash"}, false, false, "/start/-nosplash", {}, {}},
        {{"--", "--", "-x"}, true, false, "/start/--", {}, {"-x"}},
        {{"--"}, true, false, "", {}, {}},
        // before "--" the words decide: this one holds "portable", so it is that option and no
        // file; after "--" it is a file, and portable mode stays off
        {{"-x-portable-coins.tam"}, true, true, "", {}, {}},
        {{"--", "-x-portable-coins.tam"}, true, false, "/start/-x-portable-coins.tam", {}, {}},
        {{"-portable", "--", "-x-portable-coins.tam"}, true, true, "/start/-x-portable-coins.tam", {}, {}},
        // unknown options and every file after the first are kept to be named
        {{"-x", "a.tam"}, true, false, "/start/a.tam", {"-x"}, {}},
        {{"a.tam", "b.tam", "/c.tam"}, true, false, "/start/a.tam", {}, {"b.tam", "/c.tam"}},
        {{"-", "--verbose", "-NOSPLASH", "a.tam", "--", "b.tam"}, false, false, "/start/a.tam", {"-", "--verbose"},
         {"b.tam"}},
        {{"a.tam", "-zzz"}, true, false, "/start/a.tam", {"-zzz"}, {}},
    };
    for (const Case& c : cases) {
        std::string shown;
        const std::vector<wxString> args = Arguments(c.args, shown);
        SCOPED_TRACE(shown);
        const auto info = CTamCommandLineInfo::Parse(args, wxS("/start"));
        EXPECT_EQ(info.splashAllowed, c.splash);
        EXPECT_EQ(info.portable, c.portable);
        EXPECT_EQ(info.fileName, wxString::FromUTF8(c.file));
        EXPECT_EQ(info.unknownOptions, std::vector<wxString>(c.unknown.begin(), c.unknown.end()));
        EXPECT_EQ(info.extraFiles, std::vector<wxString>(c.extra.begin(), c.extra.end()));
        const wxString message = info.IgnoredArgumentsMessage();
        EXPECT_EQ(message.empty(), c.unknown.empty() && c.extra.empty());
        for (const char* a : c.unknown)
            EXPECT_NE(message.Find(wxS("unknown option \"") + wxString::FromUTF8(a) + wxS("\"")), wxNOT_FOUND);
        for (const char* a : c.extra)
            EXPECT_NE(message.Find(wxS("file \"") + wxString::FromUTF8(a) + wxS("\"")), wxNOT_FOUND);
        EXPECT_EQ(message.Find('\n'), wxNOT_FOUND) << "one line";
    }
    CTamCommandLineInfo info = CTamCommandLineInfo::Parse({wxS("-x"), wxS("a.tam"), wxS("b.tam")}, wxS("/start"));
    EXPECT_EQ(info.IgnoredArgumentsMessage(),
              wxS("vandrel: ignored unknown option \"-x\", file \"b.tam\" (options are -nosplash and -portable; "
                  "one file is opened; \"--\" ends the options)"));
}

TEST(CommandLine, SplashOnlyWithoutDocumentAndWhenAllowed)
{
    CTamCommandLineInfo info;
    EXPECT_TRUE(ShouldShowSplash(info, true));
    EXPECT_FALSE(ShouldShowSplash(info, false));
    info.fileName = wxS("/a.tam");
    EXPECT_FALSE(ShouldShowSplash(info, true));
    info.fileName.clear();
    info.splashAllowed = false;
    EXPECT_FALSE(ShouldShowSplash(info, true));
}

TEST(LocaleLanguage, TableByPrimaryLanguageId)
{
    const std::pair<int, const char*> table[] = {
        {1, "Arabic"},     {3, "Catalan"},     {5, "Czech"},       {7, "German"},
        {9, "English"},    {10, "Spanish"},    {12, "French"},     {14, "Hungarian"},
        {16, "Italian"},   {19, "Dutch"},      {20, "Norwegian"},  {21, "Polish"},
        {22, "Portuguese"}, {24, "Romanian"},  {25, "Russian"},    {27, "Slovak"},
        {31, "Turkish"},   {33, "Indonesian"}, {34, "Ukrainian"},  {35, "Belorussian"},
        {36, "Slovenian"}, {39, "Lithuanian"},
    };
    int named = 0;
    for (int id = -1; id < 300; ++id) {
        wxString expected;
        for (const auto& [tid, name] : table)
            if (tid == id)
                expected = wxString::FromAscii(name);
        EXPECT_EQ(GetLocaleLanguageName(id), expected) << id;
        named += !expected.empty();
    }
    EXPECT_EQ(named, 22);
}

TEST(LocaleLanguage, FromPosixLocaleNames)
{
    const std::pair<const char*, const char*> cases[] = {
        {"de_DE.UTF-8", "German"},   {"de_AT", "German"},      {"fr", "French"},
        {"pt_BR.utf8", "Portuguese"}, {"nb_NO.UTF-8", "Norwegian"}, {"nn_NO", "Norwegian"},
        {"be_BY@latin", "Belorussian"}, {"sr_RS@latin", ""},   {"sv_SE.UTF-8", ""},
        {"C.UTF-8", ""},             {"C", ""},                {"POSIX", ""},
        {"", ""},                    {"EN_us", "English"},
    };
    for (const auto& [locale, name] : cases)
        EXPECT_EQ(GetLocaleLanguageName(GetPrimaryLanguageId(wxString::FromAscii(locale))),
                  wxString::FromAscii(name))
            << locale;
}

namespace {

// The start-up may switch the store to portable: that goes too.
class StartupSettings : public LanguageFolderTest
{
protected:
    void TearDown() override
    {
        AppContext().portable = false;
        AppContext().iniPath.clear();
        LanguageFolderTest::TearDown();
    }
    static wxString StoredLanguage()
    {
        return GetSettingString(wxS("Language"), wxS("Language"), wxS("<none>"));
    }
};

} // namespace

TEST_F(StartupSettings, LanguageFromLocaleIsStoredOnce)
{
    ASSERT_TRUE(WriteFile(dir.File(wxS("Lng/German.lng")), "[Strings]\n14200=Ja\n14201=Nein\n"));
    EXPECT_EQ(ApplyInterfaceLanguageSetting(wxS("de_DE.UTF-8")), wxS("German"));
    EXPECT_EQ(StoredLanguage(), wxS("German"));
    EXPECT_EQ(GetInterfaceLanguage(), wxS("German"));
    EXPECT_EQ(GetYesText(), wxS("Ja"));
    // Later starts keep the stored choice whatever the locale says.
    EXPECT_EQ(ApplyInterfaceLanguageSetting(wxS("fr_FR.UTF-8")), wxS("German"));
}

TEST_F(StartupSettings, NotApplicableInCapitalsAsksTheLocale)
{
    WriteSettingString(wxS("Language"), wxS("Language"), wxS("N/A"));
    EXPECT_EQ(ApplyInterfaceLanguageSetting(wxS("it_IT")), wxS("Italian"));
    EXPECT_EQ(StoredLanguage(), wxS("Italian"));
    // No "Italian.lng": the built-in texts stay.
    EXPECT_FALSE(IsInterfaceLanguageActive());
}

TEST_F(StartupSettings, UnknownLocaleStoresAnEmptyNameAndIsNotAskedAgain)
{
    EXPECT_EQ(ApplyInterfaceLanguageSetting(wxS("sv_SE.UTF-8")), wxString());
    EXPECT_EQ(StoredLanguage(), wxString());
    EXPECT_EQ(ApplyInterfaceLanguageSetting(wxS("de_DE.UTF-8")), wxString());
    EXPECT_EQ(StoredLanguage(), wxString());
    EXPECT_FALSE(IsInterfaceLanguageActive());
}

TEST_F(StartupSettings, PortableModeWritesSettingsBesideTheProgram)
{
    ApplyPortableMode(true);
    EXPECT_TRUE(AppContext().portable);
    EXPECT_EQ(AppContext().iniPath, dir.File(wxS("settings.ini")));
    EXPECT_TRUE(CSettingsStore::Get().IsPortable());
    EXPECT_TRUE(WriteSettingInt(wxS("Settings"), wxS("PosX"), 77));
    EXPECT_NE(ReadFile(dir.File(wxS("settings.ini"))).find("PosX=77"), std::string::npos);

    ApplyPortableMode(false);
    EXPECT_FALSE(CSettingsStore::Get().IsPortable());
    EXPECT_EQ(AppContext().iniPath, wxString());
    EXPECT_EQ(CSettingsStore::Get().GetPath(), CSettingsStore::UserSettingsPath());
}

TEST_F(StartupSettings, RecentFilesKeepTheirOrderAndShrink)
{
    const std::vector<wxString> files = {wxS("/a.tam"), U8("/ü b.tam"), wxS("/c.tam")};
    SaveRecentFileList(files);
    EXPECT_EQ(LoadRecentFileList(), files);
    EXPECT_EQ(GetSettingString(wxS("Recent File List"), wxS("File2"), wxString()), U8("/ü b.tam"));

    SaveRecentFileList({wxS("/z.tam")});
    EXPECT_EQ(LoadRecentFileList(), std::vector<wxString>{wxS("/z.tam")});

    std::vector<wxString> many;
    for (int i = 0; i < 12; ++i)
        many.push_back(wxString::Format(wxS("/f%d.tam"), i));
    SaveRecentFileList(many);
    EXPECT_EQ(LoadRecentFileList().size(), kRecentFileCount);
}
