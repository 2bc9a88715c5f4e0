#pragma once
#include <optional>
#include <string>

#include "core/TableIndex.h"

// The daily tasks, indexed by task identifier. At creation the odds of every drawn list (the
// target types of a task and a reward given as a list) become running sums, once.
class Daily_Task_Data {
public:
    static Daily_Task_Data& getInstance();
    explicit Daily_Task_Data(engine::Value table);

    const engine::Value& get_daily_task_info_vector() const { return rows_.table(); }
    // The stored row, or nil.
    engine::Value get_daily_task_info_by_id(const std::string& task_id) const;
    // The name of the task's first target type equal to target_type; nothing when none.
    std::optional<std::string> get_target_name_by_id_and_target_type(const std::string& task_id,
                                                                     const std::string& target_type) const;

private:
    static engine::Value with_running_sums(engine::Value table);
    TableIndex rows_;
};
