/*
 * Draws link segments as glowing skeletons and stretches each between its two points.
 */
#include "GameEx/Components/Visuals/LineSkillVisual.h"

#include "engine/anim/SkeletonNode.h"

LineSkillVisual::LineSkillVisual() : LinkVisual(Style{"link_lightning_spine", false}) {}

void LineSkillVisual::prepare(engine::Node& segment) {
    // A segment that is not a skeleton is left as it is.
    if (auto* glow = dynamic_cast<engine::SkeletonNode*>(&segment)) {
        glow->set_animation(0, "connect", true);
        glow->set_blend_additive(true);
    }
}

void LineSkillVisual::place(engine::Node& segment, const engine::Vec2& from, const engine::Vec2& to) {
    // Goes first, because the quarter turn is added to the rotation found afterwards.
    LinkVisual::place(segment, from, to);
    segment.set_rotation(segment.rotation() + 90);
    segment.set_scale_y((to - from).length() / kArtLength);
}
