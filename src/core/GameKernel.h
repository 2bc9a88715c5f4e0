#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Value.h"

class Player;

// Keeps the profile on disk and in time. Twelve save groups, each a table file named by the
// player id and the group ("<id>player_base_data"), written whole and atomically on every change
// (the previous generation kept); at sign-in the files are merged field by field onto the
// new-player defaults, each field type-checked; what a file holds that the game does not read (a
// newer game's) goes back with every write of its group. Also the one-second energy and expiry
// tick, the server time and the server's gift switch.
//
//   AppGlobals::instance().set_player_id("12345");
//   GameKernel::getInstance().readPlayerData();   // the profile of that account is in memory
//   GameKernel::getInstance().run_time();         // energy regenerates from now on
class GameKernel {
public:
    static GameKernel& getInstance();
    // The largest count or amount a save file may hold and be read back.
    static constexpr double kMaxSavedCount = 1e9;

    Player& getPlayer();
    // The new-player defaults record (the data module "config.init_player_data").
    const engine::Value& get_init_player_data() const { return init_player_data_; }

    // Restores the profile of PLAYER_ID: the saved groups merged onto the defaults; a fresh
    // profile (all twelve files written) only when this account has no readable save file.
    void readPlayerData();
    // Merges every readable group onto the current profile; writes nothing.
    void load_player_data();
    void writePlayerAllData();
    // The signed-in account starts again from the defaults, its files overwritten.
    void clear_player_data();

    // Each writes its group and sets its key-value flag; false (logged) when the write failed.
    bool write_player_base_data();
    bool write_player_bag_data();
    bool write_player_role_data();
    bool write_player_skin_data();
    bool write_player_book_data();
    bool write_player_mission_data();
    bool write_player_section_data();
    bool write_player_star_reward_data();
    bool write_player_weekly_challenge_data();
    bool write_player_daily_task_data();
    bool write_player_achv_data();
    bool write_player_invite_reward_data();
    // By group file name ("player_bag_data"); false for an unknown group.
    bool write_group(const std::string& group);
    // The twelve group file names, in writing order.
    static const std::vector<std::string>& group_names();
    // Whether a load takes value back as the base record's field: a field it restores, of its kind.
    static bool base_field_holds(const std::string& field, const engine::Value& value);
    // The data module of the new-player defaults, and the package file a hot update puts it in.
    static constexpr const char* kDefaultsModule = "config.init_player_data";
    static constexpr const char* kDefaultsPackageFile = "src/config/init_player_data.json";
    // Why a defaults record cannot make a profile that keeps what the player has (no energy cap
    // of 1 or more: every spend would empty the energy; no bag list: granted items would go
    // nowhere); empty when it can.
    static std::string defaults_fault(const engine::Value& defaults);
    // The same for the module as it loads now, a missing or unreadable file included.
    static std::string loaded_defaults_fault();
    // Whether the loaded save holds records of ids the tables do not know (a damaged or shorter
    // table, or a newer game's save): they are kept in the files, but the lists in play lack them.
    bool keeps_unknown_records() const;

    // Starts the one-second tick; an entry that already runs is kept. It is not tied to a scene.
    void run_time();
    // One tick: expires one-day batches and regenerates energy from the time since the last tick.
    // It runs every second during play, so the worker writes the energy (engine::SaveQueue).
    void update_power_time();

    // The server's time in seconds; offline (no server set), the device's. Without an answer the
    // callback never runs.
    void getNetworkTime(std::function<void(int64_t)> callback);
    // The hub's connectivity check: reports that it waits while the server is asked its time;
    // then the cloud-copy check and the callback, or the failure "请检查你的网络连接！" and
    // nothing else. Offline it always fails.
    void get_is_link_net(std::function<void(int64_t)> callback);
    // Who hears how the check goes; the kernel shows nothing itself (LinkCheckView shows the UI
    // kit's mask and toast). Empty entries are not told; the cloud archive supplies its check.
    struct LinkCheckReport {
        std::function<void()> waiting;  // the server is asked
        std::function<void()> done;     // its answer, or its failure, has come
        std::function<void(const std::string& text)> failed;
        std::function<void()> check_remote_archive;
    };
    void set_link_check_report(LinkCheckReport report) { link_check_report_ = std::move(report); }
    bool get_gift_visible() const { return is_gift_visible_; }
    const engine::Value& get_map_effect_config();

private:
    GameKernel();
    // A saved group as read (current generation, else the previous one); nil when unreadable.
    engine::Value read_group(const std::string& group) const;
    // Every group in the order of group_names(), nil where unreadable.
    std::vector<engine::Value> read_groups() const;
    void merge_groups(const std::vector<engine::Value>& groups);
    void write_fresh_profile();
    void merge_base(const engine::Value& saved, const std::string& file);
    void merge_list(const std::string& group, const engine::Value& saved, const std::string& file);
    void merge_weekly(const engine::Value& saved, const std::string& file);
    void mend_batches(const std::string& file);
    // later: written by the worker, returning at once.
    bool write_group(const std::string& group, bool later);
    // The group as written: the model's content and what the file held that this game has no
    // place for.
    engine::Value with_carried(const std::string& group, const engine::Value& content) const;
    void carry_fields(const std::string& group, const engine::Value& extra);
    engine::Value& carried_lists(const std::string& group);

    // What the saved groups held that this game does not read, a newer game's fields and
    // records, so that every write keeps them for that game: by group, the record's unknown
    // fields ("fields"), the records of unknown ids ("records") and, by id, the unknown fields
    // of known records ("by_id").
    std::map<std::string, engine::Value> carried_;

    engine::Value init_player_data_;
    engine::Value map_effect_config_;
    bool is_gift_visible_ = false;
    bool in_tick_ = false;  // the tick's energy saves go to the worker
    LinkCheckReport link_check_report_;
};
