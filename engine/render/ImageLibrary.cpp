/*
 * Resolves SDL_image's functions by name into one shared table, handed out once the library has
 * loaded.
 */
#include "engine/render/ImageLibrary.h"

#include "engine/platform/SharedLibrary.h"

namespace engine {

namespace {
ImageLibrary functions;

SharedLibrary& library() {
    ImageLibrary& f = functions;
    using S = SharedLibrary;
    // Kept for the whole run, so later opens reuse it. A field added to ImageLibrary needs its own
    // entry here to be filled.
    static SharedLibrary image("libSDL2_image-2.0.so.0",
                               {
                                   S::symbol("IMG_Load", f.load),
                                   S::symbol("IMG_LoadTexture", f.load_texture),
                                   S::symbol("IMG_SavePNG_RW", f.save_png_rw),
                                   S::symbol("IMG_SaveJPG_RW", f.save_jpg_rw),
                               });
    return image;
}
}  // namespace

const ImageLibrary* ImageLibrary::open(std::string& error) { return library().open(error) ? &functions : nullptr; }

}  // namespace engine
