#include "core/Achv_Data.h"

#include "core/ConfigTable.h"

Achv_Data& Achv_Data::getInstance() {
    static Achv_Data instance(ConfigTable::load("script/achv_info"));
    return instance;
}

Achv_Data::Achv_Data(engine::Value table) : rows_(std::move(table), "achv_id") {}

engine::Value Achv_Data::get_achv_info_vector_by_id(const std::string& achv_id) const {
    return rows_.find(engine::Value(achv_id));
}
