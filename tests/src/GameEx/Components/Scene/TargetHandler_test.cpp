/*
 * Checks how TargetHandler and its weekly variant count removed pieces against the level's goals,
 * and how they announce damage to a boss. Each test installs a handler with its own goals through
 * use, sends board messages and reads the answers from two logs. One log sits on the scene, the
 * other on the handler itself, where the goal animations are seen. Remaining goals are read from
 * the scene's level progress.
 */
#include "GameEx/Components/Scene/TargetHandler.h"

#include <gtest/gtest.h>

#include "GameEx/Components/Scene/TargetHandlerTournament.h"
#include "src/GameEx/Components/Scene/SceneComponentTest.h"
#include "src/GameEx/Foundations/LevelTestPieces.h"

using engine::Value;
using leveltest::TestPiece;
using testenv::MessageLog;
using testenv::RoundDriver;

namespace {

class TargetHandlerTest : public SceneComponentTest {
protected:
    void SetUp() override {
        SceneComponentTest::SetUp();
        log_ = attach_log({"target", "target_finale", "special_target_finale", "goal_increase"});
        visual_ = engine::make<MessageLog>(std::initializer_list<const char*>{"target_animation"});
    }
    // The handler joins the scene before level_config is set and before "run", so it is present
    // when both the goals and the start of play arrive.
    void use(engine::Ptr<TargetHandler> handler, Value reqs) {
        handler->add_component(visual_.get(), "visual");
        scene_->add_component(handler.get(), "target_handler");
        scene_->set("level_config", Value::record({{"reqs", reqs}, {"move_limit", 10}}));
        RoundDriver(scene_.get()).tunnel("run");
    }
    // pieces_ owns the piece, so the raw pointer stays valid for later messages and comparisons.
    GameObject* piece(std::initializer_list<const char*> tags) {
        pieces_.push_back(engine::make<TestPiece>(tags));
        return pieces_.back().get();
    }
    void send(const char* name, const Value& param) { RoundDriver(scene_.get()).tunnel(name, param); }

    engine::Ptr<MessageLog> log_, visual_;
    std::vector<engine::Ptr<TestPiece>> pieces_;
};

TEST_F(TargetHandlerTest, AMetGoalCountsNoMoreInTheCampaignButStillInTheWeeklyChallenge) {
    for (bool weekly : {false, true}) {
        SCOPED_TRACE(weekly);
        // Rebuilds scene and logs for each case, so the counts start at zero and the previous
        // handler no longer listens.
        TearDown();
        SetUp();
        use(weekly ? engine::Ptr<TargetHandler>(engine::make<TargetHandlerTournament>()) : engine::make<TargetHandler>(),
            Value::record({{"red", 1}}));
        send("remove_sugar", Value(piece({"normal", "red"})));
        send("remove_sugar", Value(piece({"normal", "red"})));
        send("remove_sugar", Value(piece({"normal", "blue"})));
        EXPECT_EQ(log_->count("target", Value("red")), weekly ? 2 : 1);
        EXPECT_EQ(visual_->count("target_animation"), weekly ? 2 : 1);
        // Two red pieces against a goal of 1 leave 0 in the campaign, where the second is ignored,
        // and 1 - 2 = -1 in the weekly challenge. The blue piece matches no goal and changes
        // neither.
        EXPECT_EQ(scene_->level_progress()["t_req_remain"]["red"], Value(weekly ? -1 : 0));
    }
}

TEST_F(TargetHandlerTest, OnABossLevelGoalPiecesCountWhileTheBossStandsAndNoneOnceItHasGone) {
    struct Case {
        bool weekly;
        const char* boss_state;
        int counted;
    };
    for (const Case& c : {Case{false, "normal", 1}, Case{false, "disappeared", 0}, Case{true, "normal", 1},
                          Case{true, "disappeared", 0}}) {
        SCOPED_TRACE(std::string(c.weekly ? "weekly, " : "campaign, ") + c.boss_state);
        TearDown();
        SetUp();
        use(c.weekly ? engine::Ptr<TargetHandler>(engine::make<TargetHandlerTournament>()) : engine::make<TargetHandler>(),
            Value::record({{"red", 5}}));
        auto boss = GameObject::create();
        boss->add_property("state", c.boss_state);
        scene_->add_component(boss.get(), "boss");
        // The boss and this flag come after "run", so the handler cannot have settled at the start
        // of play whether a boss stands.
        scene_->set("has_boss", true);
        send("remove_sugar", Value(piece({"normal", "red"})));
        send("remove_sugar", Value(piece({"normal", "blue"})));
        EXPECT_EQ(log_->count("target"), c.counted);
        EXPECT_EQ(visual_->count("target_animation"), c.counted);
    }
}

TEST_F(TargetHandlerTest, TheGoalListHoldsUnfencedNormalGoalPiecesOnceAndIsSentEvenEmpty) {
    // A goal of 0 is already met, yet its pieces still go into the damage list.
    use(engine::make<TargetHandler>(), Value::record({{"red", 0}}));
    GameObject* a = piece({"normal", "red"});
    GameObject* fenced = piece({"normal", "red", "fenced"});
    GameObject* ice = piece({"ice", "red"});
    GameObject* b = piece({"normal", "red"});
    // Of the six entries two remain: the repeated piece is taken once, and the fenced, ice and
    // blue ones are left out. The order of the link is kept, and the resulting list is indexed
    // from 1.
    send("link_remove_start", RoundDriver::list_of({a, fenced, a, ice, b, piece({"normal", "blue"})}));
    ASSERT_EQ(log_->count("target_finale"), 1);
    const Value list = log_->notes.back().second;
    ASSERT_EQ(list.len(), 2);
    EXPECT_EQ(list[1].as<GameObject>(), a);
    EXPECT_EQ(list[2].as<GameObject>(), b);
    // With no pieces the message still goes out, carrying an empty list, so a listener can count
    // on one target_finale for each removal start.
    send("special_remove_start", Value::record({{"c_list", Value::table()}}));
    EXPECT_EQ(log_->count("target_finale"), 2);
    EXPECT_EQ(log_->notes.back().second.len(), 0);
}

TEST_F(TargetHandlerTest, AnObstacleGoalDealsItsDamageBeforeItIsCounted) {
    use(engine::make<TargetHandler>(), Value::record({{"ice", 2}}));
    GameObject* ice = piece({"ice"});
    // The blast comes before the removal of the same piece, and the log must show the damage
    // message ahead of the goal count.
    send("blast_finale", Value(ice));
    send("remove_sugar", Value(ice));
    EXPECT_EQ(log_->names(), (std::vector<std::string>{"special_target_finale", "target"}));
}

TEST_F(TargetHandlerTest, SpreadingChocolateRaisesOnlyAChocolateGoalEvenOneAlreadyMet) {
    use(engine::make<TargetHandler>(), Value::record({{"chocolate", 0}}));
    send("chocolate_affect", Value());
    // The remaining goal rises from 0 to 1, so a goal that was met is open again.
    EXPECT_EQ(scene_->level_progress()["t_req_remain"]["chocolate"], Value(1));
    EXPECT_EQ(log_->count("goal_increase", Value("chocolate")), 1);
    TearDown();
    SetUp();
    use(engine::make<TargetHandler>(), Value::record({{"red", 3}}));
    send("chocolate_affect", Value());
    EXPECT_EQ(log_->count("goal_increase"), 0);
    // Without a chocolate goal no entry may be created, hence the check for nil and not for 0.
    EXPECT_TRUE(scene_->level_progress()["t_req_remain"]["chocolate"].is_nil());
}

}  // namespace
