#pragma once
#include <SDL2/SDL_ttf.h>

#include <string>

namespace engine {

// SDL_ttf's functions, from the library opened when text is first drawn or measured instead of
// being linked: it and the font and shaping libraries behind it cost every start their loading,
// the windowless runs that never draw a glyph included.
struct FontLibrary {
    decltype(&TTF_WasInit) was_init;
    decltype(&TTF_Init) init;
    decltype(&TTF_OpenFont) open_font;
    decltype(&TTF_CloseFont) close_font;
    decltype(&TTF_SizeUTF8) size_utf8;
    decltype(&TTF_FontHeight) font_height;
    decltype(&TTF_RenderUTF8_Blended) render_utf8_blended;

    // Starts loading the library on a thread of its own, so that the first text finds it loaded.
    static void open_ahead();
    // The functions, the library loaded on the first call; null, with error set, when it cannot be.
    static const FontLibrary* open(std::string& error);
};

}  // namespace engine
