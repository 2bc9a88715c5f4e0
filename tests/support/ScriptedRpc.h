#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/RPC.h"
#include "engine/base/Value.h"
#include "support/ProfileTest.h"

namespace testenv {

// A game server inside the test: every call is recorded with its route and positional
// parameters and answered at once by the answer set for its route (the next session check hands
// it over). A route without an answer fails as a transport failure would; a held route is never
// answered.
//
//   answer("account/guestLogin", R"({"errCode": 0, "result": {"guid": "7", "loginType": 0}})");
//   ... calls_of("account/guestLogin")[0].get("1") is the account name
class ScriptedRpcTest : public ProfileTest {
protected:
    void SetUp() override;
    void TearDown() override;

    void answer(const std::string& route, std::string text) { answers_[route] = std::move(text); }
    void answer_with(const std::string& route, std::function<std::string(const engine::Value& params)> f) {
        dynamic_[route] = std::move(f);
    }
    void hold(const std::string& route) { held_.push_back(route); }
    void fail(const std::string& route) {
        answers_.erase(route);
        dynamic_.erase(route);
    }
    // The parameters ({"1": .., "2": ..}) of each call of a route ("module/method"), in order.
    std::vector<engine::Value> calls_of(const std::string& route) const;
    std::size_t call_count() const { return calls_.size(); }
    // Sessions of held calls, to answer later by hand.
    const std::vector<std::string>& held_sessions() const { return held_sessions_; }
    // Steps frames until the protocol's session check has handed over what was answered.
    void settle(int frames = 12) { step_frames(frames, 1.0 / 60); }

private:
    friend class ScriptedDriver;
    struct Call {
        std::string route;
        engine::Value params;
    };
    std::vector<Call> calls_;
    std::map<std::string, std::string> answers_;
    std::map<std::string, std::function<std::string(const engine::Value&)>> dynamic_;
    std::vector<std::string> held_;
    std::vector<std::string> held_sessions_;
};

}  // namespace testenv
