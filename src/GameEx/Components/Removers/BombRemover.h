#pragma once
#include "GameEx/Foundations/GameObject.h"

// Removes a blast area at once: a special piece in the list is ignited (so blasts chain), every
// other piece is reported to the owner with "sugar_remove" and sent "start_remove". The scene's
// action barrier is held around the walk.
class BombRemover : public GameObject {
public:
    BombRemover();

private:
    void on_assign(Message& message);
};
