/*
 * Queues shapes on one node, visits it with a recording renderer and reads back the calls. Points
 * come out in world space, sizes take the node's scale and alpha its opacity; clearing leaves the
 * next visit nothing to draw.
 */
#include <gtest/gtest.h>

#include "engine/scene/DrawNode.h"
#include "support/RecordingRenderer.h"
#include "support/TestEnv.h"

using namespace engine;

class DrawNodeTest : public testenv::EngineTest {};

TEST_F(DrawNodeTest, ShapesDrawInOrderInWorldSpaceScaledAndFaded) {
    auto d = DrawNode::create();
    d->set_position(100, 200);
    d->set_scale(2);
    d->set_opacity(51);  // a fifth
    d->draw_segment({0, 0}, {10, 0}, 3, Rgba{255, 0, 0, 255});
    d->draw_polygon({{0, 0}, {10, 0}, {0, 10}}, Rgba{0, 255, 0, 200}, 1, Rgba{0, 0, 0, 255});
    d->draw_dot({5, 5}, 4, Rgba{0, 0, 255, 255});
    d->draw_circle({0, 0}, 50, 2, Rgba{9, 9, 9, 255});
    testenv::RecordingRenderer r;
    d->visit(r, Affine(), 255);
    // Four shapes give five calls, since the polygon sends its fill and then its border.
    ASSERT_EQ(r.calls.size(), 5u);

    EXPECT_EQ(r.calls[0].kind, "polyline");
    EXPECT_EQ(r.calls[0].points[1], Vec2(120, 200));
    EXPECT_DOUBLE_EQ(r.calls[0].size, 6);
    EXPECT_EQ(r.calls[0].color.a, 51);
    EXPECT_FALSE(r.calls[0].closed);

    EXPECT_EQ(r.calls[1].kind, "polygon");
    EXPECT_EQ(r.calls[1].points[2], Vec2(100, 220));
    // The shape's own alpha is multiplied by the node's: 200 * 51 / 255 = 40.
    EXPECT_EQ(r.calls[1].color.a, 40);
    EXPECT_EQ(r.calls[2].kind, "polyline");  // the polygon's border
    EXPECT_TRUE(r.calls[2].closed);

    EXPECT_EQ(r.calls[3].kind, "circle");
    EXPECT_EQ(r.calls[3].points[0], Vec2(110, 210));
    EXPECT_DOUBLE_EQ(r.calls[3].size, 8);

    EXPECT_EQ(r.calls[4].kind, "polyline");
    EXPECT_TRUE(r.calls[4].closed);
    // The outline's points lie 50 * 2 = 100 from the node's position.
    for (const Vec2& p : r.calls[4].points) EXPECT_NEAR((p - Vec2(100, 200)).length(), 100, 1e-9);

    d->clear();
    EXPECT_EQ(d->shape_count(), 0u);
    testenv::RecordingRenderer after;
    d->visit(after, Affine(), 255);
    EXPECT_TRUE(after.calls.empty());
}
