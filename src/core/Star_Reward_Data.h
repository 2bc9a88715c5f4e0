#pragma once
#include <string>

#include "core/TableIndex.h"

// The star milestones, indexed by reward identifier.
class Star_Reward_Data {
public:
    static Star_Reward_Data& getInstance();
    explicit Star_Reward_Data(engine::Value table);

    const engine::Value& get_star_reward_info_vector() const { return rows_.table(); }
    // The stored row, or nil.
    engine::Value get_star_reward_info_by_id(const std::string& reward_id) const;

private:
    TableIndex rows_;
};
