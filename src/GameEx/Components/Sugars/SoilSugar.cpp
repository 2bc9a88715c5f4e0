/*
 * Sets up a square obstacle with three layers on the shared rimmed behaviour, with a box query for
 * its rim. The second constructor lets a related kind reuse the setup.
 */
#include "GameEx/Components/Sugars/SoilSugar.h"

#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/Sugars/SugarProperties.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ObjectProperties.h"

namespace {
constexpr double kRimSide = 150;
}

SoilSugar::SoilSugar() : SoilSugar("soil", "SoilSugarVisual") {}

// kind serves as both the category tag and the id.
SoilSugar::SoilSugar(const char* kind, const char* visual_key) : RimmedSugar(&msg::kSoilBreak) {
    add_obstacle_states();
    ObjectFactory& factory = level().factory();
    add_component(factory.get(visual_key), "visual");
    add_component(factory.get("BoxCollider"), "collider");
    add_component(factory.get("BoxSelector"), "selector");
    for (const char* tag : {"fracture", kind, "rimmed"}) get_category().add(tag);
    register_listeners_with_config(rimmed_listeners());
    register_properties_with_config(
        {{prop::kState, "normal"}, {prop::kLayers, 3}, {prop::kId, kind}, {prop::kWidth, 124}, {prop::kHeight, 124}});
}

// The piece measures 124, so a side of 150 reaches 13 beyond each edge.
engine::Value SoilSugar::rim_area() { return box_area(kRimSide); }
