#pragma once
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace server {

// Database connections shared by the server's threads: an idle one is handed out, a new one is
// made while fewer than the most are open, and otherwise the caller waits for one to come back.
template <class Handle>
class HandlePool {
public:
    using Make = std::function<std::unique_ptr<Handle>()>;
    HandlePool(int most, Make make) : most_(most), make_(std::move(make)) {}

    // The caller owns the handle until give_back; make's exception goes on to the caller.
    std::unique_ptr<Handle> take() {
        std::unique_lock<std::mutex> lock(mutex_);
        free_.wait(lock, [this] { return !idle_.empty() || open_ < most_; });
        if (!idle_.empty()) {
            auto h = std::move(idle_.back());
            idle_.pop_back();
            return h;
        }
        ++open_;
        lock.unlock();
        try {
            return make_();
        } catch (...) {
            lock.lock();
            --open_;
            free_.notify_one();
            throw;
        }
    }
    void give_back(std::unique_ptr<Handle> h) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            idle_.push_back(std::move(h));
        }
        free_.notify_one();
    }
    // Runs use with a handle from the pool, which it gets back however use ends.
    template <class Use>
    void with(Use&& use) {
        auto h = take();
        struct Back {
            HandlePool& pool;
            std::unique_ptr<Handle>& h;
            ~Back() { pool.give_back(std::move(h)); }
        } back{*this, h};
        use(*h);
    }

private:
    const int most_;
    Make make_;
    std::mutex mutex_;
    std::condition_variable free_;
    std::vector<std::unique_ptr<Handle>> idle_;
    int open_ = 0;
};

}  // namespace server
