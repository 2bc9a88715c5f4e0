#pragma once
#include <optional>
#include <string>

#include "core/TableIndex.h"

// The level table (the weekly challenge at key 0, the campaign at keys 1..n), indexed by level
// identifier, with the level and section arithmetic of the maps.
class Mission_Data {
public:
    static Mission_Data& getInstance();
    explicit Mission_Data(engine::Value table);

    const engine::Value& get_mission_info_vector() const { return rows_.table(); }
    // The stored row; for an identifier no row has, a new made-up row on every call.
    engine::Value get_mission_info_by_id(const std::string& mission_id) const;
    // The row of that level number, or nil.
    engine::Value get_mission_info_by_level(int level) const;
    // The row after that level's row, that row itself at the last level, nil when no campaign
    // row has the level.
    engine::Value get_next_mission_info_by_level(int level) const;
    // Nothing when no campaign row has the level.
    std::optional<bool> is_last_level(int level) const;
    // Campaign rows of that section, counted from the table.
    int get_section_mission_count(int section) const;
    // The level number at position (from 1) within the section.
    int get_mission_level(int position, int section) const;
    // The album card a three-star win of the level drops, or nil.
    engine::Value get_generate_card_by_mission(const std::string& mission_id) const;

private:
    // Key (1..n) of the campaign row of that level; 0 when none.
    int64_t campaign_key_of(int level) const;
    TableIndex rows_;
};
