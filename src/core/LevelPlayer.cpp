#include "core/LevelPlayer.h"

#include <algorithm>

LevelPlayer& LevelPlayer::get() {
    static LevelPlayer instance;
    return instance;
}

LevelPlayer::LevelPlayer() { reset(); }

void LevelPlayer::reset() {
    handled_in_game_ = false;
    current_level_ = 1;
    newest_level_ = 30;
    power_ = kMaxPower - 3;
    bag_.clear();
    for (const char* id : {"item_301", "item_302", "item_303", "item_304", "item_305"}) bag_[id] = kStandInStock;
    fails_.clear();
    backend_ = memory_backend();
}

LevelPlayer::Backend LevelPlayer::memory_backend() {
    Backend b;
    b.bag_count = [this](const std::string& id) {
        auto it = bag_.find(id);
        return it == bag_.end() ? 0 : it->second;
    };
    b.use_bag_item = [this](const std::string& id, int delta) { bag_[id] = std::max(0, bag_[id] + delta); };
    b.newest_level = [this] { return newest_level_; };
    b.current_level = [this] { return current_level_; };
    b.add_power = [this](int n) { power_ = std::min(kMaxPower, power_ + n); };
    b.power = [this] { return power_; };
    b.add_mission_fail_times = [this](int level) { ++fails_[level]; };
    return b;
}

void LevelPlayer::install(Backend backend) {
    Backend memory = memory_backend();
    if (!backend.bag_count) backend.bag_count = memory.bag_count;
    if (!backend.use_bag_item) backend.use_bag_item = memory.use_bag_item;
    if (!backend.newest_level) backend.newest_level = memory.newest_level;
    if (!backend.current_level) backend.current_level = memory.current_level;
    if (!backend.add_power) backend.add_power = memory.add_power;
    if (!backend.power) backend.power = memory.power;
    if (!backend.add_mission_fail_times) backend.add_mission_fail_times = memory.add_mission_fail_times;
    backend_ = std::move(backend);
}

int LevelPlayer::fail_times(int level) const {
    auto it = fails_.find(level);
    return it == fails_.end() ? 0 : it->second;
}
