/*
 * Drives a PhysicsWorld through whole scenes and checks the outcome by position and velocity,
 * never by looking inside the solver. The helpers build an open container, drop seeded circles
 * into it and step the world in equal frames; the simulation tests compare the settled scene with
 * limits or with a second run. The query tests share one fixture with three motionless bodies and
 * never step the world, so their expected hits follow from plain geometry. Each test makes its own
 * world, so no simulation state passes from one test to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/base/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/TestEnv.h"

using namespace engine;

namespace {

constexpr double kGravity = 1250;

// An open-topped container: floor from -half_width to half_width at y = 0.
Ptr<PhysicsBody> container(double half_width, double height) {
    // The points run down the left wall, along the floor and up the right wall; false leaves the
    // last point unjoined to the first, which keeps the top open.
    return PhysicsBody::create_edge_chain(
        {{-half_width, height}, {-half_width, 0}, {half_width, 0}, {half_width, height}}, false, {0.1, 0.1, 0.3});
}

// Pieces of radius r dropped from seeded places above the container.
std::vector<Ptr<PhysicsBody>> drop_circles(PhysicsWorld& w, int count, double r, double half_width, uint64_t seed) {
    // A generator of its own per call makes the places depend on the seed alone, which the
    // repeatability tests need.
    Random rnd(seed);
    std::vector<Ptr<PhysicsBody>> out;
    for (int i = 0; i < count; ++i) {
        auto b = PhysicsBody::create_circle(1, {0.1, 0.4, 0.1});
        b->set_default_scale(r);
        // An infinite moment keeps contacts from turning the pieces.
        b->set_moment(INFINITY);
        // The centre stays at least r from both walls. Heights grow by 2.5 r, more than a
        // diameter, so no two pieces overlap at the start: with r = 30 they begin at 100, 175, 250
        // and so on.
        b->set_position({-half_width + r + rnd.next_double() * (2 * half_width - 2 * r), 100 + i * 2.5 * r});
        w.add_body(b.get());
        out.push_back(b);
    }
    return out;
}

// Steps the world in equal frames; a fraction of a frame at the end is cut off. The default of 40
// frames a second gives three sub-steps of 1/120 s per frame.
void run(PhysicsWorld& w, double seconds, double fps = 40) {
    for (int i = 0; i < static_cast<int>(seconds * fps); ++i) w.step(1 / fps);
}

}  // namespace

TEST(PhysicsWorldTest, BodiesFallAndComeToRestOnAStaticChain) {
    PhysicsWorld w;
    w.set_gravity({0, -kGravity});
    const PhysicsMaterial rough{1, 0, 0.6};
    auto floor = PhysicsBody::create_edge_chain({{-500, 0}, {0, -50}, {500, 0}}, false, rough);
    auto ball = PhysicsBody::create_circle(20, rough);
    // Without rotation the ball has to slide down the slope like the crate instead of rolling.
    ball->set_rotation_enabled(false);
    auto crate = PhysicsBody::create_box({40, 40}, rough);
    ball->set_position({-200, 400});
    crate->set_position({200, 400});
    for (auto* b : {floor.get(), ball.get(), crate.get()}) w.add_body(b);

    // A quarter second of free fall is about 39 units (1250 * 0.0625 / 2), so both bodies are
    // still well above the chain here.
    w.step(0.25);
    EXPECT_LT(ball->position().y, 400);
    EXPECT_LT(ball->velocity().y, 0);

    run(w, 10);
    // Both slid down the slopes towards the dip and rest on the chain, not through it.
    for (auto* b : {ball.get(), crate.get()}) {
        // The chain's lowest point is at -50, so a centre below that can only have passed through
        // it.
        EXPECT_GT(b->position().y, -50) << "fell through";
        EXPECT_LT(b->position().y, 30);
        EXPECT_LT(b->velocity().length(), 1.0);
    }
    // The chain carried both bodies and must not have been pushed by them.
    EXPECT_EQ(floor->position(), Vec2(0, 0));
}

TEST(PhysicsWorldTest, SettledCirclesOverlapNoMoreThanTheSlop) {
    PhysicsWorld w;
    w.set_gravity({0, -kGravity});
    const double r = 30, half = 300;
    auto box = container(half, 3000);
    w.add_body(box.get());
    auto balls = drop_circles(w, 60, r, half, 7);
    run(w, 10);

    // At rest a contact sinks by the slop plus what gravity adds within one sub-step.
    const double allowed = w.collision_slop() + kGravity * w.fixed_step() * w.fixed_step();
    for (std::size_t i = 0; i < balls.size(); ++i) {
        Vec2 p = balls[i]->position();
        // The floor lies at y = 0, so a ball resting exactly on it has its centre at r and the
        // difference is the depth it has sunk.
        EXPECT_LE(r - p.y, allowed) << "ball " << i << " in the floor";
        EXPECT_LE(std::fabs(p.x) - (half - r), allowed) << "ball " << i << " in a wall";
        // Starting at i + 1 visits each pair once. Pairs that are apart give a negative depth and
        // pass.
        for (std::size_t j = i + 1; j < balls.size(); ++j)
            EXPECT_LE(2 * r - (p - balls[j]->position()).length(), allowed) << "balls " << i << " and " << j;
    }
}

TEST(PhysicsWorldTest, SameInputsGiveTheSameResultBitForBit) {
    // Builds the whole scene anew on each call, so two results can differ only through the frame
    // lengths.
    auto simulate = [](std::vector<double> frames) {
        PhysicsWorld w;
        w.set_gravity({0, -kGravity});
        w.set_iterations(2);
        auto box = container(400, 3000);
        w.add_body(box.get());
        auto balls = drop_circles(w, 40, 50, 400, 42);
        // A box that can turn joins the circles, so rotation is part of the comparison too.
        auto crate = PhysicsBody::create_box({80, 80});
        crate->set_position({0, 2000});
        w.add_body(crate.get());
        for (double dt : frames) w.step(dt);
        std::vector<double> out;
        for (auto& b : w.bodies()) out.insert(out.end(), {b->position().x, b->position().y, b->rotation()});
        return out;
    };
    // Both frame lists cover 10 s: 400 frames of three sub-steps here, 800 frames of one and a
    // half below. The second list matches only if the unused half sub-step is carried into the
    // next frame.
    std::vector<double> steady(400, 1.0 / 40);
    auto first = simulate(steady);
    EXPECT_EQ(first, simulate(steady));
    // Fixed sub-steps: the same time cut into other frames runs the very same steps.
    std::vector<double> halves(800, 1.0 / 80);
    EXPECT_EQ(first, simulate(halves));
}

// The library's bodies and shapes come from blocks that freed bodies hand back: a world built in
// blocks that many bodies used and gave back in a scrambled order runs the same steps.
TEST(PhysicsWorldTest, WhereTheBodiesLieInMemoryChangesNothing) {
    auto simulate = [] {
        PhysicsWorld w;
        w.set_gravity({0, -kGravity});
        auto box = container(300, 3000);
        w.add_body(box.get());
        auto balls = drop_circles(w, 30, 40, 300, 7);
        run(w, 4);
        std::vector<double> out;
        for (auto& b : w.bodies()) out.insert(out.end(), {b->position().x, b->position().y, b->rotation()});
        return out;
    };
    // The reference run comes before the churn, while the freed blocks are not yet shuffled.
    const auto first = simulate();
    {
        std::vector<Ptr<PhysicsBody>> churn;
        for (int i = 0; i < 400; ++i)
            churn.push_back(i % 3 ? PhysicsBody::create_circle(5) : PhysicsBody::create_box({5, 5}));
        // The index is drawn from the current size, so bodies are freed in a random but repeatable
        // order and not simply last to first.
        Random rnd(3);
        while (!churn.empty()) churn.erase(churn.begin() + static_cast<long>(rnd.next_double() * churn.size()));
    }
    EXPECT_EQ(first, simulate());
}

TEST(PhysicsWorldTest, TimeScaleSlowsAndHoldsTheWorld) {
    // Returns the distance fallen from y = 0 as a positive number.
    auto fallen_after = [](double scale, double seconds) {
        PhysicsWorld w;
        w.set_gravity({0, -100});
        w.set_time_scale(scale);
        auto b = PhysicsBody::create_circle(5);
        w.add_body(b.get());
        run(w, seconds, 60);
        return -b->position().y;
    };
    // A world held at scale 0 must not move at all, so the check is exact; a result of -0.0 still
    // equals 0.
    EXPECT_EQ(fallen_after(0, 1), 0);
    EXPECT_NEAR(fallen_after(1, 1), 50, 1);  // g t^2 / 2
    // Two seconds at half speed hold the same 120 sub-steps as one second at full speed, so the
    // distances must agree to rounding.
    EXPECT_DOUBLE_EQ(fallen_after(0.5, 2), fallen_after(1, 1));
}

TEST(PhysicsWorldTest, LongFrameRunsAtMostTheSubstepCap) {
    PhysicsWorld w;
    w.set_max_substeps(4);
    auto b = PhysicsBody::create_circle(5);
    // At 120 units a second the body moves exactly one unit per sub-step, so x counts the
    // sub-steps run.
    b->set_velocity({120, 0});
    w.add_body(b.get());
    w.step(1.0);  // a hitch: only 4 sub-steps of 1/120 s run, the rest is dropped
    EXPECT_NEAR(b->position().x, 4, 1e-9);
    // Had the rest of the long frame been kept, this step would again run up to the cap and x
    // would reach 8 instead of 5.
    w.step(1.0 / 120);
    EXPECT_NEAR(b->position().x, 5, 1e-9);
}

TEST(PhysicsWorldTest, SettingsOutsideTheirRangeAreRefused) {
    PhysicsWorld w;
    EXPECT_THROW(w.set_gravity({NAN, 0}), std::invalid_argument);
    // This value is finite, so refusing NaN and infinity alone would not be enough.
    EXPECT_THROW(w.set_gravity({0, -1e308}), std::invalid_argument);
    EXPECT_THROW(w.set_iterations(0), std::invalid_argument);
    EXPECT_THROW(w.set_iterations(2147483647), std::invalid_argument);
    EXPECT_THROW(w.set_collision_slop(-1), std::invalid_argument);
    EXPECT_THROW(w.set_idle_speed_threshold(INFINITY), std::invalid_argument);
    EXPECT_THROW(w.set_sleep_time_threshold(NAN), std::invalid_argument);
    EXPECT_THROW(w.set_time_scale(-0.5), std::invalid_argument);
    EXPECT_THROW(w.set_fixed_step(0), std::invalid_argument);
    EXPECT_THROW(w.set_max_substeps(0), std::invalid_argument);
    EXPECT_THROW(w.set_max_substeps(1001), std::invalid_argument);
    // Valid values must still be taken after the refusals. Infinity is accepted as sleep time
    // although it is refused as idle speed.
    w.set_iterations(2);
    w.set_collision_slop(0.5);
    w.set_idle_speed_threshold(3);
    w.set_sleep_time_threshold(INFINITY);
    EXPECT_EQ(w.iterations(), 2);
    EXPECT_EQ(w.collision_slop(), 0.5);
    EXPECT_EQ(w.idle_speed_threshold(), 3);
}

TEST(PhysicsWorldTest, IdleBodiesSleepAndWakeWhenMoved) {
    PhysicsWorld w;
    w.set_gravity({0, -kGravity});
    w.set_sleep_time_threshold(0.5);
    auto box = container(200, 1000);
    w.add_body(box.get());
    auto balls = drop_circles(w, 5, 30, 200, 3);
    run(w, 5);
    for (auto& b : balls) EXPECT_TRUE(b->is_sleeping());
    // The floor moves away: what rested on it must fall (about 150 in half a second).
    box->set_position({0, -500});
    run(w, 0.5);
    // A height of -100 is below the old floor, yet far above the new one at -500, so the balls are
    // still falling.
    for (auto& b : balls) EXPECT_LT(b->position().y, -100);
}

// ---- queries ----

class PhysicsQueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ball->set_position({0, 0});
        brick->set_position({200, 0});
        for (auto* b : {ball.get(), brick.get(), rim.get()}) {
            b->set_dynamic(false);
            w.add_body(b);
        }
    }
    // Declared first and so destroyed last: the world outlives the handles below.
    PhysicsWorld w;
    Ptr<PhysicsBody> ball = PhysicsBody::create_circle(50);
    Ptr<PhysicsBody> brick = PhysicsBody::create_box({100, 40});
    Ptr<PhysicsBody> rim = PhysicsBody::create_edge_chain({{-300, -200}, {300, -200}, {300, -400}}, false);
};

TEST_F(PhysicsQueryTest, PointQueriesFindShapesContainingOrNearThePoint) {
    struct Case {
        Vec2 p;
        double distance;
        std::vector<PhysicsBody*> found;
    };
    // The point (55, 0) is 5 outside the ball, so it is missed at distance 0 and found within 10.
    // From (100, 0) ball and brick are both 50 away, while the rim is 200 away.
    std::vector<Case> cases = {
        {{10, 0}, 0, {ball.get()}},
        {{200, 15}, 0, {brick.get()}},
        {{200, 30}, 0, {}},
        {{55, 0}, 0, {}},
        {{55, 0}, 10, {ball.get()}},
        {{100, 0}, 60, {ball.get(), brick.get()}},
    };
    for (auto& c : cases) {
        std::vector<PhysicsBody*> got;
        for (auto& h : w.query_point(c.p, c.distance)) got.push_back(h.body.get());
        // Sorting both sides by address leaves the order of the hits open.
        std::sort(got.begin(), got.end());
        std::sort(c.found.begin(), c.found.end());
        EXPECT_EQ(got, c.found) << "at (" << c.p.x << ", " << c.p.y << ") within " << c.distance;
    }
    auto near = w.query_point_nearest({55, 0}, 10);
    ASSERT_TRUE(near);
    EXPECT_EQ(near->body, ball);
    EXPECT_NEAR(near->distance, 5, 1e-9);
    EXPECT_NEAR(near->point.x, 50, 1e-9);
    EXPECT_FALSE(w.query_point_nearest({55, 0}, 4));
}

TEST_F(PhysicsQueryTest, ShapeQueriesPlaceTurnAndScaleAUnitShape) {
    const auto circle = PhysicsShape::circle(1);
    const auto square = PhysicsShape::box({1, 1});
    struct Case {
        const char* what;
        // A reference, so the shapes above must outlive the list of cases.
        const PhysicsShape& shape;
        Vec2 p;
        double rotation, sx, sy;
        std::vector<PhysicsBody*> found;
    };
    // The gap is 100 wide: a disc of radius 30 fits in, one of 60 does not. The band is 10 by 300,
    // so upright it covers x from 95 to 105 and turned by 90 degrees -50 to 250. The rim's corner
    // expects the body twice, once for each of its two segments.
    std::vector<Case> cases = {
        {"small disc in the gap", circle, {100, 0}, 0, 30, 30, {}},
        {"disc reaching both", circle, {100, 0}, 0, 60, 60, {ball.get(), brick.get()}},
        {"upright band in the gap", square, {100, 0}, 0, 10, 300, {}},
        {"band turned flat", square, {100, 0}, 90, 10, 300, {ball.get(), brick.get()}},
        {"flat band above", square, {100, 100}, 90, 10, 300, {}},
        {"band at 45 degrees", square, {100, 0}, 45, 10, 300, {}},
        {"square on the brick", square, {250, 10}, 0, 20, 20, {brick.get()}},
        {"disc over the rim", circle, {0, -220}, 0, 30, 30, {rim.get()}},
        {"square over the rim's corner", square, {300, -200}, 0, 20, 20, {rim.get(), rim.get()}},
    };
    for (auto& c : cases) {
        std::vector<PhysicsBody*> got;
        for (auto& h : w.query_shape(c.shape, c.p, c.rotation, c.sx, c.sy)) got.push_back(h.body.get());
        std::sort(got.begin(), got.end());
        std::sort(c.found.begin(), c.found.end());
        EXPECT_EQ(got, c.found) << c.what;
    }
    EXPECT_THROW(w.query_shape(PhysicsShape::chain({{0, 0}, {1, 0}}, false), {0, 0}), std::invalid_argument);
}

TEST_F(PhysicsQueryTest, RayCastsReportHitsNearestFirst) {
    // The ray is 600 long and meets the brick's right side after 150. The normal points back
    // towards the start of the ray.
    auto hits = w.ray_cast({400, 0}, {-200, 0});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].body, brick);
    EXPECT_NEAR(hits[0].point.x, 250, 1e-9);
    EXPECT_NEAR(hits[0].normal.x, 1, 1e-9);
    EXPECT_NEAR(hits[0].fraction, 150.0 / 600, 1e-9);
    EXPECT_EQ(hits[1].body, ball);
    EXPECT_NEAR(hits[1].point.x, 50, 1e-9);

    // Cast the other way, the ball comes first and is entered at its left side.
    auto first = w.ray_cast_first({-200, 0}, {400, 0});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->body, ball);
    EXPECT_NEAR(first->point.x, -50, 1e-9);
    EXPECT_TRUE(w.ray_cast({-200, 100}, {400, 100}).empty());
    auto down = w.ray_cast_first({0, 200}, {0, -400});
    ASSERT_TRUE(down);
    EXPECT_EQ(down->body, ball);
    // The same ray without stopping at the ball goes on to the rim below.
    auto through = w.ray_cast({0, 200}, {0, -400});
    ASSERT_EQ(through.size(), 2u);
    EXPECT_EQ(through[1].body, rim);
    EXPECT_NEAR(through[1].point.y, -200, 1e-9);
    EXPECT_FALSE(w.ray_cast_first({-200, 100}, {400, 100}));
}

TEST_F(PhysicsQueryTest, QueriesSeeMovesAndResizesBeforeTheNextStep) {
    ball->set_position({0, 500});
    brick->set_default_scale(3, 1);  // 300 wide: reaches from 50 to 350
    EXPECT_TRUE(w.query_point({0, 0}).empty());
    // The ball is found at its new place although no step has run since it was moved.
    ASSERT_EQ(w.query_point({0, 500}).size(), 1u);
    ASSERT_EQ(w.query_point({340, 0}).size(), 1u);
    EXPECT_EQ(w.query_point({340, 0})[0].body, brick);
}

TEST_F(PhysicsQueryTest, EveryShapeOfABodyIsReportedWithItsIndex) {
    auto pair = PhysicsBody::create();
    pair->add_shape(PhysicsShape::circle(10, {}, {-15, 600}));
    pair->add_shape(PhysicsShape::circle(10, {}, {15, 600}));
    w.add_body(pair.get());
    // The box covers x from -30 to 30 and so holds both circles, which span -25 to -5 and 5 to 25.
    auto hits = w.query_shape(PhysicsShape::box({60, 20}), {0, 600});
    ASSERT_EQ(hits.size(), 2u);
    std::vector<std::size_t> shapes = {hits[0].shape, hits[1].shape};
    std::sort(shapes.begin(), shapes.end());
    EXPECT_EQ(shapes, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(hits[0].body, pair);
    EXPECT_EQ(hits[1].body, pair);
}

TEST_F(PhysicsQueryTest, RemovedBodiesAreNoLongerFound) {
    // The fixture's own handle keeps the ball alive after removal, so it can be inspected and
    // added again.
    w.remove_body(ball.get());
    w.remove_body(ball.get());  // not in the world any more: nothing happens
    EXPECT_EQ(ball->world(), nullptr);
    EXPECT_TRUE(w.query_point({0, 0}).empty());
    EXPECT_EQ(w.bodies().size(), 2u);
    w.add_body(ball.get());
    w.add_body(ball.get());  // already in: stays in once
    EXPECT_EQ(w.bodies().size(), 3u);
    EXPECT_EQ(w.query_point({0, 0}).size(), 1u);
}

// The packaged library is a debug build that announces itself on stdout when the first space
// of a process is made. The check runs in a fresh process, where no space exists yet.
TEST(PhysicsWorldDeathTest, FirstWorldOfAProcessPrintsNothing) {
    // This style runs the test program again for the check instead of only forking, so worlds made
    // by earlier tests do not exist in the child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The inner braces destroy the world before the captured text is read, so output from its
    // destruction counts as well. The exit code carries the result back to the parent.
    EXPECT_EXIT(
        {
            ::testing::internal::CaptureStdout();
            { PhysicsWorld w; }
            std::exit(::testing::internal::GetCapturedStdout().empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
