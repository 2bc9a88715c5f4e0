#include "GameEx/Components/InputHandlers/SkillTouchHandler.h"

SkillTouchHandler::SkillTouchHandler() : TouchComponent(Mode{true, false, kCreatedZOrder}) {
    register_properties_with_config({{"enable", true}});
}
