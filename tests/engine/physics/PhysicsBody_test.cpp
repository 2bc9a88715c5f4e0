/*
 * Checks physics bodies with their nodes and on their own. The fixture runs a scene whose board
 * layer sits at (100, 200), and its tests compare a node's place in its parent with its body's
 * place in the scene, whichever of the two was moved, and follow the body into and out of the
 * world as its node comes and goes. The remaining tests work on a bare PhysicsWorld or a single
 * body and cover mass, moment, scale, static bodies, changing shapes and refused values. Sixty
 * frames, or sixty steps of 1/60, make one second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Director.h"
#include "support/TestEnv.h"

using namespace engine;

namespace {

// The tolerance is absolute and per axis; it takes up the rounding of many steps and of the turned
// and scaled layers.
void expect_near(const Vec2& got, const Vec2& want, double tol = 1e-6) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
}

}  // namespace

// A running scene with a physics world and a board layer away from the origin.
class PhysicsBodyTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        scene->init_with_physics();
        world = scene->physics_world();
        // With gravity off, a body moves only by the velocity a test gives it, so end positions
        // can be worked out by hand.
        world->set_gravity({0, 0});
        board = Layer::create();
        board->set_position(100, 200);
        scene->add_child(board.get());
        Director::instance().run_with_scene(scene.get());
    }
    // The default argument is evaluated at each call, so every piece gets a circle of its own. The
    // body has no world until the caller adds the node to the running scene.
    Ptr<Node> piece_at(const Vec2& local, Ptr<PhysicsBody> body = PhysicsBody::create_circle(10)) {
        auto n = Node::create();
        n->set_position(local);
        n->set_physics_body(body.get());
        return n;
    }

    Ptr<Scene> scene;
    // Owned by the scene, which the fixture holds for the whole test.
    PhysicsWorld* world = nullptr;
    Ptr<Layer> board;
};

TEST_F(PhysicsBodyTest, NodeFollowsItsBodyInItsParentsSpace) {
    struct Case {
        const char* what;
        Vec2 layer_at;
        double layer_scale, layer_rotation;
        Vec2 body_after;  // the body's place in the scene after one second at velocity (60, 0)
    };
    // Scaled: (10, 10) becomes (20, 20) past the layer, so the body starts at (120, 220) and ends
    // at (180, 220); its velocity is in scene units and is not scaled. Turned: a quarter clockwise
    // takes (10, 10) to (10, -10), a start at (110, 190) and an end at (170, 190).
    std::vector<Case> cases = {
        {"translated", {100, 200}, 1, 0, {170, 210}},
        {"scaled", {100, 200}, 2, 0, {180, 220}},
        {"turned a quarter clockwise", {100, 200}, 1, 90, {170, 190}},
    };
    for (auto& c : cases) {
        board->set_position(c.layer_at);
        board->set_scale(c.layer_scale);
        board->set_rotation(c.layer_rotation);
        auto body = PhysicsBody::create_circle(10);
        auto piece = piece_at({10, 10}, body);
        piece->set_rotation(5);
        board->add_child(piece.get());
        body->set_velocity({60, 0});
        step_frames(60);
        expect_near(body->position(), c.body_after);
        expect_near(board->convert_to_world_space(piece->position()), c.body_after);
        // The body carries the sum of node and layer rotation, while the node keeps its own 5
        // degrees.
        EXPECT_NEAR(body->rotation(), 5 + c.layer_rotation, 1e-9) << c.what;
        EXPECT_NEAR(piece->rotation(), 5, 1e-9) << c.what;
        // The piece goes before the next case, so that bodies of two cases never meet in the one
        // world.
        piece->remove_from_parent();
    }
}

// A resting body does not move, but its node is placed again when what holds the node moves.
TEST_F(PhysicsBodyTest, AnIdleBodysNodeStaysOverItWhenItsLayerMoves) {
    struct Case {
        const char* what;
        void (*change)(Layer&);
        Vec2 local;  // the node's place in the moved layer over the body at (110, 210)
        double rotation;
    };
    // Moved: (110, 210) less (50, 60) is (60, 150). Scaled: the offset (10, 10) halves to (5, 5).
    // Turned: that offset reads as (-10, 10) in the layer, and the body's 5 degrees less the
    // layer's 90 are -85.
    const Case cases[] = {
        {"moved", [](Layer& l) { l.set_position(50, 60); }, {60, 150}, 5},
        {"scaled", [](Layer& l) { l.set_scale(2); }, {5, 5}, 5},
        {"turned a quarter clockwise", [](Layer& l) { l.set_rotation(90); }, {-10, 10}, -85},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        board->set_position(100, 200);
        board->set_scale(1);
        board->set_rotation(0);
        auto body = PhysicsBody::create_circle(10);
        auto piece = piece_at({10, 10}, body);
        piece->set_rotation(5);
        board->add_child(piece.get());
        step_frames(3);  // at rest, placed
        c.change(*board);
        step_frames(1);
        // Moving a layer leaves the body where it is and adjusts the node, the reverse of setting
        // the node's own position.
        expect_near(body->position(), {110, 210});
        expect_near(piece->position(), c.local);
        EXPECT_NEAR(piece->rotation(), c.rotation, 1e-9);
        piece->remove_from_parent();
    }
}

TEST_F(PhysicsBodyTest, MovingOrTurningTheNodeMovesTheBody) {
    board->set_scale(2);
    auto body = PhysicsBody::create_box({20, 10});
    auto piece = piece_at({0, 0}, body);
    board->add_child(piece.get());
    piece->set_position(50, 25);
    // Twice (50, 25) plus the layer's (100, 200), without a step in between.
    expect_near(body->position(), {200, 250});
    piece->set_rotation(90);
    EXPECT_NEAR(body->rotation(), 90, 1e-9);
    // The moved body is found at its new place before any step.
    ASSERT_EQ(world->query_point({200, 250}).size(), 1u);
    // The point is 8 above the centre: outside the box as made, which reaches 5 up, and inside
    // once it is turned and reaches 10.
    EXPECT_TRUE(world->query_point({200, 258}).size() == 1u) << "turned: 10 across, 20 up";
    // Moving the body moves the node.
    body->set_position({120, 220});
    // The offset (20, 20) from the layer, divided by its scale of 2.
    expect_near(piece->position(), {10, 10});
}

TEST_F(PhysicsBodyTest, RotationOffsetTurnsTheBodyAgainstItsNode) {
    auto frame = PhysicsBody::create_edge_chain({{-100, 0}, {100, 0}}, false);
    // The offset is added to the node's rotation: 30 + 60 turns the body by 90 degrees.
    frame->set_rotation_offset(60);
    auto node = piece_at({0, 0}, frame);
    node->set_rotation(30);
    board->add_child(node.get());
    EXPECT_NEAR(frame->rotation(), 90, 1e-9);
    // Turned upright at x = 100: a vertical ray beside it misses, a horizontal one crosses it.
    EXPECT_FALSE(world->ray_cast_first({150, 50}, {150, 350}));
    // The turned chain runs from y = 100 to 300 at x = 100, so this ray meets it. Left flat it
    // would have run from x = 0 to 200 at y = 200 and been hit by the first ray instead.
    EXPECT_TRUE(world->ray_cast_first({0, 250}, {200, 250}));
    step_frames(2);
    // Steps write the body's rotation back to the node less the offset; otherwise the node would
    // read 90.
    EXPECT_NEAR(node->rotation(), 30, 1e-9);
}

TEST_F(PhysicsBodyTest, BodyJoinsAndLeavesTheWorldWithItsNode) {
    auto body = PhysicsBody::create_circle(10);
    auto piece = piece_at({0, 0}, body);
    EXPECT_EQ(body->world(), nullptr) << "not in a scene yet";
    board->add_child(piece.get());
    EXPECT_EQ(body->world(), world);
    EXPECT_EQ(world->bodies().size(), 1u);

    piece->remove_from_parent();
    EXPECT_EQ(body->world(), nullptr);
    EXPECT_TRUE(world->bodies().empty());

    // Back on the board somewhere else: it joins where the node now is.
    piece->set_position(300, 0);
    board->add_child(piece.get());
    // The node was moved while its body had no world, and on joining the body takes (300, 0) plus
    // the board's (100, 200).
    expect_near(body->position(), {400, 200});

    // Moved into another layer, it stays in the world.
    auto other = Layer::create();
    scene->add_child(other.get());
    piece->remove_from_parent(false);
    other->add_child(piece.get());
    EXPECT_EQ(body->world(), world);
    // The other layer sits at the origin, so the node's local place is also its place in the
    // scene.
    expect_near(body->position(), {300, 0});

    // Giving the node no body cuts both links, to the world and to the node.
    piece->set_physics_body(nullptr);
    EXPECT_EQ(body->world(), nullptr);
    EXPECT_EQ(body->node(), nullptr);
}

TEST_F(PhysicsBodyTest, OnlyAScenesOwnWorldTakesBodies) {
    auto plain = Scene::create();
    auto body = PhysicsBody::create_circle(10);
    auto piece = piece_at({0, 0}, body);
    plain->add_child(piece.get());
    Director::instance().replace_scene(plain.get());
    step_frames(1);
    // Makes sure the piece is on stage, so that the missing world below is due to the scene having
    // none.
    ASSERT_TRUE(piece->is_running());
    EXPECT_EQ(body->world(), nullptr);
    // A world given later takes the bodies already running in the scene.
    plain->init_with_physics();
    EXPECT_EQ(body->world(), plain->physics_world());
}

TEST_F(PhysicsBodyTest, ABodyBelongsToOneNodeAtATime) {
    auto body = PhysicsBody::create_circle(10);
    auto first = piece_at({0, 0}, body);
    auto second = piece_at({50, 0});
    board->add_child(first.get());
    board->add_child(second.get());
    // The body takes the place of the circle the second node was made with, and leaves the first
    // node with nothing. Two bodies in the world become one.
    second->set_physics_body(body.get());
    EXPECT_EQ(first->physics_body(), nullptr);
    EXPECT_EQ(body->node(), second.get());
    EXPECT_EQ(world->bodies().size(), 1u);
    expect_near(body->position(), {150, 200});
}

TEST_F(PhysicsBodyTest, NodesRemovedOrReleasedBetweenStepsLeaveNoTrace) {
    world->set_gravity({0, -1250});
    auto floor = PhysicsBody::create_edge_chain({{-1000, 0}, {1000, 0}}, false);
    auto floor_node = piece_at({0, -200}, floor);
    scene->add_child(floor_node.get());
    std::vector<Ptr<Node>> kept;
    int frame = 0;
    // Every frame, before the world steps: one more piece arrives, every third piece goes and
    // every fifth frame the oldest kept piece is dropped for good.
    scene->schedule(
        [&](double) {
            ++frame;
            // Twenty columns 25 apart for circles 20 wide, so neighbouring arrivals do not
            // overlap.
            auto p = piece_at({(frame % 20) * 25.0, 600});
            board->add_child(p.get());
            // Added and removed within one callback, and not kept: the node dies at the end of the
            // callback, before its body has seen a step.
            if (frame % 3 == 0) p->remove_from_parent();
            else kept.push_back(p);
            if (frame % 5 == 0 && !kept.empty()) {
                // Removal from the board comes first; erasing the entry then drops the last
                // reference to a piece that has already been simulated.
                kept.front()->remove_from_parent();
                kept.erase(kept.begin());
            }
        },
        "churn");
    step_frames(240);
    std::size_t on_board = 0;
    for (auto& n : kept)
        if (n->parent()) ++on_board;
    // The extra body is the floor, which is not in the kept list.
    EXPECT_EQ(world->bodies().size(), on_board + 1);
    for (auto& b : world->bodies()) EXPECT_TRUE(b->node() && b->node()->is_running());
}

TEST_F(PhysicsBodyTest, DirectorStepsTheWorldAtItsTimeScale) {
    auto body = PhysicsBody::create_circle(10);
    auto piece = piece_at({0, 0}, body);
    board->add_child(piece.get());
    body->set_velocity({120, 0});
    Director::instance().scheduler().set_time_scale(0.5);
    step_frames(60);
    // At half speed sixty frames give the world half a second: 120 x 0.5 = 60.
    expect_near(piece->position(), {60, 0});
    // The world's own scale stops it while the Director goes on running frames.
    world->set_time_scale(0);
    step_frames(60);
    expect_near(piece->position(), {60, 0});
}

// ---- body properties ----

TEST(PhysicsBodyShapeTest, DefaultScaleResizesAUnitShapeAndItsMass) {
    PhysicsWorld w;
    auto ball = PhysicsBody::create_circle(1, {0.1, 0, 0});
    // Stretches the unit circle to radius 60, as the points at 59 and 61 show.
    ball->set_default_scale(60);
    w.add_body(ball.get());
    EXPECT_EQ(w.query_point({59, 0}).size(), 1u);
    EXPECT_TRUE(w.query_point({61, 0}).empty());
    // Mass follows the area: density 0.1 times pi times 60 squared.
    EXPECT_NEAR(ball->mass(), 0.1 * M_PI * 3600, 1e-9);

    // A wall resized in either order ends 240 x 120.
    for (bool width_first : {true, false}) {
        auto wall = PhysicsBody::create_box({1, 1});
        wall->set_dynamic(false);
        wall->set_position({0, 1000});
        w.add_body(wall.get());
        if (width_first) {
            // A new scale replaces the old one and does not multiply it: 240 x 1 and then 240 x
            // 120 ends at 240 x 120. Around (0, 1000) that reaches 120 to the side and 60 up.
            wall->set_default_scale(240, 1);
            wall->set_default_scale(240, 120);
        } else {
            wall->set_default_scale(1, 120);
            wall->set_default_scale(240, 120);
        }
        EXPECT_EQ(w.query_point({119, 1059}).size(), 1u);
        EXPECT_TRUE(w.query_point({121, 1000}).empty());
        EXPECT_TRUE(w.query_point({0, 1061}).empty());
        // The next wall stands in the same place, and the query there expects to find one body.
        w.remove_body(wall.get());
    }
}

TEST(PhysicsBodyShapeTest, InfiniteMomentNeverTurnsWhileAFreeBoxTips) {
    PhysicsWorld w;
    w.set_gravity({0, -1250});
    const PhysicsMaterial rough{0.1, 0, 0.8};
    auto slope = PhysicsBody::create_edge_chain({{-400, 400}, {400, -400}}, false, rough);
    w.add_body(slope.get());
    auto ball = PhysicsBody::create_circle(60, rough);
    ball->set_moment(INFINITY);
    // Both bodies start clear of the slope y = -x, the ball about 141 from it with a radius of 60,
    // so they fall before they touch it.
    ball->set_position({-200, 400});
    auto key = PhysicsBody::create_box({100, 100}, rough);
    key->set_position({200, 200});
    w.add_body(ball.get());
    w.add_body(key.get());
    for (int i = 0; i < 60; ++i) w.step(1.0 / 60);
    // Compared exactly: no torque can turn an infinite moment, not even by a rounding error.
    EXPECT_EQ(ball->rotation(), 0);
    EXPECT_LT(ball->position().y, 300) << "slides down without rolling";
    EXPECT_GT(std::fabs(key->rotation()), 10) << "a box with its own moment tips over";
}

TEST(PhysicsBodyShapeTest, StaticBodiesKeepVelocityForWhenTheyTurnDynamic) {
    PhysicsWorld w;
    w.set_gravity({0, -100});
    auto b = PhysicsBody::create_circle(10);
    b->set_dynamic(false);
    b->set_velocity({50, 0});
    w.add_body(b.get());
    for (int i = 0; i < 60; ++i) w.step(1.0 / 60);
    // A static body stores the velocity it is given but is not moved by it, nor by gravity.
    EXPECT_EQ(b->position(), Vec2(0, 0));
    EXPECT_EQ(b->velocity(), Vec2(50, 0));
    b->set_dynamic(true);
    EXPECT_EQ(b->velocity(), Vec2(50, 0));
    for (int i = 0; i < 60; ++i) w.step(1.0 / 60);
    EXPECT_NEAR(b->position().x, 50, 1e-9);
    // One second under gravity 100 falls about 50; the bound leaves room for the step method.
    EXPECT_LT(b->position().y, -40);
    b->set_dynamic(false);
    // Turning static clears the velocity; only one set while the body is static is kept.
    EXPECT_EQ(b->velocity(), Vec2(0, 0));
}

TEST(PhysicsBodyShapeTest, BodyWithoutMassStillSimulates) {
    PhysicsWorld w;
    w.set_gravity({0, -100});
    // Three ways to have no mass: a density of zero, edges without area, and no shape at all.
    std::vector<Ptr<PhysicsBody>> massless = {
        PhysicsBody::create_circle(10, {0, 0, 0}),
        PhysicsBody::create_edge_chain({{0, 0}, {10, 0}}, false),
        PhysicsBody::create(),
    };
    // A chain body starts out static, so it has to be made dynamic to fall.
    massless[1]->set_dynamic(true);
    for (std::size_t i = 0; i < massless.size(); ++i) {
        auto& b = massless[i];
        b->set_position({i * 100.0, 0});
        w.add_body(b.get());
        // Mass 1 and an infinite moment stand in for the missing mass, so gravity moves the body
        // but nothing turns it.
        EXPECT_EQ(b->mass(), 1);
        EXPECT_EQ(b->moment(), INFINITY);
    }
    for (int i = 0; i < 60; ++i) w.step(1.0 / 60);
    for (auto& b : massless) EXPECT_LT(b->position().y, -40);
}

TEST(PhysicsBodyShapeTest, ValuesThatAreNotNumbersAreRefusedAndChangeNothing) {
    auto b = PhysicsBody::create_circle(10);
    b->set_position({5, 5});
    EXPECT_THROW(b->set_position({NAN, 0}), std::invalid_argument);
    EXPECT_THROW(b->set_velocity({0, INFINITY}), std::invalid_argument);
    EXPECT_THROW(b->set_default_scale(NAN), std::invalid_argument);
    EXPECT_THROW(b->set_moment(0), std::invalid_argument);
    EXPECT_THROW(b->set_moment(NAN), std::invalid_argument);
    EXPECT_THROW(b->set_material({-1, 0, 0}), std::invalid_argument);
    EXPECT_THROW(b->add_shape(PhysicsShape::circle(-1)), std::invalid_argument);
    // The body has one shape, so index 3 is out of range; a bad index throws another type than a
    // bad value.
    EXPECT_THROW(b->set_shape_material(3, {}), std::out_of_range);
    EXPECT_EQ(b->position(), Vec2(5, 5));
    EXPECT_EQ(b->shapes().size(), 1u);
    auto node = Node::create();
    node->set_physics_body(b.get());
    EXPECT_THROW(node->set_position(NAN, 0), std::invalid_argument);
    // Taking the body moved it from (5, 5) to the node's place at the origin, and the refused move
    // left it there.
    EXPECT_EQ(b->position(), Vec2(0, 0));
}

// Finite values can overflow together (a size times a scale, an area times a density, degrees
// turned to radians); the library aborts on what is not finite, so the body refuses them first.
TEST(PhysicsBodyShapeTest, FiniteValuesThatOverflowTogetherAreRefusedAndChangeNothing) {
    auto b = PhysicsBody::create_circle(10);
    b->set_position({5, 5});
    const double mass = b->mass();
    // Radius 10 times 1e308 is beyond the largest double, about 1.8e308.
    EXPECT_THROW(b->set_default_scale(1e308), std::invalid_argument);
    EXPECT_THROW(b->set_default_scale(1e200, 1), std::invalid_argument);
    // The density is finite, but times an area of about 314 it is not.
    EXPECT_THROW(b->set_material({1e308, 0, 0}), std::invalid_argument);
    EXPECT_THROW(b->set_shape_material(0, {1e308, 0, 0}), std::invalid_argument);
    // The sides are finite; their product, 1e400, is not.
    EXPECT_THROW(b->add_shape(PhysicsShape::box(Size(1e200, 1e200))), std::invalid_argument);
    EXPECT_THROW(b->add_shape(PhysicsShape::circle(1, {}, Vec2(1e308, 0))), std::invalid_argument);
    EXPECT_THROW(b->set_rotation(1e308), std::invalid_argument);
    EXPECT_THROW(b->set_angular_velocity(-1e308), std::invalid_argument);
    EXPECT_THROW(b->set_velocity({1e308, 0}), std::invalid_argument);
    EXPECT_EQ(b->shapes().size(), 1u);
    EXPECT_EQ(b->position(), Vec2(5, 5));
    EXPECT_DOUBLE_EQ(b->rotation(), 0);
    // Exact equality: a refused change must not even recompute the mass into something slightly
    // different.
    EXPECT_EQ(b->mass(), mass);
    b->set_default_scale(2);  // still usable
    // Twice the radius is four times the area, and so four times the mass.
    EXPECT_NEAR(b->mass(), 4 * mass, 1e-6);
}

TEST(PhysicsBodyShapeTest, ShapesChangeWhileTheBodyIsInTheWorld) {
    PhysicsWorld w;
    w.set_gravity({0, -1250});
    // One point makes no segment, so the body is in the world with nothing to land on.
    auto frame = PhysicsBody::create_edge_chain({{0, 0}}, false);
    w.add_body(frame.get());
    auto ball = PhysicsBody::create_circle(10);
    ball->set_position({0, 100});
    w.add_body(ball.get());
    for (int i = 0; i < 30; ++i) w.step(1.0 / 60);
    EXPECT_LT(ball->position().y, 0) << "a one-point chain holds nothing";

    frame->remove_all_shapes();
    // An open trough with walls at x = -200 and 200 and its floor at y = -500. The ball, radius
    // 10, has fallen to about y = -60 by now and comes to rest at -490.
    frame->add_shape(PhysicsShape::chain({{-200, 300}, {-200, -500}, {200, -500}, {200, 300}}, false));
    frame->set_material({0.1, 0, 0.3});
    for (int i = 0; i < 240; ++i) w.step(1.0 / 60);
    EXPECT_NEAR(ball->position().y, -490, 0.5);
    // The point lies on the left wall, so queries see the new edges as well.
    EXPECT_EQ(w.query_point({-200, 0}, 1).size(), 1u);

    // A closed chain of a triangle also joins its last point to the first.
    auto triangle = PhysicsShape::chain({{0, 0}, {100, 0}, {0, 100}}, true);
    EXPECT_EQ(triangle.segment_count(), 3u);
    // Closing a chain of two points would only run the same segment back again, so it stays at
    // one.
    EXPECT_EQ(PhysicsShape::chain({{0, 0}, {100, 0}}, true).segment_count(), 1u);
    EXPECT_EQ(PhysicsShape::chain({{0, 0}}, false).segment_count(), 0u);
}
