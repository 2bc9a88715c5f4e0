/*
 * Fills one object pool per resource key from a registry and hands objects out of it. Preloading
 * is driven by scheduler callbacks: start_preload requests the queued textures, a texture check
 * waits for them and starts the object phase, and a separate finish check compares the shared
 * finish_count_ with total_ and ends the run. load_key_path_map has to come first, because the
 * calls that take a key fail on one without a record.
 */
#include "GameEx/Foundations/ResourceManagerEx.h"

#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/Utils/GlobalHelpers.h"
#include "engine/anim/ParticleSystemNode.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/base/Log.h"
#include "engine/platform/Backend.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"

namespace {

// Each cached object is made during the loading screen.
constexpr int kMaxCacheNumber = 1000;
// Each callback is scheduled under its own name, so that one can be stopped while the others go
// on.
constexpr const char* kFinishCheck = "resource_preload_check";
constexpr const char* kTextureCheck = "resource_preload_textures";
constexpr const char* kObjectStep = "resource_preload_objects";

engine::Scheduler& scheduler() { return engine::Director::instance().scheduler(); }

AutoReleasePool::Funcs pool_funcs(const ResourceManagerEx::KeyRecord& r) {
    AutoReleasePool::Funcs f;
    switch (r.kind) {
        case ResourceManagerEx::Kind::Skeleton: {
            // The closures copy the file names, so the pool does not depend on the record for
            // them. The indexes follow the order set in load_key_path_map: texture, data, atlas.
            const std::string data = r.files[1], atlas = r.files[2];
            f.create = [data, atlas] { return engine::Ptr<engine::Ref>(engine::SkeletonNode::create(data, atlas)); };
            f.reset = [](engine::Ref& obj) { static_cast<engine::Node&>(obj).set_scale(1); };
            break;
        }
        case ResourceManagerEx::Kind::Sprite: {
            const std::string texture = r.files[0];
            f.create = [texture] { return engine::Ptr<engine::Ref>(engine::Sprite::create(texture)); };
            break;
        }
        case ResourceManagerEx::Kind::Particle: {
            const std::string definition = r.files[0];
            f.create = [definition] {
                return engine::Ptr<engine::Ref>(engine::ParticleSystemNode::create(definition));
            };
            // A particle system that has been used before has to start its emission again when it
            // is handed out.
            f.reset = [](engine::Ref& obj) { static_cast<engine::ParticleSystemNode&>(obj).reset_system(); };
            break;
        }
    }
    return f;
}

}  // namespace

bool ResourceManagerEx::paced() {
    const engine::Backend* backend = engine::Director::instance().backend();
    // Without a backend the preload counts as paced.
    return !backend || backend->real_time();
}

ResourceManagerEx& ResourceManagerEx::get_instance() { return LevelSession::require("ResourceManagerEx").resources(); }

ResourceManagerEx& ResourceManagerEx::new_instance() { return LevelSession::require("ResourceManagerEx").new_resources(); }

ResourceManagerEx::~ResourceManagerEx() {
    *alive_ = false;
    // The scheduled callbacks hold a bare this and must not run after the cache is gone.
    scheduler().unschedule_all_for(this);
}

void ResourceManagerEx::load_key_path_map() {
    engine::ModuleLoad load = engine::load_data_module(kRegistryModule);
    ERROR_ASSERT(load.value.has_value(), "ResourceManager: cannot read the resource registry (" + load.error + ")");
    const engine::Value registry = *load.value;
    const std::pair<const char*, Kind> tables[] = {
        {"spines", Kind::Skeleton}, {"sprites", Kind::Sprite}, {"particles", Kind::Particle}};
    for (const auto& [table, kind] : tables) {
        const engine::Value entries = registry[table];
        if (!entries.is_table()) continue;
        entries.as_table().for_each([&, kind = kind](const engine::Value& key, const engine::Value& entry) {
            auto r = std::make_unique<KeyRecord>();
            r->key = key.to_string();
            r->kind = kind;
            const std::string path = entry[1].to_string();
            ERROR_ASSERT(!path.empty(), "ResourceManager: resource key[" + r->key + "] names no file");
            switch (kind) {
                case Kind::Skeleton: r->files = {path + ".png", path + ".json", path + ".atlas"}; break;
                case Kind::Sprite: r->files = {path + ".png"}; break;
                case Kind::Particle: r->files = {path + ".plist"}; break;
            }
            // An absent count means 1. A value that is not a number reads as -1 and so fails the
            // range check below, and a fraction is cut: 2.5 caches 2.
            const double cache = entry[2].is_nil() ? 1 : entry[2].to_number(-1);
            ERROR_ASSERT(cache >= 0 && cache <= kMaxCacheNumber,
                         "ResourceManager: resource key[" + r->key + "] caches " + entry[2].describe() +
                             " objects, not 0 to " + std::to_string(kMaxCacheNumber));
            r->cache_number = static_cast<int>(cache);
            r->pool = std::make_unique<AutoReleasePool>(0, r->cache_number, pool_funcs(*r), r->key);
            // A key met twice, even in another table, keeps the later entry. The old pointer has
            // to leave order_ before the assignment below destroys the record it points to.
            if (auto old = records_.find(r->key); old != records_.end()) std::erase(order_, old->second.get());
            order_.push_back(r.get());
            records_[r->key] = std::move(r);
        });
    }
}

ResourceManagerEx::KeyRecord& ResourceManagerEx::record_of(const std::string& key) {
    auto it = records_.find(key);
    ERROR_ASSERT(it != records_.end(), "resource key[" + key + "] not found");
    return *it->second;
}

const ResourceManagerEx::KeyRecord& ResourceManagerEx::get_resource_info_by_key(const std::string& key) const {
    return const_cast<ResourceManagerEx*>(this)->record_of(key);
}

void ResourceManagerEx::add_keys_to_preload_list(const std::string& key) {
    KeyRecord& r = record_of(key);
    // A key already queued or handed out is not queued again, which keeps it from being counted
    // twice in total_.
    if (r.loaded) return;
    r.loaded = true;
    // A particle's first file is its definition, not an image, so it has no texture to queue.
    if (r.kind != Kind::Particle) texture_queue_.push_back(r.files[0]);
    key_queue_.push_back(&r);
}

void ResourceManagerEx::add_textures_to_preload_list(const std::string& path) { texture_queue_.push_back(path); }

void ResourceManagerEx::set_finish_preload_callback(std::function<void()> callback) {
    // An empty callback is replaced by one that does nothing, because finish_preload calls it
    // unchecked.
    finish_callback_ = callback ? std::move(callback) : [] {};
}

void ResourceManagerEx::start_preload() {
    finish_count_ = 0;
    textures_done_ = 0;
    keys_done_ = 0;
    progress_ = 0;
    total_ = texture_queue_.size() + key_queue_.size();
    scheduler().schedule(this, kFinishCheck, [this](double) {
        // With 3 of 8 items finished this gives 37. An empty preload reads 100 and finishes at the
        // first check, without a division by zero.
        progress_ = total_ == 0 ? 100 : static_cast<int>(finish_count_ * 100 / total_);
        if (finish_count_ == total_) {
            scheduler().unschedule(this, kFinishCheck);
            finish_preload();
        }
    }, paced() ? kCheckInterval : 0);

    // The weak pointer expires together with the cache, so a texture that arrives late returns
    // before it touches the destroyed object.
    std::weak_ptr<bool> alive = alive_;
    for (const auto& path : texture_queue_)
        engine::TextureCache::instance().add_image_async(path, [this, alive](bool) {
            if (alive.expired()) return;
            // The result flag is ignored: a texture that could not be read counts too, otherwise
            // the loading screen would wait for it without end.
            ++textures_done_;
            ++finish_count_;
        });
    // Object creation waits until the last texture has reported.
    scheduler().schedule(this, kTextureCheck, [this](double) {
        if (textures_done_ < texture_queue_.size()) return;
        scheduler().unschedule(this, kTextureCheck);
        start_object_phase();
    }, step_interval());
}

void ResourceManagerEx::start_object_phase() {
    const bool paced = ResourceManagerEx::paced();
    scheduler().schedule(this, kObjectStep, [this, paced](double) {
        // Paced, the body runs once per tick and fills one key's pool; unpaced, it loops through
        // the whole queue in a single tick.
        do {
            if (keys_done_ >= key_queue_.size()) break;
            KeyRecord& r = *key_queue_[keys_done_++];
            r.pool->refill(r.cache_number);
            ++finish_count_;
            engine::logf_detail("%s:%d, [loaded]", r.key.c_str(), r.cache_number);
        } while (!paced);
        if (keys_done_ >= key_queue_.size()) scheduler().unschedule(this, kObjectStep);
    }, step_interval());
}

void ResourceManagerEx::finish_preload() {
    loaded_textures_ = texture_queue_;
    texture_queue_.clear();
    // The queues are emptied before the callback runs, so whatever the callback queues for another
    // preload is kept.
    key_queue_.clear();
    finish_callback_();
}

engine::Ptr<engine::Node> ResourceManagerEx::get_resource_by_key(const std::string& key, bool rob) {
    KeyRecord& r = record_of(key);
    // Marks the key for the recycle sweep even when it was never preloaded; a later preload
    // request for it then does nothing.
    r.loaded = true;
    if (rob) return engine::ptr_cast<engine::Node>(r.pool->rob());
    return engine::Ptr<engine::Node>(static_cast<engine::Node*>(r.pool->get_free()));
}

void ResourceManagerEx::recycle() {
    for (KeyRecord* r : order_)
        if (r->loaded) r->pool->recycle();
}

void ResourceManagerEx::clear_loaded_objects() {
    for (KeyRecord* r : order_) {
        // Objects in use go back to the pool first, so that clear finds them there. Lowering
        // loaded lets the key be preloaded again.
        r->pool->recycle();
        r->pool->clear();
        r->loaded = false;
    }
}

void ResourceManagerEx::clear_loaded_textures() {
    for (const auto& path : loaded_textures_) engine::TextureCache::instance().remove_texture_for_key(path);
    loaded_textures_.clear();
}

void ResourceManagerEx::clear() {
    clear_loaded_objects();
    clear_loaded_textures();
}
