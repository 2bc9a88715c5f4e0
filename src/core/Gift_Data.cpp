/*
 * Loads the gift table on the first getInstance call; that one index then answers every lookup
 * made through the shared instance.
 */
#include "core/Gift_Data.h"

#include "core/ConfigTable.h"

Gift_Data& Gift_Data::getInstance() {
    static Gift_Data instance(ConfigTable::load("script/gift_info"));
    return instance;
}

Gift_Data::Gift_Data(engine::Value table) : rows_(std::move(table), "gift_id") {}

engine::Value Gift_Data::get_gift_info_by_id(const std::string& gift_id) const {
    return rows_.find(engine::Value(gift_id));
}
