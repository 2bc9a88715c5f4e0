#include <gtest/gtest.h>

#include "UI/Layer/WinLayer.h"
#include "core/LayerManager.h"
#include "core/RPC.h"

#include <optional>
#include <string>

#include "GameEx/Components/Scene/GameScene.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/GameObject.h"
#include "GameEx/Foundations/LevelSession.h"
#include "UI/Scene/SceneNavigator.h"
#include "UI/Scene/TitleScene.h"
#include "core/MusicManager.h"
#include "engine/events/EventRouter.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "main/LevelRunner.h"
#include "main/TouchScript.h"
#include "support/TestEnv.h"

namespace {

const std::string kMap = FIXTURE_DIR "/maps/GameEx/Resources/Levels/level_941.json";

// What a level holds while it runs, counted across the process.
struct Census {
    std::size_t objects, timers, listeners;
    bool session;
    bool operator==(const Census&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Census& c) {
    return out << c.objects << " game objects, " << c.timers << " scheduler entries, " << c.listeners
               << " listeners, " << (c.session ? "a" : "no") << " level session";
}

// Levels played one after another in one process through the navigator, as the game plays them.
class LevelSessionsTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        runner_ = std::make_unique<LevelRunner>();
        RPC::get_instance().set_endpoint(std::nullopt);  // the win screen's upload goes nowhere
        RPC::get_instance().init();
        MusicManager::getInstance();  // the sound countdown runs across scenes, made before any level
        SceneNavigator::instance().show_first_scene();
        step_frames(2);
    }
    void TearDown() override {
        runner_.reset();
        MusicManager::reset_for_tests();
        EngineTest::TearDown();
    }
    static Census census() {
        auto& director = engine::Director::instance();
        return {GameObject::live_count(), director.scheduler().entry_count(), director.event_dispatcher().listener_count(),
                LevelSession::current() != nullptr};
    }
    // Starts the level and steps until it runs; the level's clock starts there.
    void start() {
        std::string error;
        ASSERT_TRUE(runner_->start({kMap, std::nullopt, 3}, error)) << error;
        ASSERT_TRUE(step_until([&] { return runner_->started(); }, 2000));
        level_frames_ = 0;
    }
    // Plays the script on the level's clock until the level's session has ended.
    void play_until_the_level_ends(const std::string& text) {
        std::string error;
        auto script = TouchScript::parse(text, "script", error);
        ASSERT_TRUE(script) << error;
        // Frames of the director's own interval, as the game steps them.
        auto& director = engine::Director::instance();
        const double dt = director.animation_interval();
        for (int i = 0; i < 6000 && LevelSession::current(); ++i) {
            std::string failed;
            ASSERT_TRUE(script->feed(level_frames_ * dt, failed)) << failed;
            director.step(dt);
            ++level_frames_;
            // The result screen over the finished level is left by the back key.
            if (dynamic_cast<WinLayer*>(LayerManager::getInstance().get_top_layer())) director.event_dispatcher().back_key();
        }
        ASSERT_EQ(LevelSession::current(), nullptr) << "the level did not end";
        step_frames(2);  // the title card replaces the level's scene
        EXPECT_NE(dynamic_cast<TitleScene*>(engine::Director::instance().running_scene()), nullptr);
    }

    std::unique_ptr<LevelRunner> runner_;
    long level_frames_ = 0;
};

TEST_F(LevelSessionsTest, ThreeLevelsEndedByTheirEndByTheLeaveAndByTheNextStartLeaveNothingBehind) {
    const Census baseline = census();
    EXPECT_FALSE(baseline.session);

    // 1: won, its win screen shown and left, back to the title card.
    start();
    const Census running = census();
    EXPECT_GT(running.objects, baseline.objects + 100);  // the pools and the board
    const auto win = engine::FileUtils::read_file(FIXTURE_DIR "/touches/rounds_win.txt");
    ASSERT_TRUE(win);
    play_until_the_level_ends(*win);
    EXPECT_TRUE(logged("level result: win"));
    EXPECT_TRUE(logged("clear game scene"));
    EXPECT_EQ(census(), baseline);

    // 2: left through the pause dialog and its confirmation.
    start();
    play_until_the_level_ends("6 key back\n7 tap button_exit\n8 tap button_exit\n");
    EXPECT_EQ(census(), baseline);

    // 3: a second start ends the running level before the next one builds.
    start();
    const Census first = census();
    start();
    EXPECT_EQ(census(), first) << "the first level's objects stayed behind the second";
    SceneNavigator::instance().end_level();
    SceneNavigator::instance().show_first_scene();
    step_frames(2);
    EXPECT_EQ(census(), baseline);
}

}  // namespace

namespace {

// A replayed session draws the same boards: a level whose start record has no seed takes one
// derived from the session's seed and its level number; one that has a seed keeps it.
TEST_F(LevelSessionsTest, WithoutASeedOfItsOwnALevelTakesOneDerivedFromTheReplaySeed) {
    auto first_draw = [&](std::optional<uint64_t> replay, std::optional<uint64_t> own) {
        SceneNavigator::instance().set_replay_seed(replay);
        std::string error;
        EXPECT_TRUE(runner_->start({kMap, std::nullopt, own}, error)) << error;
        EXPECT_TRUE(step_until([&] { return runner_->started(); }, 2000));
        return GameGlobals::get().RandomGenerator->rand();
    };
    const double replayed = first_draw(5, std::nullopt);
    EXPECT_EQ(first_draw(5, std::nullopt), replayed);
    EXPECT_NE(first_draw(6, std::nullopt), replayed);
    EXPECT_EQ(first_draw(6, 3), first_draw(std::nullopt, 3)) << "a seed of the level's own wins";
    EXPECT_NE(SceneNavigator::seed_for_level(5, 941), SceneNavigator::seed_for_level(5, 942));
}

}  // namespace
