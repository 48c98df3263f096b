#include "base/BulkHeap.h"

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#define VR_BULK_HEAP 1
#endif

namespace vr {

#ifdef VR_BULK_HEAP
namespace {

constexpr uintptr_t kHugePage = 2 * 1024 * 1024;
constexpr int kDefaultTopPad = 128 * 1024; // glibc's own
uintptr_t g_advisedEnd = 0;

} // namespace

CBulkHeapScope::CBulkHeapScope(size_t expectedBytes)
{
    if (s_active || expectedBytes < 16 * kHugePage)
        return;
    const size_t step = std::clamp<size_t>(expectedBytes / 8, 8 * kHugePage, 64 * kHugePage);
    mallopt(M_TOP_PAD, static_cast<int>(step));
    g_advisedEnd = reinterpret_cast<uintptr_t>(sbrk(0));
    s_active = true;
    m_owner = true;
}

CBulkHeapScope::~CBulkHeapScope()
{
    if (!m_owner)
        return;
    s_active = false;
    mallopt(M_TOP_PAD, kDefaultTopPad);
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
}

#else

CBulkHeapScope::CBulkHeapScope(size_t) {}
CBulkHeapScope::~CBulkHeapScope() {}
void CBulkHeapScope::Advise() {}

#endif

} // namespace vr
