#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/base/Geometry.h"

struct SDL_Surface;

namespace engine {

// Picture files: their size for layout, and saving a surface as PNG or JPEG by the file's
// extension, written atomically.
class ImageFile {
public:
    // The pixels of a picture file (the caller frees them); null, with the reason, when it
    // cannot be read.
    static SDL_Surface* read(const std::string& path, std::string& error);
    // Pixel size of a readable picture; nothing when the file is missing or not a picture.
    static std::optional<Size> size_of(const std::string& path);
    // Whether save can write a file of that name: ".png", ".jpg" or ".jpeg", any case.
    static bool can_save(const std::string& path);
    // False (and logged) for a name can_save refuses or a failed write.
    static bool save(SDL_Surface* surface, const std::string& path);
    // Reads a picture and writes it again as path's format; false (and logged) when either fails.
    static bool convert(const std::string& source, const std::string& path);
    // Takes the surface (a copy the caller made), encodes and writes it on the worker, and frees
    // it there; done (may be empty) runs on the main thread with whether the file was written.
    static void save_async(SDL_Surface* surface, const std::string& path, std::function<void(bool)> done);
    // As above, the surface made on the worker too, by draw (null when it cannot be, said in the log).
    static void save_async(std::function<SDL_Surface*()> draw, const std::string& path, std::function<void(bool)> done);

private:
    // Encodes and writes; touches nothing but the file, so the worker may call it.
    static bool write(SDL_Surface* surface, const std::string& path);
    static std::map<std::string, std::optional<Size>>& sizes();
};

}  // namespace engine
