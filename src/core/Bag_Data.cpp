#include "core/Bag_Data.h"

#include "core/ConfigTable.h"

Bag_Data& Bag_Data::getInstance() {
    static Bag_Data instance(ConfigTable::load("script/bag_info"));
    return instance;
}

Bag_Data::Bag_Data(engine::Value table) : rows_(std::move(table), "item_id") {}

engine::Value Bag_Data::get_bag_info_by_id(const std::string& item_id) const {
    return rows_.find(engine::Value(item_id));
}
