#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "GameEx/Components/Scene/GameScene.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/GameObject.h"
#include "GameEx/Foundations/LevelSession.h"
#include "UI/Layer/WinLayer.h"
#include "UI/Scene/SceneNavigator.h"
#include "UI/Scene/ExternalScene.h"
#include "UI/Scene/HomeScene.h"
#include "UI/Scene/LoadingScene.h"
#include "engine/scene/TextureCache.h"
#include "core/GameInit.h"
#include "core/LayerManager.h"
#include "core/RPC.h"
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
        SceneNavigator::instance().show_hub();
        step_until_the_hub_runs();
    }
    void TearDown() override {
        runner_.reset();
        MusicManager::reset_for_tests();
        EngineTest::TearDown();
    }
    // The hub's pictures are read on a worker: the loading scene's bar waits for them.
    void step_until_the_hub_runs() {
        ASSERT_TRUE(step_until([] {
            engine::TextureCache::instance().finish_reads();
            return dynamic_cast<ExternalScene*>(engine::Director::instance().running_scene()) != nullptr;
        }));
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
        // A map-mode loading scene leads back to a new hub.
        step_frames(1);
        EXPECT_NE(dynamic_cast<LoadingScene*>(engine::Director::instance().running_scene()), nullptr);
        step_until_the_hub_runs();
    }

    std::unique_ptr<LevelRunner> runner_;
    long level_frames_ = 0;
};

TEST_F(LevelSessionsTest, ThreeLevelsEndedByTheirEndByTheLeaveAndByTheNextStartLeaveNothingBehind) {
    const Census baseline = census();
    EXPECT_FALSE(baseline.session);

    // 1: won, its win screen shown and left, back to the hub.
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
    SceneNavigator::instance().show_hub();
    step_until_the_hub_runs();
    EXPECT_EQ(census(), baseline);
}

// The hub's way into a level and back: a level-mode loading scene builds it behind its bar, the
// pause dialog's leave ends it, a map-mode loading scene fills its bar and hands over to a new hub.
TEST_F(LevelSessionsTest, TenLevelsEnteredAndLeftThroughTheLoadingSceneLeaveNoLevelObjectBehind) {
    GameInit::getInstance().load_game_module();  // as the start scene does
    auto& director = engine::Director::instance();
    bool game_started = false;
    director.event_dispatcher().add_custom_listener("GAME_START", [&](engine::EventCustom&) { game_started = true; });
    const Census baseline = census();
    for (int i = 1; i <= 10; ++i) {
        LevelStartRecord record;
        record.level = 941;
        record.map = {"level_941", kMap};
        record.random_seed = i;
        auto loading = LoadingScene::create(LoadingScene::LEVEL);
        loading->load_game_scene_resource(record);
        director.replace_scene(loading.get());
        std::vector<double> level_bar;
        game_started = false;
        ASSERT_TRUE(step_until([&] {
            if (director.running_scene() == loading.get()) level_bar.push_back(loading->progress());
            return game_started;
        }, 3000)) << "start " << i;
        ASSERT_NE(LevelSession::current(), nullptr);
        EXPECT_TRUE(std::is_sorted(level_bar.begin(), level_bar.end())) << "the level's bar went back";
        EXPECT_EQ(level_bar.front(), 0);

        step_frames(10);
        engine::EventCustom leave{SceneNavigator::kLeaveLevelEvent, engine::Value()};
        director.event_dispatcher().dispatch_custom(leave);
        step_frames(2);  // the leave ends the level next frame; the loading scene runs the frame after
        auto* back = dynamic_cast<LoadingScene*>(director.running_scene());
        ASSERT_NE(back, nullptr) << "leave " << i << " did not go through the loading scene";
        EXPECT_EQ(back->loading_type(), LoadingScene::MAP);
        EXPECT_EQ(LevelSession::current(), nullptr) << "the level lives on behind the loading scene";
        engine::Ptr<LoadingScene> keep(back);
        step_until_the_hub_runs();
        EXPECT_EQ(keep->progress(), 100);
        keep = nullptr;
        EXPECT_EQ(census(), baseline) << "after leave " << i;
    }
}

// The account switch's way back, asked during a level: the level's session ends, taking its
// objects with it, before the new start scene runs.
TEST_F(LevelSessionsTest, TheWayBackToTheStartSceneEndsARunningLevelFirst) {
    const Census baseline = census();
    start();
    SceneNavigator::instance().show_start_scene();
    EXPECT_NE(LevelSession::current(), nullptr) << "the level ended inside the call that asked";
    step_frames(2);  // the level ends next frame; the start scene runs the frame after
    EXPECT_EQ(LevelSession::current(), nullptr);
    ASSERT_NE(engine::Director::instance().running_scene(), nullptr);
    EXPECT_EQ(engine::Director::instance().running_scene()->name(), HomeScene::kNodeName);
    EXPECT_EQ(GameObject::live_count(), baseline.objects);
}

// Every frame drawn of the level until the next scene takes over shows the level whole: its
// session, and with it the board and the HUD, ends only as that scene runs.
TEST_F(LevelSessionsTest, ALeftLevelIsDrawnWholeUntilTheNextSceneRuns) {
    struct Case {
        const char* way;
        std::function<void()> leave;
        const char* next_scene;
    };
    const std::vector<Case> cases = {
        {"the pause dialog's leave",
         [] { engine::Director::instance().event_dispatcher().dispatch_custom(SceneNavigator::kLeaveLevelEvent); },
         "LoadingScene"},
        {"the weekly end screen's way back", [] { SceneNavigator::instance().show_weekly_hub(); }, "LoadingScene"},
        {"the account switch", [] { SceneNavigator::instance().show_start_scene(); }, HomeScene::kNodeName},
    };
    auto& director = engine::Director::instance();
    for (const Case& c : cases) {
        start();
        step_frames(1);  // the game scene runs from the frame after its start
        engine::Scene* level = director.running_scene();
        ASSERT_NE(GameGlobals::get().Scene, nullptr);
        c.leave();
        int frames = 0;
        for (; frames < 10 && director.running_scene() == level; ++frames) {
            director.step(1.0 / 60);
            if (director.running_scene() == level) {
                EXPECT_NE(LevelSession::current(), nullptr) << c.way << ": a frame of the level without its board";
            }
        }
        ASSERT_NE(director.running_scene(), level) << c.way;
        EXPECT_EQ(director.running_scene()->name(), c.next_scene) << c.way;
        EXPECT_EQ(LevelSession::current(), nullptr) << c.way << ": the level lives on beside the next scene";
        if (std::string(c.next_scene) == "LoadingScene") step_until_the_hub_runs();
    }
}

TEST_F(LevelSessionsTest, TheMapModeBarStaysBelowFullUntilEveryPictureIsRead) {
    auto& director = engine::Director::instance();
    auto loading = LoadingScene::create(LoadingScene::MAP);
    bool finished = false;
    loading->load_extern_scene_resource();
    loading->set_load_finish_callback([&] { finished = true; });
    director.replace_scene(loading.get());
    std::vector<double> bar;
    // Without the worker's reads finished by force, the bar follows them as they come.
    for (int i = 0; i < 3000 && !finished; ++i) {
        director.step(1.0 / 60);
        bar.push_back(loading->progress());
    }
    ASSERT_TRUE(finished);
    EXPECT_EQ(bar.back(), 100);
    EXPECT_TRUE(std::is_sorted(bar.begin(), bar.end()));
    EXPECT_EQ(std::count(bar.begin(), bar.end(), 100.0), 1) << "the bar was full before the finish";
    EXPECT_EQ(LoadingScene::preload_pictures().size(), 22u);
}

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
