#pragma once
#include "engine/base/Value.h"

// Prices of the continue offers of one attempt at a level, counted apart for each kind.
class RelivePrice {
public:
    enum class Kind { OutOfMoves, Bomb };
    // The price row {currency, cost} of the n-th offer of that kind (n from 1); every offer past
    // the table's last row uses that row.
    static engine::Value row(Kind kind, int offer_number);
};
