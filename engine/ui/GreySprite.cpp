/*
 * Draws a grey version of the sprite's picture. draw asks grey_path for the copy, which is made on
 * first need, written as a PNG and remembered for the process; without a copy, or when drawing it
 * fails, the base sprite draws in a dark grey instead.
 */
#include "engine/ui/GreySprite.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/anim/Descriptor.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ImageFile.h"

namespace engine {

namespace {

unsigned char grey_value(int r, int g, int b) {
    // The weights add up to 1.2, so bright colours overshoot: (100, 150, 200) gives 180, but white
    // gives 306 and is cut to 255 before the cast could wrap it.
    return static_cast<unsigned char>(std::min(255L, std::lround(0.4 * (r + g + b))));
}

// The grey copy of a picture file, made once per file into the writable directory's cache;
// empty when the picture cannot be read or the copy cannot be written.
std::string grey_copy_of(const std::string& path) {
    static std::map<std::string, std::string> made;  // by the copy's name: one per writable directory
    std::string target =
        FileUtils::instance().writable_dir() + "cache/grey/" + std::to_string(stable_hash(path)) + ".png";
    if (auto it = made.find(target); it != made.end()) return it->second;
    std::string copy;
    std::string unread;
    if (SDL_Surface* loaded = ImageFile::read(path, unread)) {
        if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0)) {
            SDL_LockSurface(rgba);
            for (int y = 0; y < rgba->h; ++y) {
                // Rows are stepped by pitch, which can be larger than 4 * w.
                auto* row = static_cast<unsigned char*>(rgba->pixels) + y * rgba->pitch;
                for (int x = 0; x < rgba->w; ++x) {
                    unsigned char* p = row + 4 * x;
                    // All three channels are read before any is written; p[3], the alpha, is left
                    // alone.
                    p[0] = p[1] = p[2] = grey_value(p[0], p[1], p[2]);
                }
            }
            SDL_UnlockSurface(rgba);
            if (FileUtils::create_directories(target.substr(0, target.find_last_of('/'))) &&
                ImageFile::save(rgba, target))
                copy = target;
            SDL_FreeSurface(rgba);
        }
        SDL_FreeSurface(loaded);
    }
    // A failure is remembered too, as an empty string, so a bad picture is not read again at every
    // draw.
    made.emplace(target, copy);
    return copy;
}

}  // namespace

Ptr<GreySprite> GreySprite::create(const std::string& file, Color3 source) {
    auto s = make<GreySprite>();
    s->set_file(file);
    s->source_ = source;
    return s;
}

Color3 GreySprite::grey_of(const Color3& c) {
    unsigned char g = grey_value(c.r, c.g, c.b);
    return Color3{g, g, g};
}

Color3 GreySprite::dark_of(const Color3& c) {
    // Weighted by how bright each channel looks: pure red gives 0.7 * 76.245, rounded to 53.
    auto g = static_cast<unsigned char>(std::lround(0.7 * (0.299 * c.r + 0.587 * c.g + 0.114 * c.b)));
    return Color3{g, g, g};
}

const std::string& GreySprite::grey_path() {
    // The copy is looked up again only when the sprite's path has changed since the last call.
    if (grey_for_ != path()) {
        grey_for_ = path();
        grey_ = path().empty() ? "" : grey_copy_of(path());
    }
    return grey_;
}

void GreySprite::draw(Renderer& r, const Affine& world, int opacity) {
    if (file().empty()) return;  // an empty overlay: only its children draw
    const Size& s = content_size();
    const std::string& grey = grey_path();
    if (!grey.empty()) {
        Vec2 corners[4] = {world.apply({0, 0}), world.apply({s.width, 0}), world.apply({s.width, s.height}),
                           world.apply({0, s.height})};
        if (r.draw_image(grey, corners, Rgba{255, 255, 255, 255})) return;
    }
    set_color(dark_of(source_));
    Sprite::draw(r, world, 255);
}

}  // namespace engine
