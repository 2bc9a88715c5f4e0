#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "engine/platform/Worker.h"

namespace testenv {

// Holds the worker in a job of its own until opened, so that what is queued behind it waits.
class WorkerGate {
public:
    WorkerGate() {
        engine::Worker::instance().run([this] {
            std::unique_lock<std::mutex> lock(m_);
            return cv_.wait_for(lock, std::chrono::seconds(60), [this] { return open_; });
        });
    }
    ~WorkerGate() { open(); }
    WorkerGate(const WorkerGate&) = delete;
    WorkerGate& operator=(const WorkerGate&) = delete;
    // Lets the worker go on and waits until it has done what was queued.
    void open() {
        {
            std::lock_guard<std::mutex> lock(m_);
            open_ = true;
        }
        cv_.notify_all();
        engine::Worker::instance().finish();
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool open_ = false;
};

}  // namespace testenv
