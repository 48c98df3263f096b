// The desktop's sound player hands each sound to a thread of its own.
#include "app/CanberraSoundPlayer.h"
#include "base/EventSounds.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace vr;

namespace {

wxString ExitSound() { return GetSoundFolder() + wxS("exit.wav"); }

// Whatever the machine's sound device, a sound that was handed over ends (played, or not
// startable) and the player stops at once when destroyed.
TEST(CanberraSoundPlayerTest, ASoundHandedOverEndsAndThePlayerStopsWhenDestroyed)
{
    {
        CCanberraSoundPlayer player;
        EXPECT_FALSE(player.IsPlaying());
        EXPECT_TRUE(player.Play(ExitSound()));
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (player.IsPlaying() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_FALSE(player.IsPlaying());
    }
    // destroyed while its thread may still be opening the device
    for (int i = 0; i < 5; ++i) {
        CCanberraSoundPlayer player;
        player.Play(ExitSound());
        player.Play(ExitSound());
    }
}

} // namespace
