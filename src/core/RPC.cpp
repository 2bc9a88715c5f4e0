/*
 * Turns a route and its parameters into a request to the game server and brings the answer back to
 * the caller. A call resolves the URL, records a session under a fresh id and passes the request
 * to the driver. The driver reports through complete_session, which only stores the outcome;
 * check_sessions, run by the scheduler, decodes it, removes the session and runs the callback.
 * init has to come before the first call, since it creates the driver and schedules that check.
 */
#include "core/RPC.h"

#include <vector>

#include "GameEx/Foundations/Utils/GlobalHelpers.h"
#include "core/RPCHttp_buildin.h"
#include "engine/base/Guard.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace {
constexpr const char* kCheckKey = "rpc_session_check";
constexpr double kCheckInterval = 0.1;
}  // namespace

RPC& RPC::get_instance() {
    static RPC rpc;
    return rpc;
}

const std::map<std::string, std::map<std::string, int>>& RPC::modules() {
    // A method name is unique only within its module: getRanklist is 2072 under chapterMgr and
    // 2053 under seaVentureMgr, so a lookup needs both names.
    static const std::map<std::string, std::map<std::string, int>> table = {
        {"account", {{"charinfo", 2005}, {"guestLogin", 2007}, {"archive", 2008}, {"loadArchive", 2009},
                     {"modifyName", 2010}}},
        {"message", {{"newMsg", 2011}, {"getMsgList", 2012}, {"handleMsg", 2015}, {"getTimestamp", 2016},
                     {"getMailList", 2017}, {"readMail", 2018}, {"createRewardMail", 2019},
                     {"createNotifyMail", 2020}}},
        {"friend", {{"unfriend", 2023}, {"recommendFriends", 2026}, {"searchFriendById", 2027},
                    {"getFriendlist", 2028}, {"send_invite_msg", 2029}, {"getPersonalInviteState", 2030}}},
        {"chapter", {{"updateChapter", 2042}, {"getfriendRanklist", 2043}}},
        {"chapterMgr", {{"getRanklist", 2072}}},
        {"seaVentureMgr", {{"loadRanklist", 2051}, {"showRanklist", 2052}, {"getRanklist", 2053},
                           {"ranklistSort", 2054}}},
        {"seaVenture", {{"doVenture", 2061}, {"getfriendRanklist", 2062}}},
        {"sns", {{"createOrder", 2073}, {"refreshOrder", 2074}}},
        {"channel", {{"gift_visible", 2075}}},
        {"code", {{"redeem", 2077}, {"redeem_2", 2078}}},
        {"user", {{"getUserData", 2079}, {"updateDiamond", 2080}, {"updateCoin", 2081}, {"updateHeadUrl", 2082},
                  {"updateMdata", 2083}}},
        {"share", {{"statsShareCount", 2085}}},
    };
    return table;
}

void RPC::init() {
    // A driver put in place earlier through set_driver is kept.
    if (!driver_) driver_ = std::make_unique<RPCHttp_buildin>();
    initialized_ = true;
    engine::Scheduler& s = engine::Director::instance().scheduler();
    if (!s.is_scheduled(this, kCheckKey))
        s.schedule(this, kCheckKey, [this](double) { check_sessions(); }, kCheckInterval);
}

void RPC::set_endpoint(std::optional<std::string> url) {
    if (url) remotes_["TAMO"] = *url;
    else remotes_.erase("TAMO");
}

std::optional<std::string> RPC::endpoint() const {
    auto it = remotes_.find("TAMO");
    if (it == remotes_.end()) return std::nullopt;
    return it->second;
}

// "TAMO/message/getTimestamp" becomes the endpoint followed by "?handler=message&findex=2016". A
// route that does not split into exactly three parts gives nothing.
std::optional<std::string> RPC::url_of(const std::string& route) const {
    auto parts = SPLIT_STRING(route, "/");
    if (!parts || parts->size() != 3) return std::nullopt;
    const std::string &remote = (*parts)[0], &module = (*parts)[1], &method = (*parts)[2];
    auto m = modules().find(module);
    if (remote != "TAMO" || m == modules().end()) return std::nullopt;
    auto id = m->second.find(method);
    if (id == m->second.end()) return std::nullopt;
    auto endpoint = remotes_.find(remote);
    // A known route resolves offline too, with an empty base, so the route assertion in start does
    // not fire merely because there is no endpoint.
    std::string base = endpoint == remotes_.end() ? std::string() : endpoint->second;
    return base + "?handler=" + module + "&findex=" + std::to_string(id->second);
}

std::string RPC::params_json(const engine::Value& params) {
    engine::Value object = engine::Value::table();
    int64_t n = 0;
    // The list ends at its first nil: "a", nil, "c" is sent as {"1": "a"}.
    for (int64_t i = 1; params.is_table() && !params.get(i).is_nil(); ++i) {
        object.set(std::to_string(i), params.get(i));
        n = i;
    }
    // The empty case is spelled out, so it does not depend on how to_json writes an empty table.
    return n == 0 ? std::string("{}") : engine::to_json(object);
}

std::string RPC::body_of(const engine::Value& params) { return "json_data=" + params_json(params); }

std::string RPC::call(const std::string& route, const engine::Value& params, Callback callback) {
    return start(route, params, nullptr, false, std::move(callback));
}

std::string RPC::call_bind(const std::string& route, const engine::Value& params, const void* target,
                           Callback callback) {
    return start(route, params, target, true, std::move(callback));
}

std::string RPC::start(const std::string& route, const engine::Value& params, const void* target, bool bound,
                       Callback callback) {
    ERROR_ASSERT(initialized_, "[RPC][call] : init must run before the first call");
    auto url = url_of(route);
    ERROR_ASSERT(url.has_value(), "[RPC][call] : unknown route " + route);
    std::string id = std::to_string(++session_id_seed_);
    // The session is stored before the driver runs, so a driver that completes it from within call
    // already finds it.
    Session& s = sessions_[id];
    s.id = id;
    s.callback = std::move(callback);
    s.target = target;
    s.bound = bound;
    // Offline, the session is marked as failed here but its callback still waits for the next
    // check, so the caller has the id before the answer.
    if (!is_online()) complete_session(id, RPC_CALL_FAILURE, std::nullopt);
    else driver_->call(id, *url, body_of(params));
    return id;
}

void RPC::register_target(const void* target) {
    // Null is not recorded, so a call bound to a null target never reaches its callback.
    if (target) targets_.insert(target);
}

void RPC::unregister_target(const void* target) {
    if (!target) return;
    targets_.erase(target);
    // The sessions are marked as well, because erasing the address alone would let a later
    // registration of the same address receive these answers.
    for (auto& [id, s] : sessions_)
        if (s.bound && s.target == target) s.target_left = true;
}

void RPC::complete_session(const std::string& session_id, int status, std::optional<std::string> response) {
    auto it = sessions_.find(session_id);
    // An id whose session was already handed on is ignored. Until then a second completion
    // replaces the first.
    if (it == sessions_.end()) return;
    // Any status but success becomes a failure, so a completed session cannot stay in the running
    // state.
    it->second.state = status == RPC_CALL_SUCCESS ? RPC_CALL_SUCCESS : RPC_CALL_FAILURE;
    it->second.response = std::move(response);
}

namespace {
// The answer's result on success; nothing when the text is not a JSON object with errCode 0.
// The text is read once, by the depth-bounded reader: nothing walks an answer before its limits
// apply.
std::optional<engine::Value> decode(const std::string& text) {
    std::string error;
    auto answer = engine::parse_json(text, &error);
    if (!answer) {
        engine::log("server answer refused: " + error);
        return std::nullopt;
    }
    if (!answer->is_table()) return std::nullopt;
    const engine::Value code = answer->get("errCode");
    if (!code.is_number() || code.as_number() != 0) return std::nullopt;
    // A nil result still counts as success here; the optional only tells a refused answer from an
    // accepted one.
    return answer->get("result");
}
}  // namespace

void RPC::check_sessions() {
    // The ids are gathered first, since the loop below erases sessions and callbacks may add or
    // remove others. The map sorts ids as text, so of finished sessions 2 and 10, 10 is answered
    // first.
    std::vector<std::string> finished;
    for (const auto& [id, s] : sessions_)
        if (s.state != RPC_CALL_RUNNING) finished.push_back(id);
    for (const std::string& id : finished) {
        auto it = sessions_.find(id);
        // A callback that ran a check of its own may already have taken this session.
        if (it == sessions_.end()) continue;
        // The session leaves the map before its callback runs, so it is delivered at most once and
        // the callback may start new calls.
        Session s = std::move(it->second);
        sessions_.erase(it);
        int status = s.state;
        engine::Value content;
        if (status == RPC_CALL_SUCCESS) {
            auto result = s.response ? decode(*s.response) : std::nullopt;
            if (result) content = *result;
            else status = RPC_CALL_FAILURE;
        }
        // The target is tested just before each callback, so one that was unregistered by an
        // earlier callback of the same pass gets nothing.
        if (!s.callback || (s.bound && (s.target_left || !targets_.count(s.target)))) continue;
        engine::guarded("server answer", [&] { s.callback(status, content, s.id); });
    }
}
