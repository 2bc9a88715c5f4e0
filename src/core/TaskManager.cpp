/*
 * Listens for task and achievement reports and adds them to the counts saved in the player's
 * profile. Game code posts through NotificationUtil, the dispatcher calls on_daily_task or
 * on_achv, and both then ask for the mission badge to be refreshed. Separately, update_date
 * fetches the server time and check_day rolls a fresh task list when the day has changed. The
 * listeners are registered when the single instance is first created, so reports posted before
 * that are not counted here.
 */
#include "core/TaskManager.h"

#include <algorithm>
#include <functional>

#include "core/Daily_Task_Data.h"
#include "core/DayChange.h"
#include "core/GameKernel.h"
#include "core/Mission_Data.h"
#include "core/NotificationUtil.h"
#include "core/Player.h"
#include "core/ProcessRandom.h"
#include "core/TableOdds.h"
#include "engine/base/Log.h"
#include "engine/events/EventRouter.h"
#include "engine/scene/Director.h"

using engine::Value;
using E = NotificationUtil::EventType;

TaskManager& TaskManager::getInstance() {
    static TaskManager manager;
    return manager;
}

TaskManager::TaskManager() {
    start();
    engine::log_detail("TaskManager:create");
}

void TaskManager::start() {
    add_daily_task_event();
    add_achv_event();
}

namespace {
// One process-wide listener for the event, replacing the one registered before (if any).
void listen(const char* event, unsigned long& id, std::function<void(const Value&)> handler) {
    auto& events = engine::Director::instance().event_dispatcher();
    // The old listener goes first, so calling start() again cannot count a report twice. The id is
    // a reference to the member, which lets the next call find this listener.
    events.remove_listener(id);
    id = events.add_custom_listener(
        event, [handler](engine::EventCustom& e) { handler(e.data); }, engine::Director::instance().notification_node());
}
}  // namespace

void TaskManager::add_daily_task_event() {
    listen(E::daily_task_event, daily_listener_, [this](const Value& report) { on_daily_task(report); });
}

void TaskManager::add_achv_event() {
    listen(E::achv_event, achv_listener_, [this](const Value& report) { on_achv(report); });
}

void TaskManager::on_daily_task(const Value& report) {
    Player& p = Player::getInstance();
    std::string id = report.get("task_id").to_string();
    // No count means the player holds no record of this task, and the report changes nothing.
    if (auto count = p.get_player_daily_task_finish_count_by_id(id)) {
        // These two tasks count only reports about their own target; the others add up whatever is
        // reported.
        bool targeted = id == "task_03" || id == "task_04";
        Value record = p.get_player_daily_task_info_by_id(id);
        if (!targeted || record.get("target_type") == report.get("target_type"))
            p.set_player_daily_task_finish_count_by_id(id, *count + report.get("finish_count").to_number());
    }
    NotificationUtil::post(E::mission_image_mark_event);
}

void TaskManager::on_achv(const Value& report) {
    Player& p = Player::getInstance();
    std::string id = report.get("achv_id").to_string();
    if (auto count = p.get_player_achv_finish_count_by_id(id)) {
        double n = report.get("finish_count").to_number();
        // "achv_01" reports a total, which replaces the saved count; the others report a step.
        // With 5 saved, a report of 7 gives 7 for "achv_01" and 12 for the rest.
        p.set_player_achv_finish_count_by_id(id, id == "achv_01" ? n : *count + n);
    }
    NotificationUtil::post(E::mission_image_mark_event);
}

void TaskManager::update_date() {
    // The check runs in the callback, so callers must not rely on the new day's tasks being in
    // place when this returns.
    GameKernel::getInstance().getNetworkTime([this](int64_t t) { check_day(t); });
}

void TaskManager::check_day(int64_t server_time) {
    Player& p = Player::getInstance();
    engine::CalendarDate today = engine::Clock::instance().local_date(server_time);
    // On the same day nothing is rolled and no event is posted, so progress and claims stay.
    if (!DayChange::new_day_of_year(today, p.get_last_daily_task_day(), p.get_reset_date("last_daily_task_day"))) return;
    roll(today);
    // The day's fresh tasks discard yesterday's claims; the hub's task badge recounts.
    NotificationUtil::post(E::mission_image_mark_event);
}

void TaskManager::report_level_end(bool won) {
    Player& p = Player::getInstance();
    if (won) {
        const Value level = Mission_Data::getInstance().get_mission_info_by_id(p.get_player_newest_mission_id());
        const double reached = p.get_player_achv_finish_count_by_id("achv_01").value_or(0);
        // The total is posted only while the newest level's number is above the saved count: with
        // 7 saved, level 8 reports and level 7 does not.
        if (level.is_table() && level.get("mission_level").to_number() > reached)
            NotificationUtil::post_achv("achv_01", p.get_player_pass_mission_count());
        NotificationUtil::post_daily_task("task_02", 1);
    }
    // The role is compared here because on_daily_task does not check the target of "task_12".
    if (p.get_player_daily_task_info_by_id("task_12").get("target_type") == Value(p.get_player_cur_role_id()))
        NotificationUtil::post_daily_task("task_12", 1);
}

int TaskManager::get_random_num(const Value& list) { return TableOdds::draw(list); }

std::vector<int> TaskManager::selectNumber(int count, std::vector<int> list) {
    // Returning early also keeps the loop below from drawing out of an empty list.
    if (static_cast<int>(list.size()) <= count) return list;
    std::vector<int> chosen;
    auto& random = ProcessRandom::generator();
    while (static_cast<int>(chosen.size()) < count) {
        auto at = random.range(0, static_cast<int64_t>(list.size()) - 1);
        chosen.push_back(list[at]);
        // Removing the drawn element from this local copy keeps it from being drawn twice.
        list.erase(list.begin() + at);
    }
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

// The fresh list is saved before the day, so a stop in between rolls again at the next start.
void TaskManager::roll(const engine::CalendarDate& today) {
    Player& p = Player::getInstance();
    const Value& table = Daily_Task_Data::getInstance().get_daily_task_info_vector();
    Value fresh = Value::table();
    for (int64_t i = 1, n = table.len(); i <= n; ++i) {
        Value row = table.get(i);
        Value record = Value::record(
            {{"task_id", row.get("task_id")}, {"finish_count", 0}, {"is_get", false}, {"is_choose", false}});
        Value targets = row.get("target_type_info");
        if (targets.is_table()) {
            Value type = targets.get(get_random_num(targets)).get("target_type");
            // The drawn role may still be locked for this player; "role_101" then takes its place.
            if (row.get("task_id") == Value("task_12") &&
                !p.get_player_role_info_by_id(type).get("is_unlock").truthy())
                type = "role_101";
            record.set("target_type", type);
        }
        // For the first task target_type holds the position of the drawn row in reward_info, not a
        // target.
        if (i == 1) record.set("target_type", get_random_num(row.get("reward_info")));
        fresh.push(record);
    }
    // The list must be stored before the loop below, which marks the offered tasks through the
    // player by task_id.
    p.set_player_daily_task_info_vector(fresh);
    std::vector<int> offered = {1, 2, 3, 4};
    // Positions 1 to 4 are offered daily and two more are drawn from these seven; drawing 11 and 5
    // offers 1, 2, 3, 4, 5 and 11. Position 8 is in neither list.
    for (int k : selectNumber(2, {5, 6, 7, 11, 12, 9, 10})) offered.push_back(k);
    for (int k : offered) {
        Value record = fresh.get(k);
        if (record.is_table()) p.set_player_daily_task_reward_info_is_choose_by_id(record.get("task_id").to_string(), true);
    }
    // A day of the year comes round again each year, so the date's ordinal is kept beside it.
    p.get_player_base_data().set("last_daily_task_day_date", today.ordinal());
    p.set_last_daily_task_day(today.day_of_year);
}
