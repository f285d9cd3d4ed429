#include "platform/MemoryPages.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <algorithm>
#include <numeric>
#include <vector>

// Asking for a buffer's pages ahead changes nothing it holds, whether the range starts and ends
// inside pages or covers none whole, and leaves every byte writable.
TEST(MemoryPagesTest, PagesAskedForAheadKeepWhatTheBufferHolds) {
    std::vector<unsigned char> buffer(3 << 20);
    std::iota(buffer.begin(), buffer.end(), static_cast<unsigned char>(7));
    const std::vector<unsigned char> before = buffer;
    for (const auto& [offset, bytes] : {std::pair<size_t, qsizetype>{1, qsizetype(3 << 20) - 2},
                                        {4095, 3}, {100, 0}}) {
        PrefaultForWriting(buffer.data() + offset, bytes);
        ASSERT_EQ(buffer, before) << offset;
    }
    // Fresh pages, never touched, come zeroed and take what is written to them.
    constexpr size_t kFresh = 2 << 20;
    void* pages = mmap(nullptr, kFresh, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(pages, MAP_FAILED);
    auto* fresh = static_cast<unsigned char*>(pages);
    PrefaultForWriting(fresh, qsizetype(kFresh));
    EXPECT_TRUE(std::all_of(fresh, fresh + kFresh, [](unsigned char c) { return c == 0; }));
    std::fill(fresh, fresh + kFresh, 0xA5);
    EXPECT_TRUE(std::all_of(fresh, fresh + kFresh, [](unsigned char c) { return c == 0xA5; }));
    munmap(pages, kFresh);
}
