#pragma once
#include "core/RPC.h"

// The built-in transport: one POST per call with the protocol's single header and the body as
// given; HTTP 200 completes the session with the answer text, anything else (another status,
// no connection, the time-out) as a failure.
class RPCHttp_buildin : public RPC::Driver {
public:
    static constexpr const char* kHeaderName = "Content-type,charset";
    static constexpr const char* kHeaderValue = "application/x-www-form-urlencoded,utf-8";

    void call(const std::string& session_id, const std::string& url, const std::string& body_json) override;
};
