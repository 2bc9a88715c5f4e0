/*
 * Runs a chocolate's removal, reset and spread over the board. Breaking follows the shared rimmed
 * and obstacle handlers, to which this class adds its own steps on removal and reset. One selector
 * serves both the rim and the spread, so each question sets the filter and the radius anew. A
 * spread finds a piece to eat, takes it off the scene, puts a fresh chocolate in its place and
 * reports through the message result whether that happened.
 */
#include "GameEx/Components/Sugars/ChocolateSugar.h"

#include "GameEx/Components/Filters/PieceTraits.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/Selectors/SelectorProperties.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Components/Sugars/SugarProperties.h"
#include "GameEx/Components/Visuals/VisualMessages.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/LevelEvents.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/RunActionWithDelay.h"
#include "GameEx/Foundations/Utils/GlobalHelpers.h"

using engine::Value;

namespace {
// The round waits while a new chocolate grows over the eaten piece.
constexpr double kSpreadHold = 1.2;

// Builds one condition as key, operator and value: item("random", false) gives {"random", "=",
// false}.
Value item(const char* key, Value value) { return Value::list({key, "=", std::move(value)}); }

// Ordinary pieces at rest that no fence holds, other than mystery pieces and timing bombs.
Value spread_filter() {
    // The two exclusions are tag conditions and the resting state is a property condition, so they
    // travel as two separate filters in one record.
    Value tags = PieceTraits::free_plain({item("random", false), item("timing_bomb", false)});
    Value properties = Value::list({item("state", "normal")});
    properties.set("type", "and");
    return Value::record({{"t_category_filter", tags}, {"t_property_filter", properties}});
}
}  // namespace

ChocolateSugar::ChocolateSugar() : RimmedSugar(nullptr) {
    add_obstacle_states();
    ObjectFactory& factory = level().factory();
    add_component(factory.get("ChocolateSugarVisual"), "visual");
    add_component(factory.get("CircleCollider"), "collider");
    add_component(factory.get("CircleSelector"), "selector");
    for (const char* tag : {"chocolate", "fracture", "rimmed"}) get_category().add(tag);
    register_listeners_with_config(rimmed_listeners());
    // The removal and reset handlers call the shared blast and obstacle steps themselves before
    // adding their own.
    register_listeners_with_config({{msg::kFinishRemove, {handler_of<&ChocolateSugar::on_finish_remove>(), nullptr}},
                                    {msg::kAffect, {handler_of<&ChocolateSugar::on_affect>(), nullptr}},
                                    {msg::kReset, {handler_of<&ChocolateSugar::on_reset>(), nullptr}}});
    // The two reaches are equal here but read separately, "affect_radius" by the spread and
    // "select_radius" by the rim, so either can change alone.
    register_properties_with_config({{prop::kRadius, 60},
                                     {prop::kState, "normal"},
                                     {prop::kLayers, 1},
                                     {prop::kDynamic, false},
                                     {prop::kAffectRadius, 70},
                                     {prop::kSelectRadius, 70},
                                     {prop::kId, "chocolate"}});
}

// Both settings stay on the selector after the call. A caller that set only one would search with
// what the last question left, so a spread's filter could narrow the rim.
Value ChocolateSugar::area(const Value& filter, const Value& radius) {
    GameObject* selector = get_component("selector");
    selector->set(prop::kFilter, filter);
    selector->set(prop::kSelectRadius, radius);
    return ask_selector();
}

Value ChocolateSugar::rim_area() { return area(Value::table(), own("select_radius")); }

void ChocolateSugar::on_affect(Message& message) {
    const Value found = area(spread_filter(), own("affect_radius"));
    // Script lists count from 1, so found[1] is the first piece; the empty answer has to be caught
    // before indexing.
    GameObject* eaten = found.as_table().sequence().empty() ? nullptr : found[1].as<GameObject>();
    GameObject* scene = game_scene();
    if (!eaten || !scene) {
        // False makes the manager ask another chocolate; up to here nothing on the board has
        // changed.
        message.x_result = false;
        return;
    }
    // Holds the eaten piece until this handler returns, even if the scene lets go of it during the
    // removal.
    engine::Ptr<GameObject> keep(eaten);
    send_message(MessagePool::get_free_ex(msg::kAffectAnimation, Value(eaten), Message::N_TUNNEL, this));
    // Read before the removal, after which the piece's position need no longer be the place that
    // was eaten.
    const engine::Vec2 place = eaten->position();
    scene->send_message(MessagePool::get_free_ex(msg::kRemoveSugarSilent, Value(eaten), Message::N_TUNNEL, this));
    GameObject* grown = level().factory().get("ChocolateSugar");
    grown->set_position(place);
    scene->send_message(MessagePool::get_free_ex(msg::kAddSugar, Value(grown), Message::N_TUNNEL, this));
    scene->send_message(MessagePool::get_free_ex(msg::kChocolateSpread, "", Message::N_TUNNEL, this));
    // The action is empty because only the delay counts.
    RUN_ACTION_WITH_DELAY(*this, kSpreadHold, [] {});
    message.x_result = true;
}

void ChocolateSugar::on_finish_remove(Message& message) {
    on_blast_finish_remove(message);
    TRIGGER_EVENT(evt::kSugarRemove, Value::record({{"type", "chocolate"}}));
}

// Every new life starts with one layer: a spread or an attack gives no more; a map does, after.
void ChocolateSugar::on_reset(Message& message) {
    // The shared reset goes first, so the single layer written next stands whatever count it
    // leaves.
    on_obstacle_reset(message);
    set(prop::kLayers, 1);
}
