#pragma once
#include "GameEx/Foundations/GameObject.h"

// Shuffles the plain pieces of a board that has no move left: their positions are passed round
// one cycle in a drawn order, so every piece moves when there are two or more; colours, states and
// velocities stay.
class Rearranger : public GameObject {
public:
    Rearranger();

private:
    void on_rearrange(Message& message);
};
