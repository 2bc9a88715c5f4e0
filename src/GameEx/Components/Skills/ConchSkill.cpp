/*
 * Counts removed conch pieces and, once the gauge is full, clears the board. on_remove_sugar fills
 * the gauge and report passes its level on; on_conch_skill_start empties it, opens the round and
 * schedules clear_board, which selects, locks and removes the pieces and then closes the round.
 * The action opened in the start handler is finished in clear_board, so the two belong together.
 */
#include "GameEx/Components/Skills/ConchSkill.h"

#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Skills/SkillEffects.h"
#include "GameEx/Components/Skills/SkillMessages.h"
#include "GameEx/Components/Skills/SkillProperties.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Components/Visuals/VisualMessages.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ObjectHandle.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "engine/actions/Actions.h"

using engine::Value;

namespace {
const engine::Vec2 kBlastAt(540, 1000);
constexpr int kAnimationZ = 11;
}  // namespace

ConchSkill::ConchSkill() {
    ObjectFactory& factory = level().factory();
    add_component(factory.get("ConchSkillVisual"), "visual");
    add_component(factory.get("TotalSelector"), "selector");
    register_listeners_with_config({{msg::kConchSkillStart, {handler_of<&ConchSkill::on_conch_skill_start>(), nullptr}},
                                    {msg::kRemoveSugar, {handler_of<&ConchSkill::on_remove_sugar>(), nullptr}},
                                    {msg::kReset, {handler_of<&ConchSkill::on_reset>(), nullptr}}});
    register_properties_with_config({{prop::kConchSkillVolume, 2}});
}

// Sends the fill as a fraction: one piece of a volume of 2 gives 0.5. A volume of zero or less is
// reported as a full gauge, which also avoids the division by zero.
void ConchSkill::report() {
    const double volume = get(prop::kConchSkillVolume).to_number(2);
    SceneMail::send(this, msg::kUpdateFill, volume > 0 ? n_fill_ / volume : 1.0, Message::N_TUNNEL, this);
}

void ConchSkill::on_reset(Message&) {
    n_fill_ = 0;
    report();
}

void ConchSkill::on_remove_sugar(Message& message) {
    // The fill stops at the volume, so further conch pieces are ignored while the gauge is full.
    if (n_fill_ >= get(prop::kConchSkillVolume).to_int(2)) return;
    const GameObject* piece = message.x_param.as<GameObject>();
    if (!piece || !piece->get_category().has("conch")) return;
    ++n_fill_;
    report();
}

void ConchSkill::on_conch_skill_start(Message&) {
    // A start on a gauge that is not exactly full is ignored, without opening a round.
    if (n_fill_ != get(prop::kConchSkillVolume).to_int(2)) return;
    engine::Ptr<GameObject> keep(this);
    // Emptied before the animation rather than after the clear. With a volume above zero a second
    // tap in the meantime fails the test above, and conch pieces reported during the clear count
    // towards the next fill.
    n_fill_ = 0;
    report();
    SceneMail::send(game_scene(), msg::kItemRemoveStart, Value(), Message::N_TUNNEL, this);
    SceneMail::send(game_scene(), msg::kStartAction, Value(), Message::N_TUNNEL, this);
    // The action may still be waiting when the skill is gone; the handle then gives null and the
    // clear is skipped.
    ObjectHandle<GameObject> self(this);
    auto clear = engine::CallFunc::create([self] {
        if (auto* skill = static_cast<ConchSkill*>(self.get())) skill->clear_board();
    });
    engine::Node* root = SkillEffects::level_root(*this);
    // The node is given 2 s because it carries the action that clears the board after 1 s; a life
    // shorter than the delay would lose the clear.
    engine::SkeletonNode* animation = SkillEffects::skeleton(*this, "total_remove_spine", "powerful", kBlastAt, kAnimationZ,
                                                             root, 2 * kClearDelay);
    if (animation) {
        animation->set_blend_additive(true);
        animation->run_action(engine::Sequence::create(engine::DelayTime::create(kClearDelay), clear).get());
    } else if (GameObject* scene = game_scene()) {
        // Without an animation the scene carries the same delay, so the board is cleared at the
        // same moment.
        scene->run_action(engine::Sequence::create(engine::DelayTime::create(kClearDelay), clear).get());
    }
}

void ConchSkill::clear_board() {
    engine::Ptr<GameObject> keep(this);
    // ban_message keeps the selector from sending "select" to the pieces; here the list alone is
    // wanted.
    const Value list = SceneMail::send(get_component("selector"), msg::kSelect,
                                       Value::record({{"position", PhysicsValues::from_point(position())},
                                                      {"ban_message", true}}),
                                       Message::N_DIRECT, this);
    const Value pieces = list.is_table() ? list : Value::table();
    // The whole list is locked before the first removal starts, so no listed piece is still
    // unlocked when its neighbours begin to go.
    for (const Value& item : pieces.as_table().sequence())
        SceneMail::send(item.as<GameObject>(), msg::kLock, Value(), Message::N_TUNNEL, this);
    const Value record = Value::record({{"c_list", pieces}, {"t_pos", PhysicsValues::from_point(kBlastAt)}});
    SceneMail::send(game_scene(), msg::kSpecialRemoveStart, record, Message::N_TUNNEL, this);
    for (const Value& item : pieces.as_table().sequence())
        SceneMail::send(item.as<GameObject>(), msg::kStartRemove, Value(), Message::N_TUNNEL, this);
    SceneMail::send(game_scene(), msg::kSpecialRemoveFinish, record, Message::N_TUNNEL, this);
    SceneMail::send(game_scene(), msg::kFinishAction, Value(), Message::N_TUNNEL, this);
}
