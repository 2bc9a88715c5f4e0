#include "GameEx/Components/Sugars/GiftSugarManager.h"

#include "GameEx/Components/Filters/FilterExpression.h"
#include "GameEx/Components/SceneMail.h"

using engine::Value;
using FE = FilterExpression;

GiftSugarManager::GiftSugarManager() {
    register_listeners_with_config({{"gift_check", {handler_of<&GiftSugarManager::on_gift_check>(), nullptr}}});
}

void GiftSugarManager::on_gift_check(Message&) {
    const Value boxes = SceneMail::to_scene("query_filter", FE::query(FE::all({FE::item("gift", "=", true)}), Value()));
    if (!boxes.is_table()) return;
    for (const Value& box : boxes.as_table().sequence())
        SceneMail::send(box.as<GameObject>(), "open", "", Message::N_TUNNEL, this);
}
