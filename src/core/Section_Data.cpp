/*
 * Loads the section table on first use and answers row lookups by section_id through an index
 * built in the constructor.
 */
#include "core/Section_Data.h"

#include "core/ConfigTable.h"

Section_Data& Section_Data::getInstance() {
    static Section_Data instance(ConfigTable::load("script/section_info"));
    return instance;
}

Section_Data::Section_Data(engine::Value table) : rows_(std::move(table), "section_id") {}

engine::Value Section_Data::get_section_info_by_id(int section_id) const {
    return rows_.find(engine::Value(section_id));
}
