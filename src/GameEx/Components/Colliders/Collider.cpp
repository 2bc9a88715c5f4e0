/*
 * Ties a physics body to the node of the object that owns this collider. Assembling attaches the
 * body, disassembling detaches it, and destroying also lets it go; in between, property hooks pass
 * material, dynamic and velocity on to it. After "destroy" body_ is null, which is why the hooks
 * test it first.
 */
#include "GameEx/Components/Colliders/Collider.h"

#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/PropertyParam.h"

const HookTable& Collider::hook_table() {
    static const HookTable table(GameObject::hook_table(),
                                 {{"after_set_material", handler_of<&Collider::after_set_material>()},
                                  {"after_set_dynamic", handler_of<&Collider::after_set_dynamic>()},
                                  {"after_set_velocity", handler_of<&Collider::after_set_velocity>()}});
    return table;
}

Collider::Collider(engine::Ptr<engine::PhysicsBody> body) : body_(std::move(body)) {
    use_hooks(hook_table());
    register_listeners_with_config({{msg::kAssemble, {handler_of<&Collider::on_assemble>(), nullptr}},
                                    {msg::kDisassemble, {handler_of<&Collider::on_disassemble>(), nullptr}},
                                    {msg::kDestroy, {handler_of<&Collider::on_destroy>(), nullptr}}});
}

// detach() works on body_, so it must run before the new body is stored; otherwise the old one
// would stay on the node. Without an owner the new body just waits for on_assemble.
void Collider::replace_body(engine::Ptr<engine::PhysicsBody> body) {
    GameObject* holder = owner();
    detach();
    body_ = std::move(body);
    if (holder && body_) holder->set_physics_body(body_.get());
}

// Returns a reference, so a name this collider doesn't hold needs a nil that outlives the call.
const engine::Value& Collider::stored(std::string_view name) {
    static const engine::Value none;
    PropertyHolder* holder = get_property(name);
    return holder ? holder->x_value : none;
}

void Collider::after_set_material(Message& message) {
    if (!body_) return;
    // Fields missing from the new value keep those of the first shape: {friction: 0.5} on a body
    // with 0.1, 0, 0 gives 0.1, 0, 0.5.
    const engine::PhysicsMaterial current =
        body_->shapes().empty() ? engine::PhysicsMaterial{} : body_->shapes().front().material();
    body_->set_material(PhysicsValues::to_material(message.property()->x_new_value, current));
}

void Collider::after_set_dynamic(Message& message) {
    if (body_) body_->set_dynamic(message.property()->x_new_value.truthy());
}

void Collider::after_set_velocity(Message& message) {
    if (body_) body_->set_velocity(PhysicsValues::to_point(message.property()->x_new_value));
}

void Collider::on_assemble(Message&) {
    if (owner() && body_) owner()->set_physics_body(body_.get());
}

void Collider::on_disassemble(Message&) { detach(); }

void Collider::on_destroy(Message&) {
    detach();
    body_ = nullptr;
}

// Goes through the body's own node and not through owner(), so a body that is not attached is
// simply left alone.
void Collider::detach() {
    if (body_ && body_->node()) body_->node()->set_physics_body(nullptr);
}
