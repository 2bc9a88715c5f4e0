/*
 * Checks the factory's pools of game objects, from the first request for a key through reuse to
 * clearing. A get loads the key if needed, fills its pool and hands out a raw pointer; a sweep by
 * recycle takes back objects nobody else holds, and the next get hands them out reset. Counters of
 * constructed and destroyed pieces, shared by the tests, show when the pools really build or
 * destroy. The last tests check that handles tell one life of an object from the next.
 */
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/ObjectFactory.h"

#include <gtest/gtest.h>

#include "GameEx/Foundations/ConfigManager.h"
#include "GameEx/Foundations/GameObject.h"
#include "FactoryTestClasses.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/TestEnv.h"

using engine::Value;

namespace {
// Opens a session with the default configs for each test and binds the piece keys to CountedPiece.
class ObjectFactoryTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testenv::begin_session();
        ConfigManager::get_instance().load_default_config();
        factory = &ObjectFactory::get_instance();
        // The counters are static and carry over between tests, so the exact totals below need
        // them set to zero here.
        CountedPiece::constructed = CountedPiece::destroyed = 0;
    }
    void TearDown() override {
        scene = nullptr;
        testenv::end_session();
        EngineTest::TearDown();
    }
    // The cast is unchecked, so it suits only keys bound to CountedPiece in the classes list.
    CountedPiece* get(const std::string& key) { return static_cast<CountedPiece*>(factory->get(key)); }
    // A running scene that sweeps the pools as a level does, with a board node on it.
    engine::Node* run_board_with_sweep() {
        scene = engine::Scene::create();
        engine::Director::instance().run_with_scene(scene.get());
        scene->schedule([](double) { ObjectFactory::get_instance().recycle(); }, "recycle",
                        ObjectFactory::N_RECYCLE_INTERVAL);
        auto board = engine::Node::create();
        scene->add_child(board.get());
        // The local Ptr ends here, but the scene holds the board as its child, so the raw pointer
        // stays good while the scene keeps it.
        return board.get();
    }

    ObjectFactory* factory = nullptr;
    engine::Ptr<engine::Scene> scene;
    // Built with the fixture itself, so the bindings exist before SetUp runs and last until after
    // TearDown.
    std::vector<ScopedClass> classes = [] {
        std::vector<ScopedClass> v;
        for (const char* key : {"BombSugar", "IceSugar", "LinkSelector", "BossSugar"})
            v.push_back(ScopedClass::of<CountedPiece>(key));
        return v;
    }();
};
}  // namespace

TEST_F(ObjectFactoryTest, FirstHandOutFillsThePoolAheadAndAnEmptyPoolGrowsByTheCacheCount) {
    std::vector<engine::Ptr<GameObject>> held;
    held.emplace_back(get("BombSugar"));
    EXPECT_EQ(CountedPiece::constructed, 15);
    EXPECT_TRUE(logged("BombSugar:15, [required]"));
    // The first get built 15 and handed out one, so these 14 use up the rest, and the sixteenth
    // get has to build another 15.
    for (int i = 0; i < 14; ++i) held.emplace_back(get("BombSugar"));
    EXPECT_EQ(CountedPiece::constructed, 15);
    held.emplace_back(get("BombSugar"));
    EXPECT_EQ(CountedPiece::constructed, 30);

    // No cache count: one at a time.
    held.emplace_back(get("LinkSelector"));
    held.emplace_back(get("LinkSelector"));
    // 30 bombs plus two selectors, each built on its own request.
    EXPECT_EQ(CountedPiece::constructed, 32);
    EXPECT_TRUE(logged("LinkSelector:1, [required]"));
}

TEST_F(ObjectFactoryTest, ObjectLetGoReturnsAtTheSweepAndComesBackResetWithTheLevelsProperties) {
    engine::Node* board = run_board_with_sweep();

    CountedPiece* piece = get("IceSugar");
    EXPECT_EQ(piece->get("select_radius"), Value(90));
    board->add_child(piece);
    step_frames(30);  // several sweeps while it is on the board
    // One hold is the board's and the other the factory's own; a sweep leaves a piece alone while
    // anyone besides the factory holds it.
    EXPECT_EQ(piece->reference_count(), 2);

    // Changed while the piece is out, so the new value can reach it only by the reset on its way
    // back into use.
    ConfigManager::get_instance().change_property_by_key("IceSugar", "select_radius", 100);
    board->remove_child(piece);
    step_frames(13);  // past the next sweep
    EXPECT_EQ(get("IceSugar"), piece);  // the object freed last comes out first
    EXPECT_EQ(piece->resets, 2);
    EXPECT_EQ(piece->get("select_radius"), Value(100));
    EXPECT_EQ(piece->get("width"), Value(124));
    // The first get built all 30 ice pieces, and the second hand-out built nothing.
    EXPECT_EQ(CountedPiece::constructed, 30);
}

TEST_F(ObjectFactoryTest, ComponentsSurviveSweepsAndUnsweptKeysNeverReturn) {
    auto owner = GameObject::create();
    CountedPiece* part = get("IceSugar");
    owner->add_component(part, "part");
    // Being a component of an owner counts as being held, just as a parent node does, so these
    // sweeps must pass the part over.
    for (int i = 0; i < 5; ++i) factory->recycle();
    owner->remove_component("part");
    factory->recycle();
    EXPECT_EQ(get("IceSugar"), part);

    CountedPiece* boss = get("BossSugar");  // cache 1, no sweep
    factory->recycle();
    EXPECT_NE(get("BossSugar"), boss);
    // 30 ice pieces plus two bosses: the first boss was let go but no sweep returns it, so the
    // second get had to build one.
    EXPECT_EQ(CountedPiece::constructed, 32);
}

TEST_F(ObjectFactoryTest, ClearDestroysFreeObjectsAndForgetsKeys) {
    auto holder = engine::Node::create();
    holder->add_child(get("BombSugar"));
    get("BombSugar");  // let go at once
    factory->clear();
    // 15 were built and the holder keeps one, which leaves 14: the 13 never handed out and the one
    // let go at once, though no sweep has run.
    EXPECT_EQ(CountedPiece::destroyed, 14);
    EXPECT_FALSE(factory->is_loaded("BombSugar"));
    EXPECT_TRUE(logged("BombSugar:[14]destroyed"));

    // The held one outlives its pool; a new get loads the key again with a new pool.
    EXPECT_EQ(holder->children().front()->reference_count(), 1);
    get("BombSugar");
    EXPECT_TRUE(factory->is_loaded("BombSugar"));
    EXPECT_EQ(CountedPiece::constructed, 30);
}

TEST_F(ObjectFactoryTest, ClearFollowsObjectsFreedByOthersDestruction) {
    // Each bomb holds an ice piece as a component until it is destroyed.
    for (int i = 0; i < 3; ++i) {
        GameObject* bomb = factory->get("BombSugar");
        bomb->add_component(factory->get("IceSugar"), "ice");
    }
    factory->recycle();
    factory->clear();
    // 15 bombs and 30 ice pieces. Three of the ice pieces come free only when the bombs holding
    // them are destroyed, so a single pass over what was free at the start would miss them.
    EXPECT_EQ(CountedPiece::destroyed, 45);
}

TEST_F(ObjectFactoryTest, RequiringALoadedKeyAgainGivesItANewPool) {
    get("BombSugar");
    EXPECT_TRUE(factory->is_loaded("BombSugar"));
    factory->lazy_require("BombSugar");
    // The pool's 15 are built a second time, even though the first pool still had free objects.
    EXPECT_EQ(CountedPiece::constructed, 30);
}

TEST_F(ObjectFactoryTest, UnknownKeysAndUnboundClassesAreErrorsThatMakeNothing) {
    try {
        factory->get("NoSuchSugar");
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "config key[NoSuchSugar] not found !");
    }
    // Binds the key to no class, the second way a get can fail. Either failure must leave the key
    // unloaded and build nothing.
    ScopedClass unbound("NormalSugar", nullptr);
    try {
        factory->get("NormalSugar");
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("key[NormalSugar]"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(factory->is_loaded("NoSuchSugar"));
    EXPECT_FALSE(factory->is_loaded("NormalSugar"));
    EXPECT_EQ(CountedPiece::constructed, 0);
}

TEST_F(ObjectFactoryTest, AHandleOutlivesItsPieceAndNeverNamesTheNextLifeInTheSameMemory) {
    engine::Node* board = run_board_with_sweep();

    CountedPiece* piece = get("IceSugar");
    board->add_child(piece);
    ObjectHandle<CountedPiece> target(piece);
    const unsigned first_life = piece->generation();

    // A homing-style timer that lands on its target well after the sweep has taken it back.
    int landed_on_a_piece = 0;
    // Captures the handle and the counter by reference, which holds because both locals outlive
    // the frames stepped below.
    board->schedule_once([&](double) {
        if (CountedPiece* p = target.get()) {
            ++landed_on_a_piece;
            p->set("select_radius", -1);
        }
    }, "land", 1.0);

    step_frames(10);
    EXPECT_EQ(target.get(), piece);  // on the board: the same life
    board->remove_child(piece);
    step_frames(13);  // past the next sweep
    EXPECT_EQ(target.get(), nullptr);
    // Empty means the handle never pointed at anything; one whose target is gone is not empty, yet
    // answers null.
    EXPECT_FALSE(target.empty());

    CountedPiece* again = get("IceSugar");
    ASSERT_EQ(again, piece);  // the same memory, handed out again
    board->add_child(again);
    // The address is the same in both lives, so the generation, one higher after reuse, is what
    // lets the old handle refuse the new piece.
    EXPECT_EQ(again->generation(), first_life + 1);
    EXPECT_EQ(target.get(), nullptr);
    EXPECT_EQ(ObjectHandle<CountedPiece>(again).get(), again);

    step_frames(40);  // the timer fires on the new life
    EXPECT_EQ(landed_on_a_piece, 0);
    EXPECT_EQ(again->get("select_radius"), Value(90));
}

TEST_F(ObjectFactoryTest, AHandleToADestroyedObjectAnswersNull) {
    ObjectHandle<GameObject> handle;
    {
        auto loose = GameObject::create();
        handle = ObjectHandle<GameObject>(loose.get());
        EXPECT_EQ(handle.get(), loose.get());
    }
    // This object came from no pool and is really destroyed, so the handle must answer without
    // relying on the object's memory.
    EXPECT_EQ(handle.get(), nullptr);
}
