#include "engine/render/SdlRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/FontCache.h"
#include "engine/render/ImageLibrary.h"
#include "engine/render/QuadClip.h"
#include "engine/render/Triangulator.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
// Text textures beyond this many are dropped once unused for a second, so counters that
// change every frame do not grow the cache for ever.
constexpr std::size_t kTextCacheSoftCap = 256;
constexpr unsigned long kTextIdleFrames = 60;
// Past this a point is no pixel at all (and edges through it could overflow): the shape is skipped.
constexpr double kFarPixels = 1e15;
// A picture's quad within this of the area drawn is safe for SDL's software triangles.
constexpr double kNearPixels = 4096;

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
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    for (auto& [path, t] : pictures_)
        if (t) SDL_DestroyTexture(t);
    for (auto& [key, t] : texts_) SDL_DestroyTexture(t.texture);
}

void SdlRenderer::begin_frame() {
    ++frame_;
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    apply_clip();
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

void SdlRenderer::push_clip(const Rect& world) {
    const Vec2 a = viewport_.to_pixels(world.origin);
    const Vec2 b = viewport_.to_pixels(Vec2(world.origin.x + world.size.width, world.origin.y + world.size.height));
    double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    // Each clip lies within the one before, the first within the target: its pixels stay countable.
    const SDL_Rect all = target_pixels();
    const Rect o = clips_.empty() ? Rect(all.x, all.y, all.w, all.h) : clips_.back();
    x0 = std::max(x0, o.origin.x), y0 = std::max(y0, o.origin.y);
    x1 = std::min(x1, o.origin.x + o.size.width), y1 = std::min(y1, o.origin.y + o.size.height);
    if (!(x1 > x0 && y1 > y0)) x0 = x1 = o.origin.x, y0 = y1 = o.origin.y;  // nothing visible (or not a number)
    clips_.push_back(Rect(x0, y0, x1 - x0, y1 - y0));
    apply_clip();
}

void SdlRenderer::pop_clip() {
    if (!clips_.empty()) clips_.pop_back();
    apply_clip();
}

SDL_Rect SdlRenderer::target_pixels() const {
    SDL_Rect all{0, 0, 0, 0};
    if (pixels_) all.w = pixels_->w, all.h = pixels_->h;
    else SDL_GetRendererOutputSize(renderer_, &all.w, &all.h);
    if (viewport_.has_bars()) {
        // The bars of a surface of another aspect stay black: what lies past the design is not drawn.
        const Rect d = viewport_.design_pixels();
        const SDL_Rect design{static_cast<int>(std::lround(d.origin.x)), static_cast<int>(std::lround(d.origin.y)),
                              static_cast<int>(std::lround(d.size.width)), static_cast<int>(std::lround(d.size.height))};
        SDL_IntersectRect(&all, &design, &all);
    }
    return all;
}

SDL_Rect SdlRenderer::clip_pixels() const {
    if (clips_.empty()) return target_pixels();
    const Rect& c = clips_.back();
    return SDL_Rect{static_cast<int>(std::lround(c.origin.x)), static_cast<int>(std::lround(c.origin.y)),
                    static_cast<int>(std::lround(c.size.width)), static_cast<int>(std::lround(c.size.height))};
}

void SdlRenderer::apply_clip() {
    if (clips_.empty() && !viewport_.has_bars()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r = clip_pixels();
    if (r.w <= 0 || r.h <= 0) r = {0, 0, 1, 1};  // nothing visible, yet a clip in force
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::draw_tree(Node* root) {
    if (root) root->visit(*this, Affine(), 255);
}

void SdlRenderer::submit(const std::vector<SDL_Vertex>& vertices) {
    if (vertices.empty()) return;
    // The software renderer tests every pixel of a triangle's bounds (and blends through a
    // surface of that size): its triangles are filled as rows of pixels instead.
    if (software_) {
        std::vector<SDL_Rect> rows;
        for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
            const SDL_Color& c = vertices[i].color;
            const Vec2 triangle[3] = {{vertices[i].position.x, vertices[i].position.y},
                                      {vertices[i + 1].position.x, vertices[i + 1].position.y},
                                      {vertices[i + 2].position.x, vertices[i + 2].position.y}};
            append_rows(triangle, rows);
            const bool last = i + 5 >= vertices.size();
            if (last || std::memcmp(&c, &vertices[i + 3].color, sizeof c) != 0) {
                fill_rows(rows, Rgba{c.r, c.g, c.b, c.a});
                rows.clear();
            }
        }
        return;
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

void SdlRenderer::fill_polygon(const std::vector<Vec2>& points, Rgba color) {
    if (color.a == 0) return;
    std::vector<Vec2> px;
    px.reserve(points.size());
    for (const Vec2& p : points) px.push_back(viewport_.to_pixels(p));
    if (software_) {
        std::vector<SDL_Rect> rows;
        append_rows(px, rows);
        fill_rows(rows, color);
        return;
    }
    std::vector<SDL_Vertex> v;
    for (const auto& t : Triangulator::triangulate(px))
        for (int i : t) v.push_back(vertex(px[i], color));
    submit(v);
}

namespace {
// a * b / 255 for a, b <= 255 without a division: exact over that whole range, and in 16 bits,
// so a row blends eight channels to a vector instruction.
inline unsigned char mul255(unsigned a, unsigned b) {
    const unsigned t = a * b;
    return static_cast<unsigned char>((t + 1 + (t >> 8)) >> 8);
}

// count pixels at p under a source whose premultiplied bytes, four pixels of them, are add.
void blend_span(unsigned char* p, int count, unsigned inva, const unsigned char (&add)[16]) {
    for (int block = 0; block < count / 4; ++block, p += 16)
        for (int i = 0; i < 16; ++i) p[i] = static_cast<unsigned char>(mul255(inva, p[i]) + add[i]);
    for (int i = 0; i < count % 4 * 4; ++i) p[i] = static_cast<unsigned char>(mul255(inva, p[i]) + add[i]);
}
}  // namespace

// SDL's own blend, premultiplied source over the destination, one pixel at a time but without
// the per-rectangle calls; pictures and text SDL still holds are drawn first.
void SdlRenderer::blend_rows(const std::vector<SDL_Rect>& rows, Rgba color) {
    SDL_RenderFlush(renderer_);
    SDL_Rect clip = clip_pixels();
    SDL_Rect bounds{0, 0, pixels_->w, pixels_->h};
    if (!SDL_IntersectRect(&clip, &bounds, &clip)) return;
    const unsigned a = color.a, inva = 255 - a;
    const Uint32 solid = 0xff000000u | (Uint32(color.r) << 16) | (Uint32(color.g) << 8) | color.b;
    // The premultiplied source, laid out as four pixels are in memory: every byte of the
    // destination then blends alike, whatever the channel.
    const Uint32 source = (a << 24) | (Uint32(mul255(color.r, a)) << 16) | (Uint32(mul255(color.g, a)) << 8) |
                          mul255(color.b, a);
    unsigned char add[16];
    for (int i = 0; i < 4; ++i) std::memcpy(add + 4 * i, &source, 4);
    auto* base = static_cast<unsigned char*>(pixels_->pixels);
    for (const SDL_Rect& row : rows) {
        // SDL_IntersectRect's answer, without a call per row.
        const int x0 = std::max(row.x, clip.x), x1 = std::min(row.x + row.w, clip.x + clip.w);
        const int y0 = std::max(row.y, clip.y), y1 = std::min(row.y + row.h, clip.y + clip.h);
        if (row.w <= 0 || row.h <= 0 || x1 <= x0 || y1 <= y0) continue;
        const SDL_Rect span{x0, y0, x1 - x0, y1 - y0};
        unsigned char* p = base + span.y * pixels_->pitch + span.x * 4;
        if (a == 255) {
            std::fill_n(reinterpret_cast<Uint32*>(p), span.w, solid);
            continue;
        }
        blend_span(p, span.w, inva, add);
    }
}

namespace {

// The first pixel whose centre is at or past v, kept within [lo, hi]; a value that is not a
// number gives lo.
int pixel_from(double v, int lo, int hi) {
    const double c = std::ceil(v - 0.5);
    if (!(c > lo)) return lo;
    return c < hi ? static_cast<int>(c) : hi;
}
}  // namespace

const std::vector<Vec2>& SdlRenderer::disc_outline(Vec2 centre, double radius) {
    const int seg = circle_segments(radius);
    std::vector<Vec2>& unit = unit_circles_[seg];
    if (unit.empty()) {
        for (int k = 0; k < seg; ++k) {
            const double a = 2 * M_PI * k / seg;
            unit.emplace_back(std::cos(a), std::sin(a));
        }
    }
    outline_.clear();
    for (const Vec2& u : unit) outline_.push_back(centre + u * radius);
    return outline_;
}

// Pixels whose centres lie inside (even-odd rule); neighbouring shapes that share an edge share
// no pixel and leave no gap. Only the rows and columns of the area that can be drawn are made, so
// a shape scaled far past the picture costs no more than one that fills it. Each edge is tried
// on the rows its own height covers, not on every row of the shape: a disc's edges are many.
void SdlRenderer::append_rows(std::span<const Vec2> px, std::vector<SDL_Rect>& rows) {
    if (px.size() < 3) return;
    for (const Vec2& p : px)
        if (!(std::fabs(p.x) < kFarPixels && std::fabs(p.y) < kFarPixels)) return;
    const SDL_Rect area = clip_pixels();
    if (area.w <= 0 || area.h <= 0) return;
    double top = px[0].y, bottom = px[0].y;
    for (const Vec2& p : px) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    const int first = pixel_from(top, area.y, area.y + area.h), end = pixel_from(bottom, area.y, area.y + area.h);
    crossings_.clear();
    for (std::size_t i = 0, j = px.size() - 1; i < px.size(); j = i++) {
        const Vec2 &a = px[i], &b = px[j];
        // The edge crosses the rows whose centre is at or below its lower end and above its upper
        // one; no row before the first tried can be such a row.
        const double lo = std::min(a.y, b.y), hi = std::max(a.y, b.y);
        for (int y = pixel_from(lo, first, end); y < end; ++y) {
            const double at = y + 0.5;
            if (!(at < hi)) break;
            if (lo <= at) crossings_.push_back({y, a.x + (at - a.y) * (b.x - a.x) / (b.y - a.y)});
        }
    }
    // The crossings by row (counted, then placed), each row's few then put in order.
    row_starts_.assign(static_cast<std::size_t>(end - first) + 1, 0);
    for (const Crossing& c : crossings_) ++row_starts_[static_cast<std::size_t>(c.row - first) + 1];
    for (std::size_t r = 1; r < row_starts_.size(); ++r) row_starts_[r] += row_starts_[r - 1];
    xs_.resize(crossings_.size());
    row_fill_.assign(row_starts_.begin(), row_starts_.end() - 1);
    for (const Crossing& c : crossings_) xs_[row_fill_[static_cast<std::size_t>(c.row - first)]++] = c.x;
    for (int y = first; y < end; ++y) {
        const std::size_t from = row_starts_[static_cast<std::size_t>(y - first)],
                          to = row_starts_[static_cast<std::size_t>(y - first) + 1];
        std::sort(xs_.begin() + static_cast<std::ptrdiff_t>(from), xs_.begin() + static_cast<std::ptrdiff_t>(to));
        for (std::size_t k = from; k + 1 < to; k += 2) {
            const int x0 = pixel_from(xs_[k], area.x, area.x + area.w), x1 = pixel_from(xs_[k + 1], area.x, area.x + area.w);
            if (x1 > x0) rows.push_back(SDL_Rect{x0, y, x1 - x0, 1});
        }
    }
}

void SdlRenderer::fill_rows(const std::vector<SDL_Rect>& rows, Rgba color) {
    if (rows.empty() || color.a == 0) return;
    if (pixels_) return blend_rows(rows, color);
    // Opaque rows look the same unblended, and are then plain fills.
    if (color.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRects(renderer_, rows.data(), static_cast<int>(rows.size()));
    if (color.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::draw_polyline(const std::vector<Vec2>& points, double width, Rgba color, bool closed) {
    if (color.a == 0 || points.empty()) return;
    // Thin lines stay one pixel wide so that they never vanish when scaled down.
    double half = std::max(1.0, width * viewport_.scale()) / 2;
    std::vector<Vec2> px;
    for (const Vec2& p : points) px.push_back(viewport_.to_pixels(p));
    if (closed && px.size() > 2) px.push_back(px.front());
    std::vector<SDL_Vertex> v;
    std::vector<SDL_Rect> rows;
    for (std::size_t i = 0; i + 1 < px.size(); ++i) {
        Vec2 d = px[i + 1] - px[i];
        double len = d.length();
        if (len == 0) continue;
        Vec2 n(-d.y / len * half, d.x / len * half);
        Vec2 a = px[i] + n, b = px[i + 1] + n, c = px[i + 1] - n, e = px[i] - n;
        if (software_) {
            const Vec2 quad[4] = {a, b, c, e};
            append_rows(quad, rows);
        } else
            for (Vec2 p : {a, b, c, a, c, e}) v.push_back(vertex(p, color));
    }
    // Round joins and caps.
    for (const Vec2& centre : px) {
        if (software_) append_rows(disc_outline(centre, half), rows);
        else append_disc(v, centre, half, color);
    }
    if (software_) fill_rows(rows, color);
    else submit(v);
}

void SdlRenderer::fill_circle(Vec2 centre, double radius, Rgba color) {
    if (color.a == 0 || radius <= 0) return;
    Vec2 c = viewport_.to_pixels(centre);
    double r = radius * viewport_.scale();
    if (software_) {
        std::vector<SDL_Rect> rows;
        append_rows(disc_outline(c, r), rows);
        fill_rows(rows, color);
        return;
    }
    std::vector<SDL_Vertex> v;
    v.reserve(circle_segments(r) * 3);
    append_disc(v, c, r, color);
    submit(v);
}

SDL_Texture* SdlRenderer::picture(const std::string& path) {
    if (auto it = pictures_.find(path); it != pictures_.end()) return it->second;
    std::string unloaded;
    const ImageLibrary* image = path.empty() ? nullptr : ImageLibrary::open(unloaded);
    SDL_Texture* t = image ? image->load_texture(renderer_, path.c_str()) : nullptr;
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    pictures_[path] = t;  // a failure is remembered too: the stand-in is drawn without retrying
    return t;
}

void SdlRenderer::draw_textured_quad(SDL_Texture* texture, const Vec2 px[4], Rgba tint) {
    if (software_) {
        // SDL's software triangles count in 32-bit integers: one reaching far past the picture is
        // cut to what the picture shows first, its texture then placed to within a texel. Quads
        // near the picture go as they are, pixel for pixel.
        const SDL_Rect area = clip_pixels();
        bool near = true;
        for (int i = 0; i < 4; ++i) {
            if (!(std::fabs(px[i].x) < kFarPixels && std::fabs(px[i].y) < kFarPixels)) return;
            near = near && px[i].x > area.x - kNearPixels && px[i].x < area.x + area.w + kNearPixels &&
                   px[i].y > area.y - kNearPixels && px[i].y < area.y + area.h + kNearPixels;
        }
        if (!near) {
            const QuadClip::Corner quad[4] = {{px[0], {0, 1}}, {px[1], {1, 1}}, {px[2], {1, 0}}, {px[3], {0, 0}}};
            const auto part = QuadClip::clip(quad, Rect(area.x, area.y, area.w, area.h));
            // A fan from the part's middle: SDL would copy two triangles that make a rectangle as
            // one, which draws nothing from less than a texel.
            QuadClip::Corner middle{};
            for (const QuadClip::Corner& c : part)
                middle = {middle.at + c.at * (1.0 / part.size()), middle.uv + c.uv * (1.0 / part.size())};
            std::vector<SDL_Vertex> v;
            for (std::size_t i = 0; i < part.size(); ++i)
                for (const QuadClip::Corner& c : {middle, part[i], part[(i + 1) % part.size()]})
                    v.push_back(vertex(c.at, tint, static_cast<float>(c.uv.x), static_cast<float>(c.uv.y)));
            if (!v.empty()) SDL_RenderGeometry(renderer_, texture, v.data(), static_cast<int>(v.size()), nullptr, 0);
            return;
        }
    }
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

Size SdlRenderer::measure_text(const std::string& utf8, double size) { return FontCache::instance().line_size(utf8, size); }

}  // namespace engine
