/*
 * Loads the star reward table once, on first use, and finds its rows by reward_id through the
 * index built over it.
 */
#include "core/Star_Reward_Data.h"

#include "core/ConfigTable.h"

Star_Reward_Data& Star_Reward_Data::getInstance() {
    static Star_Reward_Data instance(ConfigTable::load("script/star_reward_info"));
    return instance;
}

Star_Reward_Data::Star_Reward_Data(engine::Value table) : rows_(std::move(table), "reward_id") {}

engine::Value Star_Reward_Data::get_star_reward_info_by_id(const std::string& reward_id) const {
    return rows_.find(engine::Value(reward_id));
}
