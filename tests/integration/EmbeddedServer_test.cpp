// The game's own server started inside the process: the game's clock is its clock, its database
// lies in the writable directory, and its request lines reach the game's log.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/RPC.h"
#include "engine/platform/Clock.h"
#include "main/EmbeddedServer.h"
#include "support/RpcCall.h"
#include "support/TestEnv.h"

using engine::Value;

namespace {

// Server, clock and endpoint work as one chain: the clock source is set first, then the server
// starts, and then the RPC singleton is pointed at its address.
class EmbeddedServerTest : public testenv::EngineTest {
protected:
    // Endpoint and clock source outlast a test because they sit in singletons. Left in place, they
    // would send later calls to a stopped server and read a local variable that is gone.
    void TearDown() override {
        RPC::get_instance().set_endpoint(std::nullopt);
        engine::Clock::instance().set_source(nullptr);
        EngineTest::TearDown();
    }
    Value call(const std::string& route, const Value& params) {
        testenv::RpcAnswer a = testenv::rpc_call(route, params);
        // An EXPECT, since a fatal assertion cannot be used in a function that returns a value.
        EXPECT_EQ(a.status, RPC::RPC_CALL_SUCCESS) << route;
        return a.content;
    }
};

TEST_F(EmbeddedServerTest, TheGamesClockMovesTheServersTimeAndItsDatabaseLiesInTheDataFolder) {
    double t = 1800000000;
    // Captured by reference, so moving t later moves the clock that the server reads.
    engine::Clock::instance().set_source([&t] { return t; });
    std::string error;
    auto server = EmbeddedServer::start(data_dir_, "", error);
    ASSERT_TRUE(server) << error;
    // A starts-with check: rfind from position 0 can match at the front alone, and the port is
    // left open.
    EXPECT_EQ(server->endpoint().rfind("http://127.0.0.1:", 0), 0u);
    RPC::get_instance().set_endpoint(server->endpoint());
    RPC::get_instance().init();
    EXPECT_EQ(call("TAMO/message/getTimestamp", Value::table()).to_number(), 1800000000);
    // Three days in seconds, 259200, pass without any waiting.
    t += 3 * 86400;
    EXPECT_EQ(call("TAMO/message/getTimestamp", Value::table()).to_number(), 1800000000 + 3 * 86400);
    EXPECT_TRUE(std::filesystem::exists(data_dir_ + EmbeddedServer::kDatabaseFile));
    // The request line is looked for after a frame has been stepped.
    step_frames(1);
    EXPECT_TRUE(logged("server: POST message/2016 200 errCode=0"));
}

TEST_F(EmbeddedServerTest, AnAccountLivesOnAcrossARestartOfTheGame) {
    std::string error, guid;
    {
        // The server lives in this inner block and is gone at its end, which is the restart; guid
        // is declared outside to outlive it.
        auto server = EmbeddedServer::start(data_dir_, "", error);
        ASSERT_TRUE(server) << error;
        RPC::get_instance().set_endpoint(server->endpoint());
        RPC::get_instance().init();
        guid = call("TAMO/account/guestLogin", Value::list({"device", 0, 1, "名"})).get("guid").to_string();
        ASSERT_FALSE(guid.empty());
    }
    // The same data folder, so the second server finds the database the first one left.
    auto again = EmbeddedServer::start(data_dir_, "", error);
    ASSERT_TRUE(again) << error;
    // The new server has its own address, so the endpoint must be set again before the next call.
    RPC::get_instance().set_endpoint(again->endpoint());
    Value login = call("TAMO/account/guestLogin", Value::list({"device", 0, 1, "名"}));
    // The same login arguments must lead to the stored account, not to a new one.
    EXPECT_EQ(login.get("guid").to_string(), guid);
    EXPECT_EQ(login.get("loginType").to_int(), 1);
}

}  // namespace
