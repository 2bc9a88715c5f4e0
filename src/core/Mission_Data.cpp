/*
 * Looks up levels by id or number and works out neighbours, section sizes and album cards from the
 * table. Lookups by id use the index; those by number scan the campaign rows through
 * campaign_key_of, whose key also leads to the next row. Key 0 lies outside that scan, which is
 * why get_mission_info_by_level treats levels of 0 and below separately.
 */
#include "core/Mission_Data.h"

#include <cmath>

#include "core/Book_Data.h"
#include "core/ConfigTable.h"

Mission_Data& Mission_Data::getInstance() {
    static Mission_Data instance(ConfigTable::load("script/mission_info"));
    return instance;
}

Mission_Data::Mission_Data(engine::Value table) : rows_(std::move(table), "mission_id") {}

// The result is never nil, so a caller cannot use it to test whether an id exists.
engine::Value Mission_Data::get_mission_info_by_id(const std::string& mission_id) const {
    engine::Value row = rows_.find(engine::Value(mission_id));
    if (!row.is_nil()) return row;
    // An unknown level plays with level 1's goals and gold, in the 20-levels-a-section layout.
    auto sep = mission_id.find('_');
    // The level is the text after the first underscore: "mission_45" gives 45.
    double level = engine::Value(sep == std::string::npos ? "" : mission_id.substr(sep + 1)).to_number();
    const engine::Value& table = get_mission_info_vector();
    engine::Value first = table.get(1);
    // The made-up row is not added to the table, so lookups by level number do not find it.
    engine::Value made = engine::Value::table();
    made.set("mission_id", mission_id);
    made.set("mission_level", level);
    // Rounds up, so level 20 is in section 1, level 21 in section 2 and level 45 (2.25) in section
    // 3.
    made.set("mission_section", std::ceil(level / 20));
    for (const char* field : {"star_goal", "reward_rate", "reward_gold", "second_gold", "third_gold"})
        made.set(field, first.get(field));
    return made;
}

engine::Value Mission_Data::get_mission_info_by_level(int level) const {
    const engine::Value& table = get_mission_info_vector();
    // for_each also reaches rows outside keys 1..n, such as key 0. The first match is kept, and
    // without one the campaign scan below still runs.
    if (level <= 0) {
        engine::Value found;
        table.as_table().for_each([&](const engine::Value&, const engine::Value& row) {
            if (found.is_nil() && row.get("mission_level") == engine::Value(level)) found = row;
        });
        if (!found.is_nil()) return found;
    }
    int64_t key = campaign_key_of(level);
    // Key 0 here means not found. Without the test, an unknown level would return the row stored
    // at key 0.
    return key ? table.get(key) : engine::Value();
}

int64_t Mission_Data::campaign_key_of(int level) const {
    const engine::Value& table = get_mission_info_vector();
    for (int64_t k = 1, n = table.len(); k <= n; ++k)
        if (table.get(k).get("mission_level") == engine::Value(level)) return k;
    return 0;
}

engine::Value Mission_Data::get_next_mission_info_by_level(int level) const {
    int64_t key = campaign_key_of(level);
    if (!key) return {};
    const engine::Value& table = get_mission_info_vector();
    // A nil after the last key marks the end of the campaign, so the last level gets its own row
    // back.
    engine::Value next = table.get(key + 1);
    return next.is_nil() ? table.get(key) : next;
}

// The result has three states: check that it holds a value before reading it, as an unknown level
// is neither last nor not last.
std::optional<bool> Mission_Data::is_last_level(int level) const {
    int64_t key = campaign_key_of(level);
    if (!key) return std::nullopt;
    return get_mission_info_vector().get(key + 1).is_nil();
}

int Mission_Data::get_section_mission_count(int section) const {
    const engine::Value& table = get_mission_info_vector();
    int count = 0;
    for (int64_t k = 1, n = table.len(); k <= n; ++k)
        if (table.get(k).get("mission_section") == engine::Value(section)) ++count;
    return count;
}

int Mission_Data::get_mission_level(int position, int section) const {
    // Adds the sizes of all earlier sections: with 20 levels in each, position 5 of section 3 is 5
    // + 20 + 20 = 45. The position is not checked against the section's size.
    int level = position;
    for (int s = 1; s < section; ++s) level += get_section_mission_count(s);
    return level;
}

engine::Value Mission_Data::get_generate_card_by_mission(const std::string& mission_id) const {
    const engine::Value& album = Book_Data::getInstance().get_book_info_vector();
    // The first card in album order that names the level wins.
    for (int64_t i = 1, n = album.len(); i <= n; ++i) {
        engine::Value card = album.get(i);
        if (card.get("generate_mission_id") == engine::Value(mission_id)) return card;
    }
    return {};
}
