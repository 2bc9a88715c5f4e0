/*
 * Registers one shared handler, on_relay, for the start and finish of link and lightning removals
 * and for the trigger preview, and gives its base the tag "rimmed" as the kind of piece to look
 * after.
 */
#include "GameEx/Components/Sugars/FractureManager.h"

#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/Sugars/SugarMessages.h"

FractureManager::FractureManager() : SugarKindManager("rimmed") {
    const Handler relay = handler_of<&FractureManager::on_relay>();
    register_listeners_with_config({{msg::kLinkRemoveStart, {relay, nullptr}},
                                    {msg::kLinkRemoveFinish, {relay, nullptr}},
                                    {msg::kLightningRemoveBegin, {relay, nullptr}},
                                    {msg::kLightningRemoveFinish, {relay, nullptr}},
                                    {msg::kTriggerIndicate, {relay, nullptr}}});
}
