/*
 * Supplies the targets and the landing effect for a RoleSkill cast. Its find_targets() prefers
 * obstacles and falls back to the base query, which asks target_query() for the plain pieces. The
 * base then picks from that list, flies the particles and calls land_on() for each landing.
 */
#include "GameEx/Components/Skills/LunetSkill.h"

#include "GameEx/Components/Filters/FilterExpression.h"
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/SceneMail.h"
#include "GameEx/Components/Sugars/SugarMessages.h"

using FE = FilterExpression;

LunetSkill::LunetSkill() : RoleSkill("role_201", 30, {1500, 200, false}, true) {}

engine::Value LunetSkill::obstacle_query() {
    return FE::query(FE::all({FE::any_tag({"ice", "chocolate", "moveable_ice", "fenced", "soil", "conch", "gift",
                                           "coco", "timing_bomb", "random", "reward_bag"}),
                              FE::item("tagged", "=", false)}),
                     FE::all({FE::item("state", "=", "normal")}));
}

engine::Value LunetSkill::plain_query() {
    return FE::query(FE::all({FE::any_tag({"normal", "transform"}), FE::item("add_move", "=", false),
                              FE::item("panda", "=", false), FE::item("special", "=", false),
                              FE::item("tagged", "=", false)}),
                     FE::all({FE::item("state", "=", "normal")}));
}

engine::Value LunetSkill::target_query() const { return plain_query(); }

// The obstacles first; the plain pieces only when the board has none.
engine::Value LunetSkill::find_targets() {
    // The two lists are not mixed. With "change_number" 3 and a single obstacle on the board, one
    // particle flies and no plain piece fills the other two places.
    const engine::Value obstacles = SceneMail::send(game_scene(), msg::kQueryFilter, obstacle_query(), Message::N_DIRECT, this);
    if (obstacles.is_table() && obstacles.len() > 0) return obstacles;
    return RoleSkill::find_targets();
}

void LunetSkill::land_on(GameObject* target, const engine::Vec2&, int) {
    // The target is not locked in flight, so it may be gone at the landing; the base counts that
    // landing all the same.
    if (target) SceneMail::send(target, msg::kStartRemove, "lunet", Message::N_TUNNEL, this);
}
