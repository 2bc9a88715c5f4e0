/*
 * Sizes scenes and layers to the director's visible size and gives a scene an optional physics
 * world, without which a step does nothing.
 */
#include "engine/scene/Scene.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

void add_running_bodies(Node* node, PhysicsWorld& world) {
    // A node that is not running is skipped here, but its children are still searched.
    if (node->physics_body() && node->is_running()) world.add_body(node->physics_body());
    for (auto& c : node->children()) add_running_bodies(c.get(), world);
}

}  // namespace

Scene::Scene() { set_content_size(Director::instance().visible_size()); }

Scene::~Scene() = default;

void Scene::init_with_physics() {
    if (world_) return;
    world_ = std::make_unique<PhysicsWorld>();
    add_running_bodies(this, *world_);
}

void Scene::step_world(double dt) {
    if (world_) world_->step(dt);
}

Layer::Layer() { set_content_size(Director::instance().visible_size()); }

}  // namespace engine
