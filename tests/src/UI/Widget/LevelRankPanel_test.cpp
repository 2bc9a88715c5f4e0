// The level's rankings in the result screens against a scripted game server: when each host asks
// for them, how a ranking fills its list, and what a late answer does.
#include "UI/Widget/LevelRankPanel.h"

#include <gtest/gtest.h>

#include "UI/Layer/LoseLayer.h"
#include "UI/Layer/WinLayer.h"
#include "core/LayerManager.h"
#include "core/Player.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "support/ScreenBox.h"
#include "support/WeeklyScreenTest.h"

namespace {

constexpr const char* kUpload = "chapter/updateChapter";
constexpr const char* kFriends = "chapter/getfriendRanklist";
constexpr const char* kWorld = "chapterMgr/getRanklist";

// The weekly screens' ground serves: a scripted server, a running scene and its back key.
class LevelRankPanelTest : public testenv::WeeklyScreenTest {
protected:
    // Uploads succeed unless a test says otherwise, and level 3 is the number that the requests
    // are expected to carry.
    void SetUp() override {
        WeeklyScreenTest::SetUp();
        ResultExit::set_handler([this](ResultExit::Where e) { exits.push_back(e); });
        answer(kUpload, R"({"errCode": 0, "result": {}})");
        p.set_player_current_level(3);
    }
    void TearDown() override {
        // The handler holds a pointer to this fixture, so it is taken off before the fixture goes
        // away.
        ResultExit::set_handler(nullptr);
        WeeklyScreenTest::TearDown();
    }
    // Builds a win or a lose screen and shows it. The 1200 points and the 2 stars set here are
    // what the upload is checked against. The returned pointer lets a test read the screen even
    // after it has closed.
    engine::Ptr<ModalLayer> open(bool won) {
        engine::Ptr<ModalLayer> host;
        if (won) {
            auto w = WinLayer::create();
            w->set_game_score(1200);
            w->setStarGoal(2);
            host = w;
        } else {
            auto l = LoseLayer::create();
            l->setStarGoal(2);
            host = l;
        }
        LayerManager::getInstance().add_layer_to_scene(host.get());
        return host;
    }
    // The panel is reached through the concrete type, so the host has to be a WinLayer or a
    // LoseLayer, as open() makes them.
    static LevelRankPanel& panel(ModalLayer* host) {
        if (auto* w = dynamic_cast<WinLayer*>(host)) return w->rank_panel();
        return dynamic_cast<LoseLayer*>(host)->rank_panel();
    }
    // The cast is unchecked: the name has to belong to a child that is a widget.
    static engine::Widget* part(engine::Node* row, const char* name) {
        return static_cast<engine::Widget*>(row->child_by_name(name));
    }
    // Whether the node's box lies inside the other's, on screen.
    static bool inside(engine::Node* node, engine::Node* box) {
        return testenv::ScreenBox::of(node).inside(testenv::ScreenBox::of(box));
    }
    // Sends the events straight to the widget, without a screen position, so a press says nothing
    // about whether a finger could reach it.
    static void press(engine::Widget* w) {
        w->send_touch_event(engine::Widget::TouchEvent::Began);
        w->send_touch_event(engine::Widget::TouchEvent::Ended);
    }
    // Every exit that a screen asks for, oldest first, as the handler receives them.
    std::vector<ResultExit::Where> exits;
};

TEST_F(LevelRankPanelTest, TheWinScreenAsksForFriendsAfterItsUploadAndTheLoseScreenAtOnce) {
    // uploads and friends are the calls a case must add in all, friends_at_once those made inside
    // open() before any frame has passed. reveal is the time in seconds until the lists appear.
    struct Case { const char* host; bool won, upload_ok; std::size_t uploads, friends_at_once, friends; double reveal; };
    for (const Case& c : {Case{"win", true, true, 1, 0, 1, 0.5}, Case{"win, upload refused", true, false, 1, 0, 0, 0.5},
                          Case{"lose", false, true, 0, 1, 1, 0.4}}) {
        SCOPED_TRACE(c.host);
        // The server keeps the calls of earlier cases, so only the difference to these counts is
        // checked.
        const std::size_t uploads = calls_of(kUpload).size(), friends = calls_of(kFriends).size();
        if (c.upload_ok) answer(kUpload, R"({"errCode": 0, "result": {}})");
        else fail(kUpload);
        auto host = open(c.won);
        EXPECT_EQ(calls_of(kUpload).size() - uploads, c.uploads);
        EXPECT_EQ(calls_of(kFriends).size() - friends, c.friends_at_once);
        EXPECT_FALSE(panel(host.get()).list(true)->visible()) << "hidden while the screen opens";
        // Stops three frames short of the reveal: 0.5 s is 30 frames, so 27 are stepped, and 0.4 s
        // is 24, so 21. The settling below then goes past it.
        step_frames(static_cast<int>(c.reveal * 60) - 3, 1.0 / 60);
        EXPECT_FALSE(panel(host.get()).list(true)->visible());
        settle(6);
        EXPECT_TRUE(panel(host.get()).list(true)->visible());
        EXPECT_TRUE(panel(host.get()).list(false)->visible());
        // The win screen asks for friends only after a successful upload, so a refused one leaves
        // this at 0; the lose screen uploads nothing and has already asked.
        EXPECT_EQ(calls_of(kFriends).size() - friends, c.friends);
        if (c.uploads) {
            // The arguments are keyed by position: the player's id, the level, the stars and the
            // score.
            const engine::Value up = calls_of(kUpload).back();
            EXPECT_EQ(up.get("1").to_string(), "p1");
            EXPECT_EQ(up.get("2").to_int(), 3);
            EXPECT_EQ(up.get("3").to_int(), 2);
            EXPECT_EQ(up.get("4").to_int(), 1200);
        }
        if (calls_of(kFriends).size() > friends) {
            EXPECT_EQ(calls_of(kFriends).back().get("2").to_int(), 3);
        }
        EXPECT_TRUE(calls_of(kWorld).empty()) << "the world ranking waits for its tab";
        // Takes the screen away so that the next case opens its own on an empty stage.
        LayerManager::getInstance().clear_layer();
    }
}

TEST_F(LevelRankPanelTest, ARankingShowsMedalsThenPlacesTheAvatarsAndThePlayersOwnScore) {
    // The player's own row is the fourth; each row's sex names an avatar, or the first one.
    answer(kFriends, R"({"errCode": 0, "result": [
        {"guid": "7", "name": "Ann", "score": 9000, "sex": "0", "headUrl": ""},
        {"guid": "8", "name": "Bo", "score": 8000, "sex": "4", "headUrl": ""},
        {"guid": "9", "name": "Cy", "score": 7000, "sex": "15", "headUrl": ""},
        {"guid": "p1", "name": "Me", "score": 777, "sex": "16", "headUrl": ""},
        {"guid": "5", "name": "Di", "score": 10, "sex": "x", "headUrl": ""}]})");
    // The avatar's number is sex + 1 in two digits: "0" gives id_01, "4" id_05 and "15" id_16.
    // "16" is past the last one and "x" is no number, so both fall back to id_01.
    struct Row { const char* name; const char* score; const char* avatar; };
    const Row rows[] = {{"Ann", "9000", "images/id/id_01.png"}, {"Bo", "8000", "images/id/id_05.png"},
                        {"Cy", "7000", "images/id/id_16.png"},  {"Me", "777", "images/id/id_01.png"},
                        {"Di", "10", "images/id/id_01.png"}};
    auto host = open(false);
    settle(30);
    engine::ListView* list = panel(host.get()).list(true);
    EXPECT_TRUE(inside(list, host->widget("node/image_rank_dia"))) << "the list stands inside its panel";
    ASSERT_EQ(list->item_count(), 5u);
    const auto cut = testenv::ScreenBox::clip_of(list);
    ASSERT_TRUE(cut) << "the list cuts its rows to where it stands";
    // Inside in both directions means that the cut and the list cover the same area.
    EXPECT_TRUE(testenv::ScreenBox::of(list).inside(*cut) && cut->inside(testenv::ScreenBox::of(list)));
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(rows[i].name);
        engine::Node* row = list->item(i);
        EXPECT_TRUE(row->visible()) << "a row past the list's bottom is cut by it, not hidden";
        EXPECT_EQ(dynamic_cast<engine::Text*>(part(row, "text_name"))->string(), rows[i].name);
        EXPECT_EQ(dynamic_cast<engine::Text*>(part(row, "text_score"))->string(), rows[i].score);
        EXPECT_EQ(dynamic_cast<engine::ImageView*>(part(row, "image_id"))->file(), rows[i].avatar);
        // i counts from 0, so places 1 to 3 show the medal picture. From i = 3 on the row shows
        // its place as text, beginning with "4".
        EXPECT_EQ(part(row, "image_rank_num")->visible(), i < 3);
        EXPECT_EQ(part(row, "text_rank_num")->visible(), i >= 3);
        if (i >= 3) {
            EXPECT_EQ(dynamic_cast<engine::Text*>(part(row, "text_rank_num"))->string(), std::to_string(i + 1));
        }
    }
    EXPECT_TRUE(list->item(0)->visible());
    auto* mine = host->widget_as<engine::Text>("node/image_rank_dia/text_my_score");
    EXPECT_TRUE(mine->visible());
    // The player's own score is taken from the row whose guid is p1, here the fourth, and not from
    // the top of the ranking.
    EXPECT_EQ(mine->string(), "777");
    // The friends' answer must not reach the world list, which has not been asked for yet.
    EXPECT_EQ(panel(host.get()).list(false)->item_count(), 0u);
}

// A long score of the player's is drawn smaller rather than under the invite button beside it.
TEST_F(LevelRankPanelTest, TheWinnersOwnScoreOfEveryLengthStaysClearOfTheInviteButton) {
    // Both screens are tried with scores of one to nine digits, each on a freshly opened screen
    // with its own answer.
    for (bool won : {true, false}) {
        for (const char* score : {"7", "98765", "123456", "1234567", "123456789", "999999999"}) {
            SCOPED_TRACE(std::string(won ? "win " : "lose ") + score);
            answer(kFriends, std::string(R"({"errCode": 0, "result": [{"guid": "p1", "name": "Me", "score": )") + score +
                                 R"(, "sex": "1", "headUrl": ""}]})");
            auto host = open(won);
            settle(30);
            auto* mine = host->widget_as<engine::Text>("node/image_rank_dia/text_my_score");
            ASSERT_TRUE(mine->visible());
            EXPECT_EQ(mine->string(), score);
            // Among these scores only "7" has fewer than three digits; the longer ones may be
            // drawn smaller.
            if (std::string(score).size() < 3) { EXPECT_EQ(mine->label()->scale(), 1) << "a short score keeps its size"; }
            const testenv::ScreenBox box = testenv::ScreenBox::of(mine);
            EXPECT_FALSE(box.overlaps(testenv::ScreenBox::of(host->widget("node/image_rank_dia/button_invite")))) << box;
            EXPECT_TRUE(box.inside(testenv::ScreenBox::of(host->widget("node/image_rank_dia")))) << box;
            LayerManager::getInstance().clear_layer();
        }
    }
}

TEST_F(LevelRankPanelTest, TheWorldRankingIsAskedForOnceWhateverTheTabs) {
    answer(kWorld, R"({"errCode": 0, "result": [{"guid": "7", "name": "Ann", "score": 9000, "sex": "2", "headUrl": ""}]})");
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "win" : "lose");
        const std::size_t before = calls_of(kWorld).size();
        auto host = open(won);
        settle(40);
        // Goes to the world tab, back to the friends and to the world again: two visits that may
        // cost only one request.
        for (const char* tab : {"panel_friends/button_world", "panel_world/button_friends", "panel_friends/button_world"})
            press(host->widget(std::string("node/image_rank_dia/") + tab));
        settle();
        EXPECT_EQ(calls_of(kWorld).size() - before, 1u);
        EXPECT_TRUE(host->widget("node/image_rank_dia/panel_world")->visible());
        EXPECT_FALSE(host->widget("node/image_rank_dia/panel_friends")->visible());
        // The answer has one row, so a list filled a second time without being emptied would show
        // up as 2.
        EXPECT_EQ(panel(host.get()).list(false)->item_count(), 1u);
        LayerManager::getInstance().clear_layer();
    }
}

// Seven rows in a list of three: scrolled to its end, the last rows stand in the list and the
// first ones are cut; scrolled back, the first ones again.
TEST_F(LevelRankPanelTest, EveryRowOfALongRankingScrollsIntoItsList) {
    std::string rows;
    for (int i = 1; i <= 7; ++i)
        rows += std::string(i > 1 ? "," : "") + R"({"guid": ")" + std::to_string(i) + R"(", "name": "N)" +
                std::to_string(i) + R"(", "score": )" + std::to_string(1000 - i) + R"(, "sex": "1", "headUrl": ""})";
    // Both rankings get the same seven rows, with scores from 999 down to 993, so the checks below
    // serve either list.
    const std::string answer_text = R"({"errCode": 0, "result": [)" + rows + "]}";
    answer(kFriends, answer_text);
    answer(kWorld, answer_text);
    struct Case { const char* name; bool won, friends; };
    for (const Case& c : {Case{"win, friends", true, true}, Case{"lose, friends", false, true}, Case{"lose, world", false, false}}) {
        SCOPED_TRACE(c.name);
        auto host = open(c.won);
        settle(40);
        // The world list is filled only after its tab is pressed, and the settling below gives the
        // answer time to arrive.
        if (!c.friends) press(host->widget("node/image_rank_dia/panel_friends/button_world"));
        settle(40);
        engine::ListView* list = panel(host.get()).list(c.friends);
        ASSERT_EQ(list->item_count(), 7u);
        const auto cut = testenv::ScreenBox::clip_of(list);
        ASSERT_TRUE(cut) << "nothing cuts the rows past the list's bottom";
        // A row past the edge stays visible and is only cut, so visible() is not enough: its whole
        // box has to lie inside the cut.
        auto shown = [&](std::size_t i) {
            engine::Node* row = list->item(i);
            return row->visible() && testenv::ScreenBox::of(row).inside(*cut);
        };
        EXPECT_TRUE(shown(0));
        EXPECT_FALSE(shown(6));
        // 100 is the end of the list and 0 its start. Index 6 is the seventh and last row.
        list->jump_to_percent(100);
        EXPECT_TRUE(shown(6)) << "the last place never comes into view";
        EXPECT_TRUE(shown(5));
        EXPECT_FALSE(shown(0));
        EXPECT_EQ(dynamic_cast<engine::Text*>(part(list->item(6), "text_rank_num"))->string(), "7");
        list->jump_to_percent(0);
        EXPECT_TRUE(shown(0));
        EXPECT_FALSE(shown(6));
        LayerManager::getInstance().clear_layer();
    }
}

TEST_F(LevelRankPanelTest, AnAnswerAfterTheScreenLeftFillsNothing) {
    // The request is kept unanswered so that the test can answer it by hand after the screen has
    // gone.
    hold(kFriends);
    auto host = open(false);
    // The lose screen asks as soon as it opens, so the request is already waiting here without a
    // frame stepped.
    ASSERT_EQ(held_sessions().size(), 1u);
    host->close_self();
    // The answer is a success and holds the player's own row, which would fill both the list and
    // the score on an open screen. Only its lateness can keep them empty.
    RPC::get_instance().complete_session(held_sessions()[0], RPC::RPC_CALL_SUCCESS,
                                         R"({"errCode": 0, "result": [{"guid": "p1", "name": "Me", "score": 5, "sex": "1", "headUrl": ""}]})");
    settle();
    EXPECT_EQ(panel(host.get()).list(true)->item_count(), 0u);
    EXPECT_FALSE(host->widget("node/image_rank_dia/text_my_score")->visible());
    // Closing the screen asks for exactly one exit, to the hub, and the late answer adds no other.
    EXPECT_EQ(exits, std::vector<ResultExit::Where>{ResultExit::Where::Hub});
}

}  // namespace
