#include "EmbeddedServer.h"

#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Director.h"
#include "server/GameServer.h"

namespace {
constexpr const char* kSyncKey = "embedded_server_sync";
}

std::unique_ptr<EmbeddedServer> EmbeddedServer::start(const std::string& data_dir, const std::string& updates,
                                                      std::string& error) {
    std::unique_ptr<EmbeddedServer> s(new EmbeddedServer());
    s->now_ = engine::Clock::instance().now_seconds();
    server::ServerConfig config;
    config.database = "sqlite:" + data_dir + kDatabaseFile;
    config.host = "127.0.0.1";
    config.port = 0;
    config.updates = updates;
    config.threads = 16;  // a screen may send a dozen requests at once
    EmbeddedServer* self = s.get();
    config.clock = [self] { return self->now_.load(); };
    config.log = [self](const std::string& line) {
        std::lock_guard<std::mutex> lock(self->lines_mutex_);
        self->lines_.push_back(line);
    };
    try {
        s->server_ = std::make_unique<server::GameServer>(config);
        s->server_->start();
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
    engine::Director::instance().scheduler().schedule(self, kSyncKey, [self](double) { self->sync(); }, 0);
    return s;
}

EmbeddedServer::~EmbeddedServer() {
    engine::Director::instance().scheduler().unschedule(this, kSyncKey);
    if (server_) server_->stop();
}

std::string EmbeddedServer::endpoint() const { return server_->endpoint(); }

void EmbeddedServer::sync() {
    now_ = engine::Clock::instance().now_seconds();
    std::vector<std::string> lines;
    {
        std::lock_guard<std::mutex> lock(lines_mutex_);
        lines.swap(lines_);
    }
    for (const std::string& l : lines) engine::log_detail(l);
}
