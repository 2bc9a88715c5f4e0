/*
 * Binds the scene classes to the string keys by which the object factory and the component tables
 * ask for them, so a key must match the name used there exactly.
 */
#include "GameEx/Components/Scene/SceneClasses.h"

#include "GameEx/Components/Scene/GameScene.h"
#include "GameEx/Components/Scene/GameSceneTournament.h"
#include "GameEx/Components/Scene/RankHandler.h"
#include "GameEx/Components/Scene/ScoreHandler.h"
#include "GameEx/Components/Scene/SoundPerformer.h"
#include "GameEx/Components/Scene/TargetHandler.h"
#include "GameEx/Components/Scene/TargetHandlerTournament.h"
#include "GameEx/Resources/ConfigRegistry/ConfigRegistry.h"

// Must run before a tournament scene is constructed: its constructor checks the registry and
// leaves out a component whose key, such as "TargetHandlerTournament", is not there yet.
void SceneClasses::register_all() {
    ConfigRegistry& registry = ConfigRegistry::get_instance();
    registry.register_class<GameScene>("GameScene");
    registry.register_class<GameSceneTournament>("GameSceneTournament");
    registry.register_class<TargetHandler>("TargetHandler");
    registry.register_class<TargetHandlerTournament>("TargetHandlerTournament");
    registry.register_class<ScoreHandler>("ScoreHandler");
    registry.register_class<RankHandler>("RankHandler");
    registry.register_class<SoundPerformer>("SoundPerformer");
}
