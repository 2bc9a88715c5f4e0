/*
 * Launches a factory-made key piece from the emitter's own position at each emission and mails it
 * to the scene, provided the class "KeySugar" is registered.
 */
#include "GameEx/Components/Emitters/KeyEmitter.h"

#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Components/Emitters/EmitterProperties.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ObjectProperties.h"
#include "GameEx/Resources/ConfigRegistry/ConfigRegistry.h"
#include "engine/base/Log.h"

KeyEmitter::KeyEmitter() {
    get_category().add("key_emitter");
    register_listeners_with_config(emitter_listeners());
    register_properties_with_config({{prop::kEmitInterval, 0.033}, {prop::kEmitSpeedX, 10}, {prop::kEmitSpeedY, 300}});
}

void KeyEmitter::emit() {
    // Tested before the factory is asked for the class. tick() has already spent the task, so
    // without the class the tasks run down and no key appears.
    if (!ConfigRegistry::get_instance().is_registered("KeySugar")) {
        // The flag is shared by all key emitters, so the line is logged once per run of the
        // program and not at every tick.
        static bool said = false;
        if (!said) engine::log_detail("key emitter: class KeySugar is not registered; no key dropped");
        said = true;
        return;
    }
    GameObject* key = level().factory().get("KeySugar");
    launch(*key, position(), *this);
    key->set(prop::kMaterial, PhysicsValues::from_material({1, 0, 0}));
    SceneMail::send(game_scene(), msg::kAddSugar, key, Message::N_DIRECT, this);
}
