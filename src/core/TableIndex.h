#pragma once
#include <string>
#include <unordered_map>

#include "engine/base/Value.h"

// A configuration table with its rows indexed by one identifier field, built once over every
// key of the table (key 0 and keys outside 1..n included).
class TableIndex {
public:
    TableIndex(engine::Value table, const std::string& field);

    const engine::Value& table() const { return table_; }
    // The stored row whose field equals id; nil when none.
    engine::Value find(const engine::Value& id) const;
    // The key of that row; nil when none.
    engine::Value key_of(const engine::Value& id) const;

private:
    struct Entry {
        engine::Value key;
        engine::Value row;
    };
    engine::Value table_;
    std::unordered_map<engine::Value, Entry, engine::ValueHash> index_;
};
