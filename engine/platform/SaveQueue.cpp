#include "engine/platform/SaveQueue.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/platform/Worker.h"

namespace engine {

// Saves are numbered per file in the order they were given; a write of an older number than
// the one on disk is dropped.
struct SaveQueue::File {
    std::mutex writing;    // one write of the file at a time; taken before `state`
    uint64_t on_disk = 0;  // under `writing`

    std::mutex state;
    uint64_t made = 0;
    std::string text;  // the newest text for the worker
    FileUtils::WholeCheck whole;
    uint64_t generation = 0;
    std::function<void(bool)> done;
    bool queued = false;
    // The newest save that failed and that nothing newer has replaced, for flush(): a save at
    // once that failed is written again at exit too, since its callers move on without it.
    bool unsaved = false;
    std::string unsaved_text;
    FileUtils::WholeCheck unsaved_whole;
    uint64_t unsaved_generation = 0;

    uint64_t next() {
        std::lock_guard<std::mutex> lock(state);
        return ++made;
    }

    // Under `writing`. A failed save is kept here until a newer one of the file lands.
    bool write(const std::string& path, const std::string& body, const FileUtils::WholeCheck& check, uint64_t g) {
        if (g <= on_disk) return true;  // a newer save already holds it
        const bool ok = FileUtils::write_file_atomic(path, body, check);
        if (ok) on_disk = g;
        std::lock_guard<std::mutex> lock(state);
        if (ok && unsaved && unsaved_generation <= g) {
            unsaved = false;
            unsaved_text.clear();
            unsaved_whole = nullptr;
        } else if (!ok && g > unsaved_generation) {
            unsaved = true;
            unsaved_text = body;
            unsaved_whole = check;
            unsaved_generation = g;
        }
        return ok;
    }

    // On the worker: the newest queued text.
    bool write_queued(const std::string& path, std::function<void(bool)>& done_out) {
        std::lock_guard<std::mutex> lock(writing);
        std::unique_lock<std::mutex> taking(state);
        const std::string body = std::move(text);
        const FileUtils::WholeCheck check = std::move(whole);
        const uint64_t g = generation;
        done_out = std::move(done);
        queued = false;
        taking.unlock();
        return write(path, body, check, g);
    }
};

struct SaveQueue::Files {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<File>> by_path;
};

// Never destroyed: the worker may still write during static destruction.
SaveQueue::Files& SaveQueue::files() {
    static auto* all = new Files;
    return *all;
}

SaveQueue::File& SaveQueue::file(const std::string& path) {
    Files& all = files();
    std::lock_guard<std::mutex> lock(all.mutex);
    auto& slot = all.by_path[path];
    if (!slot) slot = std::make_unique<File>();
    return *slot;
}

bool SaveQueue::save_now(const std::string& path, const std::string& text, const FileUtils::WholeCheck& whole) {
    File& f = file(path);
    const uint64_t g = f.next();
    std::lock_guard<std::mutex> lock(f.writing);
    return f.write(path, text, whole, g);
}

void SaveQueue::save_later(const std::string& path, std::string text, FileUtils::WholeCheck whole,
                           std::function<void(bool)> done) {
    File& f = file(path);
    std::lock_guard<std::mutex> lock(f.state);
    f.text = std::move(text);
    f.whole = std::move(whole);
    f.generation = ++f.made;
    f.done = std::move(done);
    if (f.queued) return;  // the queued job takes this newer text
    f.queued = true;
    auto taken = std::make_shared<std::function<void(bool)>>();
    Worker::instance().run([&f, path, taken] { return f.write_queued(path, *taken); },
                           [taken](bool ok) {
                               if (*taken) (*taken)(ok);
                           });
}

void SaveQueue::wait(const std::string& path) {
    File& f = file(path);
    bool queued = false;
    {
        std::lock_guard<std::mutex> lock(f.state);
        queued = f.queued;
    }
    if (queued) Worker::instance().finish();
    std::lock_guard<std::mutex> lock(f.writing);  // a write under way lands first
}

bool SaveQueue::flush() {
    Worker::instance().finish();
    std::vector<std::pair<std::string, File*>> known;
    {
        Files& all = files();
        std::lock_guard<std::mutex> lock(all.mutex);
        for (auto& [path, f] : all.by_path) known.emplace_back(path, f.get());
    }
    bool ok = true;
    for (auto& [path, f] : known) {
        std::lock_guard<std::mutex> lock(f->writing);
        std::unique_lock<std::mutex> taking(f->state);
        if (!f->unsaved) continue;
        const std::string body = f->unsaved_text;
        const FileUtils::WholeCheck check = f->unsaved_whole;
        const uint64_t g = f->unsaved_generation;
        taking.unlock();
        ok = f->write(path, body, check, g) && ok;
    }
    return ok;
}

}  // namespace engine
