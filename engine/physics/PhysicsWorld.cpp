/*
 * Runs a Chipmunk space in fixed sub-steps and answers point, shape and ray queries about it.
 * step() collects scaled frame time, spends it in whole sub-steps and then lets each body with a
 * node write its place back to that node. A body in the list is held by reference and has its
 * world_ set to this world, and add_body and remove_body change list, pointer and space together.
 * Queries turn a library shape into its PhysicsBody and shape index through the user data that
 * PhysicsBody stores.
 */
#include "engine/physics/PhysicsWorld.h"

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_unsafe.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

namespace {

cpVect cv(const Vec2& v) { return cpv(v.x, v.y); }
Vec2 ev(cpVect v) { return {v.x, v.y}; }

void require(bool ok, const std::string& what) {
    if (!ok) throw std::invalid_argument("PhysicsWorld: " + what);
}

// The packaged library is a debug build that prints a banner on stdout when the first space is
// made; that one creation writes to /dev/null so that it never mixes with the program's output.
cpSpace* new_space() {
    static bool banner_done = false;
    if (banner_done) return cpSpaceNew();
    banner_done = true;
    // Output already buffered must reach the real stdout before the descriptor is switched.
    std::fflush(stdout);
    int saved = dup(STDOUT_FILENO);
    int null_fd = open("/dev/null", O_WRONLY);
    // If the redirection cannot be set up, the space is made anyway and the banner shows; only the
    // descriptors that were opened are closed.
    if (saved < 0 || null_fd < 0 || dup2(null_fd, STDOUT_FILENO) < 0) {
        if (saved >= 0) close(saved);
        if (null_fd >= 0) close(null_fd);
        return cpSpaceNew();
    }
    cpSpace* space = cpSpaceNew();
    // Pushes a buffered banner into /dev/null; left in the buffer, it would come out once stdout
    // is restored.
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    close(null_fd);
    return space;
}

PhysicsBody* body_of(const cpShape* shape) {
    return static_cast<PhysicsBody*>(cpBodyGetUserData(cpShapeGetBody(shape)));
}

// Reads back the number that PhysicsBody::build_shape stored in place of a pointer.
std::size_t index_of(const cpShape* shape) {
    return static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(cpShapeGetUserData(shape)));
}

}  // namespace

// The two query shapes have no body and are not in the space, so they do not turn up in results.
// Their sizes here are dummies that query_shape overwrites on each use, which means two shape
// queries on one world must not overlap.
PhysicsWorld::PhysicsWorld()
    : space_(new_space()), query_circle_(cpCircleShapeNew(nullptr, 1, cpvzero)),
      query_box_(cpBoxShapeNew(nullptr, 1, 1, 0)) {}

// Bodies may outlive the world through other references, so each is taken out first, which clears
// its world_ and frees it from the space before that is destroyed.
PhysicsWorld::~PhysicsWorld() {
    while (!bodies_.empty()) remove_body(bodies_.back().get());
    cpShapeFree(query_circle_);
    cpShapeFree(query_box_);
    cpSpaceFree(space_);
}

// ---- settings ----

void PhysicsWorld::set_gravity(const Vec2& g) {
    // Finite is not enough: a huge pull makes speeds overflow within a few steps.
    require(std::fabs(g.x) <= kMaxGravity && std::fabs(g.y) <= kMaxGravity,
            "gravity must be within " + std::to_string(static_cast<int>(kMaxGravity)) + " units a second squared each way");
    // NaN fails the comparisons above as well, so no separate check for finite values is needed.
    cpSpaceSetGravity(space_, cv(g));
}

Vec2 PhysicsWorld::gravity() const { return ev(cpSpaceGetGravity(space_)); }

void PhysicsWorld::set_iterations(int n) {
    require(n >= 1 && n <= kMaxLoopCount, "iterations must be from 1 to " + std::to_string(kMaxLoopCount));
    cpSpaceSetIterations(space_, n);
}

int PhysicsWorld::iterations() const { return cpSpaceGetIterations(space_); }

void PhysicsWorld::set_collision_slop(double slop) {
    require(std::isfinite(slop) && slop >= 0, "collision slop must be a number of 0 or more");
    cpSpaceSetCollisionSlop(space_, slop);
}

double PhysicsWorld::collision_slop() const { return cpSpaceGetCollisionSlop(space_); }

void PhysicsWorld::set_idle_speed_threshold(double speed) {
    // With 0 the library estimates a threshold from gravity.
    require(std::isfinite(speed) && speed >= 0, "idle speed threshold must be a number of 0 or more");
    cpSpaceSetIdleSpeedThreshold(space_, speed);
}

double PhysicsWorld::idle_speed_threshold() const { return cpSpaceGetIdleSpeedThreshold(space_); }

void PhysicsWorld::set_sleep_time_threshold(double seconds) {
    // Infinity is accepted on purpose of the range check: it is the library's value for bodies
    // that do not fall asleep. NaN fails the comparison.
    require(seconds >= 0, "sleep time threshold must be 0 or more");
    cpSpaceSetSleepTimeThreshold(space_, seconds);
}

double PhysicsWorld::sleep_time_threshold() const { return cpSpaceGetSleepTimeThreshold(space_); }

void PhysicsWorld::set_time_scale(double scale) {
    require(std::isfinite(scale) && scale >= 0, "time scale must be a number of 0 or more");
    // Scales the time fed to step(), not the length of a sub-step, so slow motion runs fewer
    // sub-steps of the same accuracy. At 0 the simulation stands still.
    time_scale_ = scale;
}

void PhysicsWorld::set_fixed_step(double seconds) {
    require(std::isfinite(seconds) && seconds > 0, "fixed step must be a positive number");
    fixed_step_ = seconds;
}

void PhysicsWorld::set_max_substeps(int n) {
    require(n >= 1 && n <= kMaxLoopCount, "max substeps must be from 1 to " + std::to_string(kMaxLoopCount));
    max_substeps_ = n;
}

// ---- bodies ----

void PhysicsWorld::add_body(PhysicsBody* body) {
    if (!body || body->world_ == this) return;
    // A body belongs to one world at a time, and the library does not accept one that is already
    // in a space.
    if (body->world_) body->world_->remove_body(body);
    // Placed before it joins, so its shapes are indexed where the node is; if the placement is
    // refused, list and space are still unchanged.
    body->follow_node();
    bodies_.emplace_back(body);
    body->world_ = this;
    body->join_space(space_);
}

void PhysicsWorld::remove_body(PhysicsBody* body) {
    if (!body || body->world_ != this) return;
    // Comes before world_ is cleared and the reference released, as the body must still exist to
    // take its parts out of the space.
    body->leave_space();
    body->world_ = nullptr;
    auto it = std::find(bodies_.begin(), bodies_.end(), body);
    Ptr<PhysicsBody> keep = *it;  // released after the list no longer names it
    bodies_.erase(it);
}

void PhysicsWorld::step(double dt) {
    // The negated test also catches NaN, which would otherwise stay in pending_time_ for good.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    pending_time_ += dt * time_scale_;
    // A little slack so that a frame of exactly n sub-steps is not split by rounding.
    const double slack = fixed_step_ * 1e-6;
    int steps = 0;
    // The remainder carries over: with a fixed step of 0.01, a frame of 0.025 runs 2 sub-steps and
    // leaves 0.005, and the next such frame runs 3. The slack can leave the remainder a hair below
    // zero.
    while (pending_time_ + slack >= fixed_step_ && steps < max_substeps_) {
        cpSpaceStep(space_, fixed_step_);
        pending_time_ -= fixed_step_;
        ++steps;
    }
    // True only when the limit stopped the loop. The backlog is dropped, so after a long frame the
    // simulation falls behind instead of needing ever more sub-steps: with a limit of 4 and a step
    // of 0.01, a frame of 0.1 runs 4 and loses 0.06.
    if (pending_time_ + slack >= fixed_step_) pending_time_ = 0;
    // No sub-step ran, so the bodies have not moved and the nodes need no sync.
    if (steps == 0) return;
    // Pieces share a parent: its transform to the root is made once for a run of them.
    const Node* parent = nullptr;
    // Null is a valid parent, so it cannot also mark that no transform has been made yet.
    bool known = false;
    Affine to_scene;
    for (auto& b : bodies_) {
        const Node* node = b->node();
        if (!node) continue;
        if (!known || node->parent() != parent) {
            parent = node->parent();
            to_scene = PhysicsBody::to_root(parent);
            known = true;
        }
        b->move_node(to_scene);
    }
}

// ---- queries ----

std::vector<PhysicsWorld::PointHit> PhysicsWorld::query_point(const Vec2& p, double max_distance) const {
    std::vector<PointHit> hits;
    // The library takes a plain function pointer, so the lambda captures nothing and reaches the
    // list through data. A chain can appear several times with the same index, once per segment.
    auto collect = [](cpShape* shape, cpVect point, cpFloat distance, cpVect, void* data) {
        static_cast<std::vector<PointHit>*>(data)->push_back({body_of(shape), index_of(shape), ev(point), distance});
    };
    // Distances are negative inside a shape, so a max_distance of 0 finds only shapes that contain
    // the point.
    cpSpacePointQuery(space_, cv(p), max_distance, CP_SHAPE_FILTER_ALL, collect, &hits);
    return hits;
}

std::optional<PhysicsWorld::PointHit> PhysicsWorld::query_point_nearest(const Vec2& p, double max_distance) const {
    cpPointQueryInfo info;
    const cpShape* shape = cpSpacePointQueryNearest(space_, cv(p), max_distance, CP_SHAPE_FILTER_ALL, &info);
    // Without a hit, info names no shape and is not read.
    if (!shape) return std::nullopt;
    return PointHit{body_of(shape), index_of(shape), ev(info.point), info.distance};
}

std::vector<PhysicsWorld::ShapeHit> PhysicsWorld::query_shape(const PhysicsShape& shape, const Vec2& p,
                                                              double rotation, double scale_x,
                                                              double scale_y) const {
    require(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(rotation) && std::isfinite(scale_x) &&
                std::isfinite(scale_y),
            "shape query with a value that is not finite");
    cpShape* q = nullptr;
    switch (shape.kind()) {
        case PhysicsShape::Kind::circle:
            q = query_circle_;
            cpCircleShapeSetRadius(q, shape.scaled_radius(scale_x, scale_y));
            cpCircleShapeSetOffset(q, cv(shape.scaled_offset(scale_x, scale_y)));
            break;
        case PhysicsShape::Kind::box: {
            q = query_box_;
            auto c = shape.scaled_corners(scale_x, scale_y);
            cpVect v[4] = {cv(c[0]), cv(c[1]), cv(c[2]), cv(c[3])};
            cpPolyShapeSetVerts(q, 4, v, cpTransformIdentity);
            break;
        }
        case PhysicsShape::Kind::chain: throw std::invalid_argument("PhysicsWorld: a query shape is a circle or a box");
    }
    // With no body to take a transform from, the query shape is placed by hand, and this also
    // updates the bounds the space searches with. The minus turns clockwise degrees into the
    // library's counter-clockwise angle.
    cpShapeUpdate(q, cpTransformRigid(cv(p), -rotation * M_PI / 180));
    std::vector<ShapeHit> hits;
    auto collect = [](cpShape* shape, cpContactPointSet*, void* data) {
        static_cast<std::vector<ShapeHit>*>(data)->push_back({body_of(shape), index_of(shape)});
    };
    cpSpaceShapeQuery(space_, q, collect, &hits);
    return hits;
}

std::vector<PhysicsWorld::RayHit> PhysicsWorld::ray_cast(const Vec2& a, const Vec2& b) const {
    std::vector<RayHit> hits;
    auto collect = [](cpShape* shape, cpVect point, cpVect normal, cpFloat alpha, void* data) {
        static_cast<std::vector<RayHit>*>(data)->push_back(
            {body_of(shape), index_of(shape), ev(point), ev(normal), alpha});
    };
    cpSpaceSegmentQuery(space_, cv(a), cv(b), 0, CP_SHAPE_FILTER_ALL, collect, &hits);
    // The space reports hits in no useful order. The fraction runs from 0 at a to 1 at b: on a ray
    // from (0, 0) to (10, 0), a hit at x = 4 has 0.4 and comes before one at 0.7.
    std::stable_sort(hits.begin(), hits.end(), [](const RayHit& x, const RayHit& y) { return x.fraction < y.fraction; });
    return hits;
}

std::optional<PhysicsWorld::RayHit> PhysicsWorld::ray_cast_first(const Vec2& a, const Vec2& b) const {
    cpSegmentQueryInfo info;
    // Finds just the hit nearest to a, without collecting and sorting the others.
    const cpShape* shape = cpSpaceSegmentQueryFirst(space_, cv(a), cv(b), 0, CP_SHAPE_FILTER_ALL, &info);
    if (!shape) return std::nullopt;
    return RayHit{body_of(shape), index_of(shape), ev(info.point), ev(info.normal), info.alpha};
}

}  // namespace engine
