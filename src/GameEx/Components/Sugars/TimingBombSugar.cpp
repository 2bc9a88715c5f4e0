/*
 * Counts a bomb down by one at each "round_finish" of the player and tells the scene when the
 * count reaches 0. The live count is n_count_down_, not the stored property: the hooks copy writes
 * of "count_down" into it and answer reads from it. A reset puts the full countdown back before
 * the base class applies its own.
 */
#include "GameEx/Components/Sugars/TimingBombSugar.h"

#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/Sugars/SugarProperties.h"
#include "GameEx/Components/Visuals/VisualMessages.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/PropertyParam.h"

using engine::Value;

const HookTable& TimingBombSugar::hook_table() {
    static const HookTable table(
        BaseSugar::color_hook_table(),
        {{"before_set_color", handler_of<&TimingBombSugar::before_set_color>()},
         {"after_set_count_down", handler_of<&TimingBombSugar::after_set_count_down>()},
         {"after_get_count_down", handler_of<&TimingBombSugar::after_get_count_down>()},
         {"after_set_tagged", handler_of<&TimingBombSugar::after_set_tagged>()}});
    return table;
}

TimingBombSugar::TimingBombSugar() {
    use_hooks(hook_table());
    add_colored_states();
    ObjectFactory& factory = level().factory();
    add_component(factory.get("TimingBombSugarVisual"), "visual");
    add_component(factory.get("CircleCollider"), "collider");
    get_category().add("timing_bomb");
    register_listeners_with_config(colored_listeners());
    register_listeners_with_config({{msg::kRoundFinish, {handler_of<&TimingBombSugar::on_round_finish>(), nullptr}},
                                    {msg::kReset, {handler_of<&TimingBombSugar::on_reset>(), nullptr}}});
    PropertyConfig rows = {{prop::kDynamic, true}, {prop::kRadius, 62}, {prop::kState, "normal"}, {prop::kCountDown, kDefaultCountDown}};
    add_color_weights(rows);
    rows.insert(rows.end(), {{prop::kColor, "red"}, {prop::kId, "timingbomb"}, {prop::kTagged, "false"}});
    register_properties_with_config(rows);
}

// Only notes whether a random colour is wanted; unlike the transform sugar, no colour tag is
// added.
void TimingBombSugar::before_set_color(Message& message) {
    b_random_color_ = message.property()->x_new_value == Value("random");
}

// A value that is no number gives the default of 11.
void TimingBombSugar::after_set_count_down(Message& message) {
    n_count_down_ = message.property()->x_new_value.to_int(kDefaultCountDown);
}

// The countdown lowers the member without setting the property, so after three rounds from 11 a
// read must answer 8 from here, not the stored 11.
void TimingBombSugar::after_get_count_down(Message& message) { message.property()->x_return_value = n_count_down_; }

// Only the boolean true adds the tag; the string "false", the registered default, takes the other
// branch.
void TimingBombSugar::after_set_tagged(Message& message) {
    if (message.property()->x_new_value == Value(true))
        get_category().add("tagged");
    else
        get_category().remove("tagged");
}

// Only the player's rounds count; the count goes on below 0 without a second explosion.
void TimingBombSugar::on_round_finish(Message& message) {
    if (message.x_param != Value("player")) return;
    // From 11, the eleventh player round brings 0 and the explosion. "reduce_count" goes out on
    // every counted round, the last one included.
    --n_count_down_;
    send_self(msg::kReduceCount);
    GameObject* scene = game_scene();
    // Tests for exactly 0, so a bomb set to 0 goes to -1 on its next round and sends no explosion.
    if (n_count_down_ == 0 && scene)
        scene->send_message(MessagePool::get_free_ex(msg::kTimingBombExplode, Value(), Message::N_DIRECT, this));
}

// A bomb from the pool starts from the full countdown, never from where its last life stopped;
// the config, and after it the placement, may give another.
void TimingBombSugar::on_reset(Message& message) {
    set(prop::kCountDown, kDefaultCountDown);
    BaseSugar::on_reset(message);
}
