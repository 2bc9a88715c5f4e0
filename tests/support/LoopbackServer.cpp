#include "support/LoopbackServer.h"

#include <filesystem>

#include "core/RPC.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/Worker.h"
#include "engine/scene/Director.h"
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

bool wait_until(const std::function<bool()>& done, int rounds) {
    for (int i = 0; i < rounds; ++i) {
        if (done()) return true;
        engine::HttpClient::instance().wait(5);
        engine::Director::instance().step(0.05);
    }
    // Work on the worker thread (a picture or a save being written) takes wall time, not frames:
    // on a busy machine it may still run when the frames are spent. Its end is waited for, and its
    // completions come with one more frame on a held clock.
    engine::Worker::instance().finish();
    engine::Director::instance().step(0);
    return done();
}

void wait_frames(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine::HttpClient::instance().wait(2);
        engine::Director::instance().step(0.05);
    }
}

}  // namespace testenv
