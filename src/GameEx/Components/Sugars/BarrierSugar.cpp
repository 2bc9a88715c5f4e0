/*
 * Builds a barrier from a box collider and a visual, and mirrors two properties onto the node:
 * after-set hooks copy the rotation to the node's rotation and the id to its name. Change the
 * properties rather than the node, since nothing here copies a value back.
 */
#include "GameEx/Components/Sugars/BarrierSugar.h"

#include "GameEx/Components/Sugars/SugarProperties.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Foundations/PropertyParam.h"

const HookTable& BarrierSugar::hook_table() {
    // Built on the first call and shared by all barriers.
    static const HookTable table(GameObject::hook_table(),
                                 {{"after_set_rotation", handler_of<&BarrierSugar::after_set_rotation>()},
                                  {"after_set_id", handler_of<&BarrierSugar::after_set_id>()}});
    return table;
}

BarrierSugar::BarrierSugar() {
    use_hooks(hook_table());
    ObjectFactory& factory = level().factory();
    add_component(factory.get("BoxCollider"), "collider");
    add_component(factory.get("BarrierSugarVisual"), "visual");
    register_properties_with_config({{prop::kRotation, 0}, {prop::kId, "barrier"}});
}

void BarrierSugar::after_set_rotation(Message& message) { set_rotation(message.property()->x_new_value.to_number()); }

void BarrierSugar::after_set_id(Message& message) { set_name(message.property()->x_new_value.to_string()); }
