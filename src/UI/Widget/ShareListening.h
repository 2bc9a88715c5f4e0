#pragma once
#include <functional>
#include <vector>

#include "engine/events/EventRouter.h"

namespace engine {
class Node;
}

// Waits for the native bridge's share result for one screen: listeners of "SHARE_SUCCESS" and
// "SHARE_FAILURE" only record it (a later one overwrites one not yet handled), and a poll of the
// screen every 0.033 s runs the step of a recorded result, then sets it back to none. Stopping
// removes this screen's own listeners only; another screen's listening goes on.
class ShareListening {
public:
    static constexpr double kPollInterval = 0.033;
    enum class Result { None, Success, Failure };

    explicit ShareListening(engine::Node* owner) : owner_(owner) {}
    ~ShareListening() { stop(); }
    ShareListening(const ShareListening&) = delete;
    ShareListening& operator=(const ShareListening&) = delete;

    // (Re)starts with the two steps; either may be empty.
    void start(std::function<void()> on_success, std::function<void()> on_failure);
    void stop();
    bool running() const { return running_; }
    Result result() const { return result_; }

private:
    void check();

    engine::Node* owner_;
    std::function<void()> on_success_, on_failure_;
    Result result_ = Result::None;
    std::vector<engine::EventRouter::ListenerId> listeners_;
    bool running_ = false;
};
