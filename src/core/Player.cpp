/*
 * Holds the player's profile in memory and keeps it in step with its save files and the screens.
 * init_player_data() builds a base record and one list per kind of record from the defaults and
 * the config tables; getters read these, and a typical setter changes a field, posts an event and
 * asks GameKernel to write that group. Listeners run inside the post, so a value is stored before
 * its change is announced. The init_ setters and those that replace a whole record change memory
 * only. Lists count from 1, and a failed search gives nil.
 */
#include "core/Player.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/AppGlobals.h"
#include "core/Bag_Data.h"
#include "core/Book_Data.h"
#include "core/ConfigTable.h"
#include "core/Daily_Task_Data.h"
#include "core/GameKernel.h"
#include "core/Invite_Reward_Data.h"
#include "core/Achv_Data.h"
#include "core/Mission_Data.h"
#include "core/NotificationUtil.h"
#include "core/ResourceManager.h"
#include "core/Role_Data.h"
#include "core/Section_Data.h"
#include "core/Skill_Data.h"
#include "core/Skin_Data.h"
#include "core/Star_Reward_Data.h"
#include "core/UiEffects.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Director.h"

using engine::Value;
using E = NotificationUtil::EventType;

namespace {
GameKernel& kernel() { return GameKernel::getInstance(); }

constexpr int64_t kMaxClock = 253402300799;  // the last second of the year 9999

// A wallet stops at what its save file can hold, so a full one is not read back as empty.
double held_amount(double amount) { return std::clamp(amount, 0.0, GameKernel::kMaxSavedCount); }
// A count likewise, and whole: a fraction is no count to its save file either.
double held_count(double count) { return std::floor(held_amount(count)); }

// Rows 1..n of a table, in order; none when a damaged table or defaults file left no list there.
template <class F>
void each_row(const Value& list, F&& f) {
    if (!list.is_table()) return;
    // The length is read once before the loop, so rows that f appends to the same list are not
    // visited. Removing rows inside f would shift the later ones and skip some.
    for (int64_t i = 1, n = list.len(); i <= n; ++i) f(list.get(i));
}

// Sets the named flags to false and hands the record back, so that a record written in place can
// be extended inside a push() call.
Value unset_flags(std::initializer_list<const char*> flags, Value record) {
    for (const char* f : flags) record.set(f, false);
    return record;
}
}  // namespace

Player& Player::getInstance() {
    // Constructed at the first call. The object then holds only placeholders; init_player_data()
    // has to run before the values mean anything.
    static Player player;
    return player;
}

// Placeholders until the first fill: nothing is signed in yet.
Player::Player() {
    base_ = Value::record({{"player_gold", 0},
                           {"player_jewel", 0},
                           {"player_power", 0},
                           {"player_left_recover_time", 1},
                           {"player_cur_role_id", ""},
                           {"player_cur_skin_id", ""},
                           {"player_head_id", ""},
                           {"player_nick_name", ""},
                           {"player_card_unsee", 0},
                           {"player_addition_max_power", 0}});
    // An empty table instead of nil lets the searches and counts below run before the first fill
    // and find nothing.
    for (Value* list : {&bag_, &role_, &skin_, &book_, &mission_, &section_, &star_reward_, &daily_task_, &achv_,
                        &invite_reward_})
        *list = Value::table();
    weekly_challenge_ = Value::table();
}

// Gives the field by which a group's records are told apart, for example "item_id" for "bag". An
// unknown group gives a null pointer, which the caller must test before using it as a field name.
const char* Player::id_field_of(const std::string& group) {
    static const std::pair<const char*, const char*> ids[] = {
        {"bag", "item_id"},          {"role", "role_id"},     {"skin", "skin_id"},
        {"book", "book_id"},         {"mission", "mission_id"}, {"section", "section_id"},
        {"star_reward", "reward_id"}, {"daily_task", "task_id"}, {"achv", "achv_id"},
        {"invite_reward", "invite_id"}};
    for (auto& [g, id] : ids)
        if (group == g) return id;
    return nullptr;
}

// ---- filling from the defaults ----

void Player::init_player_data() {
    // Rebuilds the profile from scratch: existing lists are replaced, not merged, so saved data
    // has to be laid over the result afterwards. Nothing is written to the save files here.
    const Value& d = kernel().get_init_player_data();
    // These three readers check the type as well as the presence of a default, so a string where a
    // number belongs becomes 0 instead of travelling into the profile.
    auto num = [&](const char* f) { return d.get(f).is_number() ? d.get(f) : Value(0); };
    auto flag = [&](const char* f) { return Value(d.get(f).is_bool() && d.get(f).as_bool()); };
    auto text = [&](const char* f) { return d.get(f).is_string() ? d.get(f) : Value(""); };

    // Both values must be read before base_ is replaced, since the new table starts without them.
    Value old_springsale = base_.get("springsale_start_time");
    Value old_again = base_.get("num_luckygift_again");
    base_ = Value::table();
    base_.set("player_gold", num("player_gold"));
    base_.set("player_jewel", num("player_jewel"));
    base_.set("player_power", num("player_power"));
    // The countdown starts at a full recovery period, the same value that recover_time_ receives
    // below.
    base_.set("player_left_recover_time", num("player_recover_time"));
    // The clock value comes from the key-value store, not from the defaults file, because
    // set_player_last_time() keeps it there.
    last_time_ = engine::KeyValueStore::instance().get_int("player_last_time", 1);
    // A stored value outside 0 to kMaxClock is logged and replaced by 1, so time arithmetic does
    // not start from a negative or absurdly late moment.
    if (last_time_ < 0 || last_time_ > kMaxClock) {
        engine::log("key-value store: player_last_time " + std::to_string(last_time_) +
                    " is no time from 0 to the year 9999; the default stays");
        last_time_ = 1;
    }
    for (const char* f : {"player_cur_role_id", "player_cur_skin_id", "player_head_id", "player_nick_name"})
        base_.set(f, text(f));
    for (const char* f : {"player_card_unsee", "player_addition_max_power", "num_sign", "last_sign_day", "num_wheel",
                          "last_wheel_day", "num_view", "last_view_time", "last_daily_task_day",
                          "last_luckygift_day", "num_luckygift_buy", "continue_pass_stage"})
        base_.set(f, num(f));
    for (const char* f : {"today_is_sign", "today_is_wheel", "is_buy_fish_gift", "is_buy_springsale",
                          "is_buy_limit_gift", "is_create_lucky_gift"})
        base_.set(f, flag(f));
    // Both carry over from a profile filled earlier in the same process.
    base_.set("springsale_start_time", old_springsale.is_nil() ? num("springsale_start_time") : old_springsale);
    // This one has no fallback to the defaults: on the first fill the old value is nil.
    base_.set("num_luckygift_again", old_again);
    base_.set("num_share", 1);
    base_.set("last_share_day", 0);

    // The base maximum and the recovery period live in members outside base_. The maximum that the
    // screens see is this base plus player_addition_max_power.
    max_power_ = num("player_max_power").to_int();
    recover_time_ = num("player_recover_time").to_int();
    current_level_ = 1;
    current_section_ = 1;

    bag_ = Value::table();
    // The bag gets one record for each row of the defaults, with a count of 0. Whether a record
    // has a limited_time_item_vector is decided here, and adding and using items later branch on
    // that table's presence, so it must exist even while it is empty.
    each_row(d.get("init_bag_info_vector"), [&](const Value& row) {
        Value r = Value::record({{"item_id", row.get("item_id")}, {"item_num", 0}});
        if (Bag_Data::getInstance().get_bag_info_by_id(row.get("item_id").to_string()).get("is_limited_time").truthy())
            r.set("limited_time_item_vector", Value::table());
        bag_.push(r);
    });

    role_ = Value::table();
    // The role table decides which roles exist and in which order; the defaults only supply the
    // starting values by role id. A role without defaults starts locked at level 1.
    each_row(Role_Data::getInstance().get_role_info_vector(), [&](const Value& row) {
        Value init = d.path({"init_role_info_vector", row.get("role_id")});
        role_.push(Value::record({{"role_id", row.get("role_id")},
                                  {"skin_id", init.get("skin_id")},
                                  {"role_level", init.get("role_level").is_number() ? init.get("role_level") : Value(1)},
                                  {"is_unlock", init.get("is_unlock").truthy()}}));
    });
    skin_ = Value::table();
    // A skin is unlocked at the start only if the defaults hold a true value under its id.
    each_row(Skin_Data::getInstance().get_skin_info_vector(), [&](const Value& row) {
        skin_.push(Value::record({{"skin_id", row.get("skin_id")},
                                  {"is_unlock", d.path({"init_skin_info_vector", row.get("skin_id")}).truthy()}}));
    });
    book_ = Value::table();
    each_row(Book_Data::getInstance().get_book_info_vector(), [&](const Value& row) {
        book_.push(unset_flags({"is_get", "is_see"}, Value::record({{"book_id", row.get("book_id")}})));
    });
    section_ = Value::table();
    // A switch value of 1 opens every section; otherwise only the section with id 1 starts
    // enabled.
    bool all_sections = AppGlobals::instance().unlock_all_section() == 1;
    each_row(Section_Data::getInstance().get_section_info_vector(), [&](const Value& row) {
        section_.push(Value::record({{"section_id", row.get("section_id")},
                                     {"is_enable", all_sections || row.get("section_id").to_int() == 1},
                                     {"is_animation", false}}));
    });
    mission_ = Value::table();
    bool all_missions = AppGlobals::instance().unlock_all_mission() == 1;
    // The record is built before it is pushed, so mission_.len() is 0 just for the first row: the
    // first level starts enabled and the second, seeing a length of 1, does not. The order of the
    // rows matters later too, since passing a level enables the next one in this list.
    each_row(Mission_Data::getInstance().get_mission_info_vector(), [&](const Value& row) {
        mission_.push(Value::record({{"mission_id", row.get("mission_id")},
                                     {"is_enable", all_missions || mission_.len() == 0},
                                     {"is_pass", all_missions},
                                     {"is_max_star", false},
                                     {"star_count", 0},
                                     {"pass_count", 0},
                                     {"is_move_action", true},
                                     {"max_score", 0},
                                     {"fail_times", 0},
                                     {"is_last_level_get", false}}));
    });
    star_reward_ = Value::table();
    each_row(Star_Reward_Data::getInstance().get_star_reward_info_vector(), [&](const Value& row) {
        star_reward_.push(Value::record({{"reward_id", row.get("reward_id")}, {"is_get", false}}));
    });
    // The claim flags of the daily and weekly rewards are built first, one record per config row,
    // because both lists are stored inside the weekly challenge record.
    Value today = Value::table(), week = Value::table();
    each_row(ConfigTable::load("script/today_reward_info"), [&](const Value& row) {
        today.push(Value::record({{"today_reward_id", row.get("today_reward_id")}, {"is_get", false}}));
    });
    each_row(ConfigTable::load("script/week_reward_info"), [&](const Value& row) {
        week.push(Value::record({{"week_reward_id", row.get("week_reward_id")}, {"is_get", false}}));
    });
    // Apart from the two reward lists these starting values are fixed here and do not come from
    // the defaults file.
    weekly_challenge_ = Value::record({{"today_challenge_num", 2},
                                       {"go_to_play_times", 0},
                                       {"add_friend_times", 0},
                                       {"conch_count", 0},
                                       {"conch_once_num", 0},
                                       {"share_pic_times", 0},
                                       {"lase_challenge_day", 0},
                                       {"lase_challenge_week", 0},
                                       {"today_reward_info", today},
                                       {"week_reward_info", week}});
    daily_task_ = Value::table();
    each_row(Daily_Task_Data::getInstance().get_daily_task_info_vector(), [&](const Value& row) {
        daily_task_.push(Value::record(
            {{"task_id", row.get("task_id")}, {"finish_count", 0}, {"is_get", false}, {"is_choose", false}}));
    });
    achv_ = Value::table();
    // Each achievement gets five stages, numbered 1 to 5, each with its own claim flag but all
    // sharing one finish_count.
    each_row(Achv_Data::getInstance().get_achv_info_vector(), [&](const Value& row) {
        Value stages = Value::table();
        for (int s = 1; s <= 5; ++s) stages.push(Value::record({{"stage_id", s}, {"is_get", false}}));
        achv_.push(Value::record({{"achv_id", row.get("achv_id")}, {"finish_count", 0}, {"stage_info_vector", stages}}));
    });
    invite_reward_ = Value::table();
    each_row(Invite_Reward_Data::getInstance().get_invite_reward_vector(), [&](const Value& row) {
        invite_reward_.push(Value::record({{"invite_id", row.get("invite_id")}, {"is_get", false}}));
    });
}

// ---- helpers ----

void Player::play(const std::string& audio_key) const {
    // A hook in presentation_ replaces the real sound entirely, so the profile can run without the
    // audio side.
    if (presentation_.play_sound) presentation_.play_sound(audio_key);
    else UiEffects::play(audio_key);
}

// The collect animation at the centre of the running scene, gone when the top bars redraw.
void Player::show_collect(const std::string& animation) const {
    // As with play(), a hook replaces the whole animation, including the checks for a scene and a
    // skeleton.
    if (presentation_.show_collect) return presentation_.show_collect(animation);
    engine::Scene* scene = engine::Director::instance().running_scene();
    engine::Ptr<engine::SkeletonNode> spine = ResourceManager::getInstance().getSpineByKey("SPINE_COLLECT", 1.0);
    // Without a running scene or the skeleton the animation is skipped; collect() still credits
    // the amount and still announces it after the delay.
    if (!scene || !spine) return;
    engine::Size size = engine::Director::instance().visible_size();
    spine->set_position(size.width / 2, size.height / 2);
    spine->set_animation(0, animation, false);
    spine->set_time_scale(0.6);
    scene->add_child(spine.get(), 999);
    // The node lives for kCollectDelay seconds, the same delay after which collect() announces the
    // new amount, so changing one without the other would pull the two apart.
    spine->run_action(engine::Sequence::create(engine::DelayTime::create(kCollectDelay), engine::RemoveSelf::create()).get());
}

int Player::base_int(const char* field) const { return base_.get(field).to_int(); }
bool Player::base_bool(const char* field) const { return base_.get(field).truthy(); }

// Stores a base field and writes the base data at once, without an event. Setters that have to
// announce a change post it themselves.
void Player::set_base(const char* field, Value v) {
    base_.set(field, std::move(v));
    kernel().write_player_base_data();
}

// Returns the first record whose id equals the given one, or nil. Callers check is_table() before
// they write, and they rely on the result being the stored table itself: a set() on it is the
// actual change to the profile. The comparison is between Values, so the id must have the same
// kind as in the list, a number for sections and a string for roles.
Value Player::find(const Value& list, const char* id_field, const Value& id) {
    for (int64_t i = 1, n = list.len(); i <= n; ++i)
        if (list.get(i).get(id_field) == id) return list.get(i);
    return Value();
}

// Puts the record in place of each match. An unknown id changes nothing; no record is appended.
void Player::replace(Value& list, const char* id_field, const Value& id, const Value& record) {
    for (int64_t i = 1, n = list.len(); i <= n; ++i)
        if (list.get(i).get(id_field) == id) list.set(i, record);
}

// Generates the lookup and the replacement for one list. The name is pasted into both the method
// name and the member, so bag gives get_player_bag_info_by_id() working on bag_. The setter does
// not write the save file.
#define PLAYER_LIST_IMPL(name, id_field)                                                   \
    Value Player::get_player_##name##_info_by_id(const Value& id) const {                  \
        return find(name##_, id_field, id);                                                \
    }                                                                                      \
    void Player::set_player_##name##_info_by_id(const Value& id, const Value& record) {    \
        replace(name##_, id_field, id, record);                                            \
    }
// The id fields here must agree with id_field_of(), which names the same fields by group.
PLAYER_LIST_IMPL(bag, "item_id")
PLAYER_LIST_IMPL(role, "role_id")
PLAYER_LIST_IMPL(skin, "skin_id")
PLAYER_LIST_IMPL(book, "book_id")
PLAYER_LIST_IMPL(mission, "mission_id")
PLAYER_LIST_IMPL(section, "section_id")
PLAYER_LIST_IMPL(star_reward, "reward_id")
PLAYER_LIST_IMPL(daily_task, "task_id")
PLAYER_LIST_IMPL(achv, "achv_id")
PLAYER_LIST_IMPL(invite_reward, "invite_id")
#undef PLAYER_LIST_IMPL

// ---- identity ----

std::string Player::get_player_head_id() const { return base_.get("player_head_id").to_string(); }
std::string Player::get_player_nick_name() const { return base_.get("player_nick_name").to_string(); }
void Player::set_player_head_id(const std::string& head_id) { set_base("player_head_id", head_id); }
void Player::set_player_nick_name(const std::string& nick_name) { set_base("player_nick_name", nick_name); }
// Changes memory only, unlike set_player_head_id(), which also writes the base data.
void Player::init_player_head_id(const std::string& head_id) { base_.set("player_head_id", head_id); }
void Player::init_player_nick_name(const std::string& nick_name) { base_.set("player_nick_name", nick_name); }

// ---- gold and jewels ----

double Player::get_player_gold() const { return base_.get("player_gold").to_number(); }
double Player::get_player_jewel() const { return base_.get("player_jewel").to_number(); }

// The one path by which relative gold changes reach the wallet. The result is clamped, so a wallet
// of 50 with a change of -80 ends at 0 and the caller gets no sign of the shortfall; whoever
// spends has to check the balance first.
void Player::credit_gold(double add_count, bool announce, bool earned) {
    // Only earned, positive amounts advance achv_06. The report carries the requested amount, not
    // what fitted into the wallet after clamping.
    if (earned && add_count > 0) NotificationUtil::post_achv("achv_06", add_count);
    base_.set("player_gold", held_amount(get_player_gold() + add_count));
    // Without the announcement the displays keep the old amount until something else posts the
    // event, as collect() does after its delay.
    if (announce) NotificationUtil::post(E::player_gold_change);
    kernel().write_player_base_data();
}

// Works like credit_gold(), with the same limits, but reports no achievement progress.
void Player::credit_jewel(double add_jewel, bool announce) {
    base_.set("player_jewel", held_amount(get_player_jewel() + add_jewel));
    if (announce) NotificationUtil::post(E::player_jewel_change);
    kernel().write_player_base_data();
}

void Player::add_player_gold(double add_count) {
    play(add_count > 0 ? "Addcoin_Audio" : "Coin_Audio");
    credit_gold(add_count, true);
}

void Player::refund_player_gold(double amount) {
    play("Addcoin_Audio");
    // The last argument marks the amount as not earned, so that gold handed back does not count a
    // second time towards achv_06.
    credit_gold(amount, true, false);
}

void Player::add_player_gold_without_change_top_bar(double add_count) {
    play(add_count > 0 ? "Addcoin_Audio" : "Coin_Audio");
    // The wallet changes and is saved now, but no event goes out; the caller decides when the top
    // bar catches up.
    credit_gold(add_count, false);
}

void Player::set_player_gold(double player_gold) {
    base_.set("player_gold", player_gold);
    // The event carries the text "change" as its data, whereas credit_gold() posts the same event
    // without data. A listener can tell an absolute set from a relative change by it.
    NotificationUtil::post(E::player_gold_change, Value("change"));
    kernel().write_player_base_data();
}

void Player::add_player_jewel(double add_jewel) {
    // Spending jewels is silent, while spending gold plays a sound of its own.
    if (add_jewel > 0) play("Diamonds_Audio");
    credit_jewel(add_jewel, true);
}

void Player::add_player_jewel_without_change_top_bar(double add_jewel) {
    if (add_jewel > 0) play("Diamonds_Audio");
    credit_jewel(add_jewel, false);
}

// Credits at once and shows it later. The amount is in the wallet and handed to the save before
// the animation has finished, so leaving the game during the delay does not lose it; only the
// sound and the event wait for the timer.
void Player::collect(const std::string& animation, bool gold, double amount) {
    show_collect(animation);
    if (gold) credit_gold(amount, false);
    else credit_jewel(amount, false);
    // Each call gets a key of its own, collect_1, then collect_2 and so on, so two rewards inside
    // one delay keep separate timers and both are announced.
    std::string key = "collect_" + std::to_string(++collect_count_);
    engine::Director::instance().scheduler().schedule(
        this, key,
        [this, gold, amount](double) {
            // Nothing is credited here: the listener of this event reads the amount stored when
            // the call was made.
            if (gold) {
                play(amount > 0 ? "Addcoin_Audio" : "Coin_Audio");
                NotificationUtil::post(E::player_gold_change);
            } else {
                if (amount > 0) play("Diamonds_Audio");
                NotificationUtil::post(E::player_jewel_change);
            }
        },
        kCollectDelay, 0);
}

void Player::add_player_currency_by_id(const std::string& item_id, double item_num) {
    // Only gold and jewels are handled; other ids are ignored without a message. The same two ids
    // added through add_player_bag_info_by_id() use the "main_" animations instead.
    if (item_id == "item_02") collect("shop_gold", true, item_num);
    else if (item_id == "item_03") collect("shop_jewel", false, item_num);
}

void Player::check_is_buy_gift(const std::function<void()>& callback) {
    // The order is a priority: the spring sale comes first, the limit gift only once the sale is
    // bought, and the callback runs only when both are bought. With an offer still open but no
    // opener installed, nothing happens and the callback is not called.
    if (!get_is_buy_springsale()) {
        if (offer_opener_) offer_opener_("SpringsaleLayer", "needJewel");
    } else if (!get_is_buy_limit_gift()) {
        if (offer_opener_) offer_opener_("LimitGiftLayer", "needJewel");
    } else if (callback) {
        callback();
    }
}

// ---- energy ----

bool Player::is_unlimited_power() { return engine::KeyValueStore::instance().get_bool("is_Unlimit_Power", false); }

int Player::get_player_power() const { return base_int("player_power"); }
// The sum of the fixed base and the addition in the profile; 30 and 5 give a maximum of 35.
int Player::get_player_max_power() const { return max_power_ + get_player_addition_max_power(); }
int Player::get_player_addition_max_power() const { return base_int("player_addition_max_power"); }
bool Player::is_full_power() const { return get_player_power() >= get_player_max_power(); }
int Player::get_player_left_recover_time() const { return base_int("player_left_recover_time"); }

// With full energy there is nothing to recover, so the countdown is put back to a whole period;
// the next unit spent then takes the full time to return. In unlimited mode the countdown is left
// alone.
void Player::restart_countdown_when_full() {
    if (is_full_power() && !is_unlimited_power()) set_player_left_cover_time(recover_time_);
}

void Player::set_player_power(int player_power) {
    base_.set("player_power", player_power);
    // Has to follow the store, because it compares the new energy with the maximum. When energy is
    // full it posts the time event and writes the base data before the power event below goes out.
    restart_countdown_when_full();
    NotificationUtil::post(E::player_power_change);
    kernel().write_player_base_data();
}

void Player::add_player_power(int add_power) {
    // Summed in 64 bits, since two ints could overflow before the clamp sees them.
    const int64_t sum = int64_t{get_player_power()} + add_power;
    // With a maximum of 30, energy 28 plus 5 gives 30, and 3 minus 5 gives 0. The inner max()
    // keeps the upper bound from falling below the lower one, which std::clamp() does not allow.
    const int power = static_cast<int>(std::clamp<int64_t>(sum, 0, std::max(0, get_player_max_power())));
    base_.set("player_power", power);
    restart_countdown_when_full();
    NotificationUtil::post(E::player_power_change);
    kernel().write_player_base_data();
}

void Player::set_player_max_power(int max_power) {
    // Only the addition can change, so the wanted total is turned into one. With a base of 30 and
    // an addition of 5, asking for 40 gives 5 + 40 - 35 = 10, and 30 + 10 is the 40 wanted.
    set_player_addition_max_power(get_player_addition_max_power() + max_power - get_player_max_power());
}

void Player::set_player_addition_max_power(int value) {
    base_.set("player_addition_max_power", value);
    kernel().write_player_base_data();
    NotificationUtil::post(E::player_power_change);
}

void Player::set_player_left_cover_time(int left_time) {
    base_.set("player_left_recover_time", left_time);
    NotificationUtil::post(E::player_time_change);
    kernel().write_player_base_data();
}

// Moves the countdown by a signed number of seconds and does not touch the energy: a caller that
// wants to credit recovered units has to work them out itself.
void Player::add_player_left_cover_time(int add_time) {
    int64_t left = int64_t{get_player_left_recover_time()} + add_time;
    // A countdown at or below zero wraps into (0, R] in one step, however far below it lies.
    if (left <= 0 && recover_time_ > 0) left += (-left / recover_time_ + 1) * int64_t{recover_time_};
    base_.set("player_left_recover_time", static_cast<double>(left));
    NotificationUtil::post(E::player_time_change);
    kernel().write_player_base_data();
}

void Player::set_player_last_time(int64_t last_time) {
    // Kept outside base_, so this does not trigger a write of the base data.
    last_time_ = last_time;
    // Set every second: written by the worker, so its syncs freeze no frame.
    engine::KeyValueStore::instance().set_int_later("player_last_time", last_time);
}

// ---- bag ----

int Player::batch_total(const Value& record) {
    // Added up in 64 bits and capped at the largest int, so that many large batches do not wrap to
    // a negative count. A record without batches gives 0.
    int64_t total = 0;
    each_row(record.get("limited_time_item_vector"), [&](const Value& b) { total += b.get("num").to_int(); });
    return static_cast<int>(std::min<int64_t>(total, std::numeric_limits<int>::max()));
}

// Lists what the bag screen may show: items whose config row has is_show and of which at least one
// is held. The flag comes from the config table, the count from the profile, and the bag's order
// is kept.
Value Player::get_player_bag_info_show_vector() const {
    Value out = Value::table();
    each_row(bag_, [&](const Value& r) {
        Value row = Bag_Data::getInstance().get_bag_info_by_id(r.get("item_id").to_string());
        if (row.get("is_show").truthy() && r.get("item_num").to_number() > 0) out.push(r);
    });
    return out;
}

Value Player::get_player_bag_info_limited_time_vector() const {
    Value out = Value::table();
    each_row(bag_, [&](const Value& r) {
        Value row = Bag_Data::getInstance().get_bag_info_by_id(r.get("item_id").to_string());
        // The config flag decides here, not the presence of a batch table in the record. Items
        // with a count of 0 are left out.
        if (row.get("is_limited_time").truthy() && r.get("item_num").to_number() > 0) out.push(r);
    });
    return out;
}

namespace {
// Takes units from the oldest batches first.
void take_from_batches(const Value& record, int units) {
    // The first batch is the oldest because new ones are pushed at the end. Taking 3 from batches
    // of 2 and 5 removes the first, lowers the second to 4 and leaves a total of 4.
    Value batches = record.get("limited_time_item_vector");
    // Asking for more than is held ends when the batches run out, with a total of 0. With zero or
    // negative units the loop is skipped and only the total is recomputed.
    while (units > 0 && batches.len() > 0) {
        Value oldest = batches.get(1);
        int num = oldest.get("num").to_int();
        int taken = std::min(num, units);
        units -= taken;
        if (num - taken <= 0) batches.as_table().remove(1);
        else oldest.set("num", num - taken);
    }
    // For these items item_num is always derived from the batches, so each change to a batch must
    // end with this recount.
    record.set("item_num", Player::batch_total(record));
}
}  // namespace

// Adds a signed number of an item. Energy, gold and jewels have item ids but live in the base
// data, so they leave early through their own methods, which post their own events and write the
// base data instead of the bag.
void Player::add_player_bag_info_by_id(const std::string& item_id, int item_num) {
    if (item_id == "item_01") return add_player_power(item_num);
    if (item_id == "item_02") return collect("main_gold", true, item_num);
    if (item_id == "item_03") return collect("main_jewel", false, item_num);
    each_row(bag_, [&](const Value& r) {
        if (r.get("item_id") != Value(item_id)) return;
        Value batches = r.get("limited_time_item_vector");
        if (!batches.is_table()) {
            // Negative numbers remove plain items, stopping at 0: 3 held and -5 added leaves 0.
            r.set("item_num", held_count(r.get("item_num").to_number() + item_num));
        } else if (item_num >= 0) {
            // Each gain becomes a batch with its own time of receipt, since units received at
            // different times must stay distinguishable. The push at the end keeps the batches
            // oldest first, which take_from_batches() depends on.
            batches.push(Value::record(
                {{"num", held_count(item_num)}, {"get_time", engine::Clock::instance().now_seconds()}}));
            r.set("item_num", batch_total(r));
        } else {
            // The sign is turned because take_from_batches() expects a positive number of units.
            take_from_batches(r, -item_num);
        }
    });
    // Posted and saved even when no record has the id.
    NotificationUtil::post(E::player_item_change);
    kernel().write_player_bag_data();
}

// Here item_num is the change to the count, so using one item means passing -1. Unlike adding,
// this posts no player_item_change.
void Player::use_player_bag_info_by_id(const std::string& item_id, int item_num) {
    each_row(bag_, [&](const Value& r) {
        if (r.get("item_id") != Value(item_id)) return;
        if (r.get("limited_time_item_vector").is_table()) {
            // Limited-time items only lose units here: the return comes before the add_item
            // effects, so those are not applied.
            take_from_batches(r, -item_num);
            return;
        }
        r.set("item_num", held_count(r.get("item_num").to_number() + item_num));
        // Each add_item entry is a pair of item id and amount, and only energy, item_01, is acted
        // on. With an amount of 5 and an item_num of -2, two items are used and 5 * 2 = 10 energy
        // is added.
        each_row(Bag_Data::getInstance().get_bag_info_by_id(item_id).get("add_item"), [&](const Value& pair) {
            if (pair.get(1) != Value("item_01")) return;
            // This one item fills the energy to the maximum, whatever amount its pair gives and
            // however many are used.
            if (item_id == "item_103") set_player_power(get_player_max_power());
            else add_player_power(pair.get(2).to_int() * -item_num);
        });
    });
    kernel().write_player_bag_data();
}

// ---- roles, skins, album ----

std::string Player::get_player_cur_role_id() const { return base_.get("player_cur_role_id").to_string(); }
std::string Player::get_player_cur_skin_id() const { return base_.get("player_cur_skin_id").to_string(); }

void Player::set_player_cur_role_id(const std::string& role_id) {
    base_.set("player_cur_role_id", role_id);
    NotificationUtil::post(E::player_role_change);
    kernel().write_player_base_data();
}

void Player::set_player_cur_skin_id(const std::string& skin_id) {
    base_.set("player_cur_skin_id", skin_id);
    NotificationUtil::post(E::player_skin_change);
    kernel().write_player_base_data();
}

// Gathers the current role, its level and the current skin for role_bonus(). A role missing from
// the profile counts as level 1, so a bonus can still be computed.
double Player::bonus(const char* skin_field, const char* level_field) const {
    std::string role_id = get_player_cur_role_id();
    int level = find(role_, "role_id", role_id).get("role_level").to_int(1);
    return role_bonus(role_id, level, get_player_cur_skin_id(), skin_field, level_field);
}

// Needs no profile, so it also works for a role, level or skin that the player does not have. The
// skin gives the starting value and the role's level the addition: 10 from the skin and 4 from the
// level make 14.
double Player::role_bonus(const std::string& role_id, int role_level, const std::string& skin_id,
                          const char* skin_field, const char* level_field) {
    Value skin = Skin_Data::getInstance().get_skin_info_by_id(skin_id);
    Value row = Role_Data::getInstance().get_role_level_by_id_level(role_id, role_level);
    return skin.get(skin_field).to_number() + row.get(level_field).to_number();
}

double Player::get_player_total_atk() const { return bonus("init_atk", "atk_add"); }
double Player::get_player_score_add() const { return bonus("init_score_add", "score_add"); }
double Player::get_player_gold_add() const { return bonus("init_gold_add", "gold_add"); }

void Player::upgrade_player_role(const std::string& role_id, int add_level) {
    // The record found is changed in place; for an unknown role nothing changes, though the file
    // is still written. The other role setters below follow the same pattern.
    Value r = find(role_, "role_id", role_id);
    if (r.is_table()) r.set("role_level", r.get("role_level").to_int() + add_level);
    kernel().write_player_role_data();
}

void Player::set_player_role_skin_map(const std::string& role_id, const std::string& skin_id) {
    Value r = find(role_, "role_id", role_id);
    if (r.is_table()) r.set("skin_id", skin_id);
    kernel().write_player_role_data();
}

void Player::set_player_role_unlock(const std::string& role_id) {
    Value r = find(role_, "role_id", role_id);
    if (r.is_table()) r.set("is_unlock", true);
    kernel().write_player_role_data();
}

void Player::unlock_all_player_role() {
    each_row(role_, [&](const Value& r) {
        r.set("is_unlock", true);
        // A role comes with its first skin, if the role table names one. Each of these calls
        // writes the skin data itself, so only the role data is left to write after the loop.
        if (auto skin = Role_Data::getInstance().get_first_skin_id_by_role_id(r.get("role_id").to_string()))
            set_player_skin_info_unlock(*skin);
    });
    kernel().write_player_role_data();
}

// The skill has no level of its own in the profile: it is derived from the role's level through
// the skill table, so upgrading the role is enough to raise it.
int Player::get_player_skill_level(const std::string& role_id) const {
    Value row = Role_Data::getInstance().get_role_info_by_id(role_id);
    int level = find(role_, "role_id", role_id).get("role_level").to_int();
    return Skill_Data::getInstance().get_skill_level(row.get("skill_id").to_string(), level);
}

// Tells whether the role's present level is one at which its skill rises, so it is meant to be
// asked after the upgrade. With an up_level of 5 and 10, level 5 gives true and level 6 gives
// false.
bool Player::is_player_up_skill_level(const std::string& role_id) const {
    Value row = Role_Data::getInstance().get_role_info_by_id(role_id);
    Value skill = Skill_Data::getInstance().get_skill_info_by_id(row.get("skill_id").to_string());
    int level = find(role_, "role_id", role_id).get("role_level").to_int();
    bool hit = false;
    each_row(skill.get("up_level"), [&](const Value& v) { hit = hit || v.to_int() == level; });
    return hit;
}

void Player::set_player_skin_info_unlock(const std::string& skin_id) {
    Value r = find(skin_, "skin_id", skin_id);
    if (r.is_table()) r.set("is_unlock", true);
    kernel().write_player_skin_data();
}

// Unlocks the skin in any case. If it is the first skin in its role's list, the role is unlocked
// too and its id returned; an empty result means that no role came with it. This is the
// counterpart of unlock_all_player_role(), which goes from the role to its first skin.
std::string Player::unlock_skin_with_role(const std::string& skin_id) {
    set_player_skin_info_unlock(skin_id);
    const Value role = Skin_Data::getInstance().get_role_by_skin_id(skin_id);
    if (!role.is_table() || role.get("skin_id_list").get(1) != Value(skin_id)) return "";
    const std::string role_id = role.get("role_id").as_string();
    set_player_role_unlock(role_id);
    return role_id;
}

void Player::unlock_all_player_skin() {
    each_row(skin_, [](const Value& r) { r.set("is_unlock", true); });
    kernel().write_player_skin_data();
}

void Player::set_player_book_is_get(const std::string& book_id) {
    Value r = find(book_, "book_id", book_id);
    if (r.is_table()) {
        r.set("is_get", true);
        // Inside the check, so an unknown card does not raise the unseen count. The card is marked
        // first, because this call posts player_card_get and a listener may read the album at
        // once.
        add_player_card_unsee(1);
    }
    kernel().write_player_book_data();
}

int Player::get_player_card_unsee() const { return base_int("player_card_unsee"); }

void Player::set_player_card_unsee(int card_unsee) {
    set_base("player_card_unsee", card_unsee);
    NotificationUtil::post(E::player_card_get);
}

void Player::add_player_card_unsee(int count) { set_player_card_unsee(get_player_card_unsee() + count); }

// ---- levels and sections ----

int Player::get_player_next_level() const {
    Value next = Mission_Data::getInstance().get_next_mission_info_by_level(current_level_);
    // At the last level, where the table has no next row, the current level is returned, so a
    // caller sees no change rather than 0.
    return next.is_table() ? next.get("mission_level").to_int(current_level_) : current_level_;
}

std::optional<int> Player::get_player_mission_star_by_id(const std::string& mission_id) const {
    Value r = mission_record(mission_id);
    // An empty result means an unknown level, which differs from a known level with 0 stars.
    if (!r.is_table()) return std::nullopt;
    return r.get("star_count").to_int();
}

void Player::set_player_mission_star_by_id(const std::string& mission_id, int star_count) {
    Value r = mission_record(mission_id);
    if (r.is_table()) {
        int old = r.get("star_count").to_int();
        // Stars never drop here: a stored 2 stays 2 after a result of 1 and becomes 3 after a
        // result of 3.
        r.set("star_count", std::max(old, star_count));
        // Announced once stored, so a listener reads the new total.
        if (star_count > old) {
            // Here is_max_star records that a result beat the earlier one, whatever the number of
            // stars; going from 0 to 1 sets it as well.
            set_player_mission_is_max_star(mission_id, true);
            NotificationUtil::post(E::player_star_get);
        }
    }
    kernel().write_player_mission_data();
}

void Player::set_player_mission_score_by_id(const std::string& mission_id, double score) {
    Value r = mission_record(mission_id);
    // A score that only equals the record leaves early, so neither the profile nor the file is
    // touched.
    if (!r.is_table() || score <= r.get("max_score").to_number()) return;
    r.set("max_score", score);
    kernel().write_player_mission_data();
}

// Marks a level passed and opens the one after it, by position in the list and not by level
// number. When that next level belongs to a section still closed, the section is opened too, so
// passing the last level of section 1 opens section 2.
void Player::set_player_mission_is_pass(const std::string& mission_id) {
    for (int64_t i = 1, n = mission_.len(); i <= n; ++i) {
        Value r = mission_.get(i);
        if (r.get("mission_id") != Value(mission_id)) continue;
        r.set("is_pass", true);
        // After the last level this index lies one past the end; the result is then no table and
        // nothing is opened.
        Value next = mission_.get(i + 1);
        if (next.is_table()) {
            next.set("is_enable", true);
            int section = Mission_Data::getInstance()
                              .get_mission_info_by_id(next.get("mission_id").to_string())
                              .get("mission_section")
                              .to_int();
            Value s = find(section_, "section_id", section);
            // Goes through the setter rather than setting the flag here, because it also requests
            // the opening animation and writes the section data.
            if (s.is_table() && !s.get("is_enable").truthy()) set_player_section_is_enable(section);
        }
        break;
    }
    kernel().write_player_mission_data();
}

// Generates a setter for one field of a level record. An unknown level changes nothing, but the
// mission data is written all the same.
#define MISSION_SETTER(name, field, type)                                      \
    void Player::name(const std::string& mission_id, type value) {            \
        Value r = mission_record(mission_id);                                  \
        if (r.is_table()) r.set(field, value);                                 \
        kernel().write_player_mission_data();                                  \
    }
MISSION_SETTER(set_player_mission_is_max_star, "is_max_star", bool)
MISSION_SETTER(set_player_mission_move_action, "is_move_action", bool)
MISSION_SETTER(set_player_mission_fail_times, "fail_times", int)
MISSION_SETTER(set_player_mission_is_last_level_get, "is_last_level_get", bool)
#undef MISSION_SETTER

int Player::get_player_mission_pass_count(const std::string& mission_id) const {
    return mission_record(mission_id).get("pass_count").to_int();
}

void Player::add_player_mission_pass_count(const std::string& mission_id) {
    Value r = mission_record(mission_id);
    if (r.is_table()) r.set("pass_count", r.get("pass_count").to_int() + 1);
    kernel().write_player_mission_data();
}

std::optional<int> Player::get_player_mission_fail_times(const std::string& mission_id) const {
    Value r = mission_record(mission_id);
    if (!r.is_table()) return std::nullopt;
    return r.get("fail_times").to_int();
}

void Player::add_player_mission_fail_times(const std::string& mission_id) {
    Value r = mission_record(mission_id);
    if (r.is_table()) r.set("fail_times", r.get("fail_times").to_int() + 1);
    kernel().write_player_mission_data();
}

void Player::unlock_all_player_mission() {
    each_row(mission_, [](const Value& r) {
        r.set("is_enable", true);
        r.set("is_pass", true);
        // Cleared along with the unlocking, whereas a freshly filled profile starts with it set.
        r.set("is_move_action", false);
    });
    kernel().write_player_mission_data();
    // The flags are set directly, bypassing set_player_section_is_enable(), so no section gets its
    // is_animation flag raised by this.
    each_row(section_, [](const Value& s) { s.set("is_enable", true); });
    kernel().write_player_section_data();
}

// Finds the level to play next: the first that is enabled but not passed. When none is left it
// returns the last level of the list, and an empty string when the list is empty.
std::string Player::get_player_newest_mission_id() const {
    std::string last;
    for (int64_t i = 1, n = mission_.len(); i <= n; ++i) {
        Value r = mission_.get(i);
        if (r.get("is_enable").truthy() && !r.get("is_pass").truthy()) return r.get("mission_id").to_string();
        last = r.get("mission_id").to_string();
    }
    return last;
}

int Player::get_player_pass_mission_count() const {
    int n = 0;
    each_row(mission_, [&](const Value& r) { n += r.get("is_pass").truthy() ? 1 : 0; });
    return n;
}

// The total is added up from the level records at each call, so there is no stored sum that could
// fall out of step with them.
int Player::get_player_star_count() const {
    int n = 0;
    each_row(mission_, [&](const Value& r) { n += r.get("star_count").to_int(); });
    return n;
}

int Player::get_player_section_star_count_by_section(int section_id) const {
    int n = 0;
    each_row(mission_, [&](const Value& r) {
        // The level's section is not kept in the profile and has to be looked up in the mission
        // table for each record.
        Value row = Mission_Data::getInstance().get_mission_info_by_id(r.get("mission_id").to_string());
        if (row.get("mission_section").to_int() == section_id) n += r.get("star_count").to_int();
    });
    return n;
}

void Player::set_player_section_is_enable(int section_id) {
    Value s = find(section_, "section_id", section_id);
    // An open section returns here, so is_animation is raised only at the moment of opening and a
    // later call cannot bring the animation back.
    if (!s.is_table() || s.get("is_enable").truthy()) return;
    s.set("is_enable", true);
    // This call also writes the section data, which saves the is_enable flag set just above.
    set_player_section_is_animation(section_id, true);
}

void Player::set_player_section_is_animation(int section_id, bool flag) {
    Value s = find(section_, "section_id", section_id);
    if (s.is_table()) s.set("is_animation", flag);
    kernel().write_player_section_data();
}

int Player::get_player_newest_section() const {
    // The first section is the starting point, so a result exists even when none is enabled. The
    // highest enabled id wins, not the last in the list.
    int newest = section_.get(1).get("section_id").to_int();
    each_row(section_, [&](const Value& s) {
        if (s.get("is_enable").truthy()) newest = std::max(newest, s.get("section_id").to_int());
    });
    return newest;
}

// ---- star rewards ----

void Player::set_player_star_reward_info_is_get(const std::string& reward_id) {
    Value r = find(star_reward_, "reward_id", reward_id);
    if (r.is_table()) r.set("is_get", true);
    // No stars change here. The event lets listeners ask again which rewards are open, and by now
    // the claimed one no longer counts.
    NotificationUtil::post(E::player_star_get);
    kernel().write_player_star_reward_data();
}

Value Player::get_unget_player_star_reward_info() const {
    // The first unclaimed reward in table order, or nil once all are claimed. Whether the player
    // has enough stars for it is not checked.
    for (int64_t i = 1, n = star_reward_.len(); i <= n; ++i)
        if (!star_reward_.get(i).get("is_get").truthy()) return star_reward_.get(i);
    return Value();
}

int Player::get_count_star_reward_can_get() const {
    int stars = get_player_star_count(), n = 0;
    each_row(star_reward_, [&](const Value& r) {
        if (r.get("is_get").truthy()) return;
        Value row = Star_Reward_Data::getInstance().get_star_reward_info_by_id(r.get("reward_id").to_string());
        // A reward counts once the star total reaches its threshold. With 20 stars and thresholds
        // of 10, 20 and 30, of which the first is claimed, the count is 1.
        if (row.is_table() && row.get("star_count").to_number() <= stars) ++n;
    });
    return n;
}

// ---- weekly challenge ----

#define WEEKLY_FIELD(name, field)                                                                        \
    int Player::get_player_weekly_challenge_##name() const { return weekly_challenge_.get(field).to_int(); } \
    void Player::set_player_weekly_challenge_##name(int n) {                                              \
        weekly_challenge_.set(field, n);                                                                  \
        kernel().write_player_weekly_challenge_data();                                                    \
    }
// Each line gives a getter and a setter that saves without an event. The field today_challenge_num
// is written out by hand below, because its setter also has to post one.
WEEKLY_FIELD(go_to_play_times, "go_to_play_times")
WEEKLY_FIELD(add_friend_times, "add_friend_times")
WEEKLY_FIELD(share_pic_times, "share_pic_times")
WEEKLY_FIELD(conch_count, "conch_count")
WEEKLY_FIELD(conch_once_num, "conch_once_num")
WEEKLY_FIELD(lase_challenge_day, "lase_challenge_day")
WEEKLY_FIELD(lase_challenge_week, "lase_challenge_week")
#undef WEEKLY_FIELD

int Player::get_player_weekly_challenge_today_challenge_num() const {
    return weekly_challenge_.get("today_challenge_num").to_int();
}

void Player::set_player_weekly_challenge_today_challenge_num(int n) {
    weekly_challenge_.set("today_challenge_num", n);
    // The mark on the weekly game's button depends on the remaining challenges, so this event
    // follows each change of the number.
    NotificationUtil::post(E::weekgame_image_mark_event);
    kernel().write_player_weekly_challenge_data();
}

// The week's counts stop at what the save file holds, so a full one is not read back as none.
void Player::add_player_weekly_challenge_conch_count(int count) {
    // The sum is formed as a double, so two large ints cannot overflow before held_count() limits
    // it. A negative count lowers the total, down to 0 at most.
    set_player_weekly_challenge_conch_count(
        static_cast<int>(held_count(static_cast<double>(get_player_weekly_challenge_conch_count()) + count)));
}

void Player::add_player_weekly_challenge_conch_once_num(int n) {
    set_player_weekly_challenge_conch_once_num(
        static_cast<int>(held_count(static_cast<double>(get_player_weekly_challenge_conch_once_num()) + n)));
}

Value Player::get_player_weekly_challenge_today_reward_info() const { return weekly_challenge_.get("today_reward_info"); }
Value Player::get_player_weekly_challenge_week_reward_info() const { return weekly_challenge_.get("week_reward_info"); }

void Player::set_player_weekly_challenge_today_reward_info(Value list) {
    // Replaces the whole list, claim flags included; to change a single reward, use the setter by
    // id further down.
    weekly_challenge_.set("today_reward_info", std::move(list));
    kernel().write_player_weekly_challenge_data();
}

void Player::set_player_weekly_challenge_week_reward_info(Value list) {
    weekly_challenge_.set("week_reward_info", std::move(list));
    kernel().write_player_weekly_challenge_data();
}

namespace {
// Shared by the daily and the weekly list, which differ only in the name of the id field. An id
// not in the list gives an empty result, not false, so a caller can tell unknown from unclaimed.
std::optional<bool> reward_is_get(const Value& list, const char* id_field, const std::string& id) {
    for (int64_t i = 1, n = list.len(); i <= n; ++i)
        if (list.get(i).get(id_field) == Value(id)) return list.get(i).get("is_get").truthy();
    return std::nullopt;
}

void set_reward_is_get(const Value& list, const char* id_field, const std::string& id, bool flag) {
    each_row(list, [&](const Value& r) {
        if (r.get(id_field) == Value(id)) r.set("is_get", flag);
    });
}
}  // namespace

std::optional<bool> Player::get_player_weekly_challenge_today_reward_info_is_get_by_id(const std::string& id) const {
    return reward_is_get(get_player_weekly_challenge_today_reward_info(), "today_reward_id", id);
}

void Player::set_player_weekly_challenge_today_reward_info_is_get_by_id(const std::string& id, bool flag) {
    // Changes the record inside the list that the getter returns, so it relies on that list being
    // the stored one; the save that follows then contains the flag.
    set_reward_is_get(get_player_weekly_challenge_today_reward_info(), "today_reward_id", id, flag);
    kernel().write_player_weekly_challenge_data();
}

std::optional<bool> Player::get_player_weekly_challenge_week_reward_info_is_get_by_id(const std::string& id) const {
    return reward_is_get(get_player_weekly_challenge_week_reward_info(), "week_reward_id", id);
}

void Player::set_player_weekly_challenge_week_reward_info_is_get_by_id(const std::string& id, bool flag) {
    set_reward_is_get(get_player_weekly_challenge_week_reward_info(), "week_reward_id", id, flag);
    kernel().write_player_weekly_challenge_data();
}

// ---- daily tasks ----

namespace {
// Declared without a body, so only the two types specialised below can be used; another type fails
// to link instead of converting in some unexpected way. Both give an empty result when the record
// was not found.
template <class T>
std::optional<T> field_of(const Value& record, const char* field);
template <>
std::optional<double> field_of(const Value& record, const char* field) {
    if (!record.is_table()) return std::nullopt;
    return record.get(field).to_number();
}
template <>
std::optional<bool> field_of(const Value& record, const char* field) {
    if (!record.is_table()) return std::nullopt;
    return record.get(field).truthy();
}
// A count is kept whole and within what the save file holds, as the achievements' counts are.
double held_field(double count) { return held_count(count); }
// The overload for flags lets one macro serve both kinds of field. Without it a flag would convert
// to double and be stored as the number 1 or 0.
bool held_field(bool flag) { return flag; }
}  // namespace

// Generates the getter and setter of one daily task field. The getter reads the first record with
// the id and is empty if there is none; the setter passes the value through held_field(), so a
// count of 2.7 is stored as 2 and one of -1 as 0.
#define TASK_FIELD(type, getter, setter, field)                                                  \
    std::optional<type> Player::getter(const std::string& task_id) const {                       \
        return field_of<type>(find(daily_task_, "task_id", task_id), field);                     \
    }                                                                                            \
    void Player::setter(const std::string& task_id, type value) {                                \
        each_row(daily_task_, [&](const Value& r) {                                              \
            if (r.get("task_id") == Value(task_id)) r.set(field, held_field(value));             \
        });                                                                                      \
        kernel().write_player_daily_task_data();                                                 \
    }
TASK_FIELD(double, get_player_daily_task_finish_count_by_id, set_player_daily_task_finish_count_by_id, "finish_count")
TASK_FIELD(bool, get_player_daily_task_reward_info_is_get_by_id, set_player_daily_task_reward_info_is_get_by_id,
           "is_get")
TASK_FIELD(bool, get_player_daily_task_reward_info_is_choose_by_id, set_player_daily_task_reward_info_is_choose_by_id,
           "is_choose")
#undef TASK_FIELD

// ---- achievements ----

std::optional<double> Player::get_player_achv_finish_count_by_id(const std::string& achv_id) const {
    return field_of<double>(find(achv_, "achv_id", achv_id), "finish_count");
}

void Player::set_player_achv_finish_count_by_id(const std::string& achv_id, double finish_count) {
    each_row(achv_, [&](const Value& r) {
        // Sets the count, it does not add to it: whoever reports progress has to read the old
        // count and pass the sum.
        if (r.get("achv_id") == Value(achv_id)) r.set("finish_count", held_count(finish_count));
    });
    kernel().write_player_achv_data();
}

std::optional<bool> Player::get_player_achv_info_reward_info_is_get_by_id_and_stage(const std::string& achv_id,
                                                                                    int stage) const {
    Value r = find(achv_, "achv_id", achv_id);
    if (!r.is_table()) return std::nullopt;
    // The stage is searched by its number inside the achievement's own list. A stage outside 1 to
    // 5 is not found there, and field_of() turns that into an empty result.
    return field_of<bool>(find(r.get("stage_info_vector"), "stage_id", stage), "is_get");
}

void Player::set_player_achv_info_is_get_by_id_and_stage(const std::string& achv_id, int stage, bool flag) {
    each_row(achv_, [&](const Value& r) {
        if (r.get("achv_id") != Value(achv_id)) return;
        // Two levels of search: the achievement by its id, then the stage in its list. If either
        // is missing no flag changes, but the data is still written.
        each_row(r.get("stage_info_vector"), [&](const Value& s) {
            if (s.get("stage_id") == Value(stage)) s.set("is_get", flag);
        });
    });
    kernel().write_player_achv_data();
}

// ---- invitations ----

void Player::set_player_invite_reward_info_is_get(const std::string& invite_id) {
    Value r = find(invite_reward_, "invite_id", invite_id);
    if (r.is_table()) r.set("is_get", true);
    kernel().write_player_invite_reward_data();
}

bool Player::get_is_all_get_player_invite_reward_info() const {
    // Starts as true, so an empty list also counts as all claimed.
    bool all = true;
    each_row(invite_reward_, [&](const Value& r) { all = all && r.get("is_get").truthy(); });
    return all;
}

// ---- counters ----

#define COUNTER_INT(field)                                                          \
    int Player::get_##field() const { return base_int(#field); }                    \
    void Player::set_##field(int v) { set_base(#field, v); }                        \
    void Player::init_##field(int v) { base_.set(#field, v); }
// The field's name serves as both the accessor's name and the key in base_, so renaming a counter
// here also changes the key its value is stored under. Each counter gets a getter, a set_ that
// writes the base data and an init_ that changes memory only.
#define COUNTER_BOOL(field)                                                         \
    bool Player::get_##field() const { return base_bool(#field); }                 \
    void Player::set_##field(bool v) { set_base(#field, v); }                       \
    void Player::init_##field(bool v) { base_.set(#field, v); }
// A new counter also needs its starting value in init_player_data(), since base_ is rebuilt there
// from nothing.
COUNTER_BOOL(today_is_sign)
COUNTER_INT(num_sign)
COUNTER_INT(last_sign_day)
COUNTER_BOOL(today_is_wheel)
COUNTER_INT(num_wheel)
COUNTER_INT(last_wheel_day)
COUNTER_INT(num_view)
COUNTER_BOOL(is_buy_fish_gift)
COUNTER_BOOL(is_buy_springsale)
COUNTER_BOOL(is_buy_limit_gift)
COUNTER_INT(last_daily_task_day)
COUNTER_BOOL(is_create_lucky_gift)
COUNTER_INT(continue_pass_stage)
COUNTER_INT(last_luckygift_day)
COUNTER_INT(num_luckygift_buy)
COUNTER_INT(num_luckygift_again)
COUNTER_INT(num_share)
COUNTER_INT(last_share_day)
#undef COUNTER_INT
#undef COUNTER_BOOL

double Player::get_last_view_time() const { return base_.get("last_view_time").to_number(); }
void Player::set_last_view_time(double v) { set_base("last_view_time", v); }
void Player::init_last_view_time(double v) { base_.set("last_view_time", v); }

double Player::get_springsale_start_time() const { return base_.get("springsale_start_time").to_number(); }
// Changes memory only and writes nothing. The value survives a second init_player_data() in the
// same process, which carries it over.
void Player::set_springsale_start_time(double t) { base_.set("springsale_start_time", t); }

namespace {
// Searching backwards from position 0 can match only at the very start, so this tests the prefix.
bool is_weekly_counter(const std::string& counter) { return counter.rfind("lase_challenge_", 0) == 0; }
}  // namespace

// The date of a counter's last reset lies beside the counter, under its name with "_date" added:
// "last_sign_day" leads to "last_sign_day_date" in base_, "lase_challenge_week" to
// "lase_challenge_week_date" in the weekly record. An empty result means that no whole number is
// stored there, as after a fresh fill.
std::optional<int64_t> Player::get_reset_date(const std::string& counter) const {
    Value v = (is_weekly_counter(counter) ? weekly_challenge_ : base_).get(counter + "_date");
    if (!v.is_integer()) return std::nullopt;
    return v.as_int64();
}

void Player::set_reset_date(const std::string& counter, int64_t date) {
    // Uses the same test as the getter, so both look in the same table, and writes only the group
    // that changed.
    if (is_weekly_counter(counter)) {
        weekly_challenge_.set(counter + "_date", date);
        kernel().write_player_weekly_challenge_data();
    } else {
        // The joined string is a temporary that lives until this statement ends, so the pointer is
        // valid for the whole call.
        set_base((counter + "_date").c_str(), date);
    }
}
