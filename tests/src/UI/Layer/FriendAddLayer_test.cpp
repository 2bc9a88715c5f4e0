// Adding friends: the search's checks and the weekly bonus for successful requests.
#include <gtest/gtest.h>

#include "UI/Layer/FriendAddLayer.h"
#include "core/LayerManager.h"
#include "core/Player.h"
#include "engine/ui/TextField.h"
#include "support/DialogRpcTest.h"

namespace {

class FriendAddLayerTest : public testenv::DialogRpcTest {
protected:
    void SetUp() override {
        DialogRpcTest::SetUp();
        answer("friend/recommendFriends", R"({"errCode": 0, "result": []})");
        answer("message/newMsg", R"({"errCode": 0, "result": null})");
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

}  // namespace
