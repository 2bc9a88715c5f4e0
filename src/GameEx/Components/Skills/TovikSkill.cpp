/*
 * Targets plain pieces in the normal state that carry no add_move, and turns one or two of them
 * into bombs. pick_targets() cuts the query result to the number that bombs_for() gives, and
 * land_on() removes a target and makes the bomb at its place.
 */
#include "GameEx/Components/Skills/TovikSkill.h"

#include "GameEx/Components/Filters/FilterExpression.h"
#include "GameEx/Components/Filters/PieceTraits.h"
#include "GameEx/Components/Generators/SpecialMaker.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Foundations/GameGlobals.h"

using FE = FilterExpression;

namespace {
constexpr int64_t kTwoBombOdds = 36;  // a draw below it, of 1 to 100, gives two bombs
}

TovikSkill::TovikSkill() : RoleSkill("role_301", 30, {1500, 200, true}, false) {}

engine::Value TovikSkill::target_query() const {
    return FE::query(PieceTraits::free_plain({FE::item("add_move", "=", false)}),
                     FE::all({FE::item("state", "=", "normal")}));
}

int TovikSkill::bombs_for(int skill_level, int64_t r) {
    if (skill_level < 3) return 1;
    if (skill_level >= 5) return 2;
    // Draws 1 to 35 give two bombs and 36 to 100 give one, a 35 percent chance.
    return r < kTwoBombOdds ? 2 : 1;
}

engine::Value TovikSkill::pick_targets(const engine::Value& result) {
    const int level = skill_level();
    // The value for a missing generator: 100 lies above the odds, so levels 3 and 4 then make one
    // bomb.
    int64_t r = 100;
    // Only the middle levels draw.
    if (level == 3 || level == 4)
        if (auto generator = globals().RandomGenerator) r = generator->rand(1, 100);
    return first(result, bombs_for(level, r));
}

void TovikSkill::land_on(GameObject* target, const engine::Vec2& board_position, int) {
    if (!target) return;
    SceneMail::send(target, msg::kStartRemove, "", Message::N_DIRECT, this);
    SpecialMaker::make("BombSugar", board_position, *this);
}
