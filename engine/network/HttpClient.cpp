#include "engine/network/HttpClient.h"

#include <curl/curl.h>

#include "engine/base/Guard.h"
#include "engine/scene/Director.h"

namespace engine {

struct HttpClient::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;  // curl reads the POST body from here while the transfer runs
    std::string received;
    std::size_t max_body = 0;
    bool too_long = false;
    double elapsed = 0;
    double timeout = 0;
    Completion done;
    HttpResponse failed_at_start;  // set when curl refused the request before it started
    bool refused = false;

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

namespace {
constexpr const char* kPollKey = "http_client_poll";

}  // namespace

// Taking less than curl offers ends the transfer with a write error.
std::size_t HttpClient::collect(char* data, std::size_t size, std::size_t count, void* transfer) {
    auto* t = static_cast<Transfer*>(transfer);
    if (size * count > t->max_body - t->received.size()) {
        t->too_long = true;
        return 0;
    }
    t->received.append(data, size * count);
    return size * count;
}

HttpClient& HttpClient::instance() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
    for (auto& [id, t] : transfers_)
        if (t->easy && !t->refused) curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    transfers_.clear();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpClient::Id HttpClient::send(HttpRequest request, Completion done) {
    Id id = next_id_++;
    auto t = std::make_unique<Transfer>();
    t->done = std::move(done);
    t->timeout = request.timeout;
    t->max_body = request.max_body;
    t->body = std::move(request.body);
    t->easy = curl_easy_init();
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<void*>(id));
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    if (request.method == HttpRequest::Method::Post) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body.c_str());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    // curl's own defaults would add headers the caller did not ask for.
    for (const char* h : {"Content-Type:", "Accept:", "Expect:"}) t->headers = curl_slist_append(t->headers, h);
    for (const auto& [name, value] : request.headers)
        t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
        t->refused = true;
        t->failed_at_start.error = "request refused";
    }
    transfers_.emplace(id, std::move(t));
    schedule_poll();
    return id;
}

void HttpClient::cancel(Id id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    if (!it->second->refused) curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
    transfers_.erase(it);
}

void HttpClient::schedule_poll() {
    Scheduler& s = Director::instance().scheduler();
    if (!s.is_scheduled(this, kPollKey)) s.schedule(this, kPollKey, [this](double dt) { poll(dt); }, 0);
}

void HttpClient::finish(Id id, HttpResponse response) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    std::unique_ptr<Transfer> t = std::move(it->second);
    if (!t->refused) curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    transfers_.erase(it);
    if (t->done) guarded("HTTP completion", [&] { t->done(response); });
}

void HttpClient::poll(double dt) {
    CURLM* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);
    std::vector<std::pair<Id, HttpResponse>> finished;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        void* priv = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
        Id id = reinterpret_cast<Id>(priv);
        auto it = transfers_.find(id);
        if (it == transfers_.end()) continue;
        HttpResponse r;
        if (msg->data.result == CURLE_OK) {
            curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &r.status);
            r.body = std::move(it->second->received);
        } else if (it->second->too_long) {
            r.error = "answer longer than " + std::to_string(it->second->max_body) + " bytes";
        } else {
            r.error = curl_easy_strerror(msg->data.result);
        }
        finished.emplace_back(id, std::move(r));
    }
    for (auto& [id, t] : transfers_) {
        if (t->refused) {
            finished.emplace_back(id, t->failed_at_start);
            continue;
        }
        t->elapsed += dt;
        if (t->elapsed >= t->timeout) {
            HttpResponse r;
            r.error = "timed out";
            finished.emplace_back(id, std::move(r));
        }
    }
    // Completions may start new requests; those wait for the next poll.
    for (auto& [id, r] : finished) finish(id, std::move(r));
    if (transfers_.empty()) Director::instance().scheduler().unschedule(this, kPollKey);
}

void HttpClient::wait(int ms) {
    if (transfers_.empty()) return;
    int numfds = 0;
    curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, ms, &numfds);
}

}  // namespace engine
