/*
 * Runs a special piece from a tap, a fuse or a combination to its blast. Each route enters the
 * state "remove", which sets the area and sends "remove_started"; on_area_remove_started then
 * selects and locks the pieces, hands them to the remover and sends "finish_remove", which leads
 * to report_finish. A fuse passes through "ignite" first and waits in hold_round_for, and
 * b_ignited_ carries that fact to the blast. A "start_action" sent to the scene needs its own
 * "finish_action", or the round stays held.
 */
#include "GameEx/Components/Sugars/SpecialSugar.h"

#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Components/Filters/PieceTraits.h"
#include "GameEx/Components/Generators/GeneratorMessages.h"
#include "GameEx/Components/Removers/RemoverMessages.h"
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
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"

using engine::Value;

namespace {
// One condition of a property filter: term("state", "normal") gives the list {"state", "=",
// "normal"}.
Value term(const char* key, Value value) { return Value::list({key, "=", std::move(value)}); }
}  // namespace

// Both halves must hold: the category half asks for any one of the traits, the property half for
// state "normal". A piece whose fuse burns is in "ignite", so another blast's filter passes over
// it.
Value SpecialSugar::area_filter(unsigned traits) {
    Value category = PieceTraits::any_tag(traits);
    Value property = Value::list({term("state", "normal")});
    property.set("type", "and");
    return Value::record({{"t_category_filter", category}, {"t_property_filter", property}});
}

Value SpecialSugar::blast_filter() {
    return area_filter(PieceTraits::Blasted);
}

SpecialSugar::SpecialSugar() = default;

// The first callback of a state runs on entry, the second on leaving, so a selected piece that is
// removed or ignited still sends "unselected".
void SpecialSugar::add_special_states() {
    c_state_machine_.add_state(
        {{"normal", nullptr, nullptr, nullptr},
         {"select", [this] { send_self(msg::kSelected); }, [this] { send_self(msg::kUnselected); }, nullptr},
         {"remove",
          [this] {
              // Must come before "remove_started", whose handler selects the area at once.
              // Whatever a preview or combination set earlier is replaced here.
              use_area(b_ignited_);
              send_self(msg::kRemoveStarted);
          },
          nullptr, nullptr},
         {"ignite", [this] { send_self(msg::kIgnited); }, nullptr, nullptr}});
    // "ignite" is left only by "ignite_finish", so neither a second hit nor "start_remove" has a
    // row that cuts the fuse short, and no row leads out of "remove".
    c_state_machine_.add_transition({{"remove", "normal", "remove"},
                                     {"remove", "select", "remove"},
                                     {"ignite_finish", "ignite", "remove"},
                                     {"select", "normal", "select"},
                                     {"unselect", "select", "normal"},
                                     {"ignite", "normal", "ignite"},
                                     {"ignite", "select", "ignite"}});
    c_state_machine_.do_set("normal");
}

// The second argument of each add_component is the key by which send_component, set_component and
// add_strip find the part later.
void SpecialSugar::add_blast_components(const char* selector, bool impulser, const Value& filter) {
    ObjectFactory& factory = level().factory();
    add_component(factory.get("BombRemover"), "remover");
    add_component(factory.get(selector), "selector");
    add_component(factory.get("SpecialSugarVisual"), "visual");
    add_component(factory.get("CircleCollider"), "collider");
    if (impulser) add_component(factory.get("CircleImpulser"), "impulser");
    add_component(factory.get("CombineGenerator"), "generator");
    get_component("selector")->set(prop::kFilter, filter);
}

ListenerConfig SpecialSugar::special_listeners() {
    return {{msg::kIgnite, {handler_of<&SpecialSugar::on_ignite>(), nullptr}},
            {msg::kSelect, {handler_of<&SpecialSugar::on_select>(), nullptr}},
            {msg::kUnselect, {handler_of<&SpecialSugar::on_unselect>(), nullptr}},
            {msg::kStartRemove, {handler_of<&SpecialSugar::on_special_start_remove>(), nullptr}},
            {msg::kFinishRemove, {handler_of<&SpecialSugar::on_area_finish_remove>(), nullptr}},
            {msg::kRemoveStarted, {handler_of<&SpecialSugar::on_area_remove_started>(), nullptr}},
            {msg::kIgnited, {handler_of<&SpecialSugar::on_ignited>(), nullptr}},
            {msg::kCombine, {handler_of<&SpecialSugar::on_combine>(), nullptr}},
            {msg::kSugarRemove, {handler_of<&SpecialSugar::on_sugar_remove>(), nullptr}},
            {msg::kReset, {handler_of<&SpecialSugar::on_special_reset>(), nullptr}},
            {msg::kDestroy, {handler_of<&SpecialSugar::on_destroy>(), nullptr}},
            {msg::kExit, {handler_of<&SpecialSugar::on_exit>(), nullptr}},
            {msg::kTriggerSelector, {handler_of<&SpecialSugar::on_area_trigger_selector>(), nullptr}}};
}

// Builds a new list in the same order and leaves the given one as it was; entries that are no
// GameObject are dropped. The argument must be a table.
Value SpecialSugar::tagged(const Value& list, const char* tag) {
    Value out = Value::table();
    for (const Value& item : list.as_table().sequence())
        if (auto* piece = item.as<GameObject>(); piece && piece->get_category().has(tag)) out.push(item);
    return out;
}

// The answer comes back in x_result of the same message, and anything but a table adds nothing.
// Pieces are appended to the caller's own table without a check for duplicates.
void SpecialSugar::add_strip(const engine::Vec2& centre, double rotation, bool lock, const Value& result) {
    GameObject* selector = get_component("selector");
    selector->set(prop::kPosition, PhysicsValues::from_point(centre));
    selector->set(prop::kSelectRotation, rotation);
    auto ask = MessagePool::get_free_ex(msg::kSelect, Value::record({{"ban_message", true}}));
    selector->send_message(*ask);
    if (!ask->x_result.is_table()) return;
    for (const Value& item : ask->x_result.as_table().sequence()) {
        result.push(item);
        if (auto* piece = item.as<GameObject>(); piece && lock)
            piece->send_message(MessagePool::get_free_ex(msg::kLock, "", Message::N_TUNNEL, this));
    }
}

// A transform sugar carries "normal" and may become a special; a timing bomb in the same area does
// not and is only removed.
Value SpecialSugar::candidates(const Value& list) const { return tagged(list, "normal"); }

void SpecialSugar::send_scene(const Name& name, const Value& param, int transmit) {
    SceneMail::send(game_scene(), name, param, transmit, this);
}

void SpecialSugar::send_component(const char* component, const Name& name, const Value& param) {
    SceneMail::send(get_component(component), name, param, Message::N_DIRECT, this);
}

void SpecialSugar::set_component(const char* component, const char* property, const Value& value) {
    if (GameObject* c = get_component(component)) c->set(property, value);
}

Value SpecialSugar::special_record(const Value& list) const {
    return Value::record({{"c_list", list}, {"t_pos", PhysicsValues::from_point(position())}});
}

// ---- the blast of the bomb, cross and line ----

void SpecialSugar::on_area_remove_started(Message&) {
    // The area is taken once, and this one list serves the scene, the remover and the final
    // report, so all of them speak of the same pieces.
    const Value list = select_area(position(), true);
    send_scene(msg::kStartAction, "");
    send_scene(msg::kSpecialRemoveStart, special_record(list));
    // Set before the remover gets its task, because the pieces it starts on are reported to the
    // generator through "sugar_remove".
    set_component("generator", "candidate_list", candidates(list));
    send_component("remover", msg::kAssignRemoveTask, list);
    send_message(MessagePool::get_free_ex(msg::kFinishRemove, list, Message::N_TUNNEL, this));
}

void SpecialSugar::on_area_finish_remove(Message& message) {
    set_component("generator", "enable", false);
    report_finish(message.x_param.is_table() ? message.x_param : Value::table());
}

// "finish_action" goes last, so the round is still held while the scene handles the piece's
// removal, the blast record and the sound cue.
void SpecialSugar::report_finish(const Value& list) {
    send_self(msg::kRemoveFinished);
    send_scene(msg::kRemoveSugar, this);
    send_scene(msg::kSpecialRemoveFinish, special_record(list));
    if (const Name* cue = sound_cue()) send_scene(*cue, this);
    send_scene(msg::kFinishAction, "");
}

// Answers with the pieces a blast at the given point would take, or at the piece's own position
// when no point is given. Nothing is locked, so a preview leaves the pieces as they are.
void SpecialSugar::on_area_trigger_selector(Message& message) {
    const engine::Vec2 p = message.x_param.is_table() ? PhysicsValues::to_point(message.x_param) : position();
    use_area(false);
    message.x_result = select_area(p, false);
}

// ---- fuse, combination, reports ----

void SpecialSugar::on_ignite(Message&) {
    if (!get(prop::kBanIgnite).truthy()) c_state_machine_.do_event("ignite");
}

void SpecialSugar::on_special_start_remove(Message&) { c_state_machine_.do_event("remove"); }

// The caller's then must send the matching "finish_action" once its work is done; on_exit sends it
// if the piece leaves while the wait still runs.
void SpecialSugar::hold_round_for(double delay, std::function<void()> then) {
    stop_wait();
    auto call = engine::CallFunc::create([this, then = std::move(then)] {
        // Cleared before then runs, since then may take the piece off the board: on_exit would
        // otherwise find a wait and send a second "finish_action".
        c_wait_ = nullptr;
        then();
    });
    c_wait_ = engine::Sequence::create(engine::DelayTime::create(delay), call);
    run_action(c_wait_.get());
    send_scene(msg::kStartAction, "");
}

void SpecialSugar::stop_wait() {
    if (!c_wait_) return;
    stop_action(c_wait_.get());
    c_wait_ = nullptr;
}

void SpecialSugar::on_ignited(Message&) {
    // Read on entry to "remove", so it must be set before the wait ends; it selects the larger
    // area.
    b_ignited_ = true;
    // The blast runs inside the fuse's hold: the scene gets start, start, finish, finish, and the
    // round is not released between fuse and blast. 1.5 seconds apply when "ignite_delay" holds no
    // number.
    hold_round_for(get(prop::kIgniteDelay).to_number(1.5), [this] {
        c_state_machine_.do_event("ignite_finish");
        send_scene(msg::kFinishAction, "");
    });
}

// The generator is set up before the event, because "remove" runs the whole blast and
// on_area_finish_remove switches the generator off again at its end.
void SpecialSugar::on_combine(Message& message) {
    set_component("generator", "generate_type", message.x_param);
    set_component("generator", "enable", true);
    use_area(false);
    c_state_machine_.do_event("remove");
}

void SpecialSugar::on_sugar_remove(Message& message) { send_component("generator", msg::kGenerate, message.x_param); }

// The config's values go in first, so "ban_ignite" and "state" end as set here whatever the config
// holds.
void SpecialSugar::on_special_reset(Message& message) {
    if (message.x_param.is_table())
        message.x_param.as_table().for_each(
            [this](const Value& name, const Value& value) { set(name.to_string(), value); });
    set(prop::kBanIgnite, false);
    // Without this, a reused piece that once burned a fuse would take the larger area on a plain
    // tap.
    b_ignited_ = false;
    set(prop::kState, "normal");
}

// The waiting action's callback holds a bare pointer to this piece, so it must not outlive it.
void SpecialSugar::on_destroy(Message&) { stop_wait(); }

// A piece taken off the board while it waits (a board change) would leave the round held.
void SpecialSugar::on_exit(Message&) {
    // Without a wait there is no hold of the fuse to release, and an extra "finish_action" would
    // unbalance the round.
    if (!c_wait_) return;
    stop_wait();
    send_scene(msg::kFinishAction, "");
}
