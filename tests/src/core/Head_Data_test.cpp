/*
 * Checks the avatar lookups in Head_Data, where head_16 gives number 15 and its image path.
 */
#include "core/Head_Data.h"

#include <gtest/gtest.h>

#include "support/TestEnv.h"

namespace {

using HeadDataTest = testenv::EngineTest;

TEST_F(HeadDataTest, AvatarNumbersAreKeyMinusOneAndZeroForUnknown) {
    Head_Data& heads = Head_Data::getInstance();
    // Zero is ambiguous: head_01 gets it as its own number, 1 - 1, and unknown ids as the
    // fallback.
    const std::pair<const char*, int> cases[] = {
        {"head_01", 0}, {"head_02", 1}, {"head_16", 15}, {"head_00", 0}, {"head_17", 0}, {"", 0}};
    for (auto [id, number] : cases) EXPECT_EQ(heads.get_head_index_by_id(id), number) << id;
    EXPECT_EQ(heads.get_head_info_by_id("head_16")["res_key"].as_string(), "images/id/id_16.png");
    EXPECT_TRUE(heads.get_head_info_by_id("head_00").is_nil());
}

}  // namespace
