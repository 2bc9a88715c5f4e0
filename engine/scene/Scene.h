#pragma once
#include "engine/scene/Node.h"

namespace engine {

// Root of a running node tree; its content size is the visible size.
class Scene : public Node {
public:
    Scene();
    static Ptr<Scene> create() { return make<Scene>(); }
    // Advanced once per frame by the director after the scheduler (the physics world hooks in here).
    virtual void step_world(double dt) {}
};

// A full-screen node that takes touches (screens and dialogs derive from it).
class Layer : public Node {
public:
    Layer();
    static Ptr<Layer> create() { return make<Layer>(); }
};

}  // namespace engine
