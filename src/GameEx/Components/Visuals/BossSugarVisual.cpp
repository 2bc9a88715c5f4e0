/*
 * Plays a boss on track 0 of its skeleton, driven by messages. State messages choose the animation
 * the body returns to, removal messages choose the flinch, and a landed flight plays that flinch.
 * When the flights are over, the return animation is queued behind it, or, once the boss is marked
 * dead, the death. Delayed steps hold an ObjectHandle and look the visual up again when they run,
 * since it may be gone by then.
 */
#include "GameEx/Components/Visuals/BossSugarVisual.h"

#include <exception>

#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Components/Visuals/VisualMessages.h"
#include "GameEx/Components/Visuals/VisualProperties.h"
#include "GameEx/Foundations/LevelEvents.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/ObjectHandle.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/PropertyParam.h"
#include "GameEx/Foundations/ResourceManagerEx.h"
#include "GameEx/Foundations/RunActionWithDelay.h"
#include "GameEx/Foundations/Utils/GlobalHelpers.h"
#include "core/MusicManager.h"
#include "engine/base/Log.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"

namespace {
constexpr double kBodyScale = 2;
constexpr double kUnit = 200;
constexpr int kSmokeZ = 7;
constexpr double kFrame = 0.033;
constexpr double kShowAfter = 6 * kFrame;
constexpr double kSmokeLife = 20 * kFrame;
constexpr double kStrikeDelay = 0.3;
constexpr double kDeathSmokeDelay = 0.2;
constexpr double kDisappearHold = 1.2;

void play(const char* key) { MusicManager::play_effect(MusicManager::audio_path_of(key)); }
}  // namespace

const HookTable& BossSugarVisual::hook_table() {
    static const HookTable table(GameObject::hook_table(),
                                 {{"after_set_width", handler_of<&BossSugarVisual::after_set_width>()},
                                  {"after_set_height", handler_of<&BossSugarVisual::after_set_height>()},
                                  {"after_set_texture", handler_of<&BossSugarVisual::after_set_texture>()}});
    return table;
}

BossSugarVisual::BossSugarVisual() : SugarVisual("boss_1") {
    use_hooks(hook_table());
    body()->set_scale(kBodyScale);
    body()->set_animation(0, s_idle_, true);
    // Stays hidden until on_start_animation_finish() shows it behind the smoke.
    set_visible(false);
    ListenerConfig rows = attachment_listeners();
    rows.insert(rows.end(),
                {{msg::kAllTargetAnimationFinish, {handler_of<&BossSugarVisual::on_animation_end>(), nullptr}},
                 {msg::kSugarTargetAnimationFinish, {handler_of<&BossSugarVisual::on_hit_boss>(), nullptr}},
                 {msg::kEnterDizzle, {handler_of<&BossSugarVisual::on_enter_dizzle>(), nullptr}},
                 {msg::kLinkRemoveStart, {handler_of<&BossSugarVisual::on_link_remove_start>(), nullptr}},
                 {msg::kSpecialRemoveFinish, {handler_of<&BossSugarVisual::on_special_remove_finish>(), nullptr}},
                 {msg::kStartAnimationFinish, {handler_of<&BossSugarVisual::on_start_animation_finish>(), nullptr}},
                 {msg::kEnterDead, {handler_of<&BossSugarVisual::on_enter_dead>(), nullptr}},
                 {msg::kEnterIdle, {handler_of<&BossSugarVisual::on_enter_idle>(), nullptr}},
                 {msg::kEnterAttack, {handler_of<&BossSugarVisual::on_enter_attack>(), nullptr}},
                 {msg::kAttackMove, {handler_of<&BossSugarVisual::on_attack_move>(), nullptr}}});
    register_listeners_with_config(rows);
    register_properties_with_config({{prop::kWidth, 100}, {prop::kHeight, 100}, {prop::kTexture, "boss_1"}});
}

void BossSugarVisual::after_set_width(Message& message) {
    // A width of 100 gives 0.5 and 200 gives 1; a value that is no number counts as 100. Height
    // works the same way on the other axis, so unequal sides stretch the figure.
    set_scale_x(message.property()->x_new_value.to_number(kUnit / 2) / kUnit);
}

void BossSugarVisual::after_set_height(Message& message) {
    set_scale_y(message.property()->x_new_value.to_number(kUnit / 2) / kUnit);
}

void BossSugarVisual::after_set_texture(Message& message) {
    const std::string key = message.property()->x_new_value.to_string();
    // A look the game does not have keeps the current one, so the level still plays.
    try {
        // This call may throw, so the key is stored after it. On failure s_texture_ still names
        // the look in use, which the log line reports.
        replace_body(key);
    } catch (const std::exception& e) {
        engine::log("BossSugarVisual: no boss look \"" + key + "\" (" + e.what() + "); the boss keeps " + s_texture_);
        return;
    }
    s_texture_ = key;
    // Scale and animation were set on the previous body, so the new one needs both again. It
    // starts with the current s_idle_, which may differ from the default.
    body()->set_scale(kBodyScale);
    body()->set_animation(0, s_idle_, true);
}

void BossSugarVisual::smoke(const char* animation, double life) {
    auto puff = engine::ptr_cast<engine::SkeletonNode>(level().resources().get_resource_by_key("boss_smoke_spine"));
    // The cast gives null for a resource of another type, and the lines below use the puff without
    // a further check.
    ERROR_ASSERT(puff.get() != nullptr, "BossSugarVisual: boss_smoke_spine is not a skeletal animation");
    // Tracks, position and scale are all set afresh, so the puff does not depend on the state in
    // which the resource manager hands it out.
    puff->clear_tracks();
    puff->set_position({0, 0});
    // The puff is a child of the visual and takes its scale as well: at width 100 that is 0.5
    // times 2, so the puff shows at its natural size.
    puff->set_scale(kBodyScale);
    puff->set_animation(0, animation, false);
    // The puff removes itself when its time is up, so no member has to keep track of it.
    puff->run_action(engine::Sequence::create(engine::DelayTime::create(life), engine::RemoveSelf::create()).get());
    add_child(puff.get(), kSmokeZ);
}

void BossSugarVisual::on_start_animation_finish(Message&) {
    // The smoke hides the boss's arrival and clears 20 frames after the boss shows.
    smoke("smoke", kShowAfter + kSmokeLife);
    ObjectHandle<BossSugarVisual> self(this);
    run_action(engine::Sequence::create(engine::DelayTime::create(kShowAfter), engine::CallFunc::create([self] {
                                            if (BossSugarVisual* v = self.get()) v->set_visible(true);
                                        })).get());
}

void BossSugarVisual::on_enter_idle(Message&) {
    body()->set_animation(0, s_idle_, true);
    // This is a copy of the name. A later set_idle_animation() does not reach s_return_ until the
    // next kEnterIdle.
    s_return_ = s_idle_;
}

void BossSugarVisual::on_enter_attack(Message&) {
    body()->set_animation(0, "attack_1", false);
    body()->add_animation(0, "attack_2", true);
    // A flinch during the wind-up replaces the loop on track 0; with this name the body goes back
    // to the wind-up instead of idling.
    s_return_ = "attack_2";
    TRIGGER_EVENT(evt::kBossAttackPrepare);
}

void BossSugarVisual::on_attack_move(Message&) {
    // A timed action of the scene: the strike does not hold the round.
    GameObject* scene = game_scene();
    if (!scene) return;
    // The action belongs to the scene and can outlast the boss, so the callback must check the
    // handle before it touches the body.
    ObjectHandle<BossSugarVisual> self(this);
    scene->run_action(engine::Sequence::create(engine::DelayTime::create(kStrikeDelay), engine::CallFunc::create([self] {
                                                   BossSugarVisual* v = self.get();
                                                   if (!v) return;
                                                   v->body()->set_animation(0, "attack_3", false);
                                                   // The idle name is read when the strike plays, not
                                                   // when it was ordered, so a change during the 0.3 s
                                                   // delay counts.
                                                   v->body()->add_animation(0, v->s_idle_, true);
                                                   play("Bossskill_Audio");
                                               })).get());
}

// Nothing plays yet: the halo starts in on_animation_end(), after the flights have landed, and so
// does its sound.
void BossSugarVisual::on_enter_dizzle(Message&) { s_return_ = "halo"; }

// Only a mark. The death waits for on_animation_end(), so the last flights still land and show
// their flinch.
void BossSugarVisual::on_enter_dead(Message&) { b_dead_ = true; }

// The choice holds for the hits that follow, until the other removal message changes it.
void BossSugarVisual::on_link_remove_start(Message&) { s_hurt_ = "hurt"; }

void BossSugarVisual::on_special_remove_finish(Message&) { s_hurt_ = "hurt_heavy"; }

// Replaces what is on the track, so flights landing close together restart the flinch and do not
// pile up a queue of them.
void BossSugarVisual::on_hit_boss(Message&) { body()->set_animation(0, s_hurt_, false); }

void BossSugarVisual::on_animation_end(Message&) {
    if (!b_dead_) {
        // Queued, not set, so a flinch that is still playing ends before the body returns.
        body()->add_animation(0, s_return_, true);
        if (s_return_ == "halo") play("Xuanyun_Audio");
        return;
    }
    // kAllTargetAnimationFinish can come again after the death has begun; the flag keeps sound,
    // animation and smoke from starting twice.
    if (b_death_played_) return;
    play("Bossdead_Audio");
    body()->add_animation(0, "lose", false);
    b_death_played_ = true;
    ObjectHandle<BossSugarVisual> self(this);
    // The smoke starts 0.2 s after this message, on its own clock, whether or not the queued
    // animation has begun.
    run_action(engine::Sequence::create(engine::DelayTime::create(kDeathSmokeDelay), engine::CallFunc::create([self] {
                                            if (BossSugarVisual* v = self.get()) v->smoke("smoke_1", kSmokeLife);
                                        })).get());
    disappeared();
    // The round in which the boss died lasts until its death has played.
    RUN_ACTION_WITH_DELAY(*this, kDisappearHold, [self] {
        if (BossSugarVisual* v = self.get()) v->disappeared();
    });
}

void BossSugarVisual::disappeared() { SceneMail::send(game_scene(), msg::kBossDisappeared, this, Message::N_TUNNEL, this); }
