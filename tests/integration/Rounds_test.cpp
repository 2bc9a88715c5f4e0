#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "GameEx/Components/Scene/GameScene.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/LevelBuilder.h"
#include "GameEx/Foundations/ResourceManagerEx.h"
#include "UI/Scene/SceneNavigator.h"
#include "main/LevelRunner.h"
#include "core/MusicManager.h"
#include "core/ProcessRandom.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "support/RoundDriver.h"
#include "support/TestEnv.h"

using engine::Value;
using testenv::RoundDriver;

namespace {

const std::string kMap = FIXTURE_DIR "/maps/GameEx/Resources/Levels/level_940.json";

// A level of two goals (12 red, then 8 blue) and four moves, built from its map with the real
// pieces, played round by round with the messages of the link and its remover.
class RoundsTest : public testenv::EngineTest {
protected:
    void TearDown() override {
        runner_.reset();
        SceneNavigator::instance().end_level();
        MusicManager::reset_for_tests();
        EngineTest::TearDown();
    }
    GameScene* start() {
        runner_ = std::make_unique<LevelRunner>();
        std::string error;
        EXPECT_TRUE(runner_->start({kMap, std::nullopt, 7}, error)) << error;
        EXPECT_TRUE(step_until([&] { return runner_->started(); }, 5000));
        auto* scene = dynamic_cast<GameScene*>(GameGlobals::get().Scene.get());
        step_until([&] { return scene->section() == "hold_section"; }, 600);  // the HUD's intro first
        scene->set("player_score_bonus", 0.1);  // the first role's skin and level
        EXPECT_EQ(scene->section(), "hold_section");
        return scene;
    }
    // The first n registered pieces of the colour.
    std::vector<GameObject*> take(GameScene* scene, const char* color, int n) {
        std::vector<GameObject*> out;
        for (const auto& object : scene->registered())
            if (static_cast<int>(out.size()) < n && object->get("color") == Value(color)) out.push_back(object.get());
        EXPECT_EQ(static_cast<int>(out.size()), n);
        return out;
    }
    nlohmann::json dump() { return nlohmann::json::parse(runner_->dump_scene(false)); }
    // The goal pieces' flights hold the round until they land.
    void settle(GameScene* scene) {
        step_until([&] { return scene->action_count() == 0; }, 600);
    }

    std::unique_ptr<LevelRunner> runner_;
};

TEST_F(RoundsTest, EachLinkSpendsAMoveScoresAndCountsTheGoalsDownToAWin) {
    GameScene* scene = start();
    auto first = dump();
    EXPECT_EQ(first["moves"], 4);
    EXPECT_EQ(first["goals"], nlohmann::json::parse(R"([{"kind":"red","amount":12},{"kind":"blue","amount":8}])"));
    EXPECT_TRUE(first["verdict"].is_null());

    struct Round {
        const char* color;
        int size;
        int points;
        int red_left, blue_left;
    };
    const Round rounds[] = {{"red", 3, 109, 9, 8}, {"red", 4, 201, 5, 8}, {"red", 5, 324, 0, 8}, {"blue", 8, 905, 0, 0}};
    int score = 0, moves = 4;
    for (const Round& r : rounds) {
        SCOPED_TRACE(r.size);
        RoundDriver(scene).link(take(scene, r.color, r.size));
        settle(scene);
        score += r.points;
        const auto d = dump();
        EXPECT_EQ(d["moves"], --moves);
        EXPECT_EQ(d["score"], score);
        EXPECT_EQ(d["goals"][0]["amount"], r.red_left);
        EXPECT_EQ(d["goals"][1]["amount"], r.blue_left);
        EXPECT_EQ(scene->action_count(), 0);
    }
    const auto last = dump();
    EXPECT_EQ(last["verdict"], "win");
    EXPECT_EQ(last["state"], "clear_section");
}

TEST_F(RoundsTest, RunningOutOfMovesLosesTheLevel) {
    GameScene* scene = start();
    for (int i = 0; i < 4; ++i) {
        RoundDriver(scene).link(take(scene, "red", 3));
        if (i < 3) settle(scene);
    }
    EXPECT_TRUE(dump()["verdict"].is_null());
    step_until([&] { return !scene->verdict().empty(); }, 600);
    const auto d = dump();
    EXPECT_EQ(d["verdict"], "lose");
    EXPECT_EQ(d["moves"], 0);
    EXPECT_EQ(d["goals"][1]["amount"], 8);
}

TEST_F(RoundsTest, ALoneSpecialTappedSpendsNoMove) {
    GameScene* scene = start();
    GameObject* special = take(scene, "blue", 1)[0];
    special->get_category().add("special");
    RoundDriver(scene).tap_special(special, take(scene, "red", 2));
    settle(scene);
    const auto d = dump();
    EXPECT_EQ(d["moves"], 4);
    EXPECT_EQ(d["state"], "hold_section");
}

// The draws outside the level's generator (whether a reward bag drops) follow the seed too, so a
// seeded run repeats in every process.
TEST_F(RoundsTest, ASeededStartSeedsTheGeneralDrawsToo) {
    start();
    const double first = ProcessRandom::generator().next_double();
    runner_.reset();
    SceneNavigator::instance().end_level();
    start();
    EXPECT_EQ(ProcessRandom::generator().next_double(), first);
}

}  // namespace

// A drag still on the board when a key reaches the bottom and wins the level is called off: its
// pieces stay, unselected, and the score and moves are those of the verdict.
TEST_F(RoundsTest, ADragInProgressWhenAKeyWinsTheLevelIsCalledOff) {
    GameScene* scene = start();
    std::vector<GameObject*> chain;
    for (const auto& a : scene->registered())
        for (const auto& b : scene->registered())
            for (const auto& c : scene->registered())
                if (chain.empty() && a != b && b != c && a != c && a->get_category().has("normal") &&
                    b->get_category().has("normal") && c->get_category().has("normal") &&
                    (a->position() - b->position()).length() < 150 && (b->position() - c->position()).length() < 150)
                    chain = {a.get(), b.get(), c.get()};
    ASSERT_EQ(chain.size(), 3u);
    for (GameObject* p : chain) p->set("color", "red");
    auto& events = engine::Director::instance().event_dispatcher();
    events.touch_began(1, chain[0]->position());
    for (GameObject* p : {chain[1], chain[2]}) {
        step_frames(2);
        events.touch_moved(1, p->position());
    }
    step_frames(2);
    ASSERT_EQ(chain[2]->get("state").to_string(), "select");
    Value goals = scene->level_progress()["t_req_remain"];
    goals.set("red", 0);
    goals.set("blue", 0);
    RoundDriver(scene).tunnel("cake_remove");
    ASSERT_EQ(scene->verdict(), "win");
    step_frames(3);
    events.touch_ended(1, chain[2]->position());
    settle(scene);
    const auto d = dump();
    EXPECT_EQ(d["score"], 0);
    EXPECT_EQ(d["moves"], 4);
    for (GameObject* p : chain) {
        EXPECT_TRUE(scene->is_registered(p));
        EXPECT_EQ(p->get("state").to_string(), "normal");
    }
}
