/*
 * Creates the three removers as its own components and passes each assigned list on to at most one
 * of them, chosen by the list's "type". The names given to the components here are the ones the
 * routing looks up, so the two must stay the same.
 */
#include "GameEx/Components/Removers/LinkRemover.h"

#include "GameEx/Components/Removers/RemoverMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/ObjectFactory.h"

LinkRemover::LinkRemover() {
    ObjectFactory& factory = level().factory();
    add_component(factory.get("NormalRemover"), "normal_remover");
    add_component(factory.get("SpecialRemover"), "special_remover");
    add_component(factory.get("SpecialLinkRemover"), "special_link_remover");
    register_listeners_with_config({{msg::kAssignRemoveTask, {handler_of<&LinkRemover::on_assign>(), nullptr}}});
}

void LinkRemover::on_assign(Message& message) {
    const std::string type = message.x_param["type"].to_string();
    const char* target = type == "normal"         ? "normal_remover"
                         : type == "special"      ? "special_remover"
                         : type == "special_link" ? "special_link_remover"
                                                  : nullptr;
    // A type outside the three, or none, sends nothing on. The list is handed over unchanged, so
    // the chosen remover reads the same entries and "type".
    if (target) SceneMail::send(get_component(target), msg::kAssignRemoveTask, message.x_param, Message::N_DIRECT, this);
    // The link tool's tunnel must not carry the task to the three removers a second time.
    message.e_transmit = Message::N_DIRECT;
}
