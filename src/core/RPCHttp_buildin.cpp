/*
 * Builds a POST request with the time-out and size limit of RPC and reports its outcome through
 * complete_session. The reply handler holds only a copy of the session id, so it does not need
 * this driver to be still alive.
 */
#include "core/RPCHttp_buildin.h"

#include "engine/network/HttpClient.h"

void RPCHttp_buildin::call(const std::string& session_id, const std::string& url, const std::string& body_json) {
    engine::HttpRequest request;
    request.method = engine::HttpRequest::Method::Post;
    request.url = url;
    request.headers = {{kHeaderName, kHeaderValue}};
    request.body = body_json;
    request.timeout = RPC::kTimeout;
    request.max_bytes = RPC::kMaxAnswerBytes;
    engine::HttpClient::instance().send(std::move(request), [session_id](const engine::HttpResponse& r) {
        if (r.status == 200) RPC::get_instance().complete_session(session_id, RPC::RPC_CALL_SUCCESS, r.body);
        else RPC::get_instance().complete_session(session_id, RPC::RPC_CALL_FAILURE, std::nullopt);
    });
}
