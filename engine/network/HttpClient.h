#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct CurlLibrary;

struct HttpRequest {
    // A POST goes out once: never sent again by the transport when its answer did not come.
    enum class Method { Get, Post };
    Method method = Method::Post;
    std::string url;
    // Sent as given; no header is added beyond what HTTP needs (Host, and Content-Length for POST).
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // Seconds of real time (not frame time) before the request is given up as failed.
    double timeout = 15;
    // Whole seconds of real time in which no byte of the answer may arrive before the request is
    // given up: a server that took the connection and went silent; 0: only `timeout` counts.
    long stall = 0;
    // When set, the body is written to this file (created or emptied first, synced when the answer
    // is complete) instead of HttpResponse::body.
    std::string save_to;
    // A body longer than this fails the request as "larger than allowed"; 0: no limit.
    std::uint64_t max_bytes = 0;
    // Called from the poll while the body arrives: (bytes expected, -1 while not known; bytes so far).
    std::function<void(double expected, double received)> progress;
};

struct HttpResponse {
    long status = 0;    // HTTP status; 0 when no answer arrived
    std::string body;
    std::string error;  // why the transfer failed; empty when an answer arrived
};

// Asynchronous HTTP requests on curl's multi interface, driven from the frame loop: no threads.
// While a request is under way, the client polls the transfers once per frame through the
// director's scheduler; completions run there, guarded, one callback each.
//
//   HttpClient::instance().send(request, [](const HttpResponse& r) { ... });
class HttpClient {
public:
    using Id = unsigned long;
    using Completion = std::function<void(const HttpResponse&)>;

    static HttpClient& instance();
    ~HttpClient();

    // Starts the request; the completion runs exactly once, from a later poll (also for a URL
    // that curl refuses at once).
    Id send(HttpRequest request, Completion done);
    // Drops a request without calling its completion.
    void cancel(Id id);
    std::size_t pending() const { return transfers_.size(); }

    // Reads what arrived, completes what finished and fails what ran past its time-out in real
    // time; how long the frame was does not count.
    void poll();
    // Waits up to ms milliseconds for network activity of a pending request (never in the game's
    // own loop; for tools and tests that wait on a real server).
    void wait(int ms);

    struct Transfer;  // one request's state, inside the client only

private:
    HttpClient();
    // Opens curl at the first request; false, with error set, when it cannot be.
    bool open(std::string& error);
    void schedule_poll();
    void finish(Id id, HttpResponse response);

    const CurlLibrary* curl_ = nullptr;
    void* multi_ = nullptr;
    Id next_id_ = 1;
    std::map<Id, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace engine
