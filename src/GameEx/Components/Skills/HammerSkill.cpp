/*
 * Strikes one touched piece after a short swing. use picks the piece, reports the item used, opens
 * the special removal and starts the swing animation; the delayed body shows the impact, starts
 * the piece's removal and closes the special removal. The filter is the bomb's, so both items
 * accept the same pieces, but here the radius is 10 and a touch that picks nothing is not used up.
 */
#include "GameEx/Components/Skills/HammerSkill.h"

#include "GameEx/Components/Colliders/PhysicsValues.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Skills/BombSkill.h"
#include "GameEx/Components/Skills/SkillEffects.h"
#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Foundations/RunActionWithDelay.h"

using engine::Value;

namespace {
constexpr int kEffectZOrder = 10;
constexpr double kSpineLife = 1.5;
// Both are added to the piece's place at the touch: for a piece at (500, 600) the swing is shown
// at (535, 620) and the impact at (515, 645).
const engine::Vec2 kSpineOffset(35, 20), kHitOffset(15, 45);
}  // namespace

HammerSkill::HammerSkill() : ItemSkill("HammerSkill", 10, BombSkill::area_filter(), true) {}

void HammerSkill::use(const engine::Vec2& p) {
    const auto list = pick_at(p);
    if (!list) return;
    begin_use();
    const Value t_pos = PhysicsValues::from_point(p);
    // The start names the piece picked at the touch; the finish names the one really hit, and its
    // list is empty if the piece has left by then.
    SceneMail::send(game_scene(), msg::kSpecialRemoveStart, Value::record({{"c_list", *list}, {"t_pos", t_pos}}),
                        Message::N_TUNNEL, this);
    SceneMail::send(game_scene(), msg::kStartAction, "", Message::N_TUNNEL, this);
    GameObject* target = (*list)[1].as<GameObject>();
    const engine::Vec2 q = target->position();
    SkillEffects::skeleton(*this, "hammer_remove_spine", "chuizi", q + kSpineOffset, kEffectZOrder, nullptr, kSpineLife);
    ObjectHandle<GameObject> held(target);
    // The captured pointer keeps the skill alive for the 0.5 s, and the handle lets the body find
    // out whether the piece still exists.
    RUN_ACTION_WITH_DELAY(*this, kHitDelay, [this, self = engine::Ptr<GameObject>(this), held, q, t_pos] {
        const engine::Vec2 at = q + kHitOffset;
        SkillEffects::particle(*this, "hammer_remove_particle_1", at, kEffectZOrder, 1.5, true);
        SkillEffects::particle(*this, "hammer_remove_particle_2", at, kEffectZOrder, 1, true);
        SkillEffects::particle(*this, "hammer_remove_particle_3", at, kEffectZOrder, 1.5, true);
        Value hit = Value::table();
        // A piece that left the board meanwhile is not hit again.
        if (GameObject* piece = held.get(); piece && piece->parent()) {
            SceneMail::send(piece, msg::kStartRemove, "", Message::N_TUNNEL, this);
            hit.push(Value(piece));
        }
        SceneMail::send(game_scene(), msg::kSpecialRemoveFinish, Value::record({{"c_list", hit}, {"t_pos", t_pos}}),
                            Message::N_TUNNEL, this);
        SceneMail::send(game_scene(), msg::kHammerSkillHit, "", Message::N_TUNNEL, this);
    });
    // Sent at the touch, before the hit; the special removal is what stays open until the delayed
    // body ends.
    SceneMail::send(game_scene(), msg::kFinishAction, "", Message::N_TUNNEL, this);
}
