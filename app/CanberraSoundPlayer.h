#pragma once
// The event-sound player of the desktop: libcanberra plays the wave file through the sound
// server or the sound card. Without a sound device it reports each sound as not played.
#include "base/EventSounds.h"

struct ca_context;

namespace vr {

class CCanberraSoundPlayer : public IEventSoundPlayer
{
public:
    CCanberraSoundPlayer();
    ~CCanberraSoundPlayer() override;
    CCanberraSoundPlayer(const CCanberraSoundPlayer&) = delete;
    CCanberraSoundPlayer& operator=(const CCanberraSoundPlayer&) = delete;

    bool Play(const wxString& path) override;
    bool IsPlaying() override;

private:
    bool Open();

    ca_context* m_context = nullptr;
    bool m_openFailed = false;
};

} // namespace vr
