/*
 * Resolves SDL_ttf's functions by name into one table shared by the whole program; open hands out
 * its address when loading succeeds and null otherwise.
 */
#include "engine/render/FontLibrary.h"

#include "engine/platform/SharedLibrary.h"

namespace engine {

namespace {
FontLibrary functions;

SharedLibrary& library() {
    FontLibrary& f = functions;
    using S = SharedLibrary;
    // Built once, on the first call, even if two threads arrive together. A field added to
    // FontLibrary needs its own entry here to be filled.
    static SharedLibrary ttf("libSDL2_ttf-2.0.so.0",
                             {
                                 S::symbol("TTF_WasInit", f.was_init),
                                 S::symbol("TTF_Init", f.init),
                                 S::symbol("TTF_OpenFont", f.open_font),
                                 S::symbol("TTF_CloseFont", f.close_font),
                                 S::symbol("TTF_SizeUTF8", f.size_utf8),
                                 S::symbol("TTF_FontHeight", f.font_height),
                                 S::symbol("TTF_RenderUTF8_Blended", f.render_utf8_blended),
                             });
    return ttf;
}
}  // namespace

void FontLibrary::open_ahead() { library().open_ahead(); }

const FontLibrary* FontLibrary::open(std::string& error) { return library().open(error) ? &functions : nullptr; }

}  // namespace engine
