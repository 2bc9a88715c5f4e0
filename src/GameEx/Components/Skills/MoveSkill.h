#pragma once
#include "GameEx/Foundations/GameObject.h"

// The five extra moves: used at once on "perform" (no arming); the moves left grow by 5 when the
// particle reaches the moves counter, 0.957 s later, the item round held until then.
class MoveSkill : public GameObject {
public:
    static constexpr int kMoves = 5;
    MoveSkill();

private:
    void on_perform(Message& message);
};
