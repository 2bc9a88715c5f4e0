/*
 * Keeps a list of the colourful pieces on the board and forwards link colour messages to them. Add
 * and remove messages maintain the list, and the relay walks a copy of it.
 */
#include "GameEx/Components/Sugars/ColorfulManager.h"

#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Foundations/ObjectMessages.h"

#include <algorithm>

ColorfulManager::ColorfulManager() {
    register_listeners_with_config({{msg::kAddSugar, {handler_of<&ColorfulManager::on_add_sugar>(), nullptr}},
                                    {msg::kRemoveSugar, {handler_of<&ColorfulManager::on_remove_sugar>(), nullptr}},
                                    {msg::kRemoveSugarSilent, {handler_of<&ColorfulManager::on_remove_sugar>(), nullptr}},
                                    {msg::kColorDefined, {handler_of<&ColorfulManager::on_relay>(), nullptr}},
                                    {msg::kColorUndefined, {handler_of<&ColorfulManager::on_relay>(), nullptr}}});
}

void ColorfulManager::on_add_sugar(Message& message) {
    auto* piece = message.x_param.as<GameObject>();
    if (!piece || !piece->get_category().has("colorful")) return;
    ObjectHandle<> handle(piece);
    // A piece announced twice is kept once, so it gets each colour message once.
    if (std::find(t_pieces_.begin(), t_pieces_.end(), handle) == t_pieces_.end()) t_pieces_.push_back(handle);
}

void ColorfulManager::on_remove_sugar(Message& message) {
    auto* piece = message.x_param.as<GameObject>();
    // Handles whose object is gone are swept out on the same pass, whichever piece is being
    // removed.
    std::erase_if(t_pieces_, [piece](const ObjectHandle<>& h) { return !h || h.get() == piece; });
}

void ColorfulManager::on_relay(Message& message) {
    // A piece's answer may take pieces off the board: walk the set as it was.
    const std::vector<ObjectHandle<>> pieces = t_pieces_;
    // The copy holds handles, not owners, so a piece destroyed by an earlier answer yields null
    // and is skipped.
    for (const auto& handle : pieces)
        if (GameObject* piece = handle.get()) piece->send_message(message);
}
