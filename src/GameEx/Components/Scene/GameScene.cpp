/*
 * Runs one level: owns the board's pieces, answers queries over them and steps a state machine
 * through the sections of a round. Components and the scene talk by messages, whose handlers
 * change the piece registry or the progress table or feed an event to the machine. Work in a
 * section is bracketed by start_action and finish_action; when the count of open actions falls to
 * zero the scene sends itself section_end, which moves the machine on. The goals are checked at
 * the skill sections and a few other points, and a verdict is then broadcast. Between rounds a
 * timer looks for a link to hint at.
 */
#include "GameEx/Components/Scene/GameScene.h"

#include <algorithm>
#include <utility>
#include <stdexcept>

#include "GameEx/Components/Emitters/EmitterMessages.h"
#include "GameEx/Components/Emitters/EmitterProperties.h"
#include "GameEx/Components/Filters/CategoryFilter.h"
#include "GameEx/Components/Filters/FilterProgram.h"
#include "GameEx/Components/Filters/PieceTraits.h"
#include "GameEx/Components/Filters/PropertyFilter.h"
#include "GameEx/Components/Finders/FinderMessages.h"
#include "GameEx/Components/Indicators/IndicatorMessages.h"
#include "GameEx/Components/Rearrangers/RearrangerMessages.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/Scene/SceneProperties.h"
#include "GameEx/Components/Selectors/QueryShape.h"
#include "GameEx/Components/Skills/SkillMessages.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Components/Sugars/SugarProperties.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/LevelEvents.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/TileMapParser.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/PropertyParam.h"
#include "GameEx/Foundations/Utils/GlobalHelpers.h"
#include "GameEx/Resources/ConfigRegistry/ConfigRegistry.h"
#include "core/LevelPlayer.h"
#include "core/NotificationUtil.h"
#include "core/TalkingDataManager.h"
#include "GameEx/Foundations/ResourceManagerEx.h"
#include "GameEx/Foundations/Utils/AnimationGenerator.h"
#include "engine/actions/Actions.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/base/Log.h"
#include "engine/base/NumberRange.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Director.h"

using engine::Value;

namespace {

constexpr double kMaxSugarVolume = 1000;
constexpr int kSceneObjectZ = 4;
constexpr int kChildLayerZ = 7;
// Measured from the middle of the visible width to either side; see is_sugar_visible.
constexpr double kHalfPlayWidth = 500;
constexpr double kPlayTop = 1480;

constexpr const char* kHintCheckKey = "hint_check";
constexpr double kHintCheckInterval = 0.1;
constexpr double kRearrangeDelay = 1.0;
constexpr double kRecheckDelay = 1.5;

// The frame clock at `scale` for `hold` seconds of real time, then back to full speed over
// `back` seconds.
void slow_motion(double hold, double scale, double back) {
    // Its address is the scheduler key, the same on each call, so the callback can unschedule
    // itself by it.
    static const char key = 0;
    auto& scheduler = engine::Director::instance().scheduler();
    scheduler.set_time_scale(scale);
    // Held by shared pointer because the callback outlives this call and has to keep its count
    // from frame to frame.
    auto elapsed = std::make_shared<double>(0);
    // The dt passed in is taken as scaled, so it is divided by the scale in force to count real
    // seconds: at scale 0.2 a dt of 0.005 adds 0.025. A scale of 0 would divide by zero, so dt is
    // then added as it is.
    scheduler.schedule_update(&key, 0, [hold, scale, back, elapsed](double dt) {
        auto& s = engine::Director::instance().scheduler();
        *elapsed += s.time_scale() > 0 ? dt / s.time_scale() : dt;
        if (*elapsed < hold) return;
        // With a hold of 1.0, a return of 0.9 and a scale of 0.2, 1.45 seconds give t = 0.5 and a
        // clock at 0.6. A return of zero length gives t = 1 at once instead of dividing by zero.
        const double t = back > 0 ? (*elapsed - hold) / back : 1;
        if (t >= 1) {
            // Sets exactly 1 rather than the last step of the ramp, so the clock is not left
            // slightly slow.
            s.set_time_scale(1);
            s.unschedule_update(&key);
        } else {
            s.set_time_scale(scale + (1 - scale) * t);
        }
    });
}

// A coordinate without a number reads as 0.
engine::Vec2 point_of(const Value& p) { return {p["x"].to_number(0), p["y"].to_number(0)}; }

// Null for a body whose node is no GameObject; the queries pass over those hits.
GameObject* object_of(const engine::PhysicsBody& body) { return dynamic_cast<GameObject*>(body.node()); }

}  // namespace

// The base class's hooks extended with the scene's own, built once and shared by every scene. The
// handlers run when the named property is set or read.
const HookTable& GameScene::hook_table() {
    static const HookTable table(GameObject::hook_table(),
                                 {{"after_set_frame_rate", handler_of<&GameScene::after_set_frame_rate>()},
                                  {"after_set_gravity", handler_of<&GameScene::after_set_gravity>()},
                                  {"after_set_iteration", handler_of<&GameScene::after_set_iteration>()},
                                  {"after_set_level_config", handler_of<&GameScene::after_set_level_config>()},
                                  {"after_set_has_boss", handler_of<&GameScene::after_set_has_boss>()},
                                  {"after_get_state", handler_of<&GameScene::after_get_state>()}});
    return table;
}

// Pairs of component name and class key. The name is what get_component and send_to_component look
// up, so renaming one here means changing those calls too. The boss is not in the table, since it
// depends on the level config and is attached by after_set_level_config.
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
    // The engine scene does not retain this object, which holds it: letting go of the object
    // frees both.
    c_scene_->add_unretained_child(this, kSceneObjectZ);
    // By z order the board's pieces lie at 0, this object at 4 and the animation layer at 7, so
    // effects draw over the pieces.
    c_game_layer_ = engine::Layer::create();
    c_scene_->add_child(c_game_layer_.get(), 0, "game_board");
    c_child_layer_ = engine::Layer::create();
    c_scene_->add_child(c_child_layer_.get(), kChildLayerZ, "animation_layer");
    // Its first entry reaches nobody: no component and no listener exists yet.
    build_round_machine();
    // on_run forces the same section again once the board and the progress table are filled, and
    // that is the entry the components hear.
    c_state_machine_.do_transition("start_section");

    // Only registered classes are attached: a build without one of them still plays.
    ObjectFactory& factory = level().factory();
    for (const auto& [name, key] : component_table())
        if (ConfigRegistry::get_instance().is_registered(key)) add_component(factory.get(key), name);

    // Which handler a message shares decides what it costs: link_remove_start and
    // special_link_start begin a "player" round, which spends a move, while special_touch_start
    // and item_remove_start begin an "item" round, which spends none.
    register_listeners_with_config({
        {msg::kAddSugar, {handler_of<&GameScene::on_add_sugar>(), nullptr}},
        {msg::kAddSugarWithoutCount, {handler_of<&GameScene::on_add_sugar_without_count>(), nullptr}},
        {msg::kRemoveSugar, {nullptr, handler_of<&GameScene::on_remove_sugar>()}},
        {msg::kRemoveSugarSilent, {nullptr, handler_of<&GameScene::on_remove_sugar>()}},
        {msg::kQueryShape, {handler_of<&GameScene::on_query_shape>(), nullptr}},
        {msg::kQueryPoint, {handler_of<&GameScene::on_query_point>(), nullptr}},
        {msg::kQueryLine, {handler_of<&GameScene::on_query_line>(), nullptr}},
        {msg::kQueryFilter, {handler_of<&GameScene::on_query_filter>(), nullptr}},
        {msg::kNormalAddChild, {handler_of<&GameScene::on_normal_add_child>(), nullptr}},
        {msg::kGetValidColorRandom, {handler_of<&GameScene::on_get_valid_color_random>(), nullptr}},
        {msg::kRun, {handler_of<&GameScene::on_run>(), nullptr}},
        {msg::kDestroy, {handler_of<&GameScene::on_destroy>(), nullptr}},
        {msg::kStartAction, {handler_of<&GameScene::on_start_action>(), nullptr}},
        {msg::kFinishAction, {handler_of<&GameScene::on_finish_action>(), nullptr}},
        {msg::kSectionEnd, {handler_of<&GameScene::on_section_end>(), nullptr}},
        {msg::kLinkRemoveStart, {handler_of<&GameScene::on_player_remove>(), nullptr}},
        {msg::kSpecialLinkStart, {handler_of<&GameScene::on_player_remove>(), nullptr}},
        {msg::kSpecialTouchStart, {handler_of<&GameScene::on_item_remove>(), nullptr}},
        {msg::kItemRemoveStart, {handler_of<&GameScene::on_item_remove>(), nullptr}},
        {msg::kStartAnimationFinish, {handler_of<&GameScene::on_start_animation_finish>(), nullptr}},
        {msg::kBonusApplyStart, {handler_of<&GameScene::on_bonus_apply_start>(), nullptr}},
        {msg::kPerformItemSkill, {handler_of<&GameScene::on_perform_item_skill>(), nullptr}},
        {msg::kCancelItemSkill, {handler_of<&GameScene::on_cancel_item_skill>(), nullptr}},
        {msg::kRoundStart, {handler_of<&GameScene::on_round_start>(), nullptr}},
        {msg::kRoundFinish, {handler_of<&GameScene::on_round_finish>(), nullptr}},
        {msg::kTouchDown, {handler_of<&GameScene::on_touch_down>(), nullptr}},
        {msg::kTouchUp, {handler_of<&GameScene::on_touch_up>(), nullptr}},
        {msg::kTouchCancel, {handler_of<&GameScene::on_touch_cancel>(), nullptr}},
        {msg::kLinkRemoveFinish, {handler_of<&GameScene::on_remove_finish>(), nullptr}},
        {msg::kSpecialRemoveFinish, {handler_of<&GameScene::on_remove_finish>(), nullptr}},
        {msg::kSelfRemoveFinish, {handler_of<&GameScene::on_remove_finish>(), nullptr}},
        {msg::kTarget, {handler_of<&GameScene::on_target>(), nullptr}},
        {msg::kAddScore, {handler_of<&GameScene::on_add_score>(), nullptr}},
        {msg::kAddMove, {handler_of<&GameScene::on_add_move>(), nullptr}},
        {msg::kBonusReplace, {handler_of<&GameScene::on_bonus_replace>(), nullptr}},
        {msg::kTriggerBonus, {handler_of<&GameScene::on_trigger_bonus>(), nullptr}},
        {msg::kBonusFinish, {handler_of<&GameScene::on_bonus_finish>(), nullptr}},
        {msg::kBonusSkip, {handler_of<&GameScene::on_bonus_finish>(), nullptr}},
        {msg::kCakeRemove, {handler_of<&GameScene::on_cake_remove>(), nullptr}},
        {msg::kTimingBombExplode, {handler_of<&GameScene::on_timing_bomb_explode>(), nullptr}},
        {msg::kRelive, {handler_of<&GameScene::on_relive>(), nullptr}},
        {msg::kReliveBomb, {handler_of<&GameScene::on_relive_bomb>(), nullptr}},
        {msg::kDieBomb, {handler_of<&GameScene::on_die_bomb>(), nullptr}},
        {msg::kBossDead, {handler_of<&GameScene::on_boss_dead>(), nullptr}},
        {"pause", {}},
        {"stop", {}},
    });
    // The value given for the state is a placeholder: after_get_state answers a read with the
    // machine's current section.
    register_properties_with_config({
        {prop::kDebugDraw, 0},
        {prop::kFrameRate, 40},
        {prop::kGravity, 2000},
        {prop::kIteration, 2},
        {prop::kLevelConfig, Value::table()},
        {prop::kSugarVolume, 50},
        {prop::kAvailableLinkCheckDelay, 2},
        {prop::kHasBoss, false},
        {prop::kState, "hold_section"},
        {prop::kType, "normal"},
    });
    s_round_type_ = "game_start";
    // Moves, score and remaining goals live together in this one table. The moves and goals are
    // filled from the level config by start_level_progress, which has to run before any progress
    // check.
    t_level_progress_ = Value::record({{"n_move_left", 0}, {"n_score", 0}, {"t_req_remain", Value::table()}});
}

// Out of the engine scene before the members let it go.
GameScene::~GameScene() {
    leave_unretaining_parent();
    // The scheduled check captures this object, so it must be gone before the object is.
    stop_hint_check();
}

// Null once on_destroy has let go of the scene; the queries then answer with an empty list, and
// the gravity and iteration hooks do nothing.
engine::PhysicsWorld* GameScene::physics_world() const { return c_scene_ ? c_scene_->physics_world() : nullptr; }

bool GameScene::is_registered(const GameObject* object) const {
    return std::any_of(t_sugars_.begin(), t_sugars_.end(), [&](const auto& p) { return p.get() == object; });
}

// Only pieces with the Volume trait fill the board's quota in n_sugar_count_; others can be on the
// board without taking a place from the refill.
bool GameScene::is_counted(const GameObject& object) {
    return PieceTraits::has(object, PieceTraits::Volume);
}

// With a visible width of 1080 the middle is 540, so x from 40 to 1040 passes. There is a top
// limit for y but no bottom one.
bool GameScene::is_sugar_visible(const GameObject& object) const {
    const double middle = engine::Director::instance().visible_size().width / 2;
    const engine::Vec2& p = object.position();
    return p.x >= middle - kHalfPlayWidth && p.x <= middle + kHalfPlayWidth && p.y <= kPlayTop;
}

// The cheap position test comes first and short-circuits the two filter programs. Without
// check_position, pieces outside the playing area can match as well.
bool GameScene::passes(GameObject& object, const FilterProgram& category, const FilterProgram& property,
                       bool check_position) const {
    return (!check_position || is_sugar_visible(object)) && category.run(CategoryFilter(object.get_category())) &&
           property.run(PropertyFilter(object));
}

// Read once a query, not once a piece.
Value GameScene::category_filter_of(const Value& query) {
    // Static, so the key is built once and not on each query.
    static const Value key("t_category_filter");
    return query[key];
}

Value GameScene::property_filter_of(const Value& query) {
    static const Value key("t_property_filter");
    return query[key];
}

// Quietly does nothing when no component has that name. The scene relies on this, since classes
// that are not registered are left out by the constructor.
void GameScene::send_to_component(const char* component, const Name& message, const Value& param) {
    if (GameObject* c = get_component(component)) c->send_message(MessagePool::get_free_ex(message, param, Message::N_DIRECT, Value(this)));
}

// The scene's own handlers take part too: the round_start broadcast on entering a round is what
// brings on_round_start to stop the timer and spend the move.
void GameScene::broadcast(const Name& message, const Value& param) {
    send_message(MessagePool::get_free_ex(message, param, Message::N_TUNNEL, Value(this)));
}

void GameScene::send_self(const Name& message, const Value& param) {
    send_message(MessagePool::get_free_ex(message, param, Message::N_DIRECT, Value(this)));
}

// ---- the registry ----

void GameScene::register_sugar(GameObject* object, bool counted) {
    // The registry's pointer keeps the piece alive. A piece already listed is not listed twice, so
    // one erase in unregister_sugar is enough to drop it.
    if (!is_registered(object)) t_sugars_.emplace_back(object);
    c_game_layer_->add_child(object);
    // Sent after the piece is in both the registry and the layer, so whatever reacts to it can
    // already find the piece there.
    object->send_message(MessagePool::get_free_ex(msg::kEnter, Value(), Message::N_TUNNEL, Value(this)));
    if (counted && is_counted(*object)) ++n_sugar_count_;
}

void GameScene::unregister_sugar(GameObject* object) {
    auto it = std::find_if(t_sugars_.begin(), t_sugars_.end(), [&](const auto& p) { return p.get() == object; });
    if (it == t_sugars_.end()) return;
    // Erasing from the registry and leaving the layer may drop the last references, and the piece
    // is still needed for the count below.
    engine::Ptr<GameObject> keep(object);
    object->send_message(MessagePool::get_free_ex(msg::kExit, Value(), Message::N_TUNNEL, Value(this)));
    // Looked up again because the exit message runs other code, which may add or remove pieces and
    // so invalidate the first iterator.
    it = std::find_if(t_sugars_.begin(), t_sugars_.end(), [&](const auto& p) { return p.get() == object; });
    if (it != t_sugars_.end()) t_sugars_.erase(it);
    c_game_layer_->remove_child(object);
    // Asks the piece's trait, not how it was added: a piece that came in without being counted
    // still lowers the count, because refill had raised the count ahead of such arrivals.
    if (is_counted(*object)) {
        ERROR_ASSERT(n_sugar_count_ > 0, "GameScene: REDUNDENT REMOVE");
        --n_sugar_count_;
    }
}

void GameScene::on_add_sugar(Message& m) { register_sugar(m.x_param.as<GameObject>(), true); }

void GameScene::on_add_sugar_without_count(Message& m) { register_sugar(m.x_param.as<GameObject>(), false); }

void GameScene::on_remove_sugar(Message& m) {
    auto* object = m.x_param.as<GameObject>();
    if (!object) return;
    // Returns early for a piece that is not in the registry, but the progress below is reported
    // all the same.
    unregister_sugar(object);
    report_progress(*object);
}

// Registered or not; the bonus rounds at the end of a level count for nothing.
void GameScene::report_progress(GameObject& object) {
    if (s_round_type_ == "bonus") return;
    const Category& tags = object.get_category();
    if (tags.has("normal")) {
        NotificationUtil::post_daily_task("task_03", 1, object.get(prop::kColor).to_string());
        NotificationUtil::post_achv("achv_04", 1);
    }
    // Separate tests, not a chain: a piece carrying several of these tags is reported once for
    // each.
    if (tags.has("ice")) NotificationUtil::post_achv("achv_03", 1);
    if (tags.has("moveable_ice")) NotificationUtil::post_achv("achv_05", 1);
}

// ---- queries ----

void GameScene::on_query_shape(Message& m) {
    const QueryShape* shape = m.x_param["c_shape"].as<QueryShape>();
    // A query without a shape is a mistake of the caller, unlike a missing rotation or scale,
    // which default to 0 and 1.
    ERROR_ASSERT(shape != nullptr, "GameScene: query_shape without a c_shape");
    const Value& q = m.x_param;
    // Both filters are prepared once here and then run on each hit.
    const FilterProgram category(category_filter_of(q)), property(property_filter_of(q));
    Value list = Value::table();
    if (engine::PhysicsWorld* world = physics_world())
        for (const auto& hit : world->query_shape(shape->shape(), point_of(q["t_p"]), q["n_rotation"].to_number(0),
                                                  q["n_scale_x"].to_number(1), q["n_scale_y"].to_number(1)))
            if (GameObject* object = object_of(*hit.body); object && passes(*object, category, property, true))
                list.push(Value(object));
    // The answer travels back in the message, so the sender has to keep the message and read
    // x_result after sending. No match gives an empty list, not nil.
    m.x_result = list;
}

void GameScene::on_query_point(Message& m) {
    const FilterProgram category(category_filter_of(m.x_param)), property(property_filter_of(m.x_param));
    Value list = Value::table();
    if (engine::PhysicsWorld* world = physics_world())
        for (const auto& hit : world->query_point(point_of(m.x_param["t_p"])))
            if (GameObject* object = object_of(*hit.body); object && passes(*object, category, property, true))
                list.push(Value(object));
    m.x_result = list;
}

// Tests the segment from t_p1 to t_p2 and keeps the pieces in the order in which the ray cast
// reports them.
void GameScene::on_query_line(Message& m) {
    const FilterProgram category(category_filter_of(m.x_param)), property(property_filter_of(m.x_param));
    Value list = Value::table();
    if (engine::PhysicsWorld* world = physics_world())
        for (const auto& hit : world->ray_cast(point_of(m.x_param["t_p1"]), point_of(m.x_param["t_p2"])))
            if (GameObject* object = object_of(*hit.body); object && passes(*object, category, property, true))
                list.push(Value(object));
    m.x_result = list;
}

// Walks the registry rather than the physics world, so it also finds pieces the spatial queries
// would miss. Pieces outside the playing area are left out unless the query sets
// no_pos_limitation.
void GameScene::on_query_filter(Message& m) {
    const bool anywhere = m.x_param["no_pos_limitation"].truthy();
    Value list = Value::table();
    // A filter may answer by removing pieces; walk the registry as it was.
    const std::vector<engine::Ptr<GameObject>> sugars = t_sugars_;
    const FilterProgram category(category_filter_of(m.x_param)), property(property_filter_of(m.x_param));
    for (const auto& object : sugars)
        if (passes(*object, category, property, !anywhere)) list.push(Value(object.get()));
    m.x_result = list;
}

void GameScene::on_get_valid_color_random(Message& m) {
    // The first emitter in the registry draws the colour and its answer is handed on; further
    // emitters are not asked.
    for (const auto& object : t_sugars_) {
        if (!object->get_category().has("emitter")) continue;
        engine::Ptr<Message> draw = MessagePool::get_free_ex(msg::kDrawColor, Value::table());
        object->send_message(draw);
        m.x_result = draw->x_result;
        return;
    }
    m.x_result = Value();  // no emitter on the board: no colour to give
}

void GameScene::on_normal_add_child(Message& m) {
    // The node keeps its own z order within the animation layer; a parameter that is no node is
    // ignored.
    if (auto* node = m.x_param.as<engine::Node>()) c_child_layer_->add_child(node, node->local_z_order());
}

// ---- the level ----

void GameScene::refill() {
    // A board holds a few dozen pieces; a volume beyond any board is clamped, not counted out.
    const Value given = get(prop::kSugarVolume);
    // A missing, negative or NaN volume becomes 0, because the test for being above 0 fails. A
    // volume of 1500 becomes 1000 and 50.5 becomes 50; in each case the given value differs from
    // the one used, and that is logged.
    const double asked = given.to_number(0);
    const int volume = asked > 0 ? static_cast<int>(std::min(asked, kMaxSugarVolume)) : 0;
    if (asked != volume || !given.is_numeric())
        engine::log("game scene: sugar_volume " + given.describe() + " is not a count from 0 to " +
                    std::to_string(static_cast<int>(kMaxSugarVolume)) + "; using " + std::to_string(volume));
    // Orders just the shortfall: with a volume of 50 and 38 pieces counted, 12. The amount is
    // assigned first and the dispatch message follows once the count is settled.
    send_to_component("normal_emitter_manager", msg::kDirectAssign, volume - n_sugar_count_);
    // Raised to the full volume before the ordered pieces arrive, so another refill in the
    // meantime does not order them again. Those pieces must come in through
    // on_add_sugar_without_count, or they would count twice.
    n_sugar_count_ = volume;
    send_to_component("normal_emitter_manager", msg::kDispatchTask, Value());
}

void GameScene::start_level_progress() {
    const Value config = get(prop::kLevelConfig);
    // A config without a move limit leaves 0 moves.
    t_level_progress_.set("n_move_left", config["move_limit"].to_number(0));
    // The very table of the level config: the goal handler and the HUD see the same amounts.
    t_level_progress_.set("t_req_remain", config["reqs"].is_table() ? config["reqs"] : Value::table());
    start_find_timer();
}

void GameScene::on_run(Message&) {
    refill();
    send_to_component("key_emitter_manager", msg::kDispatchTask, Value());
    start_level_progress();
    // Entering the section broadcasts round_start, whose handler stops the timer started just
    // above. The search begins in earnest when "hold_section" is entered and broadcasts
    // round_finish.
    force_section("start_section");
    // The health bar gets its full value only if a boss component was really attached, which the
    // property alone does not ensure.
    if (get(prop::kHasBoss).truthy())
        if (GameObject* boss = get_component("boss"))
            send_to_component("ui_component", msg::kSetBossFullHp, boss->get(prop::kMaxHp));
    // Comes last, so the first frame already shows a level that is set up.
    engine::Director::instance().run_with_scene(c_scene_.get());
}

void GameScene::on_destroy(Message&) {
    // The timers' callbacks use this object and its layers, so they are stopped before anything is
    // taken down.
    stop_find_timer();
    stop_action_by_tag(kRecheckTag);
    // Makes a second destroy harmless: the scene pointer is empty after the first.
    if (!c_scene_) return;
    c_game_layer_->remove_from_parent();
    c_child_layer_->remove_from_parent();
    c_game_layer_ = nullptr;
    c_child_layer_ = nullptr;
    t_sugars_.clear();
    // Moved to a local so that the member is already empty, and physics_world() null, while the
    // scene is being left. The local keeps the scene alive until this object has been taken out of
    // it.
    engine::Ptr<engine::Scene> scene = std::move(c_scene_);
    if (parent() == scene.get()) remove_from_parent();
}

// ---- property hooks ----

void GameScene::after_set_frame_rate(Message& m) {
    const double rate = m.property()->x_new_value.to_number(0);
    // Zero, a negative number, NaN or a value that is no number leaves the frame interval as it
    // was. A positive rate outside 1 to 1000, such as 0.5, throws instead.
    if (!(rate > 0)) return;
    if (!(rate >= 1 && rate <= 1000))
        throw std::invalid_argument("frame_rate " + m.property()->x_new_value.describe() +
                                    " is not from 1 to 1000 frames a second");
    // A rate of 40 gives an interval of 0.025 seconds.
    engine::Director::instance().set_animation_interval(1 / rate);
}

void GameScene::after_set_gravity(Message& m) {
    // The property is a positive strength and the world wants a vector, so 2000 becomes a pull of
    // -2000 along y, downwards.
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
        // A config without waves sets an empty table, so waves from an earlier config do not stay
        // in force.
        const Value waves = config["key_waves"];
        keys->set(prop::kWaves, waves.is_nil() ? Value::table() : waves);
    }
    // Most of the boss handling hangs on the has_boss property, which is set apart from this; here
    // the config merely decides whether the component is attached.
    if (config["boss"].is_nil()) return;
    if (ConfigRegistry::get_instance().is_registered("BossSugar"))
        add_component(level().factory().get("BossSugar"), "boss");
    else
        engine::log_detail("game scene: class BossSugar is not registered; no component \"boss\"");
}

void GameScene::after_set_has_boss(Message& m) {
    // Reads truth the way the tile map parser does. Setting the property to false does not turn
    // the type back to "normal".
    if (TileMapParser::is_true(m.property()->x_new_value)) set(prop::kType, "boss");
}

// ---- the round machine ----

void GameScene::build_round_machine() {
    using Row = StateMachine::StateRow;
    // The type is stored before anything is broadcast and stays until the next round replaces it:
    // "hold_section" passes it on when it reports which round has finished. Items are disabled
    // before the round starts.
    auto enter_round = [this](const char* type) {
        s_round_type_ = type;
        broadcast(msg::kDisableItem, Value(type));
        broadcast(msg::kRoundStart, Value(type));
    };
    // The arguments do not matter to the check. A false answer keeps the machine from following
    // the transition, which is how a level short of moves waits in its skill section for the
    // recheck.
    auto check = [this](const std::optional<std::string>&, const std::string&, const Value&) { return round_check(); };
    c_state_machine_.add_state({
        Row{"start_section",
            [this] {
                broadcast(msg::kDisableItem, Value("game_start"));
                s_round_type_ = "game_start";
                broadcast(msg::kRoundStart, Value("game_start"));
            },
            nullptr, nullptr},
        Row{"start_skill_section", [this] { held_broadcast(msg::kStartSkillStart); },
            [] { engine::Director::instance().event_dispatcher().dispatch_custom(evt::kGamePlayStart, Value::table()); },
            nullptr},
        Row{"hold_section",
            [this] {
                // Input opens here: items are enabled and round_finish restarts the idle search.
                // The round type still names the round that led here, for example "player" or
                // "item".
                TRIGGER_EVENT(evt::kGameReady);
                broadcast(msg::kEnableItem, Value(s_round_type_));
                broadcast(msg::kRoundFinish, Value(s_round_type_));
            },
            nullptr, nullptr},
        Row{"player_remove_section", [enter_round] { enter_round("player"); }, nullptr, nullptr},
        Row{"item_remove_section", [enter_round] { enter_round("item"); }, nullptr, nullptr},
        Row{"rank_section", [this] { held_broadcast(msg::kDropBag, Value(move_left())); }, nullptr, nullptr},
        Row{"rank_section_item", [this] { held_broadcast(msg::kDropBag, Value(move_left())); }, nullptr, nullptr},
        Row{"affect_section", [this] { held_broadcast(msg::kAffectStart); }, nullptr, nullptr},
        Row{"transform_section", [this] { held_broadcast(msg::kEnterTransform); }, nullptr, nullptr},
        Row{"skill_section", [this] { held_broadcast(msg::kPlayerSkillStart); }, nullptr, check},
        Row{"skill_section_item", [this] { held_broadcast(msg::kPlayerSkillStart); }, nullptr, check},
        Row{"boss_section", [this] { held_broadcast(msg::kBossMoveStart); }, nullptr, nullptr},
        Row{"clear_section",
            [this] {
                // No hint or reshuffle may start on a decided board. The round_start below is put
                // off by a zero delay, so the callers that force this section and then give their
                // verdict get the verdict out first.
                stop_find_timer();
                // A continue taken within the frame has left the section already.
                run_action(engine::Sequence::create(engine::DelayTime::create(0), engine::CallFunc::create([this] {
                               if (section() != "clear_section") return;
                               s_round_type_ = "clear";
                               broadcast(msg::kRoundStart, Value("clear"));
                           })).get());
            },
            nullptr, nullptr},
        Row{"bonus_remove_section",
            [this] {
                // Set before the broadcast, because report_progress looks at it and skips the
                // pieces removed during the bonus.
                s_round_type_ = "bonus";
                broadcast(msg::kRoundStart, Value("bonus"));
            },
            nullptr, nullptr},
        Row{"bonus_finish_section", [this] { broadcast(msg::kRoundFinish, Value("bonus")); }, nullptr, nullptr},
    });
    // Each row is event, section left, section entered. A player round goes through rank, affect,
    // transform, skill and boss before holding again, an item round through rank and skill only.
    // The "_item" twins exist because the machine knows nothing but its current section, so the
    // name has to carry which of the two paths it is on. The bonus loops between its remove and
    // finish sections.
    c_state_machine_.add_transition({
        {"start_animation_finish", "start_section", "start_skill_section"},
        {"section_end", "start_skill_section", "hold_section"},
        {"player_remove", "hold_section", "player_remove_section"},
        {"section_end", "player_remove_section", "rank_section"},
        {"section_end", "rank_section", "affect_section"},
        {"section_end", "affect_section", "transform_section"},
        {"section_end", "transform_section", "skill_section"},
        {"section_end", "skill_section", "boss_section"},
        {"section_end", "boss_section", "hold_section"},
        {"item_remove", "hold_section", "item_remove_section"},
        {"section_end", "item_remove_section", "rank_section_item"},
        {"section_end", "rank_section_item", "skill_section_item"},
        {"section_end", "skill_section_item", "hold_section"},
        {"bonus_remove", "clear_section", "bonus_remove_section"},
        {"section_end", "bonus_remove_section", "bonus_finish_section"},
        {"bonus_remove", "bonus_finish_section", "bonus_remove_section"},
    });
}

void GameScene::add_round_rows(const std::vector<StateMachine::StateRow>& states,
                               const std::vector<StateMachine::TransitionRow>& transitions) {
    // States go in before the transitions that name them.
    c_state_machine_.add_state(states);
    c_state_machine_.add_transition(transitions);
}

std::string GameScene::section() const {
    const auto& state = c_state_machine_.get_current_state();
    // An empty string stands for a machine without a state, and so equals no section's name.
    return state ? *state : std::string();
}

void GameScene::after_get_state(Message& m) { m.property()->x_return_value = Value(section()); }

void GameScene::held_broadcast(const Name& message, const Value& param) {
    // The scene holds an action of its own around the broadcast, so a listener that starts and
    // finishes within it cannot end the section before the others have been told. If nobody joins
    // in, the count goes 0, 1, 0 and the section ends at once. With one listener still busy it
    // goes 0, 1, 2, 1, and that listener's later finish ends the section.
    send_self(msg::kStartAction);
    broadcast(message, param);
    send_self(msg::kFinishAction);
}

// Jumps without consulting the transition table, unlike do_event. The action count is not reset,
// so actions still open from the section left behind have to finish as usual.
void GameScene::force_section(const std::string& section) { c_state_machine_.do_transition(section); }

void GameScene::do_event(const char* event) { c_state_machine_.do_event(event); }

// ---- the action barrier ----

void GameScene::on_start_action(Message&) { ++n_action_count_; }

void GameScene::on_finish_action(Message& m) {
    // A finish without its start would leave the barrier wrong for the rest of the level: name
    // whoever sent it rather than stall the next round.
    if (n_action_count_ <= 0) {
        GameObject* holder = m.sender();
        const std::string who = holder ? (holder->class_key().empty() ? std::string("an unnamed object") : holder->class_key())
                                       : std::string("a sender that gave no name");
        ERROR_ASSERT(false, "GameScene: finish_action without its start_action, from " + who + " in " + section());
    }
    // This can run the next section's entry before it returns, so a chain of sections that nobody
    // holds is walked through in nested calls.
    if (--n_action_count_ == 0) send_self(msg::kSectionEnd);
}

void GameScene::on_section_end(Message&) { do_event("section_end"); }

void GameScene::on_player_remove(Message&) { do_event("player_remove"); }

void GameScene::on_item_remove(Message&) { do_event("item_remove"); }

void GameScene::on_start_animation_finish(Message&) { do_event("start_animation_finish"); }

void GameScene::on_bonus_apply_start(Message&) { do_event("bonus_remove"); }

// ---- items ----

void GameScene::on_perform_item_skill(Message& m) {
    // Items act only between rounds; a request at another time is dropped without touching the
    // link handler.
    if (section() != "hold_section") return;
    GameObject* link = get_component("link_handler");
    // Linking is switched off first, so that a drag does not start while the item is in use. If no
    // component bears the name, it is switched on again, or the board would stay locked.
    if (link) link->set(prop::kEnable, false);
    const std::string name = m.x_param.to_string();
    if (get_component(name)) send_to_component(name.c_str(), msg::kPerform, Value());
    else if (link) link->set(prop::kEnable, true);
}

// An item withdrawn while a round runs must not skip the hold section's entry, or the level
// would never take input again: only in "hold_section" does the scene act.
void GameScene::on_cancel_item_skill(Message& m) {
    if (section() != "hold_section") return;
    // Undoes the lock set by on_perform_item_skill, even if no component has the item's name.
    if (GameObject* link = get_component("link_handler")) link->set(prop::kEnable, true);
    const std::string name = m.x_param.to_string();
    if (get_component(name)) send_to_component(name.c_str(), msg::kCancel, Value());
    c_state_machine_.do_set("hold_section");
}

// ---- moves, score, goals ----

void GameScene::change_move(int delta) {
    const int moves = move_left() + delta;
    // Stored before the broadcast, so a listener that reads the progress table sees the same
    // number as the message carries.
    t_level_progress_.set("n_move_left", moves);
    broadcast(msg::kMoveChange, Value(moves));
}

void GameScene::on_round_start(Message& m) {
    stop_find_timer();
    // Only a "player" round costs a move, say from 20 to 19; "item", "bonus", "clear" and
    // "game_start" rounds leave the count alone.
    if (m.x_param == Value("player")) change_move(-1);
}

void GameScene::on_round_finish(Message&) {
    // The finder starts each search period with a fresh counter, before the timer can ask it
    // anything.
    send_to_component("finder", msg::kResetCounter, Value());
    start_find_timer();
}

// The removed pieces have already lowered the count in unregister_sugar, so this orders as many as
// are missing.
void GameScene::on_remove_finish(Message&) { refill(); }

void GameScene::on_target(Message& m) {
    // A boss level is won by the boss alone, so goals are not counted down there.
    if (get(prop::kHasBoss).truthy()) return;
    Value reqs = t_level_progress_["t_req_remain"];
    const Value kind = m.x_param;
    // Kinds the level does not ask for are ignored. The table is shared, so the new amount is
    // written straight into the progress table and the level config. An amount may pass below 0,
    // which is_goal_reached still takes as met.
    if (reqs.is_table() && reqs[kind].is_numeric()) reqs.set(kind, reqs[kind].to_number() - 1);
}

void GameScene::on_add_score(Message& m) {
    // A parameter that is no number adds 0, but the total is broadcast all the same.
    const int total = score() + m.x_param.to_int(0);
    t_level_progress_.set("n_score", total);
    broadcast(msg::kUpdateScore, Value(total));
}

void GameScene::on_add_move(Message& m) { change_move(m.x_param.to_int(0)); }

void GameScene::on_bonus_replace(Message&) { change_move(-1); }

bool GameScene::is_goal_reached() const {
    // Starts out true, so an empty goal table counts as reached. One amount above 0 is enough to
    // make it false.
    bool reached = true;
    const Value reqs = t_level_progress_["t_req_remain"];
    if (reqs.is_table())
        reqs.as_table().for_each([&](const Value&, const Value& amount) { reached = reached && amount.to_number(0) <= 0; });
    return reached;
}

std::string GameScene::check_level_progress() {
    // Winning is tested before the moves, so a goal met with the last move is a win and not a
    // loss. An empty answer means the level goes on.
    if (get(prop::kHasBoss).truthy()) {
        GameObject* boss = get_component("boss");
        // Waits for the state "disappeared", so a boss that is still leaving the board does not
        // end the level yet. Without a boss component a boss level has no win.
        if (boss && boss->get(prop::kState) == Value("disappeared")) return "win";
    } else if (is_goal_reached()) {
        return "win";
    }
    return move_left() == 0 ? "lose" : "";
}

// ---- verdicts ----

// "game_end" closes the level without a verdict of its own: one already given (a bomb's loss)
// stays the level's result, and "end" is the result only of a level that had none.
void GameScene::give_verdict(const std::string& verdict, const Name& message) {
    // Example: after "lose_bomb", an "end" sets b_ended_ and leaves "lose_bomb" as the verdict.
    // Other verdicts replace whatever was there.
    if (verdict == "end") {
        b_ended_ = true;
        if (s_verdict_.empty()) s_verdict_ = verdict;
    } else {
        s_verdict_ = verdict;
    }
    // A recheck still pending would otherwise run on a level that is already decided.
    stop_action_by_tag(kRecheckTag);
    cancel_link();
    broadcast(message);
}

// A decided level takes no more links: a drag still on the board (a key can land mid-drag) is
// called off, so its pieces stay and it scores nothing.
void GameScene::cancel_link() {
    GameObject* link = get_component("link_handler");
    if (GameObject* selector = link ? link->get_component("selector") : nullptr)
        selector->send_message(MessagePool::get_free_ex(msg::kTouchCancel, Value("")));
}

void GameScene::clear_verdict() {
    // An empty verdict marks the level as undecided again; until then recheck and the delayed
    // reshuffle in find_step refuse to act.
    s_verdict_.clear();
    stop_action_by_tag(kRecheckTag);
}

void GameScene::win_steps() {
    // The order matters: the running round is broken off first, then the section changes, and the
    // verdict goes out last, so listeners to the win already find the machine in "clear_section".
    broadcast(msg::kCancelItemPassive);
    broadcast(msg::kRoundFinish, Value("break"));
    force_section("clear_section");
    give_verdict("win", msg::kGameWin);
    // Only for a win with the very last move spent.
    if (move_left() == 0) NotificationUtil::post_achv("achv_09", 1);
    // Drops a pending request, so no reward bag is offered over a finished level.
    globals().open_reward_bag = false;
}

// Tells the machine whether it may leave the skill section. After a win it must not, because
// win_steps has already forced "clear_section". On a loss it stays where it is until recheck has
// looked again.
bool GameScene::round_check() {
    const std::string verdict = check_level_progress();
    if (verdict == "win") {
        win_steps();
        return false;
    }
    if (verdict == "lose") {
        // The loss is not final yet: goals or moves reported during the next 1.5 seconds are seen
        // by recheck, which can still find a win.
        schedule_recheck();
        globals().open_reward_bag = false;
        return false;
    }
    GameGlobals& shared = globals();
    if (shared.open_reward_bag) {
        // Cleared whether or not the bag is offered this time, so the request does not carry over
        // into later rounds.
        shared.open_reward_bag = false;
        // Once a level: later listeners are not offered the bag again.
        if (!std::exchange(n_reward_bag_offered_, true))
            engine::Director::instance().event_dispatcher().dispatch_custom(NotificationUtil::EventType::open_reward_bag_enven);
    }
    return true;
}

// One recheck at a time: later events in the skill section wait for the one already pending.
void GameScene::schedule_recheck() {
    if (action_by_tag(kRecheckTag)) return;
    auto action = engine::Sequence::create(engine::DelayTime::create(kRecheckDelay),
                                           engine::CallFunc::create([this] { recheck(); }));
    // The tag has to be on before the action runs; the test above and give_verdict find the action
    // by it.
    action->set_tag(kRecheckTag);
    run_action(action.get());
}

void GameScene::recheck() {
    const std::string here = section();
    // In the meantime a verdict may have come from elsewhere, or a continue may have moved the
    // level on; the old suspicion then no longer counts.
    if (!s_verdict_.empty() || (here != "skill_section" && here != "skill_section_item")) return;
    const std::string verdict = check_level_progress();
    if (verdict == "win") {
        win_steps();
    } else if (verdict == "lose") {
        // The same order as in win_steps: break off the round, change the section, then announce.
        broadcast(msg::kCancelItemPassive);
        broadcast(msg::kRoundFinish, Value("break"));
        force_section("clear_section");
        give_verdict("lose", msg::kGameLose);
    }
}

void GameScene::on_cake_remove(Message&) {
    // While the scene holds, no round check is coming, so the verdict is taken here, and a loss is
    // given at once without the recheck delay.
    if (section() != "hold_section") return;
    const std::string verdict = check_level_progress();
    if (verdict.empty()) return;
    broadcast(msg::kCancelItemPassive);
    force_section("clear_section");
    if (verdict == "win") give_verdict("win", msg::kGameWin);
    else give_verdict("lose", msg::kGameLose);
}

void GameScene::on_timing_bomb_explode(Message&) {
    if (section() != "hold_section") return;
    // No look at goals or moves: a bomb going off while the scene holds loses the level even if
    // the goals are met.
    force_section("clear_section");
    give_verdict("lose_bomb", msg::kGameLoseBomb);
}

// ---- continues and the bonus ----

void GameScene::on_relive(Message&) {
    // The verdict goes first and the moves second, so that on entering "hold_section" the level is
    // undecided and has moves again when input opens.
    clear_verdict();
    send_self(msg::kAddMove, Value(kContinueMoves));
    force_section("hold_section");
}

void GameScene::on_relive_bomb(Message&) {
    clear_verdict();
    send_self(msg::kAddMove, Value(kContinueMoves));
    // The filter is a list of conditions, here the single one that the category timing_bomb is
    // true, with the way to join them under "type".
    Value bombs = Value::list({Value::list({"timing_bomb", "=", true})});
    bombs.set("type", "and");
    engine::Ptr<Message> query = MessagePool::get_free_ex(
        msg::kQueryFilter, Value::record({{"t_category_filter", bombs}}), Message::N_DIRECT, Value(this));
    // The scene queries itself through on_query_filter, so the answer is in x_result as soon as
    // the call returns.
    send_message(query);
    // Each bomb found gets as many extra counts as the continue grants moves: one standing at 0
    // goes to kContinueMoves, so the bomb that ended the level does not go off again right away.
    if (query->x_result.is_table())
        for (const Value& bomb : query->x_result.as_table().sequence())
            if (auto* b = bomb.as<GameObject>()) b->set(prop::kCountDown, b->get(prop::kCountDown).to_number(0) + kContinueMoves);
    force_section("hold_section");
}

void GameScene::on_die_bomb(Message&) {
    engine::Scene* running = engine::Director::instance().running_scene();
    if (!running) return;
    engine::Ptr<engine::Node> node = level().resources().get_resource_by_key("timing_bomb_sugar_spine");
    // The cast gives null when the resource is missing or of another kind; the animation is then
    // left out and the verdict still comes.
    if (auto* spine = dynamic_cast<engine::SkeletonNode*>(node.get())) {
        spine->set_scale(1);
        spine->set_skin("blue");
        spine->set_animation(0, "zhadan_bomb", false);
        spine->set_position(540, 960);
        running->add_child(spine, 99);
    }
    // The actions below belong to the running scene, not to this object, so they hold a reference
    // to keep it alive until they have run.
    engine::Ptr<GameScene> self(this);
    // Both delays count from now, since the two sequences run side by side: the verdict comes at
    // 0.33 seconds, the shake and the explosion message at 0.99.
    running->run_action(engine::Sequence::create(engine::DelayTime::create(0.33), engine::CallFunc::create([self] {
                                                     self->give_verdict("end", msg::kGameEnd);
                                                 })).get());
    running->run_action(engine::Sequence::create(
        engine::DelayTime::create(0.99), engine::CallFunc::create([self, running] {
            running->run_action(AnimationGenerator::get_instance().get_shake_action(AnimationGenerator::SHAKE_ANIMATION_LEVEL_1).get());
            self->broadcast(msg::kTimingbombExplode);
        })).get());
}

// The engine's slow motion: the frame clock runs at a fifth for a moment, then at full speed.
void GameScene::on_boss_dead(Message&) {
    engine::Scene* running = engine::Director::instance().running_scene();
    if (!running) return;
    // The wait of 0.3 seconds passes at normal speed. Then the clock is held at 0.2 for 1.0 second
    // and takes 0.9 more to recover. The callback captures nothing, so it does not depend on this
    // object still being there.
    running->run_action(engine::Sequence::create(engine::DelayTime::create(0.3), engine::CallFunc::create([] {
                                                     slow_motion(1.0, 0.2, 0.9);
                                                 })).get());
}

void GameScene::on_trigger_bonus(Message&) { send_to_component("bonus_performer", msg::kPerform, Value(move_left())); }

void GameScene::on_bonus_finish(Message&) {
    // Both the end of the bonus and skipping it arrive here, so the section is forced: the machine
    // may be in either bonus section at that moment.
    force_section("clear_section");
    broadcast(msg::kBonusClear);
}

// ---- the idle hint ----

void GameScene::start_find_timer() {
    // Any earlier timer or hint check goes first, so one search at most is pending and each
    // restart begins the full delay anew.
    stop_find_timer();
    auto action = engine::Sequence::create(engine::DelayTime::create(get(prop::kAvailableLinkCheckDelay).to_number(2)),
                                           engine::CallFunc::create([this] { find_step(); }));
    action->set_tag(kFindTimerTag);
    run_action(action.get());
}

void GameScene::stop_find_timer() {
    // The search timer and the check on a shown hint follow one another, so stopping has to cover
    // both.
    stop_action_by_tag(kFindTimerTag);
    stop_hint_check();
}

void GameScene::find_step() {
    GameObject* finder = get_component("finder");
    if (!finder) return;
    engine::Ptr<Message> find = MessagePool::get_free_ex(msg::kFindLink, Value(), Message::N_DIRECT, Value(this));
    finder->send_message(find);
    // Four kinds of answer: "game_over", "no_available_link", nil for nothing to do, and anything
    // else is a link to show.
    const Value answer = find->x_result;
    if (answer == Value("game_over")) {
        // If a round has begun since the timer was set, the answer is about an old board and is
        // ignored.
        if (section() != "hold_section") return;
        force_section("clear_section");
        give_verdict("end", msg::kGameEnd);
        LevelPlayer& player = LevelPlayer::get();
        TalkingDataManager::getInstance().send_level_failure(player.current_level(), "没有可消除的糖果三次");
        player.add_mission_fail_times(player.current_level());
    } else if (answer == Value("no_available_link")) {
        // Announced at once, while the reshuffle itself follows a second later.
        broadcast(msg::kRearrangeStart);
        // Without the timer's tag: a touch does not call the reshuffle off. A level decided in the
        // meantime (an item used, a key landing) keeps its board, and searches no more.
        run_action(engine::Sequence::create(engine::DelayTime::create(kRearrangeDelay), engine::CallFunc::create([this] {
                                                if (!s_verdict_.empty()) return;
                                                send_to_component("rearranger", msg::kRearrange, Value());
                                                start_find_timer();
                                                broadcast(msg::kCancelItemPassive);
                                            })).get());
    } else if (!answer.is_nil()) {
        send_to_component("indicator", msg::kStartIndicate, answer);
        send_to_component("finder", msg::kResetCounter, Value());
        // Kept so that the check started next can ask the finder about this same link again and
        // again.
        t_last_hint_ = answer;
        start_hint_check();
    }
}

void GameScene::start_hint_check() {
    stop_hint_check();
    // Marks the callback as scheduled, which lets stop_hint_check be called at any time, even with
    // nothing running.
    n_check_entry_ = true;
    // Asks every 0.1 seconds whether the hinted link still stands. Once it does not, because its
    // pieces have gone or moved apart for instance, the hint is taken down and the search delay
    // starts over.
    engine::Director::instance().scheduler().schedule(this, kHintCheckKey, [this](double) {
        GameObject* finder = get_component("finder");
        if (!finder) return;
        engine::Ptr<Message> check = MessagePool::get_free_ex(msg::kCheckAvailable, t_last_hint_, Message::N_DIRECT, Value(this));
        finder->send_message(check);
        if (check->x_result.truthy()) return;
        stop_hint_check();
        send_to_component("indicator", msg::kStopIndicate, Value(""));
        start_find_timer();
    }, kHintCheckInterval);
}

void GameScene::stop_hint_check() {
    // Most calls come as a precaution with no check running, and end here without touching the
    // scheduler.
    if (!n_check_entry_) return;
    n_check_entry_ = false;
    engine::Director::instance().scheduler().unschedule(this, kHintCheckKey);
}

void GameScene::on_touch_down(Message&) {
    // A touch takes the hint down and halts the search for as long as the finger is on the board.
    send_to_component("indicator", msg::kStopIndicate, Value(""));
    stop_find_timer();
}

void GameScene::on_touch_up(Message&) {
    // If the touch has set off a round, the section has changed by now; round_finish will restart
    // the timer when that round is over.
    if (section() == "hold_section") start_find_timer();
}

void GameScene::on_touch_cancel(Message&) { start_find_timer(); }
