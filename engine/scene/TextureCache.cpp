#include "engine/scene/TextureCache.h"

#include "engine/base/Guard.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
constexpr const char* kDeliverKey = "texture_cache_deliver";
}

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

TextureCache::~TextureCache() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void TextureCache::add_image_async(const std::string& path, Done done) {
    // The lookup order is read here, on the main thread; the worker only reads the file.
    Job job{path, FileUtils::instance().full_path_for_asset(path), std::move(done)};
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
        if (!worker_.joinable()) worker_ = std::thread([this] { work(); });
    }
    wake_.notify_one();
    ++in_flight_;
    Scheduler& s = Director::instance().scheduler();
    if (!s.is_scheduled(this, kDeliverKey)) s.schedule(this, kDeliverKey, [this](double) { deliver(); });
}

void TextureCache::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (stop_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        reading_ = true;
        lock.unlock();
        std::optional<std::string> data;
        if (!job.full_path.empty()) data = FileUtils::read_file(job.full_path);
        lock.lock();
        results_.push_back({std::move(job.path), std::move(data), std::move(job.done)});
        reading_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

void TextureCache::finish_reads() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !reading_; });
}

void TextureCache::deliver() {
    std::vector<Result> ready;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ready.swap(results_);
    }
    for (auto& r : ready) {
        --in_flight_;
        if (r.data) textures_[r.path] = make<Texture>(r.path, std::move(*r.data));
        const bool loaded = r.data.has_value();
        if (r.done) guarded("texture completion", [&] { r.done(loaded); });
    }
    if (in_flight_ == 0) Director::instance().scheduler().unschedule(this, kDeliverKey);
}

Texture* TextureCache::texture(const std::string& path) const {
    auto it = textures_.find(path);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::remove_texture_for_key(const std::string& path) { textures_.erase(path); }

void TextureCache::remove_unused_textures() {
    std::erase_if(textures_, [](const auto& e) { return e.second->reference_count() == 1; });
}

}  // namespace engine
