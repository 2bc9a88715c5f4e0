#include "engine/render/SdlRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/FontCache.h"
#include "engine/render/TextMeasure.h"
#include "engine/render/Triangulator.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
// Text textures beyond this many are dropped once unused for a second, so counters that
// change every frame do not grow the cache for ever.
constexpr std::size_t kTextCacheSoftCap = 256;
constexpr unsigned long kTextIdleFrames = 60;

SDL_Vertex vertex(Vec2 p, Rgba c, float u = 0, float v = 0) {
    SDL_Vertex out;
    out.position = SDL_FPoint{static_cast<float>(p.x), static_cast<float>(p.y)};
    out.color = SDL_Color{c.r, c.g, c.b, c.a};
    out.tex_coord = SDL_FPoint{u, v};
    return out;
}

int circle_segments(double radius_px) {
    // About one segment every four pixels of circumference.
    const double wanted = std::ceil(radius_px * 1.6);  // compared before the cast: it may be huge or NaN
    return wanted >= 256 ? 256 : wanted >= 12 ? static_cast<int>(wanted) : 12;
}

// A filled disc as a fan of triangles, in pixels.
void append_disc(std::vector<SDL_Vertex>& v, Vec2 centre, double radius, Rgba color) {
    int seg = circle_segments(radius);
    for (int k = 0; k < seg; ++k) {
        double a0 = 2 * M_PI * k / seg, a1 = 2 * M_PI * (k + 1) / seg;
        v.push_back(vertex(centre, color));
        v.push_back(vertex(centre + Vec2(std::cos(a0), std::sin(a0)) * radius, color));
        v.push_back(vertex(centre + Vec2(std::cos(a1), std::sin(a1)) * radius, color));
    }
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const Viewport& viewport)
    : renderer_(renderer), viewport_(viewport) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    for (auto& [path, t] : pictures_)
        if (t) SDL_DestroyTexture(t);
    for (auto& [key, t] : texts_) SDL_DestroyTexture(t.texture);
}

void SdlRenderer::begin_frame() {
    ++frame_;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::end_frame() {
    if (texts_.size() <= kTextCacheSoftCap) return;
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (it->second.last_used + kTextIdleFrames < frame_) {
            SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::draw_tree(Node* root) {
    if (root) root->visit(*this, Affine(), 255);
}

void SdlRenderer::submit(const std::vector<SDL_Vertex>& vertices) {
    if (vertices.empty()) return;
    SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

void SdlRenderer::fill_polygon(const std::vector<Vec2>& points, Rgba color) {
    if (color.a == 0) return;
    std::vector<Vec2> px;
    px.reserve(points.size());
    for (const Vec2& p : points) px.push_back(viewport_.to_pixels(p));
    std::vector<SDL_Vertex> v;
    for (const auto& t : Triangulator::triangulate(px))
        for (int i : t) v.push_back(vertex(px[i], color));
    submit(v);
}

void SdlRenderer::draw_polyline(const std::vector<Vec2>& points, double width, Rgba color, bool closed) {
    if (color.a == 0 || points.empty()) return;
    // Thin lines stay one pixel wide so that they never vanish when scaled down.
    double half = std::max(1.0, width * viewport_.scale()) / 2;
    std::vector<Vec2> px;
    for (const Vec2& p : points) px.push_back(viewport_.to_pixels(p));
    if (closed && px.size() > 2) px.push_back(px.front());
    std::vector<SDL_Vertex> v;
    for (std::size_t i = 0; i + 1 < px.size(); ++i) {
        Vec2 d = px[i + 1] - px[i];
        double len = d.length();
        if (len == 0) continue;
        Vec2 n(-d.y / len * half, d.x / len * half);
        Vec2 a = px[i] + n, b = px[i + 1] + n, c = px[i + 1] - n, e = px[i] - n;
        for (Vec2 p : {a, b, c, a, c, e}) v.push_back(vertex(p, color));
    }
    // Round joins and caps.
    for (const Vec2& centre : px) append_disc(v, centre, half, color);
    submit(v);
}

void SdlRenderer::fill_circle(Vec2 centre, double radius, Rgba color) {
    if (color.a == 0 || radius <= 0) return;
    Vec2 c = viewport_.to_pixels(centre);
    double r = radius * viewport_.scale();
    std::vector<SDL_Vertex> v;
    v.reserve(circle_segments(r) * 3);
    append_disc(v, c, r, color);
    submit(v);
}

SDL_Texture* SdlRenderer::picture(const std::string& path) {
    if (auto it = pictures_.find(path); it != pictures_.end()) return it->second;
    SDL_Texture* t = path.empty() ? nullptr : IMG_LoadTexture(renderer_, path.c_str());
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    pictures_[path] = t;  // a failure is remembered too: the stand-in is drawn without retrying
    return t;
}

void SdlRenderer::draw_textured_quad(SDL_Texture* texture, const Vec2 px[4], Rgba tint) {
    SDL_Vertex v[6] = {vertex(px[0], tint, 0, 1), vertex(px[1], tint, 1, 1), vertex(px[2], tint, 1, 0),
                       vertex(px[0], tint, 0, 1), vertex(px[2], tint, 1, 0), vertex(px[3], tint, 0, 0)};
    SDL_RenderGeometry(renderer_, texture, v, 6, nullptr, 0);
}

bool SdlRenderer::draw_image(const std::string& path, const Vec2 corners[4], Rgba tint) {
    SDL_Texture* t = picture(path);
    if (!t) return false;
    if (tint.a == 0) return true;
    Vec2 px[4];
    for (int i = 0; i < 4; ++i) px[i] = viewport_.to_pixels(corners[i]);
    draw_textured_quad(t, px, tint);
    return true;
}

SdlRenderer::TextTexture* SdlRenderer::text_texture(const std::string& utf8, int pixel_size) {
    auto key = std::make_pair(utf8, pixel_size);
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.last_used = frame_;
        return &it->second;
    }
    SDL_Surface* s = FontCache::instance().render_line(utf8, pixel_size);
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    TextTexture entry{t, s->w, s->h, frame_};
    SDL_FreeSurface(s);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return &(texts_[key] = entry);
}

void SdlRenderer::draw_text(const std::string& utf8, Vec2 at, Vec2 anchor, double size, double rotation_deg,
                            Rgba color) {
    double px_size = size * viewport_.scale();
    int font_px = static_cast<int>(std::lround(px_size));
    if (utf8.empty() || color.a == 0 || font_px < 1) return;
    TextTexture* t = text_texture(utf8, font_px);
    if (!t) return;
    // The texture was drawn at a whole pixel size; stretch it to the exact one.
    double k = px_size / font_px;
    double w = t->w * k, h = t->h * k;
    Vec2 p = viewport_.to_pixels(at);
    // Pixel space has y down, so a positive angle turns clockwise on screen.
    double rad = rotation_deg * M_PI / 180;
    double cs = std::cos(rad), sn = std::sin(rad);
    auto place = [&](double x, double y) { return Vec2(p.x + x * cs - y * sn, p.y + x * sn + y * cs); };
    double left = -anchor.x * w, right = (1 - anchor.x) * w;
    double top = -(1 - anchor.y) * h, bottom = anchor.y * h;
    Vec2 quad[4] = {place(left, bottom), place(right, bottom), place(right, top), place(left, top)};
    draw_textured_quad(t->texture, quad, color);
}

Size SdlRenderer::measure_text(const std::string& utf8, double size) {
    if (auto s = FontCache::instance().measure(utf8, size)) return *s;
    return TextMeasure::estimate(utf8, size);
}

}  // namespace engine
