#pragma once
#include <optional>
#include <string>
#include <unordered_map>

#include "core/TableIndex.h"

// The roles, indexed by role identifier, with each role's level table (loaded under the role's
// identifier).
class Role_Data {
public:
    static Role_Data& getInstance();
    // Also loads the level table of every role, named after the role's identifier.
    explicit Role_Data(engine::Value table);

    const engine::Value& get_role_info_vector() const { return rows_.table(); }
    // The stored row, or nil.
    engine::Value get_role_info_by_id(const std::string& role_id) const;
    // The row of the role's level table at that level, a level below 1 reading as 1; nil above
    // the table or for an unknown role.
    engine::Value get_role_level_by_id_level(const std::string& role_id, int level) const;
    // The skin that comes with the role.
    std::optional<std::string> get_first_skin_id_by_role_id(const std::string& role_id) const;

private:
    TableIndex rows_;
    std::unordered_map<std::string, engine::Value> levels_;
};
