#include "GameEx/Components/Visuals/SugarVisual.h"

#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ResourceManagerEx.h"
#include "GameEx/Foundations/Utils/GlobalHelpers.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"

SugarVisual::SugarVisual(const std::string& body_key, int body_z, int assemble_z) : n_assemble_z_(assemble_z) {
    replace_body(body_key, body_z);
}

void SugarVisual::replace_body(const std::string& body_key, int body_z) {
    auto body =
        engine::ptr_cast<engine::SkeletonNode>(ResourceManagerEx::get_instance().get_resource_by_key(body_key, true));
    ERROR_ASSERT(body.get() != nullptr, "SugarVisual: " + body_key + " is not a skeletal animation");
    if (c_body_) c_body_->remove_from_parent();
    c_body_ = body;
    add_child(c_body_.get(), body_z);
}

ListenerConfig SugarVisual::attachment_listeners() {
    return {{"assemble", {handler_of<&SugarVisual::on_assemble>(), nullptr}},
            {"disassemble", {handler_of<&SugarVisual::on_disassemble>(), nullptr}},
            {"destroy", {handler_of<&SugarVisual::on_destroy>(), nullptr}}};
}

void SugarVisual::add_particle(const char* key, int z_order, double scale) {
    if (!GameGlobals::get().Scene) return;
    auto particle =
        engine::ptr_cast<engine::ParticleSystemNode>(ResourceManagerEx::get_instance().get_resource_by_key(key));
    ERROR_ASSERT(particle.get() != nullptr, std::string("SugarVisual: ") + key + " is not a particle system");
    particle->set_local_z_order(z_order);
    particle->set_scale(scale);
    particle->set_auto_remove_on_finish(true);
    add_effect(particle.get());
}

void SugarVisual::add_skeleton_effect(const char* key, const std::string& animation, double scale, double life,
                                      int z_order) {
    if (!GameGlobals::get().Scene) return;
    auto effect = engine::ptr_cast<engine::SkeletonNode>(ResourceManagerEx::get_instance().get_resource_by_key(key));
    ERROR_ASSERT(effect.get() != nullptr, std::string("SugarVisual: ") + key + " is not a skeletal animation");
    effect->clear_tracks();
    effect->set_scale(scale);
    effect->set_local_z_order(z_order);
    effect->set_animation(0, animation, false);
    effect->run_action(engine::Sequence::create(engine::DelayTime::create(life), engine::RemoveSelf::create()).get());
    add_effect(effect.get());
}

void SugarVisual::add_effect(engine::Node* effect) {
    GameObject* scene = GameGlobals::get().Scene.get();
    if (!scene) return;
    // The board and effect layers share the scene's origin, so the owner's place is the same in both.
    effect->set_position(convert_to_world_space({0, 0}));
    scene->send_message(MessagePool::get_free_ex("normal_add_child", effect, Message::N_DIRECT, this));
}

void SugarVisual::highlight_on(int track, const char* animation) {
    if (b_highlighted_) return;
    b_highlighted_ = true;
    c_body_->set_animation(track, animation, true);
}

void SugarVisual::highlight_off(int track, const char* animation) {
    b_highlighted_ = false;
    c_body_->set_animation(track, animation, false);
}

void SugarVisual::on_assemble(Message&) { owner()->add_child(this, n_assemble_z_); }

void SugarVisual::on_disassemble(Message&) { remove_from_parent(); }

void SugarVisual::on_destroy(Message&) {
    c_body_->remove_from_parent();
    c_body_ = nullptr;
}
