/*
 * Tests the screen that offers ways to gain more attempts, and the rules panel of the same
 * activity. The player's stored counters are set first, because the layer's texts are read
 * straight after create(). Closing is checked in two places, the LayerManager and the scene, since
 * a layer can leave the first before the second.
 */
#include "UI/Layer/WeekgameTimeLayer.h"

#include <gtest/gtest.h>

#include "UI/Layer/WeekgameActivityLayer.h"
#include "core/LayerManager.h"
#include "core/Player.h"
#include "engine/scene/Director.h"
#include "engine/ui/Text.h"
#include "support/ResultScreenTest.h"

namespace {

class WeekgameTimeLayerTest : public testenv::ResultScreenTest {
protected:
    std::string text(ModalLayer& l, const std::string& path) { return l.widget_as<engine::Text>(path)->string(); }
    static constexpr const char* kGreen = "node/panel_info/image_green/";
};

TEST_F(WeekgameTimeLayerTest, TheGreenPanelShowsWonLevelsThenFriendRequestsThenDone) {
    struct Case { int play, friends; const char *title, *gain, *progress, *label; bool live; };
    // A count from 0 up is work under way, and -1 marks that kind as finished: (2, 0) shows play
    // progress 2/3, (-1, 1) moves on to friends at 1/3, and (-1, -1) keeps the friends' title but
    // shows 3/3 with a button that takes no touch.
    const Case cases[] = {
        {2, 0, "玩3次任意\n普通关卡", "+2", "2/3", "去闯关", true},
        {-1, 1, "添加3个好友", "+1", "1/3", "添加好友", true},
        {-1, -1, "添加3个好友", "+1", "3/3", "已完成", false},
    };
    for (const Case& c : cases) {
        p.set_player_weekly_challenge_go_to_play_times(c.play);
        p.set_player_weekly_challenge_add_friend_times(c.friends);
        auto l = WeekgameTimeLayer::create();
        const std::string g = kGreen;
        EXPECT_EQ(text(*l, g + "text_title"), c.title) << c.play << " " << c.friends;
        EXPECT_EQ(text(*l, g + "font_time_yellow"), c.gain);
        EXPECT_EQ(text(*l, g + "font_time_green"), c.progress);
        EXPECT_EQ(text(*l, g + "button_start/text_start"), c.label);
        EXPECT_EQ(l->widget(g + "button_start")->touch_enabled(), c.live);
        EXPECT_FALSE(l->widget(g + "image_share")->visible());
        EXPECT_EQ(text(*l, "node/panel_info/image_blue/button_buy/text_price"), "60");
    }
}

TEST_F(WeekgameTimeLayerTest, GoingToPlayClosesTheHubAndTheScreen) {
    p.set_player_weekly_challenge_go_to_play_times(2);
    auto l = WeekgameTimeLayer::create();
    int hub_closed = 0;
    l->set_go_to_play_callback([&] { ++hub_closed; });
    LayerManager::getInstance().add_layer_to_scene(l.get());
    auto* green = l->widget(std::string(kGreen) + "button_start");
    // A press is played as Began then Ended, sent to the widget itself without any hit test.
    green->send_touch_event(engine::Widget::TouchEvent::Began);
    green->send_touch_event(engine::Widget::TouchEvent::Ended);
    EXPECT_EQ(hub_closed, 1);
    EXPECT_FALSE(LayerManager::getInstance().contains(l.get()));
}

TEST_F(WeekgameTimeLayerTest, TheRulesPanelShowsItsTextsAndClosesThroughItsAnimation) {
    auto rules = WeekgameActivityLayer::create();
    LayerManager::getInstance().add_layer_to_scene(rules.get());
    EXPECT_NE(text(*rules, "node/image_dia/text_all").find("海底探险"), std::string::npos);
    // rfind with start 0 can match at the front alone, so a result of 0 means the text begins with
    // these words; find above accepts any place.
    EXPECT_EQ(text(*rules, "node/image_dia/info/image_1/text_1").rfind("抓住贝壳", 0), 0u);
    EXPECT_EQ(text(*rules, "node/image_dia/info/image_3/text_3").rfind("贝壳炸弹", 0), 0u);
    EXPECT_EQ(text(*rules, "node/image_dia/info/text_des").rfind("1.活动时间", 0), 0u);
    back_key();
    // The layer leaves the manager at once, while its node stays in the scene until the out
    // animation ends, within 60 frames.
    EXPECT_FALSE(LayerManager::getInstance().contains(rules.get()));
    EXPECT_EQ(rules->parent(), scene.get());  // the out animation still plays
    step_frames(60);
    EXPECT_EQ(rules->parent(), nullptr);
}

}  // namespace
