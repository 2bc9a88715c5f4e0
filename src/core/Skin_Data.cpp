/*
 * Indexes the skin table by skin_id; the way back from a skin to its role goes through the role
 * table instead.
 */
#include "core/Skin_Data.h"

#include "core/ConfigTable.h"
#include "core/Role_Data.h"

Skin_Data& Skin_Data::getInstance() {
    static Skin_Data instance(ConfigTable::load("script/skin_info"));
    return instance;
}

Skin_Data::Skin_Data(engine::Value table) : rows_(std::move(table), "skin_id") {}

engine::Value Skin_Data::get_skin_info_by_id(const std::string& skin_id) const {
    return rows_.find(engine::Value(skin_id));
}

engine::Value Skin_Data::get_role_by_skin_id(const std::string& skin_id) const {
    const engine::Value& roles = Role_Data::getInstance().get_role_info_vector();
    // No index serves this direction, so each call scans the roles and their lists until the first
    // match. A role without a list is passed over.
    for (int64_t i = 1, n = roles.len(); i <= n; ++i) {
        engine::Value role = roles.get(i);
        engine::Value skins = role.get("skin_id_list");
        for (int64_t j = 1, m = skins.is_table() ? skins.len() : 0; j <= m; ++j)
            if (skins.get(j) == engine::Value(skin_id)) return role;
    }
    return {};
}
