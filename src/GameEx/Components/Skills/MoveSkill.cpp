/*
 * Adds moves through a MoveFlight as soon as kPerform arrives. The item messages and the start of
 * the action go out at once, while the moves, the end of the action and the hit message wait for
 * the arrival callback.
 */
#include "GameEx/Components/Skills/MoveSkill.h"

#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Skills/MoveFlight.h"
#include "GameEx/Components/Skills/SkillMessages.h"

MoveSkill::MoveSkill() { register_listeners_with_config({{msg::kPerform, {handler_of<&MoveSkill::on_perform>(), nullptr}}}); }

void MoveSkill::on_perform(Message&) {
    SceneMail::send(game_scene(), msg::kItemUsed, "MoveSkill", Message::N_TUNNEL, this);
    SceneMail::send(game_scene(), msg::kItemRemoveStart, engine::Value(), Message::N_DIRECT, this);
    SceneMail::send(game_scene(), msg::kItemAddMove, engine::Value(), Message::N_TUNNEL, this);
    SceneMail::send(game_scene(), msg::kStartAction, "", Message::N_TUNNEL, this);
    // The callback runs after this method has returned, so it holds its own reference to the
    // skill. The moves are added before the action finishes.
    MoveFlight::start({390, 150}, *this, [this, self = engine::Ptr<GameObject>(this)] {
        SceneMail::send(game_scene(), msg::kAddMove, kMoves, Message::N_DIRECT, this);
        SceneMail::send(game_scene(), msg::kFinishAction, "", Message::N_TUNNEL, this);
        SceneMail::send(game_scene(), msg::kMoveSkillHit, "", Message::N_TUNNEL, this);
    });
}
