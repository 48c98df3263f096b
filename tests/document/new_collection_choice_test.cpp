/*
 * Checks how a new document is started: by asking, by creating a collection of a given kind, or by
 * reopening the last file. The first test passes all inputs to DecideNewDocument directly and
 * needs no stored settings. The others use a fixture that points the settings store at a temporary
 * ini file, then check the default kind and the shorter overload, which takes its inputs from that
 * store and from the startingUp flag in AppContext.
 */
#include "document/NewCollectionChoice.h"
#include "base/AppContext.h"
#include "base/ProgramDir.h"
#include "base/SettingsStore.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>

using namespace vr;
using namespace vrtest;

using Action = CNewDocumentDecision::Action;

TEST(NewDocumentDecision, StartupSettingsChooseKindOrLastFile)
{
    const wxString last = wxS("/home/me/coins.tam");
    const struct
    {
        // The first five fields are inputs, the last two the expected result. For example, {true,
        // 1, 9, 4, true} reopens the last file with kind 4, the current one, while the same row
        // without a recent file creates a collection of the current kind. Choices 10 and -1 also
        // keep the current kind, and noDialog 7 acts like 1.
        bool startingUp;
        int noDialog;
        int choice;
        uint8_t current;
        bool hasRecent;
        Action action;
        uint8_t kind;
    } cases[] = {
        // After start-up the dialog always asks.
        {false, 1, 0, 3, true, Action::Ask, 0},
        {false, 0, 9, 3, true, Action::Ask, 0},
        // Start-up without the dialog: the stored number is the kind itself ("coins" is 0).
        {true, 1, 0, 5, true, Action::Create, 0},
        {true, 1, 1, 0, true, Action::Create, 1},
        {true, 1, 2, 0, true, Action::Create, 2},
        {true, 1, 3, 0, true, Action::Create, 3},
        {true, 1, 4, 0, true, Action::Create, 4},
        {true, 1, 5, 0, true, Action::Create, 5},
        {true, 1, 6, 0, true, Action::Create, 6},
        {true, 1, 7, 0, true, Action::Create, 7},
        {true, 1, 8, 0, true, Action::Create, 8},
        {true, 1, 9, 4, true, Action::ReopenLast, 4},
        // No recent file: the kind as it was, still without asking.
        {true, 1, 9, 0, false, Action::Create, 0},
        {true, 1, 9, 6, false, Action::Create, 6},
        {true, 1, 10, 6, true, Action::Create, 6},
        {true, 1, -1, 2, true, Action::Create, 2},
        {true, 7, 3, 0, true, Action::Create, 3},
        // The dialog asked for at start-up.
        {true, 0, 3, 0, true, Action::Ask, 0},
    };
    for (const auto& c : cases) {
        const CNewDocumentDecision d =
            DecideNewDocument(c.startingUp, c.noDialog, c.choice, c.current, c.hasRecent ? last : wxString());
        EXPECT_EQ(d.action, c.action) << c.startingUp << " " << c.noDialog << " " << c.choice;
        // The kind is not compared for Ask; the 0 in those rows is only a filler.
        if (d.action != Action::Ask)
            EXPECT_EQ(d.kind, c.kind) << c.choice;
        // The path is filled only for ReopenLast, even when a recent file was passed in.
        EXPECT_EQ(d.path, d.action == Action::ReopenLast ? last : wxString()) << c.choice;
    }
}

namespace {

class NewCollectionSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetProgramDirOverride(dir.Path());
        CSettingsStore::Get().Configure(true, dir.File(wxS("settings.ini")));
    }
    void TearDown() override
    {
        // startingUp and the store are global to the process, so they are put back for the tests
        // that follow. The dir member is destroyed only after this has run.
        AppContext().startingUp = false;
        SetProgramDirOverride(wxString());
        CSettingsStore::Get().Configure(false, wxString());
    }
    TempDir dir;
};

} // namespace

TEST_F(NewCollectionSettings, DefaultKindOutsideTheKindsIsCoins)
{
    EXPECT_EQ(GetDefaultNewCollectionKind(), 0);
    // Pairs of stored number and expected kind. 8 is the highest one kept; 9 falls back to 0 here,
    // although as a start-up choice it means the last file.
    const std::pair<int, int> cases[] = {{5, 5}, {8, 8}, {9, 0}, {200, 0}, {-1, 0}};
    for (const auto& [stored, kind] : cases) {
        WriteSettingInt(wxS("Settings"), wxS("DefaultTypeForNewCollection"), stored);
        EXPECT_EQ(GetDefaultNewCollectionKind(), kind) << stored;
    }
    RememberNewCollectionKind(6);
    EXPECT_EQ(GetSettingInt(wxS("Settings"), wxS("DefaultTypeForNewCollection"), -1), 6);
}

TEST_F(NewCollectionSettings, DecisionReadsTheStartupSettings)
{
    // Nothing stored: at start-up a coin collection without asking.
    AppContext().startingUp = true;
    // The current kind passed in is 4 but the result is 0, so an unset choice does not mean
    // keeping the current kind.
    EXPECT_EQ(DecideNewDocument(4, wxString()).action, Action::Create);
    EXPECT_EQ(DecideNewDocument(4, wxString()).kind, 0);

    WriteSettingInt(wxS("Settings"), wxS("SNDASUID"), 3);
    EXPECT_EQ(DecideNewDocument(0, wxString()).kind, 3);
    WriteSettingInt(wxS("Settings"), wxS("SNDASUID"), 9);
    EXPECT_EQ(DecideNewDocument(0, wxS("/a.tam")).action, Action::ReopenLast);
    // SNDASUID still holds 9 from the step above, so the change from ReopenLast to Ask comes from
    // this setting alone.
    WriteSettingInt(wxS("Settings"), wxS("SNDASU"), 0);
    EXPECT_EQ(DecideNewDocument(0, wxS("/a.tam")).action, Action::Ask);

    WriteSettingInt(wxS("Settings"), wxS("SNDASU"), 1);
    // With both settings back at the values that gave ReopenLast, only the cleared flag can lead
    // to Ask.
    AppContext().startingUp = false;
    EXPECT_EQ(DecideNewDocument(0, wxS("/a.tam")).action, Action::Ask);
}
