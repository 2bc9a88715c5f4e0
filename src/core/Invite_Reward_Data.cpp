/*
 * Loads the invitation table on the first getInstance call and keeps it, indexed by invite_id, for
 * every later lookup through the shared instance.
 */
#include "core/Invite_Reward_Data.h"

#include "core/ConfigTable.h"

Invite_Reward_Data& Invite_Reward_Data::getInstance() {
    static Invite_Reward_Data instance(ConfigTable::load("script/invite_reward_info"));
    return instance;
}

Invite_Reward_Data::Invite_Reward_Data(engine::Value table) : rows_(std::move(table), "invite_id") {}

engine::Value Invite_Reward_Data::get_invite_reward_info_by_id(const std::string& invite_id) const {
    return rows_.find(engine::Value(invite_id));
}
