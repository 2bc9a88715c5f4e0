#pragma once
#include "GameEx/Foundations/GameObject.h"
#include "engine/physics/PhysicsBody.h"

// The physics body of a board object: owned from construction to "destroy", attached to the
// owner's node while this is one of its components, and set from the physics properties that
// reach it through the owner ("material", "dynamic", "velocity").
class Collider : public GameObject {
public:
    static const HookTable& hook_table();

    engine::PhysicsBody* body() const { return body_.get(); }

protected:
    // Registers the listeners every collider has; the body must exist by then.
    explicit Collider(engine::Ptr<engine::PhysicsBody> body);

    // Swaps the body, moving the attachment to the owner's node along.
    void replace_body(engine::Ptr<engine::PhysicsBody> body);
    // The stored value of a property this collider holds (nil before its first write).
    const engine::Value& stored(std::string_view name);

    void after_set_material(Message& message);
    void after_set_dynamic(Message& message);
    void after_set_velocity(Message& message);

private:
    void on_assemble(Message& message);
    void on_disassemble(Message& message);
    void on_destroy(Message& message);
    void detach();

    engine::Ptr<engine::PhysicsBody> body_;
};
