#pragma once
#include "engine/base/Ref.h"
#include "engine/physics/PhysicsShape.h"

// A physics shape of unit size as it travels in a shape query ("c_shape"): the scene places it at
// the query's point, turns and scales it, and asks its physics world what overlaps it.
class QueryShape : public engine::Ref {
public:
    // A circle of radius 1.
    static engine::Ptr<QueryShape> circle();
    // A 1 x 1 box centred on its origin.
    static engine::Ptr<QueryShape> box();

    explicit QueryShape(engine::PhysicsShape shape) : shape_(std::move(shape)) {}
    const engine::PhysicsShape& shape() const { return shape_; }

private:
    engine::PhysicsShape shape_;
};
