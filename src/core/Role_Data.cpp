#include "core/Role_Data.h"

#include <algorithm>

#include "core/ConfigTable.h"

Role_Data& Role_Data::getInstance() {
    static Role_Data instance(ConfigTable::load("script/role_info"));
    return instance;
}

Role_Data::Role_Data(engine::Value table) : rows_(std::move(table), "role_id") {
    const engine::Value& roles = rows_.table();
    for (int64_t i = 1, n = roles.len(); i <= n; ++i) {
        std::string id = roles.get(i).get("role_id").to_string();
        if (!id.empty()) levels_.emplace(id, ConfigTable::load("script/" + id));
    }
}

engine::Value Role_Data::get_role_info_by_id(const std::string& role_id) const {
    return rows_.find(engine::Value(role_id));
}

engine::Value Role_Data::get_role_level_by_id_level(const std::string& role_id, int level) const {
    auto it = levels_.find(role_id);
    return it == levels_.end() ? engine::Value() : it->second.get(std::max(level, 1));
}

std::optional<std::string> Role_Data::get_first_skin_id_by_role_id(const std::string& role_id) const {
    engine::Value first = get_role_info_by_id(role_id).get("skin_id_list").get(1);
    if (!first.is_string()) return std::nullopt;
    return first.as_string();
}
