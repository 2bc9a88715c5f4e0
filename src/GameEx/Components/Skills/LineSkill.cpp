/*
 * Turns one finger stroke into a selection of pieces and sends that selection out as a remove
 * task. kPerform arms the skill and empties the selection; touch down and touch moves then query
 * the scene and pass the answers to collect(), where the first piece taken fixes the colour of the
 * rest. The touch end leads to finish(), or to drop() for an incomplete "fixed" stroke. The
 * selection, its size and b_continuing_ must change together, since current() chooses the filter
 * by that flag. When the removal reports its end, the generate step follows.
 */
#include "GameEx/Components/Skills/LineSkill.h"

#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Components/Filters/FilterExpression.h"
#include "GameEx/Components/Filters/PieceTraits.h"
#include "GameEx/Components/Generators/GeneratorMessages.h"
#include "GameEx/Components/Indicators/IndicatorMessages.h"
#include "GameEx/Components/Removers/RemoverMessages.h"
#include "GameEx/Components/Removers/RemoverProperties.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Skills/SkillMessages.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Components/Sugars/SugarProperties.h"
#include "GameEx/Components/Visuals/VisualMessages.h"
#include "GameEx/Foundations/LevelEvents.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/Utils/GlobalHelpers.h"

using engine::Value;
using FE = FilterExpression;

namespace {
Value point(const engine::Vec2& p) { return PhysicsValues::from_point(p); }
}  // namespace

LineSkill::LineSkill() {
    ObjectFactory& factory = level().factory();
    add_component(factory.get("SkillTouchHandler"), "touch_handler");
    add_component(factory.get("LineSkillVisual"), "visual");
    GameObject* remover = factory.get("NormalRemover");
    add_component(remover, "remover");
    add_component(factory.get("LinkGenerator"), "generator");
    add_component(factory.get("GenerateIndicator"), "generate_indicator");
    add_component(factory.get("FractureIndicator"), "fracture_indicator");
    // finish() assigns a remove task for any selection from one piece up, so the remover must not
    // wait for a longer link.
    remover->set(prop::kRemoveTriggerThreshold, 0);

    // The first piece needs a tag with both link traits, StartsLink and JoinsLink; later ones need
    // JoinsLink only. A piece that can join a link but not start one is therefore refused until
    // another piece has been taken.
    c_begin_ = {"empty", FE::all({FE::item("state", "=", "normal")}), PieceTraits::any_tag(PieceTraits::tags_with_all(PieceTraits::StartsLink | PieceTraits::JoinsLink))};
    c_continue_ = {"normal", FE::all({FE::item("state", "=", "normal")}),
                   PieceTraits::any_tag(PieceTraits::JoinsLink)};
    reset_selection();

    register_listeners_with_config({{msg::kPerform, {handler_of<&LineSkill::on_perform>(), nullptr}},
                                    {msg::kTouchDown, {handler_of<&LineSkill::on_touch_down>(), nullptr}},
                                    {msg::kTouchMove, {handler_of<&LineSkill::on_touch_move>(), nullptr}},
                                    {msg::kTouchUp, {handler_of<&LineSkill::on_touch_end>(), nullptr}},
                                    {msg::kTouchCancel, {handler_of<&LineSkill::on_touch_end>(), nullptr}},
                                    {msg::kCancel, {handler_of<&LineSkill::on_cancel>(), nullptr}},
                                    {msg::kRemoveFinish, {handler_of<&LineSkill::on_remove_finish>(), nullptr}}});
    register_properties_with_config({{prop::kEnable, false}, {prop::kMode, "arbitary"}, {prop::kSequence, Value::table()}});
}

// The colour left in c_continue_ need not be cleared: with b_continuing_ false, current() returns
// c_begin_, and collect() writes a new colour before it sets the flag again.
void LineSkill::reset_selection() {
    t_selection_ = Value::table();
    t_selection_.set("type", "empty");
    n_size_ = 0;
    b_continuing_ = false;
}

void LineSkill::on_perform(Message&) {
    set(prop::kEnable, true);
    t_start_ = t_current_ = {0, 0};
    reset_selection();
}

bool LineSkill::passes(GameObject& piece) const {
    const Filter& f = current();
    return piece.property_filter(f.t_property) && piece.category_filter(f.t_category);
}

// Candidates are tested one by one against the filter in force at that moment. If one query
// returns a red, a blue and a red piece, the first red switches the filter, so the blue is refused
// and the second red is taken. An answer that is not a table adds nothing, but the visual and
// condition messages still go out.
void LineSkill::collect(const Value& candidates) {
    const int before = n_size_;
    if (candidates.is_table())
        for (const Value& item : candidates.as_table().sequence()) {
            GameObject* piece = item.as<GameObject>();
            if (!piece || !passes(*piece)) continue;
            const bool fixed = get(prop::kMode).to_string() == "fixed";
            // The sequence counts from 1, so with two pieces taken the next must have the id at
            // entry 3. A piece that fails this test is skipped without ending the stroke.
            if (!fixed || piece->get(prop::kId) == get(prop::kSequence)[n_size_ + 1]) {
                SceneMail::send(piece, msg::kSelect, Value(), Message::N_DIRECT, this);
                t_selection_.push(item);
                ++n_size_;
                SceneMail::send(game_scene(), msg::kLinkSelected, n_size_, Message::N_TUNNEL, this);
            }
            // Runs once per selection, right after its first piece. The property filter has to be
            // rebuilt here because the colour is unknown until then; the tag filter stays as the
            // constructor set it.
            if (!b_continuing_ && n_size_ == 1) {
                const Value color = t_selection_[1].as<GameObject>()->get(prop::kColor);
                c_continue_.t_property = FE::all({FE::item("state", "=", "normal"), FE::item("color", "=", color)});
                b_continuing_ = true;
                SceneMail::send(game_scene(), msg::kColorDefined, color, Message::N_TUNNEL, this);
            }
        }
    // kSelectContinue means the selection grew, so a move over empty board or refused pieces does
    // not send it.
    if (n_size_ != before) {
        t_selection_.set("type", "normal");
        SceneMail::send(this, msg::kSelectContinue, t_selection_, Message::N_TUNNEL, this);
    }
    SceneMail::send(this, msg::kUpdateVisual, t_selection_, Message::N_TUNNEL, this);
    SceneMail::send(this, msg::kCondition, t_selection_, Message::N_TUNNEL, this);
}

void LineSkill::on_touch_down(Message& message) {
    if (!message.x_param.is_table()) return;  // the scene's own notice of a touch
    const engine::Vec2 p = PhysicsValues::to_point(message.x_param);
    collect(SceneMail::send(game_scene(), msg::kQueryPoint, Value::record({{"t_p", point(p)}}), Message::N_DIRECT, this));
    t_start_ = t_current_ = p;
}

void LineSkill::on_touch_move(Message& message) {
    if (!message.x_param.is_table()) return;
    const engine::Vec2 p = PhysicsValues::to_point(message.x_param);
    t_current_ = p;
    // The query covers the segment from the last point to this one, not just the new point, so a
    // fast finger does not jump over pieces. Moves to (100,100), (300,100) and (300,250) after a
    // touch at (50,100) query three joined segments.
    collect(SceneMail::send(game_scene(), msg::kQueryLine, Value::record({{"t_p1", point(t_start_)}, {"t_p2", point(p)}}),
                                Message::N_DIRECT, this));
    t_start_ = p;
}

void LineSkill::on_touch_end(Message& message) {
    if (!message.x_param.is_table()) return;
    // The messages sent below can lead to this skill being released, so a reference is held until
    // the handler returns.
    engine::Ptr<GameObject> keep(this);
    // With a sequence of three ids and two pieces taken, the stroke is dropped and can be tried
    // again. A cancelled touch takes this same path, so outside "fixed" mode it uses up whatever
    // was selected.
    if (get(prop::kMode).to_string() == "fixed" && n_size_ != get(prop::kSequence).len()) {
        drop();
        return;
    }
    finish();
}

void LineSkill::finish() {
    // The type becomes "normal" once a piece has fixed the colour and stays "empty" otherwise.
    t_selection_.set("type", current().type);
    SceneMail::send(this, msg::kUpdateVisual, Value::table(), Message::N_TUNNEL, this);
    const Value selection = t_selection_;
    if (n_size_ > 0) {
        TRIGGER_EVENT(evt::kItemSkillStart);
        SceneMail::send(game_scene(), msg::kItemUsed, "LineSkill", Message::N_TUNNEL, this);
        SceneMail::send(game_scene(), msg::kItemRemoveStart, Value(), Message::N_DIRECT, this);
        // The start and finish of the action enclose the remove task, so the scene's action is
        // already open when the removal is assigned. Keep the two calls paired.
        SceneMail::send(game_scene(), msg::kStartAction, "", Message::N_TUNNEL, this);
        SceneMail::send(this, msg::kAssignRemoveTask, selection, Message::N_TUNNEL, this);
        SceneMail::send(game_scene(), msg::kFinishAction, "", Message::N_TUNNEL, this);
    } else {
        // Nothing taken, nothing to make: no kind may wait for another removal.
        SceneMail::send(this, msg::kSelectCancel, selection, Message::N_TUNNEL, this);
    }
    SceneMail::send(this, msg::kSelectFinish, selection, Message::N_TUNNEL, this);
    SceneMail::send(game_scene(), msg::kColorUndefined, "", Message::N_TUNNEL, this);
    set(prop::kEnable, false);
}

void LineSkill::drop() {
    // Holds the old list across reset_selection(), which gives t_selection_ a new table; the
    // cancel messages below still need the dropped pieces.
    const Value dropped = t_selection_;
    for (const Value& item : dropped.as_table().sequence())
        SceneMail::send(item.as<GameObject>(), msg::kUnselect, Value(), Message::N_DIRECT, this);
    reset_selection();
    SceneMail::send(game_scene(), msg::kSelectCancel, dropped, Message::N_TUNNEL, this);
    // The bridge's own generator hears it even where the bridge is not one of the scene's parts.
    if (game_scene() != owner()) SceneMail::send(this, msg::kSelectCancel, dropped, Message::N_TUNNEL, this);
    SceneMail::send(game_scene(), msg::kColorUndefined, "", Message::N_TUNNEL, this);
    SceneMail::send(this, msg::kUpdateVisual, t_selection_, Message::N_TUNNEL, this);
    set(prop::kEnable, true);
}

void LineSkill::on_cancel(Message&) {
    engine::Ptr<GameObject> keep(this);
    // drop() ends by arming the skill again for another stroke, so the disarming has to come after
    // it.
    drop();
    set(prop::kEnable, false);
}

// The finish event belongs here and not in finish(), which only assigns the removal; the generate
// message goes out first, with the parameter the removal delivered.
void LineSkill::on_remove_finish(Message& message) {
    SceneMail::send(this, msg::kGenerate, message.x_param, Message::N_TUNNEL, this);
    TRIGGER_EVENT(evt::kItemSkillFinish);
}
