/*
 * Collects the different colours removed beside a fan and removes the fan when it has enough of
 * them. The start of a link or lightning removal notes one neighbouring colour, and its finish, or
 * a hit in between, turns that colour into a fill. The noted colour and the list of colours filled
 * so far are the state that links these messages, and a reset clears both.
 */
#include "GameEx/Components/Sugars/FanSugar.h"

#include <algorithm>
#include <cstdlib>

#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Selectors/SelectorProperties.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Components/Sugars/SugarProperties.h"
#include "GameEx/Components/Visuals/VisualMessages.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"

using engine::Value;

FanSugar::FanSugar() {
    add_obstacle_states();
    ObjectFactory& factory = level().factory();
    add_component(factory.get("FanSugarVisual"), "visual");
    add_component(factory.get("CircleCollider"), "collider");
    add_component(factory.get("CircleSelector"), "selector");
    get_category().add("fan");
    get_category().add("rimmed");
    register_listeners_with_config({{msg::kSelect, {handler_of<&FanSugar::on_select>(), nullptr}},
                                    {msg::kUnselect, {handler_of<&FanSugar::on_unselect>(), nullptr}},
                                    {msg::kLinkRemoveStart, {handler_of<&FanSugar::on_rim_color>(), nullptr}},
                                    {msg::kLightningRemoveBegin, {handler_of<&FanSugar::on_rim_color>(), nullptr}},
                                    {msg::kLinkRemoveFinish, {handler_of<&FanSugar::on_rim_hit>(), nullptr}},
                                    {msg::kLightningRemoveFinish, {handler_of<&FanSugar::on_rim_hit>(), nullptr}},
                                    {msg::kStartRemove, {handler_of<&FanSugar::on_fan_start_remove>(), nullptr}},
                                    {msg::kRemoveStarted, {handler_of<&FanSugar::on_remove_started>(), nullptr}},
                                    {msg::kFinishRemove, {handler_of<&FanSugar::on_finish_remove>(), nullptr}},
                                    {msg::kReset, {handler_of<&FanSugar::on_fan_reset>(), nullptr}}});
    // A volume of 0 means the fan never completes, so a map has to give a positive one.
    register_properties_with_config({{prop::kVolume, 0},
                                     {prop::kRadius, 90},
                                     {prop::kState, "normal"},
                                     {prop::kDynamic, false},
                                     {prop::kWidth, 90},
                                     {prop::kHeight, 90},
                                     {prop::kId, "fan"}});
}

// Notes the colour at the start, as text, so the fill at the finish needs nothing from pieces that
// may have left the board by then.
void FanSugar::on_rim_color(Message& message) {
    if (!message.x_param.is_table()) return;
    GameObject* selector = get_component("selector");
    // Only the filter is cleared here; the reach stays as the selector has it.
    selector->set(prop::kFilter, Value::table());
    engine::Ptr<Message> ask =
        MessagePool::get_free_ex(msg::kSelect, Value::record({{"ban_message", true}}), Message::N_DIRECT, this);
    selector->send_message(ask);
    if (!ask->x_result.is_table()) return;
    const auto listed = message.x_param.as_table().sequence();
    for (const Value& found : ask->x_result.as_table().sequence()) {
        auto* piece = found.as<GameObject>();
        if (!piece) continue;
        if (std::any_of(listed.begin(), listed.end(), [piece](const Value& v) { return v.as<GameObject>() == piece; })) {
            s_remove_color_ = piece->get(prop::kColor).to_string();
            // One colour per removal is enough: the first found piece that is also in the list
            // decides, and the selector's order settles which that is.
            return;
        }
    }
}

// Clearing the colour closes the removal, so a later finish without a neighbour fills nothing.
void FanSugar::on_rim_hit(Message&) {
    if (!s_remove_color_.empty()) fill();
    s_remove_color_.clear();
}

// A hit from outside fills nothing unless a rim colour is pending.
void FanSugar::on_fan_start_remove(Message&) {
    // The colour stays pending here, so the finish that follows calls fill again, which ignores
    // the repeat.
    if (!s_remove_color_.empty()) fill();
}

void FanSugar::fill() {
    // Each colour counts once. With a volume of 3, blue, red and blue again leave two entries;
    // green then makes three and starts the removal.
    if (std::find(t_colors_.begin(), t_colors_.end(), s_remove_color_) != t_colors_.end()) return;
    t_colors_.push_back(s_remove_color_);
    send_message(MessagePool::get_free_ex(msg::kFillColor, s_remove_color_, Message::N_TUNNEL, this));
    SceneMail::send(game_scene(), msg::kFlowerFill, "", Message::N_TUNNEL, this);
    // A map may write the volume as a numeric text.
    const Value volume = get(prop::kVolume);
    // Text that does not start with a number reads as 0, which leaves the fan unable to complete.
    const double needed = volume.is_string() ? std::atof(volume.as_string().c_str()) : volume.to_number(0);
    // Testing for equality fires the event only on the fill that reaches the volume; a further new
    // colour makes the list longer than needed and does not fire it again.
    if (needed > 0 && static_cast<double>(t_colors_.size()) == needed) c_state_machine_.do_event("remove");
}

// Without clearing the list, a reused fan would refuse colours from its earlier life and complete
// at the wrong count.
void FanSugar::on_fan_reset(Message& message) {
    s_remove_color_.clear();
    t_colors_.clear();
    on_reset(message);
}
