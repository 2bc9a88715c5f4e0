/*
 * Swaps one touched piece for a "ColorfulSugar" in two stages. At the touch, use picks the piece,
 * reports the item used and opens the special removal; the delayed body then does the swap, closes
 * the removal and raises the finish event. What the second stage needs, namely the old place, a
 * handle on the piece and the record, is captured at the touch.
 */
#include "GameEx/Components/Skills/CandySkill.h"

#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Components/Filters/FilterExpression.h"
#include "GameEx/Components/Filters/PieceTraits.h"
#include "GameEx/Components/Generators/SpecialMaker.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Skills/SkillEffects.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Foundations/LevelEvents.h"
#include "GameEx/Foundations/RunActionWithDelay.h"
#include "GameEx/Foundations/Utils/GlobalHelpers.h"

using engine::Value;
using FE = FilterExpression;

namespace {
constexpr int kEffectZOrder = 10;
Value candy_filter() {
    return FE::query(PieceTraits::free_plain({FE::item("transform", "=", false), FE::item("add_move", "=", false)}),
                     FE::all({FE::item("state", "=", "normal")}));
}
}  // namespace

const engine::Vec2 CandySkill::kOffset(-20, 25);

CandySkill::CandySkill() : ItemSkill("CandySkill", 10, candy_filter(), true) {}

void CandySkill::use(const engine::Vec2& p) {
    const auto list = pick_at(p);
    // With no piece picked the skill returns before begin_use, so it stays enabled and the player
    // can touch again.
    if (!list) return;
    begin_use();
    // The list is left empty on purpose of the record's readers: the scene gets the touched point,
    // but the replaced piece is not named as removed.
    const Value empty = Value::record({{"c_list", Value::table()}, {"t_pos", PhysicsValues::from_point(p)}});
    SceneMail::send(game_scene(), msg::kSpecialRemoveStart, empty, Message::N_TUNNEL, this);
    SceneMail::send(game_scene(), msg::kStartAction, "", Message::N_TUNNEL, this);
    GameObject* target = (*list)[1].as<GameObject>();
    const engine::Vec2 q = target->position();
    SkillEffects::particle(*this, "bonus_remove_particle", q, kEffectZOrder, 1, true);
    ObjectHandle<GameObject> held(target);
    // The captured pointer keeps the skill alive until the body has run, while the piece is held
    // by a handle that can turn up null.
    RUN_ACTION_WITH_DELAY(*this, kChangeDelay, [this, self = engine::Ptr<GameObject>(this), held, q, empty] {
        // The place is the one read at the touch, so a piece that stood at (500, 700) gives (480,
        // 725), even if it has moved since.
        const engine::Vec2 at = q + kOffset;
        for (const char* key : {"hammer_remove_particle_1", "hammer_remove_particle_2", "hammer_remove_particle_3"})
            SkillEffects::particle(*this, key, at, kEffectZOrder, 1, true);
        // A piece that left meanwhile is not replaced; the candy is spent all the same.
        if (GameObject* piece = held.get(); piece && piece->parent()) {
            // The removal messages below may drop the last other reference, and the piece is still
            // needed as the second one's parameter.
            engine::Ptr<GameObject> keep(piece);
            SceneMail::send(piece, msg::kRemoveSugarSilent, "", Message::N_DIRECT, this);
            SceneMail::send(game_scene(), msg::kRemoveSugarSilent, Value(piece), Message::N_TUNNEL, this);
            SpecialMaker::make("ColorfulSugar", at, *this);
        }
        SceneMail::send(game_scene(), msg::kSpecialRemoveFinish, empty, Message::N_TUNNEL, this);
        SceneMail::send(game_scene(), msg::kCandySkillHit, "", Message::N_TUNNEL, this);
        TRIGGER_EVENT(evt::kItemSkillFinish);
    });
    // Sent at the touch, ahead of the delayed body; the special removal stays open until that body
    // sends its finish.
    SceneMail::send(game_scene(), msg::kFinishAction, "", Message::N_TUNNEL, this);
}
