/*
 * Binds class names to C++ types in the shared registry, so that code holding only a string can
 * have the object made. It is a flat list: each row stands alone and uses nothing from the row
 * before it. The names matter elsewhere, because components are requested by string and a request
 * can be refused when its name is not registered.
 */
#include "GameEx/Components/LinkClasses.h"

#include "GameEx/Components/Emitters/AdvancedEmitter.h"
#include "GameEx/Components/Emitters/AdvancedEmitterNozzle.h"
#include "GameEx/Components/Emitters/KeyEmitter.h"
#include "GameEx/Components/Emitters/KeyEmitterManager.h"
#include "GameEx/Components/Emitters/TopEmitter.h"
#include "GameEx/Components/Emitters/TopEmitterManager.h"
#include "GameEx/Components/Finders/IdleFinder.h"
#include "GameEx/Components/Finders/LinkFinder.h"
#include "GameEx/Components/Generators/CombineGenerator.h"
#include "GameEx/Components/Generators/LinkGenerator.h"
#include "GameEx/Components/Indicators/FractureIndicator.h"
#include "GameEx/Components/Indicators/GenerateIndicator.h"
#include "GameEx/Components/Indicators/LinkIndicator.h"
#include "GameEx/Components/Indicators/SpecialIndicator.h"
#include "GameEx/Components/InputHandlers/SkillTouchHandler.h"
#include "GameEx/Components/InputHandlers/TouchComponent.h"
#include "GameEx/Components/Rearrangers/Rearranger.h"
#include "GameEx/Components/Removers/BombRemover.h"
#include "GameEx/Components/Removers/LightningRemover.h"
#include "GameEx/Components/Removers/LinkRemover.h"
#include "GameEx/Components/Removers/NormalRemover.h"
#include "GameEx/Components/Removers/SpecialLinkRemover.h"
#include "GameEx/Components/Removers/SpecialRemover.h"
#include "GameEx/Components/Removers/TotalRemover.h"
#include "GameEx/Components/Selectors/LinkSelector.h"
#include "GameEx/Components/Sugars/LinkSugar.h"
#include "GameEx/Components/Visuals/LineSkillVisual.h"
#include "GameEx/Components/Visuals/LinkVisual.h"
#include "GameEx/Resources/ConfigRegistry/ConfigRegistry.h"

// Has to run before anything asks for one of these classes by name. A new class needs both its
// include above and a row here; the include alone binds nothing.
void LinkClasses::register_all() {
    ConfigRegistry& registry = ConfigRegistry::get_instance();
    // GenerateIndicator's constructor requests this exact string for its touch input. The compiler
    // checks the type in the angle brackets but not the text, so a misspelt name still builds and
    // shows up only when it is looked up.
    registry.register_class<TouchComponent>("TouchComponent");
    // A derived class needs its own row, since its base's row creates only the base.
    registry.register_class<SkillTouchHandler>("SkillTouchHandler");
    registry.register_class<LinkSelector>("LinkSelector");
    registry.register_class<LinkFinder>("LinkFinder");
    registry.register_class<LinkIndicator>("LinkIndicator");
    registry.register_class<GenerateIndicator>("GenerateIndicator");
    registry.register_class<SpecialIndicator>("SpecialIndicator");
    registry.register_class<FractureIndicator>("FractureIndicator");
    registry.register_class<LinkGenerator>("LinkGenerator");
    registry.register_class<CombineGenerator>("CombineGenerator");
    registry.register_class<LinkVisual>("LinkVisual");
    registry.register_class<LineSkillVisual>("LineSkillVisual");
    registry.register_class<LinkRemover>("LinkRemover");
    registry.register_class<NormalRemover>("NormalRemover");
    registry.register_class<SpecialRemover>("SpecialRemover");
    registry.register_class<SpecialLinkRemover>("SpecialLinkRemover");
    registry.register_class<BombRemover>("BombRemover");
    registry.register_class<LightningRemover>("LightningRemover");
    registry.register_class<TotalRemover>("TotalRemover");
    registry.register_class<LinkSugar>("LinkSugar");
    registry.register_class<TopEmitter>("TopEmitter");
    registry.register_class<TopEmitterManager>("TopEmitterManager");
    registry.register_class<KeyEmitter>("KeyEmitter");
    registry.register_class<KeyEmitterManager>("KeyEmitterManager");
    // The emitter and its nozzle are separate names, each tied to one type, so binding one does
    // not make the other available.
    registry.register_class<AdvancedEmitter>("AdvancedEmitter");
    registry.register_class<AdvancedEmitterNozzle>("AdvancedEmitterNozzle");
    registry.register_class<IdleFinder>("IdleFinder");
    registry.register_class<Rearranger>("Rearranger");
}
