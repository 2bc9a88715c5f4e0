/*
 * Passes the base a mode that swallows touches, ignores ranges and starts at order 99.
 */
#include "GameEx/Components/InputHandlers/SkillTouchHandler.h"
#include "GameEx/Foundations/ObjectProperties.h"

SkillTouchHandler::SkillTouchHandler() : TouchComponent(Mode{true, false, kCreatedZOrder}) {
    register_properties_with_config({{prop::kEnable, true}});
}
