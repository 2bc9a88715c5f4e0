#pragma once

namespace engine {

// Surface and mass of a shape: mass is density times area, restitution is bounciness.
struct PhysicsMaterial {
    double density = 1;
    double restitution = 0;
    double friction = 0;
    bool operator==(const PhysicsMaterial&) const = default;
};

}  // namespace engine
