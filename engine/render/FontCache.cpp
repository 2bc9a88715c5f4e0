#include "engine/render/FontCache.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
const char* const kDebianFonts[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
};
// Beyond this a glyph texture is larger than any screen needs.
constexpr int kMaxPixelSize = 1024;
}  // namespace

FontCache& FontCache::instance() {
    static FontCache f;
    return f;
}

FontCache::~FontCache() { close_all(); }

void FontCache::close_all() {
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
}

void FontCache::set_font_variable(const std::string& name) {
    close_all();
    variable_ = name;
    resolved_.reset();
}

void FontCache::set_font_path(const std::string& path) {
    close_all();
    setting_ = path;
    resolved_.reset();
}

std::string FontCache::resolve() const {
    const char* env = variable_.empty() ? nullptr : std::getenv(variable_.c_str());
    for (const std::string& chosen : {setting_, std::string(env ? env : "")}) {
        if (chosen.empty()) continue;
        if (FileUtils::is_file(chosen)) return chosen;
        log("font not found: " + chosen + "; using the system font");
    }
    for (const char* p : kDebianFonts)
        if (FileUtils::is_file(p)) return p;
    log("no CJK font found: install fonts-wqy-microhei" + (variable_.empty() ? std::string() : " or set " + variable_));
    return "";
}

const std::string& FontCache::font_path() {
    if (!resolved_) resolved_ = resolve();
    return *resolved_;
}

_TTF_Font* FontCache::font(int pixel_size) {
    pixel_size = std::clamp(pixel_size, 1, kMaxPixelSize);
    if (auto it = fonts_.find(pixel_size); it != fonts_.end()) return it->second;
    if (!available()) return nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log(std::string("font engine failed: ") + TTF_GetError());
        resolved_ = "";
        return nullptr;
    }
    TTF_Font* f = TTF_OpenFont(font_path().c_str(), pixel_size);
    if (!f) {
        log("font unreadable: " + font_path() + ": " + TTF_GetError());
        resolved_ = "";
        return nullptr;
    }
    fonts_[pixel_size] = f;
    return f;
}

std::optional<Size> FontCache::measure(const std::string& utf8, double size) {
    int px = static_cast<int>(std::lround(size));
    TTF_Font* f = font(px);
    if (!f) return std::nullopt;
    int w = 0, h = 0;
    if (!utf8.empty() && TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0) return std::nullopt;
    // Sizes below a pixel still scale linearly with the requested size.
    double k = size / std::clamp(px, 1, kMaxPixelSize);
    return Size(w * k, TTF_FontHeight(f) * k);
}

SDL_Surface* FontCache::render_line(const std::string& utf8, int pixel_size) {
    if (utf8.empty()) return nullptr;
    TTF_Font* f = font(pixel_size);
    if (!f) return nullptr;
    return TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
}

}  // namespace engine
