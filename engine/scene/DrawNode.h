#pragma once
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Renderer.h"

namespace engine {

// Shapes kept until cleared, in the node's own space, drawn in the order given. Widths are in
// the node's units, so they scale with it.
class DrawNode : public Node {
public:
    static Ptr<DrawNode> create() { return make<DrawNode>(); }

    void draw_segment(Vec2 from, Vec2 to, double width, Rgba color);
    // A border of width 0 draws none.
    void draw_polygon(const std::vector<Vec2>& points, Rgba fill, double border_width = 0, Rgba border = {});
    // A ring of that line width.
    void draw_circle(Vec2 centre, double radius, double width, Rgba color);
    // A filled disc.
    void draw_dot(Vec2 centre, double radius, Rgba color);
    void clear() { shapes_.clear(); }
    std::size_t shape_count() const { return shapes_.size(); }

    void draw(Renderer& r, const Affine& world, int opacity) override;

private:
    enum class Kind { Line, Polygon, Dot };
    struct Shape {
        Kind kind;
        std::vector<Vec2> points;  // a dot's centre is points[0]
        double width = 0;          // line width, or a dot's radius
        Rgba fill, line;
        bool closed = false;
    };
    std::vector<Shape> shapes_;
};

}  // namespace engine
