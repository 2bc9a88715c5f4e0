#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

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
        for (int i = 0; i < 5000 && !runner_->started(); ++i) {
            step_frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        EXPECT_TRUE(runner_->started());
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
