#pragma once
#include <cstdint>
#include <vector>

#include "engine/base/Value.h"
#include "engine/platform/Clock.h"

// Turns the progress reports of the game (the custom events daily_task_event and achv_event)
// into saved daily-task and achievement counts, and re-rolls the daily tasks once per day of
// the server's clock: six of the twelve tasks, the targets of the three targeted ones and the
// reward of the first.
class TaskManager {
public:
    static TaskManager& getInstance();

    // Registers the two report listeners (again after the frame loop was reset).
    void start();
    void add_daily_task_event();
    void add_achv_event();

    // Asks the server time and rolls when a new day has begun.
    void update_date();
    // The day check on a server time already known (seconds since the epoch).
    void check_day(int64_t server_time);

    // Position (from 1) drawn from rows with running-sum odds; 0 when no row qualifies.
    static int get_random_num(const engine::Value& list);
    // count distinct elements of list, ascending; all of them when the list is no longer.
    static std::vector<int> selectNumber(int count, std::vector<int> list);

    // What a campaign level's end counts: a win "task_02" and the levels passed so far toward
    // "achv_01" (called before the win is recorded); a win or a loss with the role that the
    // day's "task_12" names, that task.
    static void report_level_end(bool won);

    void on_daily_task(const engine::Value& report);
    void on_achv(const engine::Value& report);

private:
    TaskManager();
    void roll(const engine::CalendarDate& today);

    unsigned long daily_listener_ = 0;
    unsigned long achv_listener_ = 0;
};
