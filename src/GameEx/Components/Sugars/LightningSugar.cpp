/*
 * Runs the lightning special in two modes that share one path and differ in the selector, remover
 * and wind-up in use. set_mode picks these, and must run before the "remove" event, because
 * on_lightning_remove_started reads the delay it wrote. After the wind-up take_area selects and
 * locks the pieces, tells the scene and hands them to the remover; the finish message brings a
 * list back and closes the round. A combine decides between total mode and a colour removal that
 * also generates pieces.
 */
#include "GameEx/Components/Sugars/LightningSugar.h"

#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Components/Removers/RemoverMessages.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Components/Sugars/SugarProperties.h"
#include "GameEx/Components/Visuals/VisualMessages.h"
#include "GameEx/Components/Visuals/VisualProperties.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/PropertyParam.h"

using engine::Value;

namespace {
constexpr double kFrame = 0.033;
// The wind-ups in seconds: 3 x 0.033 = 0.099 for colour mode and 40 x 0.033 = 1.32 for total mode.
constexpr double kColorWindUp = 3 * kFrame;
constexpr double kTotalWindUp = 40 * kFrame;
constexpr int kTotalZOrder = 99;
}  // namespace

// Built once, on the first call, and shared by all lightnings; it extends the table of BaseSugar
// by one hook.
const HookTable& LightningSugar::hook_table() {
    static const HookTable table(BaseSugar::hook_table(),
                                 {{"after_set_select_color", handler_of<&LightningSugar::after_set_select_color>()}});
    return table;
}

LightningSugar::LightningSugar() {
    use_hooks(hook_table());
    get_category().add("special");
    get_category().add("lightning");
    add_special_states();
    ObjectFactory& factory = level().factory();
    // Both pairs are made once and held for the life of the piece, so a change of mode only files
    // other parts. The colour selector must exist before "select_color" is set, since the hook
    // writes to it.
    c_color_selector_ = factory.get("ColorSelector");
    c_total_selector_ = factory.get("TotalSelector");
    c_color_remover_ = factory.get("LightningRemover");
    c_total_remover_ = factory.get("TotalRemover");
    add_component(factory.get("SpecialSugarVisual"), "visual");
    add_component(factory.get("CircleCollider"), "collider");
    add_component(factory.get("CombineGenerator"), "generator");
    register_listeners_with_config(special_listeners());
    register_listeners_with_config(
        {{msg::kIgnite, {handler_of<&LightningSugar::on_lightning_ignite>(), nullptr}},
         {msg::kStartRemove, {handler_of<&LightningSugar::on_lightning_start_remove>(), nullptr}},
         {msg::kFinishRemove, {handler_of<&LightningSugar::on_lightning_finish_remove>(), nullptr}},
         {msg::kRemoveStarted, {handler_of<&LightningSugar::on_lightning_remove_started>(), nullptr}},
         {msg::kCombine, {handler_of<&LightningSugar::on_lightning_combine>(), nullptr}},
         {msg::kReset, {handler_of<&LightningSugar::on_reset>(), nullptr}},
         {msg::kDestroy, {handler_of<&LightningSugar::on_lightning_destroy>(), nullptr}},
         {msg::kSpecialLinkTriggered, {handler_of<&LightningSugar::on_special_link_triggered>(), nullptr}},
         {msg::kSpecialTriggered, {handler_of<&LightningSugar::on_special_triggered>(), nullptr}}});
    register_properties_with_config({{prop::kDynamic, true},
                                     {prop::kColor, "lightning"},
                                     {prop::kRadius, 60},
                                     {prop::kState, "normal"},
                                     {prop::kMaterial, PhysicsValues::from_material({0.1, 0.0, 0.0})},
                                     {prop::kIgniteDelay, 1.5},
                                     {prop::kType, "lightning"},
                                     {prop::kStartDelay, 0},
                                     {prop::kSelectColor, "red"},
                                     {prop::kId, "lightning"}});
    // Comes last because it needs the four parts above and replaces the start delay of 0 just
    // registered with that of colour mode.
    set_mode(false);
}

// Both modes file their parts under the same two names, so the old pair is taken off before the
// new one goes on. The members still hold the pair that is taken off, ready for the next switch.
void LightningSugar::set_mode(bool total) {
    remove_component("selector");
    remove_component("remover");
    add_component((total ? c_total_selector_ : c_color_selector_).get(), "selector");
    add_component((total ? c_total_remover_ : c_color_remover_).get(), "remover");
    b_total_ = total;
    set(prop::kTotal, total);
    set(prop::kStartDelay, total ? kTotalWindUp : kColorWindUp);
    if (total) set_local_z_order(kTotalZOrder);
}

// Neither mode's area depends on where the piece stands.
Value LightningSugar::select_area(const engine::Vec2&, bool lock) {
    auto ask = MessagePool::get_free_ex(
        msg::kSelect, Value::record({{"ban_message", true}, {"position", PhysicsValues::from_point(position())}}));
    // Asks whichever selector is filed now, so the mode must be set beforehand. An answer that is
    // no table becomes an empty list, and with lock set, each piece found is told to lock.
    get_component("selector")->send_message(*ask);
    const Value list = ask->x_result.is_table() ? ask->x_result : Value::table();
    if (lock)
        for (const Value& item : list.as_table().sequence())
            if (auto* piece = item.as<GameObject>())
                piece->send_message(MessagePool::get_free_ex(msg::kLock, "", Message::N_TUNNEL, this));
    return list;
}

// Selects once and uses the same list throughout, so that scene, generator and remover all work on
// the same pieces. The remover gets its task last, when the pieces are locked, the scene knows of
// them and the generator has its candidates.
void LightningSugar::take_area() {
    const Value list = select_area(position(), true);
    // FractureManager listens for this message too and passes it to the rimmed obstacles.
    send_scene(msg::kLightningRemoveBegin, list);
    send_scene(msg::kSpecialRemoveStart, special_record(list));
    set_component("generator", "candidate_list", candidates(list));
    send_component("remover", msg::kAssignRemoveTask, list);
}

// Writes to the held colour selector and not to the one filed as "selector", so a colour set
// during total mode is there when colour mode returns.
void LightningSugar::after_set_select_color(Message& message) {
    c_color_selector_->set(prop::kSelectColor, message.property()->x_new_value);
}

void LightningSugar::on_lightning_ignite(Message&) {
    set_mode(false);
    c_state_machine_.do_event("ignite");
}

// A plain removal runs in colour mode, whatever mode was set before.
void LightningSugar::on_lightning_start_remove(Message&) {
    set_mode(false);
    c_state_machine_.do_event("remove");
}

// The pieces are picked in the callback, when the wind-up is over, so the selection shows the
// board as it is then and not as it was when the removal began.
void LightningSugar::on_lightning_remove_started(Message&) {
    hold_round_for(get(prop::kStartDelay).to_number(0), [this] { take_area(); });
}

// Closes the round with the list the message brings, or an empty one if it brings none. The mode
// is still the one the removal ran in, and it decides which of the two lightning messages ends the
// report.
void LightningSugar::on_lightning_finish_remove(Message& message) {
    const Value list = message.x_param.is_table() ? message.x_param : Value::table();
    // Takes back the enable that on_lightning_combine may have set, so generating does not carry
    // over into a later removal.
    set_component("generator", "enable", false);
    send_self(msg::kRemoveFinished);
    send_scene(msg::kRemoveSugar, this);
    send_scene(msg::kSpecialRemoveFinish, special_record(list));
    send_scene(msg::kFinishAction, "");
    send_scene(b_total_ ? msg::kLightningRemoveIgnite : msg::kLightningRemove, this);
}

// The parameter names the partner's type. "lightning" means total mode and leaves the generator
// alone; any other value becomes the type to generate, and the removal runs in colour mode. The
// generator is set up before the event, ahead of the candidates that take_area will give it.
void LightningSugar::on_lightning_combine(Message& message) {
    if (message.x_param == Value("lightning")) {
        set_mode(true);
        c_state_machine_.do_event("remove");
        send_scene(msg::kTotalRemoveStart, "");
        return;
    }
    set_component("generator", "generate_type", message.x_param);
    set_component("generator", "enable", true);
    set_mode(false);
    c_state_machine_.do_event("remove");
}

// The inherited handler runs first, while the parts are still held. Clearing the members then lets
// go of all four, also the pair not filed at the moment; set_mode cannot be used after this.
void LightningSugar::on_lightning_destroy(Message& message) {
    on_destroy(message);
    c_color_selector_ = c_total_selector_ = c_color_remover_ = c_total_remover_ = nullptr;
}

// Triggered by itself, the lightning goes back to colour mode, also after a link had put it in
// total mode.
void LightningSugar::on_special_triggered(Message&) { set_mode(false); }

// Total mode needs a list in which each entry is a piece tagged "lightning". Two lightnings give
// total mode, a lightning and a bomb give colour mode, and so does a parameter that is no table.
void LightningSugar::on_special_link_triggered(Message& message) {
    bool all_lightning = message.x_param.is_table();
    if (all_lightning)
        for (const Value& item : message.x_param.as_table().sequence()) {
            auto* piece = item.as<GameObject>();
            all_lightning = all_lightning && piece && piece->get_category().has("lightning");
        }
    set_mode(all_lightning);
}
