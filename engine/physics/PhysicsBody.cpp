/*
 * Ties a scene node to a rigid body of the Chipmunk library and keeps shapes, mass and placement
 * in step. shapes_ holds the unscaled descriptions and parts_ the library objects built from them,
 * index for index: build_shape creates them, place_parts sizes them, apply_material sets their
 * surface, and update_mass then derives the body's mass. Placement flows both ways: follow_node
 * copies the node's place to the body, move_node copies the body's place back into the node's
 * parent space. Shape and placement changes are checked before the body is touched, because the
 * library aborts on values that are not finite.
 */
#include "engine/physics/PhysicsBody.h"

#include <chipmunk/chipmunk.h>
#include <chipmunk/chipmunk_structs.h>
#include <chipmunk/chipmunk_unsafe.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/physics/PhysicsBlocks.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

cpVect cv(const Vec2& v) { return cpv(v.x, v.y); }
Vec2 ev(cpVect v) { return {v.x, v.y}; }

// Node rotations are clockwise degrees, the simulation's counter-clockwise radians.
double to_radians(double deg_cw) { return -deg_cw * M_PI / 180; }
double to_degrees(double rad_ccw) { return -rad_ccw * 180 / M_PI; }

void require_finite(double v, const char* what) {
    if (!std::isfinite(v)) throw std::invalid_argument(std::string("PhysicsBody: ") + what + " is not a finite number");
}

// A finite angle in degrees can still overflow on its way to radians; the library aborts on one
// that is not finite.
double checked_radians(double deg_cw, const char* what) {
    // The product with pi comes before the division: 1e308 degrees already passes the largest
    // double there and turns infinite, though the input itself was finite.
    const double r = to_radians(deg_cw);
    require_finite(r, what);
    return r;
}

// A shape's scaled geometry and mass must stay finite: sizes and scales that are finite alone can
// overflow together, and the library aborts on what is not finite.
void require_placeable(const PhysicsShape& s, double sx, double sy) {
    const char* what = "the scaled shape";
    // A chain has area 0, so its mass passes here and its points are what can fail below.
    require_finite(s.area(sx, sy) * s.material().density, "the shape's mass");
    const Vec2 c = s.centroid(sx, sy);
    require_finite(c.x, what);
    require_finite(c.y, what);
    switch (s.kind()) {
        case PhysicsShape::Kind::circle: require_finite(s.scaled_radius(sx, sy), what); break;
        case PhysicsShape::Kind::box:
            for (const Vec2& v : s.scaled_corners(sx, sy)) {
                require_finite(v.x, what);
                require_finite(v.y, what);
            }
            break;
        case PhysicsShape::Kind::chain:
            for (std::size_t i = 0; i < s.points().size(); ++i) {
                require_finite(s.scaled_point(i, sx, sy).x, what);
                require_finite(s.scaled_point(i, sx, sy).y, what);
            }
            break;
    }
}

// The same for a body's shapes together: their mass and its centre.
void require_finite_mass(const std::vector<PhysicsShape>& shapes, double sx, double sy) {
    // Masses that are finite one by one can still overflow in the sum. Callers pass the shapes or
    // scales they are about to adopt, so a throw leaves the body as it was.
    double mass = 0;
    Vec2 weighted;
    for (const PhysicsShape& s : shapes) {
        require_placeable(s, sx, sy);
        const double m = s.area(sx, sy) * s.material().density;
        mass += m;
        weighted += s.centroid(sx, sy) * m;
    }
    require_finite(mass, "the body's mass");
    require_finite(weighted.x, "the body's centre of gravity");
    require_finite(weighted.y, "the body's centre of gravity");
}

// Works on its own copy of the shapes, so a material that set_material refuses throws before the
// body's own shapes change. Without an index in `only` the material goes to the whole list; index
// 0 is a real choice, hence the optional.
std::vector<PhysicsShape> with_material(std::vector<PhysicsShape> shapes, const PhysicsMaterial& material,
                                        std::optional<std::size_t> only = std::nullopt) {
    for (std::size_t i = 0; i < shapes.size(); ++i)
        if (!only || *only == i) shapes[i].set_material(material);
    return shapes;
}

// Clockwise degrees read from a and b alone: a = 1, b = 0 gives 0, and a = 0, b = 1 gives -90. A
// common positive factor in both does not change the result.
double rotation_of(const Affine& t) { return -std::atan2(t.b, t.a) * 180 / M_PI; }

// The library's objects live in PhysicsBlocks, not in blocks of their own from the heap.
template <class T>
T* new_block() {
    // No constructor runs: the block is zeroed memory that the library's Init function then fills.
    // It has to go back through PhysicsBlocks::give with the same size, not through the library's
    // Free functions.
    return static_cast<T*>(PhysicsBlocks::take(sizeof(T)));
}

// Must name the same struct that build_shape takes a block for, since give() needs the size that
// take() was asked for.
std::size_t part_bytes(PhysicsShape::Kind kind) {
    switch (kind) {
        case PhysicsShape::Kind::circle: return sizeof(cpCircleShape);
        case PhysicsShape::Kind::box: return sizeof(cpPolyShape);
        case PhysicsShape::Kind::chain: return sizeof(cpSegmentShape);
    }
    return 0;
}

}  // namespace

// Chains the transforms from n upwards and stops at the node without a parent, whose own transform
// is left out. For root > a > b, to_root(b) applies b's transform and then a's. A null node or the
// root gives the default Affine.
Affine PhysicsBody::to_root(const Node* n) {
    Affine t;
    for (; n && n->parent(); n = n->parent()) t = t.then(n->node_to_parent());
    return t;
}

Ptr<PhysicsBody> PhysicsBody::create() { return make<PhysicsBody>(); }

Ptr<PhysicsBody> PhysicsBody::create_circle(double radius, const PhysicsMaterial& material, const Vec2& offset) {
    auto b = create();
    b->add_shape(PhysicsShape::circle(radius, material, offset));
    return b;
}

Ptr<PhysicsBody> PhysicsBody::create_box(const Size& size, const PhysicsMaterial& material, const Vec2& offset) {
    auto b = create();
    b->add_shape(PhysicsShape::box(size, material, offset));
    return b;
}

Ptr<PhysicsBody> PhysicsBody::create_edge_chain(std::vector<Vec2> points, bool closed, const PhysicsMaterial& material) {
    auto b = create();
    // A chain has no area and so no mass of its own. If such a body is later made dynamic,
    // update_mass gives it the stand-by mass of 1.
    b->set_dynamic(false);
    b->add_shape(PhysicsShape::chain(std::move(points), closed, material));
    return b;
}

// The zero mass and moment last only until update_mass replaces them with 1 and infinity for a
// body without shapes. The user data leads from a library body back to this object, which is how
// the world's queries find it; the object must therefore stay at its address.
PhysicsBody::PhysicsBody() : body_(cpBodyInit(new_block<cpBody>(), 0, 0)) {
    cpBodySetUserData(body_, this);
    update_mass();
}

// The parts go first, while the body they point to still exists. Destroy only releases what the
// library holds inside an object; the memory itself returns to PhysicsBlocks.
PhysicsBody::~PhysicsBody() {
    free_parts();
    cpBodyDestroy(body_);
    PhysicsBlocks::give(body_, sizeof(cpBody));
}

// ---- shapes ----

std::size_t PhysicsBody::add_shape(const PhysicsShape& shape) {
    // The enlarged list is checked before shapes_ or parts_ changes, so a refused shape leaves
    // both as they were.
    std::vector<PhysicsShape> next = shapes_;
    next.push_back(shape);
    require_finite_mass(next, scale_x_, scale_y_);
    shapes_.push_back(shape);
    // Both lists grow together because build_shape reads them at the same index. That index is
    // returned and also reported by query hits; it stays valid until remove_all_shapes.
    parts_.emplace_back();
    build_shape(shapes_.size() - 1);
    update_mass();
    return shapes_.size() - 1;
}

void PhysicsBody::remove_all_shapes() {
    // Runs before shapes_ is cleared, as free_parts looks up each part's block size by the kind of
    // its shape.
    free_parts();
    shapes_.clear();
    parts_.clear();
    update_mass();
}

void PhysicsBody::set_material(const PhysicsMaterial& material) {
    // Tried on a copy first: a bad material or an overflowing mass throws here, before the first
    // shape is changed, so the body never ends up with a mix of old and new materials.
    require_finite_mass(with_material(shapes_, material), scale_x_, scale_y_);
    for (std::size_t i = 0; i < shapes_.size(); ++i) {
        shapes_[i].set_material(material);
        apply_material(i);
    }
    update_mass();
}

void PhysicsBody::set_shape_material(std::size_t index, const PhysicsMaterial& material) {
    if (index >= shapes_.size()) throw std::out_of_range("PhysicsBody: no shape " + std::to_string(index));
    require_finite_mass(with_material(shapes_, material, index), scale_x_, scale_y_);
    shapes_[index].set_material(material);
    apply_material(index);
    update_mass();
}

// Keeps the existing library objects and rewrites their geometry from the unscaled shapes, so
// scales do not pile up: 2 followed by 3 gives 3, not 6. A negative scale mirrors offsets and
// chain points, while radius and box sizes use its absolute value.
void PhysicsBody::set_default_scale(double sx, double sy) {
    require_finite(sx, "scale");
    require_finite(sy, "scale");
    require_finite_mass(shapes_, sx, sy);
    scale_x_ = sx;
    scale_y_ = sy;
    for (std::size_t i = 0; i < shapes_.size(); ++i) place_parts(i);
    update_mass();
    // The space still holds the bounds of the old size; without this, collisions and queries would
    // look for the shapes there.
    reindex();
}

// Expects an empty parts list at this index. The circle and the segments start with dummy geometry
// that place_parts replaces; a chain becomes one library segment per piece, so one shape can own
// several parts or, with fewer than two points, none.
void PhysicsBody::build_shape(std::size_t index) {
    const PhysicsShape& s = shapes_[index];
    auto& parts = parts_[index];
    switch (s.kind()) {
        case PhysicsShape::Kind::circle:
            parts.push_back(&cpCircleShapeInit(new_block<cpCircleShape>(), body_, 0, cpvzero)->shape);
            break;
        case PhysicsShape::Kind::box: {
            auto c = s.scaled_corners(scale_x_, scale_y_);
            cpVect v[4] = {cv(c[0]), cv(c[1]), cv(c[2]), cv(c[3])};
            parts.push_back(&cpPolyShapeInit(new_block<cpPolyShape>(), body_, 4, v, cpTransformIdentity, 0)->shape);
            break;
        }
        case PhysicsShape::Kind::chain:
            for (std::size_t k = 0; k < s.segment_count(); ++k)
                parts.push_back(&cpSegmentShapeInit(new_block<cpSegmentShape>(), body_, cpvzero, cpvzero, 0)->shape);
            break;
    }
    // The index itself is stored in the pointer-sized user data and does not point to anything.
    // All segments of a chain carry the same index.
    for (cpShape* p : parts) cpShapeSetUserData(p, reinterpret_cast<cpDataPointer>(static_cast<std::uintptr_t>(index)));
    place_parts(index);
    apply_material(index);
    // A body already in a world gets its new parts into the space at once, after they are sized,
    // so they are indexed with their real bounds. Otherwise join_space adds them later.
    if (cpSpace* space = cpBodyGetSpace(body_))
        for (cpShape* p : parts) cpSpaceAddShape(space, p);
}

// Changes geometry only. The caller still has to refresh the space and the mass, as
// set_default_scale does, or add the parts to the space afterwards, as build_shape does.
void PhysicsBody::place_parts(std::size_t index) {
    const PhysicsShape& s = shapes_[index];
    auto& parts = parts_[index];
    const double sx = scale_x_, sy = scale_y_;
    switch (s.kind()) {
        case PhysicsShape::Kind::circle:
            cpCircleShapeSetRadius(parts[0], s.scaled_radius(sx, sy));
            cpCircleShapeSetOffset(parts[0], cv(s.scaled_offset(sx, sy)));
            break;
        case PhysicsShape::Kind::box: {
            auto c = s.scaled_corners(sx, sy);
            cpVect v[4] = {cv(c[0]), cv(c[1]), cv(c[2]), cv(c[3])};
            cpPolyShapeSetVerts(parts[0], 4, v, cpTransformIdentity);
            break;
        }
        case PhysicsShape::Kind::chain: {
            const std::size_t n = s.points().size();
            // A closed chain of n points has n segments and an open one n - 1, so the count tells
            // them apart. A closed chain of two points has one segment and counts as open. With no
            // points the loop does not run and pt never divides by zero.
            const bool wraps = parts.size() == n;
            auto pt = [&](std::size_t i) { return cv(s.scaled_point(i % n, sx, sy)); };
            for (std::size_t k = 0; k < parts.size(); ++k) {
                // The index wraps in pt: in a closed chain of 4 points, segment 3 runs from point
                // 3 to point 0.
                cpVect a = pt(k), b = pt(k + 1);
                cpSegmentShapeSetEndpoints(parts[k], a, b);
                // Neighbours keep a piece from catching on the joint between two segments.
                cpVect prev = k > 0 || wraps ? pt(k + n - 1) : a;
                // An open end passes its own endpoint, which means no neighbour. In an open chain
                // of 4 points, segment 0 gets point 2 as next, while segment 2 gets its own end,
                // since 2 + 2 is not below 4.
                cpVect next = k + 2 < n || wraps ? pt(k + 2) : b;
                // The library keeps neighbours as offsets from the endpoints, so the endpoints
                // have to be set first.
                cpSegmentShapeSetNeighbors(parts[k], prev, next);
            }
            break;
        }
    }
}

// Density is not passed on, as update_mass accounts for it. The library multiplies the values of
// two touching shapes, so a friction of 0 on either one means no friction between them.
void PhysicsBody::apply_material(std::size_t index) {
    const PhysicsMaterial& m = shapes_[index].material();
    for (cpShape* p : parts_[index]) {
        cpShapeSetElasticity(p, m.restitution);
        cpShapeSetFriction(p, m.friction);
    }
}

void PhysicsBody::free_parts() {
    cpSpace* space = cpBodyGetSpace(body_);
    for (std::size_t i = 0; i < parts_.size(); ++i)
        for (cpShape* p : parts_[i]) {
            // A shape has to leave the space before it is destroyed, or the space would keep a
            // pointer to freed memory.
            if (space) cpSpaceRemoveShape(space, p);
            cpShapeDestroy(p);
            PhysicsBlocks::give(p, part_bytes(shapes_[i].kind()));
        }
    // The inner lists are emptied but parts_ keeps one entry per shape; remove_all_shapes drops
    // the entries too.
    for (auto& parts : parts_) parts.clear();
}

// Mass comes from the shapes' densities and areas, computed here rather than by the library so
// that an explicit or infinite moment is never overwritten by a shape change.
void PhysicsBody::update_mass() {
    // The library stores where the centre of gravity is, not the origin. Moving that centre alone
    // would shift the whole body, so the origin is read first and put back after.
    const Vec2 origin = position();
    if (!dynamic_) {
        cpBodySetCenterOfGravity(body_, cpvzero);
        cpBodySetPosition(body_, cv(origin));
        // Stops before the setters below: the library aborts when mass or moment is set on a body
        // that is not dynamic.
        return;
    }
    double mass = 0;
    Vec2 cog;
    for (auto& s : shapes_) {
        double m = s.area(scale_x_, scale_y_) * s.material().density;
        mass += m;
        cog += s.centroid(scale_x_, scale_y_) * m;
    }
    double moment = 0;
    if (mass > 0) {
        cog = cog * (1 / mass);
        for (auto& s : shapes_)
            moment += s.moment_about_origin(s.area(scale_x_, scale_y_) * s.material().density, scale_x_, scale_y_);
        // Moves the summed moment from the origin to the centre of gravity (parallel axis
        // theorem). Two 2 by 2 boxes of density 1 at (0, 0) and (6, 0) have mass 8 and centre (3,
        // 0); their moments about the origin add up to 149.33, and 8 * 9 = 72 off that leaves
        // 77.33.
        moment -= mass * (cog.x * cog.x + cog.y * cog.y);
    } else {
        // Without mass there is nothing to divide by, and a dynamic body needs some: it weighs 1
        // with its centre at the origin.
        mass = 1;
        cog = Vec2();
        moment = INFINITY;
    }
    // Disabled rotation wins over a moment from set_moment, which wins over the derived one. The
    // last test also turns a zero, a slightly negative rounding result or a NaN into infinity.
    if (!rotation_enabled_) moment = INFINITY;
    else if (moment_set_) moment = moment_;
    else if (!(moment > 0)) moment = INFINITY;
    cpBodySetCenterOfGravity(body_, cv(cog));
    // Comes after the new centre of gravity, because the library adds that centre, turned by the
    // body's angle, to the origin given here.
    cpBodySetPosition(body_, cv(origin));
    cpBodySetMass(body_, mass);
    cpBodySetMoment(body_, moment);
}

// Needed after a placement or size change by hand: a world step refreshes the bounds of moving
// shapes only, so a static body would go on colliding at its old place. Outside a space there is
// nothing to refresh.
void PhysicsBody::reindex() {
    cpSpace* space = cpBodyGetSpace(body_);
    if (!space) return;
    cpSpaceReindexShapesForBody(space, body_);
    // Bodies resting on a moved static body must wake up.
    if (!dynamic_) cpBodyActivateStatic(body_, nullptr);
}

// ---- motion ----

void PhysicsBody::set_dynamic(bool dynamic) {
    if (dynamic == dynamic_) return;
    dynamic_ = dynamic;
    // The library resets mass and moment with the type, and clears the velocity of a body turned
    // static. update_mass must therefore follow, and a dynamic body's speed is not kept for later.
    cpBodySetType(body_, dynamic ? CP_BODY_TYPE_DYNAMIC : CP_BODY_TYPE_STATIC);
    update_mass();
    if (dynamic) {
        cpBodySetVelocity(body_, cv(pending_velocity_));
        if (rotation_enabled_) cpBodySetAngularVelocity(body_, to_radians(pending_angular_velocity_));
    }
    // The pending values are used up here; a later turn to static starts again from zero.
    pending_velocity_ = Vec2();
    pending_angular_velocity_ = 0;
    reindex();
}

void PhysicsBody::set_velocity(const Vec2& v) {
    require_finite(v.x, "velocity");
    require_finite(v.y, "velocity");
    // A finite speed can still carry a body past every finite position within a step.
    if (std::fabs(v.x) > kMaxSpeed || std::fabs(v.y) > kMaxSpeed)
        throw std::invalid_argument("PhysicsBody: a velocity beyond " + std::to_string(static_cast<long>(kMaxSpeed)) +
                                    " units/s");
    if (dynamic_) cpBodySetVelocity(body_, cv(v));
    else pending_velocity_ = v;
}

Vec2 PhysicsBody::velocity() const { return dynamic_ ? ev(cpBodyGetVelocity(body_)) : pending_velocity_; }

void PhysicsBody::set_angular_velocity(double deg_per_s) {
    require_finite(deg_per_s, "angular velocity");
    if (std::fabs(deg_per_s) > kMaxTurnSpeed)
        throw std::invalid_argument("PhysicsBody: an angular velocity beyond " +
                                    std::to_string(static_cast<long>(kMaxTurnSpeed)) + " degrees/s");
    // The value is checked but then dropped while rotation is disabled; enabling rotation later
    // does not bring it back.
    if (!rotation_enabled_) return;
    const double radians = checked_radians(deg_per_s, "angular velocity");
    if (dynamic_) cpBodySetAngularVelocity(body_, radians);
    else pending_angular_velocity_ = deg_per_s;
}

double PhysicsBody::angular_velocity() const {
    return dynamic_ ? to_degrees(cpBodyGetAngularVelocity(body_)) : pending_angular_velocity_;
}

// The negated test refuses NaN along with zero and negatives, and lets infinity through. From then
// on shape, material and scale changes leave the moment alone. Set on a static body or with
// rotation disabled, it is remembered until update_mass can use it.
void PhysicsBody::set_moment(double moment) {
    if (!(moment > 0)) throw std::invalid_argument("PhysicsBody: a moment of inertia must be positive");
    moment_set_ = true;
    moment_ = moment;
    update_mass();
}

double PhysicsBody::moment() const { return cpBodyGetMoment(body_); }

// A static body reads as infinite, the mass the library gives to bodies that are not dynamic.
double PhysicsBody::mass() const { return cpBodyGetMass(body_); }

void PhysicsBody::set_rotation_enabled(bool enabled) {
    rotation_enabled_ = enabled;
    if (!enabled) {
        pending_angular_velocity_ = 0;
        // An infinite moment only keeps contacts from changing the spin; a spin already there
        // would go on, so it is stopped here.
        if (dynamic_) cpBodySetAngularVelocity(body_, 0);
    }
    update_mass();
}

bool PhysicsBody::is_sleeping() const { return cpBodyIsSleeping(body_); }

// ---- placement ----

void PhysicsBody::set_rotation_offset(double deg) {
    require_finite(deg, "rotation offset");
    rotation_offset_ = deg;
    follow_node();
}

void PhysicsBody::set_position(const Vec2& p) {
    require_finite(p.x, "position");
    require_finite(p.y, "position");
    cpBodySetPosition(body_, cv(p));
    reindex();
    move_node();
}

Vec2 PhysicsBody::position() const { return ev(cpBodyGetPosition(body_)); }

void PhysicsBody::set_rotation(double deg) {
    const double radians = checked_radians(deg, "rotation");
    // The library turns a body about its centre of gravity. With the origin at (0, 0) and the
    // centre at (3, 0), a half turn would carry the origin to (6, 0), so it is put back
    // afterwards.
    const Vec2 origin = position();
    cpBodySetAngle(body_, radians);
    cpBodySetPosition(body_, cv(origin));
    reindex();
    move_node();
}

double PhysicsBody::rotation() const { return to_degrees(cpBodyGetAngle(body_)); }

// From here cpBodyGetSpace returns this space, which build_shape, free_parts and reindex take as
// the sign that the parts are in it too. The library does not allow adding or removing while the
// space is stepping or being queried.
void PhysicsBody::join_space(cpSpace* space) {
    cpSpaceAddBody(space, body_);
    for (auto& parts : parts_)
        for (cpShape* p : parts) cpSpaceAddShape(space, p);
}

// Requires a body that is in a space; the world checks this before calling. The space is read
// first because removing the body clears it.
void PhysicsBody::leave_space() {
    cpSpace* space = cpBodyGetSpace(body_);
    for (auto& parts : parts_)
        for (cpShape* p : parts) cpSpaceRemoveShape(space, p);
    cpSpaceRemoveBody(space, body_);
}

// ---- node ----

void PhysicsBody::attach(Node* node) {
    // The node must not be null. A node that is not running yet gets its body placed now, and the
    // body joins a world once node_entered is called.
    node_ = node;
    follow_node();
    if (node->is_running()) node_entered();
}

void PhysicsBody::detach() {
    // Leaving the world drops the world's reference to this body, so the caller needs one of its
    // own across this call.
    node_exited();
    node_ = nullptr;
}

void PhysicsBody::node_entered() {
    Scene* scene = node_->scene();
    // Without a scene or a physics world the body simply stays outside any simulation.
    if (PhysicsWorld* w = scene ? scene->physics_world() : nullptr) w->add_body(this);
}

void PhysicsBody::node_exited() {
    // Uses the world the body is really in rather than asking the node's scene, which may no
    // longer be the same.
    if (world_) world_->remove_body(this);
}

void PhysicsBody::follow_node() {
    if (!node_) return;
    const Node* parent = node_->parent();
    Affine to_scene = to_root(parent);
    // Rotations add up along the way: a node at 30 under parents turned by 60, with an offset of
    // 10, puts the body at 100 degrees. Angle and position are both checked before either is set.
    const double radians = checked_radians(node_->rotation() + rotation_of(to_scene) + rotation_offset_, "rotation");
    Vec2 p = to_scene.apply(node_->position());
    require_finite(p.x, "position");
    require_finite(p.y, "position");
    // The angle goes first, as setting the position places the centre of gravity by the current
    // angle.
    cpBodySetAngle(body_, radians);
    cpBodySetPosition(body_, cv(p));
    reindex();
}

void PhysicsBody::move_node() {
    if (node_) move_node(to_root(node_->parent()));
}

void PhysicsBody::move_node(const Affine& to_scene) {
    // What position() and rotation() read, without two calls into the library for every body.
    const Vec2 p = ev(cpTransformPoint(body_->transform, cpvzero));
    const double angle = body_->a;
    NodeSync& s = sync_;
    // The node is part of the key because the body may have been attached to another one since the
    // last sync.
    const bool same_parent = s.node == node_ && s.parent == to_scene;
    // The node's own values are compared too, so a node changed in the meantime is written again
    // even if the body rested. The comparisons are exact.
    if (same_parent && s.body_position == p && s.body_angle == angle && s.rotation_offset == rotation_offset_ &&
        node_->position() == s.local && node_->rotation() == s.local_rotation)
        return;  // the node already holds what this sync would give it
    if (!same_parent) {
        s.node = node_;
        s.parent = to_scene;
        // Inverse and rotation are worked out again only when the parent's transform or the node
        // changes, which saves them for bodies that move under a still parent.
        s.parent_inverse = to_scene.inverse();
        s.parent_rotation = rotation_of(to_scene);
    }
    s.body_position = p;
    s.body_angle = angle;
    s.rotation_offset = rotation_offset_;
    s.local = s.parent_inverse.apply(p);
    // Undoes the sum in follow_node: a body at 100 degrees with an offset of 10 under parents
    // turned by 60 gives the node 30.
    s.local_rotation = to_degrees(angle) - rotation_offset_ - s.parent_rotation;
    node_->take_body_place(s.local, s.local_rotation);
}

}  // namespace engine
