#pragma once
#include <httplib.h>

#include <chrono>
#include <thread>

namespace testenv {

// Waits, with a generous bound, until a server's listening thread runs, so that stopping it
// later cannot miss it. False when it never started.
inline bool wait_until_listening(httplib::Server& server) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server.is_running()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::yield();
    }
    return true;
}

}  // namespace testenv
