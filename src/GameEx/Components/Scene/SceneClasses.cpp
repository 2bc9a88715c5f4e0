#include "GameEx/Components/Scene/SceneClasses.h"

#include "GameEx/Components/Scene/GameScene.h"
#include "GameEx/Resources/ConfigRegistry/ConfigRegistry.h"

void SceneClasses::register_all() { ConfigRegistry::get_instance().register_class<GameScene>("GameScene"); }
