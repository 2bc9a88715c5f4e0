// The platform's HTTP client against a loopback server.
#include "engine/network/HttpClient.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "engine/scene/Director.h"
#include "support/ServerStart.h"
#include "support/TestEnv.h"

namespace {

class HttpClientTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
        // Answers once the test lets it: a server that takes as long as the test needs.
        server_.Get("/held", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock<std::mutex> lock(held_mutex_);
            held_.wait(lock, [this] { return released_; });
            res.set_content("late", "text/plain");
        });
        // An answer that never ends.
        server_.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
                static const std::string chunk(64 * 1024, 'x');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        ASSERT_TRUE(testenv::wait_until_listening(server_));
    }
    void TearDown() override {
        release();
        server_.stop();
        thread_.join();
        EngineTest::TearDown();
    }
    std::string url(const std::string& path) { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    static engine::HttpRequest get(const std::string& url) {
        engine::HttpRequest r;
        r.method = engine::HttpRequest::Method::Get;
        r.url = url;
        return r;
    }
    void run_frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::HttpClient::instance().wait(10);
            engine::Director::instance().step(0.05);
        }
    }

    void release() {
        {
            std::lock_guard<std::mutex> lock(held_mutex_);
            released_ = true;
        }
        held_.notify_all();
    }

    httplib::Server server_;
    std::mutex held_mutex_;
    std::condition_variable held_;
    bool released_ = false;
    int port_ = 0;
    std::thread thread_;
};

TEST_F(HttpClientTest, AnswersArriveInALaterFrameWithTheirStatus) {
    auto& client = engine::HttpClient::instance();
    std::vector<engine::HttpResponse> got(2);
    int done = 0;
    client.send(get(url("/hello")), [&](const engine::HttpResponse& r) { got[0] = r, ++done; });
    client.send(get(url("/missing")), [&](const engine::HttpResponse& r) { got[1] = r, ++done; });
    EXPECT_EQ(done, 0);
    for (int i = 0; i < 200 && done < 2; ++i) run_frames(1);
    ASSERT_EQ(done, 2);
    EXPECT_EQ(got[0].status, 200);
    EXPECT_EQ(got[0].body, "hi");
    EXPECT_EQ(got[1].status, 404);
    EXPECT_EQ(client.pending(), 0u);
}

TEST_F(HttpClientTest, ACancelledRequestNeverCompletesAndABadUrlFailsLater) {
    auto& client = engine::HttpClient::instance();
    bool cancelled_called = false, bad_called = false;
    engine::HttpResponse bad;
    auto id = client.send(get(url("/hello")), [&](const engine::HttpResponse&) { cancelled_called = true; });
    client.cancel(id);
    client.send(get("gopher://127.0.0.1/"), [&](const engine::HttpResponse& r) { bad = r, bad_called = true; });
    EXPECT_FALSE(bad_called);
    run_frames(20);
    EXPECT_FALSE(cancelled_called);
    ASSERT_TRUE(bad_called);
    EXPECT_EQ(bad.status, 0);
    EXPECT_FALSE(bad.error.empty());
}

// A time-out counts real time: frames that run fast do not give up on an answer under way, and a
// server that keeps the answer past the time-out fails the request however slow the frames are.
TEST_F(HttpClientTest, ATimeOutCountsRealTimeNotFrameTime) {
    auto& client = engine::HttpClient::instance();
    engine::HttpRequest fast = get(url("/held"));
    fast.timeout = 1;
    engine::HttpResponse answer;
    bool answered = false;
    client.send(fast, [&](const engine::HttpResponse& r) { answer = r, answered = true; });
    for (int i = 0; i < 10; ++i) {
        client.wait(1);
        engine::Director::instance().step(0.5);  // five seconds of frames in a few milliseconds
    }
    EXPECT_FALSE(answered) << answer.error;
    release();
    for (int i = 0; i < 500 && !answered; ++i) run_frames(1);
    ASSERT_TRUE(answered);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, "late");

    {
        std::lock_guard<std::mutex> lock(held_mutex_);
        released_ = false;
    }
    engine::HttpRequest slow = get(url("/held"));
    slow.timeout = 0.2;
    answered = false;
    client.send(slow, [&](const engine::HttpResponse& r) { answer = r, answered = true; });
    for (int i = 0; i < 1000 && !answered; ++i) {
        client.wait(10);
        engine::Director::instance().step(0.0001);
    }
    ASSERT_TRUE(answered);
    EXPECT_EQ(answer.status, 0);
    EXPECT_EQ(answer.error, "timed out");
}

// A server that took the request and went silent fails it once nothing came for the stall time,
// long before its time-out; an answer that comes is not touched by the stall limit.
TEST_F(HttpClientTest, ASilentServerFailsTheRequestAfterItsStallTime) {
    auto& client = engine::HttpClient::instance();
    struct Case {
        const char* path;
        long status;
        const char* body;
    } cases[] = {{"/held", 0, ""}, {"/hello", 200, "hi"}};
    for (const Case& c : cases) {
        engine::HttpRequest request = get(url(c.path));
        request.timeout = 60;
        request.stall = 1;
        engine::HttpResponse got;
        bool done = false;
        const auto start = std::chrono::steady_clock::now();
        client.send(request, [&](const engine::HttpResponse& r) { got = r, done = true; });
        while (!done && std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) run_frames(1);
        ASSERT_TRUE(done) << c.path;
        EXPECT_EQ(got.status, c.status) << c.path << ": " << got.error;
        EXPECT_EQ(got.body, c.body) << c.path;
        EXPECT_EQ(got.error.empty(), c.status == 200) << c.path << ": " << got.error;
    }
}

TEST_F(HttpClientTest, AnAnswerPastItsBoundFailsTheRequest) {
    auto& client = engine::HttpClient::instance();
    engine::HttpResponse got;
    bool done = false;
    engine::HttpRequest request = get(url("/endless"));
    request.max_bytes = 1 << 20;
    client.send(request, [&](const engine::HttpResponse& r) { got = r, done = true; });
    for (int i = 0; i < 400 && !done; ++i) run_frames(1);
    ASSERT_TRUE(done);
    EXPECT_EQ(got.status, 0);
    EXPECT_TRUE(got.body.empty());
    EXPECT_EQ(got.error, "larger than allowed");
}

// A server that answers its first request on a kept connection and takes every later one without
// answering, closing the connection as a server that went away after applying it would.
class ApplyThenClose {
public:
    ApplyThenClose() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (pipe(stop_) != 0 || bind(listener_, reinterpret_cast<sockaddr*>(&a), n) != 0 || listen(listener_, 8) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &n) != 0)
            return;
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~ApplyThenClose() {
        if (thread_.joinable()) {
            (void)!write(stop_[1], "x", 1);
            thread_.join();
        }
        for (int fd : {listener_, stop_[0], stop_[1]}) close(fd);
    }
    int port() const { return port_; }
    int requests() const { return requests_; }

private:
    // One thread serves every connection, woken by whichever has something, until the stop pipe.
    void serve() {
        std::vector<pollfd> fds{{stop_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
        std::map<int, std::string> in;
        while (poll(fds.data(), fds.size(), -1) > 0 && !fds[0].revents) {
            if (fds[1].revents) {
                const int c = accept(listener_, nullptr, nullptr);
                if (c >= 0) fds.push_back({c, POLLIN, 0}), in[c];
            }
            for (std::size_t k = 2; k < fds.size(); ++k) {
                if (!fds[k].revents) continue;
                const int c = fds[k].fd;
                char buf[4096];
                const ssize_t got = recv(c, buf, sizeof buf, 0);
                if (got > 0) in[c].append(buf, static_cast<std::size_t>(got));
                if (got > 0 && !take(c, in[c])) continue;
                close(c);
                in.erase(c);
                fds.erase(fds.begin() + static_cast<std::ptrdiff_t>(k--));
            }
        }
        for (const auto& [c, text] : in) close(c);
    }
    // Counts a whole request once it has come; false while the connection stays open.
    bool take(int c, std::string& text) {
        const std::size_t head = text.find("\r\n\r\n");
        if (head == std::string::npos) return false;
        const std::size_t at = text.find("Content-Length: ");
        const std::size_t body = at < head ? std::stoul(text.substr(at + 16)) : 0;
        if (text.size() < head + 4 + body) return false;
        text.erase(0, head + 4 + body);
        if (++requests_ > 1) return true;
        const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
        send(c, answer.data(), answer.size(), MSG_NOSIGNAL);
        return false;
    }
    int listener_ = -1;
    int stop_[2] = {-1, -1};
    int port_ = 0;
    std::atomic<int> requests_{0};
    std::thread thread_;
};

// A POST whose connection closes before any answer fails, and reaches the server once: curl would
// send it again by itself on a reused connection, applying a claim or a count a second time.
TEST_F(HttpClientTest, APostWhoseAnswerNeverCameIsNotSentAgain) {
    ApplyThenClose server;
    ASSERT_NE(server.port(), 0);
    auto& client = engine::HttpClient::instance();
    std::vector<engine::HttpResponse> got;
    for (int k = 0; k < 2; ++k) {
        engine::HttpRequest post;
        post.url = "http://127.0.0.1:" + std::to_string(server.port()) + "/interface.php";
        post.body = "json_data={}";
        bool done = false;
        client.send(post, [&](const engine::HttpResponse& r) { got.push_back(r), done = true; });
        for (int i = 0; i < 400 && !done; ++i) run_frames(1);
        ASSERT_TRUE(done) << k;
    }
    EXPECT_EQ(got[0].status, 200);
    EXPECT_EQ(got[1].status, 0);
    EXPECT_EQ(server.requests(), 2);
}

}  // namespace
