/*
 * Adds the shell's sprite to the soil look and takes it off again before the inherited teardown
 * runs.
 */
#include "GameEx/Components/Visuals/ConchSugarVisual.h"

#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/ResourceManagerEx.h"

namespace {
constexpr int kSpriteZ = 1;
}

ConchSugarVisual::ConchSugarVisual()
    : c_conch_sprite_(level().resources().get_resource_by_key("conch_sprite", true)) {
    add_child(c_conch_sprite_.get(), kSpriteZ);
    // The hooks ran with the soil's skins while the base was built.
    body()->set_skin(skin_for(get(prop::kLayers).to_int(3)));
    register_listeners_with_config({{msg::kDestroy, {handler_of<&ConchSugarVisual::on_destroy>(), nullptr}}});
}

// While the base constructor runs, a virtual call cannot reach this override, hence the
// constructor's own set_skin once the base is built.
std::string ConchSugarVisual::skin_for(int layers) const {
    if (layers >= 3) return "3";
    return std::to_string(layers) + "_1";
}

// The same message goes on to the base handler afterwards.
void ConchSugarVisual::on_destroy(Message& message) {
    c_conch_sprite_->remove_from_parent();
    c_conch_sprite_ = nullptr;
    SugarVisual::on_destroy(message);
}
