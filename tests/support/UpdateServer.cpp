/*
 * Runs an HTTP server on a thread of its own and answers requests from a folder on disk: whole,
 * broken off halfway, or in chunks without a length. The test thread sets the marks and collects
 * the requests while handlers run on the server's threads, so one mutex guards both sets and the
 * list. A mark affects only requests handled after it is set.
 */
#include "support/UpdateServer.h"

#include <memory>

#include "engine/platform/FileUtils.h"
#include "support/ServerStart.h"

namespace testenv {

UpdateServer::UpdateServer(std::string folder) : folder_(std::move(folder)) {
    server_.Get(std::string(kPath) + "(.+)", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string name = req.matches[1];
        bool cut = false, unsized = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(name);
            cut = cut_.count(name) > 0;
            unsized = unsized_.count(name) > 0;
        }
        // A name with a slash gets 404 without a disk read, though the request is already
        // recorded.
        auto body = name.find('/') == std::string::npos ? engine::FileUtils::read_file(folder_ + "/" + name) : std::nullopt;
        if (!body) {
            res.status = 404;
            return;
        }
        // The providers run after this handler returns, so they share ownership of the bytes.
        auto bytes = std::make_shared<std::string>(std::move(*body));
        if (cut) {
            // Of 1000 bytes, the call at offset 0 sends 500 and the next, at 500, returns false. A
            // file in both sets is cut.
            res.set_content_provider(bytes->size(), "application/octet-stream",
                                     [bytes](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset >= bytes->size() / 2) return false;  // the connection drops
                                         sink.write(bytes->data(), bytes->size() / 2);
                                         return true;
                                     });
        } else if (unsized) {
            res.set_chunked_content_provider("application/octet-stream", [bytes](size_t offset, httplib::DataSink& sink) {
                if (offset >= bytes->size()) {
                    sink.done();
                    return true;
                }
                // 2500 bytes go out as 1024, 1024 and 452, then done().
                sink.write(bytes->data() + offset, std::min<size_t>(bytes->size() - offset, 1024));
                return true;
            });
        } else {
            res.set_content(*bytes, "application/octet-stream");
        }
    });
    server_.set_keep_alive_max_count(1);
    // Bound before the thread starts, so the port is known by the time endpoint() can be called.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    wait_until_listening(server_);
}

UpdateServer::~UpdateServer() {
    // stop() makes the listening call return; without it join() would wait forever.
    server_.stop();
    thread_.join();
}

std::string UpdateServer::endpoint() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

void UpdateServer::cut(const std::string& file) {
    std::lock_guard<std::mutex> lock(mutex_);
    cut_.insert(file);
}

void UpdateServer::unsized(const std::string& file) {
    std::lock_guard<std::mutex> lock(mutex_);
    unsized_.insert(file);
}

std::vector<std::string> UpdateServer::take_requests() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(requests_, {});
}

}  // namespace testenv
