#pragma once
#include <string>

#include "engine/base/Value.h"

// The game's one door to analytics: every report goes to the native analytics object, and when
// that is absent every report is skipped. The level statistics first turn a number into the
// label of its bucket (TalkingDataManager::bucket), so the service counts labels.
//
//   TalkingDataManager::getInstance().send("每关进入次数统计", engine::Value::record({{"进入关卡id", 12}}));
//   TalkingDataManager::getInstance().send_for_score(12, 41500);   // {"关卡12": "41001~42000"}
class TalkingDataManager {
public:
    static TalkingDataManager& getInstance();

    // "关卡" followed by the level number.
    static std::string level_key(int level);
    // The label of the first row of the table whose bound the value meets (value <= bound, or
    // value < bound when strict), else the fallback.
    static std::string bucket(const std::string& table, const std::string& bound_field, const std::string& label_field,
                              double value, bool strict, const std::string& fallback);

    void send(const std::string& label, const engine::Value& map);
    void sendMissionInfo(const std::string& type, const std::string& mission_id, const std::string& cause = "");
    void sendOnChargeSuccess(const std::string& order_id);
    void sendOnReward(double amount, const std::string& reason);
    void sendOnPurchase(const std::string& item, double item_number, double price);
    void sendOnUse(const std::string& item_id, double item_number);
    void sendOrderJewelAmount(double amount);

    void send_for_score(int level, double score);
    void send_for_finish_time(int level, double seconds);
    void send_for_use_step(int level, double moves_used);
    void send_for_surplus_step(int level, double moves_left);
    void send_for_boss_blood_remain(int level, double hp_left);
    void send_for_stats_conch_once_num(double shells);

    // The reports of the level's events, as the level's callers make them.
    // A lost level: "关卡失败原因" with the reason, then the mission report "failed".
    void send_level_failure(int level, const std::string& reason);

private:
    TalkingDataManager() = default;
    void report(const std::string& call, const engine::Value& args);
    void send_bucket(const std::string& event, const std::string& key, const std::string& label);
};
