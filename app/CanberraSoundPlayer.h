#pragma once
// The event-sound player of the desktop: libcanberra plays the wave file through the sound
// server or the sound card. Opening the sound device (loading libcanberra and its back end,
// reading the sound configuration, reaching the sound server) takes tens of milliseconds, so a
// thread of the player's own does it and starts each sound; the caller never waits for it.
// Without a sound device the first sound is lost and every later one reports not played.
#include "base/EventSounds.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

struct ca_context;

namespace vr {

struct CanberraCalls;

class CCanberraSoundPlayer : public IEventSoundPlayer
{
public:
    CCanberraSoundPlayer();
    ~CCanberraSoundPlayer() override;
    CCanberraSoundPlayer(const CCanberraSoundPlayer&) = delete;
    CCanberraSoundPlayer& operator=(const CCanberraSoundPlayer&) = delete;

    // Hands the file to the sound thread; false once the device is known not to open.
    bool Play(const wxString& path) override;
    // True from Play until the sound has ended or could not start.
    bool IsPlaying() override;

private:
    void Run();
    bool Open();            // on the sound thread
    bool Start(const std::string& path);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<std::string> m_next; // the file waiting for the thread
    bool m_starting = false;           // a file taken by the thread and not yet started
    bool m_stop = false;
    bool m_openFailed = false;
    std::thread m_thread;

    // the sound thread's own, published under m_mutex once open
    const CanberraCalls* m_calls = nullptr;
    ca_context* m_context = nullptr;
};

} // namespace vr
