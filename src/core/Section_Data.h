#pragma once
#include "core/TableIndex.h"

// The map sections, indexed by section number.
class Section_Data {
public:
    static Section_Data& getInstance();
    explicit Section_Data(engine::Value table);

    const engine::Value& get_section_info_vector() const { return rows_.table(); }
    // The stored row, or nil.
    engine::Value get_section_info_by_id(int section_id) const;

private:
    TableIndex rows_;
};
