/*
 * Tests removed pieces against the scene's goal table and reports those that count. A single
 * removed piece goes through get_goal_color, which a derived class can replace, and is then
 * announced and sent on its flight. The list at the start of a removal takes another path: it asks
 * only whether a piece's kind is named in the table, and goes to the score handler for the damage
 * split. The goal table belongs to the scene and is read afresh for each message.
 */
#include "GameEx/Components/Scene/TargetHandler.h"

#include <algorithm>
#include <vector>

#include "GameEx/Components/Filters/PieceTraits.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/Scene/SceneProperties.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Components/Visuals/VisualMessages.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Resources/ConfigRegistry/ConfigRegistry.h"

using engine::Value;

TargetHandler::TargetHandler() {
    // The visual is optional: without its class in the registry no component is added, and
    // on_remove_sugar then skips the flight.
    if (ConfigRegistry::get_instance().is_registered("TargetVisual"))
        add_component(level().factory().get("TargetVisual"), "visual");
    register_listeners_with_config({
        {msg::kRemoveSugar, {handler_of<&TargetHandler::on_remove_sugar>(), nullptr}},
        {msg::kLinkRemoveStart, {handler_of<&TargetHandler::on_link_remove_start>(), nullptr}},
        {msg::kSpecialRemoveStart, {handler_of<&TargetHandler::on_special_remove_start>(), nullptr}},
        {msg::kSkillRemoveStart, {handler_of<&TargetHandler::on_link_remove_start>(), nullptr}},
        {msg::kBlastFinale, {handler_of<&TargetHandler::on_blast_finale>(), nullptr}},
        {msg::kChocolateAffect, {handler_of<&TargetHandler::on_chocolate_affect>(), nullptr}},
    });
}

Value TargetHandler::goal_table() const {
    GameObject* scene = game_scene();
    return scene ? scene->get(prop::kLevelConfig)["reqs"] : Value();
}

bool TargetHandler::boss_gone() const {
    GameObject* scene = game_scene();
    // A level without a scene, a boss flag or a boss component reports false here, so the boss
    // test holds no piece back there.
    if (!scene || !scene->get(prop::kHasBoss).truthy()) return false;
    GameObject* boss = scene->get_component("boss");
    return boss && boss->get(prop::kState) == Value("disappeared");
}

std::optional<std::string> TargetHandler::first_goal_of(GameObject& piece, bool open_only) const {
    return goal_of(goal_table(), piece, open_only);
}

std::optional<std::string> TargetHandler::goal_of(const Value& reqs, GameObject& piece, bool open_only) {
    if (!reqs.is_table()) return std::nullopt;
    std::optional<std::string> found;
    reqs.as_table().for_each([&](const Value& kind, const Value& amount) {
        // The walk cannot be broken off, so once a kind is found the remaining entries are
        // skipped. With "normal" at 0 and "ice" at 3, a piece carrying both tags counts for "ice"
        // when open_only is set.
        if (found || !kind.is_string() || (open_only && amount.to_number(0) <= 0)) return;
        if (piece.get_category().has(kind.as_string())) found = kind.as_string();
    });
    return found;
}

// The goal test first: most removed pieces count for no goal, and the boss test reads the scene twice.
std::optional<std::string> TargetHandler::get_goal_color(GameObject& piece) {
    auto kind = first_goal_of(piece, true);
    if (!kind || boss_gone()) return std::nullopt;
    return kind;
}

void TargetHandler::on_remove_sugar(Message& m) {
    auto* piece = m.x_param.as<GameObject>();
    if (!piece) return;
    const auto kind = get_goal_color(*piece);
    if (!kind) return;
    // The scene is told before the flight starts, because UIComponent counts a flight up on this
    // message and down when the flight ends.
    SceneMail::send(game_scene(), msg::kTarget, Value(*kind), Message::N_TUNNEL, this);
    if (GameObject* visual = get_component("visual"))
        visual->send_message(MessagePool::get_free_ex(msg::kTargetAnimation, Value(piece), Message::N_DIRECT, Value(this)));
}

// Only normal, unfenced pieces share a removal's damage; obstacles deal theirs one by one.
void TargetHandler::send_goal_list(const Value& pieces) {
    Value list = Value::table();
    std::vector<GameObject*> listed;
    const Value reqs = goal_table();
    if (pieces.is_table())
        for (const Value& item : pieces.as_table().sequence()) {
            auto* piece = item.as<GameObject>();
            // Kinds whose goal is already met stay in the list, since open_only is false: such
            // pieces still deal damage.
            if (!piece || !goal_of(reqs, *piece, false)) continue;
            if (!PieceTraits::is_free_plain(*piece)) continue;
            // A piece listed twice would raise the count that the damage is divided by while it
            // can carry only one share.
            if (std::find(listed.begin(), listed.end(), piece) != listed.end()) continue;
            listed.push_back(piece);
            list.push(Value(piece));
        }
    // An empty list is sent as well; the score handler ignores it.
    SceneMail::send(game_scene(), msg::kTargetFinale, list, Message::N_TUNNEL, this);
}

void TargetHandler::on_link_remove_start(Message& m) { send_goal_list(m.x_param); }

void TargetHandler::on_special_remove_start(Message& m) { send_goal_list(m.x_param["c_list"]); }

void TargetHandler::on_blast_finale(Message& m) {
    auto* piece = m.x_param.as<GameObject>();
    if (piece && get_goal_color(*piece)) SceneMail::send(game_scene(), msg::kSpecialTargetFinale, Value(piece), Message::N_TUNNEL, this);
}

void TargetHandler::on_chocolate_affect(Message&) {
    Value reqs = goal_table();
    // Only a level that names a chocolate goal has it raised. A goal standing at 0 goes to 1 and
    // so becomes open again.
    if (!reqs.is_table() || reqs["chocolate"].is_nil()) return;
    reqs.set("chocolate", reqs["chocolate"].to_number(0) + 1);
    SceneMail::send(game_scene(), msg::kGoalIncrease, Value("chocolate"), Message::N_TUNNEL, this);
}
