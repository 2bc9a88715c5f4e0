/*
 * Runs queued jobs one at a time on a single thread, which the first run() starts. mutex_ guards
 * the queue and both flags; wake_ tells the thread of work or stopping, idle_ tells finish() that
 * the queue has run dry.
 */
#include "engine/platform/Worker.h"

#include <exception>

#include "engine/scene/Director.h"

namespace engine {

Worker& Worker::instance() {
    // The director outlives the worker, so the last completions still find its queue.
    Director::instance();
    static Worker worker;
    return worker;
}

Worker::~Worker() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void Worker::run(std::function<bool()> job, std::function<void(bool)> done) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.emplace_back(std::move(job), std::move(done));
        if (!thread_.joinable()) thread_ = std::thread([this] { work(); });
    }
    wake_.notify_one();
}

void Worker::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, nothing left
        auto [job, done] = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        // Unlocked, so run() can queue more during a long job; busy_ keeps finish() from taking
        // the empty queue for an idle worker.
        lock.unlock();
        bool ok = false;
        try {
            ok = job();
        } catch (const std::exception&) {
            ok = false;  // the completion, on the main thread, says what failed
        }
        // Posted before busy_ falls, so when finish() returns the completions are already with the
        // director.
        if (done) Director::instance().post([done = std::move(done), ok] { done(ok); });
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

void Worker::finish() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

}  // namespace engine
