/*
 * Drops a pile of pieces into a framed board under the game's real scene and physics, lets it
 * settle, and checks that nothing overlaps, leaves the frame or keeps moving. Objects come from
 * the factory and enter the scene by message, as raw pointers that the checks read again after the
 * steps. The settled board then serves a shape query, sent to a selector object and answered in
 * the message itself. Frame and walls must be in place before the stepping starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Components/BoardClasses.h"
#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Components/Scene/GameScene.h"
#include "GameEx/Components/Scene/SceneClasses.h"
#include "GameEx/Foundations/ConfigManager.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/RandomGenerator.h"
#include "GameEx/Foundations/ResourceManagerEx.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Director.h"
#include "support/SceneTest.h"
#include "support/TestEnv.h"

using engine::Value;
using engine::Vec2;

namespace {

// The board: an open frame 1000 wide from (40, 220), as a level map places it.
constexpr double kLeft = 40, kRight = 1040, kBottom = 220, kTop = 1620;
// The bounds below treat a piece as a circle of this radius, so two resting pieces have centres at
// least 120 apart, less the tolerance.
constexpr double kRadius = 60;

// A level's game scene from the factory, running, with the board's classes bound.
class BoardSettlingTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = testenv::begin_level_with_scene(3);
        engine::Director::instance().run_with_scene(scene->engine_scene());
    }
    // Undoes the set-up in reverse: the scene is destroyed while the session it was made in still
    // exists, and the engine goes last.
    void TearDown() override {
        scene->destroy();
        scene = nullptr;
        testenv::end_session();
        EngineTest::TearDown();
    }
    static GameObject* get(const char* key) { return ObjectFactory::get_instance().get(key); }
    // The position is set before the message, so the object enters the scene already in its place.
    void add(GameObject* object, const Vec2& at) {
        object->set_position(at);
        scene->send_message(MessagePool::get_free_ex("add_sugar", object, Message::N_TUNNEL));
    }
    // Edge points are relative to the frame's own position: (0, 1400), (0, 0), (1000, 0), (1000,
    // 1400). That makes two sides and a floor, with no edge across the top.
    void build_frame() {
        GameObject* frame = get("FrameSugar");
        Value edges = Value::table();
        for (Vec2 p :
             {Vec2(0, kTop - kBottom), Vec2(0, 0), Vec2(kRight - kLeft, 0), Vec2(kRight - kLeft, kTop - kBottom)})
            edges.push(PhysicsValues::from_point(p));
        frame->set("edges", edges);
        frame->set("rotation", 0);
        add(frame, {kLeft, kBottom});
    }
    GameObject* wall(const Vec2& at, double width, double height, double rotation) {
        GameObject* w = get("BarrierSugar");
        w->set("rotation", rotation);
        w->set("width", width);
        w->set("height", height);
        // A wall must hold still under the pile, so it is not a dynamic body.
        w->set("dynamic", false);
        w->set("texture", "barrier_60");
        add(w, at);
        return w;
    }
    GameObject* piece(const Vec2& at) {
        GameObject* p = get("NormalSugar");
        p->set("color", "random");
        add(p, at);
        return p;
    }
    engine::Ptr<GameScene> scene;
};

}  // namespace

TEST_F(BoardSettlingTest, PiecesFallIntoTheFrameAndSettleWithoutOverlappingAndOneRestsOnAWall) {
    build_frame();
    GameObject* flat = wall({790, 1100}, 240, 60, 0);
    wall({300, 1500}, 240, 60, 45);  // deflects the pieces that fall past it
    std::vector<GameObject*> pieces;
    // Four columns and ten rows, 125 apart, with odd rows shifted by 30. For example, i = 5 starts
    // at (255, 525). Neighbours start at least 125 apart, more than two radii, so no two pieces of
    // the grid overlap at the start.
    for (int i = 0; i < 40; ++i)
        pieces.push_back(piece({100.0 + (i % 4) * 125 + (i / 4 % 2) * 30, 400.0 + (i / 4) * 125}));
    GameObject* on_wall = piece({790, 1250});
    pieces.push_back(on_wall);

    // Under the scene's two solver iterations a deep pile takes a while to press out its overlaps.
    step_frames(1000, engine::Director::instance().animation_interval());

    engine::PhysicsWorld& world = *scene->physics_world();
    // The tolerance is built from the world's own slop and step, so it follows a change of those
    // settings.
    const double allowed = world.collision_slop() + 1250 * world.fixed_step() * world.fixed_step();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Vec2 p = pieces[i]->position();
        EXPECT_GE(p.x, kLeft + kRadius - allowed) << i;
        EXPECT_LE(p.x, kRight - kRadius + allowed) << i;
        // Height has a lower bound alone, as the frame is open at the top.
        EXPECT_GE(p.y, kBottom + kRadius - allowed) << i;
        EXPECT_LT(pieces[i]->physics_body()->velocity().length(), 5) << i << " still moving";
        // Starting at i + 1 compares each pair once and never a piece with itself.
        for (std::size_t j = i + 1; j < pieces.size(); ++j)
            EXPECT_GE((p - pieces[j]->position()).length(), 2 * kRadius - allowed) << i << " and " << j;
    }
    // The wall's centre, half its thickness and one radius: 1100 + 30 + 60 = 1190.
    EXPECT_NEAR(on_wall->position().y, 1100 + 30 + kRadius, allowed);
    EXPECT_NEAR(on_wall->position().x, 790, 1);
    // The piece asked for "random", so this fixed colour rests on a repeatable draw; making other
    // random pieces before it may change the result.
    EXPECT_EQ(on_wall->get("color"), Value("pink"));

    // The scene's shape query finds the resting piece and its wall, and a normal-only filter the
    // piece alone.
    GameObject* selector = get("CircleSelector");
    // The query is centred 60 below the piece's centre, right where piece and wall meet, so a
    // radius of 40 reaches into both.
    selector->set("select_radius", 40);
    // Sets the filter, sends the query straight to the selector and reads the objects found from
    // the message's result. They are sorted by address, so the order of the hits does not matter.
    auto ask = [&](const Value& filter) {
        selector->set("filter", filter);
        auto m = MessagePool::get_free_ex(
            "select", Value::record({{"position", PhysicsValues::from_point(on_wall->position() + Vec2(0, -60))},
                                     {"ban_message", true}}));
        selector->send_message(*m);
        std::vector<GameObject*> found;
        for (const Value& v : m->x_result.as_table().sequence()) found.push_back(v.as<GameObject>());
        std::sort(found.begin(), found.end());
        return found;
    };
    std::vector<GameObject*> both = {on_wall, flat};
    std::sort(both.begin(), both.end());
    // An empty filter lets both objects through.
    EXPECT_EQ(ask(Value::table()), both);
    // One condition, written as field, operator and value, in a list that also carries the key
    // "type" to say how conditions combine.
    Value normal_only = Value::list({Value::list({"normal", "=", true})});
    normal_only.set("type", "and");
    EXPECT_EQ(ask(Value::record({{"t_category_filter", normal_only}})), std::vector<GameObject*>{on_wall});
}
