#pragma once
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Renderer.h"

namespace engine {

// One piece of a mark in unit space (-1..1, y up). Filled pieces are convex, so any renderer
// that fans a polygon into triangles draws them right.
struct MarkPart {
    enum class Tone { Mark, Dark, Body, White, Fixed };
    std::vector<Vec2> points;
    Tone tone = Tone::Mark;
    Rgba fixed;
    bool stroke = false;
    double width = 0;  // stroke width in unit space
    bool closed = false;
};

using FigureMark = std::vector<MarkPart>;

// The named marks a skin can draw on its figure (colour marks, specials, obstacles); null for a
// name that is none of them.
const FigureMark* figure_mark(const std::string& name);

// A convex regular polygon approximating a circle, in unit space.
std::vector<Vec2> unit_circle(Vec2 centre, double rx, double ry, int segments = 20);

}  // namespace engine
