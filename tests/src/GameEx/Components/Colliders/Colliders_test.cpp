/*
 * Checks the box, circle and edge chain colliders through the board objects that own them. A test
 * adds a collider to a holder, writes properties on the holder as game code would, and reads the
 * result from the collider's physics body. Tests that need movement or a world put the holder on
 * the board, which attaches the body to the scene's physics world, and one steps frames to let
 * contacts happen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameEx/Components/Colliders/BoxCollider.h"
#include "GameEx/Components/Colliders/CircleCollider.h"
#include "GameEx/Components/Colliders/EdgeChainCollider.h"
#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Foundations/Utils/AssertionFailure.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/BoardTest.h"

using engine::Value;
using engine::Vec2;

namespace {

class ColliderTest : public testenv::BoardTest {
protected:
    // A bare board object holding the collider as "collider".
    engine::Ptr<GameObject> holder_of(const std::string& key) {
        auto holder = engine::make<GameObject>();
        holder->add_component(get(key), "collider");
        return holder;
    }
    static engine::PhysicsBody* body_of(GameObject& holder) {
        // The cast is unchecked, so the holder must have a Collider under the name "collider", as
        // holder_of gives it. Tests ask again after writes instead of relying on an earlier
        // pointer.
        return static_cast<Collider*>(holder.get_component("collider"))->body();
    }
};

Value points(std::initializer_list<Vec2> ps) {
    Value list = Value::table();
    for (const Vec2& p : ps) list.push(PhysicsValues::from_point(p));
    return list;
}

}  // namespace

TEST_F(ColliderTest, NewCollidersStartFromTheirDefaults) {
    auto circle = holder_of("CircleCollider");
    engine::PhysicsBody* c = body_of(*circle);
    // For a circle the default scale is its radius, 60 here; for a box the x and y scales are its
    // width and height.
    EXPECT_EQ(c->default_scale_x(), 60);
    EXPECT_TRUE(c->is_dynamic());
    // An infinite moment of inertia means that no contact can turn the body, so a circle moves
    // without spinning even though it is dynamic.
    EXPECT_TRUE(std::isinf(c->moment()));
    EXPECT_EQ(c->shapes().front().material(), (engine::PhysicsMaterial{0.1, 0, 0}));

    auto box = holder_of("BoxCollider");
    engine::PhysicsBody* b = body_of(*box);
    EXPECT_EQ(b->default_scale_x(), 100);
    EXPECT_EQ(b->default_scale_y(), 100);
    EXPECT_FALSE(b->is_dynamic());

    auto chain = holder_of("EdgeChainCollider");
    // A new chain already has a shape, but one without segments, so front() is valid before any
    // edges are set.
    EXPECT_EQ(body_of(*chain)->shapes().front().segment_count(), 0u);
    EXPECT_EQ(body_of(*chain)->shapes().front().material(), (engine::PhysicsMaterial{0.1, 0.1, 0.3}));
}

TEST_F(ColliderTest, BoxSizeDoesNotDependOnTheOrderOfWidthAndHeightNorOnNumbersAsText) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, Value>> writes;
    };
    // The writes are a list and not a map because their order is what is being tested. Each case
    // starts from a new box, so a size left by an earlier case cannot hide a failure.
    const std::vector<Case> cases = {
        {"width then height", {{"width", 240}, {"height", 120}}},
        {"height then width", {{"height", 120}, {"width", 240}}},
        {"as text", {{"height", "120"}, {"width", "240"}}},
    };
    for (const auto& c : cases) {
        auto box = holder_of("BoxCollider");
        for (const auto& [name, value] : c.writes) box->set(name, value);
        EXPECT_EQ(body_of(*box)->default_scale_x(), 240) << c.what;
        EXPECT_EQ(body_of(*box)->default_scale_y(), 120) << c.what;
    }
}

TEST_F(ColliderTest, CircleRadiusAsNumberOrTextAndAnythingElseIsAClearError) {
    auto circle = holder_of("CircleCollider");
    circle->set("radius", "65");
    EXPECT_EQ(body_of(*circle)->default_scale_x(), 65);
    circle->set("radius", 64);
    EXPECT_EQ(body_of(*circle)->default_scale_x(), 64);
    try {
        circle->set("radius", "big");
        FAIL() << "no error";
    } catch (const AssertionFailure& e) {
        EXPECT_NE(std::string(e.what()).find("radius [big] is not a number"), std::string::npos) << e.what();
    }
    // The refused text leaves the last good radius, 64, in place and does not fall back to the
    // default of 60.
    EXPECT_EQ(body_of(*circle)->default_scale_x(), 64);
}

TEST_F(ColliderTest, OwnersPhysicsPropertiesReachTheBody) {
    auto circle = holder_of("CircleCollider");
    circle->set("material", PhysicsValues::from_material({1, 0, 0}));
    circle->set("dynamic", false);
    circle->set("velocity", PhysicsValues::from_point({10, -300}));
    engine::PhysicsBody* body = body_of(*circle);
    EXPECT_EQ(body->shapes().front().material(), (engine::PhysicsMaterial{1, 0, 0}));
    EXPECT_FALSE(body->is_dynamic());
    // The velocity was written while the body was static. It is read after the switch back to
    // dynamic, so the value must survive that change.
    circle->set("dynamic", true);
    EXPECT_EQ(body->velocity(), Vec2(10, -300));
}

TEST_F(ColliderTest, BodyFollowsItsOwnersNodeWhileAttachedAndIsKeptAcrossUses) {
    auto circle = holder_of("CircleCollider");
    engine::PhysicsBody* body = body_of(*circle);
    EXPECT_EQ(circle->physics_body(), body);
    engine::PhysicsWorld& world = *board->scene().physics_world();

    // Two rounds, because pieces are taken off the board and put back. Each time the body must
    // join the world and take the owner's position, then leave the world on removal without being
    // replaced.
    for (int use = 0; use < 2; ++use) {
        board->board().add_child(circle.get());
        circle->set_position({300, 400});
        EXPECT_EQ(body->world(), &world) << use;
        EXPECT_EQ(body->position(), Vec2(300, 400)) << use;
        board->board().remove_child(circle.get());
        EXPECT_EQ(body->world(), nullptr) << use;
    }
    EXPECT_EQ(body_of(*circle), body);

    // Removing the component must also clear the owner's link to the body, or the owner would keep
    // pointing at a body whose collider is gone.
    circle->remove_component("collider");
    EXPECT_EQ(circle->physics_body(), nullptr);
}

TEST_F(ColliderTest, CirclePiecesNeverTurnWhileDynamicBoxesTurnOnContact) {
    // A static slope of 30 degrees under both.
    auto slope = holder_of("EdgeChainCollider");
    // The chain falls 462 over a width of 800, and 462 / 800 = 0.5775 is the tangent of 30
    // degrees. With the slope at (540, 600), its surface lies at about y = 627 below the circle's
    // start at x = 440.
    slope->set("edges", points({{-400, 200}, {400, -262}}));
    slope->set_position({540, 600});
    board->board().add_child(slope.get());

    auto circle = holder_of("CircleCollider");
    circle->set("radius", 40);
    circle->set_position({440, 800});
    auto box = holder_of("BoxCollider");
    box->set("width", 80);
    box->set("height", 80);
    box->set("dynamic", true);
    box->set_position({640, 750});
    for (auto* o : {circle.get(), box.get()}) board->board().add_child(o);

    step_frames(90);
    // Resting at x = 440 would put the centre of a circle of radius 40 near y = 673, so being
    // below 700 means it has reached the slope. Without that check, a rotation of 0 would prove
    // nothing.
    EXPECT_LT(circle->position().y, 700) << "the circle fell onto the slope";
    EXPECT_EQ(circle->rotation(), 0);
    EXPECT_GT(std::fabs(box->rotation()), 5);
}

TEST_F(ColliderTest, ChainEndsWithTheLastEdgesRotationAndMaterialWhateverTheOrder) {
    const Value edges = points({{0, 0}, {0, -500}, {700, -500}, {700, 0}});
    const Value material = PhysicsValues::from_material({0.2, 0.3, 0.4});
    // Edges come first, in the middle and last, so rotation and material are written both before
    // and after the shape is built. Values written earlier must be carried over to the new shape.
    const std::vector<std::vector<std::string>> orders = {{"edges", "rotation", "material"},
                                                          {"rotation", "edges", "material"},
                                                          {"material", "rotation", "edges"},
                                                          {"rotation", "material", "edges"}};
    for (const auto& order : orders) {
        auto chain = holder_of("EdgeChainCollider");
        for (const auto& name : order) {
            if (name == "edges") chain->set("edges", edges);
            if (name == "rotation") chain->set("rotation", 15);
            if (name == "material") chain->set("material", material);
        }
        engine::PhysicsBody* body = body_of(*chain);
        const std::string what = order[0] + "," + order[1] + "," + order[2];
        // The owner must refer to the same body as the collider after all three writes, whichever
        // order they came in.
        EXPECT_EQ(chain->physics_body(), body) << what;
        EXPECT_EQ(body->rotation_offset(), 15) << what;
        ASSERT_EQ(body->shapes().size(), 1u) << what;
        // Four points make three segments, and a single shape shows that setting the edges
        // replaced the empty starting shape and did not add a second one.
        EXPECT_EQ(body->shapes().front().segment_count(), 3u) << what;
        EXPECT_EQ(body->shapes().front().points()[2], Vec2(700, -500)) << what;
        EXPECT_EQ(body->shapes().front().material(), (engine::PhysicsMaterial{0.2, 0.3, 0.4})) << what;
    }
}

TEST_F(ColliderTest, RebuiltChainStaysInTheWorld) {
    auto chain = holder_of("EdgeChainCollider");
    board->board().add_child(chain.get());
    // The edges are set while the chain is on the board, so the rebuilt body must be in the world
    // without the owner being added again.
    chain->set("edges", points({{0, 0}, {1000, 0}}));
    EXPECT_EQ(body_of(*chain)->world(), board->scene().physics_world());
    // One point cannot make a segment, so the chain becomes empty but stays valid. The count of
    // one body below shows that neither rebuild left an old body behind in the world.
    chain->set("edges", points({{0, 0}}));
    EXPECT_EQ(body_of(*chain)->shapes().front().segment_count(), 0u);
    EXPECT_EQ(board->scene().physics_world()->bodies().size(), 1u);
}
