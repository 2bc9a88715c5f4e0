/*
 * Wears a coconut down by the weight of its hits and removes it when no layer is left. The base
 * class works out each weight and calls take_hit, which stores the new count, tells the visual and
 * fires the removal event. The end of the removal comes back later as a message, and only then
 * does the piece leave the scene.
 */
#include "GameEx/Components/Sugars/CocoSugar.h"

#include <algorithm>

#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Components/Sugars/SugarProperties.h"
#include "GameEx/Components/Visuals/VisualMessages.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"

using engine::Value;

CocoSugar::CocoSugar() {
    add_component(level().factory().get("CocoSugarVisual"), "visual");
    build("coco", {{msg::kRemoveStarted, {handler_of<&CocoSugar::on_nothing>(), nullptr}},
                   {msg::kFinishRemove, {handler_of<&CocoSugar::on_coco_finish_remove>(), nullptr}},
                   {msg::kReset, {handler_of<&CocoSugar::on_coco_reset>(), nullptr}}});
    register_properties_with_config({{prop::kState, "normal"},
                                     {prop::kRadius, 124},
                                     {prop::kId, "coco"},
                                     {prop::kAccumulateNormal, 1},
                                     {prop::kAccumulateSpecial, 2},
                                     {prop::kAccumulateLunet, 1},
                                     {prop::kDynamic, false},
                                     {prop::kLayers, 10}});
}

void CocoSugar::take_hit(double weight) {
    const double layers = get(prop::kLayers).to_number(0);
    // Once the count is 0 further hits stop here, so the removal event is not fired again before a
    // reset.
    if (weight <= 0 || layers <= 0) return;
    // With 1 layer left, a special hit of weight 2 gives 0, not -1.
    const double left = std::max(0.0, layers - weight);
    set(prop::kLayers, left);
    // The message carries the count from before the hit: 10 layers hit with weight 3 store 7 and
    // send 10, so a receiver can work out both ends.
    send_message(MessagePool::get_free_ex(msg::kLayerReduce, layers, Message::N_TUNNEL, this));
    if (left == 0) c_state_machine_.do_event("remove");
}

// Sent by the visual once its crumbles have played; balances the visual's "start_action".
void CocoSugar::on_coco_finish_remove(Message&) {
    send_self(msg::kRemoveFinished);
    send_scene(msg::kRemoveSugar, Message::N_TUNNEL);
    SceneMail::send(game_scene(), msg::kFinishAction, "", Message::N_DIRECT, this);
}

void CocoSugar::on_coco_reset(Message& message) {
    // A rim weight still pending from an earlier life must not count against the new one.
    n_remove_counter_ = 0;
    on_reset(message);
}
