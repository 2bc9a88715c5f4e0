// The platform's HTTP client against a loopback server.
#include "engine/network/HttpClient.h"

#include <gtest/gtest.h>
#include <httplib.h>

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

    httplib::Server server_;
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
