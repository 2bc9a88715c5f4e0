/*
 * Checks that one level owns the object factory, the configs, the resource cache, the scene and
 * the random generator, and that ending it clears them together. The test fills them through the
 * global accessors, plants a node that counts itself inside the engine scene, ends the level, then
 * looks for leftovers through a handle, the node count and the globals.
 */
#include "GameEx/Foundations/Level.h"

#include <gtest/gtest.h>

#include "GameEx/Components/Scene/GameScene.h"
#include "GameEx/Components/Scene/SceneClasses.h"
#include "GameEx/Foundations/ConfigManager.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ResourceManagerEx.h"
#include "support/TestEnv.h"

namespace {

// Counts the nodes alive of its kind.
class Marker : public engine::Node {
public:
    static inline int alive = 0;
    Marker() { ++alive; }
    ~Marker() override { --alive; }
};

class LevelContextTest : public testenv::EngineTest {
protected:
    // Runs after a test that has already ended its level, so end() has to bear being called twice
    // in a row.
    void TearDown() override {
        Level::end();
        EngineTest::TearDown();
    }
};

TEST_F(LevelContextTest, EndingALevelTakesItsFactoryConfigsCacheSceneAndGeneratorTogether) {
    SceneClasses::register_all();
    Level& level = Level::begin();
    EXPECT_EQ(&level.factory(), &ObjectFactory::get_instance());
    EXPECT_EQ(&level.configs(), &ConfigManager::get_instance());
    EXPECT_EQ(&level.resources(), &ResourceManagerEx::get_instance());
    ConfigManager::get_instance().load_default_config();
    ASSERT_TRUE(ConfigManager::get_instance().get_config("GameScene").is_table());
    ObjectHandle<GameObject> made(ObjectFactory::get_instance().get("GameScene"));
    ASSERT_TRUE(made);
    // The Ptr from make lasts only for this statement, so the parent's hold is what keeps the
    // marker alive until the level ends.
    static_cast<GameScene*>(made.get())->engine_scene()->add_child(engine::make<Marker>().get());
    GameGlobals::get().Scene = made.get();
    GameGlobals::get().RandomGenerator = RandomGenerator::create();

    Level::end();
    EXPECT_FALSE(made);
    EXPECT_EQ(Marker::alive, 0);  // the scene's engine scene went with it
    EXPECT_EQ(GameGlobals::get().Scene, nullptr);
    EXPECT_EQ(GameGlobals::get().RandomGenerator, nullptr);
    EXPECT_FALSE(ConfigManager::get_instance().has_config("GameScene"));
    EXPECT_FALSE(ObjectFactory::get_instance().is_loaded("GameScene"));
}

}  // namespace
