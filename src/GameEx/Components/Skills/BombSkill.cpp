/*
 * Blows up the pieces around a touched point within a single call, with no delay. The base class
 * turns the touch into use, which selects the pieces, announces the blast to the scene, hands the
 * list to the "remover" component and closes the round again. The start and finish of the special
 * removal carry the same record.
 */
#include "GameEx/Components/Skills/BombSkill.h"

#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Components/Filters/FilterExpression.h"
#include "GameEx/Components/Filters/PieceTraits.h"
#include "GameEx/Components/Removers/RemoverMessages.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Skills/SkillEffects.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/ObjectFactory.h"

using engine::Value;
using FE = FilterExpression;

namespace {
constexpr int kEffectZOrder = 10;
}

Value BombSkill::area_filter() {
    return FE::query(PieceTraits::any_tag(PieceTraits::Blasted),
                     FE::all({FE::item("state", "=", "normal")}));
}

BombSkill::BombSkill() : ItemSkill("BombSkill", 160, area_filter(), false) {
    add_component(level().factory().get("BombRemover"), "remover");
}

void BombSkill::use(const engine::Vec2& p) {
    // This test stands before begin_use, so a touch at x = 39 is not reported as a use and leaves
    // the skill enabled for another touch; x = 40 passes.
    if (p.x < kLeft || p.x > kRight || p.y < kBottom || p.y > kTop) return;
    begin_use();
    SceneMail::send(game_scene(), msg::kStartAction, "", Message::N_TUNNEL, this);
    // An empty list is not refused: begin_use has already run, so a touch inside the bounds uses
    // the item even where it hits no piece.
    const Value pieces = select_at(p);
    const Value record = Value::record({{"c_list", pieces}, {"t_pos", PhysicsValues::from_point(p)}});
    SceneMail::send(game_scene(), msg::kSpecialRemoveStart, record, Message::N_TUNNEL, this);
    SceneMail::send(get_component("remover"), msg::kAssignRemoveTask, pieces, Message::N_DIRECT, this);
    SkillEffects::particle(*this, "bomb_remove_particle_1", p, kEffectZOrder, 1.5, true);
    SkillEffects::particle(*this, "bomb_remove_particle_2", p, kEffectZOrder, 1, true);
    SkillEffects::particle(*this, "bomb_remove_particle_3", p, kEffectZOrder, 1.5, true);
    SceneMail::send(game_scene(), msg::kSpecialRemoveFinish, record, Message::N_TUNNEL, this);
    SceneMail::send(game_scene(), msg::kFinishAction, "", Message::N_TUNNEL, this);
    SceneMail::send(game_scene(), msg::kBombSkillHit, "", Message::N_TUNNEL, this);
}
