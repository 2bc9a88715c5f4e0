#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletonData.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Renderer.h"

namespace engine {

// The look of a figure at one moment: the tracks' channels combined.
struct FigurePose {
    double scale = 1, alpha = 1, spin = 0, shake = 0;
    std::optional<Rgba> tint;
    double tint_amount = 0;
    std::optional<Rgba> color;  // replaces the skin's colour
    std::vector<std::pair<std::string, double>> overlays;  // name, cycle fraction
    std::string label;
};

// Draws skeleton descriptors as procedural figures: the figure kind picks a body shape, the skin
// its colour, mark and label, the playing animations scale, turn, fade, tint and overlay it.
// Everything is looked up in tables by name.
class FigurePainter {
public:
    static bool has_kind(const std::string& kind);
    static bool has_shape(const std::string& shape);
    static bool has_mark(const std::string& mark);
    static bool has_overlay(const std::string& overlay);

    static FigurePose combine(const std::vector<AnimationState::Pose>& poses);

    struct Figure {
        const SkeletonData* data;
        const SkinLook* skin;
        FigurePose pose;
        double load_scale = 1;
        bool additive = false;
        Color3 node_color;
    };
    static void draw(Renderer& r, const Affine& world, int opacity, const Figure& f);
};

}  // namespace engine
