#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace server {
struct ServerModule;
}

// The game server run inside the game process, so a fresh machine plays the whole game with
// one command: a free loopback port, its database in the writable directory, its own threads.
// It shares nothing with the game but the loopback HTTP and two hand-overs made on the main
// thread every frame: the game's clock goes to the server (so --now moves the server day), and
// the server's request lines come back to the game's log. The server's code is a module opened
// at the first start (server/ServerModule.h), so runs without it never load its libraries.
class EmbeddedServer {
public:
    static constexpr const char* kDatabaseFile = "game_server.db";

    // Starts it; nothing, with error set, when it cannot (the game then plays offline).
    static std::unique_ptr<EmbeddedServer> start(const std::string& data_dir, const std::string& updates,
                                                 std::string& error);
    ~EmbeddedServer();
    std::string endpoint() const;
    // What the frame hand-over does: publish the clock, log the server's lines.
    void sync();

private:
    EmbeddedServer() = default;
    std::atomic<int64_t> now_{0};
    std::mutex lines_mutex_;
    std::vector<std::string> lines_;
    const server::ServerModule* module_ = nullptr;
    void* server_ = nullptr;  // the module's server
};
