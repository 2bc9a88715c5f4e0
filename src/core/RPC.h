#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/base/Value.h"

// The one road to the game server. A call names a route ("TAMO/module/method") and an ordered
// parameter list and returns a session id at once; a check every 0.1 s hands finished sessions
// to their callbacks on the main thread. A call bound to a target runs its callback only while
// the target is registered and has not left since the call, so a screen that has left gets no
// answer, even when another one comes to stand at its address.
//
//   RPC::get_instance().call("TAMO/message/getTimestamp", engine::Value::table(),
//                            [](int status, const engine::Value& result, const std::string& id) { ... });
class RPC {
public:
    static constexpr int RPC_CALL_SUCCESS = 0;
    static constexpr int RPC_CALL_FAILURE = 1;
    static constexpr int RPC_CALL_RUNNING = 2;
    // Seconds after which a request the transport never finished fails.
    static constexpr double kTimeout = 15;
    // Bytes of an answer taken at most: far above any answer of the protocol, and an endless
    // answer fails the request instead of filling the memory.
    static constexpr std::uint64_t kMaxAnswerBytes = 1 << 20;

    using Callback = std::function<void(int status, const engine::Value& content, const std::string& session_id)>;

    // Sends one request and later completes its session through complete_session.
    class Driver {
    public:
        virtual ~Driver() = default;
        virtual void call(const std::string& session_id, const std::string& url, const std::string& body_json) = 0;
    };

    static RPC& get_instance();

    // Fills the tables, picks the driver and starts the session check; again after the frame
    // loop was reset, it only restarts the check.
    void init();
    bool initialized() const { return initialized_; }
    // The game server's endpoint (".../interface.php"); nothing: offline, every call fails.
    void set_endpoint(std::optional<std::string> url);
    bool is_online() const { return remotes_.count("TAMO") > 0; }
    // The game server's endpoint; nothing when offline.
    std::optional<std::string> endpoint() const;
    // Replaces the transport (the built-in HTTP driver by default).
    void set_driver(std::unique_ptr<Driver> driver) { driver_ = std::move(driver); }

    // An unknown route is a programming error (ERROR_ASSERT) and records no session.
    std::string call(const std::string& route, const engine::Value& params, Callback callback);
    std::string call_bind(const std::string& route, const engine::Value& params, const void* target, Callback callback);
    void register_target(const void* target);
    void unregister_target(const void* target);
    // The drivers' entry point: stores the outcome; the next check hands it on.
    void complete_session(const std::string& session_id, int status, std::optional<std::string> response);

    // Module -> method -> method id.
    static const std::map<std::string, std::map<std::string, int>>& modules();
    // Endpoint + "?handler=" + module + "&findex=" + id; nothing for an unknown route or remote.
    std::optional<std::string> url_of(const std::string& route) const;
    // "json_data=" + the parameters up to the first absent one, as {"1": .., "2": ..}.
    static std::string body_of(const engine::Value& params);
    static std::string params_json(const engine::Value& params);

    // One pass of the session check.
    void check_sessions();
    std::size_t session_count() const { return sessions_.size(); }

private:
    struct Session {
        std::string id;
        Callback callback;
        int state = RPC_CALL_RUNNING;
        std::optional<std::string> response;
        const void* target = nullptr;
        bool bound = false;
        // The target left while the call was out: a new object registered later at its address
        // is another screen and gets nothing.
        bool target_left = false;
    };
    RPC() = default;
    std::string start(const std::string& route, const engine::Value& params, const void* target, bool bound,
                      Callback callback);

    bool initialized_ = false;
    std::map<std::string, std::string> remotes_;
    std::unique_ptr<Driver> driver_;
    unsigned long session_id_seed_ = 0;
    std::map<std::string, Session> sessions_;
    std::set<const void*> targets_;
};
