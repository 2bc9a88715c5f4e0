#pragma once
#include <memory>

#include "engine/scene/Node.h"

namespace engine {

class PhysicsWorld;

// Root of a running node tree; its content size is the visible size.
class Scene : public Node {
public:
    Scene();
    ~Scene() override;
    static Ptr<Scene> create() { return make<Scene>(); }

    // Gives the scene a physics world (once); bodies of nodes already running in it join.
    void init_with_physics();
    PhysicsWorld* physics_world() const { return world_.get(); }
    // Advanced once per frame by the director after the scheduler, with dt already time-scaled.
    virtual void step_world(double dt);

private:
    std::unique_ptr<PhysicsWorld> world_;
};

// A full-screen node that takes touches (screens and dialogs derive from it).
class Layer : public Node {
public:
    Layer();
    static Ptr<Layer> create() { return make<Layer>(); }
};

}  // namespace engine
