#include "GameEx/Components/BoardClasses.h"

#include "GameEx/Components/Colliders/BoxCollider.h"
#include "GameEx/Components/Colliders/CircleCollider.h"
#include "GameEx/Components/Colliders/EdgeChainCollider.h"
#include "GameEx/Components/Impulsers/CircleImpulser.h"
#include "GameEx/Components/LinkClasses.h"
#include "GameEx/Components/Selectors/BoxSelector.h"
#include "GameEx/Components/Selectors/CircleSelector.h"
#include "GameEx/Components/Selectors/ColorSelector.h"
#include "GameEx/Components/Selectors/TotalSelector.h"
#include "GameEx/Components/Skills/SkillClasses.h"
#include "GameEx/Components/Sugars/BarrierSugar.h"
#include "GameEx/Components/Sugars/FrameSugar.h"
#include "GameEx/Components/Sugars/NormalSugar.h"
#include "GameEx/Components/Visuals/BarrierSugarVisual.h"
#include "GameEx/Components/Visuals/NormalSugarVisual.h"
#include "GameEx/Resources/ConfigRegistry/ConfigRegistry.h"

void BoardClasses::register_all() {
    LinkClasses::register_all();
    SkillClasses::register_all();
    ConfigRegistry& registry = ConfigRegistry::get_instance();
    registry.register_class<BoxSelector>("BoxSelector");
    registry.register_class<CircleSelector>("CircleSelector");
    registry.register_class<ColorSelector>("ColorSelector");
    registry.register_class<TotalSelector>("TotalSelector");
    registry.register_class<CircleCollider>("CircleCollider");
    registry.register_class<BoxCollider>("BoxCollider");
    registry.register_class<EdgeChainCollider>("EdgeChainCollider");
    registry.register_class<CircleImpulser>("CircleImpulser");
    registry.register_class<NormalSugar>("NormalSugar");
    registry.register_class<FrameSugar>("FrameSugar");
    registry.register_class<BarrierSugar>("BarrierSugar");
    registry.register_class<NormalSugarVisual>("NormalSugarVisual");
    registry.register_class<BarrierSugarVisual>("BarrierSugarVisual");
}
