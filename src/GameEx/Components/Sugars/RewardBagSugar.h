#pragma once
#include "GameEx/Components/Sugars/RimmedSugar.h"

// The reward bag that may drop near the end of a level: a falling, one-hit rimmed piece whose
// visual ends its removal. Its removal outside the end-of-level bonus opens the treasure offer
// (through the reward-bag manager).
class RewardBagSugar : public RimmedSugar {
public:
    RewardBagSugar();

private:
    engine::Value rim_area() override;
    void on_nothing(Message& message) {}
};
