#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/BoardTest.h"

using engine::Value;
using engine::Vec2;

namespace {

// The board: an open frame 1000 wide from (40, 220), as a level map places it.
constexpr double kLeft = 40, kRight = 1040, kBottom = 220, kTop = 1620;
constexpr double kRadius = 60;

class BoardSettlingTest : public testenv::BoardTest {
protected:
    void build_frame() {
        GameObject* frame = get("FrameSugar");
        Value edges = Value::table();
        for (Vec2 p : {Vec2(0, kTop - kBottom), Vec2(0, 0), Vec2(kRight - kLeft, 0), Vec2(kRight - kLeft, kTop - kBottom)})
            edges.push(PhysicsValues::from_point(p));
        frame->set("edges", edges);
        frame->set("rotation", 0);
        board->add(frame, {kLeft, kBottom});
    }
    GameObject* wall(const Vec2& at, double width, double height, double rotation) {
        GameObject* w = get("BarrierSugar");
        w->set("rotation", rotation);
        w->set("width", width);
        w->set("height", height);
        w->set("dynamic", false);
        w->set("texture", "barrier_60");
        board->add(w, at);
        return w;
    }
    GameObject* piece(const Vec2& at) {
        GameObject* p = get("NormalSugar");
        p->set("color", "random");
        board->add(p, at);
        return p;
    }
};

}  // namespace

TEST_F(BoardSettlingTest, PiecesFallIntoTheFrameAndSettleWithoutOverlappingAndOneRestsOnAWall) {
    build_frame();
    wall({790, 1100}, 240, 60, 0);
    wall({300, 1500}, 240, 60, 45);  // deflects the pieces that fall past it
    std::vector<GameObject*> pieces;
    for (int i = 0; i < 40; ++i)
        pieces.push_back(piece({100.0 + (i % 4) * 125 + (i / 4 % 2) * 30, 400.0 + (i / 4) * 125}));
    GameObject* on_wall = piece({790, 1250});
    pieces.push_back(on_wall);

    step_frames(600);

    engine::PhysicsWorld& world = *board->scene().physics_world();
    const double allowed = world.collision_slop() + 1250 * world.fixed_step() * world.fixed_step();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Vec2 p = pieces[i]->position();
        EXPECT_GE(p.x, kLeft + kRadius - allowed) << i;
        EXPECT_LE(p.x, kRight - kRadius + allowed) << i;
        EXPECT_GE(p.y, kBottom + kRadius - allowed) << i;
        EXPECT_LT(pieces[i]->physics_body()->velocity().length(), 5) << i << " still moving";
        for (std::size_t j = i + 1; j < pieces.size(); ++j)
            EXPECT_GE((p - pieces[j]->position()).length(), 2 * kRadius - allowed) << i << " and " << j;
    }
    EXPECT_NEAR(on_wall->position().y, 1100 + 30 + kRadius, allowed);
    EXPECT_NEAR(on_wall->position().x, 790, 1);
    EXPECT_EQ(on_wall->get("color"), Value("pink"));
}
