/*
 * Draws one entry from each of the two lists and joins them without a separator. If either list is
 * empty the name is empty and no draw is used up.
 */
#include "core/RandomName.h"

#include "core/ConfigTable.h"
#include "core/ProcessRandom.h"

std::string global_get_random_name() {
    engine::Value table = ConfigTable::load("script/random_name_info");
    engine::Value first = table.get(1), second = table.get(2);
    if (first.len() == 0 || second.len() == 0) return "";
    engine::Random& r = ProcessRandom::generator();
    const int64_t i = r.range(1, first.len());
    const int64_t j = r.range(1, second.len());
    return first.get(i).to_string() + second.get(j).to_string();
}
