#pragma once
#include "GameEx/Foundations/GameObject.h"
#include "engine/scene/DrawNode.h"

// The static frame of the board: an edge chain that the frame makes itself, drawn as a rail along
// the same points. "edges" and "rotation" set on the frame reach the chain by name; the frame's own
// "material" replaces the chain's default.
class FrameSugar : public GameObject {
public:
    static const HookTable& hook_table();
    FrameSugar();

    engine::DrawNode* outline() const { return c_outline_.get(); }

private:
    void after_set_edges(Message& message);
    void after_set_rotation(Message& message);

    engine::Ptr<engine::DrawNode> c_outline_;
};
