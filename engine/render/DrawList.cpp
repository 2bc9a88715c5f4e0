/*
 * Stands in for a renderer while a node tree draws itself, storing each call as a value in
 * commands_. replay() later makes the same calls on a real renderer in the recorded order, which
 * keeps clips around the drawing they belong to. Calls that must answer at once, draw_image and
 * measure_text, are answered during recording.
 */
#include "engine/render/DrawList.h"

#include "engine/render/FontCache.h"
#include "engine/render/ImageFile.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
// Joins the lambdas into one callable from which std::visit picks by command type; a command type
// without a lambda does not compile.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
}  // namespace

void DrawList::record(Node* root) {
    if (root) root->visit(*this, Affine(), 255);
}

void DrawList::replay(Renderer& r) const {
    for (const auto& command : commands_)
        std::visit(Overloaded{
                       [&](const Polygon& c) { r.fill_polygon(c.points, c.color); },
                       [&](const Polyline& c) { r.draw_polyline(c.points, c.width, c.color, c.closed); },
                       [&](const Circle& c) { r.fill_circle(c.centre, c.radius, c.color); },
                       [&](const Image& c) { r.draw_image(c.path, c.corners.data(), c.tint); },
                       [&](const Text& c) { r.draw_text(c.utf8, c.at, c.anchor, c.size, c.rotation_deg, c.color); },
                       [&](const Clip& c) { r.push_clip(c.world); },
                       [&](const Unclip&) { r.pop_clip(); },
                   },
                   command);
}

void DrawList::fill_polygon(const std::vector<Vec2>& points, Rgba color) { commands_.push_back(Polygon{points, color}); }

void DrawList::draw_polyline(const std::vector<Vec2>& points, double width, Rgba color, bool closed) {
    commands_.push_back(Polyline{points, width, color, closed});
}

void DrawList::fill_circle(Vec2 centre, double radius, Rgba color) { commands_.push_back(Circle{centre, radius, color}); }

bool DrawList::draw_image(const std::string& path, const Vec2 corners[4], Rgba tint) {
    if (!ImageFile::size_of(path)) return false;
    // The corners are copied because the caller's array need not outlive the call.
    commands_.push_back(Image{path, {corners[0], corners[1], corners[2], corners[3]}, tint});
    return true;
}

void DrawList::draw_text(const std::string& utf8, Vec2 at, Vec2 anchor, double size, double rotation_deg, Rgba color) {
    commands_.push_back(Text{utf8, at, anchor, size, rotation_deg, color});
}

Size DrawList::measure_text(const std::string& utf8, double size) { return FontCache::instance().line_size(utf8, size); }

void DrawList::push_clip(const Rect& world) { commands_.push_back(Clip{world}); }
void DrawList::pop_clip() { commands_.push_back(Unclip{}); }

}  // namespace engine
