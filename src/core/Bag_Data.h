#pragma once
#include <string>

#include "core/TableIndex.h"

// The item catalogue, indexed by item identifier.
class Bag_Data {
public:
    static Bag_Data& getInstance();
    explicit Bag_Data(engine::Value table);

    const engine::Value& get_bag_info_vector() const { return rows_.table(); }
    // The stored row, or nil.
    engine::Value get_bag_info_by_id(const std::string& item_id) const;

private:
    TableIndex rows_;
};
