/*
 * Checks which sound file an event plays, when it stays silent and how long the program waits for
 * its exit sound. An event's name leads to a setting or a default sound name, that name to a file
 * in the "Sounds" folder, and the file's path to the player. The fixture supplies a temporary
 * folder, a settings file and a recording player, so tests can read back the paths handed over
 * without making a sound. These three are set globally and have to be withdrawn after each test.
 */
#include "base/EventSounds.h"
#include "base/ProgramDir.h"
#include "base/SettingsStore.h"
#include "tests/common/DesktopFakes.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

using namespace vr;
using namespace vrtest;

namespace {

// A program folder of its own with a "Sounds" folder and a settings file.
class EventSounds : public ::testing::Test
{
protected:
    // The settings go to a file in the temporary folder, so Set() and the tests' own writes start
    // from an empty store and leave other settings alone.
    void SetUp() override
    {
        SetProgramDirOverride(dir.Path());
        CSettingsStore::Get().Configure(true, dir.File(wxS("settings.ini")));
        wxFileName::Mkdir(Sounds(), 0700);
        SetEventSoundPlayer(&player);
    }
    // The player is a member of the fixture, so the global pointer to it must be reset before the
    // fixture is destroyed.
    void TearDown() override
    {
        SetEventSoundPlayer(nullptr);
        SetProgramDirOverride(wxString());
        CSettingsStore::Get().Configure(false, wxString());
    }
    wxString Sounds() const { return dir.Path() + wxS("Sounds/"); }
    // Four bytes are enough content, because files are found by name and the recording player gets
    // only the path.
    void AddFile(const wxString& name) { ASSERT_TRUE(WriteFile(Sounds() + name, "RIFF")); }
    static void Set(const wxString& key, const wxString& value) { WriteSettingString(wxS("Sounds"), key, value); }

    TempDir dir;
    RecordingSoundPlayer player;
};

} // namespace

TEST(EventSoundDefaults, EveryEventAndNoOther)
{
    // "ItemClose" is a known event whose default is silence. It has an empty string, which differs
    // from the null pointer an unknown event gives.
    const std::pair<const char*, const char*> cases[] = {
        {"DocLoad", "doc loaded"},   {"DocSave", "doc saved"},      {"ChangeView", "change view"},
        {"SaveView", "exported imported"}, {"Export", "exported imported"}, {"ItemOpen", "item open"},
        {"ItemClose", ""},           {"Exit", "exit"},
    };
    for (const auto& [event, sound] : cases) {
        // Checked before the next line builds a wxString from the pointer, which must not be null.
        ASSERT_TRUE(GetDefaultEventSound(wxString::FromAscii(event))) << event;
        EXPECT_EQ(wxString(GetDefaultEventSound(wxString::FromAscii(event))), wxString::FromAscii(sound)) << event;
    }
    EXPECT_EQ(GetDefaultEventSound(wxS("Import")), nullptr);
    // Event names are matched exactly: "Exit" has a default, "exit" has none.
    EXPECT_EQ(GetDefaultEventSound(wxS("exit")), nullptr);
}

TEST(EventSoundDefaults, ShippedFolderHoldsEveryDefaultSound)
{
    const std::vector<CSoundFile> files = ListSoundFiles(BinDir() + wxS("/Sounds/"));
    for (const wxChar* event : kEventSoundKeys) {
        const wxString sound = GetDefaultEventSound(event);
        if (!sound.empty()) {
            EXPECT_TRUE(FindSoundFile(files, sound)) << sound;
        }
    }
}

TEST_F(EventSounds, ListsWaveFilesByNameWithoutExtension)
{
    // Four of the nine names are listed. Besides "notes.txt", ".wav" has no name before the
    // extension, "wav" has no extension, "zz.wave" has a different one, and "b.wav" yields to
    // "B.wav".
    for (const char* name : {"doc loaded.wav", "Exit.WAV", "intro.long.wav", "notes.txt", "b.wav", "B.wav", ".wav",
                             "wav", "zz.wave"})
        AddFile(wxString::FromAscii(name));
    wxFileName::Mkdir(Sounds() + wxS("folder.wav"), 0700);

    const std::vector<CSoundFile> files = ListSoundFiles(Sounds());
    std::vector<wxString> names, paths;
    for (const CSoundFile& f : files) {
        names.push_back(f.name);
        paths.push_back(f.path);
    }
    // Sorted ignoring case; of "B.wav" and "b.wav" the first by file name stays.
    EXPECT_EQ(names, (std::vector<wxString>{wxS("B"), wxS("Doc loaded"), wxS("Exit"), wxS("Intro.long")}));
    // The name gets a capital first letter while the path keeps the file's spelling, so "doc
    // loaded.wav" is listed as "Doc loaded". Only the last extension is taken off, which leaves
    // "Intro.long".
    EXPECT_EQ(paths, (std::vector<wxString>{Sounds() + wxS("B.wav"), Sounds() + wxS("doc loaded.wav"),
                                            Sounds() + wxS("Exit.WAV"), Sounds() + wxS("intro.long.wav")}));
    EXPECT_TRUE(ListSoundFiles(dir.Path() + wxS("missing/")).empty());
}

TEST_F(EventSounds, FindsTheFileWhateverTheCaseAndDots)
{
    AddFile(wxS("Doc Loaded.wav"));
    AddFile(wxS("intro.long.wav"));
    AddFile(wxS("EXIT.wav"));

    // A setting is compared with the listed names, ignoring case. "intro" fails because the listed
    // name is "Intro.long", "intro.long.wav" because listed names have no extension, and
    // "../Sounds/exit" because it is not used as a path. An event without a default still plays
    // once it has a setting.
    const struct
    {
        const char* event;
        const char* setting;   // null: the default
        const char* file;      // null: nothing plays
    } cases[] = {
        {"DocLoad", nullptr, "Doc Loaded.wav"},
        {"DocLoad", "DOC LOADED", "Doc Loaded.wav"},
        {"Exit", nullptr, "EXIT.wav"},
        {"ChangeView", "Intro.long", "intro.long.wav"},
        {"ChangeView", "intro.LONG", "intro.long.wav"},
        {"ChangeView", "intro", nullptr},
        {"ChangeView", "intro.long.wav", nullptr},
        {"ChangeView", "../Sounds/exit", nullptr},
        {"DocSave", nullptr, nullptr},   // "doc saved" is not in the folder
        {"ItemClose", nullptr, nullptr},
        {"ItemClose", "exit", "EXIT.wav"},
        {"Unknown", nullptr, nullptr},
        {"Unknown", "exit", "EXIT.wav"},
    };
    for (const auto& c : cases) {
        const wxString event = wxString::FromAscii(c.event);
        if (c.setting)
            Set(event, wxString::FromAscii(c.setting));
        player.played.clear();
        EXPECT_EQ(PlayEventSound(event), c.file != nullptr) << c.event << " " << (c.setting ? c.setting : "");
        if (c.file) {
            EXPECT_EQ(player.played, std::vector<wxString>{Sounds() + wxString::FromAscii(c.file)}) << c.event;
        } else {
            EXPECT_TRUE(player.played.empty()) << c.event;
        }
        // Puts the default back, since later rows share the settings file and a row without a
        // setting relies on the default. An event without a default gets an empty text, as no
        // wxString may be built from its null pointer.
        if (c.setting)
            Set(event, GetDefaultEventSound(event) ? wxString(GetDefaultEventSound(event)) : wxString());
    }
}

TEST_F(EventSounds, MasterSwitchAndPlayerDecideWhetherASoundPlayed)
{
    AddFile(wxS("exit.wav"));
    EXPECT_TRUE(PlayEventSound(wxS("Exit")));

    // Off: nothing is handed to the player; the page's play button plays all the same.
    WriteSettingInt(wxS("Sounds"), wxS("Use"), 0);
    // The first play left its path in the list, which would fail the check that nothing was handed
    // over.
    player.played.clear();
    EXPECT_FALSE(PlayEventSound(wxS("Exit")));
    EXPECT_TRUE(player.played.empty());
    EXPECT_TRUE(PlaySoundByName(wxS("Exit")));
    EXPECT_FALSE(PlaySoundByName(wxString()));
    WriteSettingInt(wxS("Sounds"), wxS("Use"), 1);

    // A player that cannot play (no sound device) reports the sound as not played.
    player.canPlay = false;
    EXPECT_FALSE(PlayEventSound(wxS("Exit")));
    player.canPlay = true;

    // No player at all.
    SetEventSoundPlayer(nullptr);
    EXPECT_FALSE(PlayEventSound(wxS("Exit")));
    SetEventSoundPlayer(&player);

    // A removed file silences its event.
    ASSERT_TRUE(wxRemoveFile(Sounds() + wxS("exit.wav")));
    // The switch is on and the player can play again, so the failure comes from the search: files
    // found by earlier calls are not remembered.
    EXPECT_FALSE(PlayEventSound(wxS("Exit")));
}

TEST_F(EventSounds, ExitWaitsWhileTheSoundPlaysAndOnlyThen)
{
    int slept = 0;
    // Adds up the requested time instead of sleeping, so the test takes no real time and can check
    // the exact wait.
    auto sleep = [&slept](int ms) { slept += ms; };

    // No exit sound in the folder: no wait and no question to the player.
    EXPECT_FALSE(PlayExitSound(kExitSoundWaitMs, sleep));
    EXPECT_EQ(slept, 0);
    EXPECT_EQ(player.polls, 0);

    AddFile(wxS("exit.wav"));
    // The sound could not play: no wait either.
    player.canPlay = false;
    EXPECT_FALSE(PlayExitSound(kExitSoundWaitMs, sleep));
    EXPECT_EQ(slept, 0);
    EXPECT_EQ(player.polls, 0);
    player.canPlay = true;

    // It plays for three polls: three waits, then done.
    player.playingPolls = 3;
    EXPECT_TRUE(PlayExitSound(kExitSoundWaitMs, sleep));
    // Three polls find the sound playing and are each followed by a wait of 20 ms, 60 in all; the
    // fourth finds it finished.
    EXPECT_EQ(player.polls, 4);
    EXPECT_EQ(slept, 60);

    // It never ends: the wait stops at its limit.
    player.polls = 0;
    player.playingPolls = -1;
    // The counter still holds the 60 ms from above, which would be added to the limit.
    slept = 0;
    // Reaching the limit is no failure: the sound did start, so the result is still true.
    EXPECT_TRUE(PlayExitSound(kExitSoundWaitMs, sleep));
    EXPECT_EQ(slept, kExitSoundWaitMs);
}
