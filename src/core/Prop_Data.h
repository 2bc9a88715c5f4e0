#pragma once
#include <string>

#include "core/TableIndex.h"

// Unlock levels and uses per level of the pre-game and in-game items, indexed by item identifier.
class Prop_Data {
public:
    static Prop_Data& getInstance();
    explicit Prop_Data(engine::Value table);

    const engine::Value& get_prop_info_vector() const { return rows_.table(); }
    // The stored row, or nil.
    engine::Value get_prop_info_by_id(const std::string& item_id) const;
    // An item is available once the player's newest level reaches its Unlock_level; an item
    // without a row needs no level.
    bool is_unlocked(const std::string& item_id, int newest_level) const;

private:
    TableIndex rows_;
};
