/*
 * Previews what a linked special would hit. A trigger message picks the special at the end of the
 * list, asks it for its targets and lights them; a timer then asks again and adjusts the
 * highlights until the selection finishes or is cancelled. The kind, the special, the optional
 * position giver and the lit targets form one state that clear_preview resets as a whole.
 */
#include "GameEx/Components/Indicators/SpecialIndicator.h"

#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Components/Indicators/IndicatorMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Components/Visuals/VisualMessages.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "engine/scene/Director.h"

namespace {
constexpr const char* kRepeat = "special_reindicate";
engine::Scheduler& scheduler() { return engine::Director::instance().scheduler(); }
void light(const engine::Value& pieces, const Name& message) {
    for (const engine::Value& v : pieces.as_table().sequence())
        SceneMail::send(v.as<GameObject>(), message, "", Message::N_TUNNEL);
}
// A plain scan of the list, run once for each old target at every repeat.
bool contains(const engine::Value& list, const engine::Value& piece) {
    for (const engine::Value& v : list.as_table().sequence())
        if (v == piece) return true;
    return false;
}
}  // namespace

SpecialIndicator::SpecialIndicator() {
    register_listeners_with_config(
        {{msg::kSpecialTriggered, {handler_of<&SpecialIndicator::on_indicate_special>(), nullptr}},
         {msg::kSpecialLinkTriggered, {handler_of<&SpecialIndicator::on_indicate_special>(), nullptr}},
         {msg::kSelectFinish, {handler_of<&SpecialIndicator::on_stop_indicate>(), nullptr}},
         {msg::kSelectCancel, {handler_of<&SpecialIndicator::on_stop_indicate>(), nullptr}},
         {msg::kDestroy, {handler_of<&SpecialIndicator::on_destroy>(), nullptr}}});
    register_properties_with_config({{prop::kEnable, true}});
}

// The timer's callback calls back into this object, so it has to go before the object does.
SpecialIndicator::~SpecialIndicator() { scheduler().unschedule_all_for(this); }

// The highlights go off before the targets are forgotten, since that list is the only record of
// what was lit.
void SpecialIndicator::clear_preview() {
    light(t_targets_, msg::kHighlightOff);
    s_kind_ = "none";
    c_special_ = nullptr;
    c_position_getter_ = nullptr;
    t_targets_ = engine::Value::table();
}

// Needs c_special_ to be set. The special itself is always the one asked; the position giver, when
// there is one, only replaces the point it is asked about. An answer that is not a table becomes
// an empty one, so callers can loop over it without a test.
engine::Value SpecialIndicator::ask_targets() {
    GameObject* giver = c_position_getter_ ? c_position_getter_.get() : c_special_.get();
    const engine::Value found = SceneMail::send(c_special_.get(), msg::kTriggerSelector,
                                                PhysicsValues::from_point(giver->position()), Message::N_DIRECT, this);
    return found.is_table() ? found : engine::Value::table();
}

void SpecialIndicator::on_indicate_special(Message& message) {
    const engine::Value list = message.x_param;
    if (!list.is_table()) return;
    const std::string kind = list["type"].to_string();
    if (kind != "special" && kind != "special_link_sort") return;
    const int64_t n = list.len();
    if (n == 0) return;
    // Lists count from 1, so index n is the last piece.
    auto* last = list[static_cast<int>(n)].as<GameObject>();
    // The same special under the same kind is already previewed and its timer is running, so the
    // highlights are not switched off and on again.
    if (kind == s_kind_ && last == c_special_.get()) return;
    clear_preview();
    s_kind_ = kind;
    c_special_ = last;
    // The pair's preview centres where the link ended: on the second-linked piece.
    if (kind == "special_link_sort") c_position_getter_ = list["c_position_getter"].as<GameObject>();
    t_targets_ = ask_targets();
    light(t_targets_, msg::kHighlightOn);
    // A single special of the "lightning" category also has its targets sent to the scene; a pair
    // does not.
    if (kind == "special" && last->get_category().has("lightning"))
        SceneMail::send(game_scene(), msg::kTriggerIndicate, t_targets_, Message::N_TUNNEL, this);
    scheduler().schedule(this, kRepeat, [this](double) { reindicate(); }, kRepeatInterval);
}

// Differs from the first showing in that pieces still hit are told again to light up, while only
// those that dropped out are switched off. If A and B were lit and the answer is now B and C, A
// goes off and both B and C get the on message.
void SpecialIndicator::reindicate() {
    if (!c_special_) return;
    const engine::Value now = ask_targets();
    for (const engine::Value& v : t_targets_.as_table().sequence())
        if (!contains(now, v)) SceneMail::send(v.as<GameObject>(), msg::kHighlightOff, "", Message::N_TUNNEL);
    light(now, msg::kHighlightOn);
    t_targets_ = now;
    if (s_kind_ == "special" && c_special_->get_category().has("lightning"))
        SceneMail::send(game_scene(), msg::kTriggerIndicate, t_targets_, Message::N_TUNNEL, this);
}

void SpecialIndicator::on_stop_indicate(Message&) {
    clear_preview();
    scheduler().unschedule(this, kRepeat);
}

// Only the timer is stopped here; no highlight messages are sent.
void SpecialIndicator::on_destroy(Message&) { scheduler().unschedule(this, kRepeat); }
