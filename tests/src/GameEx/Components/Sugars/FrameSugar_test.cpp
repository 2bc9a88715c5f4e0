/*
 * Checks that a frame builds the same static chain of edges whether its edges or its rotation is
 * set first. Each order gets its own frame on the same board, and point queries on the physics
 * world show where the shape really lies.
 */
#include "GameEx/Components/Sugars/FrameSugar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameEx/Components/Colliders/Collider.h"
#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/BoardTest.h"

using engine::Value;
using engine::Vec2;

namespace {

class FrameSugarTest : public testenv::BoardTest {
protected:
    // Names of the objects whose shapes lie at the point.
    std::vector<std::string> at(const Vec2& p) {
        std::vector<std::string> names;
        for (const auto& hit : board->scene().physics_world()->query_point(p, 1))
            names.push_back(hit.body->node()->name());
        return names;
    }
};

}  // namespace

TEST_F(FrameSugarTest, EdgesBeforeOrAfterRotationGiveTheSameTurnedChainInTheFramesMaterial) {
    Value edges = Value::table();
    edges.push(PhysicsValues::from_point({0, 0}));
    edges.push(PhysicsValues::from_point({400, 0}));
    for (bool edges_first : {true, false}) {
        GameObject* frame = get("FrameSugar");
        // The name is what the point query returns, so it tells the two frames apart.
        frame->set_name(edges_first ? "edges first" : "rotation first");
        if (edges_first) frame->set("edges", edges);
        frame->set("rotation", 90);
        if (!edges_first) frame->set("edges", edges);
        // With the origins 400 apart, neither frame's segment reaches a point probed for the
        // other.
        const Vec2 origin = edges_first ? Vec2(300, 900) : Vec2(700, 900);
        board->add(frame, origin);

        EXPECT_TRUE(frame->get_category().has("frame"));
        engine::PhysicsBody* body = static_cast<Collider*>(frame->get_component("collider"))->body();
        EXPECT_EQ(body->shapes().front().material(), (engine::PhysicsMaterial{0.1, 0, 0}));
        EXPECT_FALSE(body->is_dynamic());
        // Turned clockwise by 90 degrees, the segment hangs down from the frame's place.
        EXPECT_EQ(at(origin + Vec2(0, -200)), (std::vector<std::string>{frame->name()}));
        // An unturned segment would pass through this point.
        EXPECT_TRUE(at(origin + Vec2(200, 0)).empty());
        // The turn has gone into the edge points, so the node must stay at 0.
        EXPECT_EQ(frame->rotation(), 0);
    }
}
