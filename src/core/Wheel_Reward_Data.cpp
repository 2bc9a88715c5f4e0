/*
 * Loads the wheel prize table on first use and prepares its odds before handing it out read-only.
 */
#include "core/Wheel_Reward_Data.h"

#include "core/ConfigTable.h"
#include "core/TableOdds.h"

Wheel_Reward_Data& Wheel_Reward_Data::getInstance() {
    static Wheel_Reward_Data instance(ConfigTable::load("script/wheel_reward_info"));
    return instance;
}

Wheel_Reward_Data::Wheel_Reward_Data(engine::Value table) : table_(std::move(table)) {
    TableOdds::add_table_odds(table_);
}
