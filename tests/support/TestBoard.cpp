/*
 * Builds a running scene with physics, installs itself as GameGlobals' Scene and answers the
 * messages that pieces and selectors send there. Adding and removing keep pieces_ and the board
 * node in step. Queries put a table of the pieces that pass the filters into x_result, and the
 * action messages move a counter. Each handled message is also recorded for the test to look up.
 */
#include "support/TestBoard.h"

#include <algorithm>

#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Components/Selectors/QueryShape.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/MessagePool.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Director.h"

namespace testenv {

namespace {
const engine::Value kCategory("t_category_filter"), kProperty("t_property_filter");
}

TestBoard::TestBoard()
    : scene_(engine::Scene::create()), board_(engine::Node::create()), effects_(engine::Node::create()) {
    // Comes first because the next line already needs the physics world.
    scene_->init_with_physics();
    scene_->physics_world()->set_gravity({0, -1250});
    scene_->add_child(board_.get(), 3);
    // The higher order puts effects in front of the board's pieces.
    scene_->add_child(effects_.get(), 7);
    engine::Director::instance().run_with_scene(scene_.get());
    // The adding messages share one handler, since no count is kept here. The removing ones fill
    // both slots: one records, the other takes the piece off.
    register_listeners_with_config(
        {{"add_sugar", {handler_of<&TestBoard::on_add_sugar>(), nullptr}},
         {"add_sugar_without_count", {handler_of<&TestBoard::on_add_sugar>(), nullptr}},
         {"remove_sugar", {handler_of<&TestBoard::record>(), handler_of<&TestBoard::on_remove_sugar>()}},
         {"remove_sugar_silent", {handler_of<&TestBoard::record>(), handler_of<&TestBoard::on_remove_sugar>()}},
         {"query_shape", {handler_of<&TestBoard::on_query_shape>(), nullptr}},
         {"query_filter", {handler_of<&TestBoard::on_query_filter>(), nullptr}},
         {"query_point", {handler_of<&TestBoard::on_query_point>(), nullptr}},
         {"query_line", {handler_of<&TestBoard::on_query_line>(), nullptr}},
         {"normal_add_child", {handler_of<&TestBoard::on_normal_add_child>(), nullptr}},
         {"start_action", {handler_of<&TestBoard::on_start_action>(), nullptr}},
         {"finish_action", {handler_of<&TestBoard::on_finish_action>(), nullptr}}});
    GameGlobals::get().Scene = this;
}

TestBoard::~TestBoard() = default;

bool TestBoard::has(GameObject* piece) const {
    return std::find(pieces_.begin(), pieces_.end(), piece) != pieces_.end();
}

void TestBoard::add(GameObject* piece, const engine::Vec2& position) {
    // Set before the message goes out, so the piece is already in place when it gets "enter".
    piece->set_position(position);
    send_message(MessagePool::get_free_ex("add_sugar", piece, Message::N_TUNNEL));
}

std::vector<TestBoard::Received> TestBoard::received(const std::string& name) const {
    std::vector<Received> out;
    for (const auto& r : received_)
        if (r.name == name) out.push_back(r);
    return out;
}

void TestBoard::record(Message& message) {
    // Keeps the bare address, or null when the payload is no object. Compare it with a known piece
    // rather than follow it, as the object may be gone by the time a test reads it.
    received_.push_back({message.s_name, message.x_param.is_object() ? message.x_param.as_object() : nullptr});
}

void TestBoard::on_add_sugar(Message& message) {
    record(message);
    auto* piece = message.x_param.as<GameObject>();
    pieces_.emplace_back(piece);
    board_->add_child(piece);
    // Sent last, so a piece that looks at the board from its "enter" handler finds itself listed
    // and attached.
    piece->send_message(MessagePool::get_free_ex("enter", engine::Value(), Message::N_TUNNEL, this));
}

void TestBoard::on_remove_sugar(Message& message) {
    auto* piece = message.x_param.as<GameObject>();
    auto it = std::find(pieces_.begin(), pieces_.end(), piece);
    // A piece that is not on the board is ignored, so a repeated removal sends no second "exit".
    if (it == pieces_.end()) return;
    // Erasing the entry drops the board's own reference while the piece is still needed for
    // remove_child; this one keeps it alive to the end of the function.
    engine::Ptr<GameObject> keep(piece);
    // Sent while the piece is still listed and attached, the mirror of the order in on_add_sugar.
    piece->send_message(MessagePool::get_free_ex("exit", engine::Value(), Message::N_TUNNEL, this));
    pieces_.erase(it);
    board_->remove_child(piece);
}

// The playing area of the game scene: x within 500 of the middle, y at most 1480.
namespace {
// With a visible width of 1080 the middle is 540, so x from 40 to 1040 passes, both ends included;
// y has no lower limit. Only the node's position is tested, not the extent of its body.
bool in_play_area(const engine::Node& node) {
    const double middle = engine::Director::instance().visible_size().width / 2;
    const engine::Vec2 p = node.position();
    return p.x >= middle - 500 && p.x <= middle + 500 && p.y <= 1480;
}
}  // namespace

// All four queries go through this, so a piece outside the area is left out even when its body is
// hit. The filters themselves are the object's own; the query only supplies their arguments.
bool TestBoard::passes(GameObject& object, const engine::Value& query) const {
    return in_play_area(object) && object.category_filter(query.get(kCategory)) &&
           object.property_filter(query.get(kProperty));
}

void TestBoard::on_query_shape(Message& message) {
    record(message);
    const engine::Value& q = message.x_param;
    engine::Value list = engine::Value::table();
    // The query must carry a QueryShape under "c_shape"; it is used without a check.
    auto* shape = q.get("c_shape").as<QueryShape>();
    // A scale missing from the query counts as 1, which leaves the shape at its own size.
    for (const auto& hit : scene_->physics_world()->query_shape(
             shape->shape(), PhysicsValues::to_point(q.get("t_p")), q.get("n_rotation").to_number(),
             q.get("n_scale_x").to_number(1), q.get("n_scale_y").to_number(1))) {
        // A body may belong to a node that is no GameObject; the cast gives null for it and the
        // hit is dropped.
        auto* object = dynamic_cast<GameObject*>(hit.body->node());
        if (object && passes(*object, q)) list.push(object);
    }
    message.x_result = list;
}

void TestBoard::on_query_point(Message& message) {
    record(message);
    engine::Value list = engine::Value::table();
    for (const auto& hit : scene_->physics_world()->query_point(PhysicsValues::to_point(message.x_param.get("t_p"))))
        if (auto* object = dynamic_cast<GameObject*>(hit.body->node()); object && passes(*object, message.x_param))
            list.push(object);
    message.x_result = list;
}

void TestBoard::on_query_line(Message& message) {
    record(message);
    engine::Value list = engine::Value::table();
    for (const auto& hit : scene_->physics_world()->ray_cast(PhysicsValues::to_point(message.x_param.get("t_p1")),
                                                             PhysicsValues::to_point(message.x_param.get("t_p2"))))
        if (auto* object = dynamic_cast<GameObject*>(hit.body->node()); object && passes(*object, message.x_param))
            list.push(object);
    message.x_result = list;
}

// Walks pieces_ instead of asking the physics world, so a piece without a body is found too, and
// the results come in the order the pieces were added.
void TestBoard::on_query_filter(Message& message) {
    record(message);
    engine::Value list = engine::Value::table();
    for (const auto& piece : pieces_)
        if (passes(*piece, message.x_param)) list.push(piece);
    message.x_result = list;
}

void TestBoard::on_normal_add_child(Message& message) {
    record(message);
    auto* node = message.x_param.as<engine::Node>();
    effects_->add_child(node, node->local_z_order());
}

void TestBoard::on_start_action(Message& message) {
    record(message);
    ++actions_;
}

void TestBoard::on_finish_action(Message& message) {
    record(message);
    // The count is back at 0 once each start has had its finish; a surplus finish shows as a
    // negative number.
    --actions_;
}

}  // namespace testenv
