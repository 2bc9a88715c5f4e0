#include "GameEx/Components/Visuals/BarrierSugarVisual.h"

#include "GameEx/Foundations/PropertyParam.h"
#include "GameEx/Foundations/ResourceManagerEx.h"

const HookTable& BarrierSugarVisual::hook_table() {
    static const HookTable table(GameObject::hook_table(),
                                 {{"after_set_texture", handler_of<&BarrierSugarVisual::after_set_texture>()}});
    return table;
}

BarrierSugarVisual::BarrierSugarVisual() {
    use_hooks(hook_table());
    register_listeners_with_config({{"destroy", {handler_of<&BarrierSugarVisual::on_destroy>(), nullptr}}});
    register_properties_with_config({{"texture", "barrier_60"}});
}

void BarrierSugarVisual::after_set_texture(Message& message) {
    engine::Ptr<engine::Node> sprite =
        ResourceManagerEx::get_instance().get_resource_by_key(message.property()->x_new_value.to_string());
    if (owner()) {
        if (c_sprite_) c_sprite_->remove_from_parent();
        owner()->add_child(sprite.get(), 0);
    }
    c_sprite_ = sprite;
}

void BarrierSugarVisual::on_destroy(Message&) { c_sprite_ = nullptr; }
