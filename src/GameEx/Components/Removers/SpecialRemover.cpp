/*
 * Answers only lists of type "special" while the link is held, and starts the removal of the
 * listed pieces when the list is assigned. It opens no action on the scene itself.
 */
#include "GameEx/Components/Removers/SpecialRemover.h"

#include "GameEx/Components/Removers/RemoverMessages.h"
#include "GameEx/Components/Removers/RemoverProperties.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Foundations/LevelEvents.h"
#include "GameEx/Foundations/Utils/GlobalHelpers.h"

SpecialRemover::SpecialRemover() {
    register_listeners_with_config({{msg::kSelectContinue, {handler_of<&SpecialRemover::on_select_continue>(), nullptr}},
                                    {msg::kAssignRemoveTask, {handler_of<&SpecialRemover::on_assign>(), nullptr}}});
    register_properties_with_config({{prop::kEnableRemove, true}});
}

void SpecialRemover::on_select_continue(Message& message) {
    const engine::Value list = message.x_param;
    // Both special removers listen to this message, and the type decides which one answers. The
    // switch checked in on_assign() plays no part here, so the held piece is announced even while
    // removal is off.
    if (list["type"] != engine::Value("special")) return;
    for (const engine::Value& v : list.as_table().sequence())
        SceneMail::send(v.as<GameObject>(), msg::kSpecialTriggered, list, Message::N_TUNNEL, this);
    if (owner()) SceneMail::send(owner()->owner(), msg::kSpecialTriggered, list, Message::N_TUNNEL, this);
}

void SpecialRemover::on_assign(Message& message) {
    const engine::Value list = message.x_param;
    // With removal switched off, the pieces must still be unselected, and neither the scene nor
    // the event listeners hear of a removal.
    if (!get(prop::kEnableRemove).truthy()) {
        for (const engine::Value& v : list.as_table().sequence()) SceneMail::send(v.as<GameObject>(), msg::kUnselect);
        return;
    }
    TRIGGER_EVENT(evt::kRemoveStart);
    SceneMail::send(game_scene(), msg::kSpecialTouchStart, "", Message::N_TUNNEL, this);
    for (const engine::Value& v : list.as_table().sequence()) SceneMail::send(v.as<GameObject>(), msg::kStartRemove);
    SceneMail::event(evt::kSpecialRemove);
}
