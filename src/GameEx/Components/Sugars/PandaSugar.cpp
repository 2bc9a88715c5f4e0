/*
 * Sets up a dynamic obstacle piece that reacts to direct removal and to a reset. Its handlers come
 * from the base class; only the wiring is done here.
 */
#include "GameEx/Components/Sugars/PandaSugar.h"

#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Components/Sugars/SugarProperties.h"
#include "GameEx/Components/Visuals/VisualMessages.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"

PandaSugar::PandaSugar() {
    add_obstacle_states();
    ObjectFactory& factory = level().factory();
    add_component(factory.get("PandaSugarVisual"), "visual");
    add_component(factory.get("CircleCollider"), "collider");
    get_category().add("panda");
    // These rows hold nothing for selection, link removal or lightning removal, and no selector
    // component is added above. A link that ends beside the piece therefore finds no rim test
    // here, and removal has to come in through kStartRemove.
    register_listeners_with_config({{msg::kStartRemove, {nullptr, handler_of<&PandaSugar::on_start_remove>()}},
                                    {msg::kFinishRemove, {handler_of<&PandaSugar::on_blast_finish_remove>(), nullptr}},
                                    {msg::kRemoveStarted, {handler_of<&PandaSugar::on_remove_started>(), nullptr}},
                                    {msg::kReset, {handler_of<&PandaSugar::on_reset>(), nullptr}}});
    register_properties_with_config({{prop::kDynamic, true}, {prop::kState, "normal"}, {prop::kId, "panda"}});
}
