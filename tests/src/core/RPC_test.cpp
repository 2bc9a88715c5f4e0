/*
 * Checks a request's whole way through RPC: call() turns a route and its parameters into a URL and
 * a body, records a session and hands it to the driver; complete_session() stores the reply;
 * check_sessions() judges it and runs the callback. The driver here only notes requests, and the
 * tests play the server by completing sessions themselves. RPC is shared by the whole process, so
 * the fixture puts its driver and endpoint back. A reply has no effect until a check runs, either
 * called directly or by the timer as frames pass.
 */
#include "core/RPC.h"

#include <gtest/gtest.h>

#include <set>

#include "GameEx/Foundations/Utils/AssertionFailure.h"
#include "core/GameKernel.h"
#include "core/RPCHttp_buildin.h"
#include "core/ServerTime.h"
#include "engine/base/Json.h"
#include "support/TestEnv.h"

using engine::Value;

namespace {

struct Sent {
    std::string id, url, body;
};

// Never completes a session itself, so a request stays open until the test answers it.
class FakeDriver : public RPC::Driver {
public:
    explicit FakeDriver(std::vector<Sent>* sent) : sent_(sent) {}
    void call(const std::string& id, const std::string& url, const std::string& body) override {
        sent_->push_back({id, url, body});
    }

private:
    // Not owned. RPC keeps the driver while the vector belongs to the fixture, so TearDown must
    // replace the driver before the fixture is destroyed.
    std::vector<Sent>* sent_;
};

struct Answer {
    int status;
    Value content;
    std::string id;
};

class RPCTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        rpc().set_endpoint("http://server.test/interface.php");
        rpc().set_driver(std::make_unique<FakeDriver>(&sent_));
        rpc().init();
    }
    void TearDown() override {
        rpc().set_driver(std::make_unique<RPCHttp_buildin>());
        rpc().set_endpoint(std::nullopt);
        // Lets sessions already completed run their callbacks now, while the fixture those
        // callbacks write to still exists.
        rpc().check_sessions();
        EngineTest::TearDown();
    }
    static RPC& rpc() { return RPC::get_instance(); }
    RPC::Callback recorder() {
        return [this](int status, const Value& content, const std::string& id) { answers_.push_back({status, content, id}); };
    }
    std::vector<Sent> sent_;
    std::vector<Answer> answers_;
};

TEST_F(RPCTest, ARequestGoesToItsModuleAndMethodWithPositionalParameters) {
    std::string first = rpc().call("TAMO/friend/getFriendlist", Value::list({"p1", "abc", 3}), recorder());
    std::string second = rpc().call("TAMO/message/getTimestamp", Value::table(), recorder());
    // Ids are decimal numbers that rise by one. They are compared with each other because the
    // shared counter may already have moved on in earlier tests.
    EXPECT_EQ(std::stoul(second), std::stoul(first) + 1);
    ASSERT_EQ(sent_.size(), 2u);
    // The module name becomes the handler and the method is sent as its number from the route
    // table, here 2028.
    EXPECT_EQ(sent_[0].url, "http://server.test/interface.php?handler=friend&findex=2028");
    EXPECT_EQ(sent_[0].body, "json_data={\"1\":\"p1\",\"2\":\"abc\",\"3\":3}");
    EXPECT_EQ(sent_[1].body, "json_data={}");
    Value gap = Value::table();
    // Key 2 is missing, so the body ends after key 1 and the 5 at key 3 is not sent. Callers need
    // parameters without holes.
    gap.set(1, "p1");
    gap.set(3, 5);
    EXPECT_EQ(RPC::body_of(gap), "json_data={\"1\":\"p1\"}");
}

TEST_F(RPCTest, EveryRouteOfTheTablesResolvesToItsOwnId) {
    std::set<int> ids;
    int routes = 0;
    for (const auto& [module, methods] : RPC::modules())
        for (const auto& [method, id] : methods) {
            ++routes;
            // Duplicates vanish in the set, so equal totals of 39 routes and 39 ids prove that no
            // two routes share an id.
            ids.insert(id);
            auto url = rpc().url_of("TAMO/" + module + "/" + method);
            ASSERT_TRUE(url.has_value()) << module << "/" << method;
            EXPECT_NE(url->find("?handler=" + module + "&findex=" + std::to_string(id)), std::string::npos);
        }
    EXPECT_EQ(routes, 39);
    EXPECT_EQ(ids.size(), 39u);
    EXPECT_EQ(RPC::modules().size(), 12u);
}

TEST_F(RPCTest, AnUnknownRouteStopsBeforeASessionIsRecorded) {
    std::size_t before = rpc().session_count();
    // One route for each way to fail: unknown method, unknown module, wrong first part, and too
    // few parts.
    for (const char* route : {"TAMO/friend/nothing", "TAMO/nothing/getFriendlist", "ELSE/friend/getFriendlist", "TAMO"})
        EXPECT_THROW(rpc().call(route, Value::table(), recorder()), AssertionFailure) << route;
    EXPECT_EQ(rpc().session_count(), before);
    EXPECT_TRUE(sent_.empty());
}

TEST_F(RPCTest, OnlyAnObjectWithErrCodeZeroIsASuccess) {
    // transport is what the driver reports, status what the callback must receive. The two differ
    // when a reply arrives but its text is not a success.
    struct Case {
        int transport;
        const char* text;
        int status;
        const char* content;  // JSON of the content, null for none
    };
    // Only the number 0 counts as errCode: the string "0", a missing code, an array around the
    // object and plain HTML all fail. A failure also drops its content, so the guid sent with
    // errCode 3 doesn't reach the callback, while a success without a result is valid and delivers
    // null.
    const std::vector<Case> cases = {
        {RPC::RPC_CALL_SUCCESS, R"({"errCode": 0, "result": {"guid": "9"}})", RPC::RPC_CALL_SUCCESS, R"({"guid":"9"})"},
        {RPC::RPC_CALL_SUCCESS, R"({"errCode": 0})", RPC::RPC_CALL_SUCCESS, "null"},
        {RPC::RPC_CALL_SUCCESS, R"({"errCode": 0, "result": 1700000000})", RPC::RPC_CALL_SUCCESS, "1700000000"},
        {RPC::RPC_CALL_SUCCESS, R"({"errCode": 3, "result": {"guid": "9"}})", RPC::RPC_CALL_FAILURE, "null"},
        {RPC::RPC_CALL_SUCCESS, R"({"errCode": "0", "result": 1})", RPC::RPC_CALL_FAILURE, "null"},
        {RPC::RPC_CALL_SUCCESS, R"({"result": 1})", RPC::RPC_CALL_FAILURE, "null"},
        {RPC::RPC_CALL_SUCCESS, R"([{"errCode": 0}])", RPC::RPC_CALL_FAILURE, "null"},
        {RPC::RPC_CALL_SUCCESS, "<html>busy</html>", RPC::RPC_CALL_FAILURE, "null"},
        {RPC::RPC_CALL_FAILURE, "", RPC::RPC_CALL_FAILURE, "null"},
    };
    for (const Case& c : cases) {
        answers_.clear();
        std::string id = rpc().call("TAMO/message/getTimestamp", Value::table(), recorder());
        rpc().complete_session(id, c.transport, std::string(c.text));
        rpc().check_sessions();
        ASSERT_EQ(answers_.size(), 1u) << c.text;
        EXPECT_EQ(answers_[0].status, c.status) << c.text;
        EXPECT_EQ(engine::to_json(answers_[0].content), c.content) << c.text;
        EXPECT_EQ(answers_[0].id, id);
    }
}

TEST_F(RPCTest, ATargetThatLeftGetsNoAnswerAndOneThatCameBackDoes) {
    int screen = 0;
    rpc().register_target(&screen);
    std::string id = rpc().call_bind("TAMO/message/getTimestamp", Value::table(), &screen, recorder());
    rpc().unregister_target(&screen);
    rpc().complete_session(id, RPC::RPC_CALL_SUCCESS, std::string(R"({"errCode":0,"result":1})"));
    std::size_t before = rpc().session_count();
    rpc().check_sessions();
    EXPECT_TRUE(answers_.empty());
    // The session is removed although its callback didn't run; otherwise every closed screen would
    // leave one behind.
    EXPECT_EQ(rpc().session_count(), before - 1);
    rpc().register_target(&screen);
    id = rpc().call_bind("TAMO/message/getTimestamp", Value::table(), &screen, recorder());
    rpc().complete_session(id, RPC::RPC_CALL_SUCCESS, std::string(R"({"errCode":0,"result":1})"));
    rpc().check_sessions();
    EXPECT_EQ(answers_.size(), 1u);
    rpc().unregister_target(&screen);
}

// A slow answer for a screen that closed reaches no screen opened later at the same address (the
// allocator hands a freed block out again): that one never asked, and its rows are not the old
// one's.
TEST_F(RPCTest, AnAnswerForAScreenThatLeftReachesNoNewScreenAtItsAddress) {
    int screen = 0;
    rpc().register_target(&screen);
    const std::string old_call = rpc().call_bind("TAMO/message/handleMsg", Value::table(), &screen, recorder());
    rpc().unregister_target(&screen);
    // Asked before the new registration, as a screen does that loads data while opening. This call
    // must be answered although its target is not registered yet, whereas the one made before
    // unregister_target must not. The address is the same for both, so it can't decide alone.
    const std::string opening = rpc().call_bind("TAMO/message/getMsgList", Value::table(), &screen, recorder());
    rpc().register_target(&screen);
    rpc().complete_session(old_call, RPC::RPC_CALL_FAILURE, std::nullopt);
    rpc().complete_session(opening, RPC::RPC_CALL_SUCCESS, std::string(R"({"errCode":0,"result":[]})"));
    rpc().check_sessions();
    ASSERT_EQ(answers_.size(), 1u);
    EXPECT_EQ(answers_[0].id, opening);
    rpc().unregister_target(&screen);
}

TEST_F(RPCTest, LateAndStrayCompletionsChangeNothing) {
    std::string id = rpc().call("TAMO/message/getTimestamp", Value::table(), recorder());
    rpc().complete_session(id, RPC::RPC_CALL_FAILURE, std::nullopt);
    // Until a check runs, a second completion replaces the first, so the failure above gives way
    // to this success with 2.
    rpc().complete_session(id, RPC::RPC_CALL_SUCCESS, std::string(R"({"errCode":0,"result":2})"));
    rpc().check_sessions();
    // The check has removed the session, so a completion for it is ignored, just like one for an
    // id that was never given out.
    rpc().complete_session(id, RPC::RPC_CALL_FAILURE, std::nullopt);
    rpc().complete_session("999999", RPC::RPC_CALL_SUCCESS, std::string("{}"));
    rpc().check_sessions();
    ASSERT_EQ(answers_.size(), 1u);
    EXPECT_EQ(answers_[0].status, RPC::RPC_CALL_SUCCESS);
    EXPECT_EQ(answers_[0].content.to_number(), 2);
}

TEST_F(RPCTest, ARequestStartedByACallbackWaitsForTheNextPass) {
    std::string second;
    std::string first = rpc().call("TAMO/message/getTimestamp", Value::table(),
                                   [&](int, const Value&, const std::string&) {
                                       second = rpc().call("TAMO/message/getTimestamp", Value::table(), recorder());
                                       // Already complete while the outer check is still running.
                                       // Delivering it in the same pass would let a callback that
                                       // keeps asking hold up the frame without end.
                                       rpc().complete_session(second, RPC::RPC_CALL_FAILURE, std::nullopt);
                                   });
    rpc().complete_session(first, RPC::RPC_CALL_FAILURE, std::nullopt);
    rpc().check_sessions();
    EXPECT_FALSE(second.empty());
    EXPECT_TRUE(answers_.empty());
    // Seven frames are about 0.117 s, just over one interval, so the timer delivers the answer
    // without a direct check.
    step_frames(7);  // the check runs every 0.1 s
    ASSERT_EQ(answers_.size(), 1u);
    EXPECT_EQ(answers_[0].id, second);
}

TEST_F(RPCTest, OfflineEveryCallFails) {
    rpc().set_endpoint(std::nullopt);
    rpc().call("TAMO/message/getTimestamp", Value::table(), recorder());
    // Without an endpoint the driver isn't asked at all, but the caller still gets exactly one
    // answer, a failure.
    EXPECT_TRUE(sent_.empty());
    step_frames(7);
    ASSERT_EQ(answers_.size(), 1u);
    EXPECT_EQ(answers_[0].status, RPC::RPC_CALL_FAILURE);
}

TEST_F(RPCTest, ANestedAnswerFailsBeforeAnythingWalksIt) {
    // Builds a reply whose result is wrapped depth times around a 1; the outer object adds one
    // more level.
    auto nested = [](int depth, const char* open, const char* close) {
        std::string text = R"({"errCode": 0, "result": )";
        for (int i = 0; i < depth; ++i) text += open;
        text += "1";
        for (int i = 0; i < depth; ++i) text += close;
        return text + "}";
    };
    struct Case {
        std::string text;
        int status;
    };
    // Depth 150 is accepted and 200 refused, so the limit lies in between. At 200000 a parser or a
    // destructor that calls itself for each level could run out of stack, so the refusal has to
    // come before such a tree is built.
    const std::vector<Case> cases = {
        {nested(200000, "[", "]"), RPC::RPC_CALL_FAILURE},
        {nested(200000, R"({"k": )", "}"), RPC::RPC_CALL_FAILURE},
        {nested(200, "[", "]"), RPC::RPC_CALL_FAILURE},
        {nested(150, "[", "]"), RPC::RPC_CALL_SUCCESS},
    };
    for (const Case& c : cases) {
        // Traces the length, since the texts run to hundreds of thousands of characters.
        SCOPED_TRACE(c.text.size());
        answers_.clear();
        std::string id = rpc().call("TAMO/message/getTimestamp", Value::table(), recorder());
        rpc().complete_session(id, RPC::RPC_CALL_SUCCESS, c.text);
        rpc().check_sessions();
        ASSERT_EQ(answers_.size(), 1u);
        EXPECT_EQ(answers_[0].status, c.status);
    }
}

TEST_F(RPCTest, AServerTimeOutsideItsWindowNeverReachesTheGame) {
    const int64_t first = ServerTime::earliest(), last = ServerTime::latest();
    struct Case {
        std::string result;
        std::optional<int64_t> taken;
    };
    // Both ends of the window are accepted and one second beyond them is not. Values like 1e19
    // don't fit into int64_t, so they have to be refused before they are converted. NaN compares
    // false with everything, so a test for "too small or too large" alone would let it through.
    const std::vector<Case> cases = {
        {std::to_string(first), first},
        {std::to_string(last), last},
        // The clock the sessions under test set (2027-01-15): inside for every build to come.
        {"1800000000", 1800000000},
        {"1e308", std::nullopt},
        {"1e19", std::nullopt},
        {"-1e19", std::nullopt},
        {R"("1e300")", std::nullopt},
        {"32503680000", std::nullopt},  // the year 3000
        {std::to_string(first - 1), std::nullopt},
        {std::to_string(last + 1), std::nullopt},
        {R"("nan")", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        // Stays empty when the time callback is not run, which is how a refused time shows. The
        // callback refers to this local, so the reply must be delivered within the same round.
        std::optional<int64_t> seen;
        GameKernel::getInstance().getNetworkTime([&](int64_t t) { seen = t; });
        ASSERT_FALSE(sent_.empty());
        rpc().complete_session(sent_.back().id, RPC::RPC_CALL_SUCCESS, R"({"errCode": 0, "result": )" + c.result + "}");
        rpc().check_sessions();
        EXPECT_EQ(seen, c.taken);
    }
}

}  // namespace
