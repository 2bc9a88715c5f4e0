/*
 * Checks when actions finish and what values they pass through, using a table of actions that each
 * carry a setup, a probe and the expected numbers. The table test clones an action, runs it on a
 * fresh node and reads the node halfway, one frame before the end and at the end. The remaining
 * tests cover what a single action on its own cannot show: clones started midway, moves that
 * overlap, nodes not yet in the scene, and agreement with the scheduler.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "ActionFixture.h"

using namespace engine;

namespace {

using Probe = std::function<std::vector<double>(const Node&)>;

std::vector<double> position(const Node& n) { return {n.position().x, n.position().y}; }
std::vector<double> scale(const Node& n) { return {n.scale_x(), n.scale_y()}; }
std::vector<double> rotation(const Node& n) { return {n.rotation()}; }
std::vector<double> opacity(const Node& n) { return {double(n.opacity())}; }
std::vector<double> color(const Node& n) { return {double(n.color().r), double(n.color().g), double(n.color().b)}; }
// Turned into a number so that visibility fits the same comparison as the other probes.
std::vector<double> visible(const Node& n) { return {n.visible() ? 1.0 : 0.0}; }

struct Case {
    const char* name;
    std::function<void(Node&)> setup;
    Ptr<FiniteTimeAction> action;  // each run takes a clone
    Probe probe;
    std::vector<double> half;  // at half the duration; empty for instants
    std::vector<double> end;
};

// Folds a rotation into 0 to 360, so a turn through zero reads the same however the node stores
// it: 370 and 10 both give 10, and -45 gives 315. Adding 720 first keeps fmod from returning a
// negative result for angles down to -720.
std::vector<double> angle(const Node& n) { return {std::fmod(n.rotation() + 720, 360)}; }

// Two control points, then the end. From (0, 0) the halfway point is (P0 + 3·P1 + 3·P2 + P3) / 8,
// which is x = (300 + 100) / 8 = 50 and y = (300 + 300) / 8 = 75.
const BezierConfig kArc{{0, 100}, {100, 100}, {100, 0}};

std::vector<Case> cases() {
    auto at = [](double x, double y) { return [=](Node& n) { n.set_position(x, y); }; };
    auto none = [](Node&) {};
    // Where the setup does nothing, values start from the node's defaults: scale 1, opacity 255,
    // white. Tinting red from 255 to 0 passes 127.5 halfway, which is expected as 128. Rotations
    // that go past a whole turn or end on a negative angle are read raw, since folding would turn
    // 480 into 120 and hide a lost turn.
    return {
        {"MoveTo", at(10, 20), MoveTo::create(0.5, {110, -20}), position, {60, 0}, {110, -20}},
        {"MoveBy", at(10, 20), MoveBy::create(0.5, {100, -40}), position, {60, 0}, {110, -20}},
        {"ScaleTo", none, ScaleTo::create(0.5, 3, 0.5), scale, {2, 0.75}, {3, 0.5}},
        {"RotateToTheShortWayOverZero", [](Node& n) { n.set_rotation(350); }, RotateTo::create(0.5, 10), angle, {0},
         {10}},
        {"RotateToTheShortWayBack", none, RotateTo::create(0.5, 270), angle, {315}, {270}},
        {"RotateToEndsOnTheGivenAngle", [](Node& n) { n.set_rotation(-33); }, RotateTo::create(0.5, -35), rotation,
         {-34}, {-35}},
        {"RotateByPastAWholeTurn", [](Node& n) { n.set_rotation(30); }, RotateBy::create(0.5, 450), rotation, {255},
         {480}},
        {"FadeTo", none, FadeTo::create(0.5, 55), opacity, {155}, {55}},
        {"FadeInFromItsOpacity", [](Node& n) { n.set_opacity(55); }, FadeIn::create(0.5), opacity, {155}, {255}},
        {"FadeOut", [](Node& n) { n.set_opacity(200); }, FadeOut::create(0.5), opacity, {100}, {0}},
        {"TintTo", none, TintTo::create(0.5, 0, 100, 255), color, {128, 178, 255}, {0, 100, 255}},
        {"BezierTo", none, BezierTo::create(0.5, kArc), position, {50, 75}, {100, 0}},
        {"BezierBy", at(10, 10), BezierBy::create(0.5, kArc), position, {60, 85}, {110, 10}},
        {"DelayTime", at(5, 5), DelayTime::create(0.5), position, {5, 5}, {5, 5}},
        {"Hide", none, Hide::create(), visible, {}, {0}},
        {"Place", none, Place::create({7, -3}), position, {}, {7, -3}},
    };
}

void expect_values(const std::vector<double>& got, const std::vector<double>& want, const std::string& where) {
    // A size mismatch leaves this helper before the loop can index past the shorter list; the
    // calling test goes on.
    ASSERT_EQ(got.size(), want.size()) << where;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << where << " value " << i;
}

}  // namespace

class ActionTimingTest : public ActionTest {};

// Each action, at the game's two frame rates: unchanged duration, halfway value, exact end.
TEST_F(ActionTimingTest, EveryActionEndsOnTimeAtItsTarget) {
    for (double fps : {60.0, 40.0}) {
        for (const Case& c : cases()) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(int(fps)) + " fps");
            auto node = Node::create();
            scene_->add_child(node.get());
            c.setup(*node);
            Ptr<FiniteTimeAction> action = c.action->clone();
            EXPECT_DOUBLE_EQ(action->duration(), c.half.empty() ? 0 : 0.5);
            node->run_action(action.get());
            // Half a second is 30 frames at 60 fps and 20 at 40 fps. An instant has duration 0 but
            // still needs one frame to run, hence the minimum of 1.
            int frames = std::max(1, int(std::lround(action->duration() * fps)));
            if (!c.half.empty()) {
                step_frames(frames / 2, 1 / fps);
                expect_values(c.probe(*node), c.half, "halfway");
                // Stops one frame short of the end: 15 + 14 = 29 of 30 frames, or 10 + 9 = 19 of
                // 20.
                step_frames(frames - frames / 2 - 1, 1 / fps);
                EXPECT_TRUE(running(*node)) << "finished a frame early";
            }
            step_frames(1, 1 / fps);
            EXPECT_FALSE(running(*node)) << "still running after its duration";
            expect_values(c.probe(*node), c.end, "end");
            node->remove_from_parent();
        }
    }
}

TEST_F(ActionTimingTest, ClonesRunOnTheirOwnFromTheirOwnStart) {
    auto move = MoveBy::create(0.5, {100, 0});
    node_->set_position(0, 0);
    node_->run_action(move.get());
    step_frames(15);
    auto other = Node::create();
    other->set_position(0, 50);
    scene_->add_child(other.get());
    // Cloned while the original is halfway. The copy must take over neither the elapsed time nor
    // the start point, so it needs its own 30 frames and begins at (0, 50).
    Ptr<MoveBy> copy = move->clone();
    EXPECT_DOUBLE_EQ(copy->duration(), 0.5);
    other->run_action(copy.get());
    step_frames(30);
    EXPECT_EQ(node_->position(), Vec2(100, 0));
    EXPECT_EQ(other->position(), Vec2(100, 50));
}

TEST_F(ActionTimingTest, MovesRunningTogetherAddUp) {
    node_->set_position(0, 0);
    node_->run_action(MoveBy::create(0.5, {100, 0}).get());
    node_->run_action(MoveBy::create(0.25, {0, 40}).get());
    // This curve ends where it began, so it adds nothing in the end. Each move has to add its own
    // change to the position; one that wrote its start plus its progress would wipe out the
    // others.
    node_->run_action(BezierBy::create(0.5, {{0, 10}, {0, 10}, {0, 0}}).get());
    step_frames(30);
    EXPECT_NEAR(node_->position().x, 100, 1e-9);
    EXPECT_NEAR(node_->position().y, 40, 1e-9);
}

TEST_F(ActionTimingTest, ActionRunBeforeTheNodeEntersWaitsForIt) {
    auto node = Node::create();
    node->run_action(MoveTo::create(0.5, {100, 0}).get());
    step_frames(30);
    EXPECT_EQ(node->position(), Vec2(0, 0));
    scene_->add_child(node.get());
    // Thirty frames are needed in full after entering, so the time spent outside the scene must
    // not count.
    step_frames(30);
    EXPECT_EQ(node->position(), Vec2(100, 0));
}

// A delay followed by a call and a one-off timer of the same delay fire on the same frame.
TEST_F(ActionTimingTest, DelayedCallKeepsTimeWithTheScheduler) {
    for (double fps : {60.0, 40.0, 30.0}) {
        for (double delay : {0.1, 0.5, 0.816, 1.5, 3.0}) {
            SCOPED_TRACE(::testing::Message() << delay << " s at " << fps << " fps");
            auto node = Node::create();
            scene_->add_child(node.get());
            // -1 means not fired. The check that the timer's frame is at least 0 keeps two
            // callbacks that never ran from passing as equal.
            long by_action = -1, by_timer = -1;
            node->run_action(Sequence::create(DelayTime::create(delay), CallFunc::create([&] {
                                                  by_action = long(Director::instance().frames());
                                              }))
                                 .get());
            node->schedule_once([&](double) { by_timer = long(Director::instance().frames()); }, "t", delay);
            // The product is cut down to a whole number, so extra frames are needed: 0.816 s at 60
            // fps is 48.96, cut to 48, while the delay is up on frame 49.
            step_frames(int(delay * fps) + 2, 1 / fps);
            EXPECT_GE(by_timer, 0);
            EXPECT_EQ(by_action, by_timer);
            node->remove_from_parent();
        }
    }
}
