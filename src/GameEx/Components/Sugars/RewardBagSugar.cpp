/*
 * Sets up a dynamic round piece that uses the shared rim test but has no layers: one accepted hit
 * starts its removal. The rim handlers of the base send kStartRemove to the piece, and the handler
 * named here takes it from there.
 */
#include "GameEx/Components/Sugars/RewardBagSugar.h"

#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Components/Sugars/SugarProperties.h"
#include "GameEx/Components/Visuals/VisualMessages.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ObjectProperties.h"

// The null cue means that no break sound message is sent for this kind.
RewardBagSugar::RewardBagSugar() : RimmedSugar(nullptr) {
    add_obstacle_states();
    ObjectFactory& factory = level().factory();
    add_component(factory.get("RewardBagSugarVisual"), "visual");
    add_component(factory.get("CircleCollider"), "collider");
    add_component(factory.get("CircleSelector"), "selector");
    for (const char* tag : {"fracture", "reward_bag", "rimmed"}) get_category().add(tag);
    register_listeners_with_config(rimmed_listeners());
    // No layers: a hit that no fence absorbed removes it; the visual ends the removal.
    register_listeners_with_config({{msg::kStartRemove, {nullptr, handler_of<&RewardBagSugar::on_start_remove>()}},
                                    {msg::kRemoveStarted, {handler_of<&RewardBagSugar::on_nothing>(), nullptr}}});
    // There is no kLayers row, and on_layer_hit() does nothing at a count of 0. That is why
    // kStartRemove is given on_start_remove above: a layer count is not needed for the removal.
    register_properties_with_config({{prop::kMaterial, PhysicsValues::from_material({0.3, 0, 0})},
                                     {prop::kRadius, 60},
                                     {prop::kState, "normal"},
                                     {prop::kDynamic, true},
                                     {prop::kId, "rewardbag"}});
}

engine::Value RewardBagSugar::rim_area() { return ask_selector(); }
