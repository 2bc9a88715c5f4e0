#pragma once
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

struct Rgba {
    unsigned char r = 255, g = 255, b = 255, a = 255;
};

// What the scene graph draws with. Points are in design coordinates (y up); the backend maps
// them to its surface. The headless backend draws nothing.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void fill_polygon(const std::vector<Vec2>& points, Rgba color) = 0;
    virtual void draw_polyline(const std::vector<Vec2>& points, double width, Rgba color, bool closed) = 0;
    virtual void fill_circle(Vec2 centre, double radius, Rgba color) = 0;
    // Draws a picture file into the quad given by its four world corners (bl, br, tr, tl);
    // false when the file cannot be drawn, so the caller draws its stand-in.
    virtual bool draw_image(const std::string& path, const Vec2 corners[4], Rgba tint) = 0;
    // One line of text in the design font, its box's anchor (0..1, y up) at a world point,
    // turned clockwise by rotation_deg.
    virtual void draw_text(const std::string& utf8, Vec2 at, Vec2 anchor, double size, double rotation_deg,
                           Rgba color) = 0;
    // Size of the text's box at that font size, in design units.
    virtual Size measure_text(const std::string& utf8, double size) = 0;
    // Limits drawing to a world rectangle (axis-aligned), within the clip already in force, until
    // the matching pop_clip. A backend that cannot clip draws everything.
    virtual void push_clip(const Rect&) {}
    virtual void pop_clip() {}
};

}  // namespace engine
