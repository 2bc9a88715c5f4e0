/*
 * Finds one font file, keeps it open once per pixel size, and measures or renders lines of text
 * with it. The path is looked up on first need and kept in resolved_ until a setter closes the
 * fonts and resets it. Public calls lock mutex_ and call one another while holding it, so it has
 * to be a recursive mutex.
 */
#include "engine/render/FontCache.h"


#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextMeasure.h"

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
    // Never destroyed: at exit the worker may still be drawing a picture's text.
    static FontCache* f = new FontCache;
    return *f;
}

// Called with mutex_ held. Pointers that font() gave out earlier are dead after this. ttf_ needs
// no check, since fonts_ has entries only once it is set.
void FontCache::close_all() {
    for (auto& [size, font] : fonts_) ttf_->close_font(font);
    fonts_.clear();
}

void FontCache::set_font_variable(const std::string& name) {
    std::lock_guard lock(mutex_);
    close_all();
    variable_ = name;
    resolved_.reset();
}

void FontCache::set_font_path(const std::string& path) {
    std::lock_guard lock(mutex_);
    close_all();
    setting_ = path;
    resolved_.reset();
}

std::string FontCache::resolve() const {
    const char* env = variable_.empty() ? nullptr : std::getenv(variable_.c_str());
    // The set path goes before the variable, and a chosen file that is missing is logged and
    // passed over, so a wrong setting still ends at a system font.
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
    std::lock_guard lock(mutex_);
    if (!resolved_) resolved_ = resolve();
    return *resolved_;
}

_TTF_Font* FontCache::font(int pixel_size) {
    std::lock_guard lock(mutex_);
    // Clamped before the lookup, so 1024 and 5000 share one open font.
    pixel_size = std::clamp(pixel_size, 1, kMaxPixelSize);
    if (auto it = fonts_.find(pixel_size); it != fonts_.end()) return it->second;
    if (!available()) return nullptr;
    std::string unloaded;
    if (!ttf_ && !(ttf_ = FontLibrary::open(unloaded))) {
        log("font engine failed: " + unloaded);
        // A value in resolved_ keeps font_path() from searching again until a setter resets it.
        resolved_ = "";
        return nullptr;
    }
    if (!ttf_->was_init() && ttf_->init() != 0) {
        log(std::string("font engine failed: ") + SDL_GetError());
        resolved_ = "";
        return nullptr;
    }
    TTF_Font* f = ttf_->open_font(font_path().c_str(), pixel_size);
    if (!f) {
        log("font unreadable: " + font_path() + ": " + SDL_GetError());
        resolved_ = "";
        return nullptr;
    }
    fonts_[pixel_size] = f;
    return f;
}

std::optional<Size> FontCache::measure(const std::string& utf8, double size) {
    std::lock_guard lock(mutex_);
    // Fonts open at whole pixels, so the result is scaled back: size 20.4 is measured at 20 and
    // multiplied by 1.02, and 2048 is measured at the limit of 1024 and doubled. The clamp below
    // must match the one in font().
    int px = static_cast<int>(std::lround(size));
    TTF_Font* f = font(px);
    if (!f) return std::nullopt;
    int w = 0, h = 0;
    // Empty text skips the measuring and gets width 0 with the full line height.
    if (!utf8.empty() && ttf_->size_utf8(f, utf8.c_str(), &w, &h) != 0) return std::nullopt;
    // Sizes below a pixel still scale linearly with the requested size.
    double k = size / std::clamp(px, 1, kMaxPixelSize);
    return Size(w * k, ttf_->font_height(f) * k);
}

Size FontCache::line_size(const std::string& utf8, double size) {
    // Without a usable font the size is an estimate, so layout still gets numbers.
    if (auto s = measure(utf8, size)) return *s;
    return TextMeasure::estimate(utf8, size);
}

SDL_Surface* FontCache::render_line(const std::string& utf8, int pixel_size) {
    std::lock_guard lock(mutex_);
    if (utf8.empty()) return nullptr;
    TTF_Font* f = font(pixel_size);
    if (!f) return nullptr;
    return ttf_->render_utf8_blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
}

}  // namespace engine
