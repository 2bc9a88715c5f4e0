#include "GameEx/Components/Scene/TargetHandlerTournament.h"

std::optional<std::string> TargetHandlerTournament::get_goal_color(GameObject& piece) {
    if (boss_gone()) return std::nullopt;
    return first_goal_of(piece, false);
}
