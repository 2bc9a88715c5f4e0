#include "GameEx/Components/Scene/GameScene.h"

#include <algorithm>
#include <stdexcept>

#include "GameEx/Components/Selectors/QueryShape.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/TileMapParser.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/PropertyParam.h"
#include "GameEx/Foundations/Utils/GlobalHelpers.h"
#include "GameEx/Resources/ConfigRegistry/ConfigRegistry.h"
#include "engine/base/Log.h"
#include "engine/base/NumberRange.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Director.h"

using engine::Value;

namespace {

constexpr double kMaxSugarVolume = 1000;
constexpr int kSceneObjectZ = 4;
constexpr int kChildLayerZ = 7;
constexpr double kHalfPlayWidth = 500;
constexpr double kPlayTop = 1480;

const char* const kCountedTags[] = {"normal", "chocolate", "special", "random",
                                    "moveable_ice", "panda", "colorful", "timing_bomb"};

engine::Vec2 point_of(const Value& p) { return {p["x"].to_number(0), p["y"].to_number(0)}; }

GameObject* object_of(const engine::PhysicsBody& body) { return dynamic_cast<GameObject*>(body.node()); }

}  // namespace

const HookTable& GameScene::hook_table() {
    static const HookTable table(GameObject::hook_table(),
                                 {{"after_set_frame_rate", handler_of<&GameScene::after_set_frame_rate>()},
                                  {"after_set_gravity", handler_of<&GameScene::after_set_gravity>()},
                                  {"after_set_iteration", handler_of<&GameScene::after_set_iteration>()},
                                  {"after_set_level_config", handler_of<&GameScene::after_set_level_config>()},
                                  {"after_set_has_boss", handler_of<&GameScene::after_set_has_boss>()}});
    return table;
}

const std::vector<std::pair<const char*, const char*>>& GameScene::component_table() {
    static const std::vector<std::pair<const char*, const char*>> table = {
        {"normal_emitter_manager", "TopEmitterManager"},
        {"chocolate_manager", "ChocolateSugarManager"},
        {"transform_manager", "TransformSugarManager"},
        {"key_emitter_manager", "KeyEmitterManager"},
        {"link_handler", "LinkSugar"},
        {"target_handler", "TargetHandler"},
        {"finder", "IdleFinder"},
        {"indicator", "LinkIndicator"},
        {"rearranger", "Rearranger"},
        {"bonus_performer", "VictorySkill"},
        {"rank_handler", "RankHandler"},
        {"score_handler", "ScoreHandler"},
        {"fracture_manager", "FractureManager"},
        {"timing_bomb_manager", "TimingBombManager"},
        {"colorful_manager", "ColorfulManager"},
        {"reward_bag_manager", "RewardBagSugarManager"},
    };
    return table;
}

GameScene::GameScene() {
    use_hooks(hook_table());

    c_scene_ = engine::Scene::create();
    c_scene_->init_with_physics();
    c_scene_->add_child(this, kSceneObjectZ);
    c_game_layer_ = engine::Layer::create();
    c_scene_->add_child(c_game_layer_.get(), 0, "game_board");
    c_child_layer_ = engine::Layer::create();
    c_scene_->add_child(c_child_layer_.get(), kChildLayerZ, "animation_layer");

    // Only registered classes are attached: a build without one of them still plays.
    ObjectFactory& factory = ObjectFactory::get_instance();
    for (const auto& [name, key] : component_table())
        if (ConfigRegistry::get_instance().is_registered(key)) add_component(factory.get(key), name);

    register_listeners_with_config({
        {"add_sugar", {handler_of<&GameScene::on_add_sugar>(), nullptr}},
        {"add_sugar_without_count", {handler_of<&GameScene::on_add_sugar_without_count>(), nullptr}},
        {"remove_sugar", {nullptr, handler_of<&GameScene::on_remove_sugar>()}},
        {"remove_sugar_silent", {nullptr, handler_of<&GameScene::on_remove_sugar>()}},
        {"query_shape", {handler_of<&GameScene::on_query_shape>(), nullptr}},
        {"query_point", {handler_of<&GameScene::on_query_point>(), nullptr}},
        {"query_line", {handler_of<&GameScene::on_query_line>(), nullptr}},
        {"query_filter", {handler_of<&GameScene::on_query_filter>(), nullptr}},
        {"normal_add_child", {handler_of<&GameScene::on_normal_add_child>(), nullptr}},
        {"get_valid_color_random", {handler_of<&GameScene::on_get_valid_color_random>(), nullptr}},
        {"run", {nullptr, handler_of<&GameScene::on_run>()}},
        {"link_remove_finish", {nullptr, handler_of<&GameScene::on_remove_finish>()}},
        {"special_remove_finish", {nullptr, handler_of<&GameScene::on_remove_finish>()}},
        {"self_remove_finish", {nullptr, handler_of<&GameScene::on_remove_finish>()}},
        {"destroy", {handler_of<&GameScene::on_destroy>(), nullptr}},
        {"pause", {}},
        {"stop", {}},
    });
    register_properties_with_config({
        {"debug_draw", 0},
        {"frame_rate", 40},
        {"gravity", 2000},
        {"iteration", 2},
        {"level_config", Value::table()},
        {"sugar_volume", 50},
        {"available_link_check_delay", 2},
        {"has_boss", false},
        {"state", "hold_section"},
        {"type", "normal"},
    });
    s_round_type_ = "game_start";
    t_level_progress_ = Value::record({{"n_move_left", 0}, {"n_score", 0}, {"t_req_remain", Value::table()}});
}

GameScene::~GameScene() = default;

engine::PhysicsWorld* GameScene::physics_world() const { return c_scene_ ? c_scene_->physics_world() : nullptr; }

bool GameScene::is_registered(const GameObject* object) const {
    return std::any_of(t_sugars_.begin(), t_sugars_.end(), [&](const auto& p) { return p.get() == object; });
}

bool GameScene::is_counted(const GameObject& object) {
    return std::any_of(std::begin(kCountedTags), std::end(kCountedTags),
                       [&](const char* tag) { return object.get_category().has(tag); });
}

bool GameScene::is_sugar_visible(const GameObject& object) const {
    const double middle = engine::Director::instance().visible_size().width / 2;
    const engine::Vec2& p = object.position();
    return p.x >= middle - kHalfPlayWidth && p.x <= middle + kHalfPlayWidth && p.y <= kPlayTop;
}

bool GameScene::passes(GameObject& object, const Value& query, bool check_position) const {
    return (!check_position || is_sugar_visible(object)) && object.category_filter(query["t_category_filter"]) &&
           object.property_filter(query["t_property_filter"]);
}

void GameScene::send_to_component(const char* component, const char* message, const Value& param) {
    if (GameObject* c = get_component(component)) c->send_message(MessagePool::get_free_ex(message, param));
}

// ---- the registry ----

void GameScene::register_sugar(GameObject* object, bool counted) {
    if (!is_registered(object)) t_sugars_.emplace_back(object);
    c_game_layer_->add_child(object);
    object->send_message(MessagePool::get_free_ex("enter", Value(), Message::N_TUNNEL, Value(this)));
    if (counted && is_counted(*object)) ++n_sugar_count_;
}

void GameScene::unregister_sugar(GameObject* object) {
    auto it = std::find_if(t_sugars_.begin(), t_sugars_.end(), [&](const auto& p) { return p.get() == object; });
    if (it == t_sugars_.end()) return;
    engine::Ptr<GameObject> keep(object);
    object->send_message(MessagePool::get_free_ex("exit", Value(), Message::N_TUNNEL, Value(this)));
    it = std::find_if(t_sugars_.begin(), t_sugars_.end(), [&](const auto& p) { return p.get() == object; });
    if (it != t_sugars_.end()) t_sugars_.erase(it);
    c_game_layer_->remove_child(object);
    if (is_counted(*object)) {
        ERROR_ASSERT(n_sugar_count_ > 0, "GameScene: REDUNDENT REMOVE");
        --n_sugar_count_;
    }
}

void GameScene::on_add_sugar(Message& m) { register_sugar(m.x_param.as<GameObject>(), true); }

void GameScene::on_add_sugar_without_count(Message& m) { register_sugar(m.x_param.as<GameObject>(), false); }

void GameScene::on_remove_sugar(Message& m) {
    if (auto* object = m.x_param.as<GameObject>()) unregister_sugar(object);
}

// ---- queries ----

void GameScene::on_query_shape(Message& m) {
    const QueryShape* shape = m.x_param["c_shape"].as<QueryShape>();
    ERROR_ASSERT(shape != nullptr, "GameScene: query_shape without a c_shape");
    const Value& q = m.x_param;
    Value list = Value::table();
    if (engine::PhysicsWorld* world = physics_world())
        for (const auto& hit : world->query_shape(shape->shape(), point_of(q["t_p"]), q["n_rotation"].to_number(0),
                                                  q["n_scale_x"].to_number(1), q["n_scale_y"].to_number(1)))
            if (GameObject* object = object_of(*hit.body); object && passes(*object, q, true))
                list.push(Value(object));
    m.x_result = list;
}

void GameScene::on_query_point(Message& m) {
    Value list = Value::table();
    if (engine::PhysicsWorld* world = physics_world())
        for (const auto& hit : world->query_point(point_of(m.x_param["t_p"])))
            if (GameObject* object = object_of(*hit.body); object && passes(*object, m.x_param, true))
                list.push(Value(object));
    m.x_result = list;
}

void GameScene::on_query_line(Message& m) {
    Value list = Value::table();
    if (engine::PhysicsWorld* world = physics_world())
        for (const auto& hit : world->ray_cast(point_of(m.x_param["t_p1"]), point_of(m.x_param["t_p2"])))
            if (GameObject* object = object_of(*hit.body); object && passes(*object, m.x_param, true))
                list.push(Value(object));
    m.x_result = list;
}

void GameScene::on_query_filter(Message& m) {
    const bool anywhere = m.x_param["no_pos_limitation"].truthy();
    Value list = Value::table();
    // A filter may answer by removing pieces; walk the registry as it was.
    const std::vector<engine::Ptr<GameObject>> sugars = t_sugars_;
    for (const auto& object : sugars)
        if (passes(*object, m.x_param, !anywhere)) list.push(Value(object.get()));
    m.x_result = list;
}

void GameScene::on_get_valid_color_random(Message& m) {
    for (const auto& object : t_sugars_) {
        if (!object->get_category().has("emitter")) continue;
        engine::Ptr<Message> draw = MessagePool::get_free_ex("draw_color", Value::table());
        object->send_message(draw);
        m.x_result = draw->x_result;
        return;
    }
    m.x_result = Value();  // no emitter on the board: no colour to give
}

void GameScene::on_normal_add_child(Message& m) {
    if (auto* node = m.x_param.as<engine::Node>()) c_child_layer_->add_child(node, node->local_z_order());
}

// ---- the level ----

void GameScene::refill() {
    // A board holds a few dozen pieces; a volume beyond any board is clamped, not counted out.
    const Value given = get("sugar_volume");
    const double asked = given.to_number(0);
    const int volume = asked > 0 ? static_cast<int>(std::min(asked, kMaxSugarVolume)) : 0;
    if (asked != volume || !given.is_numeric())
        engine::log("game scene: sugar_volume " + given.describe() + " is not a count from 0 to " +
                    std::to_string(static_cast<int>(kMaxSugarVolume)) + "; using " + std::to_string(volume));
    send_to_component("normal_emitter_manager", "direct_assign", volume - n_sugar_count_);
    n_sugar_count_ = volume;
    send_to_component("normal_emitter_manager", "dispatch_task", Value());
}

void GameScene::on_remove_finish(Message&) { refill(); }

void GameScene::on_run(Message&) {
    const Value config = get("level_config");
    t_level_progress_.set("n_move_left", config["move_limit"].to_number(0));
    t_level_progress_.set("t_req_remain", config["reqs"].is_table() ? config["reqs"] : Value::table());
    refill();
    send_to_component("key_emitter_manager", "dispatch_task", Value());
    engine::Director::instance().run_with_scene(c_scene_.get());
}

void GameScene::on_destroy(Message&) {
    if (!c_scene_) return;
    c_game_layer_->remove_from_parent();
    c_child_layer_->remove_from_parent();
    c_game_layer_ = nullptr;
    c_child_layer_ = nullptr;
    t_sugars_.clear();
    engine::Ptr<engine::Scene> scene = std::move(c_scene_);
    if (parent() == scene.get()) remove_from_parent();
}

// ---- property hooks ----

void GameScene::after_set_frame_rate(Message& m) {
    const double rate = m.property()->x_new_value.to_number(0);
    if (!(rate > 0)) return;
    if (!(rate >= 1 && rate <= 1000))
        throw std::invalid_argument("frame_rate " + m.property()->x_new_value.describe() +
                                    " is not from 1 to 1000 frames a second");
    engine::Director::instance().set_animation_interval(1 / rate);
}

void GameScene::after_set_gravity(Message& m) {
    if (engine::PhysicsWorld* world = physics_world()) world->set_gravity({0, -m.property()->x_new_value.to_number(0)});
}

void GameScene::after_set_iteration(Message& m) {
    const double n = m.property()->x_new_value.to_number(1);
    // A count no int holds is refused like any other out of the world's range.
    if (engine::PhysicsWorld* world = physics_world()) world->set_iterations(engine::fits_int(n) ? static_cast<int>(n) : 0);
}

void GameScene::after_set_level_config(Message& m) {
    const Value config = m.property()->x_new_value;
    if (GameObject* keys = get_component("key_emitter_manager")) {
        const Value waves = config["key_waves"];
        keys->set("waves", waves.is_nil() ? Value::table() : waves);
    }
    if (config["boss"].is_nil()) return;
    if (ConfigRegistry::get_instance().is_registered("BossSugar"))
        add_component(ObjectFactory::get_instance().get("BossSugar"), "boss");
    else
        engine::log_detail("game scene: class BossSugar is not registered; no component \"boss\"");
}

void GameScene::after_set_has_boss(Message& m) {
    if (TileMapParser::is_true(m.property()->x_new_value)) set("type", "boss");
}
