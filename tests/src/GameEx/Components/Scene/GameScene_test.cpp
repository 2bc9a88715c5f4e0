/*
 * Tests the base scene without a built level: how it registers and counts pieces, answers queries,
 * reacts to properties, orders refills and lets its engine scene go. The fixture makes a fresh
 * scene for each test and publishes it as the global one; tests then act on it through messages,
 * with send for commands and ask for queries that write their answer into x_result. A second
 * fixture binds note takers in place of the emitter managers, so that the orders the scene gives
 * them can be read back.
 */
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Components/Scene/GameScene.h"

#include <gtest/gtest.h>

#include "GameEx/Components/Selectors/QueryShape.h"
#include "GameEx/Foundations/ConfigManager.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/Utils/AssertionFailure.h"
#include "core/NotificationUtil.h"
#include "engine/events/EventRouter.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Director.h"
#include "src/GameEx/Foundations/LevelTestPieces.h"
#include "support/TestEnv.h"

using engine::Value;
using leveltest::NoteTaker;
using leveltest::ScopedClass;
using leveltest::TestPiece;

namespace {

class GameSceneTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testenv::begin_session();
        ConfigManager::get_instance().load_default_config();
        scene_ = engine::make<GameScene>();
        GameGlobals::get().Scene = scene_;  // what the scene builder does
    }
    void TearDown() override {
        // A test may destroy the scene itself and set scene_ to null, in which case nothing is
        // left to do here.
        if (scene_) scene_->destroy();
        scene_ = nullptr;
        testenv::end_session();
        EngineTest::TearDown();
    }

    // The default position lies inside the area that queries see, so a test that does not care
    // about places can leave it out.
    engine::Ptr<TestPiece> piece(std::initializer_list<const char*> tags, double x = 540, double y = 500) {
        auto p = engine::make<TestPiece>(tags);
        p->set_position(x, y);
        return p;
    }
    // Piece commands such as add_sugar travel as tunnel messages, hence the default;
    // normal_add_child is sent with N_DIRECT instead.
    void send(const char* name, const Value& param, int transmit = Message::N_TUNNEL) {
        scene_->send_message(MessagePool::get_free_ex(name, param, transmit));
    }
    // The answer is there as soon as send_message returns. The message is held in m until x_result
    // has been copied out of it.
    Value ask(const char* name, const Value& param) {
        engine::Ptr<Message> m = MessagePool::get_free_ex(name, param);
        scene_->send_message(m);
        return m->x_result;
    }

    engine::Ptr<GameScene> scene_;
};

// Counts the scenes alive.
class CountedScene : public GameScene {
public:
    // Goes back to zero only if the destructor really ran, so a reference held somewhere by
    // mistake shows up as a scene still alive.
    static inline int alive = 0;
    CountedScene() { ++alive; }
    ~CountedScene() override { --alive; }
};

TEST_F(GameSceneTest, ASceneLetGoOfTakesItsEngineSceneAndBoardWithItWithoutADestroy) {
    // The counter is static and shared by all tests, so the test compares with its starting value
    // instead of with zero.
    const int pieces_before = TestPiece::alive;
    auto made = engine::make<CountedScene>();
    // The temporary reference to the piece ends with this statement; from then on the board is
    // what keeps the piece alive.
    made->send_message(MessagePool::get_free_ex("add_sugar", Value(piece({"normal"}).get()), Message::N_TUNNEL));
    EXPECT_EQ(made->registered_count(), 1u);
    EXPECT_EQ(made->parent(), made->engine_scene());
    EXPECT_EQ(made->reference_count(), 1);  // its engine scene shows it without holding it
    made = nullptr;
    EXPECT_EQ(CountedScene::alive, 0);
    EXPECT_EQ(TestPiece::alive, pieces_before);  // the board went with the engine scene

    // Running, the engine scene stays with the director and only the game scene goes.
    made = engine::make<CountedScene>();
    // A reference of the test's own, so the engine scene can still be looked at after the game
    // scene has gone.
    engine::Ptr<engine::Scene> shown(made->engine_scene());
    engine::Director::instance().run_with_scene(shown.get());
    step_frames(1);
    made = nullptr;
    EXPECT_EQ(CountedScene::alive, 0);
    EXPECT_EQ(shown->child_by_name("game_board")->parent(), shown.get());
    // One more frame must run with the game scene gone, which would touch a child left behind in
    // the engine scene.
    step_frames(1);
}

TEST_F(GameSceneTest, ConstructionMakesTheLevelsSceneAndLayers) {
    ASSERT_NE(scene_->engine_scene(), nullptr);
    EXPECT_EQ(scene_->parent(), scene_->engine_scene());
    EXPECT_EQ(scene_->local_z_order(), 4);
    EXPECT_EQ(scene_->engine_scene()->child_by_name("game_board"), scene_->game_layer());
    EXPECT_EQ(scene_->engine_scene()->child_by_name("animation_layer"), scene_->child_layer());
    // The animation layer stands at 7 and the scene itself at 4, so effects are drawn above it.
    EXPECT_EQ(scene_->child_layer()->local_z_order(), 7);
    EXPECT_DOUBLE_EQ(engine::Director::instance().animation_interval(), 1.0 / 40);
    EXPECT_EQ(scene_->physics_world()->gravity().y, -2000);
    EXPECT_EQ(scene_->physics_world()->iterations(), 2);
    EXPECT_EQ(scene_->get("state"), Value("start_section"));
    EXPECT_EQ(scene_->round_type(), "game_start");
}

TEST_F(GameSceneTest, CountsOnlyCountedPiecesAndOnlyWhenAskedTo) {
    // Keeps the count at one or more. Without it the last row, whose removal is counted though its
    // arrival was not, would take the count from 0 to -1 and raise the assertion.
    auto anchor = piece({"normal"});
    send("add_sugar", Value(anchor.get()));
    struct Case {
        const char* what;
        std::initializer_list<const char*> tags;
        const char* message;
        int added;    // change of the count on arrival
        int removed;  // change on removal
    };
    // A plain array built in place keeps the lists behind the tags members alive as long as the
    // array itself.
    const Case cases[] = {
        {"a normal piece", {"normal", "red"}, "add_sugar", 1, -1},
        {"a special piece", {"special", "bomb"}, "add_sugar", 1, -1},
        {"a timing bomb", {"timing_bomb"}, "add_sugar", 1, -1},
        {"an ice obstacle", {"ice"}, "add_sugar", 0, 0},
        {"an emitter", {"emitter"}, "add_sugar", 0, 0},
        // Counted when it was ordered, so its removal is uncounted all the same.
        {"a normal piece that falls in", {"normal"}, "add_sugar_without_count", 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = scene_->sugar_count();
        auto p = piece(c.tags);
        send(c.message, Value(p.get()));
        EXPECT_TRUE(scene_->is_registered(p.get()));
        EXPECT_EQ(p->parent(), scene_->game_layer());
        EXPECT_EQ(p->enters, 1);
        // The piece is told which scene it enters, although its parent in the node tree is the
        // game layer.
        EXPECT_EQ(p->entered_from, scene_.get());
        EXPECT_EQ(scene_->sugar_count(), before + c.added);
        send("remove_sugar", Value(p.get()));
        EXPECT_FALSE(scene_->is_registered(p.get()));
        EXPECT_EQ(p->parent(), nullptr);
        EXPECT_EQ(p->exits, 1);
        EXPECT_EQ(scene_->sugar_count(), before + c.added + c.removed);
        // The uncounted arrival uses up the anchor's count: 1 stays 1 on arrival and drops to 0 on
        // removal. A fresh piece brings it back to 1, so that rows can be added or moved freely.
        if (scene_->sugar_count() == 0) send("add_sugar", Value(piece({"normal"}).get()));
    }
}

TEST_F(GameSceneTest, RemovalBelowZeroIsARedundantRemove) {
    auto p = piece({"normal"});
    // The piece is registered but the count stays 0, so removing it would make -1, and that raises
    // the assertion instead of being stored.
    send("add_sugar_without_count", Value(p.get()));
    try {
        send("remove_sugar", Value(p.get()));
        ADD_FAILURE();
    } catch (const AssertionFailure& e) {
        // The text is compared letter for letter, so it has to change together with the one in the
        // scene.
        EXPECT_STREQ(e.what(), "GameScene: REDUNDENT REMOVE");
    }
}

TEST_F(GameSceneTest, RemovingAnUnregisteredObjectChangesNothing) {
    auto kept = piece({"normal"});
    // With one counted piece on the board, a wrong decrement would show as 0 here instead of
    // ending in the assertion for counts below zero.
    send("add_sugar", Value(kept.get()));
    auto stranger = piece({"normal"});
    send("remove_sugar_silent", Value(stranger.get()));
    EXPECT_EQ(stranger->exits, 0);
    EXPECT_EQ(scene_->sugar_count(), 1);
    EXPECT_EQ(scene_->registered_count(), 1u);
}

TEST_F(GameSceneTest, RemovedPiecesReportTheirProgressRegisteredOrNot) {
    std::vector<std::string> reports;
    auto& events = engine::Director::instance().event_dispatcher();
    events.add_custom_listener(NotificationUtil::EventType::daily_task_event, [&](engine::EventCustom& e) {
        reports.push_back(e.data["task_id"].to_string() + ":" + e.data["target_type"].to_string());
    });
    events.add_custom_listener(NotificationUtil::EventType::achv_event,
                               [&](engine::EventCustom& e) { reports.push_back(e.data["achv_id"].to_string()); });
    struct Case {
        // A vector and not an initializer_list, because the rows are copied into the vector of
        // cases and a copied initializer_list would point to an array that no longer exists. As
        // piece() takes an initializer_list, the loop adds the tags by hand.
        std::vector<const char*> tags;
        bool registered;
        std::vector<std::string> expected;
    };
    // The reports are compared in order: a normal piece sends its daily task before its
    // achievement, and a piece that is both normal and ice reports as normal first. Chocolate
    // reports nothing.
    const std::vector<Case> cases = {
        {{"normal"}, true, {"task_03:blue", "achv_04"}},
        {{"normal"}, false, {"task_03:blue", "achv_04"}},
        {{"ice"}, true, {"achv_03"}},
        {{"moveable_ice"}, false, {"achv_05"}},
        {{"normal", "ice"}, true, {"task_03:blue", "achv_04", "achv_03"}},
        {{"chocolate"}, true, {}},
    };
    for (const Case& c : cases) {
        reports.clear();
        auto p = piece({});
        for (const char* tag : c.tags) p->get_category().add(tag);
        p->set("color", Value("blue"));
        // An unregistered piece still reports its progress, but the count is left alone, so
        // removing it at a count of 0 raises no assertion.
        if (c.registered) send("add_sugar", Value(p.get()));
        send("remove_sugar", Value(p.get()));
        EXPECT_EQ(reports, c.expected) << c.tags.front();
    }
}

TEST_F(GameSceneTest, FilterQueriesSeeOnlyThePlayingArea) {
    const double w = engine::Director::instance().visible_size().width;
    struct Case {
        double x, y;
        bool visible;
    };
    // The edges belong to the area: 500 to either side of the middle, and 0 to 1480 in height. On
    // a screen 1080 wide that is x from 40 to 1040, so 1040 is seen and 1040.5 is not.
    const Case cases[] = {{w / 2 + 500, 1480, true}, {w / 2 - 500, 0, true}, {w / 2 + 500.5, 100, false},
                          {w / 2 - 500.5, 100, false}, {540, 1480.5, false}};
    std::vector<engine::Ptr<TestPiece>> pieces;
    for (const auto& c : cases) {
        pieces.push_back(piece({"normal"}, c.x, c.y));
        send("add_sugar", Value(pieces.back().get()));
    }
    const Value in_area = ask("query_filter", Value::table());
    // no_pos_limitation lifts the area check, which shows that the hidden pieces are registered
    // and merely filtered out.
    const Value anywhere = ask("query_filter", Value::record({{"no_pos_limitation", true}}));
    EXPECT_EQ(anywhere.len(), static_cast<int64_t>(std::size(cases)));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        bool found = false;
        for (const Value& v : in_area.as_table().sequence()) found |= v.as<GameObject>() == pieces[i].get();
        EXPECT_EQ(found, cases[i].visible);
    }
}

TEST_F(GameSceneTest, FilterQueriesApplyBothFilters) {
    auto red = piece({"normal"});
    red->set("color", "red");
    auto blue = piece({"normal"});
    blue->set("color", "blue");
    auto ice = piece({"ice"});
    for (auto* p : {red.get(), blue.get(), ice.get()}) send("add_sugar", Value(p));
    // Builds a filter with a single clause: a table whose type is "and" and whose first list entry
    // is {key, "=", value}. Further clauses would be pushed behind it.
    auto expression = [](const char* key, const Value& value) {
        Value e = Value::record({{"type", "and"}});
        e.push(Value::list({key, "=", value}));
        return e;
    };
    // The category filter alone would leave red and blue, and the property filter then leaves red.
    // The colour is a property here and not a tag, so it belongs in the second filter.
    const Value normal_red = ask("query_filter", Value::record({{"t_category_filter", expression("normal", true)},
                                                                {"t_property_filter", expression("color", "red")}}));
    ASSERT_EQ(normal_red.len(), 1);
    // Lists in a Value count from 1, so this is the first hit.
    EXPECT_EQ(normal_red[1].as<GameObject>(), red.get());
    EXPECT_EQ(ask("query_filter", Value::record({{"t_category_filter", expression("ice", true)}})).len(), 1);
}

TEST_F(GameSceneTest, PointAndLineQueriesAskThePhysicsWorld) {
    engine::Director::instance().run_with_scene(scene_->engine_scene());
    auto near = piece({"normal"}, 300, 400);
    near->set_physics_body(engine::PhysicsBody::create_circle(60).get());
    auto far = piece({"normal"}, 700, 400);
    far->set_physics_body(engine::PhysicsBody::create_circle(60).get());
    auto high = piece({"normal"}, 300, 1600);  // falling in above the board
    high->set_physics_body(engine::PhysicsBody::create_circle(60).get());
    for (auto* p : {near.get(), far.get(), high.get()}) send("add_sugar", Value(p));
    auto at = [](double x, double y) { return Value::record({{"x", x}, {"y", y}}); };

    // The point is about 22 away from the centre of the near circle, well within its radius of 60,
    // so a hit does not need the exact centre.
    Value hit = ask("query_point", Value::record({{"t_p", at(320, 410)}}));
    ASSERT_EQ(hit.len(), 1);
    EXPECT_EQ(hit[1].as<GameObject>(), near.get());
    // Halfway between the two circles, 200 from either centre, so no body is touched.
    EXPECT_EQ(ask("query_point", Value::record({{"t_p", at(500, 400)}})).len(), 0);
    // This is the very centre of the high piece, yet nothing is found: point queries keep to the
    // playing area too, and 1600 is above its upper edge of 1480.
    EXPECT_EQ(ask("query_point", Value::record({{"t_p", at(300, 1600)}})).len(), 0);

    // The line runs at the height of both centres and meets the near circle at x 240 and the far
    // one at 640.
    const Value line = ask("query_line", Value::record({{"t_p1", at(100, 400)}, {"t_p2", at(900, 400)}}));
    ASSERT_EQ(line.len(), 2);
    EXPECT_EQ(line[1].as<GameObject>(), near.get());  // nearest first
    Value only_ice = Value::record({{"type", "and"}});
    only_ice.push(Value::list({"ice", "=", true}));
    // The line still crosses both bodies, but neither piece is ice, so the category filter empties
    // the answer.
    EXPECT_EQ(ask("query_line", Value::record({{"t_p1", at(100, 400)}, {"t_p2", at(900, 400)},
                                                {"t_category_filter", only_ice}})).len(), 0);
}

TEST_F(GameSceneTest, ShapeQueriesPlaceTurnAndScaleTheUnitShape) {
    engine::Director::instance().run_with_scene(scene_->engine_scene());
    auto above = piece({"normal"}, 500, 480);
    auto beside = piece({"normal"}, 580, 400);
    for (auto* p : {above.get(), beside.get()}) {
        p->set_physics_body(engine::PhysicsBody::create_circle(10).get());
        send("add_sugar", Value(p));
    }
    auto bar = QueryShape::box();
    // Asks with the same bar at the same place and changes only its rotation, given in degrees.
    // The hits are returned as plain pointers so that a whole answer can be compared at once.
    auto found = [&](double rotation) {
        const Value hits = ask("query_shape", Value::record({{"c_shape", Value(bar.get())},
                                                           {"t_p", Value::record({{"x", 500}, {"y", 400}})},
                                                           {"n_rotation", rotation}, {"n_scale_x", 200},
                                                           {"n_scale_y", 20}}));
        std::vector<GameObject*> out;
        for (const Value& h : hits.as_table().sequence()) out.push_back(h.as<GameObject>());
        return out;
    };
    // Taken as a box of side 1, the bar covers x 400 to 600 and y 390 to 410. That takes in the
    // piece at 580, 400 but not the one at 500, 480, whose lowest point is 470.
    EXPECT_EQ(found(0), std::vector<GameObject*>{beside.get()});  // a flat bar reaches sideways
    // The same bar now covers x 490 to 510 and y 300 to 500, so the two pieces change roles.
    EXPECT_EQ(found(90), std::vector<GameObject*>{above.get()});  // turned upright it reaches up
}

TEST_F(GameSceneTest, ColourDrawAsksTheFirstEmitter) {
    // With no emitter on the board the answer is nil, so a caller has to be ready for that.
    EXPECT_TRUE(ask("get_valid_color_random", Value()).is_nil());
    auto plain = engine::make<NoteTaker>();
    auto emitter = engine::make<NoteTaker>(std::initializer_list<const char*>{"emitter"});
    emitter->set("color", "yellow");
    // Added first but without the emitter tag, so the search has to pass over it.
    send("add_sugar", Value(plain.get()));
    send("add_sugar", Value(emitter.get()));
    EXPECT_EQ(ask("get_valid_color_random", Value()), Value("yellow"));
    ASSERT_EQ(emitter->params("draw_color").size(), 1u);
    // The question was asked with nil, yet the emitter is handed a table.
    EXPECT_TRUE(emitter->params("draw_color")[0].is_table());
}

TEST_F(GameSceneTest, EffectNodesGoToTheAnimationLayer) {
    auto effect = engine::Node::create();
    effect->set_local_z_order(3);
    send("normal_add_child", Value(effect.get()), Message::N_DIRECT);
    EXPECT_EQ(effect->parent(), scene_->child_layer());
    EXPECT_EQ(effect->local_z_order(), 3);
}

TEST_F(GameSceneTest, PropertiesActOnTheWorldAndTheLevelKind) {
    scene_->set("gravity", -300);
    // The property counts downward pull as positive, so the world gets its negative: -300 becomes
    // 300, which pulls upward.
    EXPECT_EQ(scene_->physics_world()->gravity().y, 300);
    scene_->set("iteration", 5);
    EXPECT_EQ(scene_->physics_world()->iterations(), 5);
    scene_->set("frame_rate", 60);
    EXPECT_DOUBLE_EQ(engine::Director::instance().animation_interval(), 1.0 / 60);
    scene_->set("has_boss", false);
    EXPECT_EQ(scene_->get("type"), Value("normal"));
    // Text that is not empty must not count as true by itself: read that way, "false" would turn
    // the level into a boss level.
    scene_->set("has_boss", "false");  // an older export's text flag: the map reader's rule
    EXPECT_EQ(scene_->get("type"), Value("normal"));
    scene_->set("has_boss", true);
    EXPECT_EQ(scene_->get("type"), Value("boss"));
}

// The managers the scene talks to, as stand-ins.
// Bound before the fixture's scene is made, so its constructor attaches them.
class GameSceneWithManagersTest : public GameSceneTest {
protected:
    // Members are built before the test framework calls SetUp and destroyed after TearDown, so
    // both bindings are in place for the scene's whole life.
    ScopedClass top_ = ScopedClass::of<NoteTaker>("TopEmitterManager");
    ScopedClass keys_ = ScopedClass::of<NoteTaker>("KeyEmitterManager");
    // The cast is unchecked and relies on the binding above. It gives null when the component is
    // not attached, which the first test rules out before using it.
    NoteTaker* top() { return static_cast<NoteTaker*>(scene_->get_component("normal_emitter_manager")); }
    NoteTaker* keys() { return static_cast<NoteTaker*>(scene_->get_component("key_emitter_manager")); }
};

TEST_F(GameSceneWithManagersTest, RefillOrdersWhatIsMissingAndCountsItAtOnce) {
    ASSERT_NE(top(), nullptr);
    scene_->set("sugar_volume", 3);
    auto p = piece({"normal"});
    send("add_sugar", Value(p.get()));
    scene_->refill();
    // Three wanted and one on the board, so two are ordered.
    EXPECT_EQ(top()->params("direct_assign").back(), Value(2));
    EXPECT_EQ(top()->params("dispatch_task").size(), 1u);
    // The two ordered pieces are counted before they arrive. They must therefore come in through
    // add_sugar_without_count, or they would be counted twice.
    EXPECT_EQ(scene_->sugar_count(), 3);
    scene_->refill();  // nothing missing: nothing ordered
    EXPECT_EQ(top()->params("direct_assign").back(), Value(0));
    EXPECT_EQ(scene_->sugar_count(), 3);
}

// A volume no board holds is clamped with a line, never cast or counted out.
TEST_F(GameSceneWithManagersTest, AVolumeBeyondAnyBoardIsClampedWithALine) {
    struct Case {
        Value volume;
        int ordered;
    };
    const Case cases[] = {{Value(1e10), 1000}, {Value(1e308), 1000}, {Value(-5), 0}, {Value("lots"), 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.volume.describe());
        // Each row has to start from a count of zero. The refill at volume 0 takes back the 1000
        // that an earlier row may have ordered; without it the next row would find nothing missing
        // and order 0.
        scene_->set("sugar_volume", 0);
        scene_->refill();
        scene_->set("sugar_volume", c.volume);
        scene_->refill();
        EXPECT_EQ(top()->params("direct_assign").back(), Value(c.ordered));
        // The line names the value as it was given and the count used in its place, so text and
        // negative numbers are reported just like numbers that are too large.
        EXPECT_TRUE(logged("game scene: sugar_volume " + c.volume.describe() + " is not a count from 0 to 1000; using " +
                           std::to_string(c.ordered)));
    }
}

TEST_F(GameSceneWithManagersTest, LevelConfigHandsTheKeyWavesOnAndRunStartsTheLevel) {
    const Value reqs = Value::record({{"red", 12}});
    scene_->set("level_config", Value::record({{"key_waves", Value::list({0, 3})}, {"reqs", reqs},
                                               {"move_limit", 20}}));
    // The list is built anew for the comparison, so its contents are compared and not its
    // identity.
    EXPECT_TRUE(keys()->get("waves").deep_equals(Value::list({0, 3})));
    EXPECT_EQ(scene_->get_component("boss"), nullptr);

    send("run", Value());
    EXPECT_EQ(scene_->level_progress()["n_move_left"], Value(20));
    // Progress is kept in the table handed in with the level config and not in a copy, so counting
    // down there also changes what the config shows.
    EXPECT_EQ(scene_->level_progress()["t_req_remain"], reqs);  // the very table
    // The board is empty and the test sets no sugar_volume, so run orders the full 50.
    EXPECT_EQ(top()->params("direct_assign").back(), Value(50));
    EXPECT_EQ(keys()->params("dispatch_task").size(), 1u);
    // Here run itself puts the engine scene on the director; the query tests, which do not send
    // run, do that by hand.
    EXPECT_EQ(engine::Director::instance().running_scene(), scene_->engine_scene());
}

TEST_F(GameSceneWithManagersTest, DestroyLetsTheBoardGo) {
    auto p = piece({"normal"});
    send("add_sugar", Value(p.get()));
    // A reference of the test's own keeps the layer alive through destroy, so that its missing
    // parent can be checked afterwards.
    engine::Ptr<engine::Layer> board(scene_->game_layer());
    scene_->destroy();
    EXPECT_EQ(board->parent(), nullptr);
    EXPECT_EQ(scene_->engine_scene(), nullptr);
    EXPECT_EQ(scene_->registered_count(), 0u);
    EXPECT_EQ(scene_->get_component("normal_emitter_manager"), nullptr);
    // Keeps TearDown from destroying the scene a second time.
    scene_ = nullptr;
}

}  // namespace
