#pragma once
#include <string>

#include "core/TableIndex.h"

// The built-in avatars, indexed by avatar identifier.
class Head_Data {
public:
    static Head_Data& getInstance();
    explicit Head_Data(engine::Value table);

    const engine::Value& get_head_info_vector() const { return rows_.table(); }
    // The stored row, or nil ("head_00", the player's own picture, has none).
    engine::Value get_head_info_by_id(const std::string& head_id) const;
    // The avatar number the game server knows: the row's key - 1, or 0 when no row has the id.
    int get_head_index_by_id(const std::string& head_id) const;

private:
    TableIndex rows_;
};
