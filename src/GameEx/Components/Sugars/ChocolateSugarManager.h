#pragma once
#include "GameEx/Foundations/GameObject.h"
#include "GameEx/Foundations/RandomDrawArray.h"

// The scene component that lets one chocolate spread in the affect section of a player round in
// which no chocolate was removed: the chocolates on the board are asked in random order until one
// of them eats a neighbour.
class ChocolateSugarManager : public GameObject {
public:
    ChocolateSugarManager();

private:
    void on_round_start(Message& message);
    void on_remove_sugar(Message& message);
    void on_affect_start(Message& message);

    // No chocolate was removed since the round started.
    bool c_will_spread_ = true;
    // Its own generator: the spread's draw does not move the level's seeded sequence.
    RandomDrawArray c_draw_;
};
