#pragma once
#include <string>

#include "engine/base/Value.h"

namespace testenv {

struct RpcAnswer {
    int status = -1;  // RPC_CALL_SUCCESS or RPC_CALL_FAILURE once called
    engine::Value content;
    bool called = false;
};

// One call through the protocol client to a real server, with frames of 50 ms stepped until its
// answer is handled (a generous bound); `called` stays false when it never is.
RpcAnswer rpc_call(const std::string& route, const engine::Value& params);

}  // namespace testenv
