/*
 * Assembles the ordinary coloured piece from the shared coloured states and listeners, a visual, a
 * circle collider and its default properties. Property hooks keep its category tags in step with
 * its state.
 */
#include "GameEx/Components/Sugars/NormalSugar.h"

#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Components/Sugars/SugarProperties.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/PropertyParam.h"

// Built on the first call and shared by all instances. It extends the colour hooks of the base, so
// those keep working beside the two rows added here.
const HookTable& NormalSugar::hook_table() {
    static const HookTable table(BaseSugar::color_hook_table(),
                                 {{"after_set_fenced", handler_of<&NormalSugar::after_set_fenced>()},
                                  {"after_set_tagged", handler_of<&NormalSugar::after_set_tagged>()}});
    return table;
}

NormalSugar::NormalSugar() {
    use_hooks(hook_table());
    add_colored_states();
    ObjectFactory& factory = level().factory();
    add_component(factory.get("NormalSugarVisual"), "visual");
    add_component(factory.get("CircleCollider"), "collider");
    get_category().add("normal");
    register_listeners_with_config(colored_listeners());
    PropertyConfig rows = {{prop::kDynamic, true}, {prop::kRadius, 60}, {prop::kState, "normal"}, {prop::kFenced, false}};
    // The weights are added to the local list, so they are registered in one call with the other
    // defaults.
    add_color_weights(rows);
    rows.insert(rows.end(), {{prop::kColor, "blue"},
                             {prop::kMaterial, PhysicsValues::from_material({0.1, 0.4, 0.1})},
                             {prop::kId, "-"},
                             {prop::kTagged, false}});
    register_properties_with_config(rows);
}

// Reads the new value from the message, and removes the tag again on a false value, so the tag
// does not outlive the property.
void NormalSugar::after_set_tagged(Message& message) {
    if (message.property()->x_new_value.truthy())
        get_category().add("tagged");
    else
        get_category().remove("tagged");
}
