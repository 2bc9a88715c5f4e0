#pragma once
#include "GameEx/Components/Colliders/Collider.h"

// The body of a square piece or a wall: a unit box scaled to "width" x "height", static by
// default. Its moment stays the one the engine derives from mass and size, so a dynamic box turns
// on contact; "moment" is only stored.
class BoxCollider : public Collider {
public:
    static const HookTable& hook_table();
    BoxCollider();

private:
    void after_set_width(Message& message);
    void after_set_height(Message& message);
    // The stored side, 1 while it has not been written yet.
    double side(std::string_view name);
};
