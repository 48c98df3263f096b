#pragma once
// The fixture of the tests that run the whole program.
#include "tests/common/TestUtil.h"
#include "tests/gui/GuiTest.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace vr {
class CCoin;
class CContainer;
class CTamDoc;
}

namespace vrtest {

// A test of the whole program in a folder of its own, which is its program folder too. A fixture
// sets that folder up, then starts the program; TearDown closes it with its changes discarded.
class ProgramTest : public ::testing::Test
{
protected:
    // Starts the program portable with `more` on its command line and waits for the main window,
    // at `rect` when that is not empty; fatal failures when either does not come up.
    void StartProgram(const std::vector<wxString>& more = {}, const wxRect& rect = wxRect());
    void TearDown() override;
    // Saves the collection as filled in (its lists rebuilt) to `name` in the test's folder and
    // opens that file again, as the windows show a collection read from a file.
    void SaveAndReopen(const wxString& name);
    // The command by its program id, sent through the frame as its menu item sends it.
    void Command(int programId);
    bool IsEnabled(int programId);
    // Collectibles of these titles in the collection itself, announced, and the collection node
    // shown.
    void AddCollectibles(std::initializer_list<const wxChar*> titles);

    TempDir dir;
    vr::CTamMainFrame* frame = nullptr;
    vr::CTamDoc* doc = nullptr;
};

// Coins "Coin 1" to "Coin <count>", of the indexes 1 on and the years 1991 on, added to the
// container (nothing announced); the coins in order.
std::vector<vr::CCoin*> AddNumberedCoins(vr::CContainer& container, int count);

} // namespace vrtest
