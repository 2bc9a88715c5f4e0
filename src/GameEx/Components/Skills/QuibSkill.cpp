/*
 * Replaces the base's homing flights with a single MoveFlight that brings moves. The gauge, the
 * threshold test and the target query still come from RoleSkill, so cast_on() is reached only when
 * the query finds a piece.
 */
#include "GameEx/Components/Skills/QuibSkill.h"

#include "GameEx/Components/Filters/FilterExpression.h"
#include "GameEx/Components/Filters/PieceTraits.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Skills/MoveFlight.h"
#include "GameEx/Components/Skills/SkillProperties.h"

using FE = FilterExpression;

QuibSkill::QuibSkill() : RoleSkill("role_401", 60, {1700, 100, false}, false) {}

engine::Value QuibSkill::target_query() const {
    return FE::query(PieceTraits::free_plain({FE::item("add_move", "=", false)}),
                     FE::all({FE::item("state", "=", "normal")}));
}

void QuibSkill::land_on(GameObject*, const engine::Vec2&, int) {}

void QuibSkill::cast_on(const engine::Value&) {
    empty_gauge();
    // Read once, so the announced number and the number added on arrival agree even if the
    // property changes in flight.
    const int moves = get(prop::kChangeNumber).to_int(1);
    SceneMail::send(game_scene(), msg::kSkillAddMove, moves, Message::N_TUNNEL, this);
    SceneMail::send(game_scene(), msg::kStartAction, engine::Value(), Message::N_DIRECT, this);
    // The x is relative to the middle: at a visible width of 1080 the particle starts at 540 - 420
    // = 120.
    MoveFlight::start({-420, 1700}, *this, [this, self = engine::Ptr<GameObject>(this), moves] {
        SceneMail::send(game_scene(), msg::kAddMove, moves, Message::N_DIRECT, this);
        SceneMail::send(game_scene(), msg::kFinishAction, "", Message::N_TUNNEL, this);
    });
}
