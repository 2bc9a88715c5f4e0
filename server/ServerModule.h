#pragma once
#include <string>

#include "GameServer.h"

namespace server {

// The game server as a module that the game opens only when it runs one inside itself: a game
// that plays offline or against another server never loads the server's libraries (its
// database drivers and HTTP stack), which would cost every start their loading time and memory.
struct ServerModule {
    // Makes and starts a server; null, with error set, when it cannot.
    void* (*start)(const ServerConfig& config, std::string& error);
    std::string (*endpoint)(const void* server);
    // Stops the server and frees it.
    void (*stop)(void* server);
};

}  // namespace server

// The module's one entry point.
extern "C" const server::ServerModule* game_server_module();
