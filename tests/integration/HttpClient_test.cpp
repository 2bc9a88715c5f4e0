// The platform's HTTP client against a loopback server.
#include "engine/network/HttpClient.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <condition_variable>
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

}  // namespace
