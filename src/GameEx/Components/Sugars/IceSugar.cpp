/*
 * Assembles an obstacle of three layers from factory-made parts and leaves hits and layers to
 * RimmedSugar, supplying its break message and rim area.
 */
#include "GameEx/Components/Sugars/IceSugar.h"

#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/Sugars/SugarProperties.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ObjectProperties.h"

namespace {
constexpr double kRimSide = 160;
}

IceSugar::IceSugar() : RimmedSugar(&msg::kIceBreak) {
    add_obstacle_states();
    ObjectFactory& factory = level().factory();
    add_component(factory.get("IceSugarVisual"), "visual");
    add_component(factory.get("BoxCollider"), "collider");
    add_component(factory.get("BoxSelector"), "selector");
    // "rimmed" is the tag FractureManager works by, for links and lightning; "fracture" opens the
    // ice to the areas of specials and items.
    for (const char* tag : {"fracture", "ice", "rimmed"}) get_category().add(tag);
    register_listeners_with_config(rimmed_listeners());
    register_properties_with_config({{prop::kState, "normal"}, {prop::kLayers, 3}, {prop::kId, "ice"}});
}

engine::Value IceSugar::rim_area() { return box_area(kRimSide); }
