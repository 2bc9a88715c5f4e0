#pragma once
#include "GameEx/Foundations/GameObject.h"

// Releases the level's key pieces in waves: the first wave when the level runs, each later one at
// the first round finish after every key of the wave before has left the board, spread over the
// key emitters through a shuffle bag.
class KeyEmitterManager : public GameObject {
public:
    static const HookTable& hook_table();
    KeyEmitterManager();

    int wave_index() const { return n_wave_; }
    int keys_left() const { return n_keys_left_; }
    int pending() const { return n_pending_; }

private:
    void after_set_waves(Message& message);
    void on_remove_sugar(Message& message);
    void on_dispatch_task(Message& message);

    int n_wave_ = 1;
    int n_keys_left_ = 0;
    int n_pending_ = 0;
};
