/*
 * Names a piece's goal kind even at amount 0, unless the boss is gone.
 */
#include "GameEx/Components/Scene/TargetHandlerTournament.h"

std::optional<std::string> TargetHandlerTournament::get_goal_color(GameObject& piece) {
    auto kind = first_goal_of(piece, false);
    if (!kind || boss_gone()) return std::nullopt;
    return kind;
}
