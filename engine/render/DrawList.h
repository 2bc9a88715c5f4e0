#pragma once
#include <array>
#include <string>
#include <variant>
#include <vector>

#include "engine/scene/Renderer.h"

namespace engine {

class Node;

// A node tree's drawing kept as values, to be drawn later into any renderer, on any thread,
// with the same pixels as drawing the tree there and then. A picture counts as drawable when
// its file can be read, as a renderer finds, so the same stand-ins are drawn.
//
//     auto list = std::make_shared<DrawList>();
//     list->record(board);                                  // this frame, on the main thread
//     SoftwareTarget::draw_async(list, size, path, done);   // drawn and saved on the worker
class DrawList : public Renderer {
public:
    // Adds what the tree draws, with the identity as its parent's transform.
    void record(Node* root);
    void replay(Renderer& r) const;

    void fill_polygon(const std::vector<Vec2>& points, Rgba color) override;
    void draw_polyline(const std::vector<Vec2>& points, double width, Rgba color, bool closed) override;
    void fill_circle(Vec2 centre, double radius, Rgba color) override;
    bool draw_image(const std::string& path, const Vec2 corners[4], Rgba tint) override;
    void draw_text(const std::string& utf8, Vec2 at, Vec2 anchor, double size, double rotation_deg,
                   Rgba color) override;
    Size measure_text(const std::string& utf8, double size) override;
    void push_clip(const Rect& world) override;
    void pop_clip() override;

private:
    struct Polygon {
        std::vector<Vec2> points;
        Rgba color;
    };
    struct Polyline {
        std::vector<Vec2> points;
        double width;
        Rgba color;
        bool closed;
    };
    struct Circle {
        Vec2 centre;
        double radius;
        Rgba color;
    };
    struct Image {
        std::string path;
        std::array<Vec2, 4> corners;
        Rgba tint;
    };
    struct Text {
        std::string utf8;
        Vec2 at, anchor;
        double size, rotation_deg;
        Rgba color;
    };
    struct Clip {
        Rect world;
    };
    struct Unclip {};
    std::vector<std::variant<Polygon, Polyline, Circle, Image, Text, Clip, Unclip>> commands_;
};

}  // namespace engine
