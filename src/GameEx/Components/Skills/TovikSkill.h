#pragma once
#include "GameEx/Components/Skills/RoleSkill.h"

// The skill of "role_301": one or two plain pieces, by skill level, turn into bomb pieces.
class TovikSkill : public RoleSkill {
public:
    TovikSkill();
    // How many bombs a cast at that skill level makes for a draw r of 1 to 100.
    static int bombs_for(int skill_level, int64_t r);

protected:
    engine::Value target_query() const override;
    engine::Value pick_targets(const engine::Value& result) override;
    void land_on(GameObject* target, const engine::Vec2& board_position, int index) override;
};
