#pragma once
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
    // Pixel size of a readable picture; nothing when the file is missing or not a picture.
    static std::optional<Size> size_of(const std::string& path);
    // Whether save can write a file of that name: ".png", ".jpg" or ".jpeg", any case.
    static bool can_save(const std::string& path);
    // False (and logged) for a name can_save refuses or a failed write.
    static bool save(SDL_Surface* surface, const std::string& path);

private:
    static std::map<std::string, std::optional<Size>>& sizes();
};

}  // namespace engine
