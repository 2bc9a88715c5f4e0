#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/base/Geometry.h"

struct cpSpace;
struct cpShape;

namespace engine {

// The simulation of a scene (Scene::init_with_physics). It advances in fixed sub-steps, so the
// same bodies and the same frame times give the same result on every run. Coordinates are the
// scene's; queries report each matching shape of a body in the world, so a body with several
// shapes may be reported more than once.
class PhysicsWorld {
public:
    struct ShapeHit {
        Ptr<PhysicsBody> body;
        std::size_t shape = 0;
    };
    struct PointHit {
        Ptr<PhysicsBody> body;
        std::size_t shape = 0;
        Vec2 point;       // nearest point on the shape's surface
        double distance;  // negative inside the shape
    };
    struct RayHit {
        Ptr<PhysicsBody> body;
        std::size_t shape = 0;
        Vec2 point;
        Vec2 normal;
        double fraction;  // 0 at the start of the segment, 1 at its end
    };

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // ---- settings ----
    static constexpr double kMaxGravity = 1e6;
    void set_gravity(const Vec2& g);
    Vec2 gravity() const;
    // Bound of the counts below: each one is a loop of every frame.
    static constexpr int kMaxLoopCount = 1000;
    // Solver iterations per sub-step, 1 to kMaxLoopCount.
    void set_iterations(int n);
    int iterations() const;
    // Overlap allowed between shapes before they are pushed apart.
    void set_collision_slop(double slop);
    double collision_slop() const;
    // Speed under which a body counts as idle; 0 lets the world derive it from gravity.
    void set_idle_speed_threshold(double speed);
    double idle_speed_threshold() const;
    // Seconds a group of bodies must stay idle before it sleeps; infinity (the default) never.
    void set_sleep_time_threshold(double seconds);
    double sleep_time_threshold() const;
    // Multiplies the time of every step; 0 holds the world still.
    void set_time_scale(double scale);
    double time_scale() const { return time_scale_; }
    // Length of one sub-step, and how many one step may run before it drops the time it is behind.
    void set_fixed_step(double seconds);
    double fixed_step() const { return fixed_step_; }
    void set_max_substeps(int n);
    int max_substeps() const { return max_substeps_; }

    // ---- bodies ----
    // Bodies attached to nodes join and leave by themselves; these are for bodies without one.
    // A body is in at most one world: adding it here takes it out of any other.
    void add_body(PhysicsBody* body);
    void remove_body(PhysicsBody* body);
    // In the order they joined.
    const std::vector<Ptr<PhysicsBody>>& bodies() const { return bodies_; }

    // Advances by dt times the time scale in whole sub-steps (the rest waits for the next call),
    // then moves every attached node to its body.
    void step(double dt);

    // ---- queries ----
    // Shapes containing the point, or nearer to it than max_distance.
    std::vector<PointHit> query_point(const Vec2& p, double max_distance = 0) const;
    std::optional<PointHit> query_point_nearest(const Vec2& p, double max_distance = 0) const;
    // Shapes overlapping a circle or box shape (chains are not query shapes) placed at p, turned
    // clockwise by rotation degrees and scaled.
    std::vector<ShapeHit> query_shape(const PhysicsShape& shape, const Vec2& p, double rotation = 0,
                                      double scale_x = 1, double scale_y = 1) const;
    // Shapes the segment from a to b crosses, nearest first.
    std::vector<RayHit> ray_cast(const Vec2& a, const Vec2& b) const;
    std::optional<RayHit> ray_cast_first(const Vec2& a, const Vec2& b) const;

private:
    cpSpace* space_;
    cpShape* query_circle_;
    cpShape* query_box_;
    std::vector<Ptr<PhysicsBody>> bodies_;
    double time_scale_ = 1;
    double fixed_step_ = 1.0 / 120;
    int max_substeps_ = 8;
    double pending_time_ = 0;
};

}  // namespace engine
