#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/base/Value.h"

// The profile of the signed-in player, one for the process: currencies and energy, the bag with
// its one-day batches, roles, skins, album cards, levels, sections, star rewards, the weekly
// challenge, daily tasks, achievements, invitation rewards and the day and offer counters.
// Records are tables, handed out by the getters themselves (never copies); every operation that
// changes saved data writes its group at once through GameKernel, and announces the change by
// the events of NotificationUtil. `init_` operations and the list replacers store without saving.
//
//   Player& p = Player::getInstance();
//   p.add_player_gold(-200);                    // spending is adding a negative amount
//   p.add_player_bag_info_by_id("item_301", 1); // a grant by item id
//   engine::Value level = p.get_player_mission_info_by_id("mission_001");
class Player {
public:
    static Player& getInstance();

    // What a player hears and sees of a change; an empty entry plays through the UI kit
    // (UiEffects, the "SPINE_COLLECT" animation on the running scene).
    struct Presentation {
        std::function<void(const std::string& audio_key)> play_sound;
        // The collect animation ("shop_gold", "main_jewel", ...) at the screen centre.
        std::function<void(const std::string& animation)> show_collect;
    };
    void set_presentation(Presentation p) { presentation_ = std::move(p); }
    // Seconds between a collect animation's start and the top bars' redraw.
    static constexpr double kCollectDelay = 17 * 0.016 * 3;

    // Fills the whole profile from the new-player defaults; saves and announces nothing.
    void init_player_data();

    // ---- base record ----
    engine::Value& get_player_base_data() { return base_; }
    void set_player_base_data(engine::Value base) { base_ = std::move(base); }
    std::string get_player_head_id() const;
    std::string get_player_nick_name() const;
    void set_player_head_id(const std::string& head_id);
    void set_player_nick_name(const std::string& nick_name);
    void init_player_head_id(const std::string& head_id);
    void init_player_nick_name(const std::string& nick_name);
    // Stores one saved base field as loaded (the loader's generic form of the `init_` family).
    void init_base_field(const std::string& field, const engine::Value& value) { base_.set(field, value); }

    // ---- gold and jewels ----
    double get_player_gold() const;
    double get_player_jewel() const;
    void add_player_gold(double add_count);
    // Gold spent coming back (an item put back before a level): no gain, so it does not count
    // toward the gold achievement, else buying and putting back would earn it without end.
    void refund_player_gold(double amount);
    void set_player_gold(double player_gold);
    void add_player_gold_without_change_top_bar(double add_count);
    void add_player_jewel(double add_jewel);
    void add_player_jewel_without_change_top_bar(double add_jewel);
    // "item_02" gold, "item_03" jewels, with the shop's collect animation; other ids: nothing.
    void add_player_currency_by_id(const std::string& item_id, double item_num);
    // The offer cascade for a jewel shortage: opens an offer through the shop's opener, else calls callback.
    void check_is_buy_gift(const std::function<void()>& callback);
    // The shop's offer dialogs ("SpringsaleLayer", "LimitGiftLayer") and the toast text key.
    void set_offer_opener(std::function<void(const std::string& layer, const std::string& toast_key)> f) {
        offer_opener_ = std::move(f);
    }
    void init_player_gold(double v) { base_.set("player_gold", v); }
    void init_player_jewel(double v) { base_.set("player_jewel", v); }

    // ---- energy ----
    int get_player_power() const;
    void set_player_power(int player_power);
    void add_player_power(int add_power);
    bool is_full_power() const;
    int get_player_max_power() const;
    void set_player_max_power(int max_power);
    int get_player_addition_max_power() const;
    void set_player_addition_max_power(int player_addition_max_power);
    int get_player_toplimit_power() const { return 30; }
    int get_player_once_up_max_power() const { return 3; }
    int get_play_once_need_power() const { return 3; }
    int get_player_recover_time() const { return recover_time_; }
    void set_player_recover_time(int recover_time) { recover_time_ = recover_time; }
    int get_player_left_recover_time() const;
    void set_player_left_cover_time(int left_time);
    void add_player_left_cover_time(int add_time);
    void init_player_left_recover_time(int left_time) { base_.set("player_left_recover_time", left_time); }
    int64_t get_player_last_time() const { return last_time_; }
    // Also stores the key-value integer "player_last_time".
    void set_player_last_time(int64_t last_time);
    void init_player_last_time(int64_t last_time) { last_time_ = last_time; }
    bool get_is_player_handle_in_game() const { return handle_in_game_; }
    void set_is_player_handle_in_game(bool flag) { handle_in_game_ = flag; }
    void init_player_power(int v) { base_.set("player_power", v); }
    void init_player_addition_max_power(int v) { base_.set("player_addition_max_power", v); }
    // The device's unlimited-energy mode (key-value flag "is_Unlimit_Power").
    static bool is_unlimited_power();

    // ---- bag ----
    // New lists of the stored records listed in the bag / of one-day items, holding units.
    engine::Value get_player_bag_info_show_vector() const;
    engine::Value get_player_bag_info_limited_time_vector() const;
    void add_player_bag_info_by_id(const std::string& item_id, int item_num);
    void use_player_bag_info_by_id(const std::string& item_id, int item_num);
    // Sum of a one-day record's batches.
    static int batch_total(const engine::Value& record);

    // ---- roles, skins, album ----
    std::string get_player_cur_role_id() const;
    std::string get_player_cur_skin_id() const;
    void set_player_cur_role_id(const std::string& role_id);
    void set_player_cur_skin_id(const std::string& skin_id);
    void init_player_cur_role_id(const std::string& v) { base_.set("player_cur_role_id", v); }
    void init_player_cur_skin_id(const std::string& v) { base_.set("player_cur_skin_id", v); }
    double get_player_total_atk() const;
    double get_player_score_add() const;
    double get_player_gold_add() const;
    // A bonus field of a role at a level, worn in a skin: the skin's field plus the level's.
    static double role_bonus(const std::string& role_id, int role_level, const std::string& skin_id,
                             const char* skin_field, const char* level_field);
    void upgrade_player_role(const std::string& role_id, int add_level);
    void set_player_role_skin_map(const std::string& role_id, const std::string& skin_id);
    void set_player_role_unlock(const std::string& role_id);
    void unlock_all_player_role();
    int get_player_skill_level(const std::string& role_id) const;
    bool is_player_up_skill_level(const std::string& role_id) const;
    void set_player_skin_info_unlock(const std::string& skin_id);
    // A skin earned in play: unlocked, and when it is its role's first skin the role with it.
    // Answers the role it unlocked, empty otherwise.
    std::string unlock_skin_with_role(const std::string& skin_id);
    void unlock_all_player_skin();
    void set_player_book_is_get(const std::string& book_id);
    int get_player_card_unsee() const;
    void set_player_card_unsee(int card_unsee);
    void add_player_card_unsee(int count);
    void init_player_card_unsee(int v) { base_.set("player_card_unsee", v); }

    // ---- levels and sections ----
    int get_player_current_level() const { return current_level_; }
    void set_player_current_level(int level) { current_level_ = level; }
    int get_player_current_section() const { return current_section_; }
    void set_player_current_section(int section) { current_section_ = section; }
    int get_player_next_level() const;
    std::optional<int> get_player_mission_star_by_id(const std::string& mission_id) const;
    void set_player_mission_star_by_id(const std::string& mission_id, int star_count);
    void set_player_mission_score_by_id(const std::string& mission_id, double score);
    void set_player_mission_is_pass(const std::string& mission_id);
    void set_player_mission_is_max_star(const std::string& mission_id, bool flag);
    void set_player_mission_move_action(const std::string& mission_id, bool flag);
    int get_player_mission_pass_count(const std::string& mission_id) const;
    void add_player_mission_pass_count(const std::string& mission_id);
    std::optional<int> get_player_mission_fail_times(const std::string& mission_id) const;
    void set_player_mission_fail_times(const std::string& mission_id, int fail_times);
    void add_player_mission_fail_times(const std::string& mission_id);
    void set_player_mission_is_last_level_get(const std::string& mission_id, bool flag);
    void unlock_all_player_mission();
    std::string get_player_newest_mission_id() const;
    int get_player_pass_mission_count() const;
    int get_player_star_count() const;
    int get_player_section_star_count_by_section(int section_id) const;
    void set_player_section_is_enable(int section_id);
    void set_player_section_is_animation(int section_id, bool flag);
    int get_player_newest_section() const;

    // ---- star rewards, weekly challenge, daily tasks, achievements, invitations ----
    void set_player_star_reward_info_is_get(const std::string& reward_id);
    engine::Value get_unget_player_star_reward_info() const;
    int get_count_star_reward_can_get() const;

    int get_player_weekly_challenge_today_challenge_num() const;
    void set_player_weekly_challenge_today_challenge_num(int n);
    int get_player_weekly_challenge_go_to_play_times() const;
    void set_player_weekly_challenge_go_to_play_times(int n);
    int get_player_weekly_challenge_add_friend_times() const;
    void set_player_weekly_challenge_add_friend_times(int n);
    int get_player_weekly_challenge_share_pic_times() const;
    void set_player_weekly_challenge_share_pic_times(int n);
    int get_player_weekly_challenge_conch_count() const;
    void set_player_weekly_challenge_conch_count(int n);
    void add_player_weekly_challenge_conch_count(int count);
    int get_player_weekly_challenge_conch_once_num() const;
    void set_player_weekly_challenge_conch_once_num(int n);
    void add_player_weekly_challenge_conch_once_num(int n);
    int get_player_weekly_challenge_lase_challenge_day() const;
    void set_player_weekly_challenge_lase_challenge_day(int day);
    int get_player_weekly_challenge_lase_challenge_week() const;
    void set_player_weekly_challenge_lase_challenge_week(int week);
    engine::Value get_player_weekly_challenge_today_reward_info() const;
    void set_player_weekly_challenge_today_reward_info(engine::Value list);
    std::optional<bool> get_player_weekly_challenge_today_reward_info_is_get_by_id(const std::string& id) const;
    void set_player_weekly_challenge_today_reward_info_is_get_by_id(const std::string& id, bool flag);
    engine::Value get_player_weekly_challenge_week_reward_info() const;
    void set_player_weekly_challenge_week_reward_info(engine::Value list);
    std::optional<bool> get_player_weekly_challenge_week_reward_info_is_get_by_id(const std::string& id) const;
    void set_player_weekly_challenge_week_reward_info_is_get_by_id(const std::string& id, bool flag);

    std::optional<double> get_player_daily_task_finish_count_by_id(const std::string& task_id) const;
    void set_player_daily_task_finish_count_by_id(const std::string& task_id, double finish_count);
    std::optional<bool> get_player_daily_task_reward_info_is_get_by_id(const std::string& task_id) const;
    void set_player_daily_task_reward_info_is_get_by_id(const std::string& task_id, bool flag);
    std::optional<bool> get_player_daily_task_reward_info_is_choose_by_id(const std::string& task_id) const;
    void set_player_daily_task_reward_info_is_choose_by_id(const std::string& task_id, bool flag);

    std::optional<double> get_player_achv_finish_count_by_id(const std::string& achv_id) const;
    void set_player_achv_finish_count_by_id(const std::string& achv_id, double finish_count);
    std::optional<bool> get_player_achv_info_reward_info_is_get_by_id_and_stage(const std::string& achv_id,
                                                                                int stage) const;
    void set_player_achv_info_is_get_by_id_and_stage(const std::string& achv_id, int stage, bool flag);

    void set_player_invite_reward_info_is_get(const std::string& invite_id);
    bool get_is_all_get_player_invite_reward_info() const;

    // ---- day and offer counters of the base record ----
    // get_X, set_X (stores and saves the base group) and init_X (stores only) for each field.
#define PLAYER_COUNTER(type, field)  \
    type get_##field() const;        \
    void set_##field(type value);    \
    void init_##field(type value);
    PLAYER_COUNTER(bool, today_is_sign)
    PLAYER_COUNTER(int, num_sign)
    PLAYER_COUNTER(int, last_sign_day)
    PLAYER_COUNTER(bool, today_is_wheel)
    PLAYER_COUNTER(int, num_wheel)
    PLAYER_COUNTER(int, last_wheel_day)
    PLAYER_COUNTER(int, num_view)
    PLAYER_COUNTER(double, last_view_time)
    PLAYER_COUNTER(bool, is_buy_fish_gift)
    PLAYER_COUNTER(bool, is_buy_springsale)
    PLAYER_COUNTER(bool, is_buy_limit_gift)
    PLAYER_COUNTER(int, last_daily_task_day)
    PLAYER_COUNTER(bool, is_create_lucky_gift)
    PLAYER_COUNTER(int, continue_pass_stage)
    PLAYER_COUNTER(int, last_luckygift_day)
    PLAYER_COUNTER(int, num_luckygift_buy)
    PLAYER_COUNTER(int, num_luckygift_again)
    PLAYER_COUNTER(int, num_share)
    PLAYER_COUNTER(int, last_share_day)
#undef PLAYER_COUNTER
    double get_springsale_start_time() const;
    // Stores without saving: the value goes out with the next save of the base group.
    void set_springsale_start_time(double t);
    void init_springsale_start_time(double t) { set_springsale_start_time(t); }
    int get_open_luckygift_level() const { return 8; }

    // The full date (yyyymmdd, or yyyyww for "lase_challenge_week") of the last reset of a stored
    // day or week counter ("last_daily_task_day", "last_sign_day", "lase_challenge_week", ...),
    // kept beside it as field + "_date"; nothing when not recorded.
    std::optional<int64_t> get_reset_date(const std::string& counter) const;
    // Stores it and saves the counter's group.
    void set_reset_date(const std::string& counter, int64_t date);

    // ---- the collections: the stored lists and records themselves ----
#define PLAYER_LIST(name)                                                                     \
    engine::Value& get_player_##name##_info_vector() { return name##_; }                      \
    const engine::Value& get_player_##name##_info_vector() const { return name##_; }          \
    void set_player_##name##_info_vector(engine::Value list) { name##_ = std::move(list); }   \
    engine::Value get_player_##name##_info_by_id(const engine::Value& id) const;              \
    void set_player_##name##_info_by_id(const engine::Value& id, const engine::Value& record);
    PLAYER_LIST(bag)
    PLAYER_LIST(role)
    PLAYER_LIST(skin)
    PLAYER_LIST(book)
    PLAYER_LIST(mission)
    PLAYER_LIST(section)
    PLAYER_LIST(star_reward)
    PLAYER_LIST(daily_task)
    PLAYER_LIST(achv)
    PLAYER_LIST(invite_reward)
#undef PLAYER_LIST
    engine::Value& get_player_weekly_challenge_info() { return weekly_challenge_; }
    void set_player_weekly_challenge_info(engine::Value record) { weekly_challenge_ = std::move(record); }

    // The id field of each list's records ("item_id", "role_id", ...).
    static const char* id_field_of(const std::string& group);

private:
    Player();
    void play(const std::string& audio_key) const;
    void show_collect(const std::string& animation) const;
    void credit_gold(double add_count, bool announce, bool earned = true);
    void credit_jewel(double add_jewel, bool announce);
    // Credits at once and saves; the collect animation plays and the top bars redraw (with the
    // change event) kCollectDelay later, whatever scene is running then.
    void collect(const std::string& animation, bool gold, double amount);
    void restart_countdown_when_full();
    int base_int(const char* field) const;
    bool base_bool(const char* field) const;
    void set_base(const char* field, engine::Value v);
    static engine::Value find(const engine::Value& list, const char* id_field, const engine::Value& id);
    static void replace(engine::Value& list, const char* id_field, const engine::Value& id, const engine::Value& record);
    engine::Value mission_record(const std::string& mission_id) const { return find(mission_, "mission_id", mission_id); }
    // The role's record and the bonus field of its level row plus its worn skin's row.
    double bonus(const char* skin_field, const char* level_field) const;

    engine::Value base_;
    engine::Value bag_, role_, skin_, book_, mission_, section_, star_reward_, daily_task_, achv_, invite_reward_;
    engine::Value weekly_challenge_;
    int max_power_ = 1;
    int recover_time_ = 1;
    int current_level_ = 1;
    int current_section_ = 1;
    int64_t last_time_ = 1;
    bool handle_in_game_ = false;
    unsigned long collect_count_ = 0;
    Presentation presentation_;
    std::function<void(const std::string&, const std::string&)> offer_opener_;
};
