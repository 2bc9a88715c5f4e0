/*
 * Checks how collected stars turn into milestone rewards. The fixture writes star counts into the
 * mission records, opens the layer and taps its single claim button, which serves one milestone
 * after another. Results are read from the jewels, the is_get flags, the event count and the
 * progress display.
 */
#include "UI/Layer/StarRewardLayer.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "core/LayerManager.h"
#include "engine/ui/LoadingBar.h"
#include "support/RewardScreenTest.h"

namespace {

const std::string kPanel = "node/image_dia/";

class StarRewardLayerTest : public testenv::RewardScreenTest {
protected:
    // Spreads n stars over the missions from the first on, at most three each: 45 fill fifteen
    // missions, and 10 would give 3, 3, 3 and 1.
    void stars(int n) {
        for (int level = 1; n > 0; ++level) {
            char id[24];
            std::snprintf(id, sizeof id, "mission_%03d", level);
            p.get_player_mission_info_by_id(id).set("star_count", std::min(3, n));
            n -= 3;
        }
    }
    engine::Ptr<StarRewardLayer> open() {
        auto s = StarRewardLayer::create();
        LayerManager::getInstance().add_layer_to_scene(s.get());
        step_frames(30);
        return s;
    }
    void claim(StarRewardLayer* s) {
        tap(s->widget(kPanel + "image_dia_1/button_get"));
        step_frames(60);  // the item's flight into the bag takes the touches while it plays
    }
};

TEST_F(StarRewardLayerTest, NineStarsAreOneShortOfTheFirstMilestone) {
    stars(9);
    auto s = open();
    EXPECT_EQ(text_of(s->root(), "text_num"), "9/10");
    EXPECT_EQ(text_of(s->root(), "text_word"), "还差1个星星就可以领取当前奖励噢！");
    // Read before the tap, which has to leave both the jewels and the milestone's flag untouched.
    const double jewels = p.get_player_jewel();
    claim(s.get());
    EXPECT_EQ(p.get_player_jewel(), jewels);
    EXPECT_FALSE(p.get_player_star_reward_info_by_id("reward_01").get("is_get").truthy());
}

TEST_F(StarRewardLayerTest, FortyFiveStarsTakeThreeMilestonesInARow) {
    stars(45);
    auto s = open();
    const double jewels = p.get_player_jewel();
    // One tap more than there are milestones within reach: the next needs 60 stars, so the fourth
    // tap must pay nothing.
    for (int i = 0; i < 4; ++i) claim(s.get());
    EXPECT_EQ(p.get_player_jewel(), jewels + 10);
    for (const char* id : {"reward_01", "reward_02", "reward_03"})
        EXPECT_TRUE(p.get_player_star_reward_info_by_id(id).get("is_get").truthy()) << id;
    EXPECT_FALSE(p.get_player_star_reward_info_by_id("reward_04").get("is_get").truthy());
    EXPECT_EQ(text_of(s->root(), "text_num"), "45/60");
    EXPECT_EQ(events("player_star_get"), 3);
}

// The flags are set directly, without claims. With 45 stars, fewer than the 60 of the fourth
// milestone, the full bar can come only from the flags and not from the star count.
TEST_F(StarRewardLayerTest, WithEveryMilestoneTakenTheBarIsFullAndTheClaimGone) {
    stars(45);
    const engine::Value& records = p.get_player_star_reward_info_vector();
    // The records count from 1, so the last index is len() itself.
    for (int64_t i = 1; i <= records.len(); ++i)
        p.set_player_star_reward_info_is_get(records.get(i).get("reward_id").to_string());
    auto s = open();
    claim(s.get());
    // With no next milestone the text is the plain star count, without a slash and a target.
    EXPECT_EQ(text_of(s->root(), "text_num"), std::to_string(p.get_player_star_count()));
    EXPECT_DOUBLE_EQ(s->widget_as<engine::LoadingBar>(kPanel + "progress")->percent(), 100);
    EXPECT_FALSE(s->widget(kPanel + "image_dia_1/button_get")->visible());
}

}  // namespace
