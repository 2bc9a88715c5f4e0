#pragma once
#include <string>

#include "core/TableIndex.h"

// The achievements in display order, indexed by achievement identifier.
class Achv_Data {
public:
    static Achv_Data& getInstance();
    explicit Achv_Data(engine::Value table);

    const engine::Value& get_achv_info_vector() const { return rows_.table(); }
    // The stored row, or nil.
    engine::Value get_achv_info_vector_by_id(const std::string& achv_id) const;

private:
    TableIndex rows_;
};
