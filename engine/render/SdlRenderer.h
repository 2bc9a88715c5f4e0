#pragma once
#include <SDL2/SDL_rect.h>

#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Viewport.h"
#include "engine/scene/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Rect;
struct SDL_Surface;

namespace engine {
class Node;
}

namespace engine {

// Draws the scene graph with an SDL_Renderer (a window's or a software one). Pictures are
// cached by path, text textures by (text, pixel size); it does not own the SDL_Renderer and
// must go before it.
class SdlRenderer : public Renderer {
public:
    SdlRenderer(SDL_Renderer* renderer, const Viewport& viewport);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // The surface a software renderer draws into: fills then go straight into its pixels
    // (ARGB8888), blended as SDL blends them. Not owned.
    void draw_into(SDL_Surface* pixels) { pixels_ = pixels; }
    void set_viewport(const Viewport& v) { viewport_ = v; }
    const Viewport& viewport() const { return viewport_; }

    // Clears to black and starts a frame; end_frame lets text unused for a while go.
    void begin_frame();
    void end_frame();
    // Draws a node tree with the identity as its parent's transform.
    void draw_tree(Node* root);

    void fill_polygon(const std::vector<Vec2>& points, Rgba color) override;
    void draw_polyline(const std::vector<Vec2>& points, double width, Rgba color, bool closed) override;
    void fill_circle(Vec2 centre, double radius, Rgba color) override;
    bool draw_image(const std::string& path, const Vec2 corners[4], Rgba tint) override;
    void draw_text(const std::string& utf8, Vec2 at, Vec2 anchor, double size, double rotation_deg,
                   Rgba color) override;
    Size measure_text(const std::string& utf8, double size) override;
    void push_clip(const Rect& world) override;
    void pop_clip() override;

    std::size_t cached_text_count() const { return texts_.size(); }

private:
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        unsigned long last_used = 0;
    };
    void apply_clip();
    // The whole picture drawn into, in pixels.
    SDL_Rect target_pixels() const;
    // The clip in force, in pixels (the whole picture when none is); empty when nothing is visible.
    SDL_Rect clip_pixels() const;
    std::vector<Rect> clips_;  // pixel rectangles, each within the one before
    // append_rows' scratch: where edges cross rows, and those crossings' x by row.
    struct Crossing {
        int row;
        double x;
    };
    std::vector<Crossing> crossings_;
    std::vector<std::size_t> row_starts_, row_fill_;
    std::vector<double> xs_;
    std::map<int, std::vector<Vec2>> unit_circles_;  // a circle of radius 1 by its number of segments
    std::vector<Vec2> outline_;  // disc_outline's answer
    SDL_Texture* picture(const std::string& path);
    TextTexture* text_texture(const std::string& utf8, int pixel_size);
    // Corners in pixels: bl, br, tr, tl.
    void draw_textured_quad(SDL_Texture* texture, const Vec2 px[4], Rgba tint);
    void submit(const std::vector<SDL_Vertex>& vertices);
    // Software drawing: a shape as rows of pixels, drawn as rectangles.
    void append_rows(std::span<const Vec2> px, std::vector<SDL_Rect>& rows);
    // A disc's outline in pixels, valid until the next call.
    const std::vector<Vec2>& disc_outline(Vec2 centre, double radius);
    void fill_rows(const std::vector<SDL_Rect>& rows, Rgba color);
    void blend_rows(const std::vector<SDL_Rect>& rows, Rgba color);

    SDL_Renderer* renderer_;
    bool software_ = false;
    SDL_Surface* pixels_ = nullptr;
    Viewport viewport_;
    std::map<std::string, SDL_Texture*> pictures_;  // null: the file cannot be drawn
    std::map<std::pair<std::string, int>, TextTexture> texts_;
    unsigned long frame_ = 0;
};

}  // namespace engine
