/*
 * Lends a wildcard piece the colour of the link being drawn and takes it back at the end. The
 * "color" property and the matching category tag change together, and the property is the only
 * record of which tag to drop.
 */
#include "GameEx/Components/Sugars/ColorfulSugar.h"

#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Components/Sugars/SugarProperties.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ObjectProperties.h"

ColorfulSugar::ColorfulSugar() {
    add_colored_states();
    ObjectFactory& factory = level().factory();
    add_component(factory.get("ColorfulSugarVisual"), "visual");
    add_component(factory.get("CircleCollider"), "collider");
    get_category().add("colorful");
    register_listeners_with_config(colored_listeners());
    register_listeners_with_config({{msg::kEnter, {}},
                                    {msg::kColorDefined, {handler_of<&ColorfulSugar::on_color_defined>(), nullptr}},
                                    {msg::kColorUndefined, {handler_of<&ColorfulSugar::on_color_undefined>(), nullptr}}});
    register_properties_with_config(
        {{prop::kDynamic, true}, {prop::kRadius, 60}, {prop::kState, "normal"}, {prop::kColor, "undefined"}, {prop::kId, "colorful"}});
}

// Reads the tag's name from "color", so it must run before that property is overwritten.
void ColorfulSugar::drop_color_tag() {
    // "undefined" is no tag: removing it changes nothing.
    get_category().remove(get(prop::kColor).to_string());
}

// Going straight from "blue" to "red" drops "blue" first; otherwise the piece would carry both
// tags and match either colour.
void ColorfulSugar::on_color_defined(Message& message) {
    drop_color_tag();
    get_category().add(message.x_param.to_string());
    set(prop::kColor, message.x_param);
}

void ColorfulSugar::on_color_undefined(Message&) {
    drop_color_tag();
    set(prop::kColor, "undefined");
}
