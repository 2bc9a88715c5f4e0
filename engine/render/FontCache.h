#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "engine/base/Geometry.h"

struct _TTF_Font;
struct SDL_Surface;

namespace engine {

struct FontLibrary;

// The design font (the texts are Chinese, so a CJK font) opened once per pixel size. Where it
// comes from: set_font_path, else the environment variable the program names, else the usual
// Debian font folders. The board picture is drawn on the worker, so every call takes a lock.
class FontCache {
public:
    static FontCache& instance();

    // The environment variable that may name the font file; none by default.
    void set_font_variable(const std::string& name);
    // An empty path goes back to the environment variable and the usual folders.
    void set_font_path(const std::string& path);
    // The font file in use; empty when none can be found.
    const std::string& font_path();
    bool available() { return !font_path().empty(); }

    // Null when there is no font.
    _TTF_Font* font(int pixel_size);
    // One line at that size in pixels (design units when size is a design size).
    std::optional<Size> measure(const std::string& utf8, double size);
    // measure's answer, or the estimate when there is no font: what a drawn line takes.
    Size line_size(const std::string& utf8, double size);
    // White anti-aliased text on transparent; the caller frees it. Null for empty text or no font.
    SDL_Surface* render_line(const std::string& utf8, int pixel_size);

private:
    FontCache() = default;
    void close_all();
    std::string resolve() const;

    std::recursive_mutex mutex_;
    std::string setting_;
    std::string variable_;
    std::optional<std::string> resolved_;
    std::map<int, _TTF_Font*> fonts_;
    const FontLibrary* ttf_ = nullptr;  // once a font is first wanted
};

}  // namespace engine
