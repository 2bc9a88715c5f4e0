#pragma once
#include "engine/base/Value.h"

// The lucky-gift prizes, in table order; at creation their odds become running sums, once.
class LuckyGift_Data {
public:
    static LuckyGift_Data& getInstance();
    explicit LuckyGift_Data(engine::Value table);

    const engine::Value& get_luckygift_info_vector() const { return table_; }

private:
    engine::Value table_;
};
