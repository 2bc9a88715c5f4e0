/*
 * Sets off one circle impulser among five recording targets and checks who is sent an impulse and
 * how large it is. The impulser finds its targets with a shape query on the board and sends each
 * an apply_impulse message, leaving it to the receiver to act on it. The targets only note the
 * payload, so their velocities must stay zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "engine/physics/PhysicsBody.h"
#include "support/BoardTest.h"

using engine::Value;
using engine::Vec2;

namespace {

// A dynamic round piece that notes the impulses it is sent; it may carry an impulser of its own,
// as the specials do.
class Target : public GameObject {
public:
    // The collider gives the target a body that the shape query can find. With an impulser of its
    // own, an apply_impulse sent to the target reaches that component as well.
    Target(const std::string& name, bool with_impulser) {
        set_name(name);
        add_component(ObjectFactory::get_instance().get("CircleCollider"), "collider");
        if (with_impulser) add_component(ObjectFactory::get_instance().get("CircleImpulser"), "impulser");
        register_listeners_with_config({{"apply_impulse", {handler_of<&Target::on_impulse>(), nullptr}}});
        register_properties_with_config({{"radius", 60}});
    }
    void on_impulse(Message& m) { impulses.push_back(PhysicsValues::to_point(m.x_param)); }
    std::vector<Vec2> impulses;
};

class CircleImpulserTest : public testenv::BoardTest {};

}  // namespace

TEST_F(CircleImpulserTest, PiecesAroundTheBlastAreSentTheirDirectionAwayAndNothingMoves) {
    std::map<std::string, engine::Ptr<Target>> t;
    const Vec2 blast{500, 600};
    // The distances from the blast are 0, 200, about 141, 250 and 400, and only the last is out of
    // reach.
    const std::map<std::string, Vec2> places = {{"at the blast", blast},
                                                {"right", {700, 600}},
                                                {"below left", {400, 500}},
                                                {"special above", {500, 850}},
                                                {"out of reach", {500, 1000}}};
    for (const auto& [name, at] : places) {
        t[name] = engine::make<Target>(name, name == "special above");
        board->add(t[name].get(), at);
    }
    for (auto& [name, target] : t) target->physics_body()->set_velocity({0, 0});
    auto bomb = engine::make<GameObject>();
    GameObject* impulser = get("CircleImpulser");
    // The impulser works as a component, so it gets an owner before the message is sent.
    bomb->add_component(impulser, "impulser");

    impulser->send_message(MessagePool::get_free_ex("apply_impulse", PhysicsValues::from_point(blast)));

    // A target exactly at the blast has no direction away from it, so it is sent nothing.
    EXPECT_TRUE(t["at the blast"]->impulses.empty());
    EXPECT_TRUE(t["out of reach"]->impulses.empty());
    ASSERT_EQ(t["right"]->impulses.size(), 1u);
    // The strength is 500000 at any distance within reach; only the direction differs.
    EXPECT_EQ(t["right"]->impulses[0], Vec2(500000, 0));
    ASSERT_EQ(t["below left"]->impulses.size(), 1u);
    // The offset is (-100, -100), so each axis gets 500000 divided by the root of 2, about
    // -353553.
    EXPECT_NEAR(t["below left"]->impulses[0].x, -500000 / std::sqrt(2.0), 1e-6);
    EXPECT_NEAR(t["below left"]->impulses[0].y, -500000 / std::sqrt(2.0), 1e-6);
    // The special's own impulser takes the payload as a point far off the board and finds nothing.
    ASSERT_EQ(t["special above"]->impulses.size(), 1u);
    EXPECT_EQ(t["special above"]->impulses[0], Vec2(0, 500000));
    // One query comes from the bomb's impulser and one from the impulser the special carries.
    EXPECT_EQ(board->received("query_shape").size(), 2u);

    for (auto& [name, target] : t) EXPECT_EQ(target->physics_body()->velocity(), Vec2(0, 0)) << name;
}
