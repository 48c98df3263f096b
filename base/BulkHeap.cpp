#include "base/BulkHeap.h"

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <thread>
#define VR_BULK_HEAP 1
#endif

// the sanitizers' allocator does not use the break: nothing to advise or fill
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#undef VR_BULK_HEAP
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#undef VR_BULK_HEAP
#endif
#endif

namespace vr {

#ifdef VR_BULK_HEAP
namespace {

constexpr uintptr_t kHugePage = 2 * 1024 * 1024;
constexpr int kDefaultTopPad = 128 * 1024;        // glibc's own
constexpr int kDefaultTrimThreshold = 128 * 1024; // glibc's own
uintptr_t g_advisedEnd = 0;

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

// Takes the first touch of the freshly grown heap (zeroing its pages, the costly part of the
// growth) off the thread that loads: one worker faults the new range in, a huge page at a time
// from low to high, ahead of the allocations. Populating does not change the memory's contents,
// so racing the loader on pages already in use is harmless. A kernel without the advice makes
// the worker stop at its first step; the load then faults its pages itself as before.
class CHeapFiller
{
public:
    void Start()
    {
        m_next = m_end = 0;
        m_stop = false;
        try {
            m_thread = std::thread([this] { Run(); });
        } catch (const std::system_error&) {
            // no thread to spare: the load faults its pages itself
        }
    }

    // [from, to) is heap now; contiguous with the range given before, or the first one.
    void Extend(uintptr_t from, uintptr_t to)
    {
        if (!m_thread.joinable())
            return;
        {
            const std::lock_guard lock(m_mutex);
            if (m_next == 0 || m_next > from)
                m_next = from;
            m_end = std::max(m_end, to);
        }
        m_wake.notify_one();
    }

    void Stop()
    {
        if (!m_thread.joinable())
            return;
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }

private:
    void Run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stop || m_next < m_end; });
            if (m_stop)
                return;
            const uintptr_t at = m_next;
            const uintptr_t size = std::min(kHugePage, m_end - at);
            m_next = at + size;
            lock.unlock();
            const bool filled = madvise(reinterpret_cast<void*>(at), size, MADV_POPULATE_WRITE) == 0;
            lock.lock();
            if (!filled)
                return;
        }
    }

    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    uintptr_t m_next = 0;
    uintptr_t m_end = 0;
    bool m_stop = false;
};

CHeapFiller g_filler;

} // namespace

CBulkHeapScope::CBulkHeapScope(size_t expectedBytes)
{
    if (s_active || expectedBytes < 16 * kHugePage)
        return;
    const size_t step = std::clamp<size_t>(expectedBytes / 8, 8 * kHugePage, 64 * kHugePage);
    mallopt(M_TOP_PAD, static_cast<int>(step));
    // a free at the top gives nothing back meanwhile: pages filled once are not filled again
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * step));
    g_advisedEnd = reinterpret_cast<uintptr_t>(sbrk(0));
    g_filler.Start();
    s_active = true;
    m_owner = true;
}

CBulkHeapScope::~CBulkHeapScope()
{
    if (!m_owner)
        return;
    s_active = false;
    // the worker is gone before the heap may shrink under it
    g_filler.Stop();
    mallopt(M_TOP_PAD, kDefaultTopPad);
    mallopt(M_TRIM_THRESHOLD, kDefaultTrimThreshold);
    malloc_trim(0);
}

void CBulkHeapScope::Advise()
{
    const uintptr_t end = reinterpret_cast<uintptr_t>(sbrk(0));
    if (end < g_advisedEnd + kHugePage)
        return;
    // only whole huge pages: the part below the first boundary may already be in use
    const uintptr_t from = (g_advisedEnd + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t to = end & ~(kHugePage - 1);
    if (to <= from)
        return;
    madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
    g_advisedEnd = to;
    g_filler.Extend(from, to);
}

#else

CBulkHeapScope::CBulkHeapScope(size_t) {}
CBulkHeapScope::~CBulkHeapScope() {}
void CBulkHeapScope::Advise() {}

#endif

} // namespace vr
