/*
 * Targets plain pieces in the normal state that carry no add_move, and turns each into a special
 * piece in land_on(). The pair for level 5 is drawn once in before_targets() and read at each
 * landing, so the draw has to come before the first landing.
 */
#include "GameEx/Components/Skills/TamoSkill.h"

#include "GameEx/Components/Filters/FilterExpression.h"
#include "GameEx/Components/Filters/PieceTraits.h"
#include "GameEx/Components/Generators/SpecialMaker.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Foundations/GameGlobals.h"

using FE = FilterExpression;

namespace {
constexpr int kTopLevel = 5;
}

TamoSkill::TamoSkill() : RoleSkill("role_101", 60, {1700, 100, true}, true) {}

engine::Value TamoSkill::target_query() const {
    return FE::query(PieceTraits::free_plain({FE::item("add_move", "=", false)}),
                     FE::all({FE::item("state", "=", "normal")}));
}

// Of the ten draws, 1 gives two crosses, 2 to 4 a line and a cross, and 5 to 10 two lines.
std::pair<std::string, std::string> TamoSkill::pair_of(int64_t r) {
    if (r <= 1) return {"CrossSugar", "CrossSugar"};
    if (r <= 4) return {"LineSugar", "CrossSugar"};
    return {"LineSugar", "LineSugar"};
}

void TamoSkill::before_targets() {
    if (skill_level() != kTopLevel) return;
    auto generator = globals().RandomGenerator;
    // Without a generator the draw counts as 10, which gives two lines.
    t_pair_ = pair_of(generator ? generator->rand(1, 10) : 10);
}

void TamoSkill::land_on(GameObject* target, const engine::Vec2& board_position, int index) {
    if (!target) return;
    SceneMail::send(target, msg::kStartRemove, "", Message::N_DIRECT, this);
    const int level = skill_level();
    std::string kind = level < 3 ? "LineSugar" : "CrossSugar";
    // With a draw of 3, index 0 becomes a line piece and index 1 a cross.
    if (level >= kTopLevel) kind = index == 0 ? t_pair_.first : t_pair_.second;
    SpecialMaker::make(kind, board_position, *this);
}
