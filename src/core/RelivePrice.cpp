/*
 * Chooses the table by kind and clamps the offer number to its rows: with three rows, offer 5
 * reads row 3 and offer 0 reads row 1.
 */
#include "core/RelivePrice.h"

#include <algorithm>

#include "core/ConfigTable.h"

engine::Value RelivePrice::row(Kind kind, int offer_number) {
    engine::Value table = ConfigTable::load(kind == Kind::Bomb ? "script/relive_bomb_info" : "script/relive_info");
    int64_t last = table.len();
    // The upper bound is at least 1, because clamp needs its bounds in order even when the table
    // is empty.
    return table.get(std::clamp<int64_t>(offer_number, 1, std::max<int64_t>(last, 1)));
}
