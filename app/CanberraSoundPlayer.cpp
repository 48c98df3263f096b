#include "app/CanberraSoundPlayer.h"

#include "base/FileIO.h"

#include <canberra.h>

namespace vr {

namespace {
// Every event sound plays under one id, so a new one can stop the one playing.
constexpr uint32_t kSoundId = 1;
} // namespace

CCanberraSoundPlayer::CCanberraSoundPlayer() = default;

CCanberraSoundPlayer::~CCanberraSoundPlayer()
{
    if (m_context)
        ca_context_destroy(m_context);
}

bool CCanberraSoundPlayer::Open()
{
    // The device is opened on the first sound, and not tried again once it failed.
    if (m_context || m_openFailed)
        return m_context != nullptr;
    if (ca_context_create(&m_context) != CA_SUCCESS) {
        m_context = nullptr;
        m_openFailed = true;
        return false;
    }
    ca_context_change_props(m_context, CA_PROP_APPLICATION_NAME, "Vandrel", CA_PROP_APPLICATION_ID,
                            "vandrel", nullptr);
    if (ca_context_open(m_context) != CA_SUCCESS) {
        ca_context_destroy(m_context);
        m_context = nullptr;
        m_openFailed = true;
        return false;
    }
    return true;
}

bool CCanberraSoundPlayer::Play(const wxString& path)
{
    if (!Open())
        return false;
    ca_context_cancel(m_context, kSoundId);
    ca_proplist* props = nullptr;
    if (ca_proplist_create(&props) != CA_SUCCESS)
        return false;
    ca_proplist_sets(props, CA_PROP_MEDIA_FILENAME, NativePath(path).c_str());
    ca_proplist_sets(props, CA_PROP_MEDIA_ROLE, "event");
    const int result = ca_context_play_full(m_context, kSoundId, props, nullptr, nullptr);
    ca_proplist_destroy(props);
    return result == CA_SUCCESS;
}

bool CCanberraSoundPlayer::IsPlaying()
{
    int playing = 0;
    return m_context && ca_context_playing(m_context, kSoundId, &playing) == CA_SUCCESS && playing != 0;
}

} // namespace vr
