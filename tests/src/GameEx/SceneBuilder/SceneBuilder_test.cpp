/*
 * Starts levels through the scene builder against small fixture maps and checks the scene that
 * results, the session around it and what remains after it ends. A build only begins the work: the
 * level runs some frames later, when GAME_START is dispatched, so a test builds, steps frames
 * until the fixture's listener has recorded that event, and then inspects the scene. Board pieces
 * are test classes registered under the names the maps use, so they can be counted. Tests that
 * need several runs begin a new session between them and empty the recorded starts.
 */
#include "GameEx/SceneBuilder/SceneBuilder.h"

#include <gtest/gtest.h>

#include "GameEx/Components/Scene/GameScene.h"
#include "GameEx/Components/Scene/SceneClasses.h"
#include "GameEx/Foundations/ConfigManager.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/LevelBuilder.h"
#include "GameEx/Foundations/LevelDataError.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ResourceManagerEx.h"
#include "GameEx/Foundations/Utils/AssertionFailure.h"
#include "core/LevelPlayer.h"
#include "engine/events/EventRouter.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/TextureCache.h"
#include "src/GameEx/Foundations/LevelTestPieces.h"
#include "support/LevelTest.h"

using engine::Value;
using leveltest::NoteTaker;
using leveltest::ScopedClass;
using leveltest::TestPiece;

namespace {

// Records each GAME_START together with the number of pieces registered at that moment, which a
// look at the scene afterwards could not tell. The session and the globals belong to the base
// fixture; a test that starts a second level has to change sessions itself.
class SceneBuilderTest : public testenv::LevelTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the lines after it use the engine's director and the
        // level singletons.
        LevelTest::SetUp();
        SceneClasses::register_all();
        LevelBuilder::new_instance();
        game_start_ = engine::Director::instance().event_dispatcher().add_custom_listener(
            "GAME_START", [this](engine::EventCustom& e) {
                started_.push_back(e.data["param"]);
                auto* scene = dynamic_cast<GameScene*>(GameGlobals::get().Scene.get());
                // -1 means the event came while no GameScene was in the globals, and the initial
                // -2 that no event came at all, so a failed comparison tells the two apart.
                pieces_at_start_ = scene ? static_cast<int>(scene->registered_count()) : -1;
            });
    }
    // Makes the smallest record a numbered level starts from. The seed is written only when one is
    // given, so a record without a seed stays distinguishable from one seeded with some default.
    // The tutorial step of 1 is there to be found again on the built scene.
    static LevelStartRecord level(int number, std::optional<int> seed = std::nullopt) {
        LevelStartRecord record;
        record.level = number;
        record.skill.name = "TamoSkill";
        record.tutorial_config = Value::record({{"step", 1}});
        if (seed) record.random_seed = *seed;
        return record;
    }
    // Steps frames until the level's scene runs (picture reads finish at their own pace).
    GameScene* run_until_started() {
        // An event left over from an earlier run would satisfy this wait at once, which is why the
        // tests that loop clear started_ before they build again.
        step_until([&] { return !started_.empty(); });
        step_frames(1);  // the running scene switches at the next frame
        return dynamic_cast<GameScene*>(GameGlobals::get().Scene.get());
    }

    // As members these are constructed before SetUp runs, so the test classes are already
    // registered when SceneClasses::register_all() is called.
    ScopedClass normal_ = ScopedClass::of<TestPiece>("NormalSugar");
    ScopedClass barrier_ = ScopedClass::of<TestPiece>("BarrierSugar");
    ScopedClass frame_ = ScopedClass::of<TestPiece>("FrameSugar");
    ScopedClass emitters_ = ScopedClass::of<NoteTaker>("TopEmitterManager");
    std::vector<Value> started_;
    int pieces_at_start_ = -2;
    engine::EventRouter::ListenerId game_start_{};
};

// The run's energy comes back on an untouched leave only when its start spent it: a start from
// the level information screen does, a start from the command line does not.
TEST_F(SceneBuilderTest, TheRunKnowsWhetherItsStartSpentEnergy) {
    for (bool through_level_info : {false, true}) {
        SCOPED_TRACE(through_level_info);
        // Set to the opposite of what is expected, so the check below passes only if the start
        // itself wrote the flag. For a start without the information screen it goes in as true and
        // has to come out false.
        LevelPlayer::get().set_power_spent_at_start(!through_level_info);
        LevelStartRecord record = level(901, 7);
        if (through_level_info) record.through_level_info = true;
        SceneBuilder::build(record);
        run_until_started();
        EXPECT_EQ(LevelPlayer::get().power_spent_at_start(), through_level_info);
        testenv::begin_session();  // the next run in a session of its own
        started_.clear();
    }
}

TEST_F(SceneBuilderTest, BuildsTheLevelAfterThePreloadAndRunsIt) {
    SceneBuilder::build(level(901, 7));
    // This also proves that the wait below sees the event of this build and not an earlier one.
    EXPECT_TRUE(started_.empty());  // the preload never completes within the call
    GameScene* scene = run_until_started();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(engine::Director::instance().running_scene(), scene->engine_scene());
    EXPECT_FALSE(GameGlobals::get().bonus);
    EXPECT_EQ(scene->tutorial_config["step"], Value(1));
    EXPECT_EQ(scene->registered_count(), 8u);
    // "run" refilled the board from the top emitters.
    auto* emitters = static_cast<NoteTaker*>(scene->get_component("normal_emitter_manager"));
    ASSERT_NE(emitters, nullptr);
    // NoteTaker keeps the parameters of the calls it receives, so a size of one means the emitters
    // were asked to fill the board exactly once.
    EXPECT_EQ(emitters->params("direct_assign").size(), 1u);
    // The tutorial hears of the start once the pieces are on the board.
    ASSERT_EQ(started_.size(), 1u);
    EXPECT_EQ(started_[0]["level"], Value(901));
    EXPECT_EQ(pieces_at_start_, 8);
}

TEST_F(SceneBuilderTest, AMapFileIsReadWhereItIsAndTheLookupOrderStaysAsItWas) {
    const auto text = engine::FileUtils::read_file(FIXTURE_DIR "/maps/GameEx/Resources/Levels/level_901.json");
    ASSERT_TRUE(text);
    const std::string file = data_dir_ + "elsewhere/my_board.json";
    ASSERT_TRUE(engine::FileUtils::write_file_atomic(file, *text));
    // Taken after the map is written and before the build, so a search path that the build added
    // and left behind would show in the last comparison.
    const auto paths = engine::FileUtils::instance().program_paths();
    LevelStartRecord record = level(901, 7);
    record.map = {"my_board", file};
    SceneBuilder::build(record);
    GameScene* scene = run_until_started();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->registered_count(), 8u);
    EXPECT_EQ(engine::FileUtils::instance().program_paths(), paths);
}

TEST_F(SceneBuilderTest, AWeeklyRunStartsFromItsBoardAndTellsTheTutorialTheBoard) {
    // A tournament start has no level number to fall back on: a record without a board is refused
    // with an assertion instead of being built.
    EXPECT_THROW(SceneBuilder::build_tournament(LevelStartRecord{}), AssertionFailure);
    LevelStartRecord record;
    record.board = "GameEx.Resources.Levels.Tournament.E.week_3";
    SceneBuilder::build_tournament(record);
    ASSERT_NE(run_until_started(), nullptr);
    ASSERT_EQ(started_.size(), 1u);
    // The event's "level" field carries the board's dotted name here, where a normal run puts its
    // number.
    EXPECT_EQ(started_[0]["level"], Value(record.board));
}

TEST_F(SceneBuilderTest, SeedsTheLevelsGeneratorOnlyWhenTheRecordHasASeed) {
    // Plays one whole start and returns the first number the level's generator gives afterwards.
    // The draw has to be taken before begin_session() ends the level that owns the generator.
    auto first_draw = [this](std::optional<int> seed) {
        SceneBuilder::build(level(905, seed));
        run_until_started();
        const double draw = GameGlobals::get().RandomGenerator->rand();
        testenv::begin_session();
        started_.clear();
        return draw;
    };
    const double seeded = first_draw(11);
    EXPECT_EQ(first_draw(11), seeded);
    EXPECT_NE(first_draw(12), seeded);
    // Without a seed the level's generator must stand exactly where a newly created one does, so
    // this also fails if the start draws from it.
    EXPECT_EQ(first_draw(std::nullopt), RandomGenerator::create()->rand());
}

TEST_F(SceneBuilderTest, TheSweepTakesBackWhatNobodyHoldsUntilTheLevelEnds) {
    SceneBuilder::build(level(905));
    run_until_started();
    ResourceManagerEx& cache = ResourceManagerEx::get_instance();
    const std::size_t free_before = cache.get_resource_info_by_key("rank_spine").pool->free_size();
    // The returned object is not kept, yet the pool stays one short: a dropped object is not
    // returned by its release but waits for the next sweep.
    cache.get_resource_by_key("rank_spine");  // dropped at once
    EXPECT_EQ(cache.get_resource_info_by_key("rank_spine").pool->free_size(), free_before - 1);
    step_frames(15);  // a quarter of a second
    EXPECT_EQ(cache.get_resource_info_by_key("rank_spine").pool->free_size(), free_before);

    // Kept now because current() is null once the session has ended, while the scheduler is still
    // to be asked about this very target.
    const LevelSession* session = LevelSession::current();
    EXPECT_TRUE(session->sweeping());

    testenv::end_session();
    EXPECT_TRUE(logged("clear game scene"));
    EXPECT_EQ(LevelSession::current(), nullptr);
    EXPECT_EQ(GameGlobals::get().Scene, nullptr);
    EXPECT_FALSE(engine::Director::instance().scheduler().is_scheduled(session, "recycle_entry"));
    // Nothing answers for a level that has ended.
    EXPECT_THROW(ConfigManager::get_instance(), AssertionFailure);
    EXPECT_THROW(ResourceManagerEx::get_instance(), AssertionFailure);
    // Twice the 15 frames that were enough for a sweep above, now with no level present, so a
    // callback that outlived the session would get its turn here.
    step_frames(30);
}

TEST_F(SceneBuilderTest, ClearingTakesTheScenesObjectsBackAndDestroysThem) {
    SceneBuilder::build(level(901));
    GameScene* scene = run_until_started();
    ASSERT_NE(scene, nullptr);
    EXPECT_GT(TestPiece::alive, 100);  // the normal pieces' pool and the placed walls
    // Beginning the next session ends the running one, so the count that was above 100 must drop
    // to zero in this one call. From here the scene pointer must not be used.
    testenv::begin_session();
    EXPECT_EQ(TestPiece::alive, 0);  // the scene went with the factory's objects, and its board too
    // A screen that asks for a level's goals afterwards reads the map afresh.
    ConfigManager::get_instance().load_default_config();
    EXPECT_EQ(LevelBuilder::get_instance().get_level_config(901)["reqs"]["red"], Value(12));
}

TEST_F(SceneBuilderTest, TexturesEarlierScenesLeftAreDroppedSoonAfterTheStart) {
    ASSERT_TRUE(engine::FileUtils::write_file_atomic(data_dir_ + "res/left_behind.png", "pixels"));
    auto& textures = engine::TextureCache::instance();
    bool loaded = false;
    textures.add_image_async("left_behind.png", [&](bool) { loaded = true; });
    step_until([&] { return loaded; });
    // Without this the final check could pass for a picture that had never been loaded.
    ASSERT_NE(textures.texture("left_behind.png"), nullptr);
    SceneBuilder::build(level(905));
    run_until_started();
    step_frames(10);
    EXPECT_EQ(textures.texture("left_behind.png"), nullptr);
}

// Each broken map has to fail inside build() with a LevelDataError whose text names the file or
// the faulty part. The map files are written into the test's own data directory, so the fixtures
// stay as they are.
TEST_F(SceneBuilderTest, ABrokenLevelStopsWithAClearErrorBeforeAnythingRuns) {
    struct Case {
        int level;
        const char* file;
        const char* in_message;
    };
    // 970 has no file. 971 declares 8 x 20 = 160 cells but gives one, and that is reported
    // although its class is unknown too. 972 names an unknown class in an object group. 973 is
    // itself readable but asks for a boss whose own file is absent.
    const Case cases[] = {
        {970, nullptr, "level_970: cannot read the level map"},
        {971, R"({"width": 8, "height": 20, "tilewidth": 124, "tileheight": 124,
                  "tilesets": [{"name": "NoSuchSugar", "firstgid": 1, "tilecount": 1}],
                  "layers": [{"type": "tilelayer", "name": "Sugars", "data": [1]}]})",
         "level_971.json: tile layer \"Sugars\" holds 1 cells"},
        {972, R"({"width": 8, "height": 20, "tilewidth": 124, "tileheight": 124,
                  "layers": [{"type": "objectgroup", "name": "NoSuchSugar", "objects": []}]})",
         "level_972.json: unknown class key \"NoSuchSugar\""},
        {973, R"({"width": 8, "height": 20, "tilewidth": 124, "tileheight": 124,
                  "properties": {"has_boss": true}})",
         "boss_973 cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        if (c.file) {
            ASSERT_TRUE(engine::FileUtils::write_file_atomic(
                data_dir_ + "src/GameEx/Resources/Levels/level_" + std::to_string(c.level) + ".json", c.file));
        }
        try {
            SceneBuilder::build(level(c.level));
            // Reached only if build() returns. An exception of another type is not caught below
            // and fails the test through GoogleTest's own handling.
            ADD_FAILURE() << "built";
        } catch (const LevelDataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.in_message), std::string::npos) << e.what();
        }
        // A build that failed halfway must not have left a preload behind that still starts the
        // level some frames later.
        step_frames(10);
        EXPECT_TRUE(started_.empty());
    }
}

}  // namespace
