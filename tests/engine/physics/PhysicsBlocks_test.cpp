#include "engine/physics/PhysicsBlocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace engine;

// Blocks of one size: each on cache lines of its own, zeroed, apart from the others alive, and
// the one given back last is the next handed out.
TEST(PhysicsBlocksTest, BlocksAreZeroedLineAlignedApartAndReusedLastInFirstOut) {
    for (std::size_t size : {1u, 63u, 64u, 65u, 272u, 600u}) {
        SCOPED_TRACE(size);
        std::vector<char*> live;
        for (int i = 0; i < 200; ++i) {
            char* p = static_cast<char*>(PhysicsBlocks::take(size));
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 64, 0u);
            for (std::size_t k = 0; k < size; ++k) ASSERT_EQ(p[k], 0);
            std::memset(p, 0xab, size);
            live.push_back(p);
        }
        for (std::size_t i = 0; i < live.size(); ++i)
            for (std::size_t j = i + 1; j < live.size(); ++j)
                ASSERT_GE(std::abs(live[i] - live[j]), static_cast<long>(size));
        char* last = live.back();
        live.pop_back();
        PhysicsBlocks::give(last, size);
        char* again = static_cast<char*>(PhysicsBlocks::take(size));
        EXPECT_EQ(again, last);
        for (std::size_t k = 0; k < size; ++k) ASSERT_EQ(again[k], 0);
        live.push_back(again);
        for (char* p : live) PhysicsBlocks::give(p, size);
    }
}
