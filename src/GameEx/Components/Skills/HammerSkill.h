#pragma once
#include "GameEx/Components/Skills/ItemSkill.h"

// The hammer item: the piece under the finger takes one hit 0.5 s after the touch (a fence on it
// takes the hit, a special goes off); the item round is held until then.
class HammerSkill : public ItemSkill {
public:
    static constexpr double kHitDelay = 0.5;
    HammerSkill();

protected:
    void use(const engine::Vec2& p) override;
};
