#pragma once
#include "GameEx/Components/InputHandlers/TouchComponent.h"

// The touch input of an item aimed at the board: the twin of the link's touch component that
// swallows the touches it takes, has no range, and is armed and disarmed only by its owner
// through "enable" (the round messages leave it alone).
class SkillTouchHandler : public TouchComponent {
public:
    static constexpr int kCreatedZOrder = 99;
    SkillTouchHandler();
};
