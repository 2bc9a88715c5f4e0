#pragma once
#include "GameEx/Components/Scene/TargetHandler.h"

// The weekly challenge's goal handler: a piece counts for any goal kind the board names, also
// once that goal is met, so every shell collected beyond the goal is counted.
class TargetHandlerTournament : public TargetHandler {
public:
    std::optional<std::string> get_goal_color(GameObject& piece) override;
};
