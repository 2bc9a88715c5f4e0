#include "GameEx/Components/Visuals/NormalSugarVisual.h"

#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/PropertyParam.h"
#include "GameEx/Foundations/ResourceManagerEx.h"
#include "GameEx/Foundations/Utils/GlobalHelpers.h"
#include "engine/anim/ParticleSystemNode.h"

namespace {
constexpr int kSelectedZOrder = 999;
constexpr int kParticleZOrder = 9;
constexpr int kHintTrack = 2;
const char* const kRemoveParticles[] = {"normal_remove_particle_1", "normal_remove_particle_2",
                                        "normal_remove_particle_3"};
}  // namespace

const HookTable& NormalSugarVisual::hook_table() {
    static const HookTable table(GameObject::hook_table(),
                                 {{"after_set_radius", handler_of<&NormalSugarVisual::after_set_radius>()},
                                  {"after_set_color", handler_of<&NormalSugarVisual::after_set_color>()}});
    return table;
}

NormalSugarVisual::NormalSugarVisual() {
    use_hooks(hook_table());
    engine::Ptr<engine::Node> body = ResourceManagerEx::get_instance().get_resource_by_key("normal_sugar_spine", true);
    c_body_ = engine::ptr_cast<engine::SkeletonNode>(body);
    ERROR_ASSERT(c_body_.get() != nullptr, "NormalSugarVisual: normal_sugar_spine is not a skeletal animation");
    c_body_->set_animation(0, "idle", false);
    add_child(c_body_.get());
    register_listeners_with_config({{"assemble", {handler_of<&NormalSugarVisual::on_assemble>(), nullptr}},
                                    {"disassemble", {handler_of<&NormalSugarVisual::on_disassemble>(), nullptr}},
                                    {"selected", {handler_of<&NormalSugarVisual::on_selected>(), nullptr}},
                                    {"unselected", {handler_of<&NormalSugarVisual::on_unselected>(), nullptr}},
                                    {"remove_started", {handler_of<&NormalSugarVisual::on_remove_started>(), nullptr}},
                                    {"highlight_on", {handler_of<&NormalSugarVisual::on_highlight_on>(), nullptr}},
                                    {"highlight_off", {handler_of<&NormalSugarVisual::on_highlight_off>(), nullptr}},
                                    {"reset", {handler_of<&NormalSugarVisual::on_reset>(), nullptr}},
                                    {"destroy", {handler_of<&NormalSugarVisual::on_destroy>(), nullptr}}});
    register_properties_with_config({{"radius", 1}, {"color", "red"}});
}

std::string NormalSugarVisual::color() { return get_property("color")->x_value.to_string(); }

void NormalSugarVisual::after_set_radius(Message& message) {
    set_scale(message.property()->x_new_value.to_number() / 64);
}

void NormalSugarVisual::after_set_color(Message& message) {
    c_body_->set_skin(message.property()->x_new_value.to_string());
}

void NormalSugarVisual::on_assemble(Message&) { owner()->add_child(this); }

void NormalSugarVisual::on_disassemble(Message&) { remove_from_parent(); }

void NormalSugarVisual::on_selected(Message&) {
    c_body_->set_skin(color() + "_face");
    c_body_->set_animation(0, "touch", false);
    c_body_->add_animation(0, "hold", true);
    n_owner_z_order_ = owner()->local_z_order();
    owner()->set_local_z_order(kSelectedZOrder);
    set_scale(1.0);
}

void NormalSugarVisual::on_unselected(Message&) {
    c_body_->set_skin(color());
    c_body_->set_animation(0, "untouch", false);
    owner()->set_local_z_order(n_owner_z_order_);
    set_scale(0.95);
}

void NormalSugarVisual::on_remove_started(Message&) {
    c_body_->set_skin(color());
    GameObject* scene = GameGlobals::get().Scene.get();
    if (!scene) return;
    // The piece may already be off the board; its last place is still its position.
    const engine::Vec2 at = convert_to_world_space({0, 0});
    for (const char* key : kRemoveParticles) {
        auto particle =
            engine::ptr_cast<engine::ParticleSystemNode>(ResourceManagerEx::get_instance().get_resource_by_key(key));
        ERROR_ASSERT(particle.get() != nullptr, std::string("NormalSugarVisual: ") + key + " is not a particle system");
        particle->set_position(at);
        particle->set_local_z_order(kParticleZOrder);
        particle->set_auto_remove_on_finish(true);
        scene->send_message(MessagePool::get_free_ex("normal_add_child", particle, Message::N_DIRECT, this));
    }
}

void NormalSugarVisual::on_highlight_on(Message&) {
    if (b_highlighted_) return;
    b_highlighted_ = true;
    c_body_->set_animation(kHintTrack, "tishi", true);
}

void NormalSugarVisual::on_highlight_off(Message&) {
    b_highlighted_ = false;
    c_body_->set_animation(kHintTrack, "tishi_end", false);
}

void NormalSugarVisual::on_reset(Message&) {
    c_body_->set_animation(0, "untouch", false);
    c_body_->add_animation(0, "idle", false);
}

void NormalSugarVisual::on_destroy(Message&) {
    c_body_->remove_from_parent();
    c_body_ = nullptr;
}
