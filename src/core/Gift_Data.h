#pragma once
#include <string>

#include "core/TableIndex.h"

// The level gifts, indexed by gift identifier.
class Gift_Data {
public:
    static Gift_Data& getInstance();
    explicit Gift_Data(engine::Value table);

    const engine::Value& get_gift_info_vector() const { return rows_.table(); }
    // The stored row, or nil.
    engine::Value get_gift_info_by_id(const std::string& gift_id) const;

private:
    TableIndex rows_;
};
