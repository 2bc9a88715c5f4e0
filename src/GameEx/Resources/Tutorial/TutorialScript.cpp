/*
 * Turns the hook names used by tutorial steps into actions on the running level and the screens
 * around it. Each hook looks up its targets when it is called and caches nothing, so a level that
 * has ended is noticed at the next call. The input hooks come in pairs: the SEQUENCE one fixes
 * which pieces may be used and raises touch priorities, the ARBITARY one gives both back. The
 * redirect hooks replace the whole scene and pass through a loading scene first.
 */
#include "GameEx/Resources/Tutorial/TutorialScript.h"

#include "GameEx/Components/InputHandlers/InputMessages.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/Skills/SkillMessages.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/GameObject.h"
#include "GameEx/Foundations/LevelStartRecord.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "UI/Layer/FirstGiftLayer.h"
#include "UI/Layer/LevelInfoLayer.h"
#include "UI/Scene/ExternalScene.h"
#include "UI/Scene/LoadingScene.h"
#include "core/LayerManager.h"
#include "core/Mission_Data.h"
#include "core/Player.h"
#include "core/Role_Data.h"
#include "core/Skill_Data.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

using engine::Value;

namespace {
constexpr int kGiftZOrder = 999999;

// Accepts a null target and sends nothing, which lets callers pass the result of a component
// lookup straight in.
void send(GameObject* to, const Name& name) {
    if (to) to->send_message(MessagePool::get_free_ex(name, Value(), Message::N_TUNNEL));
}

// The running level's scene, or null with a line naming the hook that needed it.
GameObject* level_scene(const char* hook) {
    GameObject* scene = GameGlobals::get().Scene.get();
    // A scene without a link_handler is treated as no running level, so a scene of another kind
    // never reaches the skill lookups below.
    if (!scene || !scene->get_component("link_handler")) {
        engine::logf("tutorial: %s needs a running level, and none runs", hook);
        return nullptr;
    }
    return scene;
}

GameObject* touch_handler(GameObject* owner) { return owner ? owner->get_component("touch_handler") : nullptr; }

// The selector sits below link_handler, not directly below the scene. The scene itself must not be
// null here; callers get it from level_scene and test it first.
GameObject* selector(GameObject* scene) {
    GameObject* link = scene->get_component("link_handler");
    return link ? link->get_component("selector") : nullptr;
}

// The five touch handlers a link lesson raises above the overlay, in the order they are sent.
std::vector<GameObject*> lesson_handlers(GameObject* scene) {
    // Entries may be null when a level lacks a skill or its touch handler; the list keeps them,
    // and send skips them.
    return {touch_handler(selector(scene)), touch_handler(scene->get_component("HammerSkill")),
            touch_handler(scene->get_component("BombSkill")), touch_handler(scene->get_component("CandySkill")),
            touch_handler(scene->get_component("LineSkill"))};
}

// Limits one item skill to the pieces of the step. The lookup can end early in two ways:
// level_scene logs why there is no level, while a missing skill component returns silently.
void item_sequence(const char* hook, const char* skill, const Value& accepter) {
    GameObject* scene = level_scene(hook);
    GameObject* item = scene ? scene->get_component(skill) : nullptr;
    if (!item) return;
    item->set(prop::kMode, "fixed");
    item->set(prop::kSequence, TutorialScript::fixed_sequence(accepter));
    // Sent last, so the skill already has its mode and sequence when its touch handler moves up.
    send(touch_handler(item), msg::kRaisePriority);
}

// Ends what item_sequence began. Only the mode and the priority go back; the old sequence stays
// stored on the item until the next item_sequence overwrites it.
void item_arbitary(const char* hook, const char* skill) {
    GameObject* scene = level_scene(hook);
    GameObject* item = scene ? scene->get_component(skill) : nullptr;
    if (!item) return;
    item->set(prop::kMode, "arbitary");
    send(touch_handler(item), msg::kResumePriority);
}

// Serves both link hooks. The mode and sequence go only to the selector and LineSkill, while the
// priority message goes to all the lesson handlers, so the hammer, bomb and candy handlers change
// priority without a change of mode. With fixed false the accepter is not read.
void link_mode(const char* hook, const Value& accepter, bool fixed) {
    GameObject* scene = level_scene(hook);
    if (!scene) return;
    for (GameObject* holder : {selector(scene), scene->get_component("LineSkill")}) {
        if (!holder) continue;
        holder->set(prop::kMode, fixed ? "fixed" : "arbitary");
        // Built anew for each holder, so the selector and LineSkill do not share one table.
        if (fixed) holder->set(prop::kSequence, TutorialScript::fixed_sequence(accepter));
    }
    for (GameObject* handler : lesson_handlers(scene)) send(handler, fixed ? msg::kRaisePriority : msg::kResumePriority);
}

// A null scene has already been logged by level_scene, and send then ignores it.
void scene_message(const char* hook, const Name& name) { send(level_scene(hook), name); }

// Level 1 at once, behind the loading scene: no energy is spent and no information screen shows.
void redirect_to_level_1() {
    Player& player = Player::getInstance();
    const Value mission = Mission_Data::getInstance().get_mission_info_by_level(1);
    player.set_player_current_level(1);
    player.set_player_current_section(mission["mission_section"].to_int(1));
    // The record starts with its own defaults, and the skill part is filled only when the current
    // role has a usable skill.
    LevelStartRecord record;
    record.level = 1;
    const std::string role_id = player.get_player_cur_role_id();
    const Value role = Role_Data::getInstance().get_role_info_by_id(role_id);
    const std::string skill_id = role["skill_id"].to_string();
    const Value skill = Skill_Data::getInstance().get_skill_info_by_id(skill_id);
    const int level = player.get_player_skill_level(role_id);
    // The skill's lists are indexed by skill level, counting from 1, so level 0 has no entry to
    // read. At level 3 the values come from change_num[3] and trigger_condition[3], with 1 and 30
    // as the fallbacks.
    if (skill.is_table() && level >= 1) {
        record.skill.name = skill["class_name"].to_string();
        record.skill.change_number = skill["change_num"][level].to_number(1);
        record.skill.fill_threshold = skill["trigger_condition"][level].to_number(30);
        record.skill.skill_level = level;
    }
    auto loading = LoadingScene::create(LoadingScene::LEVEL);
    loading->load_game_scene_resource(record);
    LayerManager::getInstance().clear_layer();
    engine::Director::instance().replace_scene(loading.get());
}

// The hub at the level after the current one, behind the loading scene.
void redirect_to_map() {
    auto loading = LoadingScene::create(LoadingScene::MAP);
    loading->load_extern_scene_resource();
    // The body runs when loading ends, so the next level and its section are read then, not when
    // the hook was called.
    loading->set_load_finish_callback([] {
        Player& player = Player::getInstance();
        const int next = player.get_player_next_level();
        const int section = Mission_Data::getInstance().get_mission_info_by_level(next)["mission_section"].to_int(1);
        // Read before the hub is made, since it decides whether the hub moves into the section
        // with an animation call or just switches to it.
        const bool just_opened = player.get_player_section_info_by_id(section).get("is_animation").truthy();
        // Layers are cleared a second time here, because some may have been added while the
        // loading scene was up.
        LayerManager::getInstance().clear_layer();
        auto hub = ExternalScene::create();
        hub->play_bg_music();
        if (just_opened) hub->move_and_enter_section_map(section, next);
        else hub->switch_to_level_info_without_show(section, next);
        engine::Director::instance().replace_scene(hub.get());
    });
    LayerManager::getInstance().clear_layer();
    engine::Director::instance().replace_scene(loading.get());
}

void show_gift() {
    engine::Scene* scene = engine::Director::instance().running_scene();
    if (!scene) {
        engine::log("tutorial: SHOW_GIFT needs a running scene, and none runs");
        return;
    }
    scene->add_child(FirstGiftLayer::create().get(), kGiftZOrder);
}

void battle_item_free(const char* hook, bool free) {
    LevelInfoLayer* screen = nullptr;
    // The loop does not stop at the first match: if several information screens are listed, the
    // last one is used.
    for (engine::Node* layer : LayerManager::getInstance().layers())
        if (auto* info = dynamic_cast<LevelInfoLayer*>(layer)) screen = info;
    if (!screen) {
        engine::logf("tutorial: %s needs the level information screen, and it is not open", hook);
        return;
    }
    screen->is_fish_guide = free;
}
}  // namespace

// Takes the last name of each matching routine. With routines {a, b, c} and {d}, both with a hand
// that traverses, the result is {c, d}. Entries without a hand, with another action or with an
// empty routine add nothing, and two routines ending on the same name add it twice. If the
// indication is not a table, the result is an empty table.
Value TutorialScript::fixed_sequence(const Value& accepter) {
    Value sequence = Value::table();
    const Value list = accepter["interface_config"]["indication"];
    // List positions count from 1, so the bound includes len().
    for (int i = 1; list.is_table() && i <= list.len(); ++i) {
        const Value entry = list[i];
        const Value routine = entry["routine"];
        if (entry["hand"].truthy() && entry["hand_action"] == Value("HAND_ACTION_TRAVERSE") && routine.is_table() &&
            routine.len() > 0)
            sequence.push(routine[routine.len()]);
    }
    return sequence;
}

// The names are the keys that tutorial steps use, so renaming one here breaks each step that calls
// it. Most lambdas that need a level or screen also pass their own name along, so that the log
// line can say which hook found nothing. They capture nothing and so may outlive the call that
// built the table.
TutorialManager::Hooks TutorialScript::hooks() {
    return {
        {"FIRST_START_INVOKE", [](const Value&) { engine::log_detail("tutorial: first start"); }},
        {"FIRST_START_REVOKE", [](const Value&) { engine::log_detail("tutorial: first start over"); }},
        {"HAMMER_MODE_SEQUENCE", [](const Value& a) { item_sequence("HAMMER_MODE_SEQUENCE", "HammerSkill", a); }},
        {"HAMMER_MODE_ARBITARY", [](const Value&) { item_arbitary("HAMMER_MODE_ARBITARY", "HammerSkill"); }},
        {"CANDY_MODE_SEQUENCE", [](const Value& a) { item_sequence("CANDY_MODE_SEQUENCE", "CandySkill", a); }},
        {"CANDY_MODE_ARBITARY", [](const Value&) { item_arbitary("CANDY_MODE_ARBITARY", "CandySkill"); }},
        {"SHOW_REWARD", [](const Value&) {}},
        {"LINK_MODE_SEQUENCE", [](const Value& a) { link_mode("LINK_MODE_SEQUENCE", a, true); }},
        {"LINK_MODE_ARBITARY", [](const Value& a) { link_mode("LINK_MODE_ARBITARY", a, false); }},
        {"REDIRECT_TO_LEVEL_1", [](const Value&) { redirect_to_level_1(); }},
        {"REDIRECT_TO_MAP", [](const Value&) { redirect_to_map(); }},
        {"FILL_PLAYER_SKILL", [](const Value&) { scene_message("FILL_PLAYER_SKILL", msg::kFillSkill); }},
        {"CAST_PLAYER_SKILL", [](const Value&) { scene_message("CAST_PLAYER_SKILL", msg::kPlayerSkillStart); }},
        {"SHOW_GIFT", [](const Value&) { show_gift(); }},
        {"START_ITEM_TUTORIAL", [](const Value&) { scene_message("START_ITEM_TUTORIAL", msg::kStartItemTutorial); }},
        {"FINISH_ITEM_TUTORIAL", [](const Value&) { scene_message("FINISH_ITEM_TUTORIAL", msg::kFinishItemTutorial); }},
        {"ENABLE_BATTLE_ITEM_FREE", [](const Value&) { battle_item_free("ENABLE_BATTLE_ITEM_FREE", true); }},
        {"DISABLE_BATTLE_ITEM_FREE", [](const Value&) { battle_item_free("DISABLE_BATTLE_ITEM_FREE", false); }},
    };
}
