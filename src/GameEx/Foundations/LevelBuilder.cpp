/*
 * Turns a level map into a playable scene, in stages that share the parsed result. pre_build()
 * renews the session's resources and factory and loads the default configs, and load_map() then
 * parses a map and lays its settings over them. preload_current_level() loads resources first and
 * classes after, making the scene on the way; the finish callback reports the end. The caller then
 * takes the scene with create_scene() and passes it to build_current_level() for its pieces and to
 * prepare_skill() for its skills. Bad map data surfaces as LevelDataError.
 */
#include "GameEx/Foundations/LevelBuilder.h"
#include "GameEx/Components/Scene/SceneProperties.h"
#include "GameEx/Components/Skills/SkillProperties.h"
#include "GameEx/Components/Sugars/SugarProperties.h"
#include "GameEx/Foundations/LevelSession.h"

#include <cctype>
#include <cmath>
#include <memory>

#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Foundations/ConfigManager.h"
#include "GameEx/Foundations/Utils/GlobalHelpers.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/LevelDataError.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ResourceManagerEx.h"
#include "GameEx/Foundations/Utils/Function.h"
#include "GameEx/Resources/ConfigRegistry/ConfigRegistry.h"
#include "core/MusicManager.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"

using engine::Value;

namespace {

constexpr const char* kClassStep = "level_class_preload";
// A level has a handful of goals; wave scores are whole numbers a double holds exactly.
constexpr int kMaxRequirements = 1000;
// Fifteen digits reach at most 999999999999999, below 2^53 (9007199254740992), up to which a
// double holds every whole number; sixteen digits can pass it.
constexpr std::size_t kMaxWaveDigits = 15;
constexpr int kMaxMoves = 1000000;
constexpr int kMaxGoalAmount = 1000000;

// A number, or a text of one, that is whole and from 0 to hi.
bool whole_count(const Value& v, int hi) {
    // The range test also turns away NaN, since comparisons with it are false. With hi 100, 7 and
    // "7" pass, while 2.5, -1 and 101 fail.
    if (!v.is_numeric()) return false;
    const double d = v.to_number();
    return d >= 0 && d <= hi && d == std::floor(d);
}
const char* const kItemSkills[] = {"MoveSkill", "BombSkill", "HammerSkill", "LineSkill", "CandySkill"};
// The game play's frequent sounds, loaded before the level starts.
const char* const kPreloadedSounds[] = {"Combo_Voice_Audio", "Ice_Audio",  "Cookies_Audio",      "Cake_Audio",
                                        "Fence_Audio",       "Bomb_Audio", "Bombpang_Audio",     "Cross_Audio",
                                        "Light_Audio",       "Goal_Audio", "Hammer_Audio",       "Spread_Audio",
                                        "Cotton_Candy_Audio", "Reward_Audio"};

// The design screen the maps are drawn for, and the board's shift to the right on it.
constexpr double kDesignWidth = 1080;
constexpr double kDesignHeight = 1920;
constexpr double kMapOffsetX = 10;

// A class the registry does not know is left out with a line saying so, so a level still plays
// with the classes that are registered.
GameObject* add_if_built(GameObject* owner, const std::string& key, const std::string& name) {
    // Answers null for an unregistered class, so callers test the result before setting properties
    // on it.
    if (!ConfigRegistry::get_instance().is_registered(key)) {
        engine::log_detail("level builder: class " + key + " is not registered; no component \"" + name + "\"");
        return nullptr;
    }
    GameObject* component = owner->level().factory().get(key);
    owner->add_component(component, name);
    return component;
}

// Sets the properties a map gives an object; one the object refuses is a map error that names
// the class and the key.
void set_all(GameObject* target, const std::string& class_key, const Value& properties, const std::string& file) {
    // Goes through set(), so the object's property hooks run for each value. Properties set before
    // a refused one stay set, as nothing is rolled back.
    properties.as_table().for_each([&](const Value& k, const Value& v) {
        try {
            target->set(k.to_string(), v);
        } catch (const std::exception& e) {
            throw LevelDataError(file, "class " + class_key + ": property \"" + k.to_string() + "\" = " + v.describe() +
                                           ": " + e.what());
        }
    });
}

// Tunnelled, so the message also reaches components nested inside the target; delivery is
// synchronous and has finished when this returns.
void send_tunnelled(GameObject* target, const Name& name, const Value& param) {
    target->send_message(MessagePool::get_free_ex(name, param, Message::N_TUNNEL));
}

Value tile_properties(const Value& tiles, const Value& index) {
    if (!tiles.is_table()) return Value();
    // The defaults differ on purpose of matching: a missing index reads as 0 and finds the tile
    // with id 0, while a tile without an id reads as -1 and does not match it.
    for (const Value& t : tiles.as_table().sequence())
        if (t["id"].to_number(-1) == index.to_number(0)) return t["properties"];
    return Value();
}

}  // namespace

LevelBuilder& LevelBuilder::get_instance() { return LevelSession::require("LevelBuilder").builder(); }

LevelBuilder& LevelBuilder::new_instance() {
    LevelSession& session = LevelSession::require("LevelBuilder");
    auto& slot = session.builder_;
    // References obtained earlier from get_instance() dangle from here on.
    slot.reset();  // the old builder goes first, taking its scheduler entries with it
    slot.reset(new LevelBuilder(session));
    return *slot;
}

// The scheduled class step captures this builder as a plain pointer, so its entry must not outlive
// the builder.
LevelBuilder::~LevelBuilder() { engine::Director::instance().scheduler().unschedule_all_for(this); }

bool LevelBuilder::knows_class(const std::string& key) const { return session_.configs().has_config(key); }

void LevelBuilder::pre_build() {
    // Has to come before load_map(), where the parser and apply_config() recognise class keys by
    // asking these configs.
    session_.new_resources().load_key_path_map();
    session_.new_factory();
    session_.configs().load_default_config();
}

void LevelBuilder::load_level_design(int level_number) {
    engine::log_detail("level_id:" + std::to_string(level_number));
    load_map("GameEx.Resources.Levels.level_" + std::to_string(level_number), level_number);
}

void LevelBuilder::load_map(const TileMapParser::MapSource& map, std::optional<int> level_number) {
    module_ = map.module;
    // Emptied first, so a parse that throws leaves no pieces of the previous map behind. The level
    // number is replaced only once parsing has succeeded.
    result_ = TileMapParser::Result();
    result_ = TileMapParser([this](const std::string& key) { return knows_class(key); }).parse(map, level_number);
    level_number_ = level_number;
    apply_config();
}

void LevelBuilder::apply_config() {
    ConfigManager& configs = session_.configs();
    // Clears what an earlier map changed before this one is applied. All keys are then checked in
    // a loop of their own, so an unknown or unbuildable class throws before any of this map's
    // entries is activated.
    configs.reset_to_default();
    for (const auto& entry : result_.config)
        if (!knows_class(entry.name)) throw LevelDataError(map_file(), "unknown class key \"" + entry.name + "\"");
    check_classes_are_built();
    for (const auto& entry : result_.config) {
        configs.set_actived(entry.name);
        configs.set_tiles(entry.name, entry.tiles);
        entry.properties.as_table().for_each([&](const Value& k, const Value& v) {
            configs.change_property_by_key(entry.name, k.to_string(), v);
        });
    }
    GameGlobals& globals = session_.globals();
    // An existing generator is kept, so loading another map in the same session carries on its
    // sequence instead of restarting it.
    if (!globals.RandomGenerator) globals.RandomGenerator = RandomGenerator::create();
}

// Every piece the map places must be made when the level is built; say so now, naming the
// class, rather than in the middle of the build.
void LevelBuilder::check_classes_are_built() const {
    const ConfigRegistry& registry = ConfigRegistry::get_instance();
    // Looks at placed classes only: a class that is merely configured may be unregistered, and
    // load_next_class() just logs it.
    for (const std::string& key : placed_classes())
        if (!registry.is_registered(key))
            throw LevelDataError(map_file(), "class key \"" + key + "\" is placed, but this build has no class for it");
}

void LevelBuilder::set_preload_finish_callback(std::function<void()> callback) {
    // An empty callback becomes a function that does nothing, because the class step calls it
    // without testing it.
    finish_callback_ = callback ? std::move(callback) : [] {};
}

int LevelBuilder::get_preload_progress() const {
    // Each half contributes up to kClassShare. Multiplying before dividing matters in whole
    // numbers: 40 / 100 taken first would give 0 until the resources were complete.
    return class_progress_ + session_.resources().get_preload_progress() * kClassShare / 100;
}

void LevelBuilder::preload_current_level() {
    class_progress_ = 0;
    ResourceManagerEx& cache = session_.resources();
    // Must be filled before the loop below, since made_ahead() reads it to pick the classes whose
    // resources are queued.
    placed_ = placed_classes();
    // Display objects are made ahead only for the classes the map places (and the world): those
    // of a class it never places (the specials, which links make) come when play first asks.
    session_.configs().get_all_actived_config().as_table().for_each([&](const Value& key, const Value& config) {
        if (!made_ahead(key.to_string())) return;
        const Value resources = config["resources"];
        if (resources.is_table())
            for (const Value& resource : resources.as_table().sequence()) cache.add_keys_to_preload_list(resource.to_string());
    });
    // The cache belongs to the session and may hold this callback after the builder has been
    // replaced; the weak pointer expires with the builder and turns a late call into nothing.
    std::weak_ptr<bool> alive = alive_;
    cache.set_finish_preload_callback([this, alive] {
        if (!alive.expired()) preload_classes();
    });
    // Started after the callback is in place, so a preload that finishes at once still goes on to
    // the classes.
    cache.start_preload();
}

void LevelBuilder::preload_classes() {
    class_queue_.clear();
    for (const auto& entry : result_.config) class_queue_.push_back(entry.name);
    next_class_ = 0;
    const bool paced = ResourceManagerEx::paced();
    // When paced, each call loads one class and leaves the rest for later ticks; otherwise the
    // first call loads them all. With five classes that means five calls against one. An empty
    // queue finishes on the first call.
    engine::Director::instance().scheduler().schedule(this, kClassStep, [this, paced](double) {
        do {
            if (next_class_ >= class_queue_.size()) break;
            load_next_class();
        } while (!paced);
        if (next_class_ < class_queue_.size()) return;
        class_progress_ = kClassShare;
        // The entry is removed before the callback runs, so the step does not come round again and
        // report the same preload twice.
        engine::Director::instance().scheduler().unschedule(this, kClassStep);
        finish_callback_();
    }, paced ? kClassStepInterval : 0);
}

void LevelBuilder::load_next_class() {
    // The index moves on before the work, so a class that throws is not picked again. Progress
    // counts the class being loaded: the first of four already gives a quarter of kClassShare.
    const std::string key = class_queue_[next_class_++];
    class_progress_ = static_cast<int>(next_class_ * kClassShare / class_queue_.size());
    ObjectFactory& factory = session_.factory();
    try {
        // A class the scene already loaded (the boss) keeps its one pool.
        if (!ConfigRegistry::get_instance().is_registered(key))
            engine::log_detail("level builder: class " + key + " is not registered; not preloaded");
        else if (!factory.is_loaded(key))
            factory.lazy_require(key);
        // Stands outside the branches above, so the scene is made at this key's turn even if the
        // class was already loaded. A map config without a GameScene entry makes no scene.
        if (key == "GameScene") make_scene();
    } catch (const LevelDataError&) {
        // Passed on as it is: errors from set_all() and the config parsers already name the map
        // and the bad value, and the handler below would wrap them again.
        throw;
    } catch (const std::exception& e) {
        throw LevelDataError(map_file(), "class " + key + " cannot be made: " + e.what());
    }
}

// The classes the map places: the pieces fences hold and a span's emitter included.
std::set<std::string> LevelBuilder::placed_classes() const {
    std::set<std::string> placed;
    for (const auto& p : result_.canvas) {
        placed.insert(p.name);
        // Tables count from 1, so this is the fence's first reference, the same one
        // common_assembler() reads to make the held piece.
        if (p.name == "FenceSugar") placed.insert(p.properties["ref"][1]["type"].to_string());
        // A piece fenced by its tile makes its fence as the property is set.
        const Value fenced = p.properties["fenced"];
        if (fenced == Value(true) || fenced == Value("true")) placed.insert("FenceSugar");
    }
    if (result_.has_span) placed.insert("AdvancedEmitter");
    return placed;
}

bool LevelBuilder::made_ahead(const std::string& key) const { return key == "GameScene" || placed_.contains(key); }

// Gives up the builder's reference, so each scene made can be taken once.
engine::Ptr<GameObject> LevelBuilder::create_scene() { return std::move(scene_); }

void LevelBuilder::make_scene() {
    scene_ = session_.factory().get(scene_class_key());
    // The object's class comes from scene_class_key(), but its properties are always those
    // configured under GameScene.
    const Value properties = session_.configs().get_properties("GameScene");
    // Set ahead of the raw map properties, so a hook run by one of those already finds the parsed
    // config in the scene.
    scene_->set(prop::kLevelConfig, parse_level_config(properties));
    set_all(scene_.get(), "GameScene", properties, map_file());
    // The reward bag's row is the level's; a weekly board has none (level 0).
    if (GameObject* bags = scene_->get_component("reward_bag_manager")) bags->set(prop::kLevel, level_number_.value_or(0));
    add_if_built(scene_.get(), ui_class_key(), "ui_component");
    add_if_built(scene_.get(), "SoundPerformer", "SoundPerformer");
    for (int i = 1; i <= 10; ++i) MusicManager::preloadEffect(MusicManager::audio_path_of("Combo" + std::to_string(i) + "_Audio"));
    for (const char* key : kPreloadedSounds) MusicManager::preloadEffect(MusicManager::audio_path_of(key));
}

void LevelBuilder::build_current_level(GameObject* scene) {
    // Pieces are added in canvas order and the emitter last. For a fence the message carries the
    // held piece, not the fence.
    for (const auto& placement : result_.canvas) send_tunnelled(scene, msg::kAddSugar, Value(common_assembler(placement)));
    if (result_.has_span) send_tunnelled(scene, msg::kAddSugar, Value(session_.factory().get("AdvancedEmitter")));
}

GameObject* LevelBuilder::common_assembler(const TileMapParser::Placement& placement) const {
    ObjectFactory& factory = session_.factory();
    GameObject* object = factory.get(placement.name);
    // Properties go in before the position, and a value the object refuses ends the build with an
    // error naming the map.
    set_all(object, placement.name, placement.properties, map_file());
    const engine::Size visible = engine::Director::instance().visible_size();
    // A map is drawn for the design screen: keep it centred on the visible screen.
    const engine::Vec2 position(placement.position.x + kMapOffsetX + visible.width / 2 - kDesignWidth / 2,
                                placement.position.y + visible.height / 2 - kDesignHeight / 2);
    if (placement.name != "FenceSugar") {
        object->set_position(position);
        return object;
    }
    // A fence holds the piece of its first reference; that piece goes to the board.
    const Value ref = placement.properties["ref"][1];
    const std::string held_key = ref["type"].to_string();
    GameObject* held = factory.get(held_key);
    // The held piece has no placement of its own, so its properties come from the tiles that
    // apply_config() filed under its class; without a matching tile it keeps its defaults.
    const Value props = tile_properties(session_.configs().get_tiles(held_key), ref["tile_index"]);
    if (props.is_table()) set_all(held, held_key, props, map_file());
    held->set_position(position);
    // The fence is given no position here. It receives the held piece through this message, which
    // is complete before the piece is returned.
    send_tunnelled(object, msg::kAppendTo, Value(held));
    return held;
}

void LevelBuilder::prepare_skill(GameObject* scene, const LevelStartRecord& record) {
    const LevelStartRecord::RoleSkill& skill = record.skill;
    if (!skill.name.empty()) {
        // The skill's name serves as both class key and component name. Values missing from the
        // record are not written, so the component's own defaults stand.
        if (GameObject* role = add_if_built(scene, skill.name, skill.name)) {
            if (skill.change_number) role->set(prop::kChangeNumber, *skill.change_number);
            if (skill.fill_threshold) role->set(prop::kPerformThreshold, *skill.fill_threshold);
            if (skill.skill_level) role->set(prop::kSkillLevel, *skill.skill_level);
        }
    }
    for (const char* key : kItemSkills) add_if_built(scene, key, key);
    if (GameObject* start = add_if_built(scene, "StartSkill", "StartSkill")) {
        start->set(prop::kAddLightning, record.items.lightning);
        start->set(prop::kAddBomb, record.items.bomb);
        start->set(prop::kAddMove, record.items.move);
    }
    // The score handler is looked up, not created, so the scene must already hold it for the
    // bonuses to count.
    if (GameObject* score = scene->get_component("score_handler")) {
        if (record.bonus.attack) score->set(prop::kPlayerDamageBonus, *record.bonus.attack);
        if (record.bonus.score_bonus) score->set(prop::kPlayerScoreBonus, *record.bonus.score_bonus);
    }
}

Value LevelBuilder::get_level_config(int level_number) {
    // More than a read: this loads the whole map, replacing the builder's parsed result and level
    // number and resetting the session's configs.
    load_level_design(level_number);
    return parse_level_config(session_.configs().get_properties("GameScene"));
}

Value LevelBuilder::parse_level_config(const Value& map_properties) const {
    Value config = Value::record({{"reqs", parse_req(map_properties)},
                                  {"key_waves", parse_wave(map_properties, "key_wave")},
                                  {"score_wave", parse_wave(map_properties, "score_wave")},
                                  {"boss", Function::copy(result_.boss)}});  // the scene may change its copy
    const Value moves = map_properties["con_move"];
    if (!moves.is_nil() && !whole_count(moves, kMaxMoves))
        throw LevelDataError(map_file(), "con_move " + moves.describe() + " is not a whole number of moves from 0 to " +
                                             std::to_string(kMaxMoves));
    // An absent limit stays nil and so remains distinct from 0; a text such as "25" is stored as
    // the number 25.
    config.set("move_limit", moves.is_nil() ? moves : Value(moves.to_number()));
    return config;
}

Value LevelBuilder::parse_req(const Value& map_properties) const {
    Value reqs = Value::table();
    const Value count = map_properties["req_number"];
    const double n_read = count.to_number(0);
    // Written as a negated range so that NaN is refused too, which keeps the conversion to int
    // below defined.
    if (!count.is_nil() && (!count.is_numeric() || !(n_read >= 0 && n_read <= kMaxRequirements)))
        throw LevelDataError(map_file(), "req_number " + count.describe() + " is not a count from 0 to " +
                                             std::to_string(kMaxRequirements));
    const int n = static_cast<int>(n_read);
    for (int i = 1; i <= n; ++i) {
        const std::string stem = "req_" + std::to_string(i);
        const Value type = map_properties[stem + "_type"];
        const Value amount = map_properties[stem + "_amount"];
        if (!amount.is_nil() && !whole_count(amount, kMaxGoalAmount))
            throw LevelDataError(map_file(), stem + "_amount " + amount.describe() + " is not a whole number from 0 to " +
                                                 std::to_string(kMaxGoalAmount));
        // With req_number 2, a first goal of type "blue" and amount "20" and nothing given for the
        // second, the result is blue = 20, red = 1. Goals are keyed by type, so a repeated type
        // keeps only its last amount.
        reqs.set(type.is_nil() ? Value("red") : Value(type.to_string()), amount.is_nil() ? 1 : amount.to_number(1));
    }
    return reqs;
}

// Every run of decimal digits is one number, whatever stands between the runs.
Value LevelBuilder::parse_wave(const Value& map_properties, const char* key) const {
    Value waves = Value::table();
    const Value text = map_properties[key];
    if (text.is_nil()) return waves;
    const std::string s = text.to_string();
    for (std::size_t i = 0; i < s.size();) {
        // The cast is needed because isdigit() is undefined for negative char values, which bytes
        // outside ASCII can be.
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
        if (j - i > kMaxWaveDigits)
            throw LevelDataError(map_file(), std::string(key) + " holds a number of " + std::to_string(j - i) +
                                                 " digits, more than " + std::to_string(kMaxWaveDigits));
        // The run holds one to fifteen digits, so stod() can neither fail nor overflow.
        // "1000,2500" gives 1000 and 2500; signs and points only separate, so "1.5" gives 1 and 5.
        waves.push(std::stod(s.substr(i, j - i)));
        i = j;
    }
    return waves;
}

