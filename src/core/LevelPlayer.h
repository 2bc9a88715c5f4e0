#pragma once
#include <functional>
#include <map>
#include <string>

// What a running level's HUD and its dialogs ask of the player: item stock, the newest level
// reached, the level being played, the current role, energy, failure counts and whether the
// board was touched in this run. `use_profile` routes every question to the signed-in player's profile; without it a
// small in-memory record answers (tests, and levels played without a profile).
//
//   LevelPlayer& p = LevelPlayer::get();
//   if (!p.handled_in_game()) p.add_power(p.play_once_need_power());
class LevelPlayer {
public:
    struct Backend {
        std::function<int(const std::string& item_id)> bag_count;
        std::function<void(const std::string& item_id, int delta)> use_bag_item;
        std::function<int()> newest_level;
        std::function<int()> current_level;
        std::function<std::string()> current_role;
        std::function<void(int)> add_power;
        std::function<int()> power;
        std::function<void(int level)> add_mission_fail_times;
        std::function<bool()> handled_in_game;
        std::function<void(bool)> set_handled_in_game;
    };

    static LevelPlayer& get();

    // Replaces the answers; a missing function keeps the in-memory one.
    void install(Backend backend);
    // The signed-in player's profile answers from here on.
    void use_profile();
    // Back to the in-memory record with its defaults (tests).
    void reset();

    int bag_count(const std::string& item_id) const { return backend_.bag_count(item_id); }
    void use_bag_item(const std::string& item_id, int delta) { backend_.use_bag_item(item_id, delta); }
    int newest_level() const { return backend_.newest_level(); }
    int current_level() const { return backend_.current_level(); }
    std::string current_role() const { return backend_.current_role(); }
    void add_power(int n) { backend_.add_power(n); }
    int power() const { return backend_.power(); }
    void add_mission_fail_times(int level) { backend_.add_mission_fail_times(level); }
    int play_once_need_power() const { return 3; }

    // Whether the run's start spent the play cost (a start from the level information screen):
    // only then does leaving an untouched board give it back.
    bool power_spent_at_start() const { return power_spent_at_start_; }
    void set_power_spent_at_start(bool spent) { power_spent_at_start_ = spent; }

    // The run flag: false when a run starts, true from its first link or item round.
    bool handled_in_game() const { return backend_.handled_in_game(); }
    void set_handled_in_game(bool flag) { backend_.set_handled_in_game(flag); }

    // The in-memory record.
    void set_current_level(int level) { current_level_ = level; }
    void set_newest_level(int level) { newest_level_ = level; }
    void set_current_role(const std::string& role_id) { current_role_ = role_id; }
    void set_bag_count(const std::string& item_id, int n) { bag_[item_id] = n; }
    int fail_times(int level) const;

    static constexpr int kMaxPower = 30;
    static constexpr int kStandInStock = 3;  // items 301 to 305 at the start of the record

private:
    LevelPlayer();
    Backend memory_backend();

    Backend backend_;
    bool handled_in_game_ = false;
    bool power_spent_at_start_ = false;
    int current_level_ = 1, newest_level_ = 30, power_ = kMaxPower - 3;
    std::string current_role_ = "role_101";
    std::map<std::string, int> bag_;
    std::map<int, int> fails_;
};
