/*
 * Shapes game events into named analytics calls and hands them to the native object through
 * report(). The level statistics take a longer path: bucket() turns the number into a label,
 * send_bucket() wraps it in a one-entry map under the level's key, and send() passes it on with
 * the event name. The manager holds no state of its own.
 */
#include "core/TalkingDataManager.h"

#include "core/ConfigTable.h"
#include "core/TalkingData.h"

using engine::Value;

TalkingDataManager& TalkingDataManager::getInstance() {
    static TalkingDataManager manager;
    return manager;
}

std::string TalkingDataManager::level_key(int level) { return "关卡" + std::to_string(level); }

// The first matching row wins, so the rows must stand in ascending order of bound. With bounds 10
// and 20, a value of 10 gets the first label, or the second when strict.
std::string TalkingDataManager::bucket(const std::string& table, const std::string& bound_field,
                                       const std::string& label_field, double value, bool strict,
                                       const std::string& fallback) {
    Value rows = ConfigTable::load("script/" + table);
    for (int64_t i = 1, n = rows.len(); i <= n; ++i) {
        Value row = rows.get(i);
        // A row whose bound is not a number is passed over, and the search goes on with the next
        // one.
        if (!row.get(bound_field).is_number()) continue;
        const double bound = row.get(bound_field).to_number();
        if (strict ? value < bound : value <= bound) return row.get(label_field).to_string(fallback);
    }
    return fallback;
}

void TalkingDataManager::report(const std::string& call, const Value& args) {
    // The object is asked for at each report rather than kept, since it can be null.
    if (TalkingData* native = TalkingData::bridge()) native->report(call, args);
}

void TalkingDataManager::send(const std::string& label, const Value& map) {
    // A map that is not a table is replaced by an empty one, so the call keeps its three arguments
    // in place.
    report("send", Value::list({"", label, map.is_table() ? map : Value::table()}));
}

void TalkingDataManager::sendMissionInfo(const std::string& type, const std::string& mission_id,
                                         const std::string& cause) {
    report("sendMissionInfo", Value::list({type, mission_id, cause}));
}

void TalkingDataManager::sendOnChargeSuccess(const std::string& order_id) {
    report("sendOnChargeSuccess", Value::list({order_id}));
}

void TalkingDataManager::sendOnReward(double amount, const std::string& reason) {
    report("sendOnReward", Value::list({amount, reason}));
}

void TalkingDataManager::sendOnPurchase(const std::string& item, double item_number, double price) {
    report("sendOnPurchase", Value::list({item, item_number, price}));
}

void TalkingDataManager::sendOnUse(const std::string& item_id, double item_number) {
    report("sendOnUse", Value::list({item_id, item_number}));
}

void TalkingDataManager::sendOrderJewelAmount(double amount) { report("sendOrderJewelAmount", Value::list({amount})); }

void TalkingDataManager::send_bucket(const std::string& event, const std::string& key, const std::string& label) {
    // A new table is made for each report, so no entry carries over from an earlier one.
    Value map = Value::table();
    map.set(key, label);
    send(event, map);
}

// The column names given to bucket() here and below are lookup keys into the tables. Their
// spelling, "score_scetion" included, has to change together with the table's columns.
void TalkingDataManager::send_for_score(int level, double score) {
    send_bucket("每关的分数段统计", level_key(level),
                bucket("stats_score_section_info", "max_score", "score_scetion", score, false, "0~10"));
}

void TalkingDataManager::send_for_finish_time(int level, double seconds) {
    send_bucket("每关的通关时间段统计", level_key(level),
                bucket("stats_finish_time_section_info", "max_time", "time_scetion", seconds, false, "0~10"));
}

void TalkingDataManager::send_for_use_step(int level, double moves_used) {
    send_bucket("每关的使用步数段统计", level_key(level),
                bucket("stats_use_step_section_info", "max_step", "step_scetion", moves_used, false, "0"));
}

void TalkingDataManager::send_for_surplus_step(int level, double moves_left) {
    send_bucket("每关的剩余步数段统计", level_key(level),
                bucket("stats_surplus_step_section_info", "max_step", "step_scetion", moves_left, false, "0"));
}

void TalkingDataManager::send_for_boss_blood_remain(int level, double hp_left) {
    send_bucket("每关BOSS血量段统计", level_key(level),
                bucket("stats_boss_blood_remain_section_info", "max_blood", "blood_scetion", hp_left, false, "0~10"));
}

// This is the one strict bucket: a count equal to a row's bound belongs to the next row. The map
// key is fixed, as no level is involved.
void TalkingDataManager::send_for_stats_conch_once_num(double shells) {
    send_bucket("周赛贝壳数统计", "单次贝壳数",
                bucket("stats_weekly_challenge_conch_once_num_section_info", "max_once_num", "once_num_scetion", shells,
                       true, "0"));
}

// The reason goes out twice under the same level key, once as a counted label and once as the
// cause of the failed mission.
void TalkingDataManager::send_level_failure(int level, const std::string& reason) {
    send_bucket("关卡失败原因", level_key(level), reason);
    sendMissionInfo("failed", level_key(level), reason);
}
