/*
 * Draws a figure out of filled polygons, polylines and text. combine() folds the playing
 * animations into one FigurePose, and draw() turns that pose, a skin and skeleton data into a body
 * shape with face, mark, label and overlays on top. Tables keyed by name hold the small drawing
 * functions, which draw through a Pen that maps local figure units to the renderer and applies
 * node colour and opacity. The draw path looks shapes and overlays up with at(), which throws on
 * an unknown name, so names need checking with the has_ methods beforehand.
 */
#include "engine/anim/FigurePainter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/anim/FigureMarks.h"

namespace engine {

namespace {

// Moves a towards b by t, clamped to 0..1, and keeps a's alpha, so a tint never changes opacity.
// The bytes promote to int, so a falling channel works too: 200 towards 100 at 0.25 gives 175.
Rgba mix(Rgba a, Rgba b, double t) {
    auto m = [t](unsigned char x, unsigned char y) {
        return static_cast<unsigned char>(std::lround(x + (y - x) * std::clamp(t, 0.0, 1.0)));
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), a.a};
}
Rgba lighter(Rgba c, double t) { return mix(c, Rgba{255, 255, 255, c.a}, t); }
Rgba darker(Rgba c, double t) { return mix(c, Rgba{0, 0, 0, c.a}, t); }
double luminance(Rgba c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

// Local figure space (design units around the node's origin) to the renderer, with the pose's
// turn, shake and scale and the node's colour and opacity applied.
struct Pen {
    // These three are references, so the renderer, transform and figure must outlive the Pen.
    // draw() fills the struct by position, so the order of the fields matters.
    Renderer& r;
    const Affine& world;
    const FigurePainter::Figure& f;
    double hw, hh;   // half size of the figure
    double alpha;    // pose alpha times opacity, 0..1

    // Details sized by this fit the shorter side and are not stretched on a figure that is wider
    // than it is tall.
    double radius() const { return std::min(hw, hh); }
    Vec2 at(Vec2 p) const {
        // The minus makes a positive spin turn clockwise in y-up space; draw_label has to follow
        // the same sense.
        double a = -f.pose.spin * M_PI / 180, c = std::cos(a), s = std::sin(a);
        Vec2 q(p.x * c - p.y * s, p.x * s + p.y * c);
        // Shake is a fraction of the full width, added after the turn and scale, so the figure
        // jolts along its unturned x axis whatever its spin. A shake of 0.05 with hw 40 moves it 4
        // units.
        q = Vec2(q.x * f.pose.scale + f.pose.shake * 2 * hw, q.y * f.pose.scale);
        return world.apply(q);
    }
    std::vector<Vec2> at(const std::vector<Vec2>& pts) const {
        std::vector<Vec2> out;
        out.reserve(pts.size());
        for (auto& p : pts) out.push_back(at(p));
        return out;
    }
    // Stroke widths and text sizes are plain numbers that cannot pass through at(), so they need
    // one factor. The root of the determinant averages uneven scaling: 2 by 8 gives 4.
    double world_scale() const { return std::sqrt(std::abs(world.a * world.d - world.b * world.c)) * f.pose.scale; }
    Rgba finish(Rgba c, double extra_alpha = 1) const {
        // The node colour multiplies each channel and 255 leaves it as it is: 200 under a node
        // value of 128 becomes 100, since the integer division rounds down.
        Rgba out{static_cast<unsigned char>(c.r * f.node_color.r / 255), static_cast<unsigned char>(c.g * f.node_color.g / 255),
                 static_cast<unsigned char>(c.b * f.node_color.b / 255), c.a};
        // Additive art glows: without blend modes it is drawn lighter and a little see-through.
        if (f.additive) out = lighter(out, 0.3);
        // Colour alpha, pose alpha and the caller's fade multiply. A colour alpha of 200 at pen
        // alpha 0.5 on an additive figure gives 200 * 0.5 * 0.85 = 85.
        double a = c.a * alpha * extra_alpha * (f.additive ? 0.85 : 1);
        out.a = static_cast<unsigned char>(std::lround(std::clamp(a, 0.0, 255.0)));
        return out;
    }
    void polygon(const std::vector<Vec2>& local, Rgba c, double extra_alpha = 1) const {
        Rgba fc = finish(c, extra_alpha);
        // A colour that rounds to zero alpha costs no draw call; fading overlays end their cycle
        // this way.
        if (fc.a) r.fill_polygon(at(local), fc);
    }
    void line(const std::vector<Vec2>& local, double width, Rgba c, bool closed, double extra_alpha = 1) const {
        Rgba fc = finish(c, extra_alpha);
        if (fc.a) r.draw_polyline(at(local), width * world_scale(), fc, closed);
    }
    std::vector<Vec2> ellipse(Vec2 c, double rx, double ry, int n = 28) const { return unit_circle(c, rx, ry, n); }
};

// Four quarter arcs of five points each, counter-clockwise from the right-hand side, give a convex
// outline of 20 points. The corner must not exceed either half size, or the arc centres cross
// over.
std::vector<Vec2> rounded_rect(double hw, double hh, double corner) {
    std::vector<Vec2> pts;
    const Vec2 centres[4] = {{hw - corner, hh - corner}, {-hw + corner, hh - corner},
                             {-hw + corner, -hh + corner}, {hw - corner, -hh + corner}};
    for (int q = 0; q < 4; ++q) {
        for (int i = 0; i <= 4; ++i) {
            double a = (90 * q + 90.0 * i / 4) * M_PI / 180;
            pts.emplace_back(centres[q].x + corner * std::cos(a), centres[q].y + corner * std::sin(a));
        }
    }
    return pts;
}

// Call it after filling the same outline, as the fill would otherwise cover the inner half of the
// stroke.
void rim(const Pen& p, const std::vector<Vec2>& outline, Rgba body) {
    p.line(outline, p.radius() * 0.06, darker(body, 0.35), true);
}

void shine(const Pen& p) {
    p.polygon(p.ellipse({-p.hw * 0.35, p.hh * 0.4}, p.hw * 0.22, p.hh * 0.14, 14), Rgba{255, 255, 255, 90});
}

using ShapeFn = std::function<void(const Pen&, Rgba)>;

// Built on the first call and kept. A new entry here is enough for has_shape to accept the name
// and for draw() to find it.
const std::map<std::string, ShapeFn>& shapes() {
    static const std::map<std::string, ShapeFn> m = {
        {"circle",
         [](const Pen& p, Rgba c) {
             auto o = p.ellipse({0, 0}, p.hw, p.hh);
             p.polygon(o, c);
             rim(p, o, c);
             shine(p);
         }},
        {"square",
         [](const Pen& p, Rgba c) {
             auto o = rounded_rect(p.hw, p.hh, p.radius() * 0.3);
             p.polygon(o, c);
             rim(p, o, c);
             shine(p);
         }},
        {"hexagon",
         [](const Pen& p, Rgba c) {
             std::vector<Vec2> o;
             // The corners start at angle 0, so the hexagon points left and right, and its flat
             // top lies at about 0.87 of hh.
             for (int i = 0; i < 6; ++i) o.emplace_back(p.hw * std::cos(M_PI / 3 * i), p.hh * std::sin(M_PI / 3 * i));
             p.polygon(o, c);
             rim(p, o, c);
         }},
        {"beam",
         [](const Pen& p, Rgba c) {
             p.polygon({{-p.hw, -p.hh}, {p.hw, -p.hh}, {p.hw, p.hh}, {-p.hw, p.hh}}, c);
             p.polygon({{-p.hw, -p.hh * 0.35}, {p.hw, -p.hh * 0.35}, {p.hw, p.hh * 0.35}, {-p.hw, p.hh * 0.35}},
                       Rgba{255, 255, 255, 200});
         }},
        {"segment",
         [](const Pen& p, Rgba c) {
             // The half height is also the cap radius, so the ends stay inside the figure's width:
             // with hw 50 and hh 10 the box runs from -40 to 40 and the caps reach 50. This needs
             // hw to be at least hh.
             double r = p.hh;
             p.polygon({{-p.hw + r, -r}, {p.hw - r, -r}, {p.hw - r, r}, {-p.hw + r, r}}, c);
             p.polygon(p.ellipse({-p.hw + r, 0}, r, r, 12), c);
             p.polygon(p.ellipse({p.hw - r, 0}, r, r, 12), c);
         }},
        {"burst",
         [](const Pen& p, Rgba c) {
             double r = p.radius();
             p.line(p.ellipse({0, 0}, r * 0.75, r * 0.75), r * 0.12, c, true);
             for (int i = 0; i < 8; ++i) {
                 double a = M_PI / 4 * i;
                 p.line({{r * 0.35 * std::cos(a), r * 0.35 * std::sin(a)}, {r * 0.95 * std::cos(a), r * 0.95 * std::sin(a)}},
                        r * 0.08, lighter(c, 0.3), false);
             }
         }},
        {"figure",
         [](const Pen& p, Rgba c) {
             auto body = rounded_rect(p.hw * 0.55, p.hh * 0.5, p.hw * 0.2);
             // Shifts the body down so that it fills the lower half, from -hh to 0, and leaves the
             // upper half to the head. label_height's -0.5 is the middle of this body.
             for (auto& q : body) q.y -= p.hh * 0.5;
             p.polygon(body, c);
             rim(p, body, c);
             // Both radii come from hw, which keeps the head round whatever the figure's height.
             auto head = p.ellipse({0, p.hh * 0.45}, p.hw * 0.4, p.hw * 0.4);
             p.polygon(head, lighter(c, 0.45));
             rim(p, head, c);
             for (double x : {-0.14, 0.14}) p.polygon(p.ellipse({p.hw * x, p.hh * 0.5}, p.hw * 0.05, p.hw * 0.07, 10), Rgba{40, 30, 30, 255});
         }},
        {"boss",
         [](const Pen& p, Rgba c) {
             // The horns go first: their two base corners lie just inside the body ellipse, so the
             // body drawn next hides the joint.
             p.polygon({{-p.hw * 0.7, p.hh * 0.5}, {-p.hw * 0.35, p.hh * 0.75}, {-p.hw * 0.75, p.hh * 1.0}}, darker(c, 0.3));
             p.polygon({{p.hw * 0.7, p.hh * 0.5}, {p.hw * 0.75, p.hh * 1.0}, {p.hw * 0.35, p.hh * 0.75}}, darker(c, 0.3));
             auto o = p.ellipse({0, 0}, p.hw * 0.9, p.hh * 0.85);
             p.polygon(o, c);
             rim(p, o, c);
             for (double x : {-0.32, 0.32}) {
                 p.polygon(p.ellipse({p.hw * x, p.hh * 0.2}, p.hw * 0.18, p.hh * 0.2, 16), Rgba{255, 255, 255, 255});
                 p.polygon(p.ellipse({p.hw * x, p.hh * 0.16}, p.hw * 0.08, p.hh * 0.1, 12), Rgba{30, 20, 20, 255});
             }
             p.line({{-p.hw * 0.35, -p.hh * 0.35}, {0, -p.hh * 0.45}, {p.hw * 0.35, -p.hh * 0.35}}, p.radius() * 0.08,
                    Rgba{40, 20, 20, 255}, false);
         }},
        {"badge",
         [](const Pen& p, Rgba c) {
             auto o = p.ellipse({0, 0}, p.hw, p.hh);
             p.polygon(o, c);
             p.line(p.ellipse({0, 0}, p.hw * 0.85, p.hh * 0.85), p.radius() * 0.08, lighter(c, 0.5), true);
         }},
        {"text", [](const Pen&, Rgba) {}},
        {"none", [](const Pen&, Rgba) {}},
    };
    return m;
}

// The fallback shape for a kind when neither the skin nor the skeleton names one. The values must
// be keys of shapes(), because draw() looks them up with at().
const std::map<std::string, std::string>& kind_shapes() {
    static const std::map<std::string, std::string> m = {
        {"piece", "circle"},  {"special", "circle"}, {"obstacle", "square"}, {"boss", "boss"},
        {"figure", "figure"}, {"effect", "burst"},   {"line", "segment"},    {"ui", "badge"},
        {"decoration", "none"},
    };
    return m;
}

using OverlayFn = std::function<void(const Pen&, Rgba, double u)>;

// Here u is the cycle fraction. "ring", "halo" and "sparks" look the same at 0 and 1 and so loop
// without a jump, while "flash" and "burst" fade to nothing at 1.
const std::map<std::string, OverlayFn>& overlays() {
    static const std::map<std::string, OverlayFn> m = {
        {"ring",  // the hint pulse
         [](const Pen& p, Rgba c, double u) {
             // The wave swings radius and opacity together: at u 0.25 the ring is at 1.16 radii
             // and 0.9 alpha, at u 0.75 at 1.0 radii and 0.2 alpha.
             double w = std::sin(2 * M_PI * u);
             double r = p.radius() * (1.08 + 0.08 * w);
             p.line(p.ellipse({0, 0}, r, r), p.radius() * 0.12, lighter(c, 0.7), true, 0.55 + 0.35 * w);
         }},
        {"halo",  // stars circling over the head
         [](const Pen& p, Rgba, double u) {
             for (int i = 0; i < 3; ++i) {
                 // A third of a turn separates the stars; the wide, flat ellipse below makes the
                 // circle look seen from the side.
                 double a = 2 * M_PI * (u + i / 3.0);
                 Vec2 at(p.hw * 0.6 * std::cos(a), p.hh * 0.95 + p.hh * 0.12 * std::sin(a));
                 // figure_mark returns null for an unknown name, so this dereference relies on
                 // "star" staying among the marks.
                 for (auto& part : *figure_mark("star")) {
                     std::vector<Vec2> pts;
                     for (auto& q : part.points) pts.emplace_back(at.x + q.x * p.radius() * 0.16, at.y + q.y * p.radius() * 0.16);
                     p.polygon(pts, Rgba{255, 225, 70, 255});
                 }
             }
         }},
        {"flash",
         [](const Pen& p, Rgba, double u) {
             double r = p.radius() * (0.8 + 0.6 * u);
             p.polygon(p.ellipse({0, 0}, r, r), Rgba{255, 255, 255, 210}, 1 - u);
         }},
        {"burst",
         [](const Pen& p, Rgba c, double u) {
             double r = p.radius() * (0.4 + u);
             p.line(p.ellipse({0, 0}, r, r), p.radius() * 0.1, lighter(c, 0.5), true, 1 - u);
             for (int i = 0; i < 8; ++i) {
                 // The extra eighth of pi sets these rays midway between those of the "burst"
                 // shape, so both show when drawn together.
                 double a = M_PI / 4 * i + M_PI / 8;
                 p.line({{r * 0.6 * std::cos(a), r * 0.6 * std::sin(a)}, {r * 1.1 * std::cos(a), r * 1.1 * std::sin(a)}},
                        p.radius() * 0.07, lighter(c, 0.7), false, 1 - u);
             }
         }},
        {"sparks",  // a lit fuse
         [](const Pen& p, Rgba, double u) {
             for (int i = 0; i < 6; ++i) {
                 double a = 2 * M_PI * (i / 6.0 + u);
                 // Three whole waves per cycle keep the loop seamless, and adding i puts the
                 // sparks out of step with each other.
                 double r = p.radius() * (0.95 + 0.1 * std::sin(6 * M_PI * u + i));
                 Rgba c = i % 2 ? Rgba{255, 220, 60, 255} : Rgba{255, 130, 30, 255};
                 p.polygon(p.ellipse({r * std::cos(a), r * std::sin(a)}, p.radius() * 0.1, p.radius() * 0.1, 8), c);
             }
         }},
    };
    return m;
}

void draw_mark(const Pen& p, const FigureMark& mark, Rgba body, const SkinLook& skin) {
    // One factor for both axes keeps marks undistorted on oblong figures; a unit-space point at 1
    // lands at 0.6 of the radius.
    double m = p.radius() * 0.6;
    Rgba mark_tone = skin.mark_color ? *skin.mark_color : lighter(body, 0.55);
    for (const MarkPart& part : mark) {
        Rgba c = mark_tone;
        switch (part.tone) {
            case MarkPart::Tone::Mark: break;
            case MarkPart::Tone::Dark: c = darker(body, 0.6); break;
            case MarkPart::Tone::Body: c = body; break;
            case MarkPart::Tone::White: c = Rgba{255, 255, 255, 230}; break;
            case MarkPart::Tone::Fixed: c = part.fixed; break;
        }
        std::vector<Vec2> pts;
        for (auto& q : part.points) pts.emplace_back(q.x * m, q.y * m);
        // The width is scaled to local units here, and Pen::line then adds the world and pose
        // scale.
        if (part.stroke) p.line(pts, part.width * m, c, part.closed);
        else p.polygon(pts, c);
    }
}

// Uses the radius on both axes, so the face stays a circle on a body that is not square.
void draw_face(const Pen& p) {
    double r = p.radius();
    p.line(p.ellipse({0, 0}, r * 0.92, r * 0.92), r * 0.1, Rgba{255, 255, 255, 235}, true);
    for (double x : {-0.3, 0.3}) p.polygon(p.ellipse({r * x, r * 0.66}, r * 0.08, r * 0.1, 10), Rgba{40, 30, 30, 255});
}

// Where a shape puts its label, as a fraction of the half height (the figure's body, not its head).
double label_height(const std::string& shape) { return shape == "figure" ? -0.5 : 0; }

void draw_label(const Pen& p, const std::string& text, Rgba body, const std::string& shape) {
    // With the "text" shape there is no body behind the letters, so the label itself takes the
    // body colour, tint included.
    bool text_only = shape == "text";
    // Picks the text colour by contrast: a body of 255, 225, 70 has luminance of about 216 and
    // gets dark text, while 200, 40, 40 has about 88 and gets white.
    Rgba c = text_only ? body : (luminance(body) > 150 ? Rgba{50, 40, 40, 255} : Rgba{255, 255, 255, 255});
    Rgba fc = p.finish(c);
    if (!fc.a) return;
    std::size_t letters = 0;
    // Continuation bytes have the form 10xxxxxx and are not counted, so a two-byte "é" counts as
    // one letter and does not shrink the label early.
    for (unsigned char ch : text) letters += (ch & 0xC0) != 0x80;  // UTF-8 lead bytes
    double size = p.radius() * (letters > 2 ? 0.7 : 1.0) * p.world_scale();
    // draw_text gets a final angle instead of transformed points, so the world rotation is taken
    // from the matrix. It is negated to match the clockwise sense of spin.
    double rot = -std::atan2(p.world.b, p.world.a) * 180 / M_PI + p.f.pose.spin;
    p.r.draw_text(text, p.at(Vec2(0, p.hh * label_height(shape))), Vec2(0.5, 0.5), size, rot, fc);
}

}  // namespace

bool FigurePainter::has_kind(const std::string& kind) { return kind_shapes().count(kind) != 0; }
bool FigurePainter::has_shape(const std::string& shape) { return shapes().count(shape) != 0; }
bool FigurePainter::has_mark(const std::string& mark) { return figure_mark(mark) != nullptr; }
bool FigurePainter::has_overlay(const std::string& overlay) { return overlays().count(overlay) != 0; }

// Scale and alpha multiply across animations, spin and shake add up, and overlays collect in
// order. For colour, tint and label the last animation that sets one wins, so the order of poses
// matters. An empty list gives the neutral pose.
FigurePose FigurePainter::combine(const std::vector<AnimationState::Pose>& poses) {
    FigurePose out;
    for (const auto& pose : poses) {
        const AnimationInfo& a = *pose.info;
        double u = pose.u;
        // Bounce is zero at both ends of the cycle and peaks in the middle: from 1 to 1.2 with
        // bounce 0.1, u 0.5 gives 1.1 + 0.1 = 1.2.
        out.scale *= a.scale_from + (a.scale_to - a.scale_from) * u + a.bounce * std::sin(M_PI * u);
        // The blink dips twice per cycle, at u 0.25 and 0.75, where alpha is multiplied by 1 -
        // blink; at 0, 0.5 and 1 it has no effect.
        out.alpha *= (a.alpha_from + (a.alpha_to - a.alpha_from) * u) * (1 - a.blink * (0.5 - 0.5 * std::cos(4 * M_PI * u)));
        out.spin += a.spin * u;
        out.shake += a.shake * std::sin(6 * M_PI * u);
        if (a.color) out.color = a.color;
        if (a.tint) {
            out.tint = a.tint;
            // A tint starts at 60 percent and fades out over the cycle, so the body colour stays
            // recognisable.
            out.tint_amount = 0.6 * (1 - u);
        }
        if (!a.overlay.empty()) out.overlays.emplace_back(a.overlay, u);
        if (!a.label.empty()) out.label = a.label;
    }
    out.alpha = std::clamp(out.alpha, 0.0, 1.0);
    return out;
}

void FigurePainter::draw(Renderer& r, const Affine& world, int opacity, const Figure& f) {
    // An invisible figure, or one without data or skin, returns before any table lookup.
    double alpha = f.pose.alpha * opacity / 255.0;
    if (alpha <= 0 || !f.data || !f.skin) return;
    Size size = f.data->size();
    // The division by 2 yields half sizes: a width of 100 with load scale 0.5 and skin scale 1
    // gives hw 25. The skin scale resizes the figure but does not move its offset.
    double k = f.load_scale * f.skin->scale / 2;
    const Vec2 o = f.data->offset();
    // The offset applies in local space before the world transform, so it turns and scales with
    // the node. It is a named local because the Pen keeps a reference to it.
    const Affine placed = Affine{1, 0, 0, 1, o.x * f.load_scale, o.y * f.load_scale}.then(world);
    Pen p{r, placed, f, size.width * k, size.height * k, alpha};

    // The skin's shape comes first, then the skeleton's own, then the default for its kind.
    std::string shape = f.skin->shape;
    if (shape.empty()) shape = f.data->shape();
    if (shape.empty()) shape = kind_shapes().at(f.data->kind());

    // The order counts: a pose colour replaces the skin's, the face lightens the result, and the
    // tint goes last so that it acts on the final colour.
    Rgba body = f.pose.color.value_or(f.skin->color);
    if (f.skin->face) body = lighter(body, 0.2);
    if (f.pose.tint) body = mix(body, *f.pose.tint, f.pose.tint_amount);

    // Later calls paint over earlier ones, so the body must come first and the overlays last.
    shapes().at(shape)(p, body);
    if (f.skin->face) draw_face(p);
    // Unlike a shape or overlay, an unknown mark is skipped without an exception.
    if (const FigureMark* mark = f.skin->mark.empty() ? nullptr : figure_mark(f.skin->mark)) draw_mark(p, *mark, body, *f.skin);
    const std::string& label = f.pose.label.empty() ? f.skin->label : f.pose.label;
    if (!label.empty()) draw_label(p, label, body, shape);
    for (auto& [name, u] : f.pose.overlays) overlays().at(name)(p, body, u);
}

}  // namespace engine
