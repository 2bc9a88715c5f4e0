/*
 * Keeps one sprite fitted to the size of a wall. A new texture swaps the sprite under the owner's
 * node, and new sides resize the sprite that is there. The three property hooks meet in
 * fit_sprite(), which needs both sides at once, so each hook reads from the stored properties what
 * its message does not carry.
 */
#include "GameEx/Components/Visuals/BarrierSugarVisual.h"

#include "GameEx/Components/Visuals/VisualProperties.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/PropertyParam.h"
#include "GameEx/Foundations/ResourceManagerEx.h"

const HookTable& BarrierSugarVisual::hook_table() {
    static const HookTable table(GameObject::hook_table(),
                                 {{"after_set_texture", handler_of<&BarrierSugarVisual::after_set_texture>()},
                                  {"after_set_width", handler_of<&BarrierSugarVisual::after_set_width>()},
                                  {"after_set_height", handler_of<&BarrierSugarVisual::after_set_height>()}});
    return table;
}

BarrierSugarVisual::BarrierSugarVisual() {
    use_hooks(hook_table());
    register_listeners_with_config({{msg::kDestroy, {handler_of<&BarrierSugarVisual::on_destroy>(), nullptr}}});
    register_properties_with_config({{prop::kWidth, 100}, {prop::kHeight, 100}, {prop::kTexture, "barrier_60"}});
}

void BarrierSugarVisual::after_set_texture(Message& message) {
    engine::Ptr<engine::Node> sprite =
        level().resources().get_resource_by_key(message.property()->x_new_value.to_string());
    if (owner()) {
        // The old sprite leaves the owner before the new one is added, otherwise both would be
        // drawn.
        if (c_sprite_) c_sprite_->remove_from_parent();
        owner()->add_child(sprite.get(), 0);
    }
    c_sprite_ = sprite;
    // Only the texture is changing here, so both stored sides are current and size the new sprite.
    fit_sprite(get(prop::kWidth).to_number(), get(prop::kHeight).to_number());
}

// Hooks run before the value is stored: the new side comes from the message.
void BarrierSugarVisual::after_set_width(Message& message) {
    fit_sprite(message.property()->x_new_value.to_number(), get(prop::kHeight).to_number());
}

void BarrierSugarVisual::after_set_height(Message& message) {
    fit_sprite(get(prop::kWidth).to_number(), message.property()->x_new_value.to_number());
}

void BarrierSugarVisual::fit_sprite(double width, double height) {
    // Without a sprite, or with a side of zero or less, the size stays as it was. With 100 by 100
    // stored, a new width of 200 arrives here as 200 by 100.
    if (c_sprite_ && width > 0 && height > 0) c_sprite_->set_content_size({width, height});
}

// Drops the reference only and does not detach the node. Later width and height changes then find
// no sprite and do nothing.
void BarrierSugarVisual::on_destroy(Message&) { c_sprite_ = nullptr; }
