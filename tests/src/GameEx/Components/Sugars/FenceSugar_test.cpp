/*
 * Checks the fence that setting "fenced" puts on a piece. The fence is a component of its host: it
 * makes the host's body static, raises its z order and remembers where the host stood. How a hit
 * is transmitted decides what it strikes: a tunnelled one breaks the fence and frees the host, a
 * direct one takes the host and the fence with it. Both ways must leave the host without traces of
 * the fence, as pieces are reused through the pool.
 */
#include "GameEx/Components/Sugars/FenceSugar.h"

#include <gtest/gtest.h>

#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/BoardTest.h"

using engine::Value;

namespace {

class FenceSugarTest : public testenv::BoardTest {
protected:
    GameObject* fenced_piece(const engine::Vec2& at = {540, 700}) {
        GameObject* p = get("NormalSugar");
        p->set("color", "red");
        board->add(p, at);
        p->set("fenced", true);
        return p;
    }
    static void hit(GameObject* p, int transmit) {
        p->send_message(MessagePool::get_free_ex("start_remove", "", transmit));
    }
};

}  // namespace

TEST_F(FenceSugarTest, TheFencePinsItsHostAndReportsWhereTheHostStood) {
    GameObject* p = fenced_piece();
    auto* fence = static_cast<FenceSugar*>(p->get_component("fence"));
    // A static_cast of a null pointer stays null, so this check still catches a missing fence
    // before it is used.
    ASSERT_NE(fence, nullptr);
    EXPECT_TRUE(p->get_category().has("fenced"));
    EXPECT_FALSE(p->physics_body()->is_dynamic());
    EXPECT_EQ(p->local_z_order(), 99);
    EXPECT_EQ(fence->parent(), p);
    EXPECT_EQ(fence->get_component("visual")->get("radius"), p->get("radius"));
    p->set_position({540, 500});
    // The host was moved to y 500, yet the fence goes on reporting the place where it was put up.
    EXPECT_EQ(fence->getPosition(), engine::Vec2(540, 700));
}

TEST_F(FenceSugarTest, AFenceGivenBeforeThePieceIsPlacedReportsWhereThePieceLands) {
    GameObject* p = get("NormalSugar");
    p->set("fenced", true);  // as a tile's properties arrive, before the placement
    // The fence exists before the piece has a place, so it must take its position from this call
    // rather than from the moment "fenced" was set.
    board->add(p, {300, 900});
    EXPECT_EQ(static_cast<FenceSugar*>(p->get_component("fence"))->getPosition(), engine::Vec2(300, 900));
    EXPECT_FALSE(p->physics_body()->is_dynamic());
}

TEST_F(FenceSugarTest, ATunnelledHitBreaksTheFenceAndTheHostFallsFreeUnharmed) {
    GameObject* p = fenced_piece();
    // Kept before the hit, because afterwards the host no longer has a fence component to compare
    // with the reported object.
    GameObject* fence = p->get_component("fence");
    hit(p, Message::N_TUNNEL);
    EXPECT_TRUE(board->has(p));
    EXPECT_EQ(p->get("state"), Value("normal"));
    EXPECT_TRUE(p->physics_body()->is_dynamic());
    EXPECT_EQ(p->get_component("fence"), nullptr);
    EXPECT_EQ(p->get("fenced"), Value(false));
    ASSERT_EQ(board->received("remove_sugar").size(), 1u);
    EXPECT_EQ(board->received("remove_sugar")[0].object, fence);
    const double y = p->position().y;
    step_frames(10);
    EXPECT_LT(p->position().y, y);  // its body is in the world again and falls
}

TEST_F(FenceSugarTest, AHostTakenByADirectHitComesBackFromThePoolNeitherPinnedNorFenced) {
    GameObject* p = fenced_piece();
    hit(p, Message::N_DIRECT);  // does not reach the fence
    EXPECT_FALSE(board->has(p));
    ASSERT_EQ(board->received("remove_sugar").size(), 1u);
    EXPECT_EQ(board->received("remove_sugar")[0].object, p);  // the fence left silently
    ObjectFactory::get_instance().recycle();
    GameObject* again = get("NormalSugar");
    // The checks below mean something only if the pool returns the very object that was fenced,
    // hence the ASSERT.
    ASSERT_EQ(again, p);
    EXPECT_EQ(again->get_component("fence"), nullptr);
    EXPECT_FALSE(again->get_category().has("fenced"));
    EXPECT_EQ(again->get("fenced"), Value(false));
    EXPECT_TRUE(again->physics_body()->is_dynamic());
    board->add(again, {300, 900});
    const double y = again->position().y;
    step_frames(10);
    EXPECT_LT(again->position().y, y);
}
