/*
 * Enters the skill classes in the ConfigRegistry, each under a string name.
 */
#include "GameEx/Components/Skills/SkillClasses.h"

#include "GameEx/Components/Skills/BombSkill.h"
#include "GameEx/Components/Skills/CandySkill.h"
#include "GameEx/Components/Skills/ConchSkill.h"
#include "GameEx/Components/Skills/GameStartSkill.h"
#include "GameEx/Components/Skills/HammerSkill.h"
#include "GameEx/Components/Skills/LineSkill.h"
#include "GameEx/Components/Skills/LunetSkill.h"
#include "GameEx/Components/Skills/MoveSkill.h"
#include "GameEx/Components/Skills/QuibSkill.h"
#include "GameEx/Components/Skills/RivelSkill.h"
#include "GameEx/Components/Skills/TamoSkill.h"
#include "GameEx/Components/Skills/TournamentRewardSkill.h"
#include "GameEx/Components/Skills/TovikSkill.h"
#include "GameEx/Components/Skills/VictorySkill.h"
#include "GameEx/Components/Visuals/ConchSkillVisual.h"
#include "GameEx/Resources/ConfigRegistry/ConfigRegistry.h"

// The bases RoleSkill and ItemSkill have no entry because they have pure virtual functions and
// cannot be created as objects. A new concrete skill needs its own include and its own line here.
void SkillClasses::register_all() {
    ConfigRegistry& registry = ConfigRegistry::get_instance();
    registry.register_class<TamoSkill>("TamoSkill");
    registry.register_class<RivelSkill>("RivelSkill");
    registry.register_class<LunetSkill>("LunetSkill");
    registry.register_class<TovikSkill>("TovikSkill");
    registry.register_class<QuibSkill>("QuibSkill");
    registry.register_class<BombSkill>("BombSkill");
    registry.register_class<HammerSkill>("HammerSkill");
    registry.register_class<CandySkill>("CandySkill");
    registry.register_class<MoveSkill>("MoveSkill");
    registry.register_class<LineSkill>("LineSkill");
    // The one entry whose name differs from its class: GameStartSkill is registered as
    // "StartSkill", so that is the name to use in a lookup.
    registry.register_class<GameStartSkill>("StartSkill");
    registry.register_class<VictorySkill>("VictorySkill");
    registry.register_class<ConchSkill>("ConchSkill");
    // A visual and not a skill, registered here beside the ConchSkill entry.
    registry.register_class<ConchSkillVisual>("ConchSkillVisual");
    registry.register_class<TournamentRewardSkill>("TournamentRewardSkill");
}
