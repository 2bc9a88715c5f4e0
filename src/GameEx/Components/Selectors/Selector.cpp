/*
 * Turns a "select" message into a list of pieces. on_select reads the request, has the subclass's
 * select produce the list, and answer puts it into the message's x_result. A subclass can put its
 * query to the scene through ask_scene. Nothing is remembered from one request to the next.
 */
#include "GameEx/Components/Selectors/Selector.h"

#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/MessagePool.h"

namespace {
const engine::Value kPosition("position"), kBanMessage("ban_message");
const engine::Value kCategoryFilter("t_category_filter"), kPropertyFilter("t_property_filter");
}  // namespace

Selector::Selector() { register_listeners_with_config({{msg::kSelect, {handler_of<&Selector::on_select>(), nullptr}}}); }

Selector::Request Selector::read_request(const Message& message) {
    Request request;
    // A parameter that is no table leaves the defaults: no position, and ban_message false, so the
    // listed pieces are notified.
    if (!message.x_param.is_table()) return request;
    const engine::Value position = message.x_param.get(kPosition);
    if (position.is_table()) {
        request.has_position = true;
        request.position = PhysicsValues::to_point(position);
    }
    request.ban_message = message.x_param.get(kBanMessage).truthy();
    return request;
}

// A missing scene or a result that is no table yields a new empty table, so a caller can walk the
// result without checking it.
engine::Value Selector::ask_scene(const Name& query, const engine::Value& record) const {
    GameObject* scene = game_scene();
    if (!scene) return engine::Value::table();
    auto m = MessagePool::get_free_ex(query, record);
    scene->send_message(*m);
    return m->x_result.is_table() ? m->x_result : engine::Value::table();
}

void Selector::answer(Message& message, const engine::Value& list, bool ban_message) {
    if (!ban_message) {
        // Entries that are not game objects get no message but stay in the returned list.
        for (const engine::Value& item : list.as_table().sequence()) {
            if (auto* piece = item.as<GameObject>()) piece->send_message(MessagePool::get_free_ex(msg::kSelect));
        }
    }
    message.x_result = list;
}

engine::Value Selector::query_with_filter(const engine::Value& filter) {
    engine::Value record = engine::Value::table();
    record.set(kCategoryFilter, filter.get(kCategoryFilter));
    record.set(kPropertyFilter, filter.get(kPropertyFilter));
    return record;
}

void Selector::on_select(Message& message) {
    const Request request = read_request(message);
    answer(message, select(request), request.ban_message);
}
