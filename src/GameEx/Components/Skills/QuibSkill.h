#pragma once
#include "GameEx/Components/Skills/RoleSkill.h"

// The skill of "role_401": no piece is taken; a particle flies to the moves counter and the
// moves left grow by "change_number", 0.957 s after the cast, the skill section held until then.
class QuibSkill : public RoleSkill {
public:
    static constexpr double kFlightTime = 29 * 0.033;
    QuibSkill();

protected:
    engine::Value target_query() const override;
    void land_on(GameObject* target, const engine::Vec2& board_position, int index) override;
    void cast_on(const engine::Value& result) override;
};
