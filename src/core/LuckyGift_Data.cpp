/*
 * Loads the prize table once; the constructor converts the odds before a caller can read them.
 */
#include "core/LuckyGift_Data.h"

#include "core/ConfigTable.h"
#include "core/TableOdds.h"

LuckyGift_Data& LuckyGift_Data::getInstance() {
    static LuckyGift_Data instance(ConfigTable::load("script/luckygift_info"));
    return instance;
}

LuckyGift_Data::LuckyGift_Data(engine::Value table) : table_(std::move(table)) { TableOdds::add_table_odds(table_); }
