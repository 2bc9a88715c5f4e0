#pragma once
#include <string>

#include "core/TableIndex.h"

// The role skills, indexed by skill identifier.
class Skill_Data {
public:
    static Skill_Data& getInstance();
    explicit Skill_Data(engine::Value table);

    const engine::Value& get_skill_info_vector() const { return rows_.table(); }
    // The stored row, or nil.
    engine::Value get_skill_info_by_id(const std::string& skill_id) const;
    // The number of the skill's up_level entries at most role_level (1 to 5 for a role of
    // level 1 to 20); 0 for an unknown skill.
    int get_skill_level(const std::string& skill_id, int role_level) const;

private:
    TableIndex rows_;
};
