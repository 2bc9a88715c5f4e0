/*
 * Implements a coloured piece that leaves another piece behind when its removal has finished.
 * Setting the "ref" property fills a weighted draw; on kRemoveFinished one reference is drawn,
 * make_piece() turns it into an object, and the scene receives that object at the old position.
 * The references must be set before the removal ends, since an empty draw brings nothing out.
 */
#include "GameEx/Components/Sugars/RandomSugar.h"

#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Components/Sugars/SugarProperties.h"
#include "GameEx/Components/Visuals/VisualMessages.h"
#include "GameEx/Foundations/ConfigManager.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/PropertyParam.h"
#include "GameEx/Resources/ConfigRegistry/ConfigRegistry.h"
#include "engine/base/Log.h"

using engine::Value;

const HookTable& RandomSugar::hook_table() {
    static const HookTable table(BaseSugar::color_hook_table(),
                                 {{"before_set_color", handler_of<&RandomSugar::before_set_color>()},
                                  {"after_set_ref", handler_of<&RandomSugar::after_set_ref>()}});
    return table;
}

RandomSugar::RandomSugar() : c_spawn_getter_(globals().RandomGenerator) {
    use_hooks(hook_table());
    add_colored_states();
    ObjectFactory& factory = level().factory();
    add_component(factory.get("RandomSugarVisual"), "visual");
    add_component(factory.get("CircleCollider"), "collider");
    get_category().add("random");
    register_listeners_with_config(colored_listeners());
    register_listeners_with_config(
        {{msg::kRemoveFinished, {handler_of<&RandomSugar::on_remove_finished>(), nullptr}}, {msg::kRemoveStarted, {}}});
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
                                     {prop::kRef, Value::table()},
                                     {prop::kId, "random"}});
}

// The colour is only a property: the piece never counts for a colour goal.
void RandomSugar::before_set_color(Message& message) {
    // Compares the incoming value, so the flag is right for the colour about to be set: "random"
    // raises it and "blue" clears it.
    b_random_color_ = message.property()->x_new_value == Value("random");
}

// The old entries go first, so a new list replaces the former one and a value that is not a table
// leaves nothing to draw. Records with "prob" 10 and 30 become entries 1 and 2, and the second
// should come out three times as often.
void RandomSugar::after_set_ref(Message& message) {
    c_spawn_getter_.clear();
    const Value& refs = message.property()->x_new_value;
    if (!refs.is_table()) return;
    int index = 0;
    for (const Value& reference : refs.as_table().sequence())
        c_spawn_getter_.add(++index, reference, reference["prob"]);
}

GameObject* RandomSugar::make_piece(const Value& reference) {
    const std::string type = reference["type"].to_string();
    // Checked before the factory is asked, so an unknown class name in the level data costs a log
    // line and no piece.
    if (!ConfigRegistry::get_instance().is_registered(type)) {
        engine::log("[RandomSugar][spawn] : class " + type + " is not known; nothing comes out");
        return nullptr;
    }
    Value properties;
    const Value tiles = level().configs().get_tiles(type);
    // The different defaults keep a tile without an id (-1) from matching a reference without an
    // index (0). The loop does not stop at a match, so the last tile with the id wins. If none
    // matches, properties stays empty and the piece keeps its class defaults.
    if (tiles.is_table())
        for (const Value& tile : tiles.as_table().sequence())
            if (tile["id"].to_number(-1) == reference["tile_index"].to_number(0)) properties = tile["properties"];
    GameObject* piece = level().factory().get(type);
    if (properties.is_table())
        properties.as_table().for_each([piece](const Value& k, const Value& v) { piece->set(k.to_string(), v); });
    return piece;
}

// Ends quietly when the draw gives no table or the class is unknown; the removal of this piece
// does not depend on a successor.
void RandomSugar::on_remove_finished(Message&) {
    const Value reference = c_spawn_getter_.get();
    if (!reference.is_table()) return;
    GameObject* piece = make_piece(reference);
    if (!piece) return;
    // Placed before it is handed over, so the scene receives the piece already at this one's
    // position.
    piece->set_position(position());
    GameObject* scene = game_scene();
    if (!scene) return;
    scene->send_message(MessagePool::get_free_ex(msg::kAddSugar, piece, Message::N_TUNNEL, this));
    // Follows kAddSugar, so the scene has been given the chocolate before it is told of its
    // effect.
    if (piece->get_category().has("chocolate"))
        scene->send_message(MessagePool::get_free_ex(msg::kChocolateAffect, "chocolate", Message::N_TUNNEL, this));
}
