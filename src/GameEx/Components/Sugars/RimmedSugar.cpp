/*
 * Gives obstacles their shared reaction to removals beside them. When a removal starts, the rim
 * test remembers whether one of its pieces lies in the area from rim_area(); when it ends, a
 * remembered match becomes one kStartRemove to the piece itself. In kinds that use layers,
 * on_layer_hit() takes one off and starts the removal at the last. The start message must come
 * before the finish message, as n_remove_triggered_ carries the result between them.
 */
#include "GameEx/Components/Sugars/RimmedSugar.h"

#include <algorithm>

#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Components/Filters/PieceTraits.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/Selectors/SelectorProperties.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Components/Visuals/VisualMessages.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/PropertyParam.h"

using engine::Value;

namespace {
constexpr int kMaxLayers = 3;
}

const HookTable& RimmedSugar::hook_table() {
    static const HookTable table(BaseSugar::hook_table(),
                                 {{"before_set_layers", handler_of<&RimmedSugar::before_set_layers>()}});
    return table;
}

// Only the pointer is kept, so the name must outlive the piece; kinds pass the address of a msg
// constant or null.
RimmedSugar::RimmedSugar(const Name* break_cue) : break_cue_(break_cue) { use_hooks(hook_table()); }

ListenerConfig RimmedSugar::rimmed_listeners() {
    return {{msg::kSelect, {handler_of<&RimmedSugar::on_select>(), nullptr}},
            {msg::kUnselect, {handler_of<&RimmedSugar::on_unselect>(), nullptr}},
            {msg::kStartRemove, {nullptr, handler_of<&RimmedSugar::on_layer_hit>()}},
            {msg::kFinishRemove, {handler_of<&RimmedSugar::on_blast_finish_remove>(), nullptr}},
            {msg::kRemoveStarted, {handler_of<&RimmedSugar::on_remove_started>(), nullptr}},
            {msg::kTriggerIndicate, {handler_of<&RimmedSugar::on_trigger_indicate>(), nullptr}},
            {msg::kLinkRemoveStart, {handler_of<&RimmedSugar::on_rim_test>(), nullptr}},
            {msg::kLinkRemoveFinish, {handler_of<&RimmedSugar::on_rim_hit>(), nullptr}},
            {msg::kLightningRemoveBegin, {handler_of<&RimmedSugar::on_rim_test>(), nullptr}},
            {msg::kLightningRemoveFinish, {handler_of<&RimmedSugar::on_rim_hit>(), nullptr}},
            {msg::kReset, {handler_of<&RimmedSugar::on_obstacle_reset>(), nullptr}}};
}

// Pieces are compared by identity, not by position. The fence check comes first and spares the
// area query. The result of rim_area() is used as a table without a check, so an override has to
// return one even when nothing is near.
bool RimmedSugar::remove_in_range(const Value& list) {
    if (PieceTraits::has(*this, PieceTraits::Held) || !list.is_table()) return false;
    const Value found = rim_area();
    const auto& near = found.as_table().sequence();
    for (const Value& piece : list.as_table().sequence()) {
        const GameObject* p = piece.as<GameObject>();
        if (p && std::any_of(near.begin(), near.end(), [&](const Value& n) { return n.as<GameObject>() == p; }))
            return true;
    }
    return false;
}

// The selector is moved to the piece on every call, because the piece may have changed place since
// the last query.
Value RimmedSugar::box_area(double side) {
    GameObject* selector = get_component("selector");
    selector->set(prop::kPosition, PhysicsValues::from_point(position()));
    selector->set(prop::kSelectSize, PhysicsValues::from_size({side, side}));
    return ask_selector();
}

// The answer comes back in the message that was sent, so the pointer is held until x_result has
// been read. Anything but a table becomes an empty table, which remove_in_range() relies on.
Value RimmedSugar::ask_selector() {
    engine::Ptr<Message> ask =
        MessagePool::get_free_ex(msg::kSelect, Value::record({{"ban_message", true}}), Message::N_DIRECT, this);
    get_component("selector")->send_message(ask);
    return ask->x_result.is_table() ? ask->x_result : Value::table();
}

Value RimmedSugar::own(std::string_view name) {
    PropertyHolder* holder = get_property(name);
    return holder ? holder->x_value : Value();
}

// Changes the value on its way in: 5 is stored as 3 and -1 as 0, and a value that is not a number
// becomes 0.
void RimmedSugar::before_set_layers(Message& message) {
    Value& layers = message.property()->x_new_value;
    layers = std::clamp(layers.to_int(0), 0, kMaxLayers);
}

// Stores a yes or no instead of counting, so a link with three pieces in the rim still costs one
// layer.
void RimmedSugar::on_rim_test(Message& message) { n_remove_triggered_ = remove_in_range(message.x_param); }

void RimmedSugar::on_rim_hit(Message&) {
    if (n_remove_triggered_) send_message(MessagePool::get_free_ex(msg::kStartRemove, Value(), Message::N_DIRECT, this));
    // Cleared after use, so a later finish message without a matching start does not hit again.
    n_remove_triggered_ = false;
    // The scene refills after every removal that ended, whether it hit this piece or not.
    if (GameObject* scene = game_scene())
        scene->send_message(MessagePool::get_free_ex(msg::kSelfRemoveFinish, Value(), Message::N_DIRECT, this));
}

// Runs the same test as the real removal, so the highlight shows what the current list would hit.
void RimmedSugar::on_trigger_indicate(Message& message) {
    send_self(remove_in_range(message.x_param) ? msg::kHighlightOn : msg::kHighlightOff);
}

void RimmedSugar::on_layer_hit(Message& message) {
    // A hit that is already marked as handled, as by a fence, must not cost a layer as well.
    if (message.n_handled) return;
    const int layers = get(prop::kLayers).to_int(0);
    if (layers <= 0) return;
    // Sent before the count changes, so a listener that reads kLayers here still sees the old
    // number.
    send_self(msg::kLayerReduce);
    set(prop::kLayers, layers - 1);
    GameObject* scene = game_scene();
    if (break_cue_ && scene) scene->send_message(MessagePool::get_free_ex(*break_cue_, "", Message::N_TUNNEL, this));
    // layers holds the count before the hit: 2 leaves one layer and the piece stays, 1 leaves none
    // and starts the removal.
    if (layers == 1) c_state_machine_.do_event("remove");
}

// Forgets a pending rim hit, so a reused piece does not start its new life with a hit from the
// last one.
void RimmedSugar::on_obstacle_reset(Message& message) {
    n_remove_triggered_ = false;
    on_reset(message);
}
