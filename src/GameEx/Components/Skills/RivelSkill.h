#pragma once
#include "GameEx/Components/Skills/RoleSkill.h"

// The skill of "role_501": each particle turns a plain piece into a colourful piece.
class RivelSkill : public RoleSkill {
public:
    RivelSkill();

protected:
    engine::Value target_query() const override;
    void land_on(GameObject* target, const engine::Vec2& board_position, int index) override;
};
