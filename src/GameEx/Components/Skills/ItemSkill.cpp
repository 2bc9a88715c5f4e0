/*
 * Carries the common course of a touch-driven item. kPerform arms the skill and kCancel disarms
 * it; while it is armed, a touch with a point goes to the subclass's use. There the subclass finds
 * its pieces with select_at or pick_at and calls begin_use once it accepts the touch, which
 * disarms the skill again.
 */
#include "GameEx/Components/Skills/ItemSkill.h"

#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Selectors/SelectorProperties.h"
#include "GameEx/Components/Skills/SkillMessages.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Components/Sugars/SugarProperties.h"
#include "GameEx/Foundations/LevelEvents.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/Utils/GlobalHelpers.h"

using engine::Value;

ItemSkill::ItemSkill(const char* key, double select_radius, const Value& filter, bool picks_one) : s_key_(key) {
    ObjectFactory& factory = level().factory();
    add_component(factory.get("SkillTouchHandler"), "touch_handler");
    GameObject* selector = factory.get("CircleSelector");
    add_component(selector, "selector");
    register_listeners_with_config({{msg::kPerform, {handler_of<&ItemSkill::on_perform>(), nullptr}},
                                    {msg::kTouchDown, {handler_of<&ItemSkill::on_touch_down>(), nullptr}},
                                    {msg::kCancel, {handler_of<&ItemSkill::on_cancel>(), nullptr}}});
    PropertyConfig properties = {{prop::kEnable, false}};
    // pick_at reads the mode and the sequence, so a skill that calls it has to pass picks_one as
    // true; one that works with select_at alone can do without them.
    if (picks_one) {
        properties.push_back({"mode", "arbitary"});
        properties.push_back({"sequence", Value::table()});
    }
    register_properties_with_config(properties);
    set(prop::kSelectRadius, select_radius);
    // The filter is set on the selector itself, whereas the radius is a property of the skill.
    selector->set(prop::kFilter, filter);
}

void ItemSkill::on_perform(Message&) { set(prop::kEnable, true); }

void ItemSkill::on_cancel(Message&) { set(prop::kEnable, false); }

void ItemSkill::on_touch_down(Message& message) {
    // The scene's own notice of a touch carries no point.
    if (!message.x_param.is_table() || !get(prop::kEnable).truthy()) return;
    // use sends messages that may release the skill, so it is held until use returns.
    engine::Ptr<GameObject> keep(this);
    use(PhysicsValues::to_point(message.x_param));
}

// Moves the skill to the point before asking the selector, and gives an empty table if the answer
// is no table.
Value ItemSkill::select_at(const engine::Vec2& p) {
    set_position(p);
    const Value list = SceneMail::send(get_component("selector"), msg::kSelect,
                                       Value::record({{"position", PhysicsValues::from_point(p)}, {"ban_message", true}}),
                                       Message::N_DIRECT, this);
    return list.is_table() ? list : Value::table();
}

// Gives no value when the touch should be refused, which callers test before begin_use. The list
// is not cut to one piece: callers take entry 1, the first, as the lists count from 1.
std::optional<Value> ItemSkill::pick_at(const engine::Vec2& p) {
    const Value list = select_at(p);
    if (list.len() == 0) return std::nullopt;
    // In "fixed" mode the first piece's id must be in the sequence: with {3, 7} a piece of id 5 is
    // refused. A sequence that is no table refuses them all.
    if (get(prop::kMode).to_string() == "fixed") {
        const Value id = list[1].as<GameObject>()->get(prop::kId);
        bool listed = false;
        const Value sequence = get(prop::kSequence);
        if (sequence.is_table())
            for (const Value& entry : sequence.as_table().sequence()) listed = listed || entry == id;
        if (!listed) return std::nullopt;
    }
    return list;
}

// To be called once per accepted touch, before the effects. It disarms the skill before telling
// the scene, so a further touch is ignored until the next kPerform.
void ItemSkill::begin_use() {
    TRIGGER_EVENT(evt::kItemSkillStart);
    set(prop::kEnable, false);
    SceneMail::send(game_scene(), msg::kItemUsed, s_key_, Message::N_TUNNEL, this);
    SceneMail::send(game_scene(), msg::kItemRemoveStart, Value(), Message::N_DIRECT, this);
}
