#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameEx/Foundations/AutoReleasePool.h"
#include "GameEx/Foundations/StringHash.h"
#include "engine/scene/Node.h"

// The game-play cache of display objects: one pool of ready-made skeletal animations, sprites or
// particle systems per pooled resource key, filled during the loading screen (textures first,
// read in the background, then one key's objects per tick), handed out during play, taken back
// by the recycle sweep and emptied at the end of the level. One cache per level.
class ResourceManagerEx {
public:
    static constexpr const char* kRegistryModule = "GameEx.Resources.ResourceRegistry";
    static constexpr double kCheckInterval = 0.016;
    static constexpr double kStepInterval = 0.033;

    enum class Kind { Skeleton, Sprite, Particle };
    struct KeyRecord {
        std::string key;
        Kind kind = Kind::Sprite;
        std::vector<std::string> files;  // the texture first, when the kind has one
        int cache_number = 1;
        bool loaded = false;  // queued for preload or handed out: the sweep and clearing visit it
        std::unique_ptr<AutoReleasePool> pool;
    };

    // A loading bar someone watches moves steadily: the preload takes one step per kStepInterval.
    // A headless run shows none, so it takes every step at the next frame instead.
    static bool paced();
    // The preload's step interval: kStepInterval when paced, else 0 (every frame).
    static double step_interval() { return paced() ? kStepInterval : 0; }

    static ResourceManagerEx& get_instance();
    // Replaces the cache by a new, empty one.
    static ResourceManagerEx& new_instance();
    ~ResourceManagerEx();

    // Reads the registry: a key record with an empty pool for every skeleton, sprite and
    // particle key (sounds are not pooled).
    void load_key_path_map();

    void add_keys_to_preload_list(const std::string& key);
    void add_textures_to_preload_list(const std::string& path);
    void set_finish_preload_callback(std::function<void()> callback);
    void start_preload();
    int get_preload_progress() const { return progress_; }

    // A free object of the key's pool (reset, held by the pool while in use); with rob, a new
    // object outside the pool that the caller owns and the pool never takes back.
    engine::Ptr<engine::Node> get_resource_by_key(const std::string& key, bool rob = false);
    const KeyRecord& get_resource_info_by_key(const std::string& key) const;

    void recycle();
    void clear_loaded_objects();
    void clear_loaded_textures();
    void clear();

private:
    friend class LevelSession;
    ResourceManagerEx() = default;
    KeyRecord& record_of(const std::string& key);
    void start_object_phase();
    void finish_preload();

    StringMap<std::unique_ptr<KeyRecord>> records_;
    std::vector<KeyRecord*> order_;  // registry order, for repeatable sweeps
    std::vector<std::string> texture_queue_;
    std::vector<KeyRecord*> key_queue_;
    std::vector<std::string> loaded_textures_;
    std::size_t textures_done_ = 0;
    std::size_t keys_done_ = 0;
    std::size_t finish_count_ = 0;
    std::size_t total_ = 0;
    int progress_ = 0;
    std::function<void()> finish_callback_ = [] {};
    // Texture completions may arrive after this cache has been replaced.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
