/*
 * Builds a tag filter and a property filter and lets the scene search by them, with no shape or
 * position involved.
 */
#include "GameEx/Components/Selectors/ColorSelector.h"

#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"

namespace {
// One filter condition, as the triple key, operator, value.
engine::Value item(const char* key, engine::Value value) { return engine::Value::list({key, "=", std::move(value)}); }
}  // namespace

ColorSelector::ColorSelector() { register_properties_with_config({{prop::kSelectColor, "red"}}); }

engine::Value ColorSelector::select(const Request&) {
    engine::Value tags = engine::Value::list({item("normal", true), item("random", true), item("timing_bomb", true)});
    // One matching tag is enough, whereas both properties must match: with "blue" selected, a
    // piece needs state "normal" and color "blue".
    tags.set("type", "or");
    engine::Value properties = engine::Value::list({item("state", "normal"), item("color", get(prop::kSelectColor))});
    properties.set("type", "and");
    return ask_scene(msg::kQueryFilter,
                     engine::Value::record({{"t_category_filter", tags}, {"t_property_filter", properties}}));
}
