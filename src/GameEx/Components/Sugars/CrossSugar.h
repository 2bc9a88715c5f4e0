#pragma once
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/Sugars/SpecialSugar.h"

// The special a closed loop of four leaves: it clears the column and the row through its centre,
// strips "select_width" (15) wide and 3840 long, so a piece of radius 60 is taken when its centre
// lies less than 67.5 from a strip's centre line. After a fuse it clears two columns and two rows
// "select_interval" (240) apart around its centre instead, and neither its own column nor row.
class CrossSugar : public SpecialSugar {
public:
    CrossSugar();

private:
    void use_area(bool ignited) override;
    engine::Value select_area(const engine::Vec2& p, bool lock) override;
    const Name* sound_cue() const override { return ignited() ? &msg::kCrossRemoveIgnite : &msg::kCrossRemove; }
};
