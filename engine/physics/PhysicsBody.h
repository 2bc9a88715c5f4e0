#pragma once
#include <cstddef>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/base/Geometry.h"

struct cpBody;
struct cpShape;
struct cpSpace;

namespace engine {

class Node;
class PhysicsWorld;

// A rigid body of one or more shapes. Attached to a node (Node::set_physics_body) it joins the
// physics world of the node's scene while the node runs there; the node then follows the body
// after every world step, and moving or turning the node moves the body.
// Positions and rotations are in the scene's space; rotations are in degrees, clockwise, like a
// node's. Shape sizes are in scene units times the default scale: a node's scale does not resize
// its body.
class PhysicsBody : public Ref {
public:
    // An empty dynamic body.
    static Ptr<PhysicsBody> create();
    static Ptr<PhysicsBody> create_circle(double radius, const PhysicsMaterial& material = {},
                                          const Vec2& offset = {});
    static Ptr<PhysicsBody> create_box(const Size& size, const PhysicsMaterial& material = {},
                                       const Vec2& offset = {});
    // A static body made of one chain of segments.
    static Ptr<PhysicsBody> create_edge_chain(std::vector<Vec2> points, bool closed,
                                              const PhysicsMaterial& material = {});

    PhysicsBody();
    ~PhysicsBody() override;

    // ---- shapes ----
    // Returns the new shape's index.
    std::size_t add_shape(const PhysicsShape& shape);
    void remove_all_shapes();
    const std::vector<PhysicsShape>& shapes() const { return shapes_; }
    // Sets the material of every shape.
    void set_material(const PhysicsMaterial& material);
    void set_shape_material(std::size_t index, const PhysicsMaterial& material);

    // Resizes every shape from the size it was created at; mass follows the new area.
    void set_default_scale(double scale) { set_default_scale(scale, scale); }
    void set_default_scale(double sx, double sy);
    double default_scale_x() const { return scale_x_; }
    double default_scale_y() const { return scale_y_; }

    // ---- motion ----
    // A static body never moves under the simulation; a dynamic one has at least some mass: one
    // whose shapes carry none (no area or zero density) weighs 1 and does not turn.
    void set_dynamic(bool dynamic);
    bool is_dynamic() const { return dynamic_; }
    // A static body keeps the velocities set on it for when it turns dynamic.
    // Speeds are bounded (each axis, in units a second; turning, in degrees a second): beyond
    // them a body leaves every finite position within a step.
    static constexpr double kMaxSpeed = 1e7;
    static constexpr double kMaxTurnSpeed = 1e9;
    void set_velocity(const Vec2& v);
    Vec2 velocity() const;
    // Degrees per second, clockwise.
    void set_angular_velocity(double deg_per_s);
    double angular_velocity() const;
    // Replaces the moment derived from the shapes; infinity keeps the body from turning.
    void set_moment(double moment);
    double moment() const;
    double mass() const;
    void set_rotation_enabled(bool enabled);
    bool rotation_enabled() const { return rotation_enabled_; }

    // ---- placement ----
    // The body's rotation is its node's rotation plus this offset.
    void set_rotation_offset(double deg);
    double rotation_offset() const { return rotation_offset_; }
    // Moving the body directly moves its node as well.
    void set_position(const Vec2& p);
    Vec2 position() const;
    void set_rotation(double deg);
    double rotation() const;

    Node* node() const { return node_; }
    PhysicsWorld* world() const { return world_; }
    // Whether the simulation has put the body to sleep (only with a sleep time threshold).
    bool is_sleeping() const;

private:
    friend class Node;
    friend class PhysicsWorld;

    void build_shape(std::size_t index);
    void place_parts(std::size_t index);
    void apply_material(std::size_t index);
    void free_parts();
    void update_mass();
    void reindex();
    void join_space(cpSpace* space);
    void leave_space();

    // Called by Node.
    void attach(Node* node);
    void detach();
    void node_entered();
    void node_exited();
    void follow_node();
    // Called by PhysicsWorld after a step; to_scene is the node's parent to the root.
    void move_node();
    void move_node(const Affine& to_scene);
    // From a node's space to its root's (the scene's) space.
    static Affine to_root(const Node* n);

    cpBody* body_ = nullptr;
    std::vector<PhysicsShape> shapes_;
    std::vector<std::vector<cpShape*>> parts_;
    double scale_x_ = 1, scale_y_ = 1;
    bool dynamic_ = true;
    bool rotation_enabled_ = true;
    bool moment_set_ = false;
    double moment_ = 0;
    double rotation_offset_ = 0;
    Vec2 pending_velocity_;
    double pending_angular_velocity_ = 0;
    Node* node_ = nullptr;
    PhysicsWorld* world_ = nullptr;
    // What the last move_node read and gave its node: a resting body's sync is then one compare.
    struct NodeSync {
        const Node* node = nullptr;
        Affine parent, parent_inverse;
        double parent_rotation = 0;
        Vec2 body_position;
        double body_angle = 0, rotation_offset = 0;
        Vec2 local;
        double local_rotation = 0;
    };
    NodeSync sync_;
};

}  // namespace engine
