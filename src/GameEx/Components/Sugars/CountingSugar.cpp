/*
 * Turns removals near an obstacle into weighted hits. When a link or lightning removal starts, the
 * listed pieces in the rim are weighed and the sum is stored; when it finishes, the obstacle sends
 * itself one "normal" hit that reads that sum. Other hits take their weight from properties, and
 * all of them end in the kind's take_hit.
 */
#include "GameEx/Components/Sugars/CountingSugar.h"

#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Selectors/SelectorProperties.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Components/Sugars/SugarProperties.h"
#include "GameEx/Components/Visuals/VisualMessages.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ObjectProperties.h"

using engine::Value;

namespace {
// Added to the obstacle's own radius: a radius of 124 gives a search radius of 174.
constexpr double kRimReach = 50;
}

void CountingSugar::build(const char* kind, ListenerConfig own_rows) {
    add_colored_states();
    ObjectFactory& factory = level().factory();
    add_component(factory.get("CircleCollider"), "collider");
    add_component(factory.get("CircleSelector"), "selector");
    for (const char* tag : {"fracture", kind, "rimmed"}) get_category().add(tag);
    ListenerConfig rows = {{msg::kSelect, {handler_of<&CountingSugar::on_select>(), nullptr}},
                           {msg::kUnselect, {handler_of<&CountingSugar::on_unselect>(), nullptr}},
                           {msg::kLock, {handler_of<&CountingSugar::on_lock>(), nullptr}},
                           {msg::kStartRemove, {nullptr, handler_of<&CountingSugar::on_hit>()}},
                           {msg::kLinkRemoveStart, {handler_of<&CountingSugar::on_rim_count>(), nullptr}},
                           {msg::kLightningRemoveBegin, {handler_of<&CountingSugar::on_rim_count>(), nullptr}},
                           {msg::kLinkRemoveFinish, {handler_of<&CountingSugar::on_rim_hit>(), nullptr}},
                           {msg::kLightningRemoveFinish, {handler_of<&CountingSugar::on_rim_hit>(), nullptr}},
                           {msg::kTriggerIndicate, {handler_of<&CountingSugar::on_trigger_indicate>(), nullptr}}};
    // The kind's rows come after the shared ones in a single registration.
    rows.insert(rows.end(), own_rows.begin(), own_rows.end());
    register_listeners_with_config(rows);
}

// Counts the overlap of two lists, the pieces the selector finds and the pieces given. With
// "accumulate_normal" 1, three listed pieces in reach weigh 3, and listed pieces out of reach add
// nothing. A piece listed twice counts twice.
double CountingSugar::remove_in_range(const Value& list) {
    if (!list.is_table()) return 0;
    GameObject* selector = get_component("selector");
    const PropertyHolder* radius = get_property("radius");
    // An empty filter sets no condition on the pieces; the given list does the narrowing.
    selector->set(prop::kFilter, Value::table());
    selector->set(prop::kSelectRadius, (radius ? radius->x_value.to_number(0) : 0) + kRimReach);
    engine::Ptr<Message> ask =
        MessagePool::get_free_ex(msg::kSelect, Value::record({{"ban_message", true}}), Message::N_DIRECT, this);
    selector->send_message(ask);
    const double each = get(prop::kAccumulateNormal).to_number(0);
    double count = 0;
    if (!ask->x_result.is_table()) return 0;
    for (const Value& found : ask->x_result.as_table().sequence())
        for (const Value& listed : list.as_table().sequence())
            if (found.as<GameObject>() && found.as<GameObject>() == listed.as<GameObject>()) count += each;
    return count;
}

// The new sum replaces the old one instead of adding to it, so a start without a matching finish
// leaves nothing behind once the next removal starts.
void CountingSugar::on_rim_count(Message& message) { n_remove_counter_ = remove_in_range(message.x_param); }

// The counter is cleared only after the send, because on_hit reads its weight from it. The scene
// is told of the finish even when nothing was pending.
void CountingSugar::on_rim_hit(Message&) {
    if (n_remove_counter_ > 0) send_message(MessagePool::get_free_ex(msg::kStartRemove, "normal", Message::N_DIRECT, this));
    n_remove_counter_ = 0;
    SceneMail::send(game_scene(), msg::kSelfRemoveFinish, "", Message::N_DIRECT, this);
}

// Weighs the previewed list without storing the result, so a preview cannot disturb a pending hit.
void CountingSugar::on_trigger_indicate(Message& message) {
    send_self(remove_in_range(message.x_param) > 0 ? msg::kHighlightOn : msg::kHighlightOff);
}

// The handled mark is not looked at: a fence that absorbs the hit still lets it count.
void CountingSugar::on_hit(Message& message) {
    // A "normal" hit sent while no rim count is pending weighs 0; it still reaches take_hit, which
    // has to cope with that.
    const Value source = message.x_param;
    double weight = get(prop::kAccumulateSpecial).to_number(0);
    if (source == Value("normal"))
        weight = n_remove_counter_;
    else if (source == Value("lunet"))
        weight = get(prop::kAccumulateLunet).to_number(0);
    take_hit(weight);
    set(prop::kState, "normal");
}
