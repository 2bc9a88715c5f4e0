#pragma once
#include "GameEx/Foundations/GameObject.h"

// The game scene's part of the transform section: it tells every visible transform piece to take
// its next colour and holds the round for 0.5 s meanwhile, so the change shows before play goes on.
class TransformSugarManager : public GameObject {
public:
    static constexpr double kHoldTime = 0.5;
    TransformSugarManager();

private:
    void on_enter_transform(Message& message);
};
