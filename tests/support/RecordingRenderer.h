/*
 * Stores each drawing call as one record in a single list, in the order of drawing, whatever its
 * kind. The overrides share add(), which fills the common fields, and then set what is particular
 * to their kind. Nothing is reset between frames, so a test that draws twice clears the list
 * itself.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/render/TextMeasure.h"
#include "engine/scene/Renderer.h"

namespace testenv {

// Keeps every call instead of drawing, so a node's draw can be checked by its calls.
class RecordingRenderer : public engine::Renderer {
public:
    // Fields that a kind does not use keep their defaults: a circle has an empty text, and an
    // image has size 0.
    struct Call {
        std::string kind;  // "polygon", "polyline", "circle", "image", "text"
        std::vector<engine::Vec2> points;
        double size = 0;  // line width, radius or font size
        engine::Rgba color;
        bool closed = false;
        std::string text;  // the text, or the picture's path
        engine::Vec2 anchor;
        double rotation = 0;
    };
    std::vector<Call> calls;
    // What draw_image answers. Set to false, it lets a test see how a node behaves when its
    // picture cannot be drawn; the call is recorded either way.
    bool images_drawable = true;

    void fill_polygon(const std::vector<engine::Vec2>& p, engine::Rgba c) override {
        add("polygon", p, c);
    }
    void draw_polyline(const std::vector<engine::Vec2>& p, double w, engine::Rgba c, bool closed) override {
        Call& call = add("polyline", p, c);
        call.size = w;
        call.closed = closed;
    }
    void fill_circle(engine::Vec2 centre, double r, engine::Rgba c) override { add("circle", {centre}, c).size = r; }
    bool draw_image(const std::string& path, const engine::Vec2 corners[4], engine::Rgba tint) override {
        add("image", {corners[0], corners[1], corners[2], corners[3]}, tint).text = path;
        return images_drawable;
    }
    void draw_text(const std::string& utf8, engine::Vec2 at, engine::Vec2 anchor, double size, double rotation,
                   engine::Rgba c) override {
        Call& call = add("text", {at}, c);
        call.text = utf8;
        call.size = size;
        call.anchor = anchor;
        call.rotation = rotation;
    }
    // Measuring is not drawing, so it leaves no record; the size is an estimate.
    engine::Size measure_text(const std::string& utf8, double size) override {
        return engine::TextMeasure::estimate(utf8, size);
    }

    // The reference points into calls and holds only until the next add, which may move the
    // vector's storage. Callers finish the record straight away.
    Call& add(const std::string& kind, std::vector<engine::Vec2> points, engine::Rgba color) {
        Call& c = calls.emplace_back();
        c.kind = kind;
        c.points = std::move(points);
        c.color = color;
        return c;
    }

    // Returns copies, so they stay valid when more calls are recorded; a kind that was never drawn
    // gives an empty list.
    std::vector<Call> of_kind(const std::string& kind) const {
        std::vector<Call> out;
        for (const auto& c : calls)
            if (c.kind == kind) out.push_back(c);
        return out;
    }
};

}  // namespace testenv
