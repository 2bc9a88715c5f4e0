/*
 * Decides whether a reward bag drops and notes when one has been removed. Setting the level looks
 * up the row's step limit; each kDropBag message then checks that limit, draws a chance and, on
 * success, puts a bag into the scene. Removal messages raise a shared flag for the treasure offer.
 */
#include "GameEx/Components/Sugars/RewardBagSugarManager.h"

#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Components/Sugars/SugarProperties.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/PropertyParam.h"
#include "core/ProcessRandom.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"

using engine::Value;

namespace {
const char* const kTable = "GameEx.Resources.Levels.bag_config";
}

const HookTable& RewardBagSugarManager::hook_table() {
    static const HookTable table(GameObject::hook_table(),
                                 {{"after_set_level", handler_of<&RewardBagSugarManager::after_set_level>()}});
    return table;
}

RewardBagSugarManager::RewardBagSugarManager() {
    use_hooks(hook_table());
    register_listeners_with_config({{msg::kRemoveSugar, {handler_of<&RewardBagSugarManager::on_remove_sugar>(), nullptr}},
                                    {msg::kRemoveSugarSilent, {handler_of<&RewardBagSugarManager::on_remove_sugar>(), nullptr}},
                                    {msg::kDropBag, {handler_of<&RewardBagSugarManager::on_drop_bag>(), nullptr}}});
    register_properties_with_config({{prop::kLevel, 0}});
}

// The chance depends on the limit in the table, not on the moves now left. The value for 1 lies
// above 1, so a draw between 0 and 1 cannot exceed it.
std::optional<double> RewardBagSugarManager::chance_of(int left_step) {
    switch (left_step) {
        case 5: return 0.5;
        case 4: return 0.65;
        case 3: return 0.8;
        case 2: return 0.9;
        case 1: return 1.05;
        default: return std::nullopt;
    }
}

// The old limit is dropped first, so a level below 1, an unreadable table or a row without a
// numeric "left_step" leaves no limit, and on_drop_bag() returns at once.
void RewardBagSugarManager::after_set_level(Message& message) {
    n_left_step_.reset();
    const Value level = message.property()->x_new_value;
    if (!level.is_numeric() || level.to_number() < 1) return;
    engine::ModuleLoad load = engine::load_data_module(kTable);
    if (!load || !load.value->is_table()) {
        engine::log(std::string("reward bag: ") + kTable + " cannot be read; no bag drops");
        return;
    }
    const Value row = (*load.value)[level.to_number()];
    if (row["left_step"].is_numeric()) n_left_step_ = row["left_step"].to_int(0);
}

// Serves both the normal and the silent removal. It only raises the flag and does not lower it
// here.
void RewardBagSugarManager::on_remove_sugar(Message& message) {
    auto* piece = message.x_param.as<GameObject>();
    GameGlobals& shared = globals();
    if (piece && piece->get_category().has("reward_bag") && !shared.bonus) shared.open_reward_bag = true;
}

// For a limit of 3, a message with 4 moves left is ignored, while 3 leads to a draw against 0.8. A
// draw of 0.85 fails but leaves b_dropped_ false, so the next message may try again. A parameter
// that is not a number counts as 0 and passes the limit.
void RewardBagSugarManager::on_drop_bag(Message& message) {
    if (!n_left_step_ || b_dropped_) return;
    const std::optional<double> chance = chance_of(*n_left_step_);
    if (!chance || message.x_param.to_number(0) > *n_left_step_) return;
    // The general generator: the level's seeded draws are neither used nor disturbed.
    if (ProcessRandom::generator().next_double() > *chance) return;
    b_dropped_ = true;
    // Opens an action that the kFinishAction below closes, so the two must stay paired around the
    // insertion.
    SceneMail::send(game_scene(), msg::kStartAction, "", Message::N_DIRECT, this);
    GameObject* bag = level().factory().get("RewardBagSugar");
    const engine::Size visible = engine::Director::instance().visible_size();
    // The middle of the upper edge of the visible area.
    bag->set_position({visible.width / 2, visible.height});
    SceneMail::send(game_scene(), msg::kAddSugarWithoutCount, Value(bag), Message::N_TUNNEL, this);
    SceneMail::send(game_scene(), msg::kFinishAction, "", Message::N_DIRECT, this);
}
