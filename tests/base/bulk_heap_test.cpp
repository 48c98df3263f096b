// The bulk heap scope around a large load: it must leave no worker behind and change no memory.
#include "base/BulkHeap.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

// The threads of this process (the entries of /proc/self/task), or -1 where there is no /proc.
int ThreadCount()
{
    DIR* dir = opendir("/proc/self/task");
    if (!dir)
        return -1;
    int count = 0;
    while (const dirent* entry = readdir(dir))
        count += entry->d_name[0] != '.';
    closedir(dir);
    return count;
}

constexpr size_t kExpected = 64u << 20;

// Blocks of a few kilobytes, each filled with its own number, allocated while the scope notes
// the heap's growth as a load does.
std::vector<std::unique_ptr<uint32_t[]>> FillBlocks(size_t count, size_t words)
{
    std::vector<std::unique_ptr<uint32_t[]>> blocks;
    blocks.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        blocks.emplace_back(new uint32_t[words]);
        for (size_t w = 0; w < words; ++w)
            blocks.back()[w] = static_cast<uint32_t>(i * 7919 + w);
        vr::CBulkHeapScope::Note();
    }
    return blocks;
}

TEST(BulkHeapScopeTest, EndingTheScopeLeavesNoWorkerRunningEvenWhenOpenedAndClosedQuickly)
{
    const int before = ThreadCount();
    if (before < 0)
        GTEST_SKIP() << "no /proc here";
    for (int round = 0; round < 200; ++round) {
        const vr::CBulkHeapScope scope(kExpected);
        // a second scope inside the first does nothing, and its end stops nothing
        { const vr::CBulkHeapScope inner(kExpected); }
        if (round % 20 == 0)
            FillBlocks(2000, 256); // some rounds grow the heap, the others end at once
    }
    // a joined thread can stay listed in /proc for a moment after the join returns
    int after = ThreadCount();
    for (int wait = 0; wait < 200 && after != before; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        after = ThreadCount();
    }
    EXPECT_EQ(after, before);
}

TEST(BulkHeapScopeTest, MemoryAllocatedInsideTheScopeKeepsWhatWasWritten)
{
    constexpr size_t kWords = 1000;
    std::vector<std::unique_ptr<uint32_t[]>> blocks;
    {
        const vr::CBulkHeapScope scope(kExpected);
        blocks = FillBlocks(20000, kWords); // about 80 MB: many growth steps
    }
    size_t wrong = 0;
    for (size_t i = 0; i < blocks.size(); ++i)
        for (size_t w = 0; w < kWords; ++w)
            wrong += blocks[i][w] != static_cast<uint32_t>(i * 7919 + w);
    EXPECT_EQ(wrong, 0u);
}

} // namespace
