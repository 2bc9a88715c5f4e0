#pragma once
#include "GameEx/Components/Scene/SceneMessages.h"
#include "GameEx/Components/Sugars/SpecialSugar.h"

// The special a link of six or seven leaves: it clears every piece its blast filter takes whose
// body overlaps the disc of "normal_radius" (120) around it, or of "ignite_radius" (240) after a
// fuse; specials in the disc are lit in turn. Its blast pushes the pieces around it.
class BombSugar : public SpecialSugar {
public:
    BombSugar();

private:
    void use_area(bool ignited) override;
    engine::Value select_area(const engine::Vec2& p, bool lock) override;
    void report_finish(const engine::Value& list) override;
    const Name* sound_cue() const override { return ignited() ? &msg::kBombRemoveIgnite : &msg::kBombRemove; }
    void on_bomb_remove_started(Message& message);
};
