/*
 * Sets up a coloured piece that pays moves when it is removed. The constructor wires hooks,
 * components, tags, listeners and properties; the remove-finished and the silent-removal messages
 * both lead to on_reward(). That opens an action on the scene, flies a particle to the move
 * counter and, on arrival, adds the moves and closes the action. The landing code works without
 * the piece, which may be gone by then.
 */
#include "GameEx/Components/Sugars/AddMoveSugar.h"

#include <cmath>

#include "GameEx/Components/Removers/HomingFlight.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/Scene/UIComponent.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Components/Sugars/SugarProperties.h"
#include "GameEx/Components/Visuals/VisualMessages.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/PropertyParam.h"
#include "engine/scene/Director.h"

using engine::Value;

namespace {
constexpr double kStepsOfFlight = 6;  // the distance / 0.1 / 60
constexpr int kFlightZ = 11;
constexpr double kFlightSpeed = 100;
constexpr int kLandingZ = 99;
constexpr double kLandingScale = 1.6;

}  // namespace

const HookTable& AddMoveSugar::hook_table() {
    // Built on the first call and shared by all pieces of the class; it adds its colour hook on
    // top of the base colour table.
    static const HookTable table(BaseSugar::color_hook_table(),
                                 {{"before_set_color", handler_of<&AddMoveSugar::before_set_add_move_color>()}});
    return table;
}

AddMoveSugar::AddMoveSugar() {
    use_hooks(hook_table());
    add_colored_states();
    ObjectFactory& factory = level().factory();
    add_component(factory.get("AddMoveSugarVisual"), "visual");
    add_component(factory.get("CircleCollider"), "collider");
    get_category().add("add_move");
    get_category().add("normal");
    register_listeners_with_config({{msg::kLock, {handler_of<&AddMoveSugar::on_lock>(), nullptr}},
                                    {msg::kSelect, {handler_of<&AddMoveSugar::on_select>(), nullptr}},
                                    {msg::kUnselect, {handler_of<&AddMoveSugar::on_unselect>(), nullptr}},
                                    {msg::kStartRemove, {nullptr, handler_of<&AddMoveSugar::on_start_remove>()}},
                                    {msg::kFinishRemove, {handler_of<&AddMoveSugar::on_finish_remove>(), nullptr}},
                                    {msg::kRemoveFinished, {handler_of<&AddMoveSugar::on_reward>(), nullptr}},
                                    {msg::kRemoveStarted, {handler_of<&AddMoveSugar::on_nothing>(), nullptr}},
                                    {msg::kRemoveSugarSilent, {handler_of<&AddMoveSugar::on_reward>(), nullptr}},
                                    {msg::kReset, {handler_of<&AddMoveSugar::on_reset>(), nullptr}},
                                    {msg::kEnter, {handler_of<&AddMoveSugar::on_enter>(), nullptr}}});
    // The colour weights are 10 for blue, 10 for yellow and 0 for the rest, so a "random" colour
    // falls on one of these two.
    register_properties_with_config({{prop::kDynamic, true},
                                     {prop::kProbRed, 0},
                                     {prop::kProbGreen, 0},
                                     {prop::kProbBlue, 10},
                                     {prop::kProbYellow, 10},
                                     {prop::kProbPink, 0},
                                     {prop::kProbWhite, 0},
                                     {prop::kColor, "random"},
                                     {prop::kRadius, 60},
                                     {prop::kState, "normal"},
                                     {prop::kId, "random"}});
}

// The colour is never a tag, so the piece never counts toward a colour goal.
void AddMoveSugar::before_set_add_move_color(Message& message) {
    // Looks at the value about to be set, so the flag records that a random colour was asked for,
    // not which one came out.
    b_random_color_ = message.property()->x_new_value == Value("random");
}

void AddMoveSugar::on_reward(Message&) {
    GameObject* scene = game_scene();
    if (!scene) return;
    const Value section = scene->get(prop::kState);
    // Only these two scene states pay; a removal in any other state ends here without a flight or
    // moves.
    if (section != Value("player_remove_section") && section != Value("item_remove_section")) return;
    // Sent after the early returns, because each start needs the finish message at the landing; a
    // return between the two would leave the action open.
    SceneMail::send(game_scene(), msg::kStartAction, "", Message::N_DIRECT, this);
    const engine::Vec2 target = UIComponent::moves_counter_position(*this);
    // The start is copied now, as the piece may leave the board during the flight.
    const engine::Vec2 from = position();
    auto flying = HomingFlight::take_particle(*this, "skill_flying_particle");
    // Endless, so the particle cannot run out on the way; the landing code ends it.
    flying->set_duration(-1);
    flying->set_local_z_order(kFlightZ);
    flying->set_auto_remove_on_finish(false);
    flying->set_speed(kFlightSpeed);
    flying->set_position(from);
    SceneMail::send(game_scene(), msg::kNormalAddChild, flying, Message::N_DIRECT, this);
    // A sixth of the way per step: 600 units give steps of 100, so the flight takes about six
    // steps at any distance.
    const double step = std::hypot(target.x - from.x, target.y - from.y) / kStepsOfFlight;
    // The callback keeps a raw pointer. With auto removal off, the node does not remove itself
    // before the landing.
    engine::ParticleSystemNode* node = flying.get();
    // The scene can go away during the flight, so the callback holds a handle and asks it again on
    // arrival.
    ObjectHandle<GameObject> held_scene(scene);
    HomingFlight::to_point(node, target, step, [node, target, held_scene](GameObject*) {
        if (GameObject* level_scene = held_scene.get()) {
            // The scene does the asking here, since the piece may no longer exist.
            auto landing = HomingFlight::take_particle(*level_scene, "bonus_remove_particle");
            landing->set_position(target);
            landing->set_local_z_order(kLandingZ);
            landing->set_scale(kLandingScale);
            landing->set_auto_remove_on_finish(true);
            SceneMail::send(level_scene, msg::kNormalAddChild, landing);
            // The moves are added on arrival, so the gain falls together with the landing burst.
            SceneMail::send(level_scene, msg::kAddMove, kMoves, Message::N_TUNNEL);
        }
        // Ends the endless particle; with auto removal back on, the node leaves once it is done.
        node->set_duration(0);
        node->set_auto_remove_on_finish(true);
        // Sent last, so the moves are already added when the action closes.
        SceneMail::send(held_scene.get(), msg::kFinishAction);
    });
}
