/*
 * Builds a hash index over a table's rows, from which find and key_of answer without scanning.
 */
#include "core/TableIndex.h"

TableIndex::TableIndex(engine::Value table, const std::string& field) : table_(std::move(table)) {
    // Anything but a table becomes an empty one, so table() can still be walked.
    if (!table_.is_table()) table_ = engine::Value::table();
    table_.as_table().for_each([&](const engine::Value& key, const engine::Value& row) {
        engine::Value id = row.get(field);
        // emplace keeps the first row visited for a repeated id.
        if (!id.is_nil()) index_.emplace(id, Entry{key, row});
    });
}

engine::Value TableIndex::find(const engine::Value& id) const {
    auto it = index_.find(id);
    return it == index_.end() ? engine::Value() : it->second.row;
}

engine::Value TableIndex::key_of(const engine::Value& id) const {
    auto it = index_.find(id);
    return it == index_.end() ? engine::Value() : it->second.key;
}
