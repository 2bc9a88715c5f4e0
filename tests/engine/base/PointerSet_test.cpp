#include "engine/base/PointerSet.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/base/Random.h"

using engine::PointerSet;

namespace {

// Random inserts and erases over a few hundred pointers, some of them neighbours in memory and
// the null pointer among them, checked step by step against the standard set: the answers, the
// size, and every pointer's presence after each erase (an erase must leave every other pointer
// of its run reachable).
TEST(PointerSetTest, AnswersAsAStandardSetThroughGrowthAndErases) {
    static char block[512];
    std::vector<const void*> pool;
    for (int i = 0; i < 300; ++i) pool.push_back(block + i);  // close together: long runs
    pool.push_back(nullptr);
    engine::Random random(11);
    PointerSet set;
    std::set<const void*> model;
    for (int step = 0; step < 6000; ++step) {
        const void* p = pool[static_cast<std::size_t>(random.next_double() * static_cast<double>(pool.size()))];
        const bool add = random.next_double() < (step < 3000 ? 0.7 : 0.3);
        if (add) {
            ASSERT_EQ(set.insert(p), model.insert(p).second) << "step " << step;
        } else {
            ASSERT_EQ(set.erase(p), model.erase(p) == 1) << "step " << step;
            for (const void* q : pool) ASSERT_EQ(set.contains(q), model.count(q) == 1) << "step " << step;
        }
        ASSERT_EQ(set.size(), model.size());
        ASSERT_EQ(set.empty(), model.empty());
    }
    set.clear();
    EXPECT_TRUE(set.empty());
    for (const void* q : pool) EXPECT_FALSE(set.contains(q));
    EXPECT_TRUE(set.insert(pool[5]));
    EXPECT_TRUE(set.contains(pool[5]));
}

}  // namespace
