#pragma once
#include <httplib.h>

#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace testenv {

// Serves an update folder over loopback at the update path, as the game server does, and
// records which files were asked for. A file named in cut() is answered with its full length
// announced and only its first half sent; one named in unsized() goes out without a length.
class UpdateServer {
public:
    static constexpr const char* kPath = "/package/gorbo/hotUpdate/carrow/";

    explicit UpdateServer(std::string folder);
    ~UpdateServer();
    // "http://127.0.0.1:PORT/": the endpoint, to which the update path is added.
    std::string endpoint() const;
    // The endpoint with the update path: the manifest and package base URL.
    std::string base_url() const { return endpoint() + (kPath + 1); }
    const std::string& folder() const { return folder_; }

    void cut(const std::string& file);
    void unsized(const std::string& file);
    // The files asked for since the last call, in order.
    std::vector<std::string> take_requests();

private:
    std::string folder_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::set<std::string> cut_, unsized_;
    std::vector<std::string> requests_;
};

}  // namespace testenv
