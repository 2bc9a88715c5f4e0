#include "GameEx/Components/Skills/MoveSkill.h"

#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Skills/MoveFlight.h"

MoveSkill::MoveSkill() { register_listeners_with_config({{"perform", {handler_of<&MoveSkill::on_perform>(), nullptr}}}); }

void MoveSkill::on_perform(Message&) {
    SceneMail::to_scene("item_used", "MoveSkill", Message::N_TUNNEL, this);
    SceneMail::to_scene("item_remove_start", engine::Value(), Message::N_DIRECT, this);
    SceneMail::to_scene("item_add_move", engine::Value(), Message::N_TUNNEL, this);
    SceneMail::to_scene("start_action", "", Message::N_TUNNEL, this);
    MoveFlight::start({390, 150}, {-370, 1500}, this, [this, self = engine::Ptr<GameObject>(this)] {
        SceneMail::to_scene("add_move", kMoves, Message::N_DIRECT, this);
        SceneMail::to_scene("finish_action", "", Message::N_TUNNEL, this);
        SceneMail::to_scene("move_skill_hit", "", Message::N_TUNNEL, this);
    });
}
