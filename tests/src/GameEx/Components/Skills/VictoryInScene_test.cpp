/*
 * Plays the victory bonus in a real game scene instead of a test board, from a won round to the
 * clear section. The fixture builds the registries, a seeded generator and the scene, then sends
 * the start messages that bring it to the point where a link can be made. The test wins with one
 * link, attaches a listener that notes the state at every bonus round's end, triggers the bonus
 * and steps until the scene has moved on.
 */
#include <gtest/gtest.h>

#include "GameEx/Components/BoardClasses.h"
#include "GameEx/Components/Scene/GameScene.h"
#include "GameEx/Components/Scene/SceneClasses.h"
#include "GameEx/Foundations/ConfigManager.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/RandomGenerator.h"
#include "GameEx/Foundations/ResourceManagerEx.h"
#include "support/RoundDriver.h"
#include "support/TestEnv.h"

using engine::Value;

namespace {

// A plain piece as the bonus queries it: tagged "normal", in state "normal".
class PlainPiece : public GameObject {
public:
    PlainPiece() {
        get_category().add("normal");
        register_properties_with_config({{"color", "red"}, {"state", "normal"}});
    }
};

// Notes, at every bonus round's end, the moves left, the replacements of the round and the score.
class RoundEnds : public GameObject {
public:
    struct End {
        int moves, replaced, score;
    };
    RoundEnds() {
        set_event_listener("round_finish", {handler_of<&RoundEnds::note>(), nullptr});
        set_event_listener("bonus_replace", {handler_of<&RoundEnds::count>(), nullptr});
    }
    std::vector<End> ends;

private:
    // Records bonus rounds only, but clears the counter at the end of any round, so replacements
    // are never carried from one round into the next. The entry has to be written before the
    // counter is cleared.
    void note(Message& m) {
        auto* scene = static_cast<GameScene*>(GameGlobals::get().Scene.get());
        if (m.x_param == Value("bonus")) ends.push_back({scene->move_left(), n_replaced_, scene->score()});
        n_replaced_ = 0;
    }
    void count(Message&) { ++n_replaced_; }
    int n_replaced_ = 0;
};

// The bonus in a real game scene: its sections, its moves and its score.
class VictoryInSceneTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testenv::begin_session();
        ConfigManager::new_instance().load_default_config();
        ObjectFactory::new_instance();
        ResourceManagerEx::new_instance().load_key_path_map();
        BoardClasses::register_all();
        SceneClasses::register_all();
        auto generator = RandomGenerator::create();
        generator->seed(5);
        GameGlobals::get().RandomGenerator = generator;
        scene_ = engine::make<GameScene>();
        // The listener above finds the scene through this global, so it must be set before any
        // round ends.
        GameGlobals::get().Scene = scene_;
        // The limit is 26 because the winning link spends one move, which leaves the 25 the test
        // is about.
        scene_->set("level_config", Value::record({{"reqs", Value::record({{"red", 1}})}, {"move_limit", 26}}));
        driver().tunnel("run");
        driver().direct("start_animation_finish");
    }
    void TearDown() override {
        // The scene goes first, together with both references to it, while the pieces and the
        // factory's classes still exist.
        scene_->destroy();
        scene_ = nullptr;
        GameGlobals::get().Scene = nullptr;
        pieces_.clear();
        ObjectFactory::get_instance().clear();
        EngineTest::TearDown();
    }
    GameObject* piece(double x, double y) {
        auto p = engine::make<PlainPiece>();
        p->set_position(x, y);
        // Keeps an owning reference, so the raw pointer returned stays valid even after the scene
        // has removed the piece.
        pieces_.push_back(p);
        driver().tunnel("add_sugar", Value(p.get()));
        return p.get();
    }
    testenv::RoundDriver driver() { return testenv::RoundDriver(scene_.get()); }
    // Gives up silently after the limit, 3000 steps of 0.01 s or 30 s, so the caller must check
    // that the section was really reached or that its effects are there.
    void step_until(const std::string& section, int limit = 3000) {
        for (int i = 0; i < limit && scene_->section() != section; ++i) step_frames(1, 0.01);
    }

    engine::Ptr<GameScene> scene_;
    std::vector<engine::Ptr<PlainPiece>> pieces_;
};

TEST_F(VictoryInSceneTest, TwentyFiveMovesLeftGoInRoundsOfTwentyThenFiveEachAMoveAndTwoThousandPoints) {
    // Forty pieces in five rows of eight, y from 300 to 900, more than the 25 moves can replace.
    // The link is laid apart from them at y 1300.
    for (int i = 0; i < 40; ++i) piece(150.0 + 100 * (i % 8), 300.0 + 150 * (i / 8));
    std::vector<GameObject*> link;
    for (int i = 0; i < 3; ++i) link.push_back(piece(400 + 20 * i, 1300));
    ASSERT_EQ(scene_->section(), "hold_section");
    driver().tunnel("target", Value("red"));
    driver().link(link);
    ASSERT_EQ(scene_->verdict(), "win");
    ASSERT_EQ(scene_->move_left(), 25);
    // Read after the win, so that the link's own points do not count towards the bonus.
    const int score = scene_->score();

    auto rounds = engine::make<RoundEnds>();
    scene_->add_component(rounds.get(), "round_ends");
    driver().direct("trigger_bonus");
    EXPECT_EQ(scene_->section(), "bonus_remove_section");
    step_until("clear_section");
    ASSERT_EQ(rounds->ends.size(), 2u);
    EXPECT_EQ(rounds->ends[0].moves, 5);
    EXPECT_EQ(rounds->ends[0].replaced, 20) << "a round of twenty, a move each";
    EXPECT_GE(rounds->ends[0].score, score + 20 * 2000);
    EXPECT_EQ(rounds->ends[1].moves, 0);
    EXPECT_EQ(rounds->ends[1].replaced, 5) << "then a round of five";
    EXPECT_GE(rounds->ends[1].score, score + 25 * 2000) << "beside what the new specials' blasts score";
    EXPECT_EQ(scene_->action_count(), 0);
}

}  // namespace
