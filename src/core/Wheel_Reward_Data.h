#pragma once
#include "engine/base/Value.h"

// The wheel prizes, one per slot, in table order; at creation their odds become running sums, once.
class Wheel_Reward_Data {
public:
    static Wheel_Reward_Data& getInstance();
    explicit Wheel_Reward_Data(engine::Value table);

    const engine::Value& get_wheel_reward_info_vector() const { return table_; }

private:
    engine::Value table_;
};
