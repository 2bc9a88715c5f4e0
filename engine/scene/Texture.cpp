/*
 * Moves the path and the file's bytes into the texture.
 */
#include "engine/scene/Texture.h"

#include <utility>

namespace engine {

Texture::Texture(std::string path, std::string data) : path_(std::move(path)), data_(std::move(data)) {}

}  // namespace engine
