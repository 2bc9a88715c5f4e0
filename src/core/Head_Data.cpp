/*
 * Loads the avatar table on the first getInstance call and answers row and number lookups from
 * that one index.
 */
#include "core/Head_Data.h"

#include "core/ConfigTable.h"

Head_Data& Head_Data::getInstance() {
    static Head_Data instance(ConfigTable::load("script/head_info"));
    return instance;
}

Head_Data::Head_Data(engine::Value table) : rows_(std::move(table), "head_id") {}

engine::Value Head_Data::get_head_info_by_id(const std::string& head_id) const {
    return rows_.find(engine::Value(head_id));
}

int Head_Data::get_head_index_by_id(const std::string& head_id) const {
    engine::Value key = rows_.key_of(engine::Value(head_id));
    // Key 1 gives 0, the same answer as an id without a row.
    return key.is_number() ? key.to_int() - 1 : 0;
}
