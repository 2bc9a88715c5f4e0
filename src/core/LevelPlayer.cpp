/*
 * Puts one set of replaceable functions between a running level and the player's data. Every
 * question goes through backend_, which starts as the in-memory record; use_profile builds a set
 * that asks Player and Mission_Data and hands it to install. The power_spent_at_start flag is
 * outside the backend and stays in this object whichever set is active.
 */
#include "core/LevelPlayer.h"

#include <algorithm>

#include "core/Mission_Data.h"
#include "core/Player.h"

LevelPlayer& LevelPlayer::get() {
    static LevelPlayer instance;
    return instance;
}

LevelPlayer::LevelPlayer() { reset(); }

// Runs from the constructor as well, so a new object and a reset one hold the same values.
void LevelPlayer::reset() {
    handled_in_game_ = false;
    power_spent_at_start_ = false;
    current_level_ = 1;
    current_role_ = "role_101";
    newest_level_ = 30;
    power_ = kMaxPower - 3;
    bag_.clear();
    for (const char* id : {"item_301", "item_302", "item_303", "item_304", "item_305"}) bag_[id] = kStandInStock;
    fails_.clear();
    // Also removes an installed profile, since the whole set of functions is replaced.
    backend_ = memory_backend();
}

LevelPlayer::Backend LevelPlayer::memory_backend() {
    // The functions capture this, so they read the members at the time of each call:
    // set_current_level shows at once without a new install.
    Backend b;
    b.bag_count = [this](const std::string& id) {
        auto it = bag_.find(id);
        return it == bag_.end() ? 0 : it->second;
    };
    // Stock stops at 0: 3 in the bag and a delta of -5 leave 0. An id not yet in the bag starts
    // from 0.
    b.use_bag_item = [this](const std::string& id, int delta) { bag_[id] = std::max(0, bag_[id] + delta); };
    b.newest_level = [this] { return newest_level_; };
    b.current_level = [this] { return current_level_; };
    b.current_role = [this] { return current_role_; };
    // Capped at kMaxPower: the starting 27 plus 5 gives 30.
    b.add_power = [this](int n) { power_ = std::min(kMaxPower, power_ + n); };
    b.power = [this] { return power_; };
    b.add_mission_fail_times = [this](int level) { ++fails_[level]; };
    b.handled_in_game = [this] { return handled_in_game_; };
    b.set_handled_in_game = [this](bool flag) { handled_in_game_ = flag; };
    return b;
}

void LevelPlayer::install(Backend backend) {
    // Gaps are filled from memory and not from the set installed before, so a partial install
    // after use_profile sends the other questions back to the record. Filling every gap matters
    // because the accessors call the functions unchecked, and an empty std::function throws.
    Backend memory = memory_backend();
    if (!backend.bag_count) backend.bag_count = memory.bag_count;
    if (!backend.use_bag_item) backend.use_bag_item = memory.use_bag_item;
    if (!backend.newest_level) backend.newest_level = memory.newest_level;
    if (!backend.current_level) backend.current_level = memory.current_level;
    if (!backend.current_role) backend.current_role = memory.current_role;
    if (!backend.add_power) backend.add_power = memory.add_power;
    if (!backend.power) backend.power = memory.power;
    if (!backend.add_mission_fail_times) backend.add_mission_fail_times = memory.add_mission_fail_times;
    if (!backend.handled_in_game) backend.handled_in_game = memory.handled_in_game;
    if (!backend.set_handled_in_game) backend.set_handled_in_game = memory.set_handled_in_game;
    backend_ = std::move(backend);
}

// Reads the in-memory counts alone; failures counted through the profile do not show here.
int LevelPlayer::fail_times(int level) const {
    auto it = fails_.find(level);
    return it == fails_.end() ? 0 : it->second;
}

void LevelPlayer::use_profile() {
    // These functions capture nothing and ask Player::getInstance on every call, so they hold no
    // copy of the profile's values.
    Backend b;
    b.bag_count = [](const std::string& id) {
        const engine::Value& items = Player::getInstance().get_player_bag_info_vector();
        // The bag is a table with keys from 1. The first row whose id matches as text decides, and
        // an id without a row counts as 0.
        for (int64_t i = 1, n = items.len(); i <= n; ++i)
            if (items.get(i).get("item_id").to_string() == id) return items.get(i).get("item_num").to_int(0);
        return 0;
    };
    b.use_bag_item = [](const std::string& id, int delta) { Player::getInstance().use_player_bag_info_by_id(id, delta); };
    b.newest_level = [] {
        // An id the level table lacks still gives a level, because the lookup makes up a row from
        // the number in the id.
        const std::string id = Player::getInstance().get_player_newest_mission_id();
        return Mission_Data::getInstance().get_mission_info_by_id(id).get("mission_level").to_int(1);
    };
    b.current_level = [] { return Player::getInstance().get_player_current_level(); };
    b.current_role = [] { return Player::getInstance().get_player_cur_role_id(); };
    b.add_power = [](int n) { Player::getInstance().add_player_power(n); };
    b.power = [] { return Player::getInstance().get_player_power(); };
    b.add_mission_fail_times = [](int level) {
        // Player counts failures by mission id, so the level number is translated first; an empty
        // id is not counted.
        const std::string id = Mission_Data::getInstance().get_mission_info_by_level(level).get("mission_id").to_string();
        if (!id.empty()) Player::getInstance().add_player_mission_fail_times(id);
    };
    b.handled_in_game = [] { return Player::getInstance().get_is_player_handle_in_game(); };
    b.set_handled_in_game = [](bool flag) { Player::getInstance().set_is_player_handle_in_game(flag); };
    install(std::move(b));
}
