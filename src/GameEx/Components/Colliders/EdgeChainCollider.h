#pragma once
#include "GameEx/Components/Colliders/Collider.h"

// The body of the board frame: an open chain of segments through "edges" (points in the node's
// space), turned by "rotation" against its node. The chain is rebuilt whenever "edges" changes and
// keeps the current rotation and material, so the order in which they arrive does not matter.
class EdgeChainCollider : public Collider {
public:
    static const HookTable& hook_table();
    EdgeChainCollider();

private:
    void after_set_rotation(Message& message);
    void after_set_edges(Message& message);
};
