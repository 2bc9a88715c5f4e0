/*
 * Changes a piece's colour in two steps: "transform" only sends "start_transform", and the colour
 * changes when "finish_transform" arrives. Entering the board prepares both sources of the next
 * colour, the weighted bag and the split "color_seq", and "type" decides which one is used. Every
 * change goes through the "color" property, so that before_set_color keeps the category tags in
 * step with it.
 */
#include "GameEx/Components/Sugars/TransformSugar.h"

#include <optional>

#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Components/Sugars/SugarProperties.h"
#include "GameEx/Components/Visuals/VisualMessages.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/PropertyParam.h"
#include "GameEx/Foundations/Utils/GlobalHelpers.h"

using engine::Value;

namespace {
// The colour indices of the bag, 1 to 6.
const char* const kColors[] = {"red", "green", "blue", "yellow", "pink", "white"};
const std::string kTransformTag = "transform_";

// Counts from 1, as the bag does: "red" gives 1 and "white" 6. "random" or an unknown name gives
// no index.
std::optional<int> index_of(const std::string& color) {
    for (int i = 0; i < 6; ++i)
        if (color == kColors[i]) return i + 1;
    return std::nullopt;
}
}  // namespace

const HookTable& TransformSugar::hook_table() {
    static const HookTable table(BaseSugar::color_hook_table(),
                                 {{"before_set_color", handler_of<&TransformSugar::before_set_color>()},
                                  {"after_set_fenced", handler_of<&TransformSugar::after_set_fenced>()}});
    return table;
}

TransformSugar::TransformSugar() : c_color_bag_(globals().RandomGenerator) {
    use_hooks(hook_table());
    add_colored_states();
    ObjectFactory& factory = level().factory();
    add_component(factory.get("TransformSugarVisual"), "visual");
    add_component(factory.get("CircleCollider"), "collider");
    get_category().add("normal");
    get_category().add("transform");
    register_listeners_with_config(colored_listeners());
    register_listeners_with_config({{msg::kTransform, {handler_of<&TransformSugar::on_transform>(), nullptr}},
                                    {msg::kFinishTransform, {handler_of<&TransformSugar::on_finish_transform>(), nullptr}},
                                    {msg::kEnter, {handler_of<&TransformSugar::on_transform_enter>(), nullptr}}});
    register_properties_with_config({{prop::kDynamic, true},
                                     {prop::kRadius, 60},
                                     {prop::kState, "normal"},
                                     {prop::kFenced, false},
                                     {prop::kProbRed, 0},
                                     {prop::kProbGreen, 0},
                                     {prop::kProbBlue, 0},
                                     {prop::kProbYellow, 0},
                                     {prop::kProbPink, 10},
                                     {prop::kProbWhite, 0},
                                     {prop::kColor, "blue"},
                                     {prop::kMaterial, PhysicsValues::from_material({0.1, 0.4, 0.1})},
                                     {prop::kId, "-"},
                                     {prop::kType, "sequence"},
                                     {prop::kColorSeq, "green,red,blue"}});
}

// Runs before the new value is stored, so the property still reads as the old colour and its tags
// can be taken off. Going from "blue" to "pink" removes "blue" and "transform_blue", then adds
// "pink" and "transform_pink".
void TransformSugar::before_set_color(Message& message) {
    const Value old_color = get(prop::kColor);
    if (old_color.is_string() && old_color.as_string() != "random") {
        get_category().remove(old_color.as_string());
        get_category().remove(kTransformTag + old_color.as_string());
    }
    const Value& color = message.property()->x_new_value;
    // "random" is not a colour yet, so it gets no tags; they come when an actual colour is set.
    b_random_color_ = color == Value("random");
    if (b_random_color_) return;
    get_category().add(color.to_string());
    get_category().add(kTransformTag + color.to_string());
}

// The weights are pushed in the order of kColors, so the bag's indices match index_of. The
// registered defaults give 0, 0, 0, 0, 10, 0 and the start colour "blue" index 3, which tells the
// bag the colour to start from.
void TransformSugar::on_transform_enter(Message& message) {
    on_enter(message);
    Value weights = Value::table();
    for (const char* c : kColors) weights.push(get(std::string("prob_") + c).to_number(0));
    c_color_bag_.set_target(weights, index_of(get(prop::kColor).to_string()));
    // If the split gives nothing the list is empty, and a "sequence" piece then keeps its colour.
    t_sequence_ = SPLIT_STRING(get(prop::kColorSeq).to_string(), ",").value_or(std::vector<std::string>{});
    // The first change takes the first entry.
    n_sequence_position_ = t_sequence_.empty() ? 0 : t_sequence_.size() - 1;
}

void TransformSugar::on_transform(Message&) { send_self(msg::kStartTransform); }

void TransformSugar::on_finish_transform(Message&) {
    // Read at each change, so a new "type" counts from the next one; a value other than these two
    // leaves the colour alone.
    const std::string type = get(prop::kType).to_string();
    if (type == "sequence") {
        if (t_sequence_.empty()) return;
        // With "green,red,blue" the position starts at 2, so the changes give 0, 1, 2 and 0 again:
        // green, red, blue, green.
        n_sequence_position_ = (n_sequence_position_ + 1) % t_sequence_.size();
        set(prop::kColor, t_sequence_[n_sequence_position_]);
    } else if (type == "random") {
        // The range is checked before the index reaches the array: a draw of 5 reads kColors[4],
        // "pink". An empty draw keeps the present colour.
        if (const std::optional<int> index = c_color_bag_.draw_next_repeat(); index && *index >= 1 && *index <= 6)
            set(prop::kColor, kColors[*index - 1]);
    }
}
