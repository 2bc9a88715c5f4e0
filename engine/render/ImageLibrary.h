#pragma once
#include <SDL2/SDL_image.h>

#include <string>

namespace engine {

// SDL_image's functions, from the library opened when a picture is first read or written instead
// of being linked: it and the picture format libraries behind it cost every start their loading,
// though a windowless run reads no picture.
struct ImageLibrary {
    decltype(&IMG_Load) load;
    decltype(&IMG_LoadTexture) load_texture;
    decltype(&IMG_SavePNG_RW) save_png_rw;
    decltype(&IMG_SaveJPG_RW) save_jpg_rw;

    // The functions, the library loaded on the first call; null, with error set, when it cannot be.
    static const ImageLibrary* open(std::string& error);
};

}  // namespace engine
