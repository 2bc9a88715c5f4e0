#include "core/Daily_Task_Data.h"

#include "core/ConfigTable.h"
#include "core/TableOdds.h"

Daily_Task_Data& Daily_Task_Data::getInstance() {
    static Daily_Task_Data instance(ConfigTable::load("script/daily_task_info"));
    return instance;
}

Daily_Task_Data::Daily_Task_Data(engine::Value table) : rows_(with_running_sums(std::move(table)), "task_id") {}

engine::Value Daily_Task_Data::with_running_sums(engine::Value table) {
    if (!table.is_table()) return table;
    for (const engine::Value& row : table.as_table().sequence()) {
        TableOdds::add_table_odds(row.get("target_type_info"));
        // A single reward is a record; a drawn one is a list of entries.
        engine::Value reward = row.get("reward_info");
        if (reward.get(1).is_table()) TableOdds::add_table_odds(reward);
    }
    return table;
}

engine::Value Daily_Task_Data::get_daily_task_info_by_id(const std::string& task_id) const {
    return rows_.find(engine::Value(task_id));
}

std::optional<std::string> Daily_Task_Data::get_target_name_by_id_and_target_type(
    const std::string& task_id, const std::string& target_type) const {
    engine::Value targets = get_daily_task_info_by_id(task_id).get("target_type_info");
    for (int64_t i = 1, n = targets.is_table() ? targets.len() : 0; i <= n; ++i) {
        engine::Value entry = targets.get(i);
        if (entry.get("target_type") == engine::Value(target_type)) return entry.get("name").to_string();
    }
    return std::nullopt;
}
