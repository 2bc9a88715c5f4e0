#pragma once
#include <string>

#include "core/TableIndex.h"

// The invitation milestones, indexed by invitation identifier.
class Invite_Reward_Data {
public:
    static Invite_Reward_Data& getInstance();
    explicit Invite_Reward_Data(engine::Value table);

    const engine::Value& get_invite_reward_vector() const { return rows_.table(); }
    // The stored row, or nil.
    engine::Value get_invite_reward_info_by_id(const std::string& invite_id) const;

private:
    TableIndex rows_;
};
