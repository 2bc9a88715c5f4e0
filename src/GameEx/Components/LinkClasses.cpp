#include "GameEx/Components/LinkClasses.h"

#include "GameEx/Components/Removers/BombRemover.h"
#include "GameEx/Components/Removers/LightningRemover.h"
#include "GameEx/Components/Removers/TotalRemover.h"
#include "GameEx/Resources/ConfigRegistry/ConfigRegistry.h"

void LinkClasses::register_all() {
    ConfigRegistry& registry = ConfigRegistry::get_instance();
    registry.register_class<BombRemover>("BombRemover");
    registry.register_class<LightningRemover>("LightningRemover");
    registry.register_class<TotalRemover>("TotalRemover");
}
