/*
 * Sets up a dynamic round obstacle on top of the shared rimmed behaviour: the base tests the rim
 * and counts layers, while this class supplies the components, the defaults and the area query. A
 * reset puts the layer count back to one and then runs the shared obstacle reset.
 */
#include "GameEx/Components/Sugars/MoveableIceSugar.h"

#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/Sugars/SugarProperties.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"

MoveableIceSugar::MoveableIceSugar() : RimmedSugar(&msg::kMoveableBreak) {
    add_obstacle_states();
    ObjectFactory& factory = level().factory();
    add_component(factory.get("MoveableIceSugarVisual"), "visual");
    add_component(factory.get("CircleCollider"), "collider");
    add_component(factory.get("CircleSelector"), "selector");
    for (const char* tag : {"fracture", "moveable_ice", "rimmed"}) get_category().add(tag);
    register_listeners_with_config(rimmed_listeners());
    register_listeners_with_config({{msg::kReset, {handler_of<&MoveableIceSugar::on_reset>(), nullptr}}});
    // With one layer, the first hit that on_layer_hit() accepts takes the count from 1 to 0 and
    // starts the removal.
    register_properties_with_config({{prop::kMaterial, PhysicsValues::from_material({0.3, 0, 0})},
                                     {prop::kRadius, 60},
                                     {prop::kState, "normal"},
                                     {prop::kLayers, 1},
                                     {prop::kDynamic, true},
                                     {prop::kId, "moveableice"}});
}

// Asks the circle selector as it is, without placing or sizing it first as box_area() does.
engine::Value MoveableIceSugar::rim_area() { return ask_selector(); }

// One layer for every new life, unless the config or the placement says otherwise.
void MoveableIceSugar::on_reset(Message& message) {
    set(prop::kLayers, 1);
    // Has to follow the line above, or the 1 would overwrite a count given during the reset.
    on_obstacle_reset(message);
}
