/*
 * Plays one event sound at a time on a thread of its own, calling libcanberra through functions
 * bound at run time. Play leaves a path in m_next and wakes Run, which takes it, opens the device
 * if needed and starts the sound. m_mutex guards what both sides share, while the slow work is
 * done with it released. The destructor stops and joins the thread, and the thread itself destroys
 * the context.
 */
#include "app/CanberraSoundPlayer.h"

#include "base/FileIO.h"
#include "base/SharedLibrary.h"

#include <canberra.h>

namespace vr {

// A library function used in this file must be on this list, because the calls go through the
// members of CanberraCalls.
#define VR_CANBERRA_CALLS(X)                                                                      \
    X(ca_context_create) X(ca_context_destroy) X(ca_context_change_props) X(ca_context_open)       \
    X(ca_context_cancel) X(ca_context_play_full) X(ca_context_playing) X(ca_proplist_create)       \
    X(ca_proplist_destroy) X(ca_proplist_sets)

struct CanberraCalls {
    VR_LIBRARY_CALLS(VR_CANBERRA_CALLS)
};

namespace {
// Every event sound plays under one id, so a new one can stop the one playing.
constexpr uint32_t kSoundId = 1;

const CanberraCalls* LoadCanberra()
{
    return BindLibraryCalls<CanberraCalls>("libcanberra.so.0");
}
} // namespace

CCanberraSoundPlayer::CCanberraSoundPlayer() = default;

CCanberraSoundPlayer::~CCanberraSoundPlayer()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the mutex so that the thread cannot miss it between testing its condition and
        // going to sleep. A path still waiting is dropped, as Run looks at m_stop first.
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

bool CCanberraSoundPlayer::Play(const wxString& path)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_openFailed)
            return false;
        // a sound not yet started gives way to the newer one
        m_next = NativePath(path);
        // The first sound starts the thread. It stays joinable until the destructor joins it, even
        // after Run has returned, so it is started just once.
        if (!m_thread.joinable())
            m_thread = std::thread(&CCanberraSoundPlayer::Run, this);
    }
    m_wake.notify_all();
    return true;
}

bool CCanberraSoundPlayer::IsPlaying()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // m_starting covers the gap between taking the path from m_next and handing it to the library.
    if (m_next || m_starting)
        return true;
    int playing = 0;
    // libcanberra guards its context itself
    return m_context && m_calls->ca_context_playing(m_context, kSoundId, &playing) == CA_SUCCESS && playing != 0;
}

void CCanberraSoundPlayer::Run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || m_next; });
        if (m_stop)
            break;
        const std::string path = std::move(*m_next);
        m_next.reset();
        m_starting = true;
        // Open locks m_mutex itself, so holding it here would deadlock; it would also make Play
        // wait for the device.
        lock.unlock();
        const bool opened = Open();
        if (opened)
            Start(path);
        lock.lock();
        m_starting = false;
        if (!opened) {
            // A failure to open is final: the thread ends and later calls of Play return false.
            m_openFailed = true;
            m_next.reset();
            break;
        }
    }
    if (m_context) {
        ca_context* context = m_context;
        // Cleared under the lock, before the context is destroyed, so that IsPlaying finds either
        // a live context or null.
        m_context = nullptr;
        lock.unlock();
        m_calls->ca_context_destroy(context);
    }
}

bool CCanberraSoundPlayer::Open()
{
    if (m_context)
        return true;
    const CanberraCalls* calls = LoadCanberra();
    if (!calls)
        return false;
    ca_context* context = nullptr;
    if (calls->ca_context_create(&context) != CA_SUCCESS)
        return false;
    calls->ca_context_change_props(context, CA_PROP_APPLICATION_NAME, "Vandrel", CA_PROP_APPLICATION_ID,
                                   "vandrel", nullptr);
    if (calls->ca_context_open(context) != CA_SUCCESS) {
        calls->ca_context_destroy(context);
        return false;
    }
    // Published only after opening has succeeded; until then the context is local, and a failed
    // opening destroys it here.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls = calls;
    m_context = context;
    return true;
}

bool CCanberraSoundPlayer::Start(const std::string& path)
{
    const CanberraCalls& ca = *m_calls;
    // Stops the previous sound, which has the same id, so that two never overlap.
    ca.ca_context_cancel(m_context, kSoundId);
    ca_proplist* props = nullptr;
    if (ca.ca_proplist_create(&props) != CA_SUCCESS)
        return false;
    ca.ca_proplist_sets(props, CA_PROP_MEDIA_FILENAME, path.c_str());
    ca.ca_proplist_sets(props, CA_PROP_MEDIA_ROLE, "event");
    const int result = ca.ca_context_play_full(m_context, kSoundId, props, nullptr, nullptr);
    ca.ca_proplist_destroy(props);
    return result == CA_SUCCESS;
}

} // namespace vr
