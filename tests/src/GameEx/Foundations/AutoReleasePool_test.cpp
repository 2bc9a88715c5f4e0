/*
 * Checks how three containers lend out, take back and drop what they store. AutoReleasePool hands
 * out raw pointers while keeping its own reference, so recycle can tell from the references
 * whether an object is still in use elsewhere. An object goes from free to used with get_free,
 * back with recycle, and away with clear, so clear reaches a lent object only after a recycle has
 * freed it. The ListPool and DataObjectPool cases cover node order and the size limit.
 */
#include "GameEx/Foundations/AutoReleasePool.h"

#include <gtest/gtest.h>

#include "GameEx/Foundations/DataObjectPool.h"
#include "GameEx/Foundations/ListPool.h"
#include "engine/scene/Node.h"
#include "support/TestEnv.h"

namespace {
// A pool of nodes that counts what its operations did.
struct CountingPool {
    // The counters stand before the pool because members are initialised in this order and the
    // pool's constructor already runs the create callback. Placed after it, created would be set
    // back to 0.
    int created = 0, resets = 0, destroyed = 0;
    AutoReleasePool pool;
    CountingPool(int initial, int refill)
        : pool(initial, refill,
               {[this] {
                    ++created;
                    return engine::Ptr<engine::Ref>(engine::Node::create());
                },
                [this](engine::Ref&) { ++resets; }, [this](engine::Ref&) { ++destroyed; }, nullptr},
               "node") {}
    engine::Node* get() { return static_cast<engine::Node*>(pool.get_free()); }
};

using PoolTest = testenv::EngineTest;
}  // namespace

TEST_F(PoolTest, MakesTheInitialSizeAndRefillsByTheRefillAmount) {
    CountingPool p(2, 3);
    EXPECT_EQ(p.created, 2);
    EXPECT_TRUE(logged("Autorelease refill !!! : node, [2]"));
    p.get();
    p.get();
    EXPECT_EQ(p.created, 2);
    // Both objects made ahead are out, so this call refills by 3: 2 + 3 = 5 created. Resets stay
    // tied to handing out, hence 3 and not 5.
    p.get();
    EXPECT_EQ(p.created, 5);
    EXPECT_TRUE(logged("Autorelease refill !!! : node, [3]"));
    EXPECT_EQ(p.resets, 3);
    EXPECT_EQ(p.pool.used_size(), 3u);
}

TEST_F(PoolTest, TakesBackOnlyWhatNothingElseHoldsAndHandsOutTheLastFreedFirst) {
    CountingPool p(3, 1);
    auto parent = engine::Node::create();
    engine::Node* held = p.get();
    engine::Node* loose1 = p.get();
    engine::Node* loose2 = p.get();
    // The parent takes a second reference, so recycle must leave held among the used ones; loose1
    // and loose2 have just the pool's.
    parent->add_child(held);

    p.pool.recycle();
    EXPECT_EQ(p.pool.used_size(), 1u);
    EXPECT_EQ(p.pool.free_size(), 2u);
    EXPECT_EQ(p.get(), loose2);  // freed last, handed out first
    EXPECT_EQ(p.get(), loose1);

    // Repeated passes must not free held while the parent has it. Once let go, it is freed last
    // and therefore comes out next.
    for (int i = 0; i < 3; ++i) p.pool.recycle();
    parent->remove_child(held);
    p.pool.recycle();
    const int resets = p.resets;
    EXPECT_EQ(p.get(), held);
    EXPECT_EQ(p.resets, resets + 1);
    EXPECT_EQ(p.created, 3);
}

TEST_F(PoolTest, RobbedObjectsAreNeverTouched) {
    CountingPool p(1, 1);
    engine::Ptr<engine::Ref> robbed = p.pool.rob();
    // A count of 1 is the test's own pointer: the pool keeps no reference to a robbed object.
    EXPECT_EQ(robbed->reference_count(), 1);
    p.pool.recycle();
    p.pool.clear();
    EXPECT_EQ(robbed->reference_count(), 1);
    EXPECT_EQ(p.resets, 0);
    EXPECT_EQ(p.destroyed, 1);  // the one made ahead
}

TEST_F(PoolTest, ClearDestroysOnlyFreeObjectsUntilTheOthersAreLetGo) {
    CountingPool p(2, 1);
    auto parent = engine::Node::create();
    parent->add_child(p.get());
    p.pool.clear();
    EXPECT_EQ(p.destroyed, 1);
    EXPECT_TRUE(logged("node:[1]destroyed"));
    parent->remove_all_children();
    // Without this pass the object would still be filed as used, and clear would skip it.
    p.pool.recycle();
    p.pool.clear();
    EXPECT_EQ(p.destroyed, 2);
    EXPECT_EQ(p.pool.used_size(), 0u);
}

TEST(ListPool, RemovingTheOnlyNodeEmptiesTheList) {
    ListPool<int> list;
    auto* n = list.pushBack(7);
    list.remove(n);
    EXPECT_EQ(list.getSize(), 0u);
    EXPECT_FALSE(list.getFront().has_value());
    EXPECT_FALSE(list.getBack().has_value());
}

TEST(ListPool, KeepsOrderAcrossInsertsAndRemovals) {
    ListPool<int> list;
    list.pushBack(2);
    list.pushFront(1);
    auto* four = list.pushBack(4);
    list.insertBefore(four, 3);
    // The list is now 1 2 3 4 5; taking out 3 and then the front leaves 2 4 5.
    list.insertAfter(four, 5);
    EXPECT_TRUE(list.removeData(3));
    EXPECT_FALSE(list.removeData(9));
    list.popFront();
    std::vector<int> seen;
    list.iterate([&](auto*, int v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<int>{2, 4, 5}));
    // A walk may go on from the node that remove answers.
    for (auto* n = list.begin(); n != list.finish(); n = list.next(n))
        if (ListPool<int>::getData(n) == 4) n = list.remove(n);
    EXPECT_EQ(list.getFront(), 2);
    EXPECT_EQ(list.getBack(), 5);
    list.clear();
    EXPECT_EQ(list.getSize(), 0u);
}

TEST(DataObjectPool, KeepsAtMostTheMaximumVolume) {
    struct Rec {
        int v = 0;
    };
    DataObjectPool<Rec> pool;
    pool.init({}, 1, 100, 10);
    std::vector<std::unique_ptr<Rec>> out;
    for (int i = 0; i < 101; ++i) out.push_back(pool.getFree());
    // Of the 101 records given back, the last finds the pool full at 100 and is dropped.
    for (auto& r : out) pool.recycle(std::move(r));
    EXPECT_EQ(pool.size(), 100u);

    DataObjectPool<Rec> tiny;
    // A maximum of 0 acts as 1, which also cuts the initial 5 down to 1. The second getFree still
    // delivers a record.
    tiny.init({}, 5, 0, 0);
    EXPECT_EQ(tiny.size(), 1u);
    auto a = tiny.getFree(), b = tiny.getFree();
    tiny.recycle(std::move(a));
    tiny.recycle(std::move(b));
    EXPECT_EQ(tiny.size(), 1u);
}
