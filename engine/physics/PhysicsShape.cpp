/*
 * Describes circles, boxes and segment chains as plain values and computes their geometry and mass
 * properties at a given scale, without touching the physics library. The factories check their
 * input and keep the unscaled sizes; the const methods apply the scale on each call, so a shape
 * can be rescaled without losing its original size.
 */
#include "engine/physics/PhysicsShape.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

void require_finite(double v, const char* what) {
    if (!std::isfinite(v)) throw std::invalid_argument(std::string("PhysicsShape: ") + what + " is not a finite number");
}

// Zero is allowed, so a shape may have no size, no density or no friction.
void require_size(double v, const char* what) {
    require_finite(v, what);
    if (v < 0) throw std::invalid_argument(std::string("PhysicsShape: ") + what + " is negative");
}

void require_point(const Vec2& p) {
    require_finite(p.x, "a point");
    require_finite(p.y, "a point");
}

}  // namespace

PhysicsShape PhysicsShape::circle(double radius, const PhysicsMaterial& material, const Vec2& offset) {
    require_size(radius, "radius");
    require_point(offset);
    PhysicsShape s;
    s.kind_ = Kind::circle;
    s.radius_ = radius;
    s.offset_ = offset;
    s.set_material(material);
    return s;
}

PhysicsShape PhysicsShape::box(const Size& size, const PhysicsMaterial& material, const Vec2& offset) {
    require_size(size.width, "width");
    require_size(size.height, "height");
    require_point(offset);
    PhysicsShape s;
    s.kind_ = Kind::box;
    s.size_ = size;
    s.offset_ = offset;
    s.set_material(material);
    return s;
}

PhysicsShape PhysicsShape::chain(std::vector<Vec2> points, bool closed, const PhysicsMaterial& material) {
    for (auto& p : points) require_point(p);
    PhysicsShape s;
    s.kind_ = Kind::chain;
    s.points_ = std::move(points);
    s.closed_ = closed;
    s.set_material(material);
    return s;
}

// The size test comes first because size() - 1 would wrap around for an empty list. Three points
// give 2 segments open and 3 closed; two points give 1 either way.
std::size_t PhysicsShape::segment_count() const {
    if (kind_ != Kind::chain || points_.size() < 2) return 0;
    return closed_ && points_.size() >= 3 ? points_.size() : points_.size() - 1;
}

void PhysicsShape::set_material(const PhysicsMaterial& material) {
    // The three checks precede the assignment, so a refused material leaves the old one in place.
    require_size(material.density, "density");
    require_size(material.restitution, "restitution");
    require_size(material.friction, "friction");
    material_ = material;
}

double PhysicsShape::scaled_radius(double sx, double sy) const {
    // Radius 3 at scales 2 and 4 gives 3 * 6 / 2 = 9.
    return radius_ * (std::fabs(sx) + std::fabs(sy)) / 2;
}

std::array<Vec2, 4> PhysicsShape::scaled_corners(double sx, double sy) const {
    // Absolute scales keep the corner order when a negative scale mirrors the shape; only the
    // centre changes side. A 4 by 2 box at offset (1, 0) with scales -1 and 1 spans x from -3 to
    // 1.
    double hw = size_.width * std::fabs(sx) / 2, hh = size_.height * std::fabs(sy) / 2;
    Vec2 c = scaled_offset(sx, sy);
    return {Vec2(c.x - hw, c.y - hh), Vec2(c.x + hw, c.y - hh), Vec2(c.x + hw, c.y + hh), Vec2(c.x - hw, c.y + hh)};
}

double PhysicsShape::area(double sx, double sy) const {
    switch (kind_) {
        case Kind::circle: {
            double r = scaled_radius(sx, sy);
            return M_PI * r * r;
        }
        case Kind::box: return size_.width * std::fabs(sx) * size_.height * std::fabs(sy);
        case Kind::chain: return 0;
    }
    return 0;
}

Vec2 PhysicsShape::centroid(double sx, double sy) const {
    return kind_ == Kind::chain ? Vec2() : scaled_offset(sx, sy);
}

double PhysicsShape::moment_about_origin(double mass, double sx, double sy) const {
    Vec2 c = centroid(sx, sy);
    // Parallel axis term, which moves the moment from the shape's centre to the body's origin. A
    // box of mass 4 centred at (6, 0) adds 4 * 36 = 144.
    double shift = mass * (c.x * c.x + c.y * c.y);
    switch (kind_) {
        case Kind::circle: {
            double r = scaled_radius(sx, sy);
            return mass * r * r / 2 + shift;
        }
        case Kind::box: {
            // The sign of a scale does not matter here, since both sides are squared.
            double w = size_.width * sx, h = size_.height * sy;
            return mass * (w * w + h * h) / 12 + shift;
        }
        case Kind::chain: return 0;
    }
    return 0;
}

}  // namespace engine
