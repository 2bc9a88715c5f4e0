#pragma once
#include "GameEx/Components/Skills/ItemSkill.h"

// The bomb item: a touch inside the play area (40 to 1000 by 220 to 1470, edges included) blows
// every piece within 160 of it; specials among them are ignited.
class BombSkill : public ItemSkill {
public:
    static constexpr double kLeft = 40, kRight = 1000, kBottom = 220, kTop = 1470;
    BombSkill();
    static engine::Value area_filter();

protected:
    void use(const engine::Vec2& p) override;
};
