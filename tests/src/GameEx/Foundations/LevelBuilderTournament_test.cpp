/*
 * Checks that the tournament builder turns a board named by its resource path into config
 * overrides, a preloaded scene and placed pieces. The first test walks one board through the whole
 * order of calls: pre_build in the fixture, then load_level_design, preload_current_level,
 * create_scene and build_current_level. The second loads boards one after another on the same
 * builder and reads the shared ConfigManager to see whose values are in force.
 */
#include "GameEx/Foundations/LevelBuilderTournament.h"

#include <gtest/gtest.h>


#include "GameEx/Components/Scene/GameScene.h"
#include "GameEx/Foundations/ConfigManager.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/LevelDataError.h"
#include "GameEx/Foundations/ResourceManagerEx.h"
#include "GameEx/SceneBuilder/SceneBuilder.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/FileUtils.h"
#include "src/GameEx/Foundations/LevelTestPieces.h"
#include "support/LevelTest.h"

using engine::Value;
using leveltest::NoteTaker;
using leveltest::ScopedClass;
using leveltest::TestPiece;

namespace {

const std::string kBoard = "GameEx.Resources.Levels.Tournament.B.week_2";

class LevelBuilderTournamentTest : public testenv::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        builder_ = &LevelBuilderTournament::new_instance();
        builder_->pre_build();
    }

    LevelBuilderTournament* builder_ = nullptr;
    // The plain scene and a note taker stand in for the weekly scene and its HUD bridge.
    ScopedClass scene_ = ScopedClass::of<GameScene>("GameSceneTournament");
    ScopedClass ui_ = ScopedClass::of<NoteTaker>("UIComponentTournament");
    // Members are constructed before SetUp runs, so these three classes are already registered
    // when pre_build and the tests look them up.
    ScopedClass frame_ = ScopedClass::of<TestPiece>("FrameSugar");
};

TEST_F(LevelBuilderTournamentTest, BuildsABoardNamedByItsPathIntoTheWeeklyScene) {
    builder_->load_level_design(kBoard);
    EXPECT_TRUE(logged("level_id:" + kBoard));
    EXPECT_EQ(ConfigManager::get_instance().get_properties("GameScene")["gravity"], Value(-300));

    bool done = false;
    builder_->set_preload_finish_callback([&] { done = true; });
    builder_->preload_current_level();
    // The scene is created only after the finish callback has run, so a preload that does not
    // finish stops the test here.
    ASSERT_TRUE(step_until([&] { return done; }));
    EXPECT_TRUE(logged("GameSceneTournament:1, [required]"));
    const engine::Ptr<GameObject> made = builder_->create_scene();
    GameGlobals::get().Scene = made;  // as the scene builder records it, so the teardown clears it
    auto* scene = dynamic_cast<GameScene*>(made.get());
    ASSERT_NE(scene, nullptr);
    // The config holds -300 and the physics world reports 300, so the sign is turned over on the
    // way from the setting to the world.
    EXPECT_EQ(scene->physics_world()->gravity().y, 300);  // the board's pieces rise
    EXPECT_TRUE(scene->get("level_config")["reqs"].deep_equals(Value::record({{"conch", 5}})));
    EXPECT_TRUE(scene->get("level_config")["boss"].is_nil());
    EXPECT_NE(scene->get_component("ui_component"), nullptr);

    builder_->build_current_level(scene);
    EXPECT_EQ(scene->registered_count(), 1u);
}

TEST_F(LevelBuilderTournamentTest, ABoardReplacesThePreviousBoardsOverrides) {
    builder_->load_level_design(kBoard);
    // Pins the first board's value at 5, so the 6 read below can only come from the second board.
    ASSERT_EQ(ConfigManager::get_instance().get_properties("GameScene")["req_1_amount"], Value(5));
    builder_->load_level_design("GameEx.Resources.Levels.Tournament.E.week_3");
    EXPECT_EQ(ConfigManager::get_instance().get_properties("GameScene")["req_1_amount"], Value(6));
    // The refusal comes from loading the design itself, before a preload or a scene is asked for.
    EXPECT_THROW(builder_->load_level_design("GameEx.Resources.Levels.Tournament.G.week_1"), LevelDataError);
}

}  // namespace
