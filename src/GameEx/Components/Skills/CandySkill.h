#pragma once
#include "GameEx/Components/Skills/ItemSkill.h"

// The changeable candy: the plain piece under the finger is replaced, 0.2 s after the touch, by a
// colourful piece, silently (no goal, score or gauge charge for the replaced piece).
class CandySkill : public ItemSkill {
public:
    static constexpr double kChangeDelay = 0.2;
    static const engine::Vec2 kOffset;
    CandySkill();

protected:
    void use(const engine::Vec2& p) override;
};
