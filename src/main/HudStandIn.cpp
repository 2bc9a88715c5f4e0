/*
 * Turns each listed removal or end-of-level message into one tunnelling message to the game scene,
 * sent from the scheduler and not from inside the handler.
 */
#include "HudStandIn.h"

#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Visuals/VisualMessages.h"
#include "engine/scene/Director.h"

namespace {
const char* const kKey = "all_target_animation_finish";
}

HudStandIn::HudStandIn() {
    ListenerConfig rows;
    for (const Name& name : {msg::kLinkRemoveFinish, msg::kSpecialRemoveFinish, msg::kGameWin, msg::kGameLose,
                             msg::kGameLoseBomb, msg::kGameEnd, msg::kBonusClear})
        rows.push_back({name, {handler_of<&HudStandIn::on_flights_due>(), nullptr}});
    register_listeners_with_config(rows);
}

// The scheduled callback is registered under this object, so a send still pending must be dropped
// before the object goes.
HudStandIn::~HudStandIn() { engine::Director::instance().scheduler().unschedule_all_for(this); }

void HudStandIn::on_flights_due(Message&) {
    // A zero interval, repeat and delay ask for a single call on a coming scheduler update, after
    // the current message has been handled.
    engine::Director::instance().scheduler().schedule(
        this, kKey, [this](double) { SceneMail::send(game_scene(), msg::kAllTargetAnimationFinish, "", Message::N_TUNNEL); }, 0, 0, 0);
}
