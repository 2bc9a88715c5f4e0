#include "GameEx/Components/Sugars/PandaSugar.h"

#include "GameEx/Foundations/ObjectFactory.h"

PandaSugar::PandaSugar() {
    add_obstacle_states();
    ObjectFactory& factory = ObjectFactory::get_instance();
    add_component(factory.get("PandaSugarVisual"), "visual");
    add_component(factory.get("CircleCollider"), "collider");
    get_category().add("panda");
    register_listeners_with_config({{"start_remove", {nullptr, handler_of<&PandaSugar::on_start_remove>()}},
                                    {"finish_remove", {handler_of<&PandaSugar::on_blast_finish_remove>(), nullptr}},
                                    {"remove_started", {handler_of<&PandaSugar::on_remove_started>(), nullptr}},
                                    {"reset", {handler_of<&PandaSugar::on_reset>(), nullptr}}});
    register_properties_with_config({{"dynamic", true}, {"state", "normal"}, {"id", "panda"}});
}
