/*
 * Tests the screen shown at the end of a weekly run: it reports the shells to the server, adds
 * them to the player's week and offers a share reward. end_of_run() gives the shell number before
 * show(), and the tests then look at the player record, the recorded calls and the scene. Repeated
 * calls must not add or pay again.
 */
#include "UI/Layer/WeekgameWinLayer.h"

#include <gtest/gtest.h>

#include "UI/Layer/ModalLayer.h"
#include "core/AppGlobals.h"
#include "core/LayerManager.h"
#include "core/Player.h"
#include "engine/scene/Director.h"
#include "engine/ui/Text.h"
#include "support/WeeklyScreenTest.h"

namespace {

class WeekgameWinLayerTest : public testenv::WeeklyScreenTest {
protected:
    void SetUp() override {
        WeeklyScreenTest::SetUp();
        // Platform 0 hides the share button, so a non-zero one is set here. AppGlobals is shared
        // by the whole process, which is why TearDown() takes the value back.
        AppGlobals::instance().set_login_platform(1);
        answer("seaVenture/doVenture", R"({"errCode": 0, "result": {}})");
    }
    void TearDown() override {
        AppGlobals::instance().set_login_platform(std::nullopt);
        WeeklyScreenTest::TearDown();
    }
    engine::Ptr<WeekgameWinLayer> end_of_run(int shells) {
        auto end = WeekgameWinLayer::create();
        end->setConchNumber(shells);
        WeekgameWinLayer::show(end.get());
        return end;
    }
};

TEST_F(WeekgameWinLayerTest, ARunsShellsAreReportedShownAndAddedOnce) {
    for (int shells : {0, 35}) {
        p.set_player_weekly_challenge_conch_count(100);
        p.set_player_weekly_challenge_conch_once_num(7);
        auto end = end_of_run(shells);
        // A second call with the same number must not add again: from 100, 35 shells end at 135,
        // not 170.
        end->setConchNumber(shells);
        settle();
        EXPECT_EQ(end->widget_as<engine::Text>("node/text_num")->string(), std::to_string(shells));
        EXPECT_EQ(p.get_player_weekly_challenge_conch_count(), 100 + shells);
        EXPECT_EQ(p.get_player_weekly_challenge_conch_once_num(), shells);
        // Calls pile up over both rounds, so the last one belongs to this round, and the total of
        // 2 below means one report for each run, the empty one included.
        auto calls = calls_of("seaVenture/doVenture");
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back().get("1").to_string(), "p1");
        EXPECT_EQ(calls.back().get("2").to_int(-1), shells);
        end->remove_from_parent();
        LayerManager::getInstance().clear_layer();
    }
    EXPECT_EQ(calls_of("seaVenture/doVenture").size(), 2u);
}

TEST_F(WeekgameWinLayerTest, TheShareRewardShrinksByTheDaysSharesAndPaysOnce) {
    struct Case { int num_share; bool badge; double paid; };
    // A stored count of 1 pays 30 and becomes 2; at 4 nothing is paid, the badge is hidden and the
    // count stays.
    for (const Case& c : {Case{1, true, 30}, Case{2, true, 20}, Case{3, true, 10}, Case{4, false, 0}}) {
        p.set_num_share(c.num_share);
        p.init_player_jewel(0);
        auto end = end_of_run(5);
        engine::Widget* badge = end->widget("node/button_share/image_share_reward");
        EXPECT_EQ(badge->visible(), c.badge) << c.num_share;
        if (c.badge) {
            EXPECT_EQ(end->widget_as<engine::Text>("node/button_share/image_share_reward/text_reward")->string(),
                      "x" + std::to_string(static_cast<int>(c.paid)));
        }
        end->share_success_callback();
        end->share_success_callback();
        EXPECT_EQ(p.get_player_jewel(), c.paid) << c.num_share;
        EXPECT_EQ(p.get_num_share(), c.badge ? c.num_share + 1 : c.num_share);
        end->remove_from_parent();
        LayerManager::getInstance().clear_layer();
    }
}

TEST_F(WeekgameWinLayerTest, ATouristSeesNoShareButton) {
    AppGlobals::instance().set_login_platform(0);
    EXPECT_FALSE(end_of_run(3)->widget("node/button_share")->visible());
}

TEST_F(WeekgameWinLayerTest, TheBackKeyClosesTheScreenOnTheWayToTheHub) {
    auto end = end_of_run(12);
    EXPECT_EQ(LayerManager::getInstance().get_top_layer(), end.get());
    EXPECT_EQ(end->parent(), scene.get());
    EXPECT_EQ(end->local_z_order(), WeekgameWinLayer::kZOrder);
    // The second key comes when the screen is already leaving; the count must still be 12, added
    // once.
    engine::Director::instance().event_dispatcher().back_key();
    engine::Director::instance().event_dispatcher().back_key();
    EXPECT_EQ(end->parent(), nullptr);
    EXPECT_FALSE(LayerManager::getInstance().contains(end.get()));
    EXPECT_EQ(p.get_player_weekly_challenge_conch_count(), 12);
    // The change of scene takes effect in a later frame, so the running scene is asked for after
    // two.
    step_frames(2);
    ASSERT_NE(engine::Director::instance().running_scene(), nullptr);
    EXPECT_NE(engine::Director::instance().running_scene(), scene.get());
}

}  // namespace
