#pragma once
// Loading a large collection grows the heap by hundreds of megabytes in small steps, and every
// first touch of a 4 KiB page is a page fault (on a virtual machine, a costly one). While a
// CBulkHeapScope lives, the heap grows in large steps and the kernel is asked for huge pages on
// each fresh part, so the faults drop to a few hundred; a worker thread faults each fresh part in
// ahead of the work, so the zeroing of its pages happens beside it. When it ends, the worker is
// joined and the whole free pages the work left inside the heap go back to the system.
// Elsewhere than glibc on Linux, and under the sanitizers (whose allocator does not use the
// break), it does nothing.
#include <cstddef>

namespace vr {

class CBulkHeapScope
{
public:
    // `expectedBytes`: about how much the work will allocate (it sets the growth step).
    explicit CBulkHeapScope(size_t expectedBytes);
    ~CBulkHeapScope();
    CBulkHeapScope(const CBulkHeapScope&) = delete;
    CBulkHeapScope& operator=(const CBulkHeapScope&) = delete;

    // Called often during the work (once per record): advises the part of the heap grown since
    // the last call. Cheap when the heap has not grown.
    static void Note()
    {
        if (s_active)
            Advise();
    }

private:
    static void Advise();

    static inline bool s_active = false;
    bool m_owner = false;
};

} // namespace vr
