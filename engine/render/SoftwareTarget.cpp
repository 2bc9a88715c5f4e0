/*
 * Owns a memory surface and the SDL renderer that draws into it, and wraps each frame in the same
 * begin, draw, present, end sequence. Both render overloads go through frame, after which the
 * surface can be read by pixel, saved in place, or detached by take_pixels for the worker.
 * Teardown runs from the SdlRenderer to the SDL_Renderer to the surface, since each uses the next.
 */
#include "engine/render/SoftwareTarget.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/ImageFile.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
// Wider or taller than any texture a device holds: a size past it is a fault, not a frame.
constexpr double kMaxSidePixels = 16384;

// Pixels along one side: at least one, and compared before the cast, a size may be huge or NaN.
int side_pixels(double length, double scale) {
    // The small subtraction absorbs floating-point noise: 100 * 1.1 comes out just above 110, and
    // a bare ceil would make it 111.
    const double px = std::ceil(length * scale - 1e-9);
    // NaN compares false with everything, so it needs its own test; infinity is caught by the
    // limit.
    if (std::isnan(px) || px > kMaxSidePixels)
        throw std::runtime_error("a frame side of " + std::to_string(px) + " pixels cannot be made: " +
                                 std::to_string(static_cast<int>(kMaxSidePixels)) + " at most");
    // Zero and negative lengths end up here as 1.
    return px > 1 ? static_cast<int>(px) : 1;
}
}  // namespace

SoftwareTarget::SoftwareTarget(Size design, double scale) {
    const int w = side_pixels(design.width, scale), h = side_pixels(design.height, scale);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) throw std::runtime_error(std::string("cannot create frame surface: ") + SDL_GetError());
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdl_) {
        // A throwing constructor never reaches the destructor, so the surface has to be freed
        // here.
        SDL_FreeSurface(surface_);
        throw std::runtime_error(std::string("cannot create software renderer: ") + SDL_GetError());
    }
    // The viewport gets the rounded pixel size, so it matches the real surface.
    renderer_ = std::make_unique<SdlRenderer>(sdl_, Viewport(design, Size(w, h)));
    renderer_->draw_into(surface_);
}

SoftwareTarget::~SoftwareTarget() {
    renderer_.reset();  // its textures belong to the SDL renderer
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SoftwareTarget::render(Node* root, Node* overlay) {
    frame([&] {
        renderer_->draw_tree(root);
        renderer_->draw_tree(overlay);
    });
}

void SoftwareTarget::render(const DrawList& list) {
    frame([&] { list.replay(*renderer_); });
}

void SoftwareTarget::frame(const std::function<void()>& draw) {
    renderer_->begin_frame();
    draw();
    // Presenting carries out drawing that SDL may still hold queued, so the surface has the whole
    // frame before anyone reads it.
    SDL_RenderPresent(sdl_);
    renderer_->end_frame();
}

bool SoftwareTarget::save(const std::string& path) const { return ImageFile::save(surface_, path); }

SDL_Surface* SoftwareTarget::take_pixels() {
    // The pixels are the surface itself: no copy, the renderer that drew them goes first.
    renderer_.reset();
    SDL_DestroyRenderer(sdl_);
    // Null keeps the destructor from destroying the renderer again; the exchange below does the
    // same for the surface, which the caller now owns.
    sdl_ = nullptr;
    return std::exchange(surface_, nullptr);
}

void SoftwareTarget::save_async(const std::string& path, std::function<void(bool)> done) {
    ImageFile::save_async(take_pixels(), path, std::move(done));
}

void SoftwareTarget::draw_async(std::shared_ptr<const DrawList> list, Size design, const std::string& path,
                                std::function<void(bool)> done) {
    // Everything is captured by value because the lambda outlives this call; the shared pointer
    // keeps the list alive until it is drawn.
    auto draw = [list = std::move(list), design, path]() -> SDL_Surface* {
        try {
            SoftwareTarget target(design);
            target.render(*list);
            return target.take_pixels();
        } catch (const std::exception& e) {
            log("cannot draw picture " + path + ": " + e.what());
            // A null surface reports the failed drawing, so no exception leaves the lambda.
            return nullptr;
        }
    };
    ImageFile::save_async(std::move(draw), path, std::move(done));
}

int SoftwareTarget::width() const { return surface_->w; }
int SoftwareTarget::height() const { return surface_->h; }

Rgba SoftwareTarget::pixel(int x, int y) const {
    // Points outside the surface answer transparent black.
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Rgba{0, 0, 0, 0};
    // Rows are pitch bytes apart, which may be more than 4 * w, so the row is found in bytes
    // before indexing whole pixels.
    auto* row = static_cast<const unsigned char*>(surface_->pixels) + y * surface_->pitch;
    Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
    Rgba c;
    SDL_GetRGBA(value, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

bool save_frame(Node* root, const std::string& path, Size size) {
    // One empty side replaces both: 800 x 0 becomes the full visible size.
    if (size.width <= 0 || size.height <= 0) size = Director::instance().visible_size();
    try {
        SoftwareTarget target(size);
        target.render(root);
        return target.save(path);
    } catch (const std::exception& e) {
        log(std::string("cannot save frame ") + path + ": " + e.what());
        return false;
    }
}

}  // namespace engine
