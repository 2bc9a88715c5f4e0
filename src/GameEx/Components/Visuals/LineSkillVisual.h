#pragma once
#include "GameEx/Components/Visuals/LinkVisual.h"

// Draws the rainbow bridge: glowing segments stretched from piece to piece, however far apart,
// each playing its looping glow; no pulse runs along it.
class LineSkillVisual : public LinkVisual {
public:
    // The length of the segment's art along its y axis.
    static constexpr double kArtLength = 160;
    LineSkillVisual();

protected:
    void prepare(engine::Node& segment) override;
    void place(engine::Node& segment, const engine::Vec2& from, const engine::Vec2& to) override;
};
