/*
 * Counts removed pieces into a gauge and, when a skill section starts with the gauge full, casts
 * at the pieces the query finds. on_player_skill_start() runs find_targets(), before_targets() and
 * cast_on() in that order; the default cast_on() picks the targets and starts one flight for each.
 * The flights share one Cast record, whose landing count decides when the scene's action may
 * finish.
 */
#include "GameEx/Components/Skills/RoleSkill.h"

#include "GameEx/Components/Filters/PieceTraits.h"
#include "GameEx/Components/Removers/HomingFlight.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Skills/SkillEffects.h"
#include "GameEx/Components/Skills/SkillMessages.h"
#include "GameEx/Components/Skills/SkillProperties.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/Utils/GlobalHelpers.h"
#include "core/Player.h"
#include "engine/scene/Director.h"

using engine::Value;

RoleSkill::RoleSkill(const char* role_id, double homing_speed, const Flights& flights, bool answers_fill)
    : s_role_id_(role_id), flights_(flights) {
    ListenerConfig listeners = {
        {msg::kPlayerSkillStart, {handler_of<&RoleSkill::on_player_skill_start>(), nullptr}},
        {msg::kRemoveSugar, {handler_of<&RoleSkill::on_remove_sugar>(), nullptr}},
    };
    // A skill built without this flag does not listen for kFillSkill and charges only by removals.
    if (answers_fill) listeners.push_back({msg::kFillSkill, {handler_of<&RoleSkill::on_fill_skill>(), nullptr}});
    register_listeners_with_config(listeners);
    register_properties_with_config({{prop::kHomingSpeed, homing_speed},
                                     {prop::kPerformThreshold, 30},
                                     {prop::kChangeNumber, 1},
                                     {prop::kSkillLevel, Value()}});
}

// 15 counted pieces of 30 give 50. The count is not capped, so 45 of 30 give 150, and a threshold
// of zero or less reads as 100 without dividing.
double RoleSkill::fill_percent() {
    const double threshold = get(prop::kPerformThreshold).to_number(30);
    return threshold > 0 ? n_count_ / threshold * 100 : 100;
}

// A numeric property wins over the player's stored level, which is read only when the property is
// unset or not a number.
int RoleSkill::skill_level() {
    const Value level = get(prop::kSkillLevel);
    return level.is_numeric() ? level.to_int(1) : Player::getInstance().get_player_skill_level(s_role_id_);
}

void RoleSkill::send_fill() { SceneMail::send(game_scene(), msg::kUpdateSkillFill, fill_percent(), Message::N_TUNNEL, this); }

void RoleSkill::empty_gauge() {
    n_count_ = 0;
    send_fill();
}

// Lists count from 1. An n beyond the length gives the whole list, and zero or less gives an empty
// table.
Value RoleSkill::first(const Value& list, int64_t n) {
    Value out = Value::table();
    for (int64_t i = 1; i <= list.len() && i <= n; ++i) out.push(list[i]);
    return out;
}

void RoleSkill::on_remove_sugar(Message& message) {
    if (const GameObject* piece = message.x_param.as<GameObject>(); piece && PieceTraits::has(*piece, PieceTraits::JoinsLink))
        ++n_count_;
    // Sent even when the piece did not count, so the fill is reported after each removal message.
    send_fill();
}

void RoleSkill::on_fill_skill(Message&) {
    n_count_ = get(prop::kPerformThreshold).to_int(30);
    send_fill();
}

void RoleSkill::on_player_skill_start(Message&) {
    if (n_count_ < get(prop::kPerformThreshold).to_number(30)) return;
    engine::Ptr<GameObject> keep(this);
    // The cast is announced before the query, so this message does not prove that a target was
    // found.
    SceneMail::send(game_scene(), msg::kPlayerSkillCast, "", Message::N_TUNNEL, this);
    const Value result = find_targets();
    before_targets();
    // Nothing to aim at: the gauge stays full for the next skill section.
    if (!result.is_table() || result.len() == 0) return;
    cast_on(result);
}

Value RoleSkill::find_targets() { return SceneMail::send(game_scene(), msg::kQueryFilter, target_query(), Message::N_DIRECT, this); }

Value RoleSkill::pick_targets(const Value& result) { return first(result, get(prop::kChangeNumber).to_int(1)); }

void RoleSkill::cast_on(const Value& result) {
    auto cast = std::make_shared<Cast>();
    cast->t_targets = pick_targets(result);
    // Fixed before the first flight starts, so that no landing can be taken for the last one while
    // others are still to be launched.
    cast->n_planned = static_cast<int>(cast->t_targets.len());
    SceneMail::send(game_scene(), msg::kSkillRemoveStart, cast->t_targets, Message::N_TUNNEL, this);
    for (int i = 0; i < cast->n_planned; ++i) fly(cast, cast->t_targets[i + 1].as<GameObject>(), i);
    empty_gauge();
    SceneMail::send(game_scene(), msg::kStartAction, Value(), Message::N_DIRECT, this);
}

// The index counts from 0 while the target list counts from 1, so index 0 goes with entry 1.
void RoleSkill::fly(const std::shared_ptr<Cast>& cast, GameObject* target, int index) {
    if (flights_.lock) SceneMail::send(target, msg::kLock, Value(), Message::N_DIRECT, this);
    const double middle = engine::Director::instance().visible_size().width / 2;
    engine::ParticleSystemNode* particle =
        SkillEffects::flying(*this, {middle + kFlightStartX, flights_.start_y}, kFlightZOrder, flights_.emission_speed);
    // A cast is balanced by its landings: the hold is released at the last one.
    auto landing = [this, self = engine::Ptr<GameObject>(this), cast, index, particle](GameObject* landed_on) {
        SkillEffects::fade(particle);
        const Value targets = cast->t_targets;
        land_on(landed_on, landed_on ? landed_on->position() : engine::Vec2(), index);
        // A landing whose target has left counts too, or the action would stay open. With three
        // planned, the first two landings return here and the third goes on to report the finish.
        if (++cast->n_landed < cast->n_planned) return;
        SceneMail::send(game_scene(), msg::kSkillRemoveFinish, targets, Message::N_TUNNEL, this);
        SceneMail::send(game_scene(), msg::kFinishAction, Value(), Message::N_TUNNEL, this);
    };
    ERROR_ASSERT(particle != nullptr, "[RoleSkill][cast] : skill_flying_particle is not a particle system");
    HomingFlight::to_piece(particle, target, get(prop::kHomingSpeed).to_number(60), landing);
}
