/*
 * Replaces the RPC driver for one test with one that works out the route from the URL, logs the
 * call in the fixture and completes the session from the fixture's tables. A held route is looked
 * for first, then a function from answer_with, then a fixed text; with none of these the session
 * fails.
 */
#include "support/ScriptedRpc.h"

#include <algorithm>

#include "core/RPCHttp_buildin.h"
#include "engine/base/Json.h"

namespace testenv {

class ScriptedDriver : public RPC::Driver {
public:
    explicit ScriptedDriver(ScriptedRpcTest* test) : test_(test) {}
    void call(const std::string& id, const std::string& url, const std::string& body) override {
        auto param = [&](const std::string& key) {
            // The value runs from behind the "=" to the next "&" or the end, so "findex=12&x=1"
            // gives "12"; a missing key gives an empty string.
            std::size_t at = url.find(key + "=");
            if (at == std::string::npos) return std::string();
            std::size_t end = url.find('&', at);
            return url.substr(at + key.size() + 1, end == std::string::npos ? std::string::npos : end - at - key.size() - 1);
        };
        const std::string module = param("handler"), findex = param("findex");
        std::string route;
        // The URL carries the method as a number, which the module table turns back into a name. A
        // pair the table lacks leaves the route empty, and the call is logged that way.
        for (const auto& [m, methods] : RPC::modules())
            for (const auto& [method, n] : methods)
                if (m == module && std::to_string(n) == findex) route = m + "/" + method;
        // The body must begin with "json_data=", which is cut off by length alone. Text that does
        // not parse is logged as an empty table.
        auto params = engine::parse_json(body.substr(std::string("json_data=").size()));
        engine::Value p = params ? *params : engine::Value::table();
        test_->calls_.push_back({route, p});
        if (std::find(test_->held_.begin(), test_->held_.end(), route) != test_->held_.end()) {
            test_->held_sessions_.push_back(id);
            return;
        }
        if (auto d = test_->dynamic_.find(route); d != test_->dynamic_.end()) {
            RPC::get_instance().complete_session(id, RPC::RPC_CALL_SUCCESS, d->second(p));
            return;
        }
        auto a = test_->answers_.find(route);
        if (a == test_->answers_.end()) RPC::get_instance().complete_session(id, RPC::RPC_CALL_FAILURE, std::nullopt);
        else RPC::get_instance().complete_session(id, RPC::RPC_CALL_SUCCESS, a->second);
    }

private:
    ScriptedRpcTest* test_;
};

void ScriptedRpcTest::SetUp() {
    ProfileTest::SetUp();
    RPC::get_instance().set_driver(std::make_unique<ScriptedDriver>(this));
    RPC::get_instance().set_endpoint("http://game.test/interface.php");
}

void ScriptedRpcTest::TearDown() {
    RPC::get_instance().set_endpoint(std::nullopt);
    // The scripted driver points at this fixture, so it has to be replaced before the fixture
    // goes.
    RPC::get_instance().set_driver(std::make_unique<RPCHttp_buildin>());
    RPC::get_instance().check_sessions();
    ProfileTest::TearDown();
}

std::vector<engine::Value> ScriptedRpcTest::calls_of(const std::string& route) const {
    std::vector<engine::Value> out;
    for (const Call& c : calls_)
        if (c.route == route) out.push_back(c.params);
    return out;
}

}  // namespace testenv
