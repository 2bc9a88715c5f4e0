#pragma once
#include "GameEx/Components/Sugars/BaseSugar.h"

// A coloured piece that links and falls like a normal piece of its "color" but counts the player's
// rounds down from "count_down"; the round that brings it to 0 tells the scene
// "timing_bomb_explode". Tagged "timing_bomb" only: its colour is never a tag, so it counts for no
// colour goal.
class TimingBombSugar : public BaseSugar {
public:
    static constexpr int kDefaultCountDown = 11;
    static const HookTable& hook_table();
    TimingBombSugar();

private:
    void before_set_color(Message& message);
    void after_set_count_down(Message& message);
    void after_get_count_down(Message& message);
    void after_set_tagged(Message& message);
    void on_round_finish(Message& message);
    void on_reset(Message& message);

    int n_count_down_ = kDefaultCountDown;
};
