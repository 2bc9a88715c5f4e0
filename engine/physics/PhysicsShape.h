#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "engine/physics/PhysicsMaterial.h"
#include "engine/base/Geometry.h"

namespace engine {

// One shape of a body in the body's own unscaled space: a circle, a box or a chain of segments.
// The body's default scale resizes it; a circle stays round and takes the mean of both scales.
class PhysicsShape {
public:
    enum class Kind { circle, box, chain };

    static PhysicsShape circle(double radius, const PhysicsMaterial& material = {}, const Vec2& offset = {});
    static PhysicsShape box(const Size& size, const PhysicsMaterial& material = {}, const Vec2& offset = {});
    // Segments through the points in order; a closed chain of three points or more also joins the
    // last point to the first. Fewer than two points give no segment.
    static PhysicsShape chain(std::vector<Vec2> points, bool closed, const PhysicsMaterial& material = {});

    Kind kind() const { return kind_; }
    double radius() const { return radius_; }
    const Size& size() const { return size_; }
    const Vec2& offset() const { return offset_; }
    const std::vector<Vec2>& points() const { return points_; }
    bool closed() const { return closed_; }
    std::size_t segment_count() const;

    const PhysicsMaterial& material() const { return material_; }
    void set_material(const PhysicsMaterial& material);

    // Geometry at a scale.
    double scaled_radius(double sx, double sy) const;
    Vec2 scaled_offset(double sx, double sy) const { return {offset_.x * sx, offset_.y * sy}; }
    // Corners of the box, counter-clockwise.
    std::array<Vec2, 4> scaled_corners(double sx, double sy) const;
    Vec2 scaled_point(std::size_t i, double sx, double sy) const { return {points_[i].x * sx, points_[i].y * sy}; }

    // Mass properties at a scale; segments are lines and carry no area.
    double area(double sx, double sy) const;
    Vec2 centroid(double sx, double sy) const;
    // Moment of inertia of this shape with the given mass, about the body's origin.
    double moment_about_origin(double mass, double sx, double sy) const;

private:
    PhysicsShape() = default;

    Kind kind_ = Kind::circle;
    double radius_ = 0;
    Size size_;
    Vec2 offset_;
    std::vector<Vec2> points_;
    bool closed_ = false;
    PhysicsMaterial material_;
};

}  // namespace engine
