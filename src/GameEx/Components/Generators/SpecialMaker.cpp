/*
 * Builds a piece from its class key through the sender's level, then posts it to the sender's game
 * scene; callers must be ready for a null result.
 */
#include "GameEx/Components/Generators/SpecialMaker.h"

#include <set>

#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Resources/ConfigRegistry/ConfigRegistry.h"
#include "engine/base/Log.h"

GameObject* SpecialMaker::make(const std::string& key, const engine::Vec2& position, GameObject& sender,
                               const engine::Value& color) {
    if (!ConfigRegistry::get_instance().is_registered(key)) {
        static std::set<std::string> said;
        // insert reports true only the first time a key is added, so a repeated request stays
        // quiet.
        if (said.insert(key).second) engine::log_detail("special generation: class " + key + " is not registered; no piece made");
        return nullptr;
    }
    GameObject* piece = sender.level().factory().get(key);
    piece->set_position(position);
    if (!color.is_nil()) piece->set(prop::kSelectColor, color);
    // Sent last, so that whoever handles the message finds the piece already placed and coloured.
    SceneMail::send(sender.game_scene(), msg::kAddSugar, piece, Message::N_TUNNEL, &sender);
    return piece;
}
