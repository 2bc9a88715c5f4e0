/*
 * Turns a callback call into a blocking one by pumping network and frames until the callback has
 * filled the answer.
 */
#include "support/RpcCall.h"

#include "core/RPC.h"
#include "engine/network/HttpClient.h"
#include "engine/scene/Director.h"

namespace testenv {

RpcAnswer rpc_call(const std::string& route, const engine::Value& params) {
    RpcAnswer a;
    RPC::get_instance().call(route, params, [&a](int status, const engine::Value& content, const std::string&) {
        a.status = status;
        a.content = content;
        a.called = true;
    });
    // Stops at the first answer, or after 2000 rounds, which is 100 s of director time.
    for (int i = 0; i < 2000 && !a.called; ++i) {
        engine::HttpClient::instance().wait(10);
        engine::Director::instance().step(0.05);
    }
    return a;
}

}  // namespace testenv
