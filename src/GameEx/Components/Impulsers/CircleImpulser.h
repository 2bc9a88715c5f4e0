#pragma once
#include "GameEx/Foundations/GameObject.h"

// Turns a blast point into "apply_impulse" messages for the objects around it: each object within
// 240 of the point is sent, tunnelled, its direction away from the point scaled to 500000. The
// colliders leave every body as it is, so a blast pushes nothing.
class CircleImpulser : public GameObject {
public:
    CircleImpulser();

private:
    void on_apply_impulse(Message& message);
};
