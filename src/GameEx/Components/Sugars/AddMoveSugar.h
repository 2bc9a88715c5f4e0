#pragma once
#include "GameEx/Components/Sugars/BaseSugar.h"

// A linkable piece of a colour (blue or yellow by default) that never counts toward a colour
// goal: its colour is a property only, never a tag. Removed in the player's or an item's removal,
// it flies its reward to the move counter, and the level gains 5 moves at the flight's arrival.
class AddMoveSugar : public BaseSugar {
public:
    static constexpr int kMoves = 5;
    static const HookTable& hook_table();
    AddMoveSugar();

private:
    void before_set_add_move_color(Message& message);
    void on_reward(Message& message);
    void on_nothing(Message& message) {}
};
