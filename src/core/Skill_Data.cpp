/*
 * Indexes the skill table by skill_id and derives a skill's level from the role's level by
 * counting the thresholds already reached.
 */
#include "core/Skill_Data.h"

#include "core/ConfigTable.h"

Skill_Data& Skill_Data::getInstance() {
    static Skill_Data instance(ConfigTable::load("script/skill_info"));
    return instance;
}

Skill_Data::Skill_Data(engine::Value table) : rows_(std::move(table), "skill_id") {}

engine::Value Skill_Data::get_skill_info_by_id(const std::string& skill_id) const {
    return rows_.find(engine::Value(skill_id));
}

int Skill_Data::get_skill_level(const std::string& skill_id, int role_level) const {
    engine::Value levels = get_skill_info_by_id(skill_id).get("up_level");
    int count = 0;
    // Each entry is tested, so their order does not matter: with 1, 5, 9 a role of level 6 gets 2.
    for (int64_t i = 1, n = levels.is_table() ? levels.len() : 0; i <= n; ++i)
        if (levels.get(engine::Value(i)).to_number() <= role_level) ++count;
    return count;
}
