// Adding friends: the search's checks and the weekly bonus for successful requests.
#include <gtest/gtest.h>

#include "UI/Layer/FriendAddLayer.h"
#include "UI/Layer/WeekgameTimeLayer.h"
#include "UI/Layer/WeeklyChallengeLayer.h"
#include "core/LayerManager.h"
#include "core/Player.h"
#include "engine/scene/Director.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "support/DialogRpcTest.h"
#include "support/UiTest.h"

namespace {

class FriendAddLayerTest : public testenv::DialogRpcTest {
protected:
    void SetUp() override {
        DialogRpcTest::SetUp();
        answer("friend/recommendFriends", R"({"errCode": 0, "result": []})");
        answer("message/newMsg", R"({"errCode": 0, "result": null})");
        // The weekly counters the tests set are today's.
        WeeklyChallengeLayer::apply_resets(engine::Clock::instance().now_seconds());
    }
    Player& p = Player::getInstance();
};

TEST_F(FriendAddLayerTest, AnEmptyIdIsNotSearchedAndAnUnknownOneSaysSo) {
    FriendAddLayer* add = open(FriendAddLayer::create());
    press(add->widget("node/image_dia/id/id_info/button_search"));
    EXPECT_TRUE(calls_of("friend/searchFriendById").empty());
    EXPECT_EQ(LayerManager::getInstance().get_top_layer_name(), std::optional<std::string>("WarningLayer"));
    fail("friend/searchFriendById");
    add->id_field()->set_text(" 42x");
    press(add->widget("node/image_dia/id/id_info/button_search"));
    settle();
    ASSERT_EQ(calls_of("friend/searchFriendById").size(), 1u);
    EXPECT_EQ(calls_of("friend/searchFriendById")[0].get("2").to_string(), " 42x");  // sent as typed
    EXPECT_EQ(add->id_field()->max_length(), FriendAddLayer::kMaxIdLength);
}

// A level past the largest whole number: the recommended friend's card and the one found show the
// level after it in full.
TEST_F(FriendAddLayerTest, AChapterAtTheLargestWholeNumberShowsTheLevelAfterIt) {
    const std::string record = R"({"guid": "11", "name": "a", "sex": "1", "headUrl": "", "maxChapter": 2147483647, "totalStar": 9})";
    answer("friend/recommendFriends", R"({"errCode": 0, "result": [)" + record + "]}");
    answer("friend/searchFriendById", R"({"errCode": 0, "result": )" + record + "}");
    FriendAddLayer* add = open(FriendAddLayer::create());
    settle();
    const char* list = "node/image_dia/system/system_info/listview";
    ASSERT_EQ(rows(add, list), 1u);
    EXPECT_EQ(dynamic_cast<engine::Text*>(in_row(add, list, 0, "image_dia_4/text_stage_num"))->string(), "2147483648");
    add->id_field()->set_text("11");
    press(add->widget("node/image_dia/id/id_info/button_search"));
    settle();
    EXPECT_EQ(add->widget_as<engine::Text>("node/image_dia/id/id_info/image_dia_5/text_stage_num")->string(), "2147483648");
}

// Two searches in a row whose answers come back the other way round: the card shows the player
// searched last, and its invite goes to that player, not to the one of the earlier search.
TEST_F(FriendAddLayerTest, AnEarlierSearchAnsweringLastLeavesTheLaterOnesCard) {
    hold("friend/searchFriendById");
    FriendAddLayer* add = open(FriendAddLayer::create());
    for (const char* id : {"11", "22"}) {
        add->id_field()->set_text(id);
        press(add->widget("node/image_dia/id/id_info/button_search"));
    }
    ASSERT_EQ(held_sessions().size(), 2u);
    auto found = [](const std::string& guid, const std::string& name) {
        return R"({"errCode": 0, "result": {"guid": ")" + guid + R"(", "name": ")" + name +
               R"(", "sex": "1", "headUrl": "", "maxChapter": 3, "bIsfriend": "0"}})";
    };
    RPC::get_instance().complete_session(held_sessions()[1], RPC::RPC_CALL_SUCCESS, found("22", "later"));
    settle();
    RPC::get_instance().complete_session(held_sessions()[0], RPC::RPC_CALL_SUCCESS, found("11", "earlier"));
    settle();
    const std::string card = "node/image_dia/id/id_info/image_dia_5/";
    EXPECT_EQ(add->widget_as<engine::Text>(card + "text_name")->string(), "later");
    press(add->widget(card + "button_invite"));
    settle();
    ASSERT_EQ(calls_of("message/newMsg").size(), 1u);
    EXPECT_EQ(calls_of("message/newMsg")[0].get("2").to_string(), "22");
}

// Backspace is the back key again as soon as the dialog starts to close, so a second press goes
// to the dialog beneath while the closing runs.
TEST_F(FriendAddLayerTest, ClosingGivesUpTheFieldsKeyboard) {
    FriendAddLayer* add = open(FriendAddLayer::create());
    add->id_field()->attach_with_ime();
    add->close_self();
    EXPECT_FALSE(add->id_field()->attached());
    EXPECT_EQ(testenv::backs_from_backspace(scene.get()), 1) << "Backspace went to the closing dialog's field";
}

TEST_F(FriendAddLayerTest, RequestsEarnOneAttemptADayAndNoMoreOnceItIsSpent) {
    p.set_player_weekly_challenge_today_challenge_num(0);
    p.set_player_weekly_challenge_go_to_play_times(-1);
    p.set_player_weekly_challenge_add_friend_times(2);
    FriendAddLayer* add = open(FriendAddLayer::create());
    add->send_friendRequest(engine::Value("7"));
    settle();
    EXPECT_EQ(p.get_player_weekly_challenge_today_challenge_num(), 1);
    EXPECT_EQ(p.get_player_weekly_challenge_add_friend_times(), -1);
    p.set_player_weekly_challenge_today_challenge_num(0);  // the earned attempt is played
    for (int i = 0; i < 5; ++i) add->send_friendRequest(engine::Value("7"));
    settle();
    EXPECT_EQ(p.get_player_weekly_challenge_today_challenge_num(), 0);
    EXPECT_EQ(p.get_player_weekly_challenge_add_friend_times(), -1);
}

TEST_F(FriendAddLayerTest, WhileTheDaysAttemptsLastRequestsCountNothing) {
    p.set_player_weekly_challenge_today_challenge_num(1);
    p.set_player_weekly_challenge_go_to_play_times(-1);
    p.set_player_weekly_challenge_add_friend_times(0);
    FriendAddLayer* add = open(FriendAddLayer::create());
    add->send_friendRequest(engine::Value("7"));
    settle();
    EXPECT_EQ(p.get_player_weekly_challenge_add_friend_times(), 0);
}

// The attempts screen opens this one and reads the same count when it closes: three accepted
// requests made here turn its panel to done and give the hub its attempt.
TEST_F(FriendAddLayerTest, RequestsSentHereEarnTheAttemptTheAttemptsScreenShows) {
    answer("friend/recommendFriends",
           R"({"errCode": 0, "result": [{"guid": "11", "name": "a", "sex": "1", "headUrl": "", "maxChapter": 3,
               "totalStar": 9}, {"guid": "12", "name": "b", "sex": "2", "headUrl": "", "maxChapter": 4, "totalStar": 1},
               {"guid": "13", "name": "c", "sex": "3", "headUrl": "", "maxChapter": 5, "totalStar": 2}]})");
    p.set_player_weekly_challenge_today_challenge_num(0);
    p.set_player_weekly_challenge_go_to_play_times(-1);
    p.set_player_weekly_challenge_add_friend_times(0);
    WeekgameTimeLayer* attempts = open(WeekgameTimeLayer::create());
    int hub_told = 0;
    attempts->set_add_challenge_num_callback([&] { ++hub_told; });
    const std::string green = "node/panel_info/image_green/";
    press(attempts->widget(green + "button_start"));
    auto* add = dynamic_cast<FriendAddLayer*>(LayerManager::getInstance().get_top_layer());
    ASSERT_NE(add, nullptr);
    settle();
    const char* list = "node/image_dia/system/system_info/listview";
    ASSERT_EQ(rows(add, list), 3u);
    for (std::size_t i = 0; i < 3; ++i) press(in_row(add, list, i, "image_dia_4/button_add"));
    settle();
    EXPECT_EQ(calls_of("message/newMsg").size(), 3u);
    EXPECT_EQ(p.get_player_weekly_challenge_today_challenge_num(), 1);
    EXPECT_EQ(p.get_player_weekly_challenge_add_friend_times(), -1);
    press(add->widget("node/image_dia/button_close"));
    EXPECT_EQ(hub_told, 1);
    EXPECT_EQ(attempts->widget_as<engine::Text>(green + "button_start/text_start")->string(), "已完成");
    EXPECT_EQ(attempts->widget_as<engine::Text>(green + "font_time_green")->string(), "3/3");
}

}  // namespace
