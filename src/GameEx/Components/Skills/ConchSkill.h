#pragma once
#include "GameEx/Foundations/GameObject.h"

// The conch skill of the weekly challenge: every conch piece removed fills its gauge, up to
// "conch_skill_volume"; a tap on the full gauge clears the board in an item round that spends no
// move: after a 1 s animation every visible clearable piece is locked and removed at once. The
// fill is kept from board to board of a run; "reset" empties it.
class ConchSkill : public GameObject {
public:
    static constexpr double kClearDelay = 1.0;
    ConchSkill();
    int fill() const { return n_fill_; }

private:
    void on_conch_skill_start(Message& message);
    void on_remove_sugar(Message& message);
    void on_reset(Message& message);
    void report();
    void clear_board();

    int n_fill_ = 0;
};
