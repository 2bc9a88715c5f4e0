#include "UI/Layer/WinLayer.h"

#include <gtest/gtest.h>

#include "core/LayerManager.h"
#include "engine/ui/Text.h"
#include "support/ResultScreenTest.h"

namespace {

class WinLayerTest : public testenv::ResultScreenTest {
protected:
    // Opens the screen the way the level's end does: create, score, stars, push, in one frame.
    engine::Ptr<WinLayer> win(int level, int score, int stars) {
        p.set_player_current_level(level);
        auto w = WinLayer::create();
        w->set_game_score(score);
        w->setStarGoal(stars);
        LayerManager::getInstance().add_layer_to_scene(w.get());
        return w;
    }
    static std::string id(int level) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "mission_%03d", level);
        return buf;
    }
    std::string text(WinLayer& w, const std::string& path) { return w.widget_as<engine::Text>(path)->string(); }
};

TEST(WinRewards, GoldIsTruncatedAfterTheBonusAndTheStarFactor) {
    struct Case { double base, bonus, factor; int gold; };
    for (const Case& c : {Case{100, 0.1 + 0.03, 1.0, 112}, Case{500, 0.12 + 0.05, 1.5, 877},
                          Case{1000, 0.1 + 0.01, 0.5, 555}, Case{1000, 0, 0.5, 500}}) {
        EXPECT_EQ(WinLayer::reward_gold(c.base, c.bonus, c.factor), c.gold) << c.base << " " << c.factor;
    }
}

TEST(WinRewards, ALevelYieldsThreeEnergyOverAllItsWins) {
    struct Case { int old_star, star, energy; };
    for (const Case& c : {Case{0, 1, 0}, Case{0, 2, 1}, Case{0, 3, 3}, Case{1, 3, 3}, Case{2, 3, 2}, Case{2, 2, 0},
                          Case{3, 3, 0}, Case{1, 2, 1}}) {
        EXPECT_EQ(WinLayer::reward_energy(c.old_star, c.star), c.energy) << c.old_star << "->" << c.star;
    }
}

TEST_F(WinLayerTest, AWinRecordsTheLevelAndGrantsByPassCountAndStars) {
    // Level 1: gold 1000, 500, 100 by wins so far; factors 0.5, 1.0, 1.5 by stars.
    struct Case { int stars; double gold_base, factor; int energy; int best_star; };
    const double bonus = p.get_player_gold_add();
    const Case rounds[] = {{1, 1000, 0.5, 0, 1}, {3, 500, 1.5, 3, 3}, {2, 100, 1.0, 0, 3}};
    int passes = 0;
    for (const Case& c : rounds) {
        p.add_player_mission_fail_times(id(1));
        const double gold = p.get_player_gold();
        p.set_player_power(5);
        auto w = win(1, 4000 + passes, c.stars);
        const int expect_gold = WinLayer::reward_gold(c.gold_base, bonus, c.factor);
        EXPECT_EQ(w->gold(), expect_gold) << c.stars;
        EXPECT_EQ(p.get_player_gold(), gold + expect_gold);
        EXPECT_EQ(p.get_player_power(), 5 + c.energy);
        EXPECT_EQ(text(*w, "node/image_dia/reward/text_gold"), std::to_string(expect_gold));
        EXPECT_EQ(w->widget("node/image_dia/reward/text_energy")->visible(), c.energy > 0);
        engine::Value rec = p.get_player_mission_info_by_id(id(1));
        EXPECT_TRUE(rec.get("is_pass").truthy());
        EXPECT_EQ(rec.get("star_count").as_number(), c.best_star);
        EXPECT_EQ(rec.get("max_score").as_number(), 4000 + passes);
        EXPECT_EQ(p.get_player_mission_fail_times(id(1)), 0);
        EXPECT_EQ(p.get_player_mission_pass_count(id(1)), ++passes);
        w->close_self();
    }
    EXPECT_TRUE(p.get_player_mission_info_by_id(id(2)).get("is_enable").truthy());
    EXPECT_EQ(text(*win(1, 10, 1), "node/image_dia/button_next/text_next"), "开始冒险");
}

TEST_F(WinLayerTest, StarsAreClampedAndTheResultIsGrantedOnce) {
    auto w = win(3, 100, 0);
    EXPECT_EQ(w->star(), 1);
    const double gold = p.get_player_gold();
    w->setStarGoal(3);
    EXPECT_EQ(w->star(), 1);
    EXPECT_EQ(p.get_player_gold(), gold);
    EXPECT_EQ(p.get_player_mission_pass_count(id(3)), 1);
    EXPECT_EQ(win(4, 100, 9)->star(), 3);
}

TEST_F(WinLayerTest, TheBackKeyAtEveryStepLeavesOnceWithTheRewardsKept) {
    struct Case { const char* step; int frames; };
    for (const Case& c : {Case{"opening", 0}, Case{"stars", 30}, Case{"live", 200}}) {
        exits.clear();
        auto w = win(1, 5000, 2);
        const double gold = p.get_player_gold();
        step_frames(c.frames);
        back_key();
        back_key();
        w->close_self();
        EXPECT_EQ(exits, std::vector<ResultExit::Where>{ResultExit::Where::Hub}) << c.step;
        EXPECT_EQ(p.get_player_gold(), gold) << c.step;
        EXPECT_FALSE(LayerManager::getInstance().contains(w.get())) << c.step;
    }
}

TEST_F(WinLayerTest, ThreeStarsOnACardLevelGiveTheCardWhenTheStarsStart) {
    const std::string card = "book_001";  // the card of level 2
    auto one = win(2, 100, 1);
    EXPECT_TRUE(one->is_show_chest());
    step_frames(200);
    EXPECT_FALSE(p.get_player_book_info_by_id(card).get("is_get").truthy());
    one->close_self();

    auto early = win(2, 100, 3);
    back_key();
    step_frames(200);
    EXPECT_FALSE(p.get_player_book_info_by_id(card).get("is_get").truthy()) << "left before the stars";

    auto three = win(2, 100, 3);
    step_frames(200);
    EXPECT_TRUE(p.get_player_book_info_by_id(card).get("is_get").truthy());
    EXPECT_EQ(LayerManager::getInstance().get_top_layer_name(), "CardLayer") << "the card's reveal";
    EXPECT_FALSE(win(2, 100, 3)->is_show_chest());
}

}  // namespace

namespace {

TEST_F(WinLayerTest, TheLuckyGiftChanceOfTheLevelsRowByStarsDecides) {
    struct Case { int level, star; double draw; bool lucky; };
    for (const Case& c : {Case{10, 1, 0.5, true}, Case{10, 1, 0.51, false}, Case{15, 3, 0.99, true}, Case{15, 2, 0.6, false},
                          Case{11, 3, 0.0, false}, Case{6, 3, 0.3, false}, Case{30, 1, 0.7, true}}) {
        EXPECT_EQ(WinLayer::lucky_roll(c.level, c.star, c.draw), c.lucky) << c.level << " " << c.star << " " << c.draw;
    }
}

TEST_F(WinLayerTest, TheScoreCountsUpFromZeroAfterASecond) {
    auto w = win(1, 4321, 2);
    step_frames(30);
    EXPECT_EQ(text(*w, "node/image_dia/text_score"), "0");
    step_frames(60);
    const std::string midway = text(*w, "node/image_dia/text_score");
    EXPECT_NE(midway, "0");
    EXPECT_NE(midway, "4321");
    step_frames(60);
    EXPECT_EQ(text(*w, "node/image_dia/text_score"), "4321");
}

}  // namespace
