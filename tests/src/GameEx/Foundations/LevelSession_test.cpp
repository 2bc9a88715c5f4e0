/*
 * Checks that a LevelSession bounds the life of a level's shared services: the get_instance calls
 * reach the current session's objects while it lives and throw once it is gone. The tests end a
 * session by resetting its pointer or leaving its scope, then look for leftovers such as the
 * scene, the generator, listeners, lookup paths and the timed sweep. Game objects remember the
 * session that made them, so one test keeps a scene past its session and starts another beside it.
 */
#include "GameEx/Foundations/LevelSession.h"

#include <gtest/gtest.h>

#include "GameEx/Components/Scene/GameScene.h"
#include "GameEx/Components/Scene/SceneClasses.h"
#include "GameEx/Foundations/ConfigManager.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/LevelBuilder.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ResourceManagerEx.h"
#include "GameEx/Foundations/Utils/AssertionFailure.h"
#include "engine/events/EventRouter.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "support/TestEnv.h"

namespace {

// Counts the nodes alive of its kind.
class Marker : public engine::Node {
public:
    // Shared by the whole process, so a marker left alive by one test would upset the count of a
    // later one.
    static inline int alive = 0;
    Marker() { ++alive; }
    ~Marker() override { --alive; }
};

using LevelSessionTest = testenv::EngineTest;

TEST_F(LevelSessionTest, EndingASessionTakesItsFactoryConfigsCacheSceneAndGeneratorTogether) {
    SceneClasses::register_all();
    auto session = std::make_unique<LevelSession>();
    EXPECT_EQ(&session->factory(), &ObjectFactory::get_instance());
    EXPECT_EQ(&session->configs(), &ConfigManager::get_instance());
    EXPECT_EQ(&session->resources(), &ResourceManagerEx::get_instance());
    EXPECT_EQ(&session->globals(), &GameGlobals::get());
    ConfigManager::get_instance().load_default_config();
    ASSERT_TRUE(ConfigManager::get_instance().get_config("GameScene").is_table());
    // The handle does not keep the scene alive; it turns false once the object is gone, which is
    // what the check after the reset relies on.
    ObjectHandle<GameObject> made(ObjectFactory::get_instance().get("GameScene"));
    ASSERT_TRUE(made);
    // The temporary pointer ends with this statement, so from here the engine scene's child list
    // is what keeps the marker alive.
    static_cast<GameScene*>(made.get())->engine_scene()->add_child(engine::make<Marker>().get());
    GameGlobals::get().Scene = made.get();
    GameGlobals::get().RandomGenerator = RandomGenerator::create();

    session.reset();
    EXPECT_TRUE(logged("clear game scene"));
    EXPECT_FALSE(made);
    EXPECT_EQ(Marker::alive, 0);  // the scene's engine scene went with it
    EXPECT_EQ(LevelSession::current(), nullptr);
    EXPECT_EQ(GameGlobals::get().Scene, nullptr);
    EXPECT_EQ(GameGlobals::get().RandomGenerator, nullptr);
}

TEST_F(LevelSessionTest, ObjectsReachTheSessionThatMadeThemAndNoneOnceItHasEnded) {
    SceneClasses::register_all();
    auto session = std::make_unique<LevelSession>();
    session->configs().load_default_config();
    // Unlike a handle, this pointer keeps the scene alive after the session that made it has
    // ended.
    engine::Ptr<GameObject> kept(session->factory().get("GameScene"));
    session->globals().Scene = kept;
    // The scene's own components come from the factory inside its constructor.
    GameObject* part = kept->get_component("score_handler");
    ASSERT_NE(part, nullptr);
    // Both the scene and a part made inside its constructor must lead to the same session and the
    // same game scene.
    for (GameObject* object : {kept.get(), part}) {
        EXPECT_EQ(object->session(), session.get());
        EXPECT_EQ(&object->level().factory(), &session->factory());
        EXPECT_EQ(object->game_scene(), kept.get());
    }
    EXPECT_EQ(GameObject::create()->session(), session.get());  // made directly, during the level

    session.reset();
    // Held past its level, the scene answers no session, not the next one in the same place.
    auto next = std::make_unique<LevelSession>();
    EXPECT_EQ(kept->session(), nullptr);
    EXPECT_EQ(kept->game_scene(), nullptr);
    // The write is accepted but lands nowhere that lasts; the check below makes sure it did not
    // reach the new session.
    kept->globals().bonus = true;
    EXPECT_FALSE(next->globals().bonus);
    // session() answers null for an orphaned object, but level() has to return a reference and so
    // throws.
    EXPECT_THROW(kept->level(), AssertionFailure);
    next.reset();
    EXPECT_EQ(GameObject::create()->session(), nullptr);  // made between levels
}

TEST_F(LevelSessionTest, BetweenLevelsTheServicesAnswerNothing) {
    // The services throw between levels, while the globals below still accept a call.
    EXPECT_THROW(ObjectFactory::get_instance(), AssertionFailure);
    EXPECT_THROW(ConfigManager::get_instance(), AssertionFailure);
    EXPECT_THROW(ResourceManagerEx::get_instance(), AssertionFailure);
    EXPECT_THROW(LevelBuilder::get_instance(), AssertionFailure);
    // What is written to the globals between levels is forgotten at once.
    GameGlobals::get().bonus = true;
    GameGlobals::get().RandomGenerator = RandomGenerator::create();
    EXPECT_FALSE(GameGlobals::get().bonus);
    EXPECT_EQ(GameGlobals::get().RandomGenerator, nullptr);
}

TEST_F(LevelSessionTest, OneSessionAtATime) {
    LevelSession first;
    EXPECT_THROW(LevelSession second, AssertionFailure);
    // The failed attempt must leave the first session in force.
    EXPECT_EQ(LevelSession::current(), &first);
}

TEST_F(LevelSessionTest, TheLookupChangeTheSweepAndTheListenersEndWithTheSession) {
    auto& files = engine::FileUtils::instance();
    const auto paths = files.program_paths();
    auto& events = engine::Director::instance().event_dispatcher();
    int heard = 0;
    // Taken before the session starts, so the count afterwards can be compared with it whatever
    // else is already listening.
    const std::size_t listeners = events.listener_count();
    {
        // The inner scope ends the session at its brace, before the checks that follow.
        LevelSession session;
        session.put_program_folder_first(data_dir_ + "weekly/");
        EXPECT_EQ(files.program_paths().front(), data_dir_ + "weekly/");
        session.listen("SOMETHING_HAPPENED", [&](engine::EventCustom&) { ++heard; });
        session.start_recycle_sweep(0.2);
        EXPECT_TRUE(session.sweeping());
        events.dispatch_custom("SOMETHING_HAPPENED");
        step_frames(20);
    }
    EXPECT_EQ(files.program_paths(), paths);
    events.dispatch_custom("SOMETHING_HAPPENED");
    // The event was sent twice, once inside the session and once after it, so a count of 1 means
    // the listener was gone by the second.
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(events.listener_count(), listeners);
    step_frames(20);  // a sweep left behind would reach the ended session here
}

}  // namespace
