/*
 * Sets the query and the landing for a RoleSkill cast whose targets are sent a lock message as
 * their particles start.
 */
#include "GameEx/Components/Skills/RivelSkill.h"

#include "GameEx/Components/Filters/FilterExpression.h"
#include "GameEx/Components/Filters/PieceTraits.h"
#include "GameEx/Components/Generators/SpecialMaker.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Sugars/SugarMessages.h"

using FE = FilterExpression;

RivelSkill::RivelSkill() : RoleSkill("role_501", 60, {1700, 100, true}, false) {}

engine::Value RivelSkill::target_query() const {
    return FE::query(PieceTraits::free_plain({FE::item("transform", "=", false), FE::item("add_move", "=", false)}),
                     FE::all({FE::item("state", "=", "normal")}));
}

void RivelSkill::land_on(GameObject* target, const engine::Vec2& board_position, int) {
    // Without a target there is no board position to build on, so no special is made. The position
    // was read before this call, so it outlasts the removed piece.
    if (!target) return;
    SceneMail::send(target, msg::kStartRemove, "", Message::N_DIRECT, this);
    SpecialMaker::make("ColorfulSugar", board_position, *this);
}
