/*
 * Loads pictures in two steps. add_image_async resolves the path and hands the read to the worker;
 * the completion then stores the texture in the map that the lookups and removals work on, under
 * the caller's name rather than the resolved path.
 */
#include "engine/scene/TextureCache.h"

#include <memory>
#include <optional>

#include "engine/base/Guard.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Worker.h"

namespace engine {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

void TextureCache::add_image_async(const std::string& path, Done done) {
    // The lookup order is read here, on the main thread; the worker only reads the file.
    const std::string full_path = FileUtils::instance().full_path_for_asset(path);
    // Shared by both callbacks: the first fills it, the second moves the bytes out. It stays
    // without a value when the path was not found or the read failed.
    auto data = std::make_shared<std::optional<std::string>>();
    Worker::instance().run(
        [full_path, data] {
            if (!full_path.empty()) *data = FileUtils::read_file(full_path);
            return data->has_value();
        },
        [this, path, data, done = std::move(done)](bool loaded) {
            // Stored before done runs, so done can already fetch it with texture(path).
            if (loaded) textures_[path] = make<Texture>(path, std::move(**data));
            if (done) guarded("texture completion", [&] { done(loaded); });
        });
}

void TextureCache::finish_reads() { Worker::instance().finish(); }

Texture* TextureCache::texture(const std::string& path) const {
    auto it = textures_.find(path);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::remove_texture_for_key(const std::string& path) { textures_.erase(path); }

void TextureCache::remove_unused_textures() {
    // A count of one is the map's own Ptr.
    std::erase_if(textures_, [](const auto& e) { return e.second->reference_count() == 1; });
}

}  // namespace engine
