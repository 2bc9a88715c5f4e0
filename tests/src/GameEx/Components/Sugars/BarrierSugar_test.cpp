/*
 * Checks that a barrier wall built from map properties ends up the same whatever order they arrive
 * in, and that changing its texture replaces its sprite. Both tests look through the wall at its
 * collider's body and its visual's sprite, which the properties are meant to keep in step.
 */
#include "GameEx/Components/Sugars/BarrierSugar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameEx/Components/Colliders/Collider.h"
#include "GameEx/Components/Visuals/BarrierSugarVisual.h"
#include "engine/scene/Sprite.h"
#include "support/BoardTest.h"

using engine::Value;

namespace {

class BarrierSugarTest : public testenv::BoardTest {};

// Looks at direct children only, so a sprite nested deeper would not be counted.
int sprites_on(GameObject& wall) {
    int n = 0;
    for (const auto& child : wall.children()) n += dynamic_cast<engine::Sprite*>(child.get()) != nullptr;
    return n;
}

// Gives an empty string when the visual has no sprite yet or its node is not a Sprite. The wall
// must already have its "visual" component.
std::string sprite_file(GameObject& wall) {
    auto* sprite =
        dynamic_cast<engine::Sprite*>(static_cast<BarrierSugarVisual*>(wall.get_component("visual"))->sprite());
    return sprite ? sprite->file() : "";
}

}  // namespace

TEST_F(BarrierSugarTest, MapPropertiesGiveTheSameWallInAnyOrder) {
    // The height is given as a string on purpose of the check below, which expects the number 60
    // from it.
    const std::vector<std::pair<const char*, Value>> props = {
        {"width", 240}, {"height", "60"}, {"rotation", -75}, {"dynamic", false}, {"texture", "barrier_60"}};
    for (int first = 0; first < static_cast<int>(props.size()); ++first) {
        GameObject* wall = get("BarrierSugar");
        for (std::size_t i = 0; i < props.size(); ++i) {
            // Rotates the list, so every property comes first once. With first = 3 the order is
            // dynamic, texture, width, height, rotation.
            const auto& [name, value] = props[(first + i) % props.size()];
            wall->set(name, value);
        }
        engine::PhysicsBody* body = static_cast<Collider*>(wall->get_component("collider"))->body();
        EXPECT_EQ(wall->physics_body(), body) << first;
        EXPECT_EQ(body->default_scale_x(), 240) << first;
        EXPECT_EQ(body->default_scale_y(), 60) << first;
        EXPECT_FALSE(body->is_dynamic()) << first;
        // The angle must reach both the node and its body, or the wall would be drawn at one angle
        // and collide at another.
        EXPECT_EQ(wall->rotation(), -75) << first;
        EXPECT_NEAR(body->rotation(), -75, 1e-9) << first;
        EXPECT_EQ(wall->name(), "barrier") << first;
        EXPECT_NE(sprite_file(*wall).find("barrier_60"), std::string::npos) << first;
    }
}

TEST_F(BarrierSugarTest, TextureSwapsTheSpriteOnTheWallsNode) {
    GameObject* wall = get("BarrierSugar");
    EXPECT_EQ(sprites_on(*wall), 0) << "nothing shown before a texture is set";
    wall->set("texture", "barrier_60");
    engine::Node* first = static_cast<BarrierSugarVisual*>(wall->get_component("visual"))->sprite();
    EXPECT_EQ(first->parent(), wall);
    wall->set("texture", "barrier_120");
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_NE(sprite_file(*wall).find("barrier_120"), std::string::npos);
    // Exactly one sprite shows that the new one was added and the old one did not stay behind.
    EXPECT_EQ(sprites_on(*wall), 1);
}
