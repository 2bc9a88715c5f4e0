#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "Database.h"
#include "Params.h"

namespace server {

// What a route's handler gets: the connection of its transaction, its parameters, and the
// server's clock read once for the whole call.
struct Call {
    Connection& db;
    const Params& params;
    int64_t now;   // seconds since the epoch
    int64_t day;   // the server day, yyyymmdd
    int64_t week;  // the Monday that starts the server week, yyyymmdd

    // The player a parameter names (the caller's id by default); refuses one that is not there.
    int64_t player(int position = 1) const;
    // Another player's id as typed: text that names nobody is refused like an unknown id.
    int64_t other_player(int position) const;
};

// The methods the client knows, by method id. A method without a handler has no caller and
// answers a failure.
class RouteTable {
public:
    // Returns the call's result; throws Refusal to refuse it.
    using Handler = std::function<nlohmann::json(Call&)>;
    struct Route {
        std::string module;
        std::string method;
        Handler handler;
        bool reads_only = false;
    };
    enum Access { Writes, ReadsOnly };

    void add(const std::string& module, const std::string& method, int id, Handler handler = nullptr,
             Access access = Writes);
    // Nothing for an unknown id, or one that the query names under another module.
    const Route* find(const std::string& module, int id) const;

private:
    std::map<int, Route> routes_;
};

}  // namespace server
