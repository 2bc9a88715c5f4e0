#include "GameEx/Components/Sugars/BossSugar.h"

#include <cmath>
#include <cstdio>

#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Skills/SkillMessages.h"
#include "GameEx/Components/Sugars/BossSkill.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Components/Sugars/SugarProperties.h"
#include "GameEx/Components/Visuals/BossSugarVisual.h"
#include "GameEx/Components/Visuals/VisualMessages.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ObjectHandle.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/PropertyParam.h"
#include "GameEx/Foundations/RunActionWithDelay.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using engine::Value;

namespace {
constexpr double kBossX = 15;  // right of the middle of the visible width
constexpr double kBossY = 1515;
constexpr int kBossZOrder = 1;
constexpr double kStrikeDelay = 0.3;
constexpr double kPerformDelay = 0.2;
constexpr int kAngerStage = 3;
const char* const kStunText = "晕 x%d";
const char* const kShout = "喝！";
}  // namespace

const HookTable& BossSugar::hook_table() {
    static const HookTable table(GameObject::hook_table(),
                                 {{"after_get_state", handler_of<&BossSugar::after_get_state>()},
                                  {"after_get_hp", handler_of<&BossSugar::after_get_hp>()}});
    return table;
}

BossSugar::BossSugar() {
    use_hooks(hook_table());
    c_state_machine_.add_state({{"idle", [this] { send_self(msg::kEnterIdle); }, nullptr, nullptr},
                                {"dizzle", [this] { send_self(msg::kEnterDizzle); }, nullptr, nullptr},
                                {"attack", [this] { send_self(msg::kEnterAttack); }, nullptr, nullptr},
                                {"dead", [this] { send_self(msg::kEnterDead); }, nullptr, nullptr},
                                {"disappeared", nullptr, nullptr, nullptr}});
    c_state_machine_.add_transition({{"dizzle", "idle", "dizzle"},
                                     {"dizzle", "attack", "dizzle"},
                                     {"dizzle", "dizzle", "dizzle"},
                                     {"attack", "idle", "attack"},
                                     {"idle", "dizzle", "idle"},
                                     {"idle", "attack", "idle"},
                                     {"dead", "idle", "dead"},
                                     {"dead", "dizzle", "dead"},
                                     {"dead", "attack", "dead"},
                                     {"disappear", "dead", "disappeared"}});
    c_state_machine_.do_set("idle");
    add_component(level().factory().get("BossSugarVisual"), "visual");
    add_component(engine::make<BossSkill>().get(), "skill");
    register_listeners_with_config(
        {{msg::kAddDamage, {handler_of<&BossSugar::on_add_damage>(), nullptr}},
         {msg::kRoundStart, {handler_of<&BossSugar::on_round_start>(), nullptr}},
         {msg::kBossMoveStart, {handler_of<&BossSugar::on_boss_move_start>(), nullptr}},
         {msg::kEnterDizzle, {handler_of<&BossSugar::on_enter_dizzle>(), nullptr}},
         {msg::kEnterDead, {handler_of<&BossSugar::on_enter_dead>(), nullptr}},
         {msg::kEnterIdle, {handler_of<&BossSugar::on_enter_idle>(), nullptr}},
         {msg::kEnterAttack, {handler_of<&BossSugar::on_enter_attack>(), nullptr}},
         {msg::kReset, {handler_of<&BossSugar::on_reset>(), nullptr}},
         {msg::kRun, {handler_of<&BossSugar::on_run>(), nullptr}},
         {msg::kSugarTargetAnimationFinish, {handler_of<&BossSugar::on_sugar_target_animation_finish>(), nullptr}},
         {msg::kBossSkillFinish, {handler_of<&BossSugar::on_boss_skill_finish>(), nullptr}},
         {msg::kBossDisappeared, {handler_of<&BossSugar::on_boss_disappeared>(), nullptr}},
         {msg::kLinkRemoveFinish, {handler_of<&BossSugar::on_remove_finish>(), nullptr}},
         {msg::kSpecialRemoveFinish, {handler_of<&BossSugar::on_remove_finish>(), nullptr}},
         {msg::kAssemble, {handler_of<&BossSugar::on_assemble>(), nullptr}},
         {msg::kDisassemble, {handler_of<&BossSugar::on_disassemble>(), nullptr}}});
    register_properties_with_config({{prop::kState, "idle"},
                                     {prop::kMaxHp, 100},
                                     {prop::kDizzleThreshold, 0.4},
                                     {prop::kDizzleDuration, 1},
                                     {prop::kAttackCooldown, 10},
                                     {prop::kAttackNumber, 0},
                                     {prop::kAttackConfig, Value::table()},
                                     {prop::kHpStageConfig, Value::table()},
                                     {prop::kHp, 100}});
    set_name("boss");
}

// ---- hooks ----

void BossSugar::after_get_state(Message& message) {
    const auto& state = c_state_machine_.get_current_state();
    message.property()->x_return_value = state ? Value(*state) : Value();
}

void BossSugar::after_get_hp(Message& message) { message.property()->x_return_value = n_hp_; }

// ---- the rules ----

void BossSugar::select_stage() {
    const double max_hp = get(prop::kMaxHp).to_number(0);
    if (max_hp <= 0) return;
    const double percent = std::floor(n_hp_ * 100 / max_hp);
    if (percent > n_stage_threshold_) return;
    const Value stages = get(prop::kHpStageConfig);
    if (!stages.is_table()) return;
    int position = 0;
    for (const Value& stage : stages.as_table().sequence()) {
        ++position;
        const Value percentage = stage["percentage"];
        if (!percentage.is_numeric() || percentage.to_number() > percent) continue;
        n_stage_threshold_ = percentage.to_number();
        n_stage_ = position;
        const Value config = stage["config"];
        if (config.is_table())
            config.as_table().for_each([this](const Value& name, const Value& value) { set(name.to_string(), value); });
        if (auto* visual = dynamic_cast<BossSugarVisual*>(get_component("visual")))
            visual->set_idle_animation(position == kAngerStage ? "anger" : "idle");
        return;
    }
}

void BossSugar::apply_damage(double damage) {
    n_hp_ -= damage;
    n_damage_ += damage;
    select_stage();
    const double max_hp = get(prop::kMaxHp).to_number(0);
    if (n_hp_ <= 0)
        c_state_machine_.do_event("dead");
    else if (max_hp > 0 && n_damage_ * 100 / max_hp >= get(prop::kDizzleThreshold).to_number(0))
        c_state_machine_.do_event("dizzle");
}

void BossSugar::attack() {
    to_scene(msg::kAttackMove, "");
    ObjectHandle<BossSugar> self(this);
    RUN_ACTION_WITH_DELAY(*this, kStrikeDelay, [self] {
        BossSugar* boss = self.get();
        if (!boss) return;
        // A plain timed action: the boss round closes with the shout, and the attack holds the
        // round it falls in.
        boss->run_action(engine::Sequence::create(engine::DelayTime::create(kPerformDelay), engine::CallFunc::create([self] {
                                                      BossSugar* boss = self.get();
                                                      // A death in the meantime drops the attack.
                                                      if (!boss || boss->e_mode_ != Mode::attack) return;
                                                      boss->send_message(MessagePool::get_free_ex(
                                                          msg::kPerform,
                                                          Value::record({{"number", boss->get(prop::kAttackNumber)},
                                                                         {"config", boss->get(prop::kAttackConfig)}}),
                                                          Message::N_TUNNEL, boss));
                                                  })).get());
        boss->to_scene(msg::kBossCooldownChange, kShout);
    });
}

void BossSugar::show_count() { to_scene(msg::kBossCooldownChange, std::to_string(n_round_count_)); }

void BossSugar::send_self(const Name& name) {
    send_message(MessagePool::get_free_ex(name, "", Message::N_TUNNEL, this));
}

void BossSugar::to_scene(const Name& name, const Value& param) {
    SceneMail::send(game_scene(), name, param, Message::N_TUNNEL, this);
}

// ---- listeners ----

void BossSugar::on_add_damage(Message& message) {
    if (e_mode_ == Mode::idle || e_mode_ == Mode::dizzle || e_mode_ == Mode::attack)
        apply_damage(message.x_param.to_number(0));
}

void BossSugar::on_round_start(Message& message) {
    if (message.x_param == Value("player") || message.x_param == Value("item")) n_damage_ = 0;
}

void BossSugar::on_boss_move_start(Message&) {
    switch (e_mode_) {
        case Mode::idle:
            --n_round_count_;
            show_count();
            // At or below 0, so that a cooldown below 1 still leads to an attack.
            if (n_round_count_ <= 0) c_state_machine_.do_event("attack");
            break;
        case Mode::dizzle: {
            --n_round_count_;
            char text[32];
            std::snprintf(text, sizeof text, kStunText, n_round_count_);
            to_scene(msg::kBossCooldownChange, text);
            if (n_round_count_ <= 0) c_state_machine_.do_event("idle");
            break;
        }
        case Mode::attack:
            attack();
            break;
        case Mode::dead:
        case Mode::none:
            break;
    }
}

void BossSugar::on_enter_idle(Message&) {
    n_round_count_ = get(prop::kAttackCooldown).to_int(0);
    e_mode_ = Mode::idle;
    show_count();
}

void BossSugar::on_enter_dizzle(Message&) {
    n_damage_ = 0;
    n_round_count_ = get(prop::kDizzleDuration).to_int(0);
    e_mode_ = Mode::dizzle;
}

void BossSugar::on_enter_attack(Message&) {
    e_mode_ = Mode::attack;
    const Value config = get(prop::kAttackConfig);
    to_scene(msg::kBossAttackChange,
             Value::record({{"attack_type", config["type"]}, {"attack_number", get(prop::kAttackNumber)}}));
}

void BossSugar::on_enter_dead(Message&) { e_mode_ = Mode::dead; }

void BossSugar::on_reset(Message& message) {
    if (message.x_param.is_table())
        message.x_param.as_table().for_each(
            [this](const Value& name, const Value& value) { set(name.to_string(), value); });
    n_round_count_ = get(prop::kAttackCooldown).to_int(0);
    n_damage_ = 0;
    n_hp_ = get(prop::kMaxHp).to_number(0);
    n_stage_threshold_ = 999;
    select_stage();
    c_state_machine_.do_transition("idle");
}

void BossSugar::on_run(Message&) {
    c_state_machine_.do_transition("idle");
    show_count();
}

void BossSugar::on_sugar_target_animation_finish(Message& message) {
    to_scene(msg::kBossHpOffset, -message.x_param.to_number(0));
}

void BossSugar::on_boss_skill_finish(Message&) { c_state_machine_.do_event("idle"); }

void BossSugar::on_boss_disappeared(Message&) { c_state_machine_.do_event("disappear"); }

void BossSugar::on_remove_finish(Message&) {
    if (b_dead_reported_ || get(prop::kState) != Value("dead")) return;
    b_dead_reported_ = true;
    to_scene(msg::kBossDead, "");
}

void BossSugar::on_assemble(Message&) {
    GameObject* holder = owner();
    if (!holder) return;
    // The boss stands on the level's engine scene, above the board.
    engine::Node* root = holder;
    for (engine::Node* up = holder->parent(); up; up = up->parent())
        if (dynamic_cast<engine::Scene*>(up)) root = up;
    const double width = engine::Director::instance().visible_size().width;
    remove_from_parent();
    set_position({width / 2 + kBossX, kBossY});
    root->add_child(this, kBossZOrder);
}

void BossSugar::on_disassemble(Message&) { remove_from_parent(); }
