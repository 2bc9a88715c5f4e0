/*
 * Moves the player's profile between the Player model and one save file for each group, and runs
 * the one-second tick that restores energy and expires one-day items. readPlayerData resets the
 * model to its defaults and then overlays the saved fields that pass their schema's check; an
 * absent or wrong value leaves the default. Saved records with an unknown id and fields the model
 * does not know are set aside in carried_ and joined back in at each write. carried_ belongs to
 * the loaded account, so it is cleared with every load.
 */
#include "core/GameKernel.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "GameEx/Foundations/Utils/FileManipulator.h"
#include "GameEx/Foundations/Utils/SafeRequire.h"
#include "core/AppGlobals.h"
#include "core/ConfigTable.h"
#include "core/NotificationUtil.h"
#include "core/Player.h"
#include "core/RPC.h"
#include "core/ServerTime.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/SaveQueue.h"
#include "engine/scene/Director.h"

using engine::Value;
using E = NotificationUtil::EventType;

namespace {

constexpr const char* kTickKey = "update_power_time";
// Seconds a batch of a one-day item lasts, counted from its get_time.
constexpr int64_t kBatchLifetime = 86400;

// What a saved field must hold to be taken. Counts and times are whole numbers in a range far
// beyond any real profile and well inside what the arithmetic on them holds: a value outside it
// is treated as absent, like a wrong type.
// Gold and jewels are amounts: the bonuses on them may leave a fraction.
// Earned: a count toward a reward that -1 marks as earned (the weekly attempts' counters).
enum class Kind { Count, Earned, Amount, Time, Boolean, Text, TextOrNumber, Batches, Stages, TodayRewards, WeekRewards };
constexpr double kMaxCount = GameKernel::kMaxSavedCount;
constexpr double kMaxTime = 253402300799;  // the last second of the year 9999

// A NaN fails both comparisons and an infinity fails the upper one, so neither gets into the
// model.
bool in_range(const Value& v, double hi) { return v.is_number() && v.as_number() >= 0 && v.as_number() <= hi; }
bool whole_in(const Value& v, double hi) { return in_range(v, hi) && v.as_number() == std::floor(v.as_number()); }

const char* kind_name(Kind k) {
    switch (k) {
        case Kind::Count: return "a whole number from 0 to 1000000000";
        case Kind::Earned: return "a whole number from -1 to 1000000000";
        case Kind::Amount: return "a number from 0 to 1000000000";
        case Kind::Time: return "a time in whole seconds from 0 to the year 9999";
        case Kind::Boolean: return "true or false";
        case Kind::Text: return "a text";
        case Kind::TextOrNumber: return "a text or a number";
        default: return "a list of records";
    }
}

using Schema = std::vector<std::pair<const char*, Kind>>;

// Declared ahead because the two functions call each other: a list kind checks its records'
// fields, and each field is checked by its own kind.
bool holds(const Value& v, Kind k);

// A list of records whose fields all hold their kinds.
bool is_record_list(const Value& v, const Schema& fields) {
    // A size equal to the length means the keys are just 1 to n; a named key beside the records or
    // a gap makes them differ. An empty list passes.
    if (!v.is_table() || v.as_table().size() != static_cast<std::size_t>(v.len())) return false;
    for (int64_t i = 1, n = v.len(); i <= n; ++i) {
        Value r = v.get(i);
        if (!r.is_table()) return false;
        // A field missing from a record is nil, which holds no kind, so one incomplete record
        // refuses the whole list.
        for (auto& [f, k] : fields)
            if (!holds(r.get(f), k)) return false;
    }
    return true;
}

bool holds(const Value& v, Kind k) {
    switch (k) {
        case Kind::Count: return whole_in(v, kMaxCount);
        case Kind::Earned: return (v.is_number() && v.as_number() == -1) || whole_in(v, kMaxCount);
        case Kind::Amount: return in_range(v, kMaxCount);
        case Kind::Time: return whole_in(v, kMaxTime);
        case Kind::Boolean: return v.is_bool();
        case Kind::Text: return v.is_string();
        case Kind::TextOrNumber: return v.is_string() || v.is_number();
        case Kind::Batches: return is_record_list(v, {{"num", Kind::Count}, {"get_time", Kind::Time}});
        case Kind::Stages: return is_record_list(v, {{"stage_id", Kind::Count}, {"is_get", Kind::Boolean}});
        case Kind::TodayRewards: return is_record_list(v, {{"today_reward_id", Kind::Text}, {"is_get", Kind::Boolean}});
        case Kind::WeekRewards: return is_record_list(v, {{"week_reward_id", Kind::Text}, {"is_get", Kind::Boolean}});
    }
    return false;
}

// A count as the loader takes it: older games saved the gold achievement's count with the
// fraction a gold bonus leaves, and the whole part is what the game keeps now.
Value as_loaded(const Value& v, Kind k) {
    // 12.75 becomes 12. A negative or too large count is returned unchanged so that the range
    // check still refuses it, and Earned is not rounded at all.
    return k == Kind::Count && in_range(v, kMaxCount) ? Value(std::floor(v.as_number())) : v;
}

// The base fields the loader restores, and the full dates kept beside the day counters.
const Schema& base_schema() {
    // A field that the model has but this list lacks is neither restored nor carried along: the
    // model's default would replace it at the next write. A newly saved base field therefore has
    // to be added here.
    static const Schema s = {
        {"player_gold", Kind::Amount}, {"player_jewel", Kind::Amount}, {"player_power", Kind::Count},
        {"player_left_recover_time", Kind::Count}, {"player_cur_role_id", Kind::Text},
        {"player_cur_skin_id", Kind::Text}, {"player_head_id", Kind::Text}, {"player_nick_name", Kind::Text},
        {"player_card_unsee", Kind::Count}, {"player_addition_max_power", Kind::Count},
        {"today_is_sign", Kind::Boolean}, {"num_sign", Kind::Count}, {"last_sign_day", Kind::Count},
        {"today_is_wheel", Kind::Boolean}, {"num_wheel", Kind::Count}, {"last_wheel_day", Kind::Count},
        {"num_view", Kind::Count}, {"last_view_time", Kind::Time}, {"is_buy_fish_gift", Kind::Boolean},
        {"is_buy_springsale", Kind::Boolean}, {"is_buy_limit_gift", Kind::Boolean},
        {"last_daily_task_day", Kind::Count}, {"is_create_lucky_gift", Kind::Boolean},
        {"continue_pass_stage", Kind::Count}, {"springsale_start_time", Kind::Time},
        {"last_luckygift_day", Kind::Count}, {"num_luckygift_buy", Kind::Count},
        {"num_luckygift_again", Kind::Count}, {"create_timestamp", Kind::Time}, {"num_share", Kind::Count},
        {"last_share_day", Kind::Count}, {"last_sign_day_date", Kind::Count},
        {"last_wheel_day_date", Kind::Count}, {"last_daily_task_day_date", Kind::Count},
        {"last_luckygift_day_date", Kind::Count}, {"last_share_day_date", Kind::Count}};
    return s;
}

const Schema& weekly_schema() {
    // The keys are the names used in the save files and must stay spelled as they are, or existing
    // values would no longer be found.
    static const Schema s = {{"today_challenge_num", Kind::Count}, {"go_to_play_times", Kind::Earned},
                             {"add_friend_times", Kind::Earned},    {"conch_count", Kind::Count},
                             {"conch_once_num", Kind::Count},      {"lase_challenge_day", Kind::Count},
                             {"lase_challenge_week", Kind::Count}, {"today_reward_info", Kind::TodayRewards},
                             {"week_reward_info", Kind::WeekRewards}, {"lase_challenge_day_date", Kind::Count},
                             {"lase_challenge_week_date", Kind::Count}};
    return s;
}

struct ListGroup {
    const char* name;  // the list's name in Player ("bag", "role", ...)
    Schema fields;     // the restored fields
};

// Keys are group names as in group_names; the two groups that hold a single record, base and
// weekly, are not here and have schemas of their own. A record's id field is left out of its
// schema because it serves for matching and is never overwritten.
const std::map<std::string, ListGroup>& list_groups() {
    static const std::map<std::string, ListGroup> g = {
        {"player_bag_data", {"bag", {{"item_num", Kind::Count}, {"limited_time_item_vector", Kind::Batches}}}},
        {"player_role_data",
         {"role", {{"skin_id", Kind::Text}, {"role_level", Kind::Count}, {"is_unlock", Kind::Boolean}}}},
        {"player_skin_data", {"skin", {{"is_unlock", Kind::Boolean}}}},
        {"player_book_data", {"book", {{"is_get", Kind::Boolean}, {"is_see", Kind::Boolean}}}},
        {"player_mission_data",
         {"mission",
          {{"is_enable", Kind::Boolean}, {"is_pass", Kind::Boolean}, {"is_max_star", Kind::Boolean},
           {"star_count", Kind::Count}, {"max_score", Kind::Count}, {"pass_count", Kind::Count},
           {"is_move_action", Kind::Boolean}, {"fail_times", Kind::Count}, {"is_last_level_get", Kind::Boolean}}}},
        {"player_section_data", {"section", {{"is_enable", Kind::Boolean}, {"is_animation", Kind::Boolean}}}},
        {"player_star_reward_data", {"star_reward", {{"is_get", Kind::Boolean}}}},
        {"player_daily_task_data",
         {"daily_task",
          {{"finish_count", Kind::Count}, {"is_get", Kind::Boolean}, {"is_choose", Kind::Boolean},
           {"target_type", Kind::TextOrNumber}}}},
        {"player_achv_data", {"achv", {{"finish_count", Kind::Count}, {"stage_info_vector", Kind::Stages}}}},
        {"player_invite_reward_data", {"invite_reward", {{"is_get", Kind::Boolean}}}},
    };
    return g;
}

Value& list_of(Player& p, const std::string& name) {
    if (name == "bag") return p.get_player_bag_info_vector();
    if (name == "role") return p.get_player_role_info_vector();
    if (name == "skin") return p.get_player_skin_info_vector();
    if (name == "book") return p.get_player_book_info_vector();
    if (name == "mission") return p.get_player_mission_info_vector();
    if (name == "section") return p.get_player_section_info_vector();
    if (name == "star_reward") return p.get_player_star_reward_info_vector();
    if (name == "daily_task") return p.get_player_daily_task_info_vector();
    if (name == "achv") return p.get_player_achv_info_vector();
    // Reached for "invite_reward", and also for a name not tested above, so a new list group needs
    // its own line here.
    return p.get_player_invite_reward_info_vector();
}

// The group's content as the model holds it.
Value group_value(Player& p, const std::string& group) {
    if (group == "player_base_data") return p.get_player_base_data();
    if (group == "player_weekly_challenge_data") return p.get_player_weekly_challenge_info();
    auto it = list_groups().find(group);
    // Nil for an unknown group makes write_group return false without touching a file.
    return it == list_groups().end() ? Value() : list_of(p, it->second.name);
}

void log_wrong(const std::string& file, const std::string& where, const char* field, const Value& v, Kind k) {
    // A number out of its range is named by its value, any other wrong value by its type.
    const bool numeric = k == Kind::Count || k == Kind::Amount || k == Kind::Time;
    engine::log("save file " + file + ": " + where + field + " holds " +
                (numeric && v.is_number() ? v.describe() : v.type_name()) + ", not " + kind_name(k) +
                "; the default stays");
}

// A new table with the same entries.
Value copy_of(const Value& t) {
    Value out = Value::table();
    t.as_table().for_each([&](const Value& k, const Value& v) { out.set(k, v); });
    return out;
}
// A copy of record with the fields of extra it does not hold itself.
Value with_fields(const Value& record, const Value& extra) {
    Value out = copy_of(record);
    extra.as_table().for_each([&](const Value& k, const Value& v) {
        // The record's own value wins, so a stale carried field cannot overwrite what the model
        // holds now.
        if (out.get(k).is_nil()) out.set(k, v);
    });
    return out;
}
bool restored(const Schema& fields, const Value& key) {
    return std::any_of(fields.begin(), fields.end(), [&](auto& f) { return key == Value(f.first); });
}
// The fields of a saved record that the loader neither restores nor finds in the model's record.
Value unknown_fields(const Value& saved, const Value& model, const Schema& fields, const Value& skip = Value()) {
    Value extra = Value::table();
    saved.as_table().for_each([&](const Value& k, const Value& v) {
        // A field is carried only when it passes three tests: it is not the skipped id, not in the
        // schema, and not present in the model's record. The last one stops an old saved value
        // from standing beside a field the model already manages.
        if (k != skip && !restored(fields, k) && model.get(k).is_nil()) extra.set(k, v);
    });
    return extra;
}

Value load_defaults() {
    engine::ModuleLoad module = engine::load_data_module(GameKernel::kDefaultsModule);
    // A failed load is logged and gives an empty table, so the kernel can still be built;
    // loaded_defaults_fault gives the reason to a caller that asks.
    if (module && module.value->is_table()) return *module.value;
    engine::log("new-player defaults config.init_player_data: " + (module.error.empty() ? "not a record" : module.error));
    return Value::table();
}

}  // namespace

GameKernel& GameKernel::getInstance() {
    static GameKernel kernel;
    return kernel;
}

GameKernel::GameKernel() : init_player_data_(load_defaults()) {
    // Offline at the call, the answer is a failure and expected, whatever server is set by the
    // time it is read (a tool signs in after the kernel exists).
    const bool online = RPC::get_instance().is_online();
    RPC::get_instance().call("TAMO/channel/gift_visible", Value::list({1}),
                             [this, online](int status, const Value& result, const std::string&) {
                                 if (status != RPC::RPC_CALL_SUCCESS) {
                                     if (online) engine::log("request error");
                                     else engine::log_detail("request error");
                                     return;
                                 }
                                 // Only the text "1" turns the gift on; a number 1, another text
                                 // or a failed request leaves the flag as it was.
                                 if (result.is_string() && result.as_string() == "1") is_gift_visible_ = true;
                             });
}

Player& GameKernel::getPlayer() { return Player::getInstance(); }

bool GameKernel::base_field_holds(const std::string& field, const Value& value) {
    // The check is the loader's own but without its rounding: a Count of 12.5 is refused here,
    // while a load would take it as 12. A name outside the schema gives false.
    for (auto& [name, kind] : base_schema())
        if (field == name) return holds(value, kind);
    return false;
}

std::string GameKernel::defaults_fault(const Value& defaults) {
    if (!defaults.is_table()) return "not a record";
    const Value cap = defaults.get("player_max_power");
    // Written as a negated comparison so that a NaN, for which every comparison is false, is
    // reported too.
    if (!cap.is_number() || !(cap.as_number() >= 1)) return "player_max_power is no energy cap of 1 or more";
    const Value bag = defaults.get("init_bag_info_vector");
    if (!bag.is_table() || bag.len() == 0) return "init_bag_info_vector is no list of bag items";
    return "";
}

std::string GameKernel::loaded_defaults_fault() {
    // The module is loaded anew and init_player_data_ is not consulted, since that table is empty
    // after a failure and no longer tells why.
    engine::ModuleLoad module = engine::load_data_module(kDefaultsModule);
    if (!module) return module.error;
    const std::string why = defaults_fault(*module.value);
    return why.empty() ? why : module.path + ": " + why;
}

// Looks at whole unknown records only; carried unknown fields of known records do not count.
bool GameKernel::keeps_unknown_records() const {
    return std::any_of(carried_.begin(), carried_.end(),
                       [](const auto& group) { return group.second.get("records").len() > 0; });
}

const std::vector<std::string>& GameKernel::group_names() {
    // The order is part of the contract: read_groups fills its vector in this order, and
    // merge_groups pairs entry i with name i. Both must keep using this list.
    static const std::vector<std::string> names = {
        "player_base_data",        "player_bag_data",          "player_role_data",
        "player_skin_data",        "player_book_data",         "player_mission_data",
        "player_section_data",     "player_star_reward_data",  "player_weekly_challenge_data",
        "player_daily_task_data",  "player_achv_data",         "player_invite_reward_data"};
    return names;
}

// ---- writing ----

bool GameKernel::write_group(const std::string& group) { return write_group(group, false); }

bool GameKernel::write_group(const std::string& group, bool later) {
    Value v = group_value(getPlayer(), group);
    if (v.is_nil()) return false;
    // The carried data goes into a separate table for the file; the model itself never sees it.
    v = with_carried(group, v);
    FileManipulator& files = FileManipulator::getInstance();
    const bool ok = later ? files.writeToFileWithIDLater(group, group, v) : files.writeToFileWithID(group, group, v);
    // The flag is set only after the writer reports success, so a failed write does not mark the
    // group as saved.
    if (ok) engine::KeyValueStore::instance().set_bool("is_" + group, true);
    return ok;
}

Value GameKernel::with_carried(const std::string& group, const Value& content) const {
    auto it = carried_.find(group);
    if (it == carried_.end()) return content;
    const Value& c = it->second;
    // The base and weekly groups carry loose "fields" and are finished here; list groups carry
    // "by_id" and "records" and go on below.
    if (c.get("fields").is_table()) return with_fields(content, c.get("fields"));
    const Value by_id = c.get("by_id");
    const Value id_key(Player::id_field_of(list_groups().at(group).name));
    Value out = Value::table();
    for (const Value& r : content.as_table().sequence()) {
        // The model's record takes back its unknown fields through its id; a record without an id
        // has none to take.
        const Value extra = r.is_table() && !r.get(id_key).is_nil() ? by_id.get(r.get(id_key)) : Value();
        out.push(extra.is_table() ? with_fields(r, extra) : r);
    }
    // Unknown records go to the end of a table built anew for each write. If the model's list were
    // extended instead, they would be added again at every save. With known items A and B and an
    // unknown C, each write gives A, B, C.
    for (const Value& r : c.get("records").as_table().sequence()) out.push(r);
    return out;
}

// While the tick runs, the base file goes through the deferred writer, since energy changes can
// ask for a save every few seconds. Writes from elsewhere, and those of other groups, take the
// direct path.
bool GameKernel::write_player_base_data() { return write_group("player_base_data", in_tick_); }
bool GameKernel::write_player_bag_data() { return write_group("player_bag_data"); }
bool GameKernel::write_player_role_data() { return write_group("player_role_data"); }
bool GameKernel::write_player_skin_data() { return write_group("player_skin_data"); }
bool GameKernel::write_player_book_data() { return write_group("player_book_data"); }
bool GameKernel::write_player_mission_data() { return write_group("player_mission_data"); }
bool GameKernel::write_player_section_data() { return write_group("player_section_data"); }
bool GameKernel::write_player_star_reward_data() { return write_group("player_star_reward_data"); }
bool GameKernel::write_player_weekly_challenge_data() { return write_group("player_weekly_challenge_data"); }
bool GameKernel::write_player_daily_task_data() { return write_group("player_daily_task_data"); }
bool GameKernel::write_player_achv_data() { return write_group("player_achv_data"); }
bool GameKernel::write_player_invite_reward_data() { return write_group("player_invite_reward_data"); }

void GameKernel::writePlayerAllData() {
    for (const std::string& g : group_names()) write_group(g);
}

// ---- restoring ----

Value GameKernel::read_group(const std::string& group) const {
    Value v = SAFE_REQUIRE_WITH_ID(group);
    // An empty table counts as no save, so merge_groups keeps that group's defaults and logs it.
    return v.is_table() && !v.as_table().empty() ? v : Value();
}

void GameKernel::readPlayerData() {
    // The reset comes before reading, or fields missing from this account's files would keep the
    // previous account's values. Clearing carried_ likewise keeps the previous account's unknown
    // records out of these files.
    getPlayer().init_player_data();
    carried_.clear();
    // The device-wide flag no longer decides: a lost key-value store must not wipe a profile.
    std::vector<Value> saved = read_groups();
    // One readable group is enough to treat the profile as existing; the unreadable ones keep
    // defaults in memory and their files are not rewritten here. Only when none can be read is a
    // new profile written over them.
    bool any = std::any_of(saved.begin(), saved.end(), [](const Value& v) { return !v.is_nil(); });
    if (any) merge_groups(saved);
    else write_fresh_profile();
}

std::vector<Value> GameKernel::read_groups() const {
    // A save still on the worker lands before its file is read.
    for (const std::string& g : group_names())
        if (auto name = AppGlobals::instance().account_file_name(g)) engine::SaveQueue::wait(FileManipulator::getInstance().pathFor(*name));
    std::vector<Value> saved;
    for (const std::string& g : group_names()) saved.push_back(read_group(g));
    return saved;
}

void GameKernel::clear_player_data() {
    // The flag stays true while the profile is being replaced; write_fresh_profile sets it to
    // false once the files have been written.
    engine::KeyValueStore::instance().set_bool("init_player_data", true);
    getPlayer().init_player_data();
    carried_.clear();
    write_fresh_profile();
}

// Stamped before the files are written, so the base file never lacks its creation time.
void GameKernel::write_fresh_profile() {
    getPlayer().get_player_base_data().set("create_timestamp", engine::Clock::instance().now_seconds());
    writePlayerAllData();
    engine::KeyValueStore::instance().set_bool("init_player_data", false);
}

// Overlays the saved files on the model as it stands: unlike readPlayerData it neither resets the
// player first nor writes a fresh profile when nothing is found.
void GameKernel::load_player_data() { merge_groups(read_groups()); }

void GameKernel::merge_groups(const std::vector<Value>& groups) {
    // Used for log texts only; without an account file name the bare group name stands in.
    auto file_of = [](const std::string& g) {
        auto name = AppGlobals::instance().account_file_name(g);
        return (name ? *name : g) + FileManipulator::kExtension;
    };
    // Cleared before the merge fills it again, so merging twice does not double the carried
    // records.
    carried_.clear();
    for (std::size_t i = 0; i < group_names().size(); ++i) {
        const std::string& g = group_names()[i];
        const Value& saved = groups[i];
        if (saved.is_nil()) {
            engine::log("save file " + file_of(g) + ": missing or unreadable; its defaults stay");
            continue;
        }
        if (g == "player_base_data") merge_base(saved, file_of(g));
        else if (g == "player_weekly_challenge_data") merge_weekly(saved, file_of(g));
        else merge_list(g, saved, file_of(g));
    }
    // Done after the loop because it compares the merged counts with the merged batches.
    mend_batches(file_of("player_bag_data"));
}

void GameKernel::merge_base(const Value& saved, const std::string& file) {
    Value& base = getPlayer().get_player_base_data();
    // Set before the loop, so a save without the two share fields gets 1 and 0, while a save that
    // has them overwrites these values below.
    base.set("num_share", 1);
    base.set("last_share_day", 0);
    for (auto& [field, kind] : base_schema()) {
        // Rounding comes before the check, otherwise a count of 12.75 would be refused as not
        // whole. An absent field is skipped in silence; a present but wrong one is logged.
        Value v = as_loaded(saved.get(field), kind);
        if (v.is_nil()) continue;
        if (holds(v, kind)) getPlayer().init_base_field(field, v);
        else log_wrong(file, "", field, v, kind);
    }
    carry_fields("player_base_data", unknown_fields(saved, base, base_schema()));
}

void GameKernel::merge_weekly(const Value& saved, const std::string& file) {
    Value& weekly = getPlayer().get_player_weekly_challenge_info();
    for (auto& [field, kind] : weekly_schema()) {
        Value v = as_loaded(saved.get(field), kind);
        if (v.is_nil()) continue;
        if (holds(v, kind)) weekly.set(field, v);
        else log_wrong(file, "", field, v, kind);
    }
    carry_fields("player_weekly_challenge_data", unknown_fields(saved, weekly, weekly_schema()));
}

void GameKernel::carry_fields(const std::string& group, const Value& extra) {
    // Nothing is stored when there is nothing to carry, so with_carried finds no entry and returns
    // the content as it is.
    if (!extra.as_table().empty()) carried_[group] = Value::record({{"fields", extra}});
}

Value& GameKernel::carried_lists(const std::string& group) {
    // operator[] adds a nil value for a new group; both tables are then created together, because
    // with_carried reads both of them.
    Value& c = carried_[group];
    if (c.is_nil()) c = Value::record({{"records", Value::table()}, {"by_id", Value::table()}});
    return c;
}

void GameKernel::merge_list(const std::string& group, const Value& saved, const std::string& file) {
    const ListGroup& lg = list_groups().at(group);
    const char* id_field = Player::id_field_of(lg.name);
    const Value id_key(id_field);
    Value& list = list_of(getPlayer(), lg.name);
    // The records by id, the first of an id winning, looked up once for each saved record: a
    // scan of the list for each made reading the profile quadratic in its length. A record
    // without an id matches the first without one, as the scan did; a NaN id matches nothing.
    auto keyable = [](const Value& id) { return !id.is_nil() && !(id.is_number() && std::isnan(id.as_number())); };
    Value by_id = Value::table();
    Value without_id;
    for (int64_t j = 1, m = list.len(); j <= m; ++j) {
        Value r = list.get(j);
        Value id = r.get(id_key);
        if (keyable(id)) {
            if (by_id.get(id).is_nil()) by_id.set(id, r);
        } else if (id.is_nil() && without_id.is_nil()) {
            without_id = r;
        }
    }
    for (int64_t i = 1, n = saved.len(); i <= n; ++i) {
        Value record = saved.get(i);
        Value id = record.get(id_key);
        // Three cases: a usable id is looked up, a missing id goes to the first model record
        // without one, and a NaN finds nothing and ends in the dropped branch below.
        Value target = keyable(id) ? by_id.get(id) : id.is_nil() ? without_id : Value();
        if (target.is_nil()) {
            // A record of an id this game does not know, a newer game's item or level, goes back
            // to the file as it was; one without a usable id is damage.
            const bool kept = keyable(id) && record.is_table();
            engine::log("save file " + file + ": record " + std::to_string(i) + " has an unknown " + id_field + " " +
                        id.describe() + (kept ? "; kept as saved" : "; dropped"));
            // Pushed in file order, so unknown records keep their order among themselves when they
            // are written back.
            if (kept) carried_lists(group).get("records").push(record);
            continue;
        }
        if (keyable(id)) {
            Value extra = unknown_fields(record, target, lg.fields, id_key);
            // If an id occurs twice in the file, the later record's unknown fields replace the
            // earlier one's, just as its known fields overwrite them in the loop below.
            if (!extra.as_table().empty()) carried_lists(group).get("by_id").set(id, extra);
        }
        std::string where = id.describe() + ".";
        for (auto& [field, kind] : lg.fields) {
            Value v = as_loaded(record.get(field), kind);
            if (v.is_nil()) continue;
            if (holds(v, kind)) target.set(field, v);
            else log_wrong(file, where, field, v, kind);
        }
    }
}

// A one-day item's count is the sum of its batches; units no batch accounts for (an edited or
// damaged file) get a batch received now, so they are kept and expire like any other.
void GameKernel::mend_batches(const std::string& file) {
    Value& bag = getPlayer().get_player_bag_info_vector();
    for (int64_t i = 1, n = bag.len(); i <= n; ++i) {
        Value r = bag.get(i);
        Value batches = r.get("limited_time_item_vector");
        // Items without a batch list are not one-day items, and their item_num stands as saved.
        if (!batches.is_table()) continue;
        int total = Player::batch_total(r), count = r.get("item_num").to_int();
        if (count == total) continue;
        // With item_num 5 and batches of 2 and 1, a batch of 2 is added and the total becomes 5.
        // With item_num 2 and a batch of 3 nothing is added, and item_num rises to 3: the batches
        // win.
        if (count > total)
            batches.push(Value::record({{"num", count - total}, {"get_time", engine::Clock::instance().now_seconds()}}));
        r.set("item_num", Player::batch_total(r));
        engine::log("save file " + file + ": " + r.get("item_id").to_string() +
                    ".item_num did not match its batches; mended");
    }
}

// ---- the tick ----

void GameKernel::run_time() {
    engine::Scheduler& s = engine::Director::instance().scheduler();
    // Called after each login; the check keeps a single timer under this key, which goes on with
    // whichever player is loaded.
    if (!s.is_scheduled(this, kTickKey)) s.schedule(this, kTickKey, [this](double) { update_power_time(); }, 1.0);
}

void GameKernel::update_power_time() {
    // The destructor clears in_tick_ on every way out, including the early return at full energy.
    // A flag left on would send later base writes through the deferred writer.
    struct Ticking {
        bool& on;
        explicit Ticking(bool& flag) : on(flag) { on = true; }
        ~Ticking() { on = false; }
    } ticking(in_tick_);
    Player& p = getPlayer();
    auto& store = engine::KeyValueStore::instance();
    const int64_t now = engine::Clock::instance().now_seconds();

    Value limited = p.get_player_bag_info_limited_time_vector();
    for (int64_t i = 1, n = limited.len(); i <= n; ++i) {
        Value r = limited.get(i);
        Value batches = r.get("limited_time_item_vector");
        if (!batches.is_table() || batches.len() == 0) continue;
        // Only the first batch is looked at, as new ones are added at the end. An age of 86399
        // seconds stays and 86400 goes. One batch is removed per item and tick, so three expired
        // batches take three ticks.
        if (now - batches.get(1).get("get_time").to_number() < kBatchLifetime) continue;
        batches.as_table().remove(1);
        // The count is recomputed from what is left and saved before the two notifications, so
        // their listeners see the new number.
        r.set("item_num", Player::batch_total(r));
        write_player_bag_data();
        NotificationUtil::post(E::remove_limited_time_item_from_game);
        NotificationUtil::post(E::remove_limited_time_item_from_bag);
    }

    bool unlimited = Player::is_unlimited_power();
    if (p.is_full_power() && !unlimited) {
        // Moving the last time along at full energy keeps the hours spent full from turning into
        // points once some energy is used.
        p.set_player_last_time(now);
        return;
    }
    const int R = p.get_player_recover_time();
    const int64_t elapsed = now - p.get_player_last_time();
    if (elapsed >= 0 && R > 0) {
        int64_t gained = elapsed / R;
        int64_t rest = elapsed - gained * R;
        // A further point is due when the rest reaches the countdown. With R 600, a countdown of
        // 200 and 1500 seconds elapsed, 2 whole periods leave a rest of 300, which is at least
        // 200, so gained is 3: points fell due at 200, 800 and 1400 seconds.
        if (rest >= p.get_player_left_recover_time()) ++gained;
        p.add_player_left_cover_time(static_cast<int>(-rest));
        if (unlimited) {
            // Unlimited energy lasts two hours when tm_limit2 is set to a nonzero value and one
            // hour otherwise. A missing tm_first reads as 1, which makes the used time huge and
            // ends the period at once.
            int64_t span = store.get_int("tm_limit2", 0) != 0 ? 7200 : 3600;
            const int64_t used = now - store.get_int("tm_first", 1);
            if (used >= span) {
                store.set_bool("is_Unlimit_Power", false);
                // The period ends with full energy and a whole recovery interval on the countdown.
                p.set_player_power(p.get_player_max_power());
                p.set_player_left_cover_time(R);
            } else {
                // The countdown shows the span's time left, also after time spent closed.
                p.set_player_left_cover_time(static_cast<int>(std::min(span, span - used)));
            }
        }
        // The gain is cut to the room left: 5 points gained at 28 of 30 add 2. Cutting it as a
        // 64-bit number first keeps a very long absence from overflowing the int.
        if (!p.is_full_power())
            p.add_player_power(static_cast<int>(std::min<int64_t>(gained, p.get_player_max_power() - p.get_player_power())));
        else
            p.add_player_power(0);
    } else if (elapsed < 0) {
        // The clock went back: unlimited energy ends and the countdown starts over, while the
        // energy stays as it is. Without this a player could stretch either by changing the
        // device's time.
        store.set_bool("is_Unlimit_Power", false);
        p.set_player_left_cover_time(R);
        p.set_player_power(p.get_player_power());
    }
    // Taken over in every remaining case, also after a step back, so the next tick measures from
    // the present clock.
    p.set_player_last_time(now);
}

// ---- server ----

void GameKernel::getNetworkTime(std::function<void(int64_t)> callback) {
    RPC& rpc = RPC::get_instance();
    if (!rpc.is_online()) {
        // No server: the device's clock is the only one.
        if (callback) callback(engine::Clock::instance().now_seconds());
        return;
    }
    rpc.call("TAMO/message/getTimestamp", Value::table(),
             [callback](int status, const Value& result, const std::string&) {
                 const auto time = status == RPC::RPC_CALL_SUCCESS ? ServerTime::from_answer(result) : std::nullopt;
                 // On a failed request or an unreadable answer the callback is not called at all,
                 // so a caller must not wait for it to finish its own state.
                 if (!time) {
                     engine::log("request error");
                     return;
                 }
                 if (callback) callback(*time);
             });
}

void GameKernel::get_is_link_net(std::function<void(int64_t)> callback) {
    // A copy, captured by the answer's handler too, so the report that was told to wait is the one
    // told it is done, even if the member is replaced meanwhile.
    const LinkCheckReport report = link_check_report_;
    if (report.waiting) report.waiting();
    RPC::get_instance().call("TAMO/message/getTimestamp", Value::table(),
                             [report, callback](int status, const Value& result, const std::string&) {
                                 // done runs first and for either outcome, ending what waiting
                                 // began. After that comes either failed, or the archive check
                                 // followed by the callback.
                                 if (report.done) report.done();
                                 const auto time = status == RPC::RPC_CALL_SUCCESS ? ServerTime::from_answer(result)
                                                                                   : std::nullopt;
                                 if (!time) {
                                     engine::log("request error");
                                     if (report.failed) report.failed("请检查你的网络连接！");
                                     return;
                                 }
                                 if (report.check_remote_archive) report.check_remote_archive();
                                 if (callback) callback(*time);
                             });
}

const Value& GameKernel::get_map_effect_config() {
    // Loaded at the first request and then kept. A nil result is not remembered, so the next call
    // tries again.
    if (map_effect_config_.is_nil()) map_effect_config_ = ConfigTable::load("script/map_effect_config");
    return map_effect_config_;
}
