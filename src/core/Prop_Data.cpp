/*
 * Loads the item table on first use and finds rows through an index on item_id. The unlock test is
 * inclusive: Unlock_level 5 is met at newest level 5.
 */
#include "core/Prop_Data.h"

#include "core/ConfigTable.h"

Prop_Data& Prop_Data::getInstance() {
    static Prop_Data instance(ConfigTable::load("script/prop_info"));
    return instance;
}

Prop_Data::Prop_Data(engine::Value table) : rows_(std::move(table), "item_id") {}

engine::Value Prop_Data::get_prop_info_by_id(const std::string& item_id) const {
    return rows_.find(engine::Value(item_id));
}

bool Prop_Data::is_unlocked(const std::string& item_id, int newest_level) const {
    engine::Value row = get_prop_info_by_id(item_id);
    return row.is_nil() || newest_level >= row.get("Unlock_level").to_number();
}
