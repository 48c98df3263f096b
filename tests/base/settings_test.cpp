#include "base/SettingsStore.h"
#include "base/FileIO.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <thread>

using vr::CSettingsStore;
using namespace vrtest;

namespace {

struct Mode
{
    bool portable;
    const char* name;
};

void PrintTo(const Mode& m, std::ostream* os) { *os << m.name; }

class SettingsBothModes : public ::testing::TestWithParam<Mode>
{
protected:
    void SetUp() override
    {
        if (GetParam().portable) {
            path = dir.File(wxS("settings.ini"));
            store.Configure(true, path);
        } else {
            wxSetEnv(wxS("XDG_CONFIG_HOME"), dir.Path() + wxS("config"));
            store.Configure(false, wxString());
            path = dir.Path() + wxS("config/vandrel/settings.ini");
        }
        ASSERT_EQ(store.GetPath(), path);
    }

    TempDir dir;
    wxString path;
    CSettingsStore store;
};

} // namespace

TEST_P(SettingsBothModes, WritesTheIniTextForm)
{
    EXPECT_TRUE(store.WriteSettingInt(wxS("Settings"), wxS("EmptyYear"), -5));
    EXPECT_TRUE(store.WriteSettingBool(wxS("Settings"), wxS("CreateBackup"), true));
    EXPECT_TRUE(store.WriteSettingString(wxS("Language"), wxS("Language"), U8("Français")));
    EXPECT_TRUE(store.WriteSettingBool(wxS("Settings"), wxS("AutoFill"), false));
    EXPECT_TRUE(store.WriteSettingIntByIndex(wxS("ViewFilter"), 12, 3));
    EXPECT_EQ(ReadFile(path), "[Settings]\nEmptyYear=-5\nCreateBackup=1\nAutoFill=0\n\n"
                              "[Language]\nLanguage=Fran\xC3\xA7" "ais\n\n"
                              "[ViewFilter]\n12=3\n");

    EXPECT_EQ(store.GetSettingInt(wxS("Settings"), wxS("EmptyYear"), 0), -5);
    EXPECT_TRUE(store.GetSettingBool(wxS("Settings"), wxS("CreateBackup"), false));
    EXPECT_FALSE(store.GetSettingBool(wxS("Settings"), wxS("AutoFill"), true));
    EXPECT_EQ(store.GetSettingString(wxS("Language"), wxS("Language"), wxS("n/a")), U8("Français"));
    EXPECT_EQ(store.GetSettingIntByIndex(wxS("ViewFilter"), 12, 0), 3);
}

TEST_P(SettingsBothModes, MissingKeysGiveTheDefault)
{
    EXPECT_EQ(store.GetSettingInt(wxS("S"), wxS("K"), 42), 42);
    EXPECT_TRUE(store.GetSettingBool(wxS("S"), wxS("K"), true));
    const wxString longDefault(wxUniChar('d'), 6000);
    EXPECT_EQ(store.GetSettingString(wxS("S"), wxS("K"), longDefault), longDefault);
    EXPECT_EQ(store.GetSettingString(wxS("S"), wxS("K"), wxString()), wxString());
    store.WriteSettingString(wxS("S"), wxS("Other"), wxS("x"));
    EXPECT_EQ(store.GetSettingString(wxS("S"), wxS("K"), wxS("dflt")), wxS("dflt"));
}

TEST_P(SettingsBothModes, SectionsAndKeysIgnoreCase)
{
    store.WriteSettingString(wxS("Settings"), wxS("DlgSnap"), wxS("1"));
    store.WriteSettingString(wxS("SETTINGS"), wxS("dlgsnap"), wxS("0"));
    EXPECT_EQ(store.GetSettingInt(wxS("settings"), wxS("DLGSNAP"), 7), 0);
    // the key keeps the spelling it was first written with
    EXPECT_EQ(ReadFile(path), "[Settings]\nDlgSnap=0\n");
}

TEST_P(SettingsBothModes, ValuesKeepBlanksAndQuotes)
{
    const wxString values[] = {wxS("  padded  "), wxS("\"quoted\""), wxS("a=b;c"), wxString()};
    for (const wxString& v : values) {
        store.WriteSettingString(wxS("S"), wxS("K"), v);
        EXPECT_EQ(store.GetSettingString(wxS("S"), wxS("K"), wxS("dflt")), v);
    }
}

TEST_P(SettingsBothModes, IntegersReadLikeTheProfileFunctions)
{
    struct Case
    {
        const char* text;
        int value;
    };
    const Case cases[] = {{"12", 12}, {" 7 ", 7}, {"-3", -3}, {"0x1F", 31}, {"12abc", 12},
                          {"abc", 0}, {"", 0}, {"4294967295", -1},
                          // the ends of the range, and past them: 32 bits that wrap, never a trap
                          {"2147483647", INT_MAX}, {"-2147483647", -INT_MAX}, {"-2147483648", INT_MIN},
                          {"2147483648", INT_MIN}, {"-0x80000000", INT_MIN}, {"-4294967295", 1},
                          {"-4294967296", 1}, {"99999999999", -1}, {"-99999999999", 1}, {"+5", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        store.WriteSettingString(wxS("S"), wxS("N"), wxString::FromUTF8(c.text));
        EXPECT_EQ(store.GetSettingInt(wxS("S"), wxS("N"), 99), c.value);
    }
}

TEST_P(SettingsBothModes, ReadsFilesWrittenElsewhere)
{
    // A Windows-written file: CR LF, Windows-1252 text, comments and blank lines kept on write.
    ASSERT_TRUE(wxFileName::Mkdir(wxFileName(path).GetPath(), 0700, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(WriteFile(path, "; comment\r\n[Export]\r\nTitle=Caf\xE9\r\n\r\n[Other]\r\nx=1\r\n"));
    EXPECT_EQ(store.GetSettingString(wxS("export"), wxS("title"), wxString()), U8("Café"));
    store.WriteSettingInt(wxS("Export"), wxS("Indent"), 1);
    EXPECT_EQ(ReadFile(path), "; comment\n[Export]\nTitle=Caf\xC3\xA9\nIndent=1\n\n[Other]\nx=1\n");
}

TEST_P(SettingsBothModes, SeesChangesMadeOnDisk)
{
    store.WriteSettingInt(wxS("S"), wxS("K"), 1);
    EXPECT_EQ(store.GetSettingInt(wxS("S"), wxS("K"), 0), 1);
    ASSERT_TRUE(WriteFile(path, "[S]\nK=22\n"));
    EXPECT_EQ(store.GetSettingInt(wxS("S"), wxS("K"), 0), 22);
}

TEST_P(SettingsBothModes, AnIntegerSettingAtTheEndOfTheRangeReadsWhole)
{
    // a stored window position as another program left it
    ASSERT_TRUE(wxFileName::Mkdir(wxFileName(path).GetPath(), 0700, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(WriteFile(path, "[Settings]\nPosX=-2147483648\nPosY=2147483647\n"));
    EXPECT_EQ(store.GetSettingInt(wxS("Settings"), wxS("PosX"), 0), INT_MIN);
    EXPECT_EQ(store.GetSettingInt(wxS("Settings"), wxS("PosY"), 0), INT_MAX);
}

TEST_P(SettingsBothModes, APacedStoreSeesOutsideChangesInTheNextPass)
{
    store.NextPass();
    store.WriteSettingInt(wxS("S"), wxS("K"), 1);
    EXPECT_EQ(store.GetSettingInt(wxS("S"), wxS("K"), 0), 1);
    // another instance writes; within this pass the store does not look
    ASSERT_TRUE(WriteFile(path, "[S]\nK=22\nOther=5\n"));
    EXPECT_EQ(store.GetSettingInt(wxS("S"), wxS("K"), 0), 1);
    EXPECT_EQ(store.GetSettingInt(wxS("S"), wxS("Other"), 0), 0);
    store.NextPass();
    EXPECT_EQ(store.GetSettingInt(wxS("S"), wxS("K"), 0), 22);
    EXPECT_EQ(store.GetSettingInt(wxS("S"), wxS("Other"), 0), 5);

    // a write in the same pass merges with what the other instance wrote, and reads back at once
    ASSERT_TRUE(WriteFile(path, "[S]\nK=22\nOther=6\n"));
    EXPECT_TRUE(store.WriteSettingInt(wxS("S"), wxS("J"), 3));
    EXPECT_EQ(ReadFile(path), "[S]\nK=22\nOther=6\nJ=3\n");
    EXPECT_EQ(store.GetSettingInt(wxS("S"), wxS("J"), 0), 3);
    EXPECT_EQ(store.GetSettingInt(wxS("S"), wxS("Other"), 0), 6);

    // the file removed: the next pass reads no settings
    ASSERT_TRUE(wxRemoveFile(path));
    EXPECT_EQ(store.GetSettingInt(wxS("S"), wxS("K"), 0), 22);
    store.NextPass();
    EXPECT_EQ(store.GetSettingInt(wxS("S"), wxS("K"), 0), 0);
}

TEST_P(SettingsBothModes, LookupsReadTheFirstSectionAndKeyOfAName)
{
    // a file edited by hand: a section twice, a key twice, comments and blanks around names
    ASSERT_TRUE(wxFileName::Mkdir(wxFileName(path).GetPath(), 0700, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(WriteFile(path, "K=top\n"
                                "[ S ]\n"
                                ";K=comment\n"
                                " k = first \n"
                                "K=second\n"
                                "novalue\n"
                                "[Other]\n"
                                "K=other\n"
                                "[s]\n"
                                "K=again\n"
                                "L=later\n"));
    EXPECT_EQ(store.GetSettingString(wxS("S"), wxS("K"), wxS("dflt")), wxS("first"));
    EXPECT_EQ(store.GetSettingString(wxS("s"), wxS("L"), wxS("dflt")), wxS("dflt"));
    EXPECT_EQ(store.GetSettingString(wxS("S"), wxS("novalue"), wxS("dflt")), wxS("dflt"));
    EXPECT_EQ(store.GetSettingString(wxS("OTHER"), wxS("k"), wxS("dflt")), wxS("other"));
    // a write goes to the first of the names too, and reads back
    EXPECT_TRUE(store.WriteSettingString(wxS("S"), wxS("K"), wxS("new")));
    EXPECT_EQ(store.GetSettingString(wxS("S"), wxS("K"), wxS("dflt")), wxS("new"));
    EXPECT_EQ(ReadFile(path), "K=top\n[ S ]\n;K=comment\nk=new\nK=second\nnovalue\n[Other]\nK=other\n"
                              "[s]\nK=again\nL=later\n");
}

TEST_P(SettingsBothModes, AHeldStoreLooksAtTheDiskOnceButSeesItsOwnWrites)
{
    store.WriteSettingInt(wxS("S"), wxS("K"), 1);
    store.Hold();
    store.Hold();
    EXPECT_EQ(store.GetSettingInt(wxS("S"), wxS("K"), 0), 1);
    ASSERT_TRUE(WriteFile(path, "[S]\nK=22\n"));
    EXPECT_EQ(store.GetSettingInt(wxS("S"), wxS("K"), 0), 1);
    // the program's own write reads the file again, the outside change with it
    store.WriteSettingInt(wxS("S"), wxS("J"), 5);
    EXPECT_EQ(store.GetSettingInt(wxS("S"), wxS("J"), 0), 5);
    EXPECT_EQ(store.GetSettingInt(wxS("S"), wxS("K"), 0), 22);
    ASSERT_TRUE(WriteFile(path, "[S]\nK=33\n"));
    store.Release();
    EXPECT_EQ(store.GetSettingInt(wxS("S"), wxS("K"), 0), 22);
    store.Release();
    EXPECT_EQ(store.GetSettingInt(wxS("S"), wxS("K"), 0), 33);
}

TEST_P(SettingsBothModes, LineBreaksCannotAddKeysOrSections)
{
    // a value (a country name from a document, a path holding a line break) goes on its key's
    // line whatever it holds, and reads back as it was
    struct Case
    {
        const char* value;
        const char* stored; // the key's line in the file
    };
    const Case cases[] = {
        {"Peru\n[Language]\nLanguage=Evil", "K=\\~Peru\\n[Language]\\nLanguage=Evil"},
        {"a\rb", "K=\\~a\\rb"},
        {"line 1\r\nline 2\r\n", "K=\\~line 1\\r\\nline 2\\r\\n"},
        {"\n", "K=\\~\\n"},
        {"C:\\new\\table\nx", "K=\\~C:\\\\new\\\\table\\nx"},
        // the escape character alone is stored as it is, so older versions read it too
        {"C:\\new\\table", "K=C:\\new\\table"},
        {"ends in \\", "K=ends in \\"},
        {"\\\\server\\share", "K=\\\\server\\share"},
        {"a\\~b", "K=a\\~b"},
        // a value that begins with the marker is escaped, so it is not taken for one
        {"\\~", "K=\\~\\\\~"},
        {"\\~x\\n", "K=\\~\\\\~x\\\\n"},
        {"\\~\\~", "K=\\~\\\\~\\\\~"},
        // blanks at the ends still survive by quotes
        {" x\n ", "K=\"\\~ x\\n \""},
    };
    for (const Case& c : cases) {
        const wxString value = wxString::FromUTF8(c.value);
        SCOPED_TRACE(c.value);
        ASSERT_TRUE(store.WriteSettingString(wxS("Last"), wxS("K"), value));
        EXPECT_EQ(ReadFile(path), "[Last]\n" + std::string(c.stored) + "\n");
        EXPECT_EQ(store.GetSettingString(wxS("Last"), wxS("K"), wxS("dflt")), value);
        EXPECT_EQ(store.GetSettingString(wxS("Language"), wxS("Language"), wxS("none")), wxS("none"));
        // a fresh store reads the file the same
        CSettingsStore other;
        other.Configure(GetParam().portable, GetParam().portable ? path : wxString());
        EXPECT_EQ(other.GetSettingString(wxS("Last"), wxS("K"), wxS("dflt")), value);
    }
}

TEST_P(SettingsBothModes, OlderFilesReadAsBefore)
{
    // texts written before line breaks were escaped, and by hand: backslashes and what looks like
    // an escape are plain text unless the value begins with the marker
    ASSERT_TRUE(wxFileName::Mkdir(wxFileName(path).GetPath(), 0700, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(WriteFile(path, "[Old]\r\n"
                                "Path=C:\\new\\table\r\n"
                                "Unc=\\\\server\\r\\n\r\n"
                                "Quoted=\"C:\\temp\\ \"\r\n"
                                "Tilde=~\\n\r\n"
                                "Mid=a \\~b\r\n"
                                "Trail=x\\\r\n"));
    const std::pair<const char*, const char*> cases[] = {
        {"Path", "C:\\new\\table"}, {"Unc", "\\\\server\\r\\n"}, {"Quoted", "C:\\temp\\ "},
        {"Tilde", "~\\n"},            {"Mid", "a \\~b"},                {"Trail", "x\\"},
    };
    for (const auto& [key, value] : cases)
        EXPECT_EQ(store.GetSettingString(wxS("Old"), wxString::FromUTF8(key), wxS("dflt")), wxString::FromUTF8(value))
            << key;
    // an unknown escape or a lone backslash after the marker stays as it is
    ASSERT_TRUE(WriteFile(path, "[New]\nK=\\~a\\tb\\\n"));
    EXPECT_EQ(store.GetSettingString(wxS("New"), wxS("K"), wxS("dflt")), wxS("a\\tb\\"));
}

TEST_P(SettingsBothModes, NamesThatWouldBreakTheirLineAreNotWritten)
{
    const std::pair<const char*, const char*> cases[] = {
        {"S\nX", "K"}, {"S]x", "K"}, {"", "K"}, {"S", "K\n[Language]"}, {"S", "K=V"},
        {"S", "[K]"}, {"S", ";K"}, {"S", ""}, {"S\r", "K"},
    };
    for (const auto& [section, key] : cases) {
        SCOPED_TRACE(std::string(section) + " / " + key);
        EXPECT_FALSE(store.WriteSettingString(wxString::FromUTF8(section), wxString::FromUTF8(key), wxS("v")));
        EXPECT_FALSE(store.WriteSettingInt(wxString::FromUTF8(section), wxString::FromUTF8(key), 1));
    }
    EXPECT_FALSE(wxFileName::FileExists(path));
}

// What cannot be a settings file is read as a damaged one: the defaults, at once. A file of more
// than a few megabytes is such a file (the program's own holds some kilobytes), as a named pipe
// and a folder are: it is not read into memory. One at the limit is read.
TEST_P(SettingsBothModes, WhatCannotBeASettingsFileGivesTheDefaults)
{
    ASSERT_TRUE(wxFileName::Mkdir(wxFileName(path).GetPath(), 0700, wxPATH_MKDIR_FULL));
    const std::string start = "[S]\nK=7\n";
    struct Case
    {
        const char* name;
        std::function<bool()> make;
        int value;
    };
    const Case cases[] = {
        {"a named pipe", [&] { return ::mkfifo(path.fn_str(), 0600) == 0; }, -1},
        {"a folder", [&] { return wxMkdir(path); }, -1},
        {"one byte past the limit", [&] { return WriteSparseFile(path, start, CSettingsStore::kMaxFileBytes + 1); }, -1},
        {"at the limit", [&] { return WriteSparseFile(path, start, CSettingsStore::kMaxFileBytes); }, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        std::filesystem::remove_all(path.fn_str().data(), ignored);
        ASSERT_TRUE(c.make());
        store.Configure(GetParam().portable, GetParam().portable ? path : wxString());
        EXPECT_EQ(store.GetSettingInt(wxS("S"), wxS("K"), -1), c.value);
        EXPECT_EQ(store.GetSettingKeys(wxS("S")).size(), c.value == -1 ? 0u : 1u);
    }
}

// A settings file that was not read is never written over: its keys are the user's. The run
// keeps its own settings in memory, and the file stays as it was.
TEST_P(SettingsBothModes, ASettingsFileNotReadIsNeverWrittenOver)
{
    ASSERT_TRUE(wxFileName::Mkdir(wxFileName(path).GetPath(), 0700, wxPATH_MKDIR_FULL));
    const std::string start = "[S]\nK=7\n";
    const auto readStart = [&] {
        std::string bytes;
        vr::ReadFileStart(path, start.size(), bytes);
        return bytes;
    };
    struct stat made {};
    const struct
    {
        const char* name;
        std::function<bool()> make;
        std::function<bool(const struct stat&)> same;
    } cases[] = {
        {"one byte past the limit", [&] { return WriteSparseFile(path, start, CSettingsStore::kMaxFileBytes + 1); },
         [&](const struct stat& now) {
             return S_ISREG(now.st_mode) && uint64_t(now.st_size) == CSettingsStore::kMaxFileBytes + 1 &&
                    now.st_ino == made.st_ino && readStart() == start;
         }},
        {"a folder", [&] { return wxMkdir(path); }, [&](const struct stat& now) { return S_ISDIR(now.st_mode) && now.st_ino == made.st_ino; }},
        {"a named pipe", [&] { return ::mkfifo(path.fn_str(), 0600) == 0; },
         [&](const struct stat& now) { return S_ISFIFO(now.st_mode) && now.st_ino == made.st_ino; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        std::filesystem::remove_all(path.fn_str().data(), ignored);
        ASSERT_TRUE(c.make());
        ASSERT_EQ(::stat(path.fn_str(), &made), 0);
        store.Configure(GetParam().portable, GetParam().portable ? path : wxString());
        EXPECT_EQ(store.GetSettingInt(wxS("S"), wxS("K"), -1), -1);
        // as at quit: the window's place, the language
        EXPECT_FALSE(store.WriteSettingInt(wxS("Window"), wxS("Left"), 40));
        EXPECT_FALSE(store.WriteSettingString(wxS("Language"), wxS("Language"), wxS("German")));
        store.NextPass();
        EXPECT_EQ(store.GetSettingInt(wxS("Window"), wxS("Left"), -1), 40);
        EXPECT_EQ(store.GetSettingString(wxS("Language"), wxS("Language"), wxString()), wxS("German"));
        struct stat now {};
        ASSERT_EQ(::stat(path.fn_str(), &now), 0);
        EXPECT_TRUE(c.same(now));
        // the next start finds the file as the user left it
        CSettingsStore next;
        next.Configure(GetParam().portable, GetParam().portable ? path : wxString());
        EXPECT_EQ(next.GetSettingInt(wxS("Window"), wxS("Left"), -1), -1);
    }
}

namespace {

// A settings file of exactly `size` bytes: `head` (the user's keys), then comment lines.
std::string SettingsFileOfSize(const std::string& head, uint64_t size)
{
    std::string bytes = head;
    while (bytes.size() < size) {
        const size_t line = static_cast<size_t>(std::min<uint64_t>(size - bytes.size(), 64));
        if (line > 1)
            bytes += ';' + std::string(line - 2, 'x');
        bytes += '\n';
    }
    return bytes;
}

} // namespace

// What the program writes it reads again at the next start: a write that would take the file
// past the limit it is read up to is not made, and the file stays as the user left it (the run
// keeps its settings in memory); one that keeps the file at the limit is made. Written as UTF-8,
// a German text is longer than it reads, and one read as Windows-1252 grows by each accented
// letter without any new key.
TEST_P(SettingsBothModes, AWriteNeverTakesTheFilePastTheLimitItIsReadUpTo)
{
    ASSERT_TRUE(wxFileName::Mkdir(wxFileName(path).GetPath(), 0700, wxPATH_MKDIR_FULL));
    const uint64_t limit = CSettingsStore::kMaxFileBytes;
    const struct
    {
        const char* name;
        std::string file;
        wxString section, key, value;
        bool written;
        // what the next start reads for the key
        wxString next;
    } cases[] = {
        {"four bytes under the limit, a new key", SettingsFileOfSize("[S]\nK=7\n", limit - 4), wxS("Window"),
         wxS("Left"), wxS("40"), false, wxS("none")},
        {"at the limit, a German value of as many letters", SettingsFileOfSize("[S]\nK=7\nMenu=Menu\n", limit),
         wxS("S"), wxS("Menu"), U8("Men\xC3\xBC"), false, wxS("Menu")},
        {"at the limit in Windows-1252 with German text, written back at quit",
         SettingsFileOfSize("[S]\nK=7\nTitle=L\xE4nge\n[Window]\nLeft=40\n", limit), wxS("Window"), wxS("Left"),
         wxS("41"), false, wxS("40")},
        {"at the limit, a value of the same length", SettingsFileOfSize("[S]\nK=7\n[Window]\nLeft=40\n", limit),
         wxS("Window"), wxS("Left"), wxS("41"), true, wxS("41")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteFile(path, c.file));
        store.Configure(GetParam().portable, GetParam().portable ? path : wxString());
        EXPECT_EQ(store.GetSettingInt(wxS("S"), wxS("K"), -1), 7);
        // as `tamtool setting set Window Left 40` does
        EXPECT_EQ(store.WriteSettingString(c.section, c.key, c.value), c.written);
        store.NextPass();
        EXPECT_EQ(store.GetSettingString(c.section, c.key, wxS("none")), c.value);
        const std::string now = ReadFile(path);
        EXPECT_LE(now.size(), limit);
        if (!c.written) {
            EXPECT_TRUE(now == c.file) << "the file was written over";
        }
        // the next start reads the user's keys and what was written
        CSettingsStore next;
        next.Configure(GetParam().portable, GetParam().portable ? path : wxString());
        EXPECT_EQ(next.GetSettingInt(wxS("S"), wxS("K"), -1), 7);
        EXPECT_EQ(next.GetSettingString(c.section, c.key, wxS("none")), c.next);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, SettingsBothModes,
                         ::testing::Values(Mode{true, "portable"}, Mode{false, "user"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Settings, PortableTextsReadBackCutTo4999Characters)
{
    TempDir dir;
    CSettingsStore portable;
    portable.Configure(true, dir.File(wxS("settings.ini")));
    const wxString longText(wxUniChar('x'), 6000);
    portable.WriteSettingString(wxS("S"), wxS("K"), longText);
    EXPECT_EQ(portable.GetSettingString(wxS("S"), wxS("K"), wxString()).length(), 4999u);

    CSettingsStore user;
    wxSetEnv(wxS("XDG_CONFIG_HOME"), dir.Path() + wxS("config"));
    user.Configure(false, wxString());
    user.WriteSettingString(wxS("S"), wxS("K"), longText);
    EXPECT_EQ(user.GetSettingString(wxS("S"), wxS("K"), wxString()), longText);
}

TEST(Settings, UserFileFollowsXdgConfigHome)
{
    TempDir dir;
    wxSetEnv(wxS("XDG_CONFIG_HOME"), dir.Path() + wxS("cfg"));
    EXPECT_EQ(CSettingsStore::UserSettingsPath(), dir.Path() + wxS("cfg/vandrel/settings.ini"));
    wxSetEnv(wxS("XDG_CONFIG_HOME"), wxString());
    wxSetEnv(wxS("HOME"), dir.Path() + wxS("home"));
    EXPECT_EQ(CSettingsStore::UserSettingsPath(), dir.Path() + wxS("home/.config/vandrel/settings.ini"));
}

TEST(Settings, ConcurrentWritersLoseNothing)
{
    TempDir dir;
    CSettingsStore store;
    store.Configure(true, dir.File(wxS("settings.ini")));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&store, t] {
            for (int i = 0; i < 25; ++i)
                store.WriteSettingInt(wxString::Format(wxS("T%d"), t), wxString::Format(wxS("K%d"), i), i);
        });
    for (auto& th : threads)
        th.join();
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 25; ++i)
            EXPECT_EQ(store.GetSettingInt(wxString::Format(wxS("T%d"), t), wxString::Format(wxS("K%d"), i), -1), i);
}
