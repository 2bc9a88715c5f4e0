#pragma once
#include "GameEx/Foundations/GameObject.h"

// The weekly scene's gift check: on "gift_check" every gift box on the board is told "open", in
// the scene's order, so that boxes opening one after the other never take the same piece.
class GiftSugarManager : public GameObject {
public:
    GiftSugarManager();

private:
    void on_gift_check(Message& message);
};
