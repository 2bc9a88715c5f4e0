/*
 * Checks the points and damage that ScoreHandler derives from removal and goal messages. Bonuses
 * are set as scene properties first, then one message is sent and the log is read for what the
 * handler sent in answer. Score results are announced as add_score followed by score_animation.
 * Damage is announced as one total, while each piece's part is read back from the piece itself.
 */
#include "GameEx/Components/Scene/ScoreHandler.h"

#include <gtest/gtest.h>

#include "src/GameEx/Components/Scene/SceneComponentTest.h"
#include "src/GameEx/Foundations/LevelTestPieces.h"

using engine::Value;
using leveltest::TestPiece;
using testenv::MessageLog;

namespace {

class ScoreHandlerTest : public SceneComponentTest {
protected:
    void SetUp() override {
        SceneComponentTest::SetUp();
        handler_ = attach(engine::make<ScoreHandler>(), "score_handler");
        log_ = attach_log({"add_score", "score_animation", "add_damage"});
    }
    // Hands out raw pointers, while pieces_ keeps the owning ones until the fixture goes.
    // Positions run from x = 100 upwards, so a piece's place in the list can be told from its x:
    // the last of three stands at 102.
    std::vector<GameObject*> pieces(int n) {
        std::vector<GameObject*> out;
        for (int i = 0; i < n; ++i) {
            pieces_.push_back(engine::make<TestPiece>());
            pieces_.back()->set_position(100 + i, 200);
            out.push_back(pieces_.back().get());
        }
        return out;
    }
    // Clears the log first, so index 0 is the first answer to this very message. A result of 0 can
    // mean that nothing was sent, which is why callers that expect 0 also check that the log is
    // empty.
    int points_of(const char* message, const Value& param) {
        log_->notes.clear();
        scene_->send_message(MessagePool::get_free_ex(message, param, Message::N_TUNNEL));
        return log_->notes.empty() ? 0 : log_->notes[0].second.to_int();
    }
    Value list(int n) { return testenv::RoundDriver::list_of(pieces(n)); }

    engine::Ptr<ScoreHandler> handler_;
    engine::Ptr<MessageLog> log_;
    std::vector<engine::Ptr<TestPiece>> pieces_;
};

TEST_F(ScoreHandlerTest, RemovalsScoreByTheirFormulasWithTheRolesBonus) {
    struct Case {
        const char* message;
        double bonus;
        int n;
        int points;
    };
    // The bonus cannot be applied to the whole-number result: four linked pieces give 182 without
    // it, and 182 x 1.1 is 200.2, yet 201 is expected with it. Empty removals score 0.
    const Case cases[] = {
        {"link_remove_finish", 0.1, 3, 109},  {"link_remove_finish", 0.1, 4, 201},
        {"link_remove_finish", 0.1, 5, 324},  {"link_remove_finish", 0.1, 8, 905},
        {"link_remove_finish", 0, 3, 99},     {"link_remove_finish", 0, 4, 182},
        {"link_remove_finish", 0, 5, 294},    {"special_remove_finish", 0.1, 1, 28},
        {"special_remove_finish", 0.1, 5, 544}, {"skill_remove_finish", 0.1, 1, 36},
        {"skill_remove_finish", 0.1, 2, 73},  {"skill_remove_finish", 0.1, 3, 109},
        {"special_remove_finish", 0.1, 0, 0}, {"skill_remove_finish", 0.1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.message) + " of " + std::to_string(c.n));
        scene_->set("player_score_bonus", c.bonus);  // reaches the handler through the tunnel
        const Value removed = list(c.n);
        // special_remove_finish carries its pieces in c_list beside a target position; the other
        // two messages carry the bare list.
        const Value param = std::string(c.message) == "special_remove_finish"
                                ? Value::record({{"c_list", removed}, {"t_pos", Value::record({{"x", 1}, {"y", 2}})}})
                                : removed;
        EXPECT_EQ(points_of(c.message, param), c.points);
        if (c.points == 0) EXPECT_TRUE(log_->notes.empty());
        else EXPECT_EQ(log_->names(), (std::vector<std::string>{"add_score", "score_animation"}));
    }
}

TEST_F(ScoreHandlerTest, LinkPointsShowAtTheLastPieceAndReachTheScenesTotal) {
    scene_->set("player_score_bonus", 0.1);
    scene_->set("level_config", Value::record({{"reqs", Value::table()}, {"move_limit", 5}}));
    const Value link = list(3);
    points_of("link_remove_finish", link);
    // Entry 1 is the score_animation record, whose position is that of the third and last piece of
    // the link.
    EXPECT_EQ(log_->notes[1].second["position"]["x"], Value(102));
    EXPECT_EQ(log_->notes[1].second["score"], Value(109));
    EXPECT_EQ(scene_->score(), 109);
}

TEST_F(ScoreHandlerTest, ABonusReplacementScoresTwoThousandWhateverTheRole) {
    scene_->set("player_score_bonus", 0.5);
    EXPECT_EQ(points_of("bonus_replace", Value(pieces(1)[0])), 2000);
}

TEST_F(ScoreHandlerTest, DamageIsSplitOverTheGoalPiecesAndTheLastTakesTheRemainder) {
    struct Case {
        double base;
        int n;
        int total;
        std::vector<int> shares;
    };
    // Each share is the total divided by the count and rounded down, and the last piece takes what
    // is left. For 110 over 3, 110 / 3 gives 36, and 110 - 2 x 36 leaves 38; for 440 over 7 the
    // last gets 440 - 6 x 62 = 68.
    const Case cases[] = {
        {110, 1, 100, {100}},          {110, 2, 100, {50, 50}},
        {110, 3, 110, {36, 36, 38}},   {110, 4, 130, {32, 32, 32, 34}},
        {110, 10, 460, std::vector<int>(10, 46)}, {300, 3, 300, {100, 100, 100}},
        {300, 7, 440, {62, 62, 62, 62, 62, 62, 68}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.base) + " over " + std::to_string(c.n));
        scene_->set("player_damage_bonus", c.base);
        const auto goal = pieces(c.n);
        EXPECT_EQ(points_of("target_finale", testenv::RoundDriver::list_of(goal)), c.total);
        int sum = 0;
        for (int i = 0; i < c.n; ++i) {
            EXPECT_EQ(ScoreHandler::damage_share(*goal[i]), c.shares[i]);
            sum += ScoreHandler::damage_share(*goal[i]);
        }
        EXPECT_EQ(sum, c.total);
    }
    // An empty goal list sends no message at all, not a message with zero damage.
    EXPECT_EQ(points_of("target_finale", Value::table()), 0);
    EXPECT_TRUE(log_->notes.empty());
    GameObject* ice = pieces(1)[0];
    // A single obstacle deals 1, even though the damage bonus of 300 from the last case is still
    // set.
    EXPECT_EQ(points_of("special_target_finale", Value(ice)), 1);
    EXPECT_EQ(ScoreHandler::damage_share(*ice), 1);
}

}  // namespace
