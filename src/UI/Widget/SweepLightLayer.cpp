/*
 * Draws coloured polygons cut to the box of a stencil sprite. Both effects build a clip node as a
 * child of the layer and give it a shape; the sweep's shape follows a moving child node, the
 * veil's is fixed. On each draw the clip node brings a shape into its own space, cuts it there and
 * only then maps the result to the world, so the cutting box turns and scales with the layer.
 */
#include "UI/Widget/SweepLightLayer.h"

#include <cmath>
#include <vector>

#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Place.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/DrawNode.h"

using engine::Vec2;

namespace {

// Sutherland-Hodgman: the part of a polygon inside a convex polygon (both counter-clockwise).
std::vector<Vec2> clip(std::vector<Vec2> poly, const std::vector<Vec2>& window) {
    // Each pass cuts what the previous one left by the line through one window edge; an empty
    // remainder ends the work early.
    for (std::size_t i = 0; i < window.size() && !poly.empty(); ++i) {
        Vec2 a = window[i], b = window[(i + 1) % window.size()];
        // The cross product is positive to the left of a to b, which is the inner side of a
        // counter-clockwise window. Points on the line count as inside.
        auto inside = [&](const Vec2& p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) >= 0; };
        auto cross_point = [&](const Vec2& p, const Vec2& q) {
            double d1 = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            double d2 = (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
            // Called only when one end is inside and the other is not, so d1 and d2 differ and the
            // division holds. With d1 = 3 and d2 = -1, t is 0.75: the crossing lies three quarters
            // of the way to q.
            double t = d1 / (d1 - d2);
            return Vec2(p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t);
        };
        std::vector<Vec2> out;
        for (std::size_t k = 0; k < poly.size(); ++k) {
            Vec2 p = poly[k], q = poly[(k + 1) % poly.size()];
            // An edge coming in adds the crossing and q, an edge going out just the crossing; p
            // itself was already added as the q of the edge before.
            if (inside(q)) {
                if (!inside(p)) out.push_back(cross_point(p, q));
                out.push_back(q);
            } else if (inside(p)) {
                out.push_back(cross_point(p, q));
            }
        }
        poly = std::move(out);
    }
    return poly;
}

// Draws its shapes only inside a box centred on its origin (the stencil's box); the stencil's
// pixels themselves are not read, so a shaped picture clips to its bounds.
class ClipNode : public engine::Node {
public:
    explicit ClipNode(engine::Size box) : box_(box) {}
    // Polygons in the clip node's own space, drawn clipped.
    void add_shape(engine::Node* owner, std::vector<Vec2> quad, engine::Rgba color) {
        shapes_.push_back({owner, std::move(quad), color});
    }
    void draw(engine::Renderer& r, const engine::Affine& world, int opacity) override {
        double w = box_.width / 2, h = box_.height / 2;
        std::vector<Vec2> window{{-w, -h}, {w, -h}, {w, h}, {-w, h}};
        for (auto& s : shapes_) {
            // This leads into the clip node's space only if the owner is its direct child.
            engine::Affine to_clip = s.owner ? s.owner->node_to_parent() : engine::Affine();
            std::vector<Vec2> quad;
            for (const Vec2& p : s.points) quad.push_back(to_clip.apply(p));
            auto inside = clip(quad, window);
            // Fewer than three corners enclose no area.
            if (inside.size() < 3) continue;
            for (auto& p : inside) p = world.apply(p);
            engine::Rgba c = s.color;
            // The node's opacity (0 to 255) scales the colour's own alpha: 200 at opacity 128
            // gives 100.
            c.a = static_cast<unsigned char>(c.a * opacity / 255);
            r.fill_polygon(inside, c);
        }
    }

private:
    struct Shape {
        engine::Node* owner;  // a child whose moves carry the shape; null: fixed
        std::vector<Vec2> points;
        engine::Rgba color;
    };
    engine::Size box_;
    std::vector<Shape> shapes_;
};

engine::Rgba rgba_of(const double c[4]) {
    // Clamped before scaling, so a fraction outside 0..1 cannot wrap round in the byte: 1.7 gives
    // 255, 0.5 gives 128.
    auto ch = [](double v) { return static_cast<unsigned char>(std::lround(std::fmin(1, std::fmax(0, v)) * 255)); };
    return engine::Rgba{ch(c[0]), ch(c[1]), ch(c[2]), ch(c[3])};
}

}  // namespace

void SweepLightLayer::generate_sweep(engine::Sprite* stencil, double half_width, double rho, const double color[4],
                                     double move_time, double pause) {
    if (!stencil) return;
    engine::Size box = stencil->content_size();
    auto node = engine::make<ClipNode>(box);
    add_child(node.get());
    // Half the sum of the sides is never less than half the diagonal, so a thin bar at this
    // distance lies outside the box at any angle. A 60 by 80 box gives 70 against a half diagonal
    // of 50, which leaves room for a half-width of up to 20.
    double r = (box.width + box.height) / 2;
    // The node turns clockwise in degrees, while cos and sin take counter-clockwise radians, hence
    // the minus.
    double a = -rho / 180 * M_PI;
    // The bar: a segment from (r, -r) to (r, r) of that half-thickness, turned about its origin.
    auto bar = engine::Node::create();
    bar->set_rotation(rho);
    bar->set_position(0, 0);
    // The shape holds a bare pointer to the bar, so the bar must stay a child of this clip node.
    node->add_child(bar.get());
    node->add_shape(bar.get(), {{r - half_width, -r}, {r + half_width, -r}, {r + half_width, r}, {r - half_width, r}},
                    rgba_of(color));
    // Moves by 2r against the bar's turned x axis, which takes its centre line from r on one side
    // to r on the other: unturned with r = 70, from x = 70 to x = -70.
    Vec2 end(-2 * r * std::cos(a), -2 * r * std::sin(a));
    // Place comes before the delay, so the bar rests at its starting side and the next sweep can
    // begin at once after the pause.
    bar->run_action(engine::RepeatForever::create(engine::Sequence::create(engine::MoveTo::create(move_time, end),
                                                                           engine::Place::create(Vec2(0, 0)),
                                                                           engine::DelayTime::create(pause)))
                        .get());
}

void SweepLightLayer::add_whiting(engine::Sprite* stencil) {
    if (!stencil) return;
    engine::Size box = stencil->content_size();
    auto node = engine::make<ClipNode>(box);
    add_child(node.get());
    double w = box.width / 2, h = box.height / 2;
    node->add_shape(nullptr, {{-w, -h}, {w, -h}, {w, h}, {-w, h}},
                    engine::Rgba{255, 255, 255, static_cast<unsigned char>(std::lround(kWhiteAlpha * 255))});
}
