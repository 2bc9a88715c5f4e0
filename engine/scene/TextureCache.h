#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/scene/Texture.h"

namespace engine {

// Pictures loaded ahead of use, by the path the caller names (found along the asset order).
// Files are read on the worker; every request completes on the main thread at a later frame, a
// failed one too (with false), so a caller that waits for all its requests finishes.
class TextureCache {
public:
    using Done = std::function<void(bool loaded)>;

    static TextureCache& instance();

    void add_image_async(const std::string& path, Done done);
    // Blocks until the worker has read every file asked for so far; their completions still come
    // at the next frame. For tools and tests that step frames faster than files are read.
    void finish_reads();
    // Null when the picture is not loaded.
    Texture* texture(const std::string& path) const;
    void remove_texture_for_key(const std::string& path);
    // Drops every texture that nothing but the cache holds.
    void remove_unused_textures();
    std::size_t texture_count() const { return textures_.size(); }

private:
    TextureCache() = default;

    std::map<std::string, Ptr<Texture>> textures_;
};

}  // namespace engine
