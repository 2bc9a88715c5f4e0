#pragma once
#include <string>

#include "core/TableIndex.h"

// The skins, indexed by skin identifier.
class Skin_Data {
public:
    static Skin_Data& getInstance();
    explicit Skin_Data(engine::Value table);

    const engine::Value& get_skin_info_vector() const { return rows_.table(); }
    // The stored row, or nil.
    engine::Value get_skin_info_by_id(const std::string& skin_id) const;
    // The first role, in role order, whose skin list holds the skin; nil for a skin of no role.
    engine::Value get_role_by_skin_id(const std::string& skin_id) const;

private:
    TableIndex rows_;
};
