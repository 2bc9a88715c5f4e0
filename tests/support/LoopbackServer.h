#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/GameServer.h"

namespace testenv {

// The game server of our own on a loopback port for a test, its database in a folder of its
// own, its request lines kept; the protocol client points at it while it runs.
class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    // Starts it (again, on the same database, after stop) and points the protocol at it.
    void start();
    // Stops it; the protocol keeps its endpoint, so calls fail as with a server that went down.
    void stop();
    server::GameServer& server() { return *server_; }
    // The server's clock, in seconds (1'800'000'000 unless moved).
    void set_now(int64_t seconds) { now_ = seconds; }
    // Requests answered for a route ("account/2007").
    int requests(const std::string& route);

private:
    std::string dir_;
    std::atomic<int64_t> now_{1'800'000'000};
    std::unique_ptr<server::GameServer> server_;
    std::mutex lines_mutex_;
    std::vector<std::string> lines_;
};

// Steps the director 0.05 s a frame while the loopback answers, until done holds or rounds frames
// have passed (a generous bound), then lets the worker thread finish its jobs and delivers their
// completions on a held clock; answers whether done holds.
bool wait_until(const std::function<bool()>& done, int rounds = 1500);
// Steps frames frames the same way.
void wait_frames(int frames);

}  // namespace testenv
