#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
    enum class Method { Get, Post };
    Method method = Method::Post;
    std::string url;
    // Sent as given; no header is added beyond what HTTP needs (Host, and Content-Length for POST).
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // Seconds of frame-loop time before the request is given up as failed.
    double timeout = 15;
    // Bytes of answer body taken at most; a longer answer fails the request (an endless answer
    // must not fill the memory). A protocol answer is far below the default.
    std::size_t max_body = 1 << 20;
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

    // Advances the transfers by dt seconds of frame time: reads what arrived, completes what
    // finished and fails what ran past its time-out.
    void poll(double dt);
    // Waits up to ms milliseconds for network activity of a pending request (never in the game's
    // own loop; for tools and tests that wait on a real server).
    void wait(int ms);

private:
    struct Transfer;
    HttpClient();
    // curl's write callback: keeps what arrives up to the request's bound.
    static std::size_t collect(char* data, std::size_t size, std::size_t count, void* transfer);
    void schedule_poll();
    void finish(Id id, HttpResponse response);

    void* multi_ = nullptr;
    Id next_id_ = 1;
    std::map<Id, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace engine
