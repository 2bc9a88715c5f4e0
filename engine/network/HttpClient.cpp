#include "engine/network/HttpClient.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <tuple>

#include "engine/base/Guard.h"
#include "engine/network/CurlLibrary.h"
#include "engine/scene/Director.h"

namespace engine {

struct HttpClient::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;  // curl reads the POST body from here while the transfer runs
    std::string received;
    std::FILE* file = nullptr;  // the body's file when the request saves to one
    std::uint64_t bytes = 0;
    std::uint64_t max_bytes = 0;
    bool too_large = false;
    bool write_failed = false;
    std::uint64_t reported = 0;
    std::function<void(double, double)> progress;
    // Time-outs count real time: a headless run's frames can pass far faster than seconds do.
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    double timeout = 0;
    Completion done;
    HttpResponse failed_at_start;  // set when curl refused the request before it started
    bool refused = false;

    // Handles exist only once the library is open.
    const CurlLibrary* curl = nullptr;

    ~Transfer() {
        if (file) std::fclose(file);
        if (easy) curl->easy_cleanup(easy);
        if (headers) curl->slist_free_all(headers);
    }
};

namespace {
constexpr const char* kPollKey = "http_client_poll";

// Returning less than was handed over makes curl fail the transfer.
size_t collect(char* data, size_t size, size_t count, void* out) {
    auto* t = static_cast<HttpClient::Transfer*>(out);
    const std::size_t n = size * count;
    t->bytes += n;
    if (t->max_bytes && t->bytes > t->max_bytes) {
        t->too_large = true;
        return 0;
    }
    if (!t->file) {
        t->received.append(data, n);
        return n;
    }
    if (std::fwrite(data, 1, n, t->file) != n) {
        t->write_failed = true;
        return 0;
    }
    return n;
}

// Flushes and syncs the body's file; false when any of it failed to reach the disk.
bool close_synced(std::FILE*& file) {
    bool ok = std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
    ok = std::fclose(file) == 0 && ok;
    file = nullptr;
    return ok;
}
}  // namespace

HttpClient& HttpClient::instance() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    for (auto& [id, t] : transfers_)
        if (t->easy && !t->refused) curl_->multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    transfers_.clear();
    if (multi_) curl_->multi_cleanup(static_cast<CURLM*>(multi_));
}

bool HttpClient::open(std::string& error) {
    if (multi_) return true;
    curl_ = CurlLibrary::open(error);
    if (curl_) multi_ = curl_->multi_init();
    if (curl_ && !multi_) error = "curl cannot start a transfer";
    return multi_ != nullptr;
}

HttpClient::Id HttpClient::send(HttpRequest request, Completion done) {
    Id id = next_id_++;
    auto t = std::make_unique<Transfer>();
    t->done = std::move(done);
    t->timeout = request.timeout;
    t->body = std::move(request.body);
    t->max_bytes = request.max_bytes;
    t->progress = std::move(request.progress);
    if (!request.save_to.empty()) {
        t->file = std::fopen(request.save_to.c_str(), "wb");
        if (!t->file) {
            t->refused = true;
            t->failed_at_start.error = "cannot write " + request.save_to;
        }
    }
    std::string no_curl;
    if (!open(no_curl)) {
        t->refused = true;
        t->failed_at_start.error = no_curl;
        transfers_.emplace(id, std::move(t));
        schedule_poll();
        return id;
    }
    t->curl = curl_;
    t->easy = curl_->easy_init();
    CURL* e = t->easy;
    curl_->easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_->easy_setopt(e, CURLOPT_WRITEFUNCTION, collect);
    curl_->easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_->easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<void*>(id));
    curl_->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    if (request.stall > 0) {
        curl_->easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_->easy_setopt(e, CURLOPT_LOW_SPEED_TIME, request.stall);
    }
    if (request.method == HttpRequest::Method::Post) {
        curl_->easy_setopt(e, CURLOPT_POST, 1L);
        // On a reused connection that closes before any answer, curl sends the request again by
        // itself; the server may have applied it already, so a POST always opens its own. It is
        // closed after the answer: kept idle, it would hold one of the server's threads.
        curl_->easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
        curl_->easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
        curl_->easy_setopt(e, CURLOPT_POSTFIELDS, t->body.c_str());
        curl_->easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
    } else {
        curl_->easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    // curl's own defaults would add headers the caller did not ask for.
    for (const char* h : {"Content-Type:", "Accept:", "Expect:"}) t->headers = curl_->slist_append(t->headers, h);
    for (const auto& [name, value] : request.headers)
        t->headers = curl_->slist_append(t->headers, (name + ": " + value).c_str());
    curl_->easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    if (!t->refused && curl_->multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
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
    if (!it->second->refused) curl_->multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
    transfers_.erase(it);
}

void HttpClient::schedule_poll() {
    Scheduler& s = Director::instance().scheduler();
    if (!s.is_scheduled(this, kPollKey)) s.schedule(this, kPollKey, [this](double) { poll(); }, 0);
}

void HttpClient::finish(Id id, HttpResponse response) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    std::unique_ptr<Transfer> t = std::move(it->second);
    if (!t->refused) curl_->multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    transfers_.erase(it);
    if (t->done) guarded("HTTP completion", [&] { t->done(response); });
}

void HttpClient::poll() {
    CURLM* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    if (multi) curl_->multi_perform(multi, &running);
    std::vector<std::pair<Id, HttpResponse>> finished;
    std::vector<std::tuple<Id, double, double>> progress_reports;
    int left = 0;
    while (CURLMsg* msg = multi ? curl_->multi_info_read(multi, &left) : nullptr) {
        if (msg->msg != CURLMSG_DONE) continue;
        void* priv = nullptr;
        curl_->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
        Id id = reinterpret_cast<Id>(priv);
        auto it = transfers_.find(id);
        if (it == transfers_.end()) continue;
        Transfer& t = *it->second;
        HttpResponse r;
        if (msg->data.result == CURLE_OK) {
            curl_->easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &r.status);
            r.body = std::move(t.received);
        } else {
            r.error = t.too_large ? "larger than allowed" : t.write_failed ? "cannot write the body" : curl_->easy_strerror(msg->data.result);
        }
        if (t.file && !close_synced(t.file) && r.error.empty()) {
            r.status = 0;
            r.error = "cannot write the body";
        }
        finished.emplace_back(id, std::move(r));
    }
    for (auto& [id, t] : transfers_) {
        if (t->progress && t->bytes != t->reported && !t->refused) {
            t->reported = t->bytes;
            curl_off_t expected = -1;
            curl_->easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
            progress_reports.emplace_back(id, static_cast<double>(expected), static_cast<double>(t->bytes));
        }
        if (t->refused) {
            finished.emplace_back(id, t->failed_at_start);
            continue;
        }
        const std::chrono::duration<double> waited = std::chrono::steady_clock::now() - t->started;
        if (waited.count() >= t->timeout) {
            HttpResponse r;
            r.error = "timed out";
            finished.emplace_back(id, std::move(r));
        }
    }
    // Progress first, so that a finished transfer's last count comes before its completion.
    // Callbacks may cancel transfers: each is looked up again.
    for (auto& [id, expected, received] : progress_reports) {
        auto it = transfers_.find(id);
        if (it == transfers_.end()) continue;
        auto report = it->second->progress;
        guarded("HTTP progress", [&] { report(expected, received); });
    }
    // Completions may start new requests; those wait for the next poll.
    for (auto& [id, r] : finished) finish(id, std::move(r));
    if (transfers_.empty()) Director::instance().scheduler().unschedule(this, kPollKey);
}

void HttpClient::wait(int ms) {
    if (transfers_.empty() || !multi_) return;
    int numfds = 0;
    curl_->multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, ms, &numfds);
}

}  // namespace engine
