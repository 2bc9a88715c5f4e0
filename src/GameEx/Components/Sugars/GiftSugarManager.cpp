/*
 * Answers a gift check by asking the scene for the pieces whose "gift" is true and telling them
 * "open" one after the other.
 */
#include "GameEx/Components/Sugars/GiftSugarManager.h"

#include "GameEx/Components/Filters/FilterExpression.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Sugars/SugarMessages.h"

using engine::Value;
using FE = FilterExpression;

GiftSugarManager::GiftSugarManager() {
    register_listeners_with_config({{msg::kGiftCheck, {handler_of<&GiftSugarManager::on_gift_check>(), nullptr}}});
}

// Points are not looked at here, as each box tests its own; an answer that is no table ends the
// check.
void GiftSugarManager::on_gift_check(Message&) {
    const Value boxes = SceneMail::send(game_scene(), msg::kQueryFilter, FE::query(FE::all({FE::item("gift", "=", true)}), Value()));
    if (!boxes.is_table()) return;
    for (const Value& box : boxes.as_table().sequence())
        SceneMail::send(box.as<GameObject>(), msg::kOpen, "", Message::N_TUNNEL, this);
}
