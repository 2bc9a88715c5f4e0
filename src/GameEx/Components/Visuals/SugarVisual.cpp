/*
 * Base behaviour that the piece visuals share. The constructor fetches and mounts the skeleton
 * body, and the assemble and disassemble messages then hang the visual on its owner's node or take
 * it off. One-shot effects follow one path: fetch from the resource manager, configure, then
 * add_effect places them and mails them to the scene, so they do not depend on the piece staying
 * on the board. Lifting and highlighting keep a little state between paired calls, so derived
 * classes should use them in pairs.
 */
#include "GameEx/Components/Visuals/SugarVisual.h"

#include <cstdlib>

#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/PropertyParam.h"
#include "GameEx/Foundations/ResourceManagerEx.h"
#include "GameEx/Foundations/Utils/GlobalHelpers.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"

namespace {
constexpr int kSelectedZOrder = 999;
constexpr int kRemoveParticleZOrder = 9;
}  // namespace

// Only the body is mounted here. The visual's own z order is stored, because it joins the owner
// later, in on_assemble.
SugarVisual::SugarVisual(const std::string& body_key, int body_z, int assemble_z) : n_assemble_z_(assemble_z) {
    replace_body(body_key, body_z);
}

// The new body is fetched and checked before the old one is taken off. Nothing is carried over, so
// the caller must set skin and animations again.
void SugarVisual::replace_body(const std::string& body_key, int body_z) {
    auto body =
        engine::ptr_cast<engine::SkeletonNode>(level().resources().get_resource_by_key(body_key, true));
    ERROR_ASSERT(body.get() != nullptr, "SugarVisual: " + body_key + " is not a skeletal animation");
    if (c_body_) c_body_->remove_from_parent();
    c_body_ = body;
    add_child(c_body_.get(), body_z);
}

// Returned as a list, so that a derived class can append its own rows or register this set
// separately.
ListenerConfig SugarVisual::attachment_listeners() {
    return {{msg::kAssemble, {handler_of<&SugarVisual::on_assemble>(), nullptr}},
            {msg::kDisassemble, {handler_of<&SugarVisual::on_disassemble>(), nullptr}},
            {msg::kDestroy, {handler_of<&SugarVisual::on_destroy>(), nullptr}}};
}

// The scene is tested before the fetch, so no pooled object is taken when there is nowhere to show
// it.
void SugarVisual::add_particle(const char* key, int z_order, double scale) {
    if (!globals().Scene) return;
    auto particle =
        engine::ptr_cast<engine::ParticleSystemNode>(level().resources().get_resource_by_key(key));
    ERROR_ASSERT(particle.get() != nullptr, std::string("SugarVisual: ") + key + " is not a particle system");
    particle->set_local_z_order(z_order);
    particle->set_scale(scale);
    particle->set_auto_remove_on_finish(true);
    add_effect(particle.get());
}

void SugarVisual::add_skeleton_effect(const char* key, const std::string& animation, double scale, double life,
                                      int z_order) {
    if (!globals().Scene) return;
    auto effect = engine::ptr_cast<engine::SkeletonNode>(level().resources().get_resource_by_key(key));
    ERROR_ASSERT(effect.get() != nullptr, std::string("SugarVisual: ") + key + " is not a skeletal animation");
    // Tracks, scale and z order are all set again, because a pooled object's earlier state should
    // not be relied on.
    effect->clear_tracks();
    effect->set_scale(scale);
    effect->set_local_z_order(z_order);
    effect->set_animation(0, animation, false);
    // The life ends the effect, not the animation: with a life of 0.5, a one second animation is
    // cut halfway.
    effect->run_action(engine::Sequence::create(engine::DelayTime::create(life), engine::RemoveSelf::create()).get());
    add_effect(effect.get());
}

// The place is read once, from the visual's own origin, so the effect stays there even if the
// piece moves on.
void SugarVisual::add_effect(engine::Node* effect) {
    GameObject* scene = game_scene();
    if (!scene) return;
    // The board and effect layers share the scene's origin, so the owner's place is the same in both.
    effect->set_position(convert_to_world_space({0, 0}));
    scene->send_message(MessagePool::get_free_ex(msg::kNormalAddChild, effect, Message::N_DIRECT, this));
}

// The part of pooled() that needs no template, which keeps the resource manager's header out of
// SugarVisual.h.
engine::Ptr<engine::Node> SugarVisual::pooled_node(const std::string& key) const {
    return level().resources().get_resource_by_key(key);
}

void SugarVisual::throw_wrong_kind(const std::string& key) {
    ERROR_ASSERT(false, "SugarVisual: " + key + " is not of the kind this visual draws");
    // Keeps the noreturn promise even if the assert above comes back.
    std::abort();
}

void SugarVisual::add_remove_particles() {
    for (const char* key : {"normal_remove_particle_1", "normal_remove_particle_2", "normal_remove_particle_3"})
        add_particle(key, kRemoveParticleZOrder);
}

// A radius of 64 gives scale 1, a radius of 32 gives 0.5.
void SugarVisual::after_set_radius(Message& message) { set_scale(message.property()->x_new_value.to_number() / 64); }

void SugarVisual::after_set_color(Message& message) {
    const engine::Value& color = message.property()->x_new_value;
    if (color != engine::Value("random")) body()->set_skin(color.to_string());
}

// Call once per selection: a second lift before lower_owner would save 999 as the owner's own
// order.
void SugarVisual::lift_owner() {
    n_owner_z_order_ = owner()->local_z_order();
    owner()->set_local_z_order(kSelectedZOrder);
}

void SugarVisual::lower_owner() { owner()->set_local_z_order(n_owner_z_order_); }

void SugarVisual::highlight_on(int track, const char* animation, bool queued) {
    if (b_highlighted_) return;
    b_highlighted_ = true;
    if (queued)
        c_body_->add_animation(track, animation, true);
    else
        c_body_->set_animation(track, animation, true);
}

// Clears the flag even if no hint was running, so the next highlight_on starts the loop again. The
// closing animation plays once.
void SugarVisual::highlight_off(int track, const char* animation, bool queued) {
    b_highlighted_ = false;
    if (queued)
        c_body_->add_animation(track, animation, false);
    else
        c_body_->set_animation(track, animation, false);
}

void SugarVisual::on_assemble(Message&) { owner()->add_child(this, n_assemble_z_); }

void SugarVisual::on_disassemble(Message&) { remove_from_parent(); }

void SugarVisual::on_destroy(Message&) {
    c_body_->remove_from_parent();
    // From here body() returns null until replace_body mounts another one.
    c_body_ = nullptr;
}
