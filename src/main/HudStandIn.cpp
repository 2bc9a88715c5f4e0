#include "HudStandIn.h"

#include "GameEx/Components/SceneMail.h"
#include "engine/scene/Director.h"

namespace {
const char* const kKey = "all_target_animation_finish";
}

HudStandIn::HudStandIn() {
    ListenerConfig rows;
    for (const char* name : {"link_remove_finish", "special_remove_finish", "game_win", "game_lose", "game_lose_bomb",
                             "game_end", "bonus_clear"})
        rows.push_back({name, {handler_of<&HudStandIn::on_flights_due>(), nullptr}});
    register_listeners_with_config(rows);
}

HudStandIn::~HudStandIn() { engine::Director::instance().scheduler().unschedule_all_for(this); }

void HudStandIn::on_flights_due(Message&) {
    engine::Director::instance().scheduler().schedule(
        this, kKey, [](double) { SceneMail::to_scene(kKey, "", Message::N_TUNNEL); }, 0, 0, 0);
}
