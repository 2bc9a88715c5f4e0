/*
 * Hands out a table of three functions through which a host can start a GameServer, ask for its
 * endpoint and stop it, with the server passed as an untyped pointer.
 */
#include "server/ServerModule.h"

#include <exception>
#include <memory>

namespace {

void* start(const server::ServerConfig& config, std::string& error) {
    try {
        auto s = std::make_unique<server::GameServer>(config);
        s->start();
        // From here the caller owns the server, until it passes the pointer to stop.
        return s.release();
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
}

std::string endpoint(const void* s) { return static_cast<const server::GameServer*>(s)->endpoint(); }

void stop(void* s) {
    auto* game_server = static_cast<server::GameServer*>(s);
    game_server->stop();
    delete game_server;
}

}  // namespace

extern "C" const server::ServerModule* game_server_module() {
    static const server::ServerModule module{start, endpoint, stop};
    return &module;
}
