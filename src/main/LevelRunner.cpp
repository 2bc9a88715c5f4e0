/*
 * Turns a command-line request into a LevelStartRecord, hands it to the scene navigator and later
 * reads the running scene back as JSON. The constructor hooks the game-start event and the error
 * observer, so both must be in place before start() is called; from then on started_ and failure_
 * tell how the preparation went. The instance dumps use the level label and skill that start()
 * kept, while the static session dumps find both from the player and the scene. Both kinds share
 * board_records and scene_record, which read the current scene afresh at each call.
 */
#include "GameEx/Components/Scene/SceneMessages.h"
#include "LevelRunner.h"

#include "HudStandIn.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <regex>

#include "GameEx/Components/BoardClasses.h"
#include "GameEx/Components/Scene/GameScene.h"
#include "GameEx/Components/Scene/SceneClasses.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/LevelEvents.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/MessagePool.h"
#include "core/LevelPlayer.h"
#include "core/Player.h"
#include "core/ProcessRandom.h"
#include "core/Role_Data.h"
#include "core/Skill_Data.h"
#include "UI/Scene/SceneNavigator.h"
#include <nlohmann/json.hpp>

#include "engine/base/Guard.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"

using engine::Value;

namespace {
constexpr const char* kWeeklyTree = "GameEx/Resources/Levels/Tournament/";

// The role table's row of a role named by its id or its name; nil when there is none.
Value role_row(const std::string& role) {
    const Value roles = Role_Data::getInstance().get_role_info_vector();
    if (roles.is_table())
        for (const Value& r : roles.as_table().sequence())
            if (r["role_id"].to_string() == role || r["role_name"].to_string() == role) return r;
    return Value();
}

// Positions are printed to a thousandth so that two runs compare as text.
Value rounded(double v) { return Value(std::round(v * 1000) / 1000); }

// "level_12" names level 12.
std::optional<int> level_of_stem(const std::string& stem) {
    // The whole stem must match, so "level_12b" gives nothing. At most nine digits are taken,
    // which keeps stoi within the range of an int.
    static const std::regex named(R"(level_(\d{1,9}))");
    std::smatch m;
    if (!std::regex_match(stem, m, named)) return std::nullopt;
    return std::stoi(m[1]);
}
}  // namespace

// Both callbacks registered here capture this, so the runner must stay at one address while it
// lives.
LevelRunner::LevelRunner() {
    listener_ = engine::Director::instance().event_dispatcher().add_custom_listener(
        evt::kGameStart, [this](engine::EventCustom&) {
            // Set before the scene is touched, so an error raised by the messages sent below
            // counts as one of play and no longer lands in failure_.
            started_ = true;
            // The HUD ends the intro; a build without one starts the play at once.
            GameObject* scene = GameGlobals::get().Scene.get();
            if (scene && !scene->get_component("ui_component")) {
                scene->add_component(engine::make<HudStandIn>().get(), "hud_stand_in");
                scene->send_message(MessagePool::get_free_ex(msg::kStartAnimationFinish, "", Message::N_TUNNEL));
            }
        });
    // The first error is kept because later ones are often its consequences. Errors after the
    // start event are ignored here.
    engine::set_error_observer([this](const std::string& where, const std::string& what) {
        if (!started_ && failure_.empty()) failure_ = naming_the_map("cannot prepare the level: " + what);
    });
}

// The observer and the listener would otherwise call into a destroyed runner.
LevelRunner::~LevelRunner() {
    engine::set_error_observer(nullptr);
    engine::Director::instance().event_dispatcher().remove_listener(listener_);
}

// With the path "/m/a.json", "bad key" becomes "/m/a.json: bad key", while a text that already
// holds the path is returned as it is, so the name is not doubled when errors pass through here
// twice.
std::string LevelRunner::naming_the_map(const std::string& what) const {
    if (map_path_.empty() || what.find(map_path_) != std::string::npos) return what;
    return map_path_ + ": " + what;
}

// Fills the record in steps: level number, seed, role or player bonus, items, then the source of
// the board. Each early false leaves a message in error and starts nothing. True means that the
// navigator took the record; whether the level has really begun is told by started().
bool LevelRunner::start(const Request& request, std::string& error) {
    BoardClasses::register_all();
    SceneClasses::register_all();
    // Cleared before anything is built, so that the observer can record an error of this start.
    started_ = false;
    failure_.clear();

    LevelStartRecord record;
    // An explicit number wins over the file name. Without one, "level_12.json" gives 12, and a
    // name of another form gives 0.
    record.level = request.level.value_or(0);
    if (!request.level && !request.map_file.empty())
        record.level = level_of_stem(std::filesystem::path(request.map_file).stem().string()).value_or(0);
    // Both random sources take the same seed; seeding one alone would leave the other's draws
    // different from run to run.
    if (request.seed) {
        record.random_seed = static_cast<int64_t>(*request.seed);
        // The general draws (a reward bag's drop) repeat with the seed too, apart from the level's.
        ProcessRandom::seed_for_replay(*request.seed);
    }
    // This is the label dump_scene prints as "level". The weekly branches below replace it with a
    // text, while the player and the record keep the number.
    level_ = Value(record.level);
    LevelPlayer::get().set_current_level(record.level);
    Player::getInstance().set_player_current_level(record.level);
    // A named role brings its own skill and first-skin bonus, whatever the profile holds. Without
    // one, the bonus comes from the player's current totals and the record's skill stays at its
    // default.
    if (!request.role.empty()) {
        if (!role_skill(request.role, request.role_level, record.skill, error)) return false;
        record.bonus = role_bonus(request.role, request.role_level);
    } else {
        const Player& player = Player::getInstance();
        record.bonus = {player.get_player_total_atk(), player.get_player_score_add()};
    }
    // Each flag is or-ed with its earlier value, so order and repeats do not matter. A name other
    // than these three changes nothing.
    for (const std::string& item : request.items) {
        record.items.move = record.items.move || item == "move";
        record.items.bomb = record.items.bomb || item == "bomb";
        record.items.lightning = record.items.lightning || item == "lightning";
    }
    skill_ = record.skill.name;
    std::string program_folder;  // a weekly board's module tree, first in the lookup for the level
    if (request.weekly_run) {
        record.weekly_run = true;
        level_ = Value("weekly run");
    } else if (!request.map_file.empty()) {
        namespace fs = std::filesystem;
        // Made absolute and normalized so that the search for the weekly tree and the path shown
        // in errors work on one spelling, without "." or ".." parts.
        const fs::path file = fs::absolute(request.map_file).lexically_normal();
        if (!engine::FileUtils::is_file(file.string())) {
            error = "cannot read the level map " + request.map_file;
            return false;
        }
        map_path_ = file.string();
        // A weekly board's path becomes a module name with dots between its folders, so a dot
        // inside the stem would read as one more folder.
        if (file.extension() != ".json" || file.stem().string().find('.') != std::string::npos) {
            error = "the level map " + request.map_file + " must be a NAME.json file without dots in NAME";
            return false;
        }
        // A weekly board is played with its chain: the folder that holds its module tree goes
        // first in the program lookup, so the draw table and the following boards are found.
        const std::string text = file.lexically_normal().generic_string();
        // For "/w/GameEx/Resources/Levels/Tournament/a/b.json" the tree is found at index 3: the
        // program folder becomes "/w/" and the module "GameEx.Resources.Levels.Tournament.a.b".
        const std::size_t tree = text.find(kWeeklyTree);
        if (tree != std::string::npos) {
            program_folder = text.substr(0, tree);
            std::string module = file.lexically_normal().replace_extension().generic_string().substr(tree);
            std::replace(module.begin(), module.end(), '/', '.');
            record.board = module;
            level_ = Value(module);
        } else {
            // A file outside the weekly tree is passed by its stem and full path, and needs no
            // extra folder in the lookup.
            record.map = {file.stem().string(), file.string()};
        }
    } else {
        const std::string module = "GameEx.Resources.Levels.level_" + std::to_string(record.level);
        // This path serves the error texts; the record itself carries just the level number. When
        // the lookup finds no file, the module name takes its place so an error still names the
        // map.
        map_path_ = engine::FileUtils::instance().full_path_for_program(engine::module_relative_path(module));
        if (map_path_.empty()) map_path_ = module;
    }
    // The program folder is empty except for a weekly board given as a file.
    if (SceneNavigator::instance().start_level(record, error, program_folder)) return true;
    error = naming_the_map(error);
    return false;
}

// The result is written after both checks, so a false return leaves the caller's skill untouched.
bool LevelRunner::role_skill(const std::string& role, int role_level, LevelStartRecord::RoleSkill& skill,
                             std::string& error) {
    const Value row = role_row(role);
    if (!row.is_table()) {
        error = "unknown role \"" + role + "\" (role_101 to role_501, or Tamo, Lunet, Tovik, Quib, Rivel)";
        return false;
    }
    const std::string skill_id = row["skill_id"].to_string();
    const Value info = Skill_Data::getInstance().get_skill_info_by_id(skill_id);
    // The role level is first turned into a skill level, and that level is the index into the
    // per-level lists below. The lists count from 1, so a level under 1 means there is no skill to
    // read.
    const int level = Skill_Data::getInstance().get_skill_level(skill_id, role_level);
    if (!info.is_table() || level < 1) {
        error = "the role " + role + " has no skill in the skill table";
        return false;
    }
    skill.name = info["class_name"].to_string();
    skill.change_number = info["change_num"][level].to_number(1);
    skill.fill_threshold = info["trigger_condition"][level].to_number(30);
    skill.skill_level = level;
    return true;
}

// A role played at a level in its first skin: the numbers the player model gives it there.
LevelStartRecord::RoleBonus LevelRunner::role_bonus(const std::string& role, int role_level) {
    // The request may give a name, but the skin and bonus lookups go by id, so the id is taken
    // from the row first.
    const std::string role_id = role_row(role)["role_id"].to_string();
    const std::string skin = Role_Data::getInstance().get_first_skin_id_by_role_id(role_id).value_or("");
    return {Player::role_bonus(role_id, role_level, skin, "init_atk", "atk_add"),
            Player::role_bonus(role_id, role_level, skin, "init_score_add", "score_add")};
}

// Gives an empty table when the current scene is missing or is not a GameScene, as the cast then
// yields null.
Value LevelRunner::board_records() {
    Value board = Value::table();
    auto* scene = dynamic_cast<GameScene*>(GameGlobals::get().Scene.get());
    if (scene) {
        for (const auto& object : scene->registered()) {
            // The position is relative to the object's parent and the world position is where it
            // shows on the screen. Both are rounded, so 12.34567 is printed as 12.346.
            const engine::Vec2 p = object->position();
            const engine::Vec2 screen = object->world_position();
            Value record = Value::record({{"class", object->class_key()},
                                          {"id", object->get("id")},
                                          {"color", object->get("color")},
                                          {"state", object->get("state")},
                                          {"x", rounded(p.x)},
                                          {"y", rounded(p.y)},
                                          {"sx", rounded(screen.x)},
                                          {"sy", rounded(screen.y)}});
            // Obstacles carry what is left of them.
            for (const char* field : {"layers", "count_down"})
                if (Value v = object->get(field); !v.is_nil()) record.set(field, v);
            // Written just when true: a record without "fenced" is an object that is not fenced.
            if (object->get_category().has("fenced")) record.set("fenced", true);
            board.push(record);
        }
    }
    return board;
}

// An empty board is spelled out as "[]", so a reader gets a list whether or not there are objects.
std::string LevelRunner::dump_board() const {
    const Value board = board_records();
    return board.as_table().empty() ? "[]" : engine::to_json(board, 1);
}

std::string LevelRunner::dump_scene(bool with_board) const { return scene_record(level_, skill_, with_board); }

std::string LevelRunner::dump_session_board() {
    // Without a current session the board counts as empty, even if a scene is still there.
    const Value board = LevelSession::current() ? board_records() : Value::table();
    return board.as_table().empty() ? "[]" : engine::to_json(board, 1);
}

std::string LevelRunner::dump_session_scene(bool with_board) {
    if (!LevelSession::current()) return "null";
    auto* scene = dynamic_cast<GameScene*>(GameGlobals::get().Scene.get());
    if (!scene) return "null";
    // The role skill is the one of the roles' skills that the level builder put on the scene.
    std::string skill;
    const Value& roles = Role_Data::getInstance().get_role_info_vector();
    // Script tables count from 1. The search stops at the first role whose skill class is a
    // component of the scene; if there is none, skill stays empty and is reported as null.
    for (int64_t i = 1, n = roles.len(); i <= n && skill.empty(); ++i) {
        const Value info = Skill_Data::getInstance().get_skill_info_by_id(roles.get(i).get("skill_id").to_string());
        const std::string key = info.get("class_name").to_string();
        if (!key.empty() && scene->get_component(key)) skill = key;
    }
    return scene_record(Player::getInstance().get_player_current_level(), skill, with_board);
}

// Works on the scene that is current now, and gives the text "null" when that is not a GameScene.
// The caller supplies the level label and the skill, as the scene is not asked for them.
std::string LevelRunner::scene_record(const Value& level, const std::string& skill, bool with_board) {
    auto* scene = dynamic_cast<GameScene*>(GameGlobals::get().Scene.get());
    if (!scene) return "null";
    // Engine values pass through their JSON text to become nlohmann values. The ordered type keeps
    // the keys in the order they are set, so that two dumps can be compared as text.
    auto json_of = [](const Value& v) { return nlohmann::ordered_json::parse(engine::to_json(v)); };
    nlohmann::ordered_json record;
    record["level"] = json_of(level);
    record["state"] = scene->section();
    record["moves"] = scene->move_left();
    record["score"] = scene->score();
    // The role's skill the level plays with (its class key), null without one.
    record["skill"] = !skill.empty() && scene->get_component(skill) ? nlohmann::ordered_json(skill) : nlohmann::ordered_json();
    record["goals"] = nlohmann::ordered_json::array();
    // The goals are read from the remaining amounts, so the numbers fall as the level is played.
    // The list stays empty when the progress holds no such table.
    const Value reqs = scene->level_progress()["t_req_remain"];
    if (reqs.is_table())
        reqs.as_table().for_each([&](const Value& kind, const Value& amount) {
            record["goals"].push_back({{"kind", kind.to_string()}, {"amount", json_of(amount)}});
        });
    record["verdict"] = scene->verdict().empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(scene->verdict());
    // "ended" and "hp" are left out when they do not apply, unlike "verdict" and "skill", which
    // are then null.
    if (scene->ended()) record["ended"] = true;
    if (scene->get("has_boss").truthy())
        if (GameObject* boss = scene->get_component("boss")) record["hp"] = json_of(boss->get("hp"));
    if (with_board) {
        const Value board = board_records();
        // The empty case is handled apart, as in dump_board, so "board" is a list in both cases.
        record["board"] = board.as_table().empty() ? nlohmann::ordered_json::array() : json_of(board);
    }
    return record.dump(1);
}
