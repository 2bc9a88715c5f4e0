#pragma once
#include "GameEx/Components/Colliders/Collider.h"

// The body of a circular piece: a unit circle scaled to "radius", dynamic by default and, with
// its infinite moment, never turning.
class CircleCollider : public Collider {
public:
    static const HookTable& hook_table();
    CircleCollider();

private:
    void after_set_radius(Message& message);
    void after_set_moment(Message& message);
};
