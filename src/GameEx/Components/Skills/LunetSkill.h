#pragma once
#include "GameEx/Components/Skills/RoleSkill.h"

// The skill of "role_201": each particle hits an obstacle (or, when the board has none, a plain
// piece) with the hit source "lunet"; nothing is locked and no piece is added.
class LunetSkill : public RoleSkill {
public:
    LunetSkill();
    static engine::Value obstacle_query();
    static engine::Value plain_query();

protected:
    engine::Value target_query() const override;
    engine::Value find_targets() override;
    void land_on(GameObject* target, const engine::Vec2& board_position, int index) override;
};
