/*
 * Stands in for a real Renderer in tests: shapes and texts are appended in drawing order to one
 * public list, which a test reads directly or counts by kind. Images are refused and text is
 * measured by a formula, so results need no image files or fonts.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/scene/Renderer.h"

namespace animtest {

// Keeps every drawing call so a test can look at what a node drew.
class RecordingRenderer : public engine::Renderer {
public:
    struct Call {
        std::string what;  // "polygon", "polyline", "circle", "text"
        std::vector<engine::Vec2> points;
        double size = 0;   // radius, width or text size
        engine::Rgba color;
        std::string text;
    };
    std::vector<Call> calls;

    void fill_polygon(const std::vector<engine::Vec2>& points, engine::Rgba color) override {
        calls.push_back({"polygon", points, 0, color, ""});
    }
    // The last flag is not kept, so a test cannot see it in the recorded call.
    void draw_polyline(const std::vector<engine::Vec2>& points, double width, engine::Rgba color, bool) override {
        calls.push_back({"polyline", points, width, color, ""});
    }
    void fill_circle(engine::Vec2 centre, double radius, engine::Rgba color) override {
        calls.push_back({"circle", {centre}, radius, color, ""});
    }
    bool draw_image(const std::string&, const engine::Vec2[4], engine::Rgba) override { return false; }
    void draw_text(const std::string& utf8, engine::Vec2 at, engine::Vec2, double size, double, engine::Rgba color) override {
        calls.push_back({"text", {at}, size, color, utf8});
    }
    // Counts bytes, not letters: "ab" at size 10 measures 12 by 10, and a three-byte UTF-8 letter
    // is as wide as three ASCII ones.
    engine::Size measure_text(const std::string& utf8, double size) override {
        return engine::Size(size * 0.6 * utf8.size(), size);
    }

    std::size_t count(const std::string& what) const {
        std::size_t n = 0;
        for (auto& c : calls) n += c.what == what;
        return n;
    }
};

inline bool same_color(engine::Rgba a, engine::Rgba b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace animtest
