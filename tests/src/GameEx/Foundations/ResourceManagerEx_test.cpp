/*
 * Checks the cache of engine nodes that are named by key in a registry file. The cache reads the
 * registry first, then a preload loads the queued textures and fills one pool per queued key, over
 * several frames and with a progress figure. After that nodes are handed out by key, and a sweep
 * takes back the ones their users let go, unless they were robbed from the pool. The first fixture
 * writes a small registry of its own so that counts are known; the second checks the registry
 * found in the data files against the class configs.
 */
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/ResourceManagerEx.h"

#include <gtest/gtest.h>


#include "GameEx/Foundations/ConfigManager.h"
#include "GameEx/Foundations/Utils/AssertionFailure.h"
#include "GameEx/Resources/ConfigRegistry/ConfigRegistry.h"
#include "engine/anim/ParticleSystemNode.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/scene/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/scene/Director.h"
#include "support/TestEnv.h"

namespace {

// Two skeletons and two sprites (four textures) and two particle systems.
const char* kRegistry = R"({
  "spines": {"body": ["spine/game/normal_sugar", 2], "line": ["spine/game/link_line", 3]},
  "sprites": {"wall": ["images/game/barrier_120", 2], "arrow": ["images/game/direction_sprite"]},
  "particles": {"spark": ["particle/game/normal_remove_particle_1", 3], "smoke": ["particle/game/boss_smoke", 1]},
  "sounds": {"bang": ["audio/bang", 1]}
})";

class ResourceManagerExTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testenv::begin_session();
        // Must be in place before load_key_path_map, which reads it.
        write(data_dir_ + "src/GameEx/Resources/ResourceRegistry.json", kRegistry);
        // The new instance replaces the shared one, so cache_ has to be set again wherever a test
        // calls this.
        cache_ = &ResourceManagerEx::new_instance();
        cache_->load_key_path_map();
    }
    void TearDown() override {
        testenv::end_session();
        EngineTest::TearDown();
    }
    // A failed ASSERT leaves only this helper, not the calling test, which is marked failed but
    // runs on.
    static void write(const std::string& path, const std::string& text) {
        ASSERT_TRUE(engine::FileUtils::write_file_atomic(path, text));
    }
    // Runs the preload to its end (texture reads finish on the worker at their own pace),
    // noting the progress after every frame.
    void preload() {
        // A test may preload more than once, so the count and the progress notes of an earlier run
        // are cleared first.
        finished_ = 0;
        seen_.clear();
        cache_->set_finish_preload_callback([this] { ++finished_; });
        cache_->start_preload();
        step_until([&] {
            // Noted before the finish is tested, so the value of the last frame is kept as well.
            seen_.push_back(cache_->get_preload_progress());
            return finished_ != 0;
        });
        // Catches a preload that never ends as well as one that reports its end twice.
        ASSERT_EQ(finished_, 1);
    }
    // Counts only objects ready to be handed out, not those in use.
    std::size_t free_of(const std::string& key) { return cache_->get_resource_info_by_key(key).pool->free_size(); }

    ResourceManagerEx* cache_ = nullptr;
    int finished_ = 0;
    std::vector<int> seen_;
};

TEST_F(ResourceManagerExTest, ReadsTheKindOfEveryKeyFromItsTable) {
    struct Case {
        const char* key;
        ResourceManagerEx::Kind kind;
        std::vector<std::string> files;
        int cache_number;
    };
    // The table a key sits in decides its kind, and the kind decides the endings put on its path:
    // three files for a skeleton, one for a sprite or a particle system. The registry gives no
    // number for "arrow", which then counts as 1.
    const Case cases[] = {
        {"body", ResourceManagerEx::Kind::Skeleton,
         {"spine/game/normal_sugar.png", "spine/game/normal_sugar.json", "spine/game/normal_sugar.atlas"}, 2},
        {"wall", ResourceManagerEx::Kind::Sprite, {"images/game/barrier_120.png"}, 2},
        {"arrow", ResourceManagerEx::Kind::Sprite, {"images/game/direction_sprite.png"}, 1},
        {"spark", ResourceManagerEx::Kind::Particle, {"particle/game/normal_remove_particle_1.plist"}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const auto& r = cache_->get_resource_info_by_key(c.key);
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.files, c.files);
        EXPECT_EQ(r.cache_number, c.cache_number);
        EXPECT_FALSE(r.loaded);
        EXPECT_EQ(r.pool->free_size(), 0u);  // pools are filled by a preload, not by reading
    }
    // "bang" does stand in the registry, but under sounds, which this cache does not serve, so it
    // fails just like a key that is nowhere.
    for (const char* undefined : {"bang", "nothing"}) {
        SCOPED_TRACE(undefined);
        try {
            cache_->get_resource_by_key(undefined);
            ADD_FAILURE();
        } catch (const AssertionFailure& e) {
            EXPECT_EQ(std::string(e.what()), std::string("resource key[") + undefined + "] not found");
        }
        EXPECT_THROW(cache_->add_keys_to_preload_list(undefined), AssertionFailure);
    }
}

TEST_F(ResourceManagerExTest, PreloadLoadsTexturesThenEachKeysObjectsAndReportsProgress) {
    for (const char* key : {"body", "line", "wall", "arrow", "spark", "smoke"}) cache_->add_keys_to_preload_list(key);
    // The progress is counted over 10 units, 4 textures and 6 keys. A second entry for this key
    // would make it 11, and no step would then land on 70: 7 of 11 is about 64 and 8 of 11 about
    // 73.
    cache_->add_keys_to_preload_list("spark");  // queued once only
    preload();
    // Textures and keys weigh the same: all four textures and three keys give 70.
    EXPECT_NE(std::find(seen_.begin(), seen_.end(), 70), seen_.end());
    // Equal values in a row are fine, as a frame may finish nothing; the progress just may not
    // fall back.
    EXPECT_TRUE(std::is_sorted(seen_.begin(), seen_.end()));
    EXPECT_EQ(cache_->get_preload_progress(), 100);
    EXPECT_EQ(free_of("body"), 2u);
    EXPECT_EQ(free_of("spark"), 3u);
    EXPECT_EQ(free_of("arrow"), 1u);
    EXPECT_TRUE(logged("spark:3, [loaded]"));
}

// A window's loading bar moves one step per tick; a headless run shows none and does not wait for
// ticks, so the same preload ends within a few frames of any length.
TEST_F(ResourceManagerExTest, OnlyAWatchedLoadingBarPacesThePreload) {
    struct Case {
        const char* name;
        std::shared_ptr<engine::Backend> backend;
        std::size_t min_frames, max_frames;
    };
    // Without a backend the paced way is taken and needs at least 12 frames, while the headless
    // run must be done within 3.
    const Case cases[] = {{"no backend: the paced preload", nullptr, 6 * 2, 600},
                          {"headless", std::make_shared<engine::HeadlessBackend>(), 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Director::instance().set_backend(c.backend);
        // Each case needs a fresh cache, because keys loaded by the first would not be queued
        // again in the second.
        cache_ = &ResourceManagerEx::new_instance();
        cache_->load_key_path_map();
        for (const char* key : {"body", "line", "wall", "arrow", "spark", "smoke"}) cache_->add_keys_to_preload_list(key);
        preload();
        // preload notes one value per frame, so the size of seen_ is the number of frames it took.
        EXPECT_GE(seen_.size(), c.min_frames);
        EXPECT_LE(seen_.size(), c.max_frames);
        EXPECT_EQ(free_of("line"), 3u);
        EXPECT_EQ(free_of("smoke"), 1u);
    }
    // The Director is shared, so the headless backend must not stay behind for later tests.
    engine::Director::instance().set_backend(nullptr);
}

TEST_F(ResourceManagerExTest, NothingQueuedFinishesAtTheFirstCheck) {
    cache_->set_finish_preload_callback([this] { ++finished_; });
    cache_->start_preload();
    // A single frame as long as the check interval is enough to reach the first check.
    step_frames(1, ResourceManagerEx::kCheckInterval);
    EXPECT_EQ(finished_, 1);
    // With nothing to load there is no share to work out, and the progress has to read as
    // complete.
    EXPECT_EQ(cache_->get_preload_progress(), 100);
}

TEST_F(ResourceManagerExTest, AKeyHandedOutBeforeThePreloadIsNotQueued) {
    // A request for a key not yet loaded fills its pool on the spot: 3 are made and one goes out.
    engine::Ptr<engine::Node> early = cache_->get_resource_by_key("spark");
    EXPECT_TRUE(cache_->get_resource_info_by_key("spark").loaded);
    // Adds nothing, as the key is loaded by now; the preload that follows has an empty queue and
    // still has to finish.
    cache_->add_keys_to_preload_list("spark");
    preload();
    EXPECT_EQ(free_of("spark"), 2u);  // the refill made for the early hand-out, less that one
}

TEST_F(ResourceManagerExTest, ADroppedObjectComesBackResetAtTheNextSweep) {
    cache_->add_keys_to_preload_list("body");
    cache_->add_keys_to_preload_list("spark");
    preload();
    auto board = engine::Node::create();

    // The returned Ptr is gone after this line; the raw pointer stays good because the pool keeps
    // its own hold on what it hands out.
    engine::Node* body = cache_->get_resource_by_key("body").get();
    board->add_child(body);
    // Any scale other than 1 will do, so that the reset shows later.
    body->set_scale(3);
    cache_->recycle();
    EXPECT_EQ(free_of("body"), 1u);  // still on the board
    body->remove_from_parent();
    cache_->recycle();
    EXPECT_EQ(free_of("body"), 2u);
    // The pool hands out the object freed last, at scale 1 again.
    engine::Ptr<engine::Node> again = cache_->get_resource_by_key("body");
    EXPECT_EQ(again.get(), body);
    EXPECT_EQ(again->scale(), 1);

    auto spark = engine::ptr_cast<engine::ParticleSystemNode>(cache_->get_resource_by_key("spark"));
    // Stopped on purpose: a particle system that came back as it was left would be inactive when
    // handed out again.
    spark->stop_system();
    // Kept only to compare addresses once the Ptr is let go.
    engine::ParticleSystemNode* first = spark.get();
    spark = nullptr;
    cache_->recycle();
    auto restarted = engine::ptr_cast<engine::ParticleSystemNode>(cache_->get_resource_by_key("spark"));
    EXPECT_EQ(restarted.get(), first);
    EXPECT_TRUE(restarted->is_active());
}

TEST_F(ResourceManagerExTest, RobbedObjectsBelongToTheirUser) {
    cache_->add_keys_to_preload_list("body");
    preload();
    // Passing true robs the pool: the object leaves its care for good and no sweep will take it
    // back.
    engine::Ptr<engine::Node> a = cache_->get_resource_by_key("body", true);
    engine::Ptr<engine::Node> b = cache_->get_resource_by_key("body", true);
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->reference_count(), 1);  // the pool keeps no hold on it
    a = nullptr;
    cache_->recycle();
    // Neither of these two is a or b: a was destroyed when its only hold was dropped and b is
    // still in use, so the pool has made others in their place.
    EXPECT_EQ(free_of("body"), 2u);
}

TEST_F(ResourceManagerExTest, ClearForgetsEveryKeySoTheNextPreloadMakesItsPoolAnew) {
    cache_->add_keys_to_preload_list("spark");
    preload();
    engine::Ptr<engine::Node> in_use = cache_->get_resource_by_key("spark");
    cache_->clear();
    EXPECT_FALSE(cache_->get_resource_info_by_key("spark").loaded);
    EXPECT_EQ(free_of("spark"), 0u);
    // The clear leaves the object in use alone, with the user's hold and one more beside it.
    EXPECT_EQ(in_use->reference_count(), 2);  // still with its user
    cache_->add_keys_to_preload_list("spark");
    preload();
    // A full count of 3, so the object still in use does not count towards the new pool.
    EXPECT_EQ(free_of("spark"), 3u);
}

TEST_F(ResourceManagerExTest, TexturesLoadedByTheLastPreloadAreDroppedByClear) {
    // Puts a file where the sprite's picture is looked for, so that the preload has something to
    // read.
    write(data_dir_ + "res/images/game/barrier_120.png", "picture");
    cache_->add_keys_to_preload_list("wall");
    // Queues a texture by its path alone, with no key and no pool behind it.
    cache_->add_textures_to_preload_list("images/hub_background.png");
    preload();
    auto& textures = engine::TextureCache::instance();
    EXPECT_NE(textures.texture("images/game/barrier_120.png"), nullptr);
    cache_->clear_loaded_textures();
    EXPECT_EQ(textures.texture("images/game/barrier_120.png"), nullptr);
}

TEST_F(ResourceManagerExTest, ACacheReplacedMidPreloadIgnoresLateCompletions) {
    for (const char* key : {"body", "line", "wall", "arrow"}) cache_->add_keys_to_preload_list(key);
    // The callback points at the fixture, not at the cache, so a late finish of the replaced cache
    // would still show in finished_.
    cache_->set_finish_preload_callback([this] { ++finished_; });
    cache_->start_preload();
    cache_ = &ResourceManagerEx::new_instance();
    // The condition is never met, so this runs to its limit and gives the texture reads already
    // under way time to come in.
    step_until([] { return false; }, 50);
    EXPECT_EQ(finished_, 0);
}

// Writes no registry of its own, unlike the fixture above, so a key missing from the data files
// shows up here.
class ResourceRegistryTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testenv::begin_session();
    }
};

TEST_F(ResourceRegistryTest, DefinesEveryPooledKeyTheClassConfigsName) {
    ResourceManagerEx& cache = ResourceManagerEx::new_instance();
    cache.load_key_path_map();
    ConfigManager& configs = ConfigManager::new_instance();
    configs.load_default_config();
    const engine::Value entries = ConfigRegistry::get_instance().load_entries();
    for (const engine::Value& key : entries.as_table().keys()) {
        // Goes through each class in the config registry and looks up the resources its config
        // names, so a misspelt or undefined key fails in this test and not at the first hand-out.
        const engine::Value resources = configs.get_config(key.as_string())["resources"];
        for (const engine::Value& r : resources.as_table().sequence()) {
            SCOPED_TRACE(key.as_string() + " names " + r.to_string());
            EXPECT_NO_THROW(cache.get_resource_info_by_key(r.as_string()));
        }
    }
    // Keys that code and data name outside the class configs.
    for (const char* key : {"boss_1", "boss_7", "tournament_reward", "timing_bomb_sugar_spine", "before_game_water",
                            "rank_spine", "skill_ready_particle", "barrier_60"})
        EXPECT_NO_THROW(cache.get_resource_info_by_key(key)) << key;
    // Replaces the cache that has read the whole registry, so that its keys do not stay behind in
    // the shared instance.
    ResourceManagerEx::new_instance();
}

}  // namespace
