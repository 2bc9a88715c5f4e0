#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

// The one background thread: file reads and picture encodes that would stall a frame. A job runs
// on the worker, in the order given; its completion runs on the main thread through the
// director's queue, at the start of a later frame.
//
//     Worker::instance().run([bytes] { return write_file(bytes); },
//                            [](bool ok) { if (!ok) log("not saved"); });
class Worker {
public:
    static Worker& instance();
    // Runs the jobs still queued before the thread ends, so a file being written is not lost.
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // done may be empty; it gets what the job returned.
    void run(std::function<bool()> job, std::function<void(bool)> done = {});
    // Blocks until every job given so far has run; their completions still come at the next
    // frame. For tools and tests that step frames faster than the worker works.
    void finish();

private:
    Worker() = default;
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::pair<std::function<bool()>, std::function<void(bool)>>> jobs_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace engine
