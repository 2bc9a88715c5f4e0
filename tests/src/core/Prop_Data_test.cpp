/*
 * Checks Prop_Data's lookup of items by id and its rule for when an item unlocks. Rows are keyed
 * by number with a hole at key 6, so an index built by counting up to the first missing key would
 * lose the rows behind it.
 */
#include "core/Prop_Data.h"

#include <gtest/gtest.h>

#include "support/TestEnv.h"

namespace {

using PropDataTest = testenv::EngineTest;

TEST_F(PropDataTest, IndexHoldsEveryRowDespiteTheGapAtKeySix) {
    Prop_Data& props = Prop_Data::getInstance();
    EXPECT_TRUE(props.get_prop_info_vector()[6].is_nil());
    // Counts the rows on both sides of the hole.
    EXPECT_EQ(props.get_prop_info_vector().as_table().size(), 12u);
    for (const char* item : {"item_301", "item_302", "item_303", "item_304", "item_305", "item_201", "item_202",
                             "item_203", "item_501", "item_502", "item_503", "item_504"})
        EXPECT_TRUE(props.get_prop_info_by_id(item).is_table()) << item;
    EXPECT_TRUE(props.get_prop_info_by_id("item_104").is_nil());
    EXPECT_EQ(props.get_prop_info_by_id("item_202")["lock_text"].as_string(), "21关解锁");
}

TEST_F(PropDataTest, ItemUnlocksWhenTheNewestLevelReachesItsLevel) {
    Prop_Data& props = Prop_Data::getInstance();
    struct Case {
        const char* item;
        int newest;
        bool unlocked;
    } cases[] = {{"item_301", 7, false}, {"item_301", 8, true},  {"item_501", 8, true},  {"item_304", 23, true},
                 {"item_305", 23, false}, {"item_305", 24, true}, {"item_201", 4, false}, {"item_201", 5, true},
                 {"item_203", 25, false}, {"item_203", 160, true}, {"item_104", 1, true}};
    for (auto c : cases) EXPECT_EQ(props.is_unlocked(c.item, c.newest), c.unlocked) << c.item << " at " << c.newest;
}

}  // namespace
