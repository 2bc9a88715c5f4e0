/*
 * Checks the star milestones, the invitation tiers and the level gifts, three reward tables read
 * by id or as a whole list. An id past the end of its table gives nil.
 */
#include "core/Star_Reward_Data.h"

#include <gtest/gtest.h>

#include "core/Gift_Data.h"
#include "core/Invite_Reward_Data.h"
#include "support/TestEnv.h"

using engine::Value;

namespace {

using RewardDataTest = testenv::EngineTest;

TEST_F(RewardDataTest, StarMilestones) {
    Star_Reward_Data& stars = Star_Reward_Data::getInstance();
    Value rows = stars.get_star_reward_info_vector();
    ASSERT_EQ(rows.len(), 22);
    EXPECT_EQ(stars.get_star_reward_info_by_id("reward_22")["star_count"].as_int(), 500);
    // The reward is a table from item id to amount, so the id is the key and 10 is the count.
    EXPECT_EQ(stars.get_star_reward_info_by_id("reward_01")["reward_item"]["item_03"].as_int(), 10);
    EXPECT_TRUE(stars.get_star_reward_info_by_id("reward_23").is_nil());
    // Rows are numbered from 1, and each is compared with the one before it, hence the start at 2.
    // Equal star counts would fail as well.
    for (int i = 2; i <= 22; ++i) EXPECT_LT(rows[i - 1]["star_count"].as_int(), rows[i]["star_count"].as_int());
}

TEST_F(RewardDataTest, InvitationTiersAndLevelGifts) {
    Invite_Reward_Data& invites = Invite_Reward_Data::getInstance();
    EXPECT_EQ(invites.get_invite_reward_vector().len(), 5);
    EXPECT_EQ(invites.get_invite_reward_info_by_id("invite_04")["invite_num"].as_int(), 10);
    EXPECT_TRUE(invites.get_invite_reward_info_by_id("invite_06").is_nil());
    Gift_Data& gifts = Gift_Data::getInstance();
    Value gift = gifts.get_gift_info_by_id("gift_12");
    EXPECT_EQ(gift["item_id"].as_string(), "item_03");
    EXPECT_EQ(gift["click_text"].as_string(), "到达第135关可以\n获得钻石奖励哦");
    EXPECT_TRUE(gifts.get_gift_info_by_id("gift_15").is_nil());
}

}  // namespace
