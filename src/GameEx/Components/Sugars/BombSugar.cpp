#include "GameEx/Components/Sugars/BombSugar.h"

#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Components/Impulsers/ImpulserMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Components/Sugars/SugarProperties.h"
#include "GameEx/Components/Visuals/VisualMessages.h"
#include "GameEx/Foundations/LevelEvents.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectProperties.h"

using engine::Value;

BombSugar::BombSugar() {
    get_category().add("special");
    get_category().add("bomb");
    add_special_states();
    add_blast_components("CircleSelector", true, blast_filter());
    register_listeners_with_config(special_listeners());
    register_listeners_with_config({{msg::kRemoveStarted, {handler_of<&BombSugar::on_bomb_remove_started>(), nullptr}}});
    register_properties_with_config({{prop::kDynamic, true},
                                     {prop::kColor, "bomb"},
                                     {prop::kNormalRadius, 120},
                                     {prop::kIgniteRadius, 240},
                                     {prop::kRadius, 60},
                                     {prop::kState, "normal"},
                                     {prop::kMaterial, PhysicsValues::from_material({0.1, 0.0, 0.0})},
                                     {prop::kIgniteDelay, 1.5},
                                     {prop::kType, "bomb"},
                                     {prop::kBanIgnite, false},
                                     {prop::kId, "bomb"}});
}

void BombSugar::use_area(bool ignited) {
    get_component("selector")->set(prop::kSelectRadius, get(ignited ? "ignite_radius" : "normal_radius"));
}

Value BombSugar::select_area(const engine::Vec2& p, bool) {
    auto ask = MessagePool::get_free_ex(
        msg::kSelect, Value::record({{"ban_message", true}, {"position", PhysicsValues::from_point(p)}}));
    get_component("selector")->send_message(*ask);
    return ask->x_result.is_table() ? ask->x_result : Value::table();
}

void BombSugar::on_bomb_remove_started(Message& message) {
    SceneMail::event(evt::kBombTriggered);
    on_area_remove_started(message);
}

void BombSugar::report_finish(const Value& list) {
    SpecialSugar::report_finish(list);
    if (GameObject* impulser = get_component("impulser"))
        impulser->send_message(
            MessagePool::get_free_ex(msg::kApplyImpulse, PhysicsValues::from_point(position()), Message::N_TUNNEL, this));
}
