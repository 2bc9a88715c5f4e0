/*
 * Loads the server module, starts a server from it on a loopback port and ties its life to one
 * EmbeddedServer object. The server calls back for the time and with its log lines; both pass
 * through members guarded for use across threads, and sync() refreshes them from the scheduler.
 * The destructor ends the scheduling before it stops the server.
 */
#include "EmbeddedServer.h"

#include <dlfcn.h>

#include <filesystem>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Director.h"
#include "server/ServerModule.h"

namespace {
constexpr const char* kSyncKey = "embedded_server_sync";
constexpr const char* kModuleFile = "game_server_module.so";

// Beside the program, else where the build put it. Opened once and kept: its threads may run
// until the process ends.
const server::ServerModule* open_module(std::string& error) {
    // The outcome of the first call is kept, a failure included: later calls return the same
    // module or the same reason without trying again.
    static const server::ServerModule* module = nullptr;
    static std::string why;
    static bool tried = false;
    if (!tried) {
        tried = true;
        std::error_code ec;
        const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
        std::vector<std::string> places;
        if (!ec) places.push_back((self.parent_path() / kModuleFile).string());
        places.push_back(GAME_SERVER_MODULE);
        for (const std::string& place : places) {
            // A missing file is passed over without a reason, so why stays empty until a file that
            // exists fails to serve.
            if (!std::filesystem::exists(place, ec)) continue;
            // RTLD_NOW resolves the module's functions at once, so a missing one fails here and
            // not in the middle of play. RTLD_LOCAL keeps its symbols from serving libraries
            // loaded later.
            void* handle = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
            auto* entry = handle ? reinterpret_cast<const server::ServerModule* (*)()>(dlsym(handle, "game_server_module")) : nullptr;
            if (entry) {
                module = entry();
                break;
            }
            why = place + ": " + (handle ? "no entry point" : dlerror());
        }
        if (!module && why.empty()) why = std::string("no ") + kModuleFile + " beside the program or at " + GAME_SERVER_MODULE;
    }
    if (!module) error = why;
    return module;
}
}  // namespace

std::unique_ptr<EmbeddedServer> EmbeddedServer::start(const std::string& data_dir, const std::string& updates,
                                                      std::string& error) {
    const server::ServerModule* module = open_module(error);
    if (!module) return nullptr;
    std::unique_ptr<EmbeddedServer> s(new EmbeddedServer());
    s->module_ = module;
    // Set before the server starts, so its clock callback has a real time to give before the first
    // sync().
    s->now_ = engine::Clock::instance().now_seconds();
    server::ServerConfig config;
    // No separator is added, so data_dir has to end with a slash.
    config.database = "sqlite:" + data_dir + kDatabaseFile;
    config.host = "127.0.0.1";
    config.port = 0;
    config.updates = updates;
    config.threads = 16;  // a screen may send a dozen requests at once
    // The callbacks keep this raw pointer. It stays valid when the unique_ptr is moved, as the
    // object itself does not move.
    EmbeddedServer* self = s.get();
    config.clock = [self] { return self->now_.load(); };
    config.log = [self](const std::string& line) {
        std::lock_guard<std::mutex> lock(self->lines_mutex_);
        self->lines_.push_back(line);
    };
    s->server_ = module->start(config, error);
    if (!s->server_) return nullptr;
    engine::Director::instance().scheduler().schedule(self, kSyncKey, [self](double) { self->sync(); }, 0);
    return s;
}

EmbeddedServer::~EmbeddedServer() {
    engine::Director::instance().scheduler().unschedule(this, kSyncKey);
    if (server_) module_->stop(server_);
}

std::string EmbeddedServer::endpoint() const { return module_->endpoint(server_); }

void EmbeddedServer::sync() {
    now_ = engine::Clock::instance().now_seconds();
    std::vector<std::string> lines;
    {
        std::lock_guard<std::mutex> lock(lines_mutex_);
        // Swapping under the lock keeps it short: the server's threads can queue new lines while
        // the old ones are being logged.
        lines.swap(lines_);
    }
    for (const std::string& l : lines) engine::log_detail(l);
}
