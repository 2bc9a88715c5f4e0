// The protocol client against a real HTTP server on the loopback.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "core/GameKernel.h"
#include "core/RPC.h"
#include "core/RPCHttp_buildin.h"
#include "core/ServerTime.h"
#include "engine/network/HttpClient.h"
#include "engine/scene/Director.h"
#include "support/ServerStart.h"
#include "support/TestEnv.h"

using engine::Value;

namespace {

// A time inside the window the game takes server times in.
const int64_t kServerTime = ServerTime::earliest() + 86400;

// A game server that answers by method id, and remembers what it was sent.
class LoopbackServer {
public:
    // The order here matters: the handler must be registered and the port bound before the thread
    // starts to listen, and port_ must hold the bound port before url() is asked for.
    LoopbackServer() {
        server_.Post("/interface.php", [this](const httplib::Request& req, httplib::Response& res) {
            {
                // This block gives the lock back before an answer is chosen. hold() takes m_ again
                // on the same thread, and a std::mutex cannot be locked twice by its owner.
                std::lock_guard<std::mutex> lock(m_);
                findex_ = req.get_param_value("findex");
                handler_ = req.get_param_value("handler");
                body_ = req.body;
                odd_header_ = req.get_header_value(RPCHttp_buildin::kHeaderName);
                has_plain_content_type_ = req.has_header("Content-Type");
            }
            // A local copy, because findex_ may be read by the test or written by another request
            // once the lock is gone.
            std::string id = req.get_param_value("findex");
            // 2016 is the one good answer. The others each break one part of the contract: 2028
            // has errCode 0 under status 500, 2005 is a 200 that is not JSON, 2007 is valid JSON
            // with errCode 5, and an id not named here gets a 404.
            if (id == "2016")
                res.set_content(R"({"errCode": 0, "result": )" + std::to_string(kServerTime) + "}", "application/json");
            else if (id == "2028") res.status = 500, res.set_content(R"({"errCode": 0, "result": []})", "text/plain");
            else if (id == "2005") res.set_content("<html>maintenance</html>", "text/html");
            else if (id == "2007") res.set_content(R"({"errCode": 5, "result": {"guid": "1"}})", "application/json");
            else if (id == "2012") hold();
            else res.status = 404;
        });
        server_.set_keep_alive_max_count(1);  // one request a connection: stopping never waits on an idle one
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A constructor cannot use ASSERT macros, so the outcome is kept here for SetUp to assert.
        started_ = testenv::wait_until_listening(server_);
    }
    // The waiting handler is released before the server stops, since the listening thread ends
    // only after its handlers return. Without that the join would block for good.
    ~LoopbackServer() {
        {
            std::lock_guard<std::mutex> lock(m_);
            released_ = true;
        }
        cv_.notify_all();
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/interface.php"; }
    bool started_ = false;
    // Runs f with m_ held, so the fields it reads all come from the same request. f must not call
    // seen() again, which would lock m_ twice.
    template <class F>
    auto seen(F&& f) {
        std::lock_guard<std::mutex> lock(m_);
        return f(*this);
    }
    std::string findex_, handler_, body_, odd_header_;
    // Starts as true so that a test expecting false passes only after a request without the header
    // has really arrived.
    bool has_plain_content_type_ = true;

private:
    // A request that is never answered while the test runs.
    void hold() {
        // wait() gives m_ up while it sleeps, so seen() and other requests still get through. The
        // predicate ignores wake-ups that come before released_ is set.
        std::unique_lock<std::mutex> lock(m_);
        cv_.wait(lock, [this] { return released_; });
    }
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex m_;
    std::condition_variable cv_;
    bool released_ = false;
};

// Accepts connections and closes them without a word.
class DroppingServer {
public:
    DroppingServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed address leaves the port at 0, which lets the system pick a free one.
        // getsockname then reads the chosen port back for url().
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        ::listen(fd_, 4);
        // The socket already listens at this point, so a client that connects before the first
        // accept waits in the queue and is not turned away.
        thread_ = std::thread([this] {
            while (!stop_) {
                int c = ::accept(fd_, nullptr, nullptr);
                // accept fails once the destructor has shut the listening socket down, and that is
                // what ends a loop blocked here.
                if (c < 0) break;
                char buf[256];
                (void)::recv(c, buf, sizeof buf, 0);
                ::close(c);
            }
        });
    }
    ~DroppingServer() {
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/interface.php"; }

private:
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Tests wait on called, not on status, to learn whether the callback has run.
struct Answer {
    int status = -1;
    Value content;
    bool called = false;
};

class RpcLoopbackTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(server_.started_);
        rpc().set_endpoint(server_.url());
        rpc().init();
    }
    void TearDown() override {
        // The client is a singleton and outlives this fixture, so it must not keep the address of
        // a server that is about to be destroyed.
        rpc().set_endpoint(std::nullopt);
        EngineTest::TearDown();
    }
    static RPC& rpc() { return RPC::get_instance(); }
    // The callback holds a reference, so the Answer must live until the callback has run.
    RPC::Callback into(Answer& a) {
        return [&a](int status, const Value& content, const std::string&) {
            a.status = status;
            a.content = content;
            a.called = true;
        };
    }
    // Frames of 50 ms, each after waiting briefly for the server's bytes; a generous bound.
    bool run_until(const std::function<bool()>& done, int frames = 400) {
        // done is asked before each frame, so the loop stops right after the frame that satisfied
        // it. The default of 400 frames makes 20 seconds of stepped time.
        for (int i = 0; i < frames && !done(); ++i) {
            engine::HttpClient::instance().wait(10);
            engine::Director::instance().step(0.05);
        }
        return done();
    }
    LoopbackServer server_;
};

TEST_F(RpcLoopbackTest, AnAnswerOf200WithErrCodeZeroIsASuccessOnTheWireContract) {
    Answer a;
    rpc().call("TAMO/message/getTimestamp", Value::table(), into(a));
    ASSERT_TRUE(run_until([&] { return a.called; }));
    EXPECT_EQ(a.status, RPC::RPC_CALL_SUCCESS);
    EXPECT_EQ(a.content.to_number(), kServerTime);
    server_.seen([](LoopbackServer& s) {
        EXPECT_EQ(s.handler_, "message");
        EXPECT_EQ(s.findex_, "2016");
        EXPECT_EQ(s.body_, "json_data={}");
        EXPECT_EQ(s.odd_header_, RPCHttp_buildin::kHeaderValue);
        EXPECT_FALSE(s.has_plain_content_type_);
        return 0;
    });
    Answer b;
    rpc().call("TAMO/code/redeem_2", Value::list({"p1", "A B&C=\"x\""}), into(b));
    ASSERT_TRUE(run_until([&] { return b.called; }));
    server_.seen([](LoopbackServer& s) {
        // A list travels as an object keyed by position from 1. The quotes are escaped for JSON,
        // while the blank, & and = go out without URL encoding.
        EXPECT_EQ(s.body_, R"(json_data={"1":"p1","2":"A B&C=\"x\""})");
        return 0;
    });
}

TEST_F(RpcLoopbackTest, RefusalsAndBrokenAnswersReachTheCallbackAsFailures) {
    for (const char* route : {"TAMO/friend/getFriendlist", "TAMO/account/charinfo", "TAMO/account/guestLogin"}) {
        Answer a;
        rpc().call(route, Value::list({"p1"}), into(a));
        ASSERT_TRUE(run_until([&] { return a.called; })) << route;
        EXPECT_EQ(a.status, RPC::RPC_CALL_FAILURE) << route;
        // Content must be nil even when the answer carried a result, as the one with errCode 5
        // does.
        EXPECT_TRUE(a.content.is_nil()) << route;
    }
}

TEST_F(RpcLoopbackTest, ADroppedConnectionIsAFailure) {
    DroppingServer dropping;
    rpc().set_endpoint(dropping.url());
    Answer a;
    rpc().call("TAMO/message/getTimestamp", Value::table(), into(a));
    ASSERT_TRUE(run_until([&] { return a.called; }));
    EXPECT_EQ(a.status, RPC::RPC_CALL_FAILURE);
}

// The time-out counts real time: frames of a whole second each do not bring it sooner.
TEST_F(RpcLoopbackTest, AServerThatNeverAnswersFailsAfterTheTimeOut) {
    Answer a;
    const auto start = std::chrono::steady_clock::now();
    rpc().call("TAMO/message/getMsgList", Value::list({"p1"}), into(a));
    auto& director = engine::Director::instance();
    // Sixteen seconds of frame time pass here in far less real time, so a time-out that summed up
    // frame steps would run ahead of the clock.
    for (int i = 0; i < 16; ++i) {
        engine::HttpClient::instance().wait(5);
        director.step(1.0);
    }
    EXPECT_FALSE(a.called);
    // Twice the time-out ends the test with a failure, not a hang, if the callback never comes.
    const double bound = RPC::kTimeout * 2;
    while (!a.called && std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < bound) {
        engine::HttpClient::instance().wait(200);
        director.step(0.2);
    }
    ASSERT_TRUE(a.called);
    EXPECT_EQ(a.status, RPC::RPC_CALL_FAILURE);
    EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), RPC::kTimeout);
}

TEST_F(RpcLoopbackTest, ACallbackThatStartsARequestIsServedOnALaterPass) {
    Answer second;
    bool chained = false;
    rpc().call("TAMO/message/getTimestamp", Value::table(), [&](int, const Value&, const std::string&) {
        chained = true;
        rpc().call("TAMO/message/getTimestamp", Value::table(), into(second));
    });
    ASSERT_TRUE(run_until([&] { return chained; }));
    // run_until stopped on the very frame that ran the first callback, so this shows that the
    // chained request was not answered within that same frame.
    EXPECT_FALSE(second.called);
    ASSERT_TRUE(run_until([&] { return second.called; }));
    EXPECT_EQ(second.status, RPC::RPC_CALL_SUCCESS);
}

TEST_F(RpcLoopbackTest, TheServerTimeComesThroughTheKernel) {
    int64_t time = 0;
    GameKernel::getInstance().getNetworkTime([&](int64_t t) { time = t; });
    ASSERT_TRUE(run_until([&] { return time != 0; }));
    EXPECT_EQ(time, kServerTime);
}

TEST_F(RpcLoopbackTest, TheConnectivityCheckOpensOnlyWithAnAnswer) {
    std::vector<std::string> seen;
    GameKernel& kernel = GameKernel::getInstance();
    // Each hook leaves a word in seen, so the comparisons below check the order of the calls as
    // well as their number.
    kernel.set_link_check_ui({[&] { seen.push_back("mask"); }, [&] { seen.push_back("unmask"); },
                              [&](const std::string& t) { seen.push_back(t); }, [&] { seen.push_back("archive"); }});
    int64_t time = 0;
    kernel.get_is_link_net([&](int64_t t) { time = t; });
    ASSERT_TRUE(run_until([&] { return time != 0; }));
    EXPECT_EQ(seen, (std::vector<std::string>{"mask", "unmask", "archive"}));
    DroppingServer dropping;
    rpc().set_endpoint(dropping.url());
    seen.clear();
    time = 0;
    kernel.get_is_link_net([&](int64_t t) { time = t; });
    // On a failure time stays 0 and cannot signal the end, so the wait is for the third entry,
    // which is the message where the good run had the archive.
    ASSERT_TRUE(run_until([&] { return seen.size() == 3; }));
    EXPECT_EQ(seen, (std::vector<std::string>{"mask", "unmask", "请检查你的网络连接！"}));
    EXPECT_EQ(time, 0);
    // The hooks refer to the local seen, while the kernel is a singleton that outlives this test,
    // so they must be taken out before seen goes.
    kernel.set_link_check_ui({});
}

}  // namespace
