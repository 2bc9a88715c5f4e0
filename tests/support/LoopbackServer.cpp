#include "support/LoopbackServer.h"

#include <filesystem>

#include "core/RPC.h"
#include "support/TestEnv.h"

namespace testenv {

LoopbackServer::LoopbackServer() : dir_(make_temp_dir()) {}

LoopbackServer::~LoopbackServer() {
    server_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void LoopbackServer::start() {
    server::ServerConfig config;
    config.database = "sqlite:" + dir_ + "server.db";
    config.clock = [this] { return now_.load(); };
    config.zone_offset = 0;
    config.threads = 4;
    config.log = [this](const std::string& line) {
        std::lock_guard<std::mutex> lock(lines_mutex_);
        lines_.push_back(line);
    };
    server_ = std::make_unique<server::GameServer>(config);
    server_->start();
    RPC::get_instance().set_endpoint(server_->endpoint());
}

void LoopbackServer::stop() { server_.reset(); }

int LoopbackServer::requests(const std::string& route) {
    std::lock_guard<std::mutex> lock(lines_mutex_);
    int n = 0;
    for (const std::string& l : lines_) n += l.find(" " + route + " ") != std::string::npos;
    return n;
}

}  // namespace testenv
